#pragma once

#include "evaluation/GameRules.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace constants {

// The name of the best hand of five cards in a game that plays by rules, as
// the game's evaluator names it and the game adjusts the name; the empty
// text for a hand that pays nothing. The cards are deck positions in any
// order; they are read, not changed. Reads nothing but its arguments (no
// current game, no program-wide deck), so any number of threads may call it
// at once. Throws cCardIndexError for a card outside the game's deck.
std::string_view nameHand(const GameRules& rules, std::span<const std::int16_t, 5> cards);

}  // namespace constants
