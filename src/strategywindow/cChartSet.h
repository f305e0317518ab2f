#pragma once

#include "payouts/cGame.h"
#include "strategy/cChartPlayer.h"
#include "strategy/cStrategyChart.h"

#include <array>
#include <memory>

// The two charts of one game value ([0] short, [1] full) and, once the
// game's hold tables are built, a player for each that tells the deciding
// line of a deal. Immutable once made: shared between threads freely.
struct cChartSet {
    cGame game;
    std::array<strategy::cStrategyChart, 2> charts;
    std::array<std::shared_ptr<const strategy::cChartPlayer>, 2> players;

    bool playable() const { return players[0] && players[1]; }
};
