#include "evaluation/cHE_WildPoker.h"

#include "cards/cCard.h"
#include "evaluation/HandNames.h"

int cHE_WildPoker::countWildCards(std::span<const std::int16_t> hand) const
{
    int wild = 0;
    for (std::size_t i = 0; i < 5; ++i) {
        if (valueAt(hand, i) > cCard::kKing)
            ++wild;
    }
    return wild;
}

bool cHE_WildPoker::isStraightOneWild(std::span<const std::int16_t> hand) const
{
    return straightOneWild(hand);
}

bool cHE_WildPoker::isStraightTwoWilds(std::span<const std::int16_t> hand) const
{
    return straightTwoWilds(hand);
}

bool cHE_WildPoker::isFlushThreeWilds(std::span<const std::int16_t> hand) const
{
    return countWildCards(hand) >= 3 && suitAt(hand, 0) == suitAt(hand, 1);
}

bool cHE_WildPoker::isFiveOfAKindThreeWilds(std::span<const std::int16_t> hand) const
{
    return countWildCards(hand) >= 3 && valueAt(hand, 0) == valueAt(hand, 1);
}

bool cHE_WildPoker::isWildRoyalThreeWilds(std::span<const std::int16_t> hand) const
{
    if (countWildCards(hand) < 3)
        return false;
    const Values x = acesHigh(sortedValues(hand));
    return suitAt(hand, 0) == suitAt(hand, 1) && x[0] >= 10;
}

bool cHE_WildPoker::isStraightThreeWilds(std::span<const std::int16_t> hand) const
{
    if (countWildCards(hand) < 3)
        return false;
    const std::int16_t a = valueAt(hand, 0);
    const std::int16_t b = valueAt(hand, 1);
    if (b == cCard::kAce) {
        if (a == cCard::kAce)
            return false;
        if (a < 6)
            return true;  // ace with three, four or five: a run from the ace to five
        return a > 9;     // ace with ten to king: a run from ten to the ace
    }
    return b - a < 5;
}

bool cHE_WildPoker::isStraightFlushThreeWilds(std::span<const std::int16_t> hand) const
{
    return isStraightThreeWilds(hand) && isFlushThreeWilds(hand);
}

bool cHE_WildPoker::isFourDeuces(std::span<const std::int16_t> hand) const
{
    int deuces = 0;
    for (std::size_t i = 0; i < 5; ++i) {
        if (valueAt(hand, i) == cCard::kWildValue)
            ++deuces;
    }
    return deuces == 4;
}

bool cHE_WildPoker::isWildRoyalFourWilds(std::span<const std::int16_t> hand) const
{
    const std::int16_t v = valueAt(hand, 0);
    return v == cCard::kAce || v > 9;
}

std::string_view cHE_WildPoker::evaluateHand(std::span<std::int16_t> hand) const
{
    sortHand(hand);
    switch (countWildCards(hand)) {
    case 5:
        return handname::kFiveWild;
    case 4:
        if (isFourDeuces(hand)) return handname::kFourDeuces;
        if (isWildRoyalFourWilds(hand)) return handname::kWildRoyalFlush;
        return handname::kFiveOfAKind;
    case 3:
        if (isWildRoyalThreeWilds(hand)) return handname::kWildRoyalFlush;
        if (isFiveOfAKindThreeWilds(hand)) return handname::kFiveOfAKind;
        if (isStraightFlushThreeWilds(hand)) return handname::kStraightFlush;
        return handname::kFourOfAKind;
    case 2:
        if (isWildRoyalTwoWilds(hand)) return handname::kWildRoyalFlush;
        if (isThreeOfAKind(hand)) return handname::kFiveOfAKind;
        if (isStraightFlushTwoWilds(hand)) return handname::kStraightFlush;
        if (isFourOfAKindTwoWilds(hand)) return handname::kFourOfAKind;
        if (isFlushTwoWilds(hand)) return handname::kFlush;
        if (isStraightTwoWilds(hand)) return handname::kStraight;
        return handname::kThreeOfAKind;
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
    default:
        return evaluateNatural(hand, handname::kNaturalRoyalFlush, handname::kKingsOrBetter);
    }
}
