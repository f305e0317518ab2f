/*
 * Plays a chart of hold patterns over every deal of a deal set. firstLineOfCells finds, once per
 * cell, the first line whose pattern fits that cell. pickHold uses that table to take the deal's
 * hold whose cell is matched by the earliest line. playChart sums the weighted returns and counts
 * how many deals each line decides.
 */
#include "strategy/ChartPlay.h"

#include "strategy/HoldFacts.h"

#include <stdexcept>

namespace strategy {

std::vector<std::uint16_t> firstLineOfCells(const cDealSet& deals, std::span<const HoldPattern> lines)
{
    // Line indexes are stored as 16 bits and lines.size() marks "no line", so the count must stay
    // below 0xFFFF.
    if (lines.size() >= 0xFFFF)
        throw std::invalid_argument("a chart of too many lines");
    const auto none = static_cast<std::uint16_t>(lines.size());
    std::vector<std::uint16_t> first(deals.cells().size(), none);
    for (std::size_t cell = 0; cell < first.size(); ++cell) {
        for (std::size_t line = 0; line < lines.size(); ++line) {
            if (fits(lines[line], deals.cells()[cell], deals.vocabulary())) {
                first[cell] = static_cast<std::uint16_t>(line);
                break;
            }
        }
    }
    return first;
}

ChartPick pickHold(const cDealSet& deals, const std::vector<std::uint16_t>& firstLine, std::size_t lineCount,
                   const cDealSet::Deal& deal)
{
    const auto holds = deals.holdsOf(deal);
    ChartPick pick;
    pick.line = static_cast<std::uint16_t>(lineCount);
    for (std::uint32_t h = 0; h < holds.size(); ++h) {
        const std::uint16_t line = firstLine[holds[h].cell];
        if (line < pick.line) {
            pick.line = line;
            pick.hold = h;
        }
    }
    if (pick.line == lineCount) {
        // No line fits: keep nothing.
        for (std::uint32_t h = 0; h < holds.size(); ++h) {
            if (holds[h].held == 0)
                pick.hold = h;
        }
    }
    return pick;
}

ChartPlay playChart(const cDealSet& deals, std::span<const HoldPattern> lines, const std::atomic<bool>* cancel)
{
    const auto first = firstLineOfCells(deals, lines);
    ChartPlay play;
    play.decides.assign(lines.size() + 1, 0);
    play.denominator = deals.dealCount() * deals.tables().holdDenominator();
    play.perfectTotal = deals.perfectTotal();
    std::size_t done = 0;
    for (const cDealSet::Deal& deal : deals.deals()) {
        // Cancellation is tested every 4096 deals.
        if ((++done & 4095) == 0 && cancel && cancel->load(std::memory_order_relaxed))
            throw analysis::cCancelled();
        const ChartPick pick = pickHold(deals, first, lines.size(), deal);
        // A line of lineCount goes to the extra last slot of decides, which counts the deals no
        // line decides.
        const auto line = std::min<std::size_t>(pick.line, lines.size());
        // Each deal stands for deal.members deals, so its return and counts are weighted by that
        // number.
        play.total += deal.members * deals.holdsOf(deal)[pick.hold].total;
        play.decides[line] += deal.members;
        play.deals += deal.members;
    }
    return play;
}

}  // namespace strategy
