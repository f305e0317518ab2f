#include "evaluation/cHandEvaluator.h"

#include "evaluation/GameCatalogue.h"
#include "evaluation/HandNames.h"

#include <stdexcept>

int cHandEvaluator::HE_Initialize()
{
    m_jacksEvaluator = std::make_unique<cHE_JacksOrBetter>();
    m_tensEvaluator = std::make_unique<cHE_TensOrBetter>();
    m_jokerEvaluator = std::make_unique<cHE_JokerPoker>();
    m_wildEvaluator = std::make_unique<cHE_WildPoker>();
    return 0;
}

std::string_view cHandEvaluator::evaluateHand(std::span<std::int16_t> hand) const
{
    if (!m_jacksEvaluator)
        throw std::logic_error("cHandEvaluator used before HE_Initialize");
    const constants::GameInfo* game = constants::findGame(constants::gameType);
    if (!game)
        return handname::kNone;
    return evaluateHand(game->rules(), hand);
}

std::string_view cHandEvaluator::evaluateHand(const constants::GameRules& rules, std::span<std::int16_t> hand) const
{
    if (!m_jacksEvaluator)
        throw std::logic_error("cHandEvaluator used before HE_Initialize");

    const cHandEvaluatorBase* evaluator = nullptr;
    switch (rules.evaluator) {
    case constants::EvaluatorKind::JacksOrBetter: evaluator = m_jacksEvaluator.get(); break;
    case constants::EvaluatorKind::TensOrBetter: evaluator = m_tensEvaluator.get(); break;
    case constants::EvaluatorKind::JokerPoker: evaluator = m_jokerEvaluator.get(); break;
    case constants::EvaluatorKind::WildPoker: evaluator = m_wildEvaluator.get(); break;
    }
    if (!evaluator)
        throw std::invalid_argument("no evaluator for the game's rules");

    const constants::CardFaces& faces = rules.cards();
    const std::string_view name = evaluator->evaluateHand(hand, faces);
    switch (rules.adjustment) {
    case constants::Adjustment::None:
        return name;
    case constants::Adjustment::FlavourFourOfAKind:
        // The flavour always comes from the natural evaluator, on the hand the
        // first call has left sorted.
        return name == handname::kFourOfAKind ? m_jacksEvaluator->whatFlavorOfFourOfAKind(hand, faces) : name;
    case constants::Adjustment::DropKingsOrBetter:
        return name == handname::kKingsOrBetter ? handname::kNone : name;
    case constants::Adjustment::DropTwoPairAndKings:
        return (name == handname::kTwoPair || name == handname::kKingsOrBetter) ? handname::kNone : name;
    }
    return name;
}
