#pragma once

#include "cards/Deck.h"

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
//
// The cards behind the indices are read either from the program-wide deck as
// it stands, or from the card faces given with the hand; with faces given an
// evaluator reads nothing else, so any number of threads may use it at once.
class cHandEvaluatorBase {
public:
    virtual ~cHandEvaluatorBase() = default;

    // Names the hand with the cards of the program-wide deck.
    std::string_view evaluateHand(std::span<std::int16_t> hand) const;
    // Names the hand with the cards of faces.
    std::string_view evaluateHand(std::span<std::int16_t> hand, const constants::CardFaces& faces) const;

    // "Four Aces", "Four of a Kind - 2,3,4" or "Four of a Kind - 5 to K" for a
    // hand holding four of a kind; reads entries 0..2 as they stand.
    std::string_view whatFlavorOfFourOfAKind(std::span<const std::int16_t> hand) const;
    std::string_view whatFlavorOfFourOfAKind(std::span<const std::int16_t> hand,
                                             const constants::CardFaces& faces) const;

protected:
    // threshold: a pair above this value (or a pair of aces) is a high pair.
    explicit cHandEvaluatorBase(std::int16_t highPairThreshold) : m_highPairThreshold(highPairThreshold) {}

    // The five cards of a hand in the order evaluateHand has left it:
    // ascending by deck index, so wild cards come last.
    using Cards = std::array<cCard, 5>;
    using Values = std::array<std::int16_t, 5>;

    // Names the five cards of a sorted hand.
    virtual std::string_view evaluateCards(const Cards& cards) const = 0;

    // The values of the five cards, sorted ascending.
    static Values sortedValues(const Cards& cards);

    static bool isFlush(const Cards& cards);
    static bool isStraight(const Cards& cards);
    static bool isRoyalStraight(const Cards& cards);
    static bool isFourOfAKind(const Cards& cards);
    static bool isThreeOfAKind(const Cards& cards);
    static bool isFullHouse(const Cards& cards);
    static bool isTwoPair(const Cards& cards);
    bool isHighPair(const Cards& cards) const;

    // The natural order of tests for a hand without wild cards.
    std::string_view evaluateNatural(const Cards& cards, std::string_view royalName,
                                     std::string_view highPairName) const;

private:
    std::int16_t m_highPairThreshold;
};
