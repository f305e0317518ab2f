#pragma once

#include "evaluation/cWildEvaluatorBase.h"

// Names the best hand for the deuces games: every card whose value is above
// 13 (the wild deuces, and the joker in Deuces and Joker) stands for any card.
class cHE_WildPoker : public cWildEvaluatorBase {
protected:
    std::string_view evaluateCards(const Cards& cards) const override;

    // The number of entries 0..4 whose value is above 13.
    int countWildCards(const Cards& cards) const override;
    bool isStraightOneWild(const Cards& cards) const override;
    bool isStraightTwoWilds(const Cards& cards) const override;

private:
    bool isWildRoyalOneWild(const Cards& cards) const { return wildRoyalOneWild(cards); }
    bool isThreeOfAKindOneWild(const Cards& cards) const { return threeOfAKindOneWild(cards); }
    bool isWildRoyalTwoWilds(const Cards& cards) const { return wildRoyalTwoWilds(cards); }
    bool isFourOfAKindTwoWilds(const Cards& cards) const { return fourOfAKindTwoWilds(cards); }

    bool isWildRoyalThreeWilds(const Cards& cards) const;
    bool isFiveOfAKindThreeWilds(const Cards& cards) const;
    bool isStraightFlushThreeWilds(const Cards& cards) const;
    bool isFlushThreeWilds(const Cards& cards) const;
    bool isStraightThreeWilds(const Cards& cards) const;
    bool isFourDeuces(const Cards& cards) const;
    bool isWildRoyalFourWilds(const Cards& cards) const;
};
