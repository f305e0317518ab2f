#pragma once

#include "analysis/cPayClasses.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Cards written as their picture names: the value in decimal and the suit
// letter ("1s" the ace of spades, "13h" the king of hearts). A deuce is always
// written in its natural form ("2c"), also in a game where deuces are wild;
// the jokers are "15j" and "16j".
namespace analysis {

struct CardName {
    int value = 0;  // 1..13, or 15 and 16 for the jokers
    int suit = 0;   // 1 spades, 2 hearts, 3 diamonds, 4 clubs, 14 joker
};

// The card a text names, or nothing for a text that is no card name. Letters
// are read in either case; nothing else is allowed around the name.
std::optional<CardName> parseCardName(std::string_view text);

// The deck index of a named card in a game's deck; -1 when that game's deck
// does not have the card (a joker in a game without one).
int deckIndexOf(const cPayClasses& game, CardName card);

// The picture name of a card of a game's deck.
std::string cardText(const cPayClasses& game, int deckIndex);

}  // namespace analysis
