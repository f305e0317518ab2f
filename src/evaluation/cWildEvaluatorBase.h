#pragma once

#include "evaluation/cHandEvaluatorBase.h"

// The wild-card tests that the joker and deuces evaluators share. They call
// back into the evaluator in use for countWildCards, isStraightOneWild and
// isStraightTwoWilds. Every test reads the cards as evaluateHand has left
// them: sorted by deck index, wild cards last.
class cWildEvaluatorBase : public cHandEvaluatorBase {
protected:
    cWildEvaluatorBase() : cHandEvaluatorBase(12) {}  // kings or better

    virtual int countWildCards(const Cards& cards) const = 0;
    virtual bool isStraightOneWild(const Cards& cards) const = 0;
    virtual bool isStraightTwoWilds(const Cards& cards) const = 0;

    bool isFlushOneWild(const Cards& cards) const;
    bool isStraightFlushOneWild(const Cards& cards) const;
    bool isKingsOrBetterOneWild(const Cards& cards) const;
    bool isFlushTwoWilds(const Cards& cards) const;
    bool isStraightFlushTwoWilds(const Cards& cards) const;

    // Rules that both evaluators follow with their own copies.
    bool wildRoyalOneWild(const Cards& cards) const;
    bool straightOneWild(const Cards& cards) const;
    bool threeOfAKindOneWild(const Cards& cards) const;
    bool wildRoyalTwoWilds(const Cards& cards) const;
    bool straightTwoWilds(const Cards& cards) const;
    bool fourOfAKindTwoWilds(const Cards& cards) const;

    // The best hand with exactly one wild card, and with exactly two: the
    // same ladder in every wild game, from the wild royal flush down.
    std::string_view oneWildHand(const Cards& cards) const;
    std::string_view twoWildsHand(const Cards& cards) const;

    // The sorted values with every ace (1) counted as 14, sorted again.
    static Values acesHigh(Values x);
};
