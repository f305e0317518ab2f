#pragma once

#include "strategy/HoldPattern.h"
#include "strategy/cDealSet.h"

#include <atomic>
#include <cstdint>
#include <ostream>
#include <span>
#include <vector>

// The hold table of a chart: every possible deal of the game's deck exactly
// once, with the hold the chart picks, one line each:
//
//   1s 2s 3s 4s 5s 31
//
// the five cards by their picture names (value and suit letter, "1s" the ace
// of spades, "13c" the king of clubs, deuces "2h" also where they are wild,
// the jokers "15j" and "16j"), then the hold as a number from 0 to 31 whose
// bit i (value 2^i) is set when the i-th card of the line is kept. Cards are
// listed in the deck order below and deals in the order of their cards, so
// other programs can check a chart or play it.
namespace strategy {

// The game's cards in the table's order: spades ace to king, then hearts,
// diamonds and clubs, then the jokers.
std::vector<std::int16_t> holdTableCards(const analysis::cPayClasses& game);

// Writes the table; returns the number of deals written. Throws
// analysis::cCancelled when cancel is raised.
std::int64_t writeHoldTable(std::ostream& out, const cDealSet& deals, std::span<const HoldPattern> lines,
                            const std::atomic<bool>* cancel = nullptr);

}  // namespace strategy
