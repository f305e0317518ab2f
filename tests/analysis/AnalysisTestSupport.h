#pragma once

#include "analysis/Analysis.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Deck indices of picture names in a game's deck ("1s 13s 12s 11s 10s").
std::array<std::int16_t, 5> dealOf(std::int32_t gameCode, std::string_view names);

// The hold (bit i: card i of the deal as written) of a list of picture names.
std::uint8_t holdOf(std::int32_t gameCode, std::string_view deal, std::string_view held);

// The picture names of a hold, as "1s 13s" ("-" for drawing five).
std::string describeHold(std::int32_t gameCode, const std::array<std::int16_t, 5>& deal, std::uint8_t held);

// The plain way: every draw a hold can get, each final hand named by
// cHandEvaluator and paid by cCashier for the game, whichever game is
// selected. The pay total is at the maximum bet, over C(left, drawn) draws.
struct PlainHoldTotal {
    std::int64_t payTotal = 0;
    std::int64_t draws = 0;
};
PlainHoldTotal plainHoldTotal(std::int32_t gameCode, const std::array<std::int16_t, 5>& deal, std::uint8_t held);

// True when value is exactly numerator / denominator.
bool valueIs(const analysis::HoldValue& value, std::int64_t numerator, std::int64_t denominator);
