#include "evaluation/cHE_JokerPoker.h"

#include "cards/cCard.h"
#include "evaluation/HandNames.h"

int cHE_JokerPoker::countWildCards(const Cards& cards) const
{
    if (cards[3].getSuit() == cCard::kJokerSuit)
        return 2;
    if (cards[4].getSuit() == cCard::kJokerSuit)
        return 1;
    return 0;
}

bool cHE_JokerPoker::isStraightOneWild(const Cards& cards) const
{
    return straightOneWild(cards);
}

bool cHE_JokerPoker::isStraightTwoWilds(const Cards& cards) const
{
    return straightTwoWilds(cards);
}

std::string_view cHE_JokerPoker::evaluateCards(const Cards& cards) const
{
    switch (countWildCards(cards)) {
    case 1:
        if (isWildRoyalOneWild(cards)) return handname::kWildRoyalFlush;
        if (isFourOfAKind(cards)) return handname::kFiveOfAKind;
        if (isStraightFlushOneWild(cards)) return handname::kStraightFlush;
        if (isThreeOfAKind(cards)) return handname::kFourOfAKind;
        if (isTwoPair(cards)) return handname::kFullHouse;
        if (isFlushOneWild(cards)) return handname::kFlush;
        if (isStraightOneWild(cards)) return handname::kStraight;
        if (isThreeOfAKindOneWild(cards)) return handname::kThreeOfAKind;
        if (isKingsOrBetterOneWild(cards)) return handname::kKingsOrBetter;
        return handname::kNone;
    case 2:
        if (isWildRoyalTwoWilds(cards)) return handname::kWildRoyalFlush;
        if (isThreeOfAKind(cards)) return handname::kFiveOfAKind;
        if (isStraightFlushTwoWilds(cards)) return handname::kStraightFlush;
        if (isFourOfAKindTwoWilds(cards)) return handname::kFourOfAKind;
        if (isFlushTwoWilds(cards)) return handname::kFlush;
        if (isStraightTwoWilds(cards)) return handname::kStraight;
        return handname::kThreeOfAKind;
    default:
        return evaluateNatural(cards, handname::kNaturalRoyalFlush, handname::kKingsOrBetter);
    }
}
