#pragma once

#include "analysis/HoldAdvice.h"
#include "payouts/cGame.h"
#include "strategy/cChartPlayer.h"
#include "strategy/cStrategyChart.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

// What the trainer says about a costly hold by a strategy chart: the line
// the player's hold follows, the line the chart plays on this deal, and
// what the chart's hold is worth more, per credit bet:
//   "You held: Low Pair (line 12). The chart says: 4 to a Flush (line 10),
//    worth 0.16 credits more per credit bet."
// or, for a hold that no line of the chart plays,
//   "Your hold is not on the chart; the chart says: 4 to a Flush (line 10),
//    worth 0.55 credits more per credit bet."
// Nothing when the chart has nothing better to say: it plays the player's
// own hold, no line describes the deal, or its hold is worth no more.
std::optional<std::string> chartExplanation(const cGame& game, const strategy::cStrategyChart& chart,
                                            const strategy::cChartPlayer& player,
                                            const std::array<std::int16_t, 5>& dealt, std::uint8_t held);

// A difference of values in credits per credit bet as the player reads it:
// two decimals, or four where two would show nothing ("0.0042").
std::string creditsDifference(std::int64_t total, std::int64_t denominator);
