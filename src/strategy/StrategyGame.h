#pragma once

// The one place where the strategy charts meet the analysis engine's idea of
// a game: everything else in src/strategy works on the game's tables
// (analysis::cGameTables) and never asks which game they are.

#include "analysis/cGameTables.h"
#include "payouts/cGame.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

namespace strategy {

// A game as the analysis engine is asked for it: a game value, its rules and
// its pay table (any pay table, not only the designed ones).
using GameRef = const cGame&;

// The game's exact hold tables, built on first use and kept (see
// analysis::gameTables). Throws analysis::cCancelled when cancel is raised.
std::shared_ptr<const analysis::cGameTables> tablesOf(GameRef game, const std::atomic<bool>* cancel = nullptr);

// The name of the game the rules are those of, as the player sees it.
std::string titleOf(GameRef game);

// A number that changes with anything that changes the game's hands or pays:
// its cards, what every hand is called and what each name pays. Charts are
// filed under it.
std::uint64_t fingerprintOf(const analysis::cPayClasses& classes);

}  // namespace strategy
