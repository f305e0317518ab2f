#include "strategy/cChartGenerator.h"

#include "strategy/HoldFacts.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <map>
#include <numeric>
#include <stdexcept>
#include <string>
#include <unordered_map>

namespace strategy {
namespace {

// Passes of moves and rounds of exchanges stop after this many even if they
// still gain (they rarely get there).
constexpr int kMovePasses = 8;
constexpr int kExchangeRounds = 4;
// Candidates tried as a probe each round: the best placed ones that do not
// gain enough on their own.
constexpr std::size_t kProbes = 24;
constexpr int kProbeRounds = 3;

template <typename Fill>
void compress(std::size_t rows, std::vector<std::uint32_t>& start, std::vector<std::uint32_t>& items, Fill fill)
{
    // fill(emit) calls emit(row, item) for every pair, in the same order
    // each time: once to count, once to place.
    start.assign(rows + 1, 0);
    fill([&](std::size_t row, std::uint32_t) { ++start[row + 1]; });
    for (std::size_t r = 0; r < rows; ++r)
        start[r + 1] += start[r];
    items.assign(start[rows], 0);
    std::vector<std::uint32_t> next(start.begin(), start.end() - 1);
    fill([&](std::size_t row, std::uint32_t item) { items[next[row]++] = item; });
}

struct CellsHash {
    std::size_t operator()(const std::vector<std::uint32_t>& cells) const
    {
        std::size_t h = cells.size();
        for (std::uint32_t c : cells)
            h = h * 0x9E3779B97F4A7C15ull + c;
        return h;
    }
};

}  // namespace

cChartGenerator::cChartGenerator(const cDealSet& deals, const std::atomic<bool>* cancel)
    : m_deals(deals), m_cancel(cancel)
{
    const auto& cells = deals.cells();
    const cGameVocabulary& game = deals.vocabulary();

    // Every pattern some hold gives rise to, numbered in the order met.
    std::map<std::string, std::uint32_t> idOf;
    for (const HoldFacts& facts : cells) {
        for (const HoldPattern& p : patternsFor(facts, game)) {
            const auto [at, isNew] = idOf.try_emplace(encodePattern(p), static_cast<std::uint32_t>(m_candidates.size()));
            if (isNew)
                m_candidates.push_back(p);
        }
    }
    const auto drawFive = idOf.find(encodePattern(HoldPattern{.family = Family::DrawFive, .cards = 0}));
    if (drawFive == idOf.end())
        throw std::logic_error("no deal keeps nothing");
    m_drawFive = drawFive->second;

    // Which candidates fit each cell: only those for as many cards are tried.
    std::array<std::vector<std::uint32_t>, 6> byCards;
    for (std::uint32_t c = 0; c < m_candidates.size(); ++c) {
        const int n = m_candidates[c].cards;
        if (n < 0) {
            for (auto& list : byCards)
                list.push_back(c);
        } else {
            byCards[static_cast<std::size_t>(n)].push_back(c);
        }
    }
    compress(cells.size(), m_cellStart, m_cellCandidates, [&](auto emit) {
        for (std::size_t cell = 0; cell < cells.size(); ++cell) {
            for (std::uint32_t c : byCards[static_cast<std::size_t>(cells[cell].cards)]) {
                if (fits(m_candidates[c], cells[cell], game))
                    emit(cell, c);
            }
        }
    });
    compress(m_candidates.size(), m_candidateStart, m_candidateCells, [&](auto emit) {
        for (std::size_t cell = 0; cell < cells.size(); ++cell) {
            for (std::uint32_t i = m_cellStart[cell]; i < m_cellStart[cell + 1]; ++i)
                emit(m_cellCandidates[i], static_cast<std::uint32_t>(cell));
        }
    });
    m_seen.assign(m_candidates.size(), 0);
    m_cellSeen.assign(cells.size(), 0);
    m_scale = 1.0 / (static_cast<double>(deals.dealCount()) * static_cast<double>(deals.tables().holdDenominator()));
    buildUnits();
}

// Groups the deals into units. A hold is left out when a hold before it in
// the deal's tie order fits every candidate it fits: no chart of candidates
// can keep it. Deals left with the same cells in the same order are played
// alike by every such chart.
void cChartGenerator::buildUnits()
{
    const auto& cells = m_deals.cells();
    // Whether every candidate that fits cell a also fits cell b.
    std::vector<std::uint32_t> mark(m_candidates.size(), 0);
    std::uint32_t stamp = 0;
    std::unordered_map<std::uint64_t, bool> known;
    const auto within = [&](std::uint32_t a, std::uint32_t b) {
        if (a == b)
            return true;
        const auto [at, isNew] = known.try_emplace((std::uint64_t{a} << 32) | b, false);
        if (!isNew)
            return at->second;
        ++stamp;
        for (std::uint32_t i = m_cellStart[b]; i < m_cellStart[b + 1]; ++i)
            mark[m_cellCandidates[i]] = stamp;
        for (std::uint32_t i = m_cellStart[a]; i < m_cellStart[a + 1]; ++i) {
            if (mark[m_cellCandidates[i]] != stamp)
                return false;
        }
        at->second = true;
        return true;
    };
    std::unordered_map<std::vector<std::uint32_t>, std::uint32_t, CellsHash> unitOf;
    std::vector<std::vector<std::int64_t>> totals;
    std::vector<double> weights;
    std::vector<std::vector<std::uint32_t>> unitCells;
    std::vector<std::uint32_t> kept;
    std::vector<std::int64_t> keptTotals;
    for (const cDealSet::Deal& deal : m_deals.deals()) {
        kept.clear();
        keptTotals.clear();
        for (const cDealSet::Hold& hold : m_deals.holdsOf(deal)) {
            bool chosenBefore = false;
            for (std::uint32_t earlier : kept) {
                if (within(hold.cell, earlier)) {
                    chosenBefore = true;
                    break;
                }
            }
            if (chosenBefore)
                continue;
            kept.push_back(hold.cell);
            keptTotals.push_back(hold.total * deal.members);
        }
        const auto [at, isNew] = unitOf.try_emplace(kept, static_cast<std::uint32_t>(totals.size()));
        if (isNew) {
            totals.emplace_back(keptTotals.size(), 0);
            weights.push_back(0);
            unitCells.push_back(kept);
        }
        auto& sum = totals[at->second];
        for (std::size_t i = 0; i < keptTotals.size(); ++i)
            sum[i] += keptTotals[i];
        weights[at->second] += deal.members;
    }
    m_unitStart.assign(1, 0);
    for (std::size_t u = 0; u < totals.size(); ++u) {
        m_unitCells.insert(m_unitCells.end(), unitCells[u].begin(), unitCells[u].end());
        m_unitTotals.insert(m_unitTotals.end(), totals[u].begin(), totals[u].end());
        m_unitStart.push_back(static_cast<std::uint32_t>(m_unitCells.size()));
    }
    const std::size_t units = totals.size();
    compress(cells.size(), m_cellUnitStart, m_cellUnits, [&](auto emit) {
        for (std::uint32_t u = 0; u < units; ++u) {
            for (std::uint32_t i = m_unitStart[u]; i < m_unitStart[u + 1]; ++i)
                emit(m_unitCells[i], u);
        }
    });
    m_unitSeen.assign(units, 0);

    // The average total of the hold each candidate picks where it fits.
    std::vector<double> sum(m_candidates.size(), 0.0);
    std::vector<double> weight(m_candidates.size(), 0.0);
    for (std::uint32_t u = 0; u < units; ++u) {
        forCandidatesOf(u, [&](std::uint32_t c, std::int64_t total) {
            sum[c] += static_cast<double>(total);
            weight[c] += weights[u];
        });
    }
    m_meanValue.resize(m_candidates.size());
    for (std::size_t c = 0; c < m_candidates.size(); ++c)
        m_meanValue[c] = weight[c] > 0 ? sum[c] / weight[c] : 0;
}

void cChartGenerator::checkCancel() const
{
    if (m_cancel && m_cancel->load(std::memory_order_relaxed))
        throw analysis::cCancelled();
}

template <typename Visit>
void cChartGenerator::forUnitsOf(std::uint32_t candidate, Visit visit)
{
    ++m_unitStamp;
    for (std::uint32_t i = m_candidateStart[candidate]; i < m_candidateStart[candidate + 1]; ++i) {
        const std::uint32_t cell = m_candidateCells[i];
        for (std::uint32_t j = m_cellUnitStart[cell]; j < m_cellUnitStart[cell + 1]; ++j) {
            const std::uint32_t u = m_cellUnits[j];
            if (m_unitSeen[u] == m_unitStamp)
                continue;
            m_unitSeen[u] = m_unitStamp;
            visit(u);
        }
    }
}

template <typename Visit>
void cChartGenerator::forCandidatesOf(std::uint32_t unit, Visit visit)
{
    ++m_stamp;
    for (std::uint32_t i = m_unitStart[unit]; i < m_unitStart[unit + 1]; ++i) {
        const std::uint32_t cell = m_unitCells[i];
        for (std::uint32_t k = m_cellStart[cell]; k < m_cellStart[cell + 1]; ++k) {
            const std::uint32_t c = m_cellCandidates[k];
            if (m_seen[c] == m_stamp)
                continue;
            m_seen[c] = m_stamp;
            visit(c, m_unitTotals[i]);
        }
    }
}

cChartGenerator::TopTwo cChartGenerator::topTwo(std::uint32_t unit) const
{
    // The unit's first two lines are among the first two of its cells, and
    // a line's first fitting hold is a cell where it is one of those two.
    TopTwo top;
    top.first = top.second = static_cast<int>(m_chart.size());
    for (std::uint32_t i = m_unitStart[unit]; i < m_unitStart[unit + 1]; ++i) {
        for (int line : m_cellTop[m_unitCells[i]]) {
            if (line < 0)
                break;
            const int p = m_positionOf[static_cast<std::size_t>(line)];
            if (p == top.first || p == top.second)
                continue;
            if (p < top.first) {
                top.second = top.first;
                top.secondValue = top.firstValue;
                top.first = p;
                top.firstValue = m_unitTotals[i];
            } else if (p < top.second) {
                top.second = p;
                top.secondValue = m_unitTotals[i];
            }
        }
    }
    return top;
}

// Keeps the first two chart lines of the cells a line fits in step with the
// line coming in or going out (positions already updated).
void cChartGenerator::updateCellTops(std::uint32_t candidate, bool inserted)
{
    const int line = static_cast<int>(candidate);
    for (std::uint32_t i = m_candidateStart[candidate]; i < m_candidateStart[candidate + 1]; ++i) {
        auto& top = m_cellTop[m_candidateCells[i]];
        if (inserted) {
            const int p = m_positionOf[candidate];
            if (top[0] < 0 || p < m_positionOf[static_cast<std::size_t>(top[0])]) {
                top[1] = top[0];
                top[0] = line;
            } else if (top[1] < 0 || p < m_positionOf[static_cast<std::size_t>(top[1])]) {
                top[1] = line;
            }
            continue;
        }
        if (top[0] != line && top[1] != line)
            continue;
        const std::uint32_t cell = m_candidateCells[i];
        top = {-1, -1};
        int first = INT_MAX;
        int second = INT_MAX;
        for (std::uint32_t k = m_cellStart[cell]; k < m_cellStart[cell + 1]; ++k) {
            const int p = m_positionOf[m_cellCandidates[k]];
            if (p < 0)
                continue;
            if (p < first) {
                second = first;
                top[1] = top[0];
                first = p;
                top[0] = static_cast<int>(m_cellCandidates[k]);
            } else if (p < second) {
                second = p;
                top[1] = static_cast<int>(m_cellCandidates[k]);
            }
        }
    }
}

void cChartGenerator::start()
{
    const std::size_t count = m_candidates.size();
    m_slots = count;
    m_chart.clear();
    for (std::uint32_t c = 0; c < count; ++c) {
        const HoldPattern& p = m_candidates[c];
        if (p.without == Penalty::None && p.high < 0 &&
            (p.ranks == 0 || p.family == Family::Kind || p.family == Family::KindWithKicker))
            m_chart.push_back(c);
    }
    std::stable_sort(m_chart.begin(), m_chart.end(), [&](std::uint32_t a, std::uint32_t b) {
        if ((a == m_drawFive) != (b == m_drawFive))
            return b == m_drawFive;
        return m_meanValue[a] > m_meanValue[b];
    });
    m_slotOfLine.resize(m_chart.size());
    std::iota(m_slotOfLine.begin(), m_slotOfLine.end(), 0);
    m_lineOfSlot.assign(count, 0);
    std::copy(m_chart.begin(), m_chart.end(), m_lineOfSlot.begin());
    m_positionOf.assign(count, -1);
    for (std::size_t p = 0; p < m_chart.size(); ++p)
        m_positionOf[m_chart[p]] = static_cast<int>(p);
    m_freeSlots.clear();
    for (std::size_t slot = count; slot-- > m_chart.size();)
        m_freeSlots.push_back(static_cast<int>(slot));
    m_gain.assign(count * m_slots, 0.0);
    m_loss.assign(m_slots, 0.0);
    m_lossTo.assign(m_slots * m_slots, 0.0);
    m_cellTop.assign(m_deals.cells().size(), {-1, -1});
    for (std::uint32_t c : m_chart)
        updateCellTops(c, true);

    const std::size_t units = unitCount();
    m_decider.assign(units, -1);
    m_runner.assign(units, -1);
    m_deciderValue.assign(units, 0);
    m_runnerValue.assign(units, 0);
    m_total = 0;
    for (std::uint32_t u = 0; u < units; ++u) {
        const TopTwo top = topTwo(u);
        if (top.first == static_cast<int>(m_chart.size()))
            throw std::logic_error("a deal that no chart line describes");
        const int decider = m_slotOfLine[static_cast<std::size_t>(top.first)];
        m_decider[u] = decider;
        m_deciderValue[u] = top.firstValue;
        m_total += top.firstValue;
        if (top.second < static_cast<int>(m_chart.size()))
            setRunner(u, m_slotOfLine[static_cast<std::size_t>(top.second)], top.secondValue);
        forCandidatesOf(u, [&](std::uint32_t c, std::int64_t total) {
            m_gain[c * m_slots + static_cast<std::size_t>(decider)] += static_cast<double>(total - top.firstValue);
        });
    }
}

// Sets the runner-up of a unit, keeping the deciding line's loss in step.
void cChartGenerator::setRunner(std::uint32_t u, int slot, std::int64_t value)
{
    addLoss(u, -1);
    m_runner[u] = slot;
    m_runnerValue[u] = value;
    addLoss(u, 1);
}

// Adds (sign 1) or takes away (sign -1) what a unit's deciding line would
// lose to its runner-up.
void cChartGenerator::addLoss(std::uint32_t u, double sign)
{
    if (m_runner[u] < 0)
        return;
    const auto decider = static_cast<std::size_t>(m_decider[u]);
    const double loss = sign * static_cast<double>(m_deciderValue[u] - m_runnerValue[u]);
    m_loss[decider] += loss;
    m_lossTo[decider * m_slots + static_cast<std::size_t>(m_runner[u])] += loss;
}

// Hands a unit to another deciding line; the caller sets the runner-up
// afterwards.
void cChartGenerator::moveUnit(std::uint32_t u, int slot, std::int64_t value)
{
    const int oldSlot = m_decider[u];
    const std::int64_t oldValue = m_deciderValue[u];
    addLoss(u, -1);
    m_runner[u] = -1;
    forCandidatesOf(u, [&](std::uint32_t c, std::int64_t total) {
        double* row = &m_gain[c * m_slots];
        const auto held = static_cast<double>(total);
        row[static_cast<std::size_t>(oldSlot)] -= held - static_cast<double>(oldValue);
        row[static_cast<std::size_t>(slot)] += held - static_cast<double>(value);
    });
    m_decider[u] = slot;
    m_deciderValue[u] = value;
    m_total += value - oldValue;
}

cChartGenerator::Insertion cChartGenerator::bestInsertion(std::uint32_t candidate) const
{
    Insertion best;
    if (m_positionOf[candidate] >= 0)
        return best;
    const double* row = &m_gain[candidate * m_slots];
    double sum = 0;
    for (std::size_t p = m_chart.size(); p-- > 0;) {
        sum += row[static_cast<std::size_t>(m_slotOfLine[p])];
        if (sum > best.gain) {
            best.gain = sum;
            best.candidate = candidate;
            best.position = p;
        }
    }
    return best;
}

cChartGenerator::Insertion cChartGenerator::bestInsertion() const
{
    Insertion best;
    for (std::uint32_t c = 0; c < m_candidates.size(); ++c) {
        const Insertion one = bestInsertion(c);
        if (one.gain > best.gain)
            best = one;
    }
    return best;
}

void cChartGenerator::insert(std::uint32_t candidate, std::size_t position)
{
    checkCancel();
    if (m_freeSlots.empty())
        throw std::logic_error("a chart line too many");
    const int slot = m_freeSlots.back();
    m_freeSlots.pop_back();
    m_lineOfSlot[static_cast<std::size_t>(slot)] = candidate;

    ++m_cellStamp;
    for (std::uint32_t i = m_candidateStart[candidate]; i < m_candidateStart[candidate + 1]; ++i)
        m_cellSeen[m_candidateCells[i]] = m_cellStamp;
    const auto at = static_cast<int>(position);
    forUnitsOf(candidate, [&](std::uint32_t u) {
        const int decider = m_positionOf[m_lineOfSlot[static_cast<std::size_t>(m_decider[u])]];
        const int runner = m_runner[u] < 0 ? INT_MAX : m_positionOf[m_lineOfSlot[static_cast<std::size_t>(m_runner[u])]];
        if (runner < at)
            return;
        std::int64_t value = 0;
        for (std::uint32_t i = m_unitStart[u]; i < m_unitStart[u + 1]; ++i) {
            if (m_cellSeen[m_unitCells[i]] == m_cellStamp) {
                value = m_unitTotals[i];
                break;
            }
        }
        if (decider >= at) {
            const int oldSlot = m_decider[u];
            const std::int64_t oldValue = m_deciderValue[u];
            moveUnit(u, slot, value);
            setRunner(u, oldSlot, oldValue);
        } else {
            setRunner(u, slot, value);
        }
    });
    m_chart.insert(m_chart.begin() + at, candidate);
    m_slotOfLine.insert(m_slotOfLine.begin() + at, slot);
    for (std::size_t p = position; p < m_chart.size(); ++p)
        m_positionOf[m_chart[p]] = static_cast<int>(p);
    updateCellTops(candidate, true);
}

void cChartGenerator::remove(std::size_t position)
{
    checkCancel();
    const std::uint32_t candidate = m_chart[position];
    const int slot = m_slotOfLine[position];
    m_chart.erase(m_chart.begin() + static_cast<std::ptrdiff_t>(position));
    m_slotOfLine.erase(m_slotOfLine.begin() + static_cast<std::ptrdiff_t>(position));
    m_positionOf[candidate] = -1;
    for (std::size_t p = position; p < m_chart.size(); ++p)
        m_positionOf[m_chart[p]] = static_cast<int>(p);
    updateCellTops(candidate, false);

    const auto size = static_cast<int>(m_chart.size());
    forUnitsOf(candidate, [&](std::uint32_t u) {
        if (m_decider[u] != slot && m_runner[u] != slot)
            return;
        const TopTwo top = topTwo(u);
        if (top.first == size)
            throw std::logic_error("a deal that no chart line describes");
        const int decider = m_slotOfLine[static_cast<std::size_t>(top.first)];
        if (decider != m_decider[u])
            moveUnit(u, decider, top.firstValue);
        setRunner(u, top.second < size ? m_slotOfLine[static_cast<std::size_t>(top.second)] : -1, top.secondValue);
    });
    const auto freed = static_cast<std::size_t>(slot);
    for (std::size_t c = 0; c < m_candidates.size(); ++c)
        m_gain[c * m_slots + freed] = 0;
    for (std::size_t other = 0; other < m_slots; ++other) {
        m_lossTo[freed * m_slots + other] = 0;
        m_lossTo[other * m_slots + freed] = 0;
    }
    m_loss[freed] = 0;
    m_freeSlots.push_back(slot);
}

// Puts back a chart the present one was made from by taking lines out and
// putting others in.
void cChartGenerator::restore(const std::vector<std::uint32_t>& chart)
{
    // Lines of the old chart still in its order stay; the others go, and the
    // old lines missing are put back in their places.
    std::vector<int> place(m_candidates.size(), -1);
    for (std::size_t p = 0; p < chart.size(); ++p)
        place[chart[p]] = static_cast<int>(p);
    std::vector<bool> stays(m_chart.size(), false);
    int last = -1;
    for (std::size_t p = 0; p < m_chart.size(); ++p) {
        const int at = place[m_chart[p]];
        if (at > last) {
            stays[p] = true;
            last = at;
        }
    }
    for (std::size_t p = m_chart.size(); p-- > 0;) {
        if (!stays[p])
            remove(p);
    }
    for (std::size_t p = 0; p < chart.size(); ++p) {
        if (p >= m_chart.size() || m_chart[p] != chart[p])
            insert(chart[p], p);
    }
}

void cChartGenerator::movePasses(int passes, double least)
{
    for (int pass = 0; pass < passes; ++pass) {
        const std::int64_t before = m_total;
        for (std::size_t p = 0; p + 1 < m_chart.size(); ++p) {
            // Where the line would do best, worked out without moving it:
            // earlier, it takes the units of the lines it passes that it
            // fits; later, it gives the units whose runner-up it passes to
            // that runner-up.
            const std::uint32_t line = m_chart[p];
            const auto slot = static_cast<std::size_t>(m_slotOfLine[p]);
            const double* gain = &m_gain[line * m_slots];
            double best = 0;
            std::size_t to = p;
            double sum = 0;
            for (std::size_t q = p; q-- > 0;) {
                sum += gain[static_cast<std::size_t>(m_slotOfLine[q])];
                if (sum > best) {
                    best = sum;
                    to = q;
                }
            }
            sum = 0;
            for (std::size_t q = p + 1; q + 1 < m_chart.size(); ++q) {
                sum -= m_lossTo[slot * m_slots + static_cast<std::size_t>(m_slotOfLine[q])];
                if (sum > best) {
                    best = sum;
                    to = q;  // after the line now at q
                }
            }
            if (to == p || best <= least * 1e-6)
                continue;
            remove(p);
            insert(line, to);
            if (to > p)
                --p;  // the line that followed is now at p
        }
        if (static_cast<double>(m_total - before) < least)
            break;
    }
}

// The line at position a is the better one to take out than the line at b:
// the chart misses it less, or as little (within rounding) and it is the
// more particular one, so that plain lines are kept for the deals of both.
bool cChartGenerator::weaker(std::size_t a, std::size_t b) const
{
    const double lossA = m_loss[static_cast<std::size_t>(m_slotOfLine[a])];
    const double lossB = m_loss[static_cast<std::size_t>(m_slotOfLine[b])];
    const double tolerance = 1e-12 / m_scale;
    if (std::abs(lossA - lossB) > tolerance)
        return lossA < lossB;
    return detail(m_candidates[m_chart[a]]) > detail(m_candidates[m_chart[b]]);
}

int cChartGenerator::detail(const HoldPattern& p)
{
    int count = 0;
    for (std::int8_t field : {p.cards, p.wild, p.straights, p.high, p.suited})
        count += field >= 0 ? 1 : 0;
    count += p.ranks != 0 ? 2 : 0;
    count += p.without != Penalty::None ? 1 : 0;
    count += std::has_single_bit(static_cast<unsigned>(p.hands)) ? 1 : 0;
    return count;
}

void cChartGenerator::cutTo(std::size_t lines)
{
    // Lines are moved again when the chart is down to twice the length asked
    // for, and then each time it has lost another quarter.
    std::size_t nextMoves = 2 * lines;
    while (m_chart.size() > lines) {
        std::size_t weakest = 0;
        for (std::size_t p = 1; p + 1 < m_chart.size(); ++p) {
            if (weaker(p, weakest))
                weakest = p;
        }
        remove(weakest);
        if (m_chart.size() <= nextMoves) {
            movePasses(1, 0);
            nextMoves = m_chart.size() - std::max<std::size_t>(1, m_chart.size() / 4);
        }
    }
}

// Adds the best candidates while there is room and they gain enough.
void cChartGenerator::fill(std::size_t maxLines, double least)
{
    while (m_chart.size() < maxLines) {
        const Insertion best = bestInsertion();
        if (best.gain < least)
            break;
        insert(best.candidate, best.position);
    }
}

// Takes each line out in turn and puts the best candidate in; true when the
// chart gained.
bool cChartGenerator::exchange(std::size_t maxLines, double least)
{
    const std::int64_t start = m_total;
    for (int round = 0; round < kExchangeRounds; ++round) {
        const std::int64_t before = m_total;
        for (std::size_t p = 0; p + 1 < m_chart.size(); ++p) {
            const std::uint32_t line = m_chart[p];
            const std::int64_t was = m_total;
            remove(p);
            const Insertion best = bestInsertion();
            if (static_cast<double>(m_total - was) + best.gain > 0 && !(best.candidate == line && best.position == p))
                insert(best.candidate, best.position);
            else
                insert(line, p);
        }
        fill(maxLines, least);
        if (static_cast<double>(m_total - before) < least)
            break;
    }
    return m_total > start;
}

// Lines that one candidate not in the chart describes every hold of are
// replaced by it, and the room won is filled; kept when the chart gains.
bool cChartGenerator::merge(std::size_t maxLines, double least)
{
    bool gained = false;
    for (std::uint32_t c = 0; c < m_candidates.size(); ++c) {
        if (m_positionOf[c] >= 0)
            continue;
        ++m_cellStamp;
        for (std::uint32_t i = m_candidateStart[c]; i < m_candidateStart[c + 1]; ++i)
            m_cellSeen[m_candidateCells[i]] = m_cellStamp;
        std::vector<std::size_t> covered;
        for (std::size_t p = 0; p + 1 < m_chart.size(); ++p) {
            const std::uint32_t line = m_chart[p];
            bool inside = true;
            for (std::uint32_t i = m_candidateStart[line]; i < m_candidateStart[line + 1] && inside; ++i)
                inside = m_cellSeen[m_candidateCells[i]] == m_cellStamp;
            if (inside)
                covered.push_back(p);
        }
        if (covered.size() < 2)
            continue;
        const std::vector<std::uint32_t> before = m_chart;
        const std::int64_t total = m_total;
        for (std::size_t k = covered.size(); k-- > 0;)
            remove(covered[k]);
        insert(c, bestInsertion(c).position);
        fill(maxLines, least);
        if (static_cast<double>(m_total - total) > least * 1e-3)
            gained = true;
        else
            restore(before);
    }
    return gained;
}

// A move no single insertion, removal or exchange finds: a candidate put in
// where it does best, the lines moved around it, and the chart cut back to
// its length by its weakest lines; kept when the chart gains. Finds the
// pairs of changes that only gain together (a particular line in, a plain
// one it now stands before moved down).
bool cChartGenerator::probe(std::size_t maxLines, double least)
{
    std::vector<Insertion> options;
    for (std::uint32_t c = 0; c < m_candidates.size(); ++c) {
        const Insertion one = bestInsertion(c);
        if (one.gain > 0)
            options.push_back(one);
    }
    const std::size_t keep = std::min(options.size(), kProbes);
    std::partial_sort(options.begin(), options.begin() + static_cast<std::ptrdiff_t>(keep), options.end(),
                      [](const Insertion& a, const Insertion& b) { return a.gain > b.gain; });
    options.resize(keep);
    bool gained = false;
    for (const Insertion& option : options) {
        if (m_positionOf[option.candidate] >= 0)
            continue;
        const std::vector<std::uint32_t> before = m_chart;
        const std::int64_t total = m_total;
        insert(option.candidate, bestInsertion(option.candidate).position);
        movePasses(2, 0);
        while (m_chart.size() > maxLines) {
            std::size_t weakest = 0;
            for (std::size_t p = 1; p + 1 < m_chart.size(); ++p) {
                if (weaker(p, weakest))
                    weakest = p;
            }
            remove(weakest);
        }
        if (static_cast<double>(m_total - total) >= least)
            gained = true;
        else
            restore(before);
    }
    return gained;
}

void cChartGenerator::dropWeakLines(double least)
{
    while (m_chart.size() > 1) {
        std::size_t weakest = 0;
        for (std::size_t p = 1; p + 1 < m_chart.size(); ++p) {
            if (weaker(p, weakest))
                weakest = p;
        }
        if (m_loss[static_cast<std::size_t>(m_slotOfLine[weakest])] >= least)
            break;
        remove(weakest);
    }
}

// The chart as patterns, each line without what earlier lines always take
// first (the chart plays the same, and reads as it plays): made hands an
// earlier made-hand line holds, ranks an earlier line of as many of a kind
// holds ("Any Pair" after "High Pair" is "Low Pair"), suited high cards
// after a line for all of them; lines left with nothing are dropped.
std::vector<HoldPattern> cChartGenerator::tidy() const
{
    const RankMask allRanks = m_deals.vocabulary().naturalRanks();
    std::vector<HoldPattern> chart;
    for (std::uint32_t c : m_chart) {
        HoldPattern p = m_candidates[c];
        bool empty = false;
        for (const HoldPattern& e : chart) {
            if (e.family != p.family || !(e.wild < 0 || e.wild == p.wild) || e.without != Penalty::None)
                continue;
            if (p.family == Family::MadeHand) {
                p.hands = static_cast<std::uint16_t>(p.hands & ~e.hands);
                empty = empty || p.hands == 0;
            } else if (p.family == Family::Kind && e.cards == p.cards) {
                const RankMask taken = e.ranks == 0 ? allRanks : e.ranks;
                const RankMask left = static_cast<RankMask>((p.ranks == 0 ? allRanks : p.ranks) & ~taken);
                empty = empty || left == 0;
                p.ranks = left == allRanks ? RankMask{0} : left;
            } else if (p.family == Family::HighCards && e.cards == p.cards && e.ranks == 0 && e.suited >= 0 &&
                       p.suited < 0) {
                p.suited = static_cast<std::int8_t>(1 - e.suited);
            }
        }
        if (!empty)
            chart.push_back(p);
    }
    return chart;
}

std::vector<std::vector<HoldPattern>> cChartGenerator::generate(std::span<const int> maxLines, double minGain)
{
    const double least = minGain / m_scale;
    start();
    movePasses(kMovePasses, least);
    std::vector<std::vector<HoldPattern>> charts;
    const auto improve = [&](std::size_t lines) {
        cutTo(lines);
        exchange(lines, least);
        while (merge(lines, least) && exchange(lines, least)) {
        }
        for (int round = 0; round < kProbeRounds && probe(lines, least); ++round)
            exchange(lines, least);
        dropWeakLines(least);
    };
    for (std::size_t i = 0; i < maxLines.size(); ++i) {
        if (maxLines[i] < 1)
            throw std::invalid_argument("a chart needs a line at least");
        const auto lines = static_cast<std::size_t>(maxLines[i]);
        improve(lines);
        if (i > 0) {
            // A shorter chart cut down from a longer one may miss one made
            // straight from the plain lines: both are tried, the better kept.
            const std::vector<std::uint32_t> cutDown = m_chart;
            const std::int64_t cutTotal = m_total;
            start();
            movePasses(kMovePasses, least);
            improve(lines);
            if (m_total < cutTotal)
                restore(cutDown);
        }
        charts.push_back(tidy());
    }
    return charts;
}

}  // namespace strategy
