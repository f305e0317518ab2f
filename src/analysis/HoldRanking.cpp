/*
 * Orders the 32 holds of a deal. before compares two holds by total, then by number of cards kept,
 * then by class counts, then by the order the cards were given. Class counts come from cCountCache
 * and are worked out only when two holds tie. rankHolds sorts all 32 holds with before and gives
 * equal totals a shared rank. bestHold finds the top hold with a cheap scan and calls before only
 * when the top total and size are tied.
 */
#include "analysis/HoldRanking.h"

#include <algorithm>
#include <bit>
#include <optional>
#include <vector>

#include "analysis/Combinatorics.h"

namespace analysis {
namespace {

int size(unsigned hold)
{
    // The hold is masked to five bits, and the table gives how many cards it keeps.
    return kSubsetSize[hold & 31u];
}

// Class counts of holds, worked out when a tie needs them.
class cCountCache {
public:
    cCountCache(const cGameTables& tables, const cGameTables::Deal& deal)
        : m_tables(tables), m_deal(deal), m_classes(static_cast<std::size_t>(tables.classes().classCount()))
    {
    }

    const std::vector<std::int64_t>& counts(unsigned held)
    {
        // Each hold's counts are worked out at most once per cache. The array never moves, so
        // returned references stay valid while the cache lives.
        auto& slot = m_counts[held];
        if (!slot) {
            slot.emplace(m_classes);
            m_tables.holdClassCounts(m_deal, held, *slot);
        }
        return *slot;
    }

private:
    const cGameTables& m_tables;
    // Only a reference to the deal is kept, so the cache must not outlive the deal it was built
    // with.
    const cGameTables::Deal& m_deal;
    std::size_t m_classes;
    std::array<std::optional<std::vector<std::int64_t>>, 32> m_counts;
};

// True when hold a goes before hold b.
bool before(unsigned a, unsigned b, const std::array<std::int64_t, 32>& totals, cCountCache& cache,
            const cGameTables::Deal& deal)
{
    if (totals[a] != totals[b])
        return totals[a] > totals[b];
    const int sizeA = size(a);
    const int sizeB = size(b);
    if (sizeA != sizeB)
        return sizeA > sizeB;
    // Equal holds must compare false so that std::sort gets a strict ordering.
    if (a == b)
        return false;
    const auto& countsA = cache.counts(a);
    const auto& countsB = cache.counts(b);
    // The class counts are compared in class index order, and the first difference decides, with
    // the higher count first.
    for (std::size_t k = 0; k < countsA.size(); ++k) {
        if (countsA[k] != countsB[k])
            return countsA[k] > countsB[k];
    }
    const unsigned givenA = cGameTables::givenOrder(deal, a);
    const unsigned givenB = cGameTables::givenOrder(deal, b);
    // The lowest differing bit is the earliest given card held by only one of the two holds. For
    // example, givenA 0101 and givenB 0011 differ first at bit 1, which A lacks, so B goes first.
    const unsigned first = std::countr_zero(givenA ^ givenB);
    return (givenA >> first) & 1u;
}

}  // namespace

std::array<RankedHold, 32> rankHolds(const cGameTables& tables, const cGameTables::Deal& deal)
{
    const auto totals = tables.holdTotals(deal);
    cCountCache cache(tables, deal);
    std::array<unsigned, 32> order{};
    for (unsigned h = 0; h < 32; ++h)
        order[h] = h;
    std::sort(order.begin(), order.end(),
              [&](unsigned a, unsigned b) { return before(a, b, totals, cache, deal); });
    std::array<RankedHold, 32> ranked{};
    for (std::size_t i = 0; i < 32; ++i) {
        ranked[i].held = order[i];
        ranked[i].total = totals[order[i]];
        // Equal totals share the earlier rank. Totals 10, 10 and 8 get ranks 1, 1 and 3.
        ranked[i].rank = (i > 0 && ranked[i - 1].total == ranked[i].total) ? ranked[i - 1].rank : static_cast<int>(i) + 1;
    }
    return ranked;
}

unsigned bestHold(const cGameTables& tables, const cGameTables::Deal& deal, const std::array<std::int64_t, 32>& totals,
                  std::span<std::int64_t> bestCounts)
{
    // The best value and the most cards kept settle nearly every deal
    // without class counts.
    unsigned best = 0;
    // tied counts the holds that match the current best on both total and size. A strictly better
    // hold resets it to 1.
    int tied = 1;
    for (unsigned h = 1; h < 32; ++h) {
        if (totals[h] > totals[best] || (totals[h] == totals[best] && size(h) > size(best))) {
            best = h;
            tied = 1;
        } else if (totals[h] == totals[best] && size(h) == size(best)) {
            ++tied;
        }
    }
    if (tied > 1) {
        cCountCache cache(tables, deal);
        // Only the holds tied on total and size can pass before against best here. Each one that
        // does replaces best, so best ends as the first hold of the full ranking.
        for (unsigned h = 0; h < 32; ++h) {
            if (h != best && before(h, best, totals, cache, deal))
                best = h;
        }
    }
    if (!bestCounts.empty())
        tables.holdClassCounts(deal, best, bestCounts);
    return best;
}

}  // namespace analysis
