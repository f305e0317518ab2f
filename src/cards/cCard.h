#pragma once

#include <cstdint>
#include <string>

// One playing card: a value and a suit.
//
// Values: 1 ace, 2..10 pips, 11 jack, 12 queen, 13 king, 15 the first joker,
// 16 the second joker and also a deuce while a deuces game is selected.
// Suits: 1 spades, 2 hearts, 3 diamonds, 4 clubs, 14 joker.
class cCard {
public:
    static constexpr std::int16_t kAce = 1;
    static constexpr std::int16_t kDeuce = 2;
    static constexpr std::int16_t kKing = 13;
    static constexpr std::int16_t kFirstJoker = 15;
    static constexpr std::int16_t kWildValue = 16;  // second joker, and a wild deuce
    static constexpr std::int16_t kJokerSuit = 14;

    constexpr cCard() = default;
    constexpr cCard(std::int16_t value, std::int16_t suit) : m_value(value), m_suit(suit) {}

    // The value in decimal followed by the suit letter: "3s", "13h", "16j".
    // The card pictures are named after it.
    std::string toString() const;

    constexpr std::int16_t getValue() const { return m_value; }
    constexpr std::int16_t getSuit() const { return m_suit; }
    constexpr void setValue(std::int16_t v) { m_value = v; }
    constexpr void setSuit(std::int16_t s) { m_suit = s; }

    constexpr bool operator==(const cCard&) const = default;

    // "s", "h", "d", "c", "j"; "?" for a suit outside the encoding.
    static char suitLetter(std::int16_t suit);

private:
    std::int16_t m_value = 0;
    std::int16_t m_suit = 0;
};
