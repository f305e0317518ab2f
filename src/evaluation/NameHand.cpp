#include "evaluation/NameHand.h"

#include "evaluation/cHandEvaluator.h"

#include <array>

namespace constants {
namespace {

// One set of evaluators for every caller: they keep nothing between calls.
const cHandEvaluator& sharedEvaluator()
{
    static const cHandEvaluator evaluator = [] {
        cHandEvaluator e;
        e.HE_Initialize();
        return e;
    }();
    return evaluator;
}

}  // namespace

std::string_view nameHand(const GameRules& rules, std::span<const std::int16_t, 5> cards)
{
    std::array<std::int16_t, 5> hand{};
    for (std::size_t i = 0; i < 5; ++i) {
        if (cards[i] < 0 || cards[i] > rules.lastCardIndex)
            throw cCardIndexError(cards[i]);
        hand[i] = cards[i];
    }
    return sharedEvaluator().evaluateHand(rules, hand);
}

}  // namespace constants
