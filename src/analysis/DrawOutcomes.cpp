/*
 * Plays every deal class with its best hold and groups the resulting final-hand counts.
 * bestHoldOutcomes walks the suit classes and gets each class's best-hold counts from bestHold. It
 * then adds them to cDrawOutcomeGroups, weighted by the class's member count. cDrawOutcomeGroups
 * hashes each distinct count vector to its slot in m_outcomes, so equal vectors add their deals
 * together. take hands the groups out in first-seen order.
 */
#include "analysis/DrawOutcomes.h"

#include "analysis/Combinatorics.h"
#include "analysis/HoldRanking.h"
#include "analysis/SuitClasses.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace analysis {
std::size_t cDrawOutcomeGroups::CountsHash::operator()(const std::vector<std::int64_t>& counts) const noexcept
{
    // Each count is xor-ed in and then multiplied. The final shift folds high bits into the low
    // ones that the table uses.
    std::uint64_t h = 1469598103934665603ull;
    for (std::int64_t c : counts)
        h = (h ^ static_cast<std::uint64_t>(c)) * 1099511628211ull;
    return static_cast<std::size_t>(h ^ (h >> 29));
}

void cDrawOutcomeGroups::add(const std::vector<std::int64_t>& counts, std::int64_t deals)
{
    // try_emplace inserts only a new vector, giving it the index the outcome is about to take. A
    // vector seen before just adds its deals to the existing group.
    const auto [at, added] = m_index.try_emplace(counts, m_outcomes.size());
    if (added)
        m_outcomes.push_back(DrawOutcome{counts, 0});
    m_outcomes[at->second].deals += deals;
}

std::vector<DrawOutcome> cDrawOutcomeGroups::take()
{
    // Both members are emptied, so the next add starts a fresh grouping.
    m_index.clear();
    return std::exchange(m_outcomes, {});
}

std::vector<DrawOutcome> bestHoldOutcomes(const cGameTables& tables, const std::atomic<bool>* cancel,
                                          const std::function<void(double)>& progress)
{
    const auto K = static_cast<std::size_t>(tables.classes().classCount());

    cDrawOutcomeGroups groups;
    // This keeps at least one element, so the span handed to bestHold is never empty. An empty
    // span would mean no counts are wanted.
    std::vector<std::int64_t> counts(std::max<std::size_t>(K, 1));
    std::vector<std::int64_t> shown(K);
    std::int64_t deals = 0;
    std::int64_t classes = 0;
    const auto dealCount = static_cast<double>(tables.dealCount());

    forEachDealClass(tables.classes(), [&](const std::array<int, 5>& cards, int members) {
        // Cancel and progress are checked once every 1024 classes. Progress is reported in deals
        // rather than classes because classes differ in size.
        if ((classes & 1023) == 0) {
            if (cancel && cancel->load(std::memory_order_relaxed))
                throw cCancelled();
            if (progress)
                progress(static_cast<double>(deals) / dealCount);
        }
        const cGameTables::Deal deal = tables.readAscending(cards);
        const auto totals = tables.holdTotals(deal);
        bestHold(tables, deal, totals, counts);
        // Only the first K counts are copied, so every key has exactly K entries even when K is 0.
        std::copy(counts.begin(), counts.begin() + static_cast<std::ptrdiff_t>(K), shown.begin());
        groups.add(shown, members);
        deals += members;
        ++classes;
    });
    if (deals != tables.dealCount())
        throw std::logic_error("the suit classes do not cover every deal");
    if (progress)
        progress(1.0);
    return groups.take();
}

}  // namespace analysis
