#include "analysis/DrawOutcomes.h"

#include "analysis/Combinatorics.h"
#include "analysis/HoldRanking.h"
#include "analysis/SuitClasses.h"

#include <algorithm>
#include <bit>
#include <stdexcept>
#include <unordered_map>

namespace analysis {
namespace {

struct CountsHash {
    std::size_t operator()(const std::vector<std::int64_t>& counts) const noexcept
    {
        std::uint64_t h = 1469598103934665603ull;
        for (std::int64_t c : counts)
            h = (h ^ static_cast<std::uint64_t>(c)) * 1099511628211ull;
        return static_cast<std::size_t>(h ^ (h >> 29));
    }
};

}  // namespace

std::vector<DrawOutcome> bestHoldOutcomes(const cGameTables& tables, const std::atomic<bool>* cancel,
                                          const std::function<void(double)>& progress)
{
    const cPayClasses& pc = tables.classes();
    const int n = tables.cardsInPlay();
    const auto K = static_cast<std::size_t>(pc.classCount());

    std::array<std::array<int, 4>, 14> cardOf{};  // [rank][suit-1]
    std::vector<int> jokers;
    for (int c = 0; c < n; ++c) {
        if (pc.rank(c) == 0)
            jokers.push_back(c);
        else
            cardOf[static_cast<std::size_t>(pc.rank(c))][static_cast<std::size_t>(pc.suit(c) - 1)] = c;
    }

    std::unordered_map<std::vector<std::int64_t>, std::size_t, CountsHash> index;
    std::vector<DrawOutcome> outcomes;
    std::vector<std::int64_t> counts(std::max<std::size_t>(K, 1));
    std::int64_t deals = 0;
    std::int64_t classes = 0;
    const auto dealCount = static_cast<double>(tables.dealCount());

    const unsigned jokerSets = 1u << jokers.size();
    for (unsigned js = 0; js < jokerSets; ++js) {
        std::vector<int> held;
        for (std::size_t j = 0; j < jokers.size(); ++j) {
            if (js & (1u << j))
                held.push_back(jokers[j]);
        }
        if (held.size() > static_cast<std::size_t>(kHandSize))
            continue;
        const int naturals = kHandSize - static_cast<int>(held.size());
        forEachSuitClass(naturals, [&](const SuitMasks& masks, int members) {
            if ((classes & 1023) == 0) {
                if (cancel && cancel->load(std::memory_order_relaxed))
                    throw cCancelled();
                if (progress)
                    progress(static_cast<double>(deals) / dealCount);
            }
            std::array<int, 5> cards{};
            std::size_t k = 0;
            for (std::size_t suit = 0; suit < 4; ++suit) {
                for (unsigned bits = masks[suit]; bits; bits &= bits - 1) {
                    const int rank = std::countr_zero(bits) + 1;
                    cards[k++] = cardOf[static_cast<std::size_t>(rank)][suit];
                }
            }
            for (int joker : held)
                cards[k++] = joker;
            std::sort(cards.begin(), cards.end());
            const cGameTables::Deal deal = tables.readAscending(cards);
            const auto totals = tables.holdTotals(deal);
            bestHold(tables, deal, totals, counts);
            const auto [at, added] = index.try_emplace(counts, outcomes.size());
            if (added)
                outcomes.push_back(DrawOutcome{std::vector<std::int64_t>(counts.begin(), counts.begin() + static_cast<std::ptrdiff_t>(K)), 0});
            outcomes[at->second].deals += members;
            deals += members;
            ++classes;
            return true;
        });
    }
    if (deals != tables.dealCount())
        throw std::logic_error("the suit classes do not cover every deal");
    if (progress)
        progress(1.0);
    return outcomes;
}

}  // namespace analysis
