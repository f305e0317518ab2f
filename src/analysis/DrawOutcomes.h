#pragma once

#include "analysis/cGameTables.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

namespace analysis {

// How the draw ends for the best hold of a deal: how many of its equally
// likely draws end in each class of final hand.
struct DrawOutcome {
    std::vector<std::int64_t> counts;  // per class (cPayClasses order), over cGameTables::countDenominator()
    std::int64_t deals = 0;            // the deals whose best hold ends so, counted one by one
};

// Draw outcomes gathered deal class by deal class: each distinct set of
// counts once, with the deals that end so.
class cDrawOutcomeGroups {
public:
    // Adds `deals` deals whose hold's draws end as counts says.
    void add(const std::vector<std::int64_t>& counts, std::int64_t deals);
    // The groups, in the order first seen; the groups are left empty.
    std::vector<DrawOutcome> take();

private:
    struct CountsHash {
        std::size_t operator()(const std::vector<std::int64_t>& counts) const noexcept;
    };
    std::unordered_map<std::vector<std::int64_t>, std::size_t, CountsHash> m_index;
    std::vector<DrawOutcome> m_outcomes;
};

// Every deal played with its best hold (HoldRanking.h decides ties, as
// computeGameReturn does), its draws grouped: each distinct set of counts
// once, with the number of deals that have it; the deals add up to
// tables.dealCount(). Summed over the outcomes, counts times deals are the
// final-hand counts of GameReturn::hands.
//
// Several hands dealt the same cards and held alike draw apart: given the
// deal, their final hands are independent draws from its outcome, so the
// outcomes are what the result of a deal on several hands is made from.
// Worked out deal class by deal class like the return (about as long);
// throws cCancelled when cancel becomes true. progress, when given, is
// called now and then with the share of the deals done (0 to 1).
std::vector<DrawOutcome> bestHoldOutcomes(const cGameTables& tables, const std::atomic<bool>* cancel = nullptr,
                                          const std::function<void(double done)>& progress = {});

}  // namespace analysis
