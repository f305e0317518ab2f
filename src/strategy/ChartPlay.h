#pragma once

#include "strategy/HoldPattern.h"
#include "strategy/cDealSet.h"

#include <atomic>
#include <cstdint>
#include <span>
#include <vector>

// Playing a chart: on every deal, the first line that some hold fits decides,
// and of the holds that fit it the first in the deal's tie order (higher
// cards first) is kept. A deal that no line describes is drawn to from
// nothing.
namespace strategy {

// For every cell of the deal set, the index of the first line that fits it;
// lines.size() when none does.
std::vector<std::uint16_t> firstLineOfCells(const cDealSet& deals, std::span<const HoldPattern> lines);

// What the chart does with one deal class.
struct ChartPick {
    std::uint32_t hold = 0;  // index into deals.holdsOf(deal)
    std::uint16_t line = 0;  // the deciding line; lines.size() for none
};
ChartPick pickHold(const cDealSet& deals, const std::vector<std::uint16_t>& firstLine, std::size_t lineCount,
                   const cDealSet::Deal& deal);

// A chart played on every deal of its game.
struct ChartPlay {
    std::int64_t total = 0;         // sum over every deal of the kept hold's total
    std::int64_t denominator = 1;   // dealCount * holdDenominator: return = total / denominator
    std::int64_t perfectTotal = 0;  // the same for the best hold of every deal
    std::vector<std::int64_t> decides;  // per line (and one more for no line): deals it decides
    std::int64_t deals = 0;
};
// Throws analysis::cCancelled when cancel is raised.
ChartPlay playChart(const cDealSet& deals, std::span<const HoldPattern> lines, const std::atomic<bool>* cancel = nullptr);

}  // namespace strategy
