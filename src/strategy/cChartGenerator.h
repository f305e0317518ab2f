#pragma once

#include "strategy/HoldPattern.h"
#include "strategy/cDealSet.h"

#include <atomic>
#include <cstdint>
#include <span>
#include <vector>

namespace strategy {

// Orders hold patterns into charts from the exact values of every deal.
//
// The candidates are every pattern that describes some hold of the game,
// from the plain ("Four to a Flush") to the particular ("Q J suited with no
// 8, 9 or 10 of the suit"). Generation starts from a chart of all the plain
// ones, ordered by the average value of the holds they describe, and moves
// each line to the place where the chart returns most until no move gains.
// The chart is then cut down line by line, each time taking out the line the
// chart misses least, to the length asked for (a shorter chart is cut both
// from the longer one and again from the start, and the better kept). Last, every line in turn is
// taken out and the best candidate put in its place (itself elsewhere, or
// another one, plain or particular), lines that one broader candidate can
// stand for are merged into it, and the freed places filled, until nothing
// gains.
//
// It is exact bookkeeping, never a replay of the chart: for every deal the
// generator knows the line that decides it and the line that would decide it
// next, and for every candidate and chart line what the deals now decided by
// that line would gain if the candidate came before it. Deals that every
// chart treats alike (the same cells in the same order, once holds that can
// never be chosen are left out) are worked on together.
class cChartGenerator {
public:
    explicit cChartGenerator(const cDealSet& deals, const std::atomic<bool>* cancel = nullptr);

    // Charts of at most maxLines[i] lines each (longest first; each is cut
    // down from the one before), every one ending in "Draw five new cards".
    // A line stays only when it adds at least minGain to the return (in
    // credits per credit bet). Throws analysis::cCancelled when cancel is
    // raised.
    std::vector<std::vector<HoldPattern>> generate(std::span<const int> maxLines, double minGain);

    std::size_t candidateCount() const { return m_candidates.size(); }
    // Groups of deals that every chart plays alike.
    std::size_t unitCount() const { return m_unitStart.size() - 1; }

private:
    struct Insertion {
        std::uint32_t candidate = 0;
        std::size_t position = 0;
        double gain = -1;
    };
    // The first two chart lines some hold of a unit fits: their positions
    // (the chart's length for none) and the first fitting hold's total.
    struct TopTwo {
        int first = 0;
        std::int64_t firstValue = 0;
        int second = 0;
        std::int64_t secondValue = 0;
    };

    void buildUnits();
    void start();
    TopTwo topTwo(std::uint32_t unit) const;
    void setRunner(std::uint32_t unit, int slot, std::int64_t value);
    void addLoss(std::uint32_t unit, double sign);
    void updateCellTops(std::uint32_t candidate, bool inserted);
    void moveUnit(std::uint32_t unit, int slot, std::int64_t value);
    Insertion bestInsertion(std::uint32_t candidate) const;
    Insertion bestInsertion() const;
    void insert(std::uint32_t candidate, std::size_t position);
    void remove(std::size_t position);
    void restore(const std::vector<std::uint32_t>& chart);
    void movePasses(int passes, double least);
    void cutTo(std::size_t lines);
    bool exchange(std::size_t maxLines, double least);
    bool merge(std::size_t maxLines, double least);
    void fill(std::size_t maxLines, double least);
    bool probe(std::size_t maxLines, double least);
    void dropWeakLines(double least);
    bool weaker(std::size_t a, std::size_t b) const;
    static int detail(const HoldPattern& pattern);
    std::vector<HoldPattern> tidy() const;
    void checkCancel() const;

    template <typename Visit>
    void forUnitsOf(std::uint32_t candidate, Visit visit);
    // Calls visit(candidate, total) once for each candidate that fits some
    // hold of the unit, with the total of the first such hold.
    template <typename Visit>
    void forCandidatesOf(std::uint32_t unit, Visit visit);

    const cDealSet& m_deals;
    const std::atomic<bool>* m_cancel;
    std::vector<HoldPattern> m_candidates;
    std::uint32_t m_drawFive = 0;
    // Candidates of each cell and cells of each candidate (compressed rows).
    std::vector<std::uint32_t> m_cellStart, m_cellCandidates;
    std::vector<std::uint32_t> m_candidateStart, m_candidateCells;
    std::vector<double> m_meanValue;  // by candidate: the average total of the holds it picks

    // Units: deals worked on together, with the holds a chart may keep (cells
    // in tie order, totals summed over the unit's deals), and units by cell.
    std::vector<std::uint32_t> m_unitStart;
    std::vector<std::uint32_t> m_unitCells;
    std::vector<std::int64_t> m_unitTotals;
    std::vector<std::uint32_t> m_cellUnitStart, m_cellUnits;

    // The chart: candidates in order, each line's slot, and back.
    std::vector<std::uint32_t> m_chart;
    std::vector<int> m_slotOfLine;
    std::vector<int> m_positionOf;  // by candidate; -1 when not in the chart
    std::vector<std::uint32_t> m_lineOfSlot;
    std::vector<int> m_freeSlots;
    std::size_t m_slots = 0;
    // Per unit: the deciding line's slot and kept total, and the same for
    // the line that would decide next (slot -1 for none).
    std::vector<int> m_decider, m_runner;
    std::vector<std::int64_t> m_deciderValue, m_runnerValue;
    std::int64_t m_total = 0;  // the chart's total over every deal
    // Per slot: what the chart would lose without that line; and per pair of
    // slots, what it would lose if the units the first decides went to the
    // second instead (m_lossTo[decider * m_slots + runner]).
    std::vector<double> m_loss;
    std::vector<double> m_lossTo;
    // Per cell: the first two chart lines that fit it (-1 for none).
    std::vector<std::array<int, 2>> m_cellTop;
    // m_gain[candidate * m_slots + slot]: what the units decided by that slot's
    // line would gain if the candidate decided them instead, over the units
    // the candidate describes.
    std::vector<double> m_gain;
    mutable std::vector<std::uint32_t> m_seen;
    mutable std::uint32_t m_stamp = 0;
    std::vector<std::uint32_t> m_cellSeen;
    std::uint32_t m_cellStamp = 0;
    std::vector<std::uint32_t> m_unitSeen;
    std::uint32_t m_unitStamp = 0;
    double m_scale = 1;  // a total over every deal, as a return
};

}  // namespace strategy
