#pragma once

#include "strategy/cGameVocabulary.h"
#include "strategy/cStrategyChart.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Charts as plain text, the form in which they are cached on disk:
//
//   quintara-strategy-chart 2
//   game 3f2a9c0e11d4b7a5          fingerprint of the game's hands and pays
//   title Jacks or Better
//   tier full
//   deals 2598960
//   denominator 2869722624716800    the returns below are over it
//   total 2856617...                what the chart returns over every deal
//   perfect 2856652...              the same with perfect play
//   undecided 0                     deals no line describes
//   lines 32
//   line 664 made-hand hands=0,1,2 | Royal Flush, Straight Flush or Four of a Kind
//   ...                             deals decided, the pattern, its name
//   crc32 1c291ca3                  of every byte above this line
//
// A text is read only when it is whole and exactly so: the version, every
// field in its order, the checksum, a fingerprint and tier as expected, the
// patterns and names as this version writes them for the game, and figures
// that add up. Anything else is refused, never mended.
namespace strategy {

// 2: lines named in players' words ("4 to a Royal Flush", "Q J suited, no
// flush penalty"); a cache of version 1 is read as no chart and made again.
inline constexpr int kChartFileVersion = 2;

std::string writeChart(const cStrategyChart& chart);

// The chart of a text, or nothing when the text is not a sound chart of this
// game (by its fingerprint) and tier.
std::optional<cStrategyChart> readChart(std::string_view text, const cGameVocabulary& game, std::uint64_t fingerprint,
                                        Tier tier);

}  // namespace strategy
