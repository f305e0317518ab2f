#pragma once

// Strategy charts: ordered lists of hold patterns a player can learn ("Four
// to a Royal Flush", "High Pair", "Four to a Flush", ...), made for any game
// and pay table from the exact value of every hold of every deal, and
// measured exactly by playing them on every deal.
//
//   auto charts = strategy::chartsFor(game, &cache);      // [short, full]
//   const strategy::cStrategyChart& full = charts[1];
//   full.returnRate(); full.costPoints(); full.lines[0].name;
//
//   strategy::cChartPlayer player(tables, full.patterns());
//   auto choice = player.choose(cards);                  // the hold and its line
//
// Everything here is free of Qt and of program-wide state: any thread may
// generate or measure charts (seconds and a second at most, on one core;
// both can be cancelled).

#include "strategy/HoldPattern.h"
#include "strategy/StrategyGame.h"
#include "strategy/cChartCache.h"
#include "strategy/cChartPlayer.h"
#include "strategy/cDealSet.h"
#include "strategy/cStrategyChart.h"

#include <array>
#include <atomic>
#include <span>
#include <string>

namespace strategy {

// The most lines a chart of a tier may have in a game: 15 and 40 where no
// card is wild, 20 and 60 where some are (wild cards ask for more).
int maxLines(const cGameVocabulary& game, Tier tier);

// A line must add at least this to the return (credits per credit bet) to
// be in a chart: a hundredth of a thousandth of a point.
inline constexpr double kLeastGain = 2e-6;

// Plays the lines on every deal of the deal set's game: the exact return,
// each line's share, and perfect play beside it. Names come from the game.
cStrategyChart measureChart(const cDealSet& deals, std::span<const HoldPattern> lines, Tier tier,
                            const std::string& title = {}, const std::atomic<bool>* cancel = nullptr);

// The short and the full chart of the deal set's game, measured.
std::array<cStrategyChart, 2> generateCharts(const cDealSet& deals, const std::string& title = {},
                                             const std::atomic<bool>* cancel = nullptr);

// Whether the chart's figures (its return, perfect play's, each line's
// deals) and names are what its lines give when played on every deal.
bool figuresHold(const cDealSet& deals, const cStrategyChart& chart, const std::atomic<bool>* cancel = nullptr);

// The two charts of a game: read from the cache when both files there are
// sound charts of this game whose figures hold (figuresHold: each is played
// on every deal again), else generated and stored (a cache that cannot be
// written is no error). cache may be null. Throws analysis::cCancelled when
// cancel is raised.
std::array<cStrategyChart, 2> chartsFor(GameRef game, const cChartCache* cache = nullptr,
                                        const std::atomic<bool>* cancel = nullptr);

}  // namespace strategy
