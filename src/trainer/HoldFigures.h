#pragma once

#include "analysis/HoldAdvice.h"
#include "snapshots/cHandSnapshot.h"

#include <cstdint>
#include <string>

// The texts the trainer shows about the advisor's advice
// (analysis::HoldAdvice, analysis::adviseHold).

// What the best hold and the player's holds are worth in credits for a bet
// (for a bet of 0: per credit bet), as the player reads them: two decimals,
// or up to four where two would show different values alike.
struct HoldFigures {
    std::string best;
    std::string player;
};
HoldFigures holdFigures(const analysis::HoldAdvice& advice, std::int16_t bet);

// The cards of the positions in a hold, as players write them
// (constants::CardNameForm::Label): "K♠ K♦"; "no card" for none.
std::string holdLabel(const cHandSnapshot& hand, std::uint8_t held);
