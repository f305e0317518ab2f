#pragma once

#include "evaluation/cWildEvaluatorBase.h"

// Names the best hand in five cards of which up to two are jokers, each
// standing for any card. Joker Poker and Double Joker Poker.
class cHE_JokerPoker : public cWildEvaluatorBase {
public:
    std::string_view evaluateHand(std::span<std::int16_t> hand) const override;

protected:
    // 2 when entry 3 is a joker, 1 when only entry 4 is, else 0.
    int countWildCards(std::span<const std::int16_t> hand) const override;
    bool isStraightOneWild(std::span<const std::int16_t> hand) const override;
    bool isStraightTwoWilds(std::span<const std::int16_t> hand) const override;

private:
    bool isWildRoyalOneWild(std::span<const std::int16_t> hand) const { return wildRoyalOneWild(hand); }
    bool isThreeOfAKindOneWild(std::span<const std::int16_t> hand) const { return threeOfAKindOneWild(hand); }
    bool isWildRoyalTwoWilds(std::span<const std::int16_t> hand) const { return wildRoyalTwoWilds(hand); }
    bool isFourOfAKindTwoWilds(std::span<const std::int16_t> hand) const { return fourOfAKindTwoWilds(hand); }
};
