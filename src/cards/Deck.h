#pragma once

#include "cards/cCard.h"

#include <array>
#include <cstdint>
#include <memory>
#include <stdexcept>

namespace constants {

inline constexpr std::size_t kDeckSlots = 55;          // 0..54, slot 54 stays empty
inline constexpr std::int16_t kLastDeckIndex = 53;     // second joker
inline constexpr std::int16_t kFirstAceIndex = 44;
inline constexpr std::int16_t kFirstDeuceIndex = 48;
inline constexpr std::int16_t kFirstJokerIndex = 52;

// The program-wide deck. Built once by buildDeck() and never reordered:
// values 3..13 suit by suit at 0..43, aces 44..47, deuces 48..51,
// jokers at 52 and 53.
extern std::array<std::unique_ptr<cCard>, kDeckSlots> deck;

// Creates the 54 cards of the deck; a later call replaces them.
void buildDeck();

// The 54 cards as buildDeck() lays them out, in a deck of their own.
std::array<std::unique_ptr<cCard>, kDeckSlots> freshDeck();

// A hand entry that does not name a card of the deck.
class cCardIndexError : public std::out_of_range {
public:
    explicit cCardIndexError(long index);
    long index() const { return m_index; }

private:
    long m_index;
};

// The card at a deck index; throws cCardIndexError for an index outside
// 0..53 or an empty slot.
const cCard& cardAt(long index);

// Gives the deuces (natural suits, value 2) of positions 0..lastIndex the wild
// value 16, or turns wild deuces (value 16 of a natural suit) back into 2.
// Jokers are never touched.
void setDeucesWild(bool wild, std::int16_t lastIndex);

}  // namespace constants
