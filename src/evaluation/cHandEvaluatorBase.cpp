#include "evaluation/cHandEvaluatorBase.h"

#include "cards/Deck.h"
#include "cards/Ordering.h"
#include "evaluation/HandNames.h"

#include <stdexcept>

namespace {

void requireFive(std::span<const std::int16_t> hand)
{
    if (hand.size() < 5)
        throw std::invalid_argument("a hand needs five entries");
}

}  // namespace

std::int16_t cHandEvaluatorBase::valueAt(std::span<const std::int16_t> hand, std::size_t entry)
{
    return constants::cardAt(hand[entry]).getValue();
}

std::int16_t cHandEvaluatorBase::suitAt(std::span<const std::int16_t> hand, std::size_t entry)
{
    return constants::cardAt(hand[entry]).getSuit();
}

cHandEvaluatorBase::Values cHandEvaluatorBase::sortedValues(std::span<const std::int16_t> hand)
{
    requireFive(hand);
    Values x{};
    for (std::size_t i = 0; i < 5; ++i)
        x[i] = valueAt(hand, i);
    constants::sortFive(x);
    return x;
}

void cHandEvaluatorBase::sortHand(std::span<std::int16_t> hand)
{
    requireFive(hand);
    // Check every entry before anything moves, so that a bad hand is reported
    // with the caller's array as it was.
    for (std::size_t i = 0; i < 5; ++i)
        constants::cardAt(hand[i]);
    constants::sortFive(hand);
}

bool cHandEvaluatorBase::isFlush(std::span<const std::int16_t> hand)
{
    requireFive(hand);
    const std::int16_t suit = suitAt(hand, 0);
    return suitAt(hand, 1) == suit && suitAt(hand, 2) == suit && suitAt(hand, 3) == suit && suitAt(hand, 4) == suit;
}

bool cHandEvaluatorBase::isRoyalStraight(std::span<const std::int16_t> hand)
{
    const Values x = sortedValues(hand);
    return x[0] == 1 && x[1] == 10 && x[2] == 11 && x[3] == 12 && x[4] == 13;
}

bool cHandEvaluatorBase::isStraight(std::span<const std::int16_t> hand)
{
    const Values x = sortedValues(hand);
    if (x[1] == x[0] + 1 && x[2] == x[1] + 1 && x[3] == x[2] + 1 && x[4] == x[3] + 1)
        return true;
    return x[0] == 1 && x[1] == 10 && x[2] == 11 && x[3] == 12 && x[4] == 13;
}

bool cHandEvaluatorBase::isFourOfAKind(std::span<const std::int16_t> hand)
{
    const Values x = sortedValues(hand);
    return (x[0] == x[1] && x[1] == x[2] && x[2] == x[3]) || (x[1] == x[2] && x[2] == x[3] && x[3] == x[4]);
}

bool cHandEvaluatorBase::isFullHouse(std::span<const std::int16_t> hand)
{
    const Values x = sortedValues(hand);
    return (x[0] == x[1] && x[1] == x[2] && x[3] == x[4]) || (x[0] == x[1] && x[2] == x[3] && x[3] == x[4]);
}

bool cHandEvaluatorBase::isThreeOfAKind(std::span<const std::int16_t> hand)
{
    const Values x = sortedValues(hand);
    return (x[0] == x[1] && x[1] == x[2]) || (x[1] == x[2] && x[2] == x[3]) || (x[2] == x[3] && x[3] == x[4]);
}

bool cHandEvaluatorBase::isTwoPair(std::span<const std::int16_t> hand)
{
    const Values x = sortedValues(hand);
    return (x[0] == x[1] && (x[2] == x[3] || x[3] == x[4])) || (x[1] == x[2] && x[3] == x[4]);
}

bool cHandEvaluatorBase::isHighPair(std::span<const std::int16_t> hand) const
{
    const Values x = sortedValues(hand);
    if (x[0] == 1 && x[1] == 1)
        return true;
    for (std::size_t i = 0; i < 4; ++i) {
        if (x[i] == x[i + 1] && x[i] > m_highPairThreshold)
            return true;
    }
    return false;
}

std::string_view cHandEvaluatorBase::evaluateNatural(std::span<const std::int16_t> hand, std::string_view royalName,
                                                     std::string_view highPairName) const
{
    if (isFlush(hand)) {
        if (isStraight(hand))
            return isRoyalStraight(hand) ? royalName : handname::kStraightFlush;
        return handname::kFlush;
    }
    if (isStraight(hand))
        return handname::kStraight;
    if (isFourOfAKind(hand))
        return handname::kFourOfAKind;
    if (isFullHouse(hand))
        return handname::kFullHouse;
    if (isThreeOfAKind(hand))
        return handname::kThreeOfAKind;
    if (isTwoPair(hand))
        return handname::kTwoPair;
    if (isHighPair(hand))
        return highPairName;
    return handname::kNone;
}

std::string_view cHandEvaluatorBase::whatFlavorOfFourOfAKind(std::span<const std::int16_t> hand) const
{
    requireFive(hand);
    const std::int16_t v0 = valueAt(hand, 0);
    const std::int16_t v1 = valueAt(hand, 1);
    const std::int16_t v2 = valueAt(hand, 2);
    std::int16_t q = 0;
    if (v0 == v1 || v0 == v2)
        q = v0;
    else if (v1 == v2)
        q = v1;
    if (q == 1)
        return handname::kFourAces;
    if (q < 5)
        return handname::kFourTwoThreeFour;
    return handname::kFourFiveToKing;
}
