#pragma once

#include "evaluation/cHandEvaluatorBase.h"

// The wild-card tests that the joker and deuces evaluators share. They call
// back into the evaluator in use for countWildCards, isStraightOneWild and
// isStraightTwoWilds. Every test reads the hand as evaluateHand has left it:
// sorted by deck index, wild cards last.
class cWildEvaluatorBase : public cHandEvaluatorBase {
protected:
    cWildEvaluatorBase() : cHandEvaluatorBase(12) {}  // kings or better

    virtual int countWildCards(std::span<const std::int16_t> hand) const = 0;
    virtual bool isStraightOneWild(std::span<const std::int16_t> hand) const = 0;
    virtual bool isStraightTwoWilds(std::span<const std::int16_t> hand) const = 0;

    bool isFlushOneWild(std::span<const std::int16_t> hand) const;
    bool isStraightFlushOneWild(std::span<const std::int16_t> hand) const;
    bool isKingsOrBetterOneWild(std::span<const std::int16_t> hand) const;
    bool isFlushTwoWilds(std::span<const std::int16_t> hand) const;
    bool isStraightFlushTwoWilds(std::span<const std::int16_t> hand) const;

    // Rules that both evaluators follow with their own copies.
    bool wildRoyalOneWild(std::span<const std::int16_t> hand) const;
    bool straightOneWild(std::span<const std::int16_t> hand) const;
    bool threeOfAKindOneWild(std::span<const std::int16_t> hand) const;
    bool wildRoyalTwoWilds(std::span<const std::int16_t> hand) const;
    bool straightTwoWilds(std::span<const std::int16_t> hand) const;
    bool fourOfAKindTwoWilds(std::span<const std::int16_t> hand) const;

    // The sorted values with every ace (1) counted as 14, sorted again.
    static Values acesHigh(Values x);
};
