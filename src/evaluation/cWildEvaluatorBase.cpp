/*
 * Tests for hands with one or two wild cards, built on the base's natural tests and on the
 * evaluator's own countWildCards and straight tests. Each test reads the cards as evaluateHand
 * sorted them, so with one wild card the naturals are entries 0..3, and with two they are 0..2.
 * oneWildHand and twoWildsHand run the tests from the highest hand down and return the first that
 * holds, so the order of the tests decides the name. The gap helpers judge straights on sorted
 * values, once with aces low and once, through acesHigh, with aces high.
 */
#include "evaluation/cWildEvaluatorBase.h"

#include "cards/Ordering.h"
#include "evaluation/HandNames.h"

#include <algorithm>

namespace {

// The four lowest values are distinct and lie within five consecutive values.
bool fourWithinFive(const std::array<std::int16_t, 5>& x)
{
    // The gaps of the four lowest values: all gaps of 1 spans four values, so the wild card
    // extends either end; exactly one gap of 2 leaves one hole for the wild card to fill, e.g.
    // 5,6,8,9 gives gaps 1,2,1 and the wild card is the 7. A gap of 0 (a pair) never passes.
    const int g1 = x[1] - x[0], g2 = x[2] - x[1], g3 = x[3] - x[2];
    return (g1 == 1 && g2 == 1 && g3 == 1) || (g1 == 2 && g2 == 1 && g3 == 1) ||
           (g1 == 1 && g2 == 2 && g3 == 1) || (g1 == 1 && g2 == 1 && g3 == 2);
}

// The three lowest values are distinct and lie within five consecutive values.
bool threeWithinFive(const std::array<std::int16_t, 5>& x)
{
    // With two wild cards, the gaps of the three lowest values may add up to at most 4, each at
    // least 1, e.g. 3,5,7 gives gaps 2,2 and the wild cards are the 4 and the 6.
    const int g1 = x[1] - x[0], g2 = x[2] - x[1];
    return (g1 == 1 && g2 == 1) || (g1 == 2 && g2 == 1) || (g1 == 1 && g2 == 2) || (g1 == 3 && g2 == 1) ||
           (g1 == 2 && g2 == 2) || (g1 == 1 && g2 == 3);
}

}  // namespace

// Takes the values by copy and sorts again, because a 1 turned into 14 moves from first to last:
// 1,10,11,12 becomes 10,11,12,14, with gaps 1,1,2, which fourWithinFive accepts.
cHandEvaluatorBase::Values cWildEvaluatorBase::acesHigh(Values x)
{
    for (std::int16_t& v : x) {
        if (v == 1)
            v = 14;
    }
    constants::sortFive(x);
    return x;
}

// The four naturals share one suit; the wild card takes that suit.
bool cWildEvaluatorBase::isFlushOneWild(const Cards& cards) const
{
    if (countWildCards(cards) < 1)
        return false;
    const std::int16_t suit = cards[0].getSuit();
    return cards[1].getSuit() == suit && cards[2].getSuit() == suit && cards[3].getSuit() == suit;
}

// Calls the evaluator's own isStraightOneWild, not straightOneWild.
bool cWildEvaluatorBase::isStraightFlushOneWild(const Cards& cards) const
{
    return isFlushOneWild(cards) && isStraightOneWild(cards);
}

bool cWildEvaluatorBase::isKingsOrBetterOneWild(const Cards& cards) const
{
    if (countWildCards(cards) < 1)
        return false;
    // An ace or king among the four naturals pairs with the wild card, which makes kings or
    // better.
    for (std::size_t i = 0; i < 4; ++i) {
        const std::int16_t v = cards[i].getValue();
        if (v == 1 || v == 13)
            return true;
    }
    return false;
}

bool cWildEvaluatorBase::isFlushTwoWilds(const Cards& cards) const
{
    if (countWildCards(cards) < 2)
        return false;
    const std::int16_t suit = cards[0].getSuit();
    return cards[1].getSuit() == suit && cards[2].getSuit() == suit;
}

bool cWildEvaluatorBase::isStraightFlushTwoWilds(const Cards& cards) const
{
    return isStraightTwoWilds(cards) && isFlushTwoWilds(cards);
}

bool cWildEvaluatorBase::wildRoyalOneWild(const Cards& cards) const
{
    // The flush test comes first, so the value lists below only need to name ranks.
    if (countWildCards(cards) < 1 || !isFlushOneWild(cards))
        return false;
    const Values x = sortedValues(cards);
    const std::array<std::int16_t, 4> four{x[0], x[1], x[2], x[3]};
    // The five ways to pick four of A,10,J,Q,K, each in ascending order as sortedValues leaves
    // them, with the ace as 1 first.
    constexpr std::array<std::array<std::int16_t, 4>, 5> kRoyalFours{{
        {10, 11, 12, 13}, {1, 11, 12, 13}, {1, 10, 12, 13}, {1, 10, 11, 13}, {1, 10, 11, 12},
    }};
    return std::find(kRoyalFours.begin(), kRoyalFours.end(), four) != kRoyalFours.end();
}

bool cWildEvaluatorBase::straightOneWild(const Cards& cards) const
{
    if (countWildCards(cards) < 1)
        return false;
    const Values x = sortedValues(cards);
    return fourWithinFive(x) || fourWithinFive(acesHigh(x));
}

bool cWildEvaluatorBase::threeOfAKindOneWild(const Cards& cards) const
{
    if (countWildCards(cards) < 1)
        return false;
    const Values x = sortedValues(cards);
    // Sorting makes any pair adjacent; a natural pair plus the wild card is three of a kind, e.g.
    // 7,7,9,J.
    for (std::size_t i = 0; i < 4; ++i) {
        if (x[i] == x[i + 1])
            return true;
    }
    return false;
}

bool cWildEvaluatorBase::wildRoyalTwoWilds(const Cards& cards) const
{
    if (countWildCards(cards) < 2 || !isFlushTwoWilds(cards))
        return false;
    const Values x = sortedValues(cards);
    auto royal = [](std::int16_t v) { return v == 1 || (v >= 10 && v <= 13); };
    // Three distinct royal ranks in one suit, with the two wild cards supplying the other two.
    return royal(x[0]) && royal(x[1]) && royal(x[2]) && x[0] != x[1] && x[1] != x[2];
}

bool cWildEvaluatorBase::straightTwoWilds(const Cards& cards) const
{
    if (countWildCards(cards) < 2)
        return false;
    const Values x = sortedValues(cards);
    return threeWithinFive(x) || threeWithinFive(acesHigh(x));
}

bool cWildEvaluatorBase::fourOfAKindTwoWilds(const Cards& cards) const
{
    if (countWildCards(cards) < 2)
        return false;
    const Values x = sortedValues(cards);
    // Among three sorted values, any pair is adjacent; that pair with both wild cards makes four.
    return x[0] == x[1] || x[1] == x[2];
}

std::string_view cWildEvaluatorBase::oneWildHand(const Cards& cards) const
{
    // Each natural test is named one rank higher because the wild card joins what it finds: trips
    // become four of a kind, and two pair becomes a full house. The wild royal comes before the
    // straight flush, which it would also pass.
    if (wildRoyalOneWild(cards)) return handname::kWildRoyalFlush;
    if (isFourOfAKind(cards)) return handname::kFiveOfAKind;
    if (isStraightFlushOneWild(cards)) return handname::kStraightFlush;
    if (isThreeOfAKind(cards)) return handname::kFourOfAKind;
    if (isTwoPair(cards)) return handname::kFullHouse;
    if (isFlushOneWild(cards)) return handname::kFlush;
    if (isStraightOneWild(cards)) return handname::kStraight;
    if (threeOfAKindOneWild(cards)) return handname::kThreeOfAKind;
    if (isKingsOrBetterOneWild(cards)) return handname::kKingsOrBetter;
    return handname::kNone;
}

std::string_view cWildEvaluatorBase::twoWildsHand(const Cards& cards) const
{
    if (wildRoyalTwoWilds(cards)) return handname::kWildRoyalFlush;
    if (isThreeOfAKind(cards)) return handname::kFiveOfAKind;
    if (isStraightFlushTwoWilds(cards)) return handname::kStraightFlush;
    if (fourOfAKindTwoWilds(cards)) return handname::kFourOfAKind;
    if (isFlushTwoWilds(cards)) return handname::kFlush;
    if (isStraightTwoWilds(cards)) return handname::kStraight;
    // Any natural card together with two wild cards is at least three of a kind, so that is the
    // floor and never "none".
    return handname::kThreeOfAKind;
}
