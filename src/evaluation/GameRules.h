#pragma once

#include "cards/Deck.h"

#include <cstdint>

namespace constants {

enum class EvaluatorKind { JacksOrBetter, TensOrBetter, JokerPoker, WildPoker };

// How the dispatcher adjusts the evaluator's answer for a game.
enum class Adjustment {
    None,
    FlavourFourOfAKind,   // "Four of a Kind" split into its bonus flavours
    DropKingsOrBetter,    // "Kings or Better" pays nothing
    DropTwoPairAndKings,  // "Two Pair" and "Kings or Better" pay nothing
    KickerFourOfAKind,    // four aces, 2s-4s and 5s-kings, aces and 2s-4s by the fifth card too
    AcesAndFacesFourOfAKind,  // four aces, four jacks to kings, four 2s to 10s
};

// The rules a game plays by, as a value: which cards are in play, which are
// wild, which evaluator names its hands and how the game adjusts the names.
// Jokers are wild wherever they are in play.
//
// code says which game of the catalogue (GameCatalogue.h: a designed game or
// a game family) the rules are those of: two games may name every hand
// alike (Bonus Poker and Double Bonus Poker, Jacks or Better and Bonus Poker
// Deluxe) and still be two games, told apart by their name. 0 for rules made
// by hand that are no catalogue game's.
struct GameRules {
    std::int16_t lastCardIndex = 51;  // deck positions 0..lastCardIndex are in play: 51, 52 or 53
    bool wildDeuces = false;
    EvaluatorKind evaluator = EvaluatorKind::JacksOrBetter;
    Adjustment adjustment = Adjustment::None;
    std::int32_t code = 0;

    constexpr int cardsInPlay() const { return lastCardIndex + 1; }

    // The cards by deck position as this game's evaluation reads them: the
    // natural cards, with the deuces carrying the wild value 16 where they
    // are wild.
    constexpr const CardFaces& cards() const { return wildDeuces ? kWildDeuceCards : kNaturalCards; }

    constexpr bool operator==(const GameRules&) const = default;
};

}  // namespace constants
