#pragma once

#include "snapshots/cHandSnapshot.h"

#include <cstdint>
#include <optional>
#include <string>

// What the advisor says about the hand on the table: its best hold and the
// exact values of that hold and of the player's holds.
struct HoldAdvice {
    std::uint8_t best = 0;            // bit i: position i (left to right) is in the best hold
    std::int64_t bestTotal = 0;       // values over denominator, credits back per credit bet
    std::int64_t playerTotal = 0;
    std::int64_t denominator = 1;

    // True when the player's holds are worth as much as the best hold (a tie
    // counts as best).
    bool playerIsBest() const { return playerTotal >= bestTotal; }
};

// The advice for a dealt hand; nothing for a snapshot without five dealt
// cards of a known game. Works the game's tables out on first use.
std::optional<HoldAdvice> adviseHold(const cHandSnapshot& hand);

// What the best hold and the player's holds are worth in credits for a bet
// (for a bet of 0: per credit bet), as the player reads them: two decimals,
// or up to four where two would show different values alike.
struct HoldFigures {
    std::string best;
    std::string player;
};
HoldFigures holdFigures(const HoldAdvice& advice, std::int16_t bet);

// A card as players write it: "K♠", "10♥", "2♣", "Joker".
std::string cardLabel(std::int16_t deckIndex);

// The cards of the positions in a hold, "K♠ K♦"; "no card" for none.
std::string holdLabel(const cHandSnapshot& hand, std::uint8_t held);
