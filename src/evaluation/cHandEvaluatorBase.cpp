/*
 * Holds the tests every evaluator shares. evaluateHand checks five deck positions against a table
 * of card faces, sorts them and passes the cards to the subclass's evaluateCards. The value tests
 * sort a copy, so card order does not matter to them, and evaluateNatural returns the first test
 * that holds.
 */
#include "evaluation/cHandEvaluatorBase.h"

#include "cards/Ordering.h"
#include "evaluation/HandNames.h"

#include <stdexcept>

namespace {

void requireFive(std::span<const std::int16_t> hand)
{
    // Fewer than five entries throw; entries past the fifth are ignored.
    if (hand.size() < 5)
        throw std::invalid_argument("a hand needs five entries");
}

// The card of a hand entry; throws cCardIndexError for an entry that names
// no card of the faces.
const cCard& cardOf(std::int16_t entry, const constants::CardFaces& faces)
{
    // A face of value 0 is treated as no card, as is any position outside 0..kLastDeckIndex.
    if (entry < 0 || entry > constants::kLastDeckIndex || faces[static_cast<std::size_t>(entry)].getValue() == 0)
        throw constants::cCardIndexError(entry);
    return faces[static_cast<std::size_t>(entry)];
}

}  // namespace

std::string_view cHandEvaluatorBase::evaluateHand(std::span<std::int16_t> hand) const
{
    // Reads the program-wide deck faces; the other overload reads only its arguments.
    return evaluateHand(hand, constants::deckFaces());
}

std::string_view cHandEvaluatorBase::evaluateHand(std::span<std::int16_t> hand, const constants::CardFaces& faces) const
{
    requireFive(hand);
    // Check every entry before anything moves, so that a bad hand is reported
    // with the caller's array as it was.
    Cards cards{};
    for (std::size_t i = 0; i < 5; ++i)
        cardOf(hand[i], faces);
    // Sorts the caller's array in place, and cHandEvaluator then reads the flavour of four of a
    // kind from this sorted hand.
    constants::sortFive(hand);
    for (std::size_t i = 0; i < 5; ++i)
        cards[i] = faces[static_cast<std::size_t>(hand[i])];
    return evaluateCards(cards);
}

cHandEvaluatorBase::Values cHandEvaluatorBase::sortedValues(const Cards& cards)
{
    Values x{};
    for (std::size_t i = 0; i < 5; ++i)
        x[i] = cards[i].getValue();
    constants::sortFive(x);
    return x;
}

bool cHandEvaluatorBase::isFlush(const Cards& cards)
{
    const std::int16_t suit = cards[0].getSuit();
    return cards[1].getSuit() == suit && cards[2].getSuit() == suit && cards[3].getSuit() == suit &&
           cards[4].getSuit() == suit;
}

bool cHandEvaluatorBase::isRoyalStraight(const Cards& cards)
{
    const Values x = sortedValues(cards);
    // The ace is value 1, so ten to ace sorts as 1, 10, 11, 12, 13.
    return x[0] == 1 && x[1] == 10 && x[2] == 11 && x[3] == 12 && x[4] == 13;
}

bool cHandEvaluatorBase::isStraight(const Cards& cards)
{
    const Values x = sortedValues(cards);
    // Consecutive values, including ace to five as 1 to 5.
    if (x[1] == x[0] + 1 && x[2] == x[1] + 1 && x[3] == x[2] + 1 && x[4] == x[3] + 1)
        return true;
    return x[0] == 1 && x[1] == 10 && x[2] == 11 && x[3] == 12 && x[4] == 13;
}

bool cHandEvaluatorBase::isFourOfAKind(const Cards& cards)
{
    const Values x = sortedValues(cards);
    // Once sorted, the odd card sits at one end, as in 3,9,9,9,9 or 9,9,9,9,12.
    return (x[0] == x[1] && x[1] == x[2] && x[2] == x[3]) || (x[1] == x[2] && x[2] == x[3] && x[3] == x[4]);
}

bool cHandEvaluatorBase::isFullHouse(const Cards& cards)
{
    const Values x = sortedValues(cards);
    return (x[0] == x[1] && x[1] == x[2] && x[3] == x[4]) || (x[0] == x[1] && x[2] == x[3] && x[3] == x[4]);
}

bool cHandEvaluatorBase::isThreeOfAKind(const Cards& cards)
{
    const Values x = sortedValues(cards);
    // This is also true of full houses and four of a kind, which is why evaluateNatural tests
    // those first.
    return (x[0] == x[1] && x[1] == x[2]) || (x[1] == x[2] && x[2] == x[3]) || (x[2] == x[3] && x[3] == x[4]);
}

bool cHandEvaluatorBase::isTwoPair(const Cards& cards)
{
    const Values x = sortedValues(cards);
    // Covers the odd card last, in the middle or first, as in 4,4,7,7,9 or 4,4,7,9,9 or 2,4,4,9,9.
    return (x[0] == x[1] && (x[2] == x[3] || x[3] == x[4])) || (x[1] == x[2] && x[3] == x[4]);
}

bool cHandEvaluatorBase::isHighPair(const Cards& cards) const
{
    const Values x = sortedValues(cards);
    // Aces are value 1, below any threshold, so a pair of aces is caught here.
    if (x[0] == 1 && x[1] == 1)
        return true;
    for (std::size_t i = 0; i < 4; ++i) {
        // With threshold 10, jacks (11) pass and tens (10) fail.
        if (x[i] == x[i + 1] && x[i] > m_highPairThreshold)
            return true;
    }
    return false;
}

std::string_view cHandEvaluatorBase::evaluateNatural(const Cards& cards, std::string_view royalName,
                                                     std::string_view highPairName) const
{
    // The flush is tested first, so a straight flush is not named a plain Flush.
    if (isFlush(cards)) {
        if (isStraight(cards))
            return isRoyalStraight(cards) ? royalName : handname::kStraightFlush;
        return handname::kFlush;
    }
    if (isStraight(cards))
        return handname::kStraight;
    if (isFourOfAKind(cards))
        return handname::kFourOfAKind;
    if (isFullHouse(cards))
        return handname::kFullHouse;
    if (isThreeOfAKind(cards))
        return handname::kThreeOfAKind;
    if (isTwoPair(cards))
        return handname::kTwoPair;
    if (isHighPair(cards))
        return highPairName;
    return handname::kNone;
}

std::string_view cHandEvaluatorBase::whatFlavorOfFourOfAKind(std::span<const std::int16_t> hand) const
{
    return whatFlavorOfFourOfAKind(hand, constants::deckFaces());
}

std::string_view cHandEvaluatorBase::whatFlavorOfFourOfAKind(std::span<const std::int16_t> hand,
                                                             const constants::CardFaces& faces) const
{
    requireFive(hand);
    const std::int16_t v0 = cardOf(hand[0], faces).getValue();
    const std::int16_t v1 = cardOf(hand[1], faces).getValue();
    const std::int16_t v2 = cardOf(hand[2], faces).getValue();
    std::int16_t q = 0;
    // Any three cards of a four of a kind hold two of its rank, so the first three entries settle
    // it in any order.
    if (v0 == v1 || v0 == v2)
        q = v0;
    else if (v1 == v2)
        q = v1;
    if (q == 1)
        return handname::kFourAces;
    // Ranks 2 to 4 are named here; ranks 5 to 13 fall through to 5 to K.
    if (q < 5)
        return handname::kFourTwoThreeFour;
    return handname::kFourFiveToKing;
}
