#pragma once

#include "evaluation/cWildEvaluatorBase.h"

// Names the best hand for the deuces games: every card whose value is above
// 13 (the wild deuces, and the joker in Deuces and Joker) stands for any card.
class cHE_WildPoker : public cWildEvaluatorBase {
public:
    std::string_view evaluateHand(std::span<std::int16_t> hand) const override;

protected:
    // The number of entries 0..4 whose value is above 13.
    int countWildCards(std::span<const std::int16_t> hand) const override;
    bool isStraightOneWild(std::span<const std::int16_t> hand) const override;
    bool isStraightTwoWilds(std::span<const std::int16_t> hand) const override;

private:
    bool isWildRoyalOneWild(std::span<const std::int16_t> hand) const { return wildRoyalOneWild(hand); }
    bool isThreeOfAKindOneWild(std::span<const std::int16_t> hand) const { return threeOfAKindOneWild(hand); }
    bool isWildRoyalTwoWilds(std::span<const std::int16_t> hand) const { return wildRoyalTwoWilds(hand); }
    bool isFourOfAKindTwoWilds(std::span<const std::int16_t> hand) const { return fourOfAKindTwoWilds(hand); }

    bool isWildRoyalThreeWilds(std::span<const std::int16_t> hand) const;
    bool isFiveOfAKindThreeWilds(std::span<const std::int16_t> hand) const;
    bool isStraightFlushThreeWilds(std::span<const std::int16_t> hand) const;
    bool isFlushThreeWilds(std::span<const std::int16_t> hand) const;
    bool isStraightThreeWilds(std::span<const std::int16_t> hand) const;
    bool isFourDeuces(std::span<const std::int16_t> hand) const;
    bool isWildRoyalFourWilds(std::span<const std::int16_t> hand) const;
};
