#include "evaluation/cHE_JokerPoker.h"

#include "cards/cCard.h"
#include "evaluation/HandNames.h"

int cHE_JokerPoker::countWildCards(std::span<const std::int16_t> hand) const
{
    if (suitAt(hand, 3) == cCard::kJokerSuit)
        return 2;
    if (suitAt(hand, 4) == cCard::kJokerSuit)
        return 1;
    return 0;
}

bool cHE_JokerPoker::isStraightOneWild(std::span<const std::int16_t> hand) const
{
    return straightOneWild(hand);
}

bool cHE_JokerPoker::isStraightTwoWilds(std::span<const std::int16_t> hand) const
{
    return straightTwoWilds(hand);
}

std::string_view cHE_JokerPoker::evaluateHand(std::span<std::int16_t> hand) const
{
    sortHand(hand);
    switch (countWildCards(hand)) {
    case 1:
        if (isWildRoyalOneWild(hand)) return handname::kWildRoyalFlush;
        if (isFourOfAKind(hand)) return handname::kFiveOfAKind;
        if (isStraightFlushOneWild(hand)) return handname::kStraightFlush;
        if (isThreeOfAKind(hand)) return handname::kFourOfAKind;
        if (isTwoPair(hand)) return handname::kFullHouse;
        if (isFlushOneWild(hand)) return handname::kFlush;
        if (isStraightOneWild(hand)) return handname::kStraight;
        if (isThreeOfAKindOneWild(hand)) return handname::kThreeOfAKind;
        if (isKingsOrBetterOneWild(hand)) return handname::kKingsOrBetter;
        return handname::kNone;
    case 2:
        if (isWildRoyalTwoWilds(hand)) return handname::kWildRoyalFlush;
        if (isThreeOfAKind(hand)) return handname::kFiveOfAKind;
        if (isStraightFlushTwoWilds(hand)) return handname::kStraightFlush;
        if (isFourOfAKindTwoWilds(hand)) return handname::kFourOfAKind;
        if (isFlushTwoWilds(hand)) return handname::kFlush;
        if (isStraightTwoWilds(hand)) return handname::kStraight;
        return handname::kThreeOfAKind;
    default:
        return evaluateNatural(hand, handname::kNaturalRoyalFlush, handname::kKingsOrBetter);
    }
}
