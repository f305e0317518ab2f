/*
 * Ranks deuces hands by how many cards are wild, meaning their value is above kKing. Hands with
 * five to three wilds are named here from the remaining natural cards, hands with two or one go to
 * the inherited wild helpers, and hands with none go to the natural ranking. Each case tests the
 * strongest hand first.
 */
#include "evaluation/cHE_WildPoker.h"

#include "cards/cCard.h"
#include "evaluation/HandNames.h"

int cHE_WildPoker::countWildCards(const Cards& cards) const
{
    int wild = 0;
    for (std::size_t i = 0; i < 5; ++i) {
        if (cards[i].getValue() > cCard::kKing)
            ++wild;
    }
    return wild;
}

bool cHE_WildPoker::isStraightOneWild(const Cards& cards) const
{
    return straightOneWild(cards);
}

bool cHE_WildPoker::isStraightTwoWilds(const Cards& cards) const
{
    return straightTwoWilds(cards);
}

bool cHE_WildPoker::isFlushThreeWilds(const Cards& cards) const
{
    // With three wilds, entries 0 and 1 are read as the two natural cards, and a shared suit
    // completes the flush.
    return countWildCards(cards) >= 3 && cards[0].getSuit() == cards[1].getSuit();
}

bool cHE_WildPoker::isFiveOfAKindThreeWilds(const Cards& cards) const
{
    return countWildCards(cards) >= 3 && cards[0].getValue() == cards[1].getValue();
}

bool cHE_WildPoker::isWildRoyalThreeWilds(const Cards& cards) const
{
    if (countWildCards(cards) < 3)
        return false;
    const Values x = acesHigh(sortedValues(cards));
    return cards[0].getSuit() == cards[1].getSuit() && x[0] >= 10;
}

bool cHE_WildPoker::isStraightThreeWilds(const Cards& cards) const
{
    if (countWildCards(cards) < 3)
        return false;
    const std::int16_t a = cards[0].getValue();
    const std::int16_t b = cards[1].getValue();
    if (b == cCard::kAce) {
        if (a == cCard::kAce)
            return false;
        if (a < 6)
            return true;  // ace with three, four or five: a run from the ace to five
        return a > 9;     // ace with ten to king: a run from ten to the ace
    }
    // Otherwise the two naturals fit one run when they are less than five apart: 5 and 9 give 5 to
    // 9, while 5 and 10 fail.
    return b - a < 5;
}

bool cHE_WildPoker::isStraightFlushThreeWilds(const Cards& cards) const
{
    return isStraightThreeWilds(cards) && isFlushThreeWilds(cards);
}

bool cHE_WildPoker::isFourDeuces(const Cards& cards) const
{
    int deuces = 0;
    for (std::size_t i = 0; i < 5; ++i) {
        // Counts only cards carrying kWildValue, not every card above 13, so four wilds are Four
        // Deuces only when all four have that value.
        if (cards[i].getValue() == cCard::kWildValue)
            ++deuces;
    }
    return deuces == 4;
}

bool cHE_WildPoker::isWildRoyalFourWilds(const Cards& cards) const
{
    // Entry 0 is read as the one natural card: an ace or 10 to king completes a wild royal, while
    // a 7 gives five of a kind.
    const std::int16_t v = cards[0].getValue();
    return v == cCard::kAce || v > 9;
}

std::string_view cHE_WildPoker::evaluateCards(const Cards& cards) const
{
    switch (countWildCards(cards)) {
    case 5:
        return handname::kFiveWild;
    case 4:
        // This is checked first, so four deuces with an ace stay Four Deuces.
        if (isFourDeuces(cards)) return handname::kFourDeuces;
        if (isWildRoyalFourWilds(cards)) return handname::kWildRoyalFlush;
        return handname::kFiveOfAKind;
    case 3:
        if (isWildRoyalThreeWilds(cards)) return handname::kWildRoyalFlush;
        if (isFiveOfAKindThreeWilds(cards)) return handname::kFiveOfAKind;
        if (isStraightFlushThreeWilds(cards)) return handname::kStraightFlush;
        // Three wilds with any two natural cards always make at least four of a kind.
        return handname::kFourOfAKind;
    case 2:
        return twoWildsHand(cards);
    case 1:
        return oneWildHand(cards);
    default:
        return evaluateNatural(cards, handname::kNaturalRoyalFlush, handname::kKingsOrBetter);
    }
}
