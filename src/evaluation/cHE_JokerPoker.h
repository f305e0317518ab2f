#pragma once

#include "evaluation/cWildEvaluatorBase.h"

// Names the best hand in five cards of which up to two are jokers, each
// standing for any card. Joker Poker and Double Joker Poker.
class cHE_JokerPoker : public cWildEvaluatorBase {
protected:
    std::string_view evaluateCards(const Cards& cards) const override;

    // 2 when entry 3 is a joker, 1 when only entry 4 is, else 0.
    int countWildCards(const Cards& cards) const override;
    bool isStraightOneWild(const Cards& cards) const override;
    bool isStraightTwoWilds(const Cards& cards) const override;

private:
    bool isWildRoyalOneWild(const Cards& cards) const { return wildRoyalOneWild(cards); }
    bool isThreeOfAKindOneWild(const Cards& cards) const { return threeOfAKindOneWild(cards); }
    bool isWildRoyalTwoWilds(const Cards& cards) const { return wildRoyalTwoWilds(cards); }
    bool isFourOfAKindTwoWilds(const Cards& cards) const { return fourOfAKindTwoWilds(cards); }
};
