#pragma once

#include "table/cHandSnapshot.h"

#include <cstdint>
#include <string>

// The texts the trainer shows about the advisor's advice
// (analysis::HoldAdvice, analysis::adviseHold).

// A value with four decimals: "18.4255".
std::string valueText(std::int64_t total, std::int64_t denominator);

// The cards of the positions in a hold, as players write them
// (constants::CardNameForm::Label): "K♠ K♦"; "no card" for none.
std::string holdLabel(const cHandSnapshot& hand, std::uint8_t held);
