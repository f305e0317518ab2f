#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

// What every evaluator offers, and the natural-card tests they all share.
//
// A hand is the caller's array of deck indices; entries 0..4 are the five
// cards. evaluateHand sorts those five ascending in the caller's array and
// names the best hand; entries from 5 on are never touched. An entry that does
// not index a card of the deck throws constants::cCardIndexError.
class cHandEvaluatorBase {
public:
    virtual ~cHandEvaluatorBase() = default;

    virtual std::string_view evaluateHand(std::span<std::int16_t> hand) const = 0;

    // "Four Aces", "Four of a Kind - 2,3,4" or "Four of a Kind - 5 to K" for a
    // hand holding four of a kind; reads entries 0..2 as they stand.
    std::string_view whatFlavorOfFourOfAKind(std::span<const std::int16_t> hand) const;

protected:
    // threshold: a pair above this value (or a pair of aces) is a high pair.
    explicit cHandEvaluatorBase(std::int16_t highPairThreshold) : m_highPairThreshold(highPairThreshold) {}

    using Values = std::array<std::int16_t, 5>;

    // The values of entries 0..4, sorted ascending.
    static Values sortedValues(std::span<const std::int16_t> hand);
    static std::int16_t valueAt(std::span<const std::int16_t> hand, std::size_t entry);
    static std::int16_t suitAt(std::span<const std::int16_t> hand, std::size_t entry);

    // Sorts entries 0..4 of the caller's hand.
    static void sortHand(std::span<std::int16_t> hand);

    static bool isFlush(std::span<const std::int16_t> hand);
    static bool isStraight(std::span<const std::int16_t> hand);
    static bool isRoyalStraight(std::span<const std::int16_t> hand);
    static bool isFourOfAKind(std::span<const std::int16_t> hand);
    static bool isThreeOfAKind(std::span<const std::int16_t> hand);
    static bool isFullHouse(std::span<const std::int16_t> hand);
    static bool isTwoPair(std::span<const std::int16_t> hand);
    bool isHighPair(std::span<const std::int16_t> hand) const;

    // The natural order of tests for a hand without wild cards.
    std::string_view evaluateNatural(std::span<const std::int16_t> hand, std::string_view royalName,
                                     std::string_view highPairName) const;

private:
    std::int16_t m_highPairThreshold;
};
