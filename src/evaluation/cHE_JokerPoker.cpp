/*
 * Counts the jokers, then sends one- or two-joker hands to the inherited wild helpers and
 * joker-free hands to the natural ranking, named Natural Royal Flush and Kings or Better.
 */
#include "evaluation/cHE_JokerPoker.h"

#include "cards/cCard.h"
#include "evaluation/HandNames.h"

int cHE_JokerPoker::countWildCards(const Cards& cards) const
{
    // Relies on the entries being sorted ascending by deck position, with the jokers at the top of
    // the deck.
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
        return oneWildHand(cards);
    case 2:
        return twoWildsHand(cards);
    default:
        return evaluateNatural(cards, handname::kNaturalRoyalFlush, handname::kKingsOrBetter);
    }
}
