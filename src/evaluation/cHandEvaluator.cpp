#include "evaluation/cHandEvaluator.h"

#include "evaluation/GameCatalogue.h"
#include "evaluation/HandNames.h"

#include <array>
#include <stdexcept>

namespace {

// The rank of the four cards of a kind in a hand that holds four of a kind,
// and the rank of the fifth card, the kicker.
struct FourOfAKind {
    std::int16_t rank = 0;
    std::int16_t kicker = 0;
};

FourOfAKind fourOfAKindOf(std::span<const std::int16_t> hand, const constants::CardFaces& faces)
{
    std::array<std::int16_t, 5> v{};
    for (std::size_t i = 0; i < 5; ++i)
        v[i] = faces[static_cast<std::size_t>(hand[i])].getValue();
    // Of the first two cards at least one is of the four.
    const std::int16_t rank = (v[0] == v[1] || v[0] == v[2]) ? v[0] : v[1];
    for (std::int16_t value : v) {
        if (value != rank)
            return {rank, value};
    }
    return {rank, rank};
}

// Four aces and four 2s, 3s or 4s pay more with an ace, 2, 3 or 4 beside
// them (four aces with a 2, 3 or 4; four 2s to 4s with an ace or one of the
// others of 2 to 4); four 5s to kings pay alike whatever the kicker.
std::string_view kickerFlavour(FourOfAKind four)
{
    const bool lowKicker = four.kicker >= 1 && four.kicker <= 4;
    if (four.rank == 1)
        return lowKicker ? handname::kFourAcesWithKicker : handname::kFourAces;
    if (four.rank <= 4)
        return lowKicker ? handname::kFourLowWithKicker : handname::kFourTwosToFours;
    return handname::kFourFivesToKings;
}

std::string_view acesAndFacesFlavour(FourOfAKind four)
{
    if (four.rank == 1)
        return handname::kFourAces;
    return four.rank >= 11 ? handname::kFourFaces : handname::kFourTwosToTens;
}

}  // namespace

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
    case constants::Adjustment::KickerFourOfAKind:
        return name == handname::kFourOfAKind ? kickerFlavour(fourOfAKindOf(hand, faces)) : name;
    case constants::Adjustment::AcesAndFacesFourOfAKind:
        return name == handname::kFourOfAKind ? acesAndFacesFlavour(fourOfAKindOf(hand, faces)) : name;
    }
    return name;
}
