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

// The 54 cards of the deck by position, as values: what a game reads
// instead of the program-wide deck.
using CardFaces = std::array<cCard, kLastDeckIndex + 1>;

// The deck position of a natural card (value 1..13, suit 1..4) in the deck's
// fixed layout: values 3..13 suit by suit at 0..43, aces 44..47, deuces
// 48..51. -1 for a value or suit outside those.
constexpr std::int16_t deckPosition(std::int16_t value, std::int16_t suit)
{
    if (suit < 1 || suit > 4)
        return -1;
    if (value == cCard::kAce)
        return static_cast<std::int16_t>(kFirstAceIndex + suit - 1);
    if (value == cCard::kDeuce)
        return static_cast<std::int16_t>(kFirstDeuceIndex + suit - 1);
    if (value < 3 || value > cCard::kKing)
        return -1;
    return static_cast<std::int16_t>(11 * (suit - 1) + (value - 3));
}

namespace detail {

constexpr CardFaces layOutCards(bool wildDeuces)
{
    CardFaces cards{};
    for (std::int16_t suit = 1; suit <= 4; ++suit) {
        for (std::int16_t value = cCard::kAce; value <= cCard::kKing; ++value) {
            const bool wild = wildDeuces && value == cCard::kDeuce;
            cards[static_cast<std::size_t>(deckPosition(value, suit))] = cCard(wild ? cCard::kWildValue : value, suit);
        }
    }
    cards[kFirstJokerIndex] = cCard(cCard::kFirstJoker, cCard::kJokerSuit);
    cards[kFirstJokerIndex + 1] = cCard(cCard::kWildValue, cCard::kJokerSuit);
    return cards;
}

}  // namespace detail

// The cards in their natural form: every deuce has value 2.
inline constexpr CardFaces kNaturalCards = detail::layOutCards(false);
// The cards as the deuces games read them: the deuces carry the wild value
// 16 in their own suits. The jokers are the same in both.
inline constexpr CardFaces kWildDeuceCards = detail::layOutCards(true);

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

// The natural card at a deck position (a deuce is always 2), from the deck's
// fixed layout whatever game is selected; throws cCardIndexError for a
// position outside 0..53.
const cCard& naturalCard(long position);

// The values the program-wide deck holds now, position by position; an empty
// slot reads as the card 0 of suit 0, which is no card.
CardFaces deckFaces();

// Gives the deuces (natural suits, value 2) of positions 0..lastIndex the wild
// value 16, or turns wild deuces (value 16 of a natural suit) back into 2.
// Jokers are never touched.
void setDeucesWild(bool wild, std::int16_t lastIndex);

}  // namespace constants
