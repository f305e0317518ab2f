#pragma once

#include "cards/cCard.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The names of cards, in every form the game writes or speaks them, from one
// place that knows the card encoding and the deck's layout.
namespace constants {

enum class CardNameForm {
    // The picture name in its natural form: the value in decimal and the suit
    // letter ("13h", "1s"); a deuce is "2c" also where deuces are wild; the
    // jokers are "15j" and "16j". The history stores cards so and
    // quintara-analyze reads and writes them so.
    Written,
    // As players write a card: "K♠", "10♥", "2♣" (a wild deuce too), "Joker".
    Label,
    // As a screen reader speaks it: "ace of spades", "ten of hearts", "two of
    // clubs, wild" for a deuce that carries the wild value, "red joker" and
    // "black joker" for the first and the second joker.
    Spoken,
};

// The name of a card as its value and suit say. Values and suits outside the
// encoding are named by their numbers.
std::string cardName(const cCard& card, CardNameForm form);

// The name of the natural card at a deck position (0..53): never wild, as
// the deck's layout places it. Throws cCardIndexError (a std::out_of_range)
// for a position outside 0..53.
std::string cardName(long position, CardNameForm form);

// The deck position of a card written in the Written form; nothing for a text
// that names no card. The letters may be of either case; nothing else is
// allowed around the name ("16s" is no card: a deuce is written "2s").
std::optional<std::int16_t> cardPosition(std::string_view written);

}  // namespace constants
