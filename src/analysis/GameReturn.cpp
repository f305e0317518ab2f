#include "analysis/GameReturn.h"

#include "analysis/Combinatorics.h"
#include "analysis/HoldRanking.h"
#include "analysis/SuitClasses.h"

#include <algorithm>
#include <bit>
#include <stdexcept>

namespace analysis {

GameReturn computeGameReturn(const cGameTables& tables, const std::atomic<bool>* cancel)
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

    GameReturn result;
    std::int64_t total = 0;
    std::vector<std::int64_t> counts(K, 0);
    std::vector<std::int64_t> best(K, 0);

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
            if ((result.dealClasses & 1023) == 0 && cancel && cancel->load(std::memory_order_relaxed))
                throw cCancelled();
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
            const unsigned h = bestHold(tables, deal, totals, best);
            total += members * totals[h];
            for (std::size_t c = 0; c < K; ++c)
                counts[c] += members * best[c];
            result.deals += members;
            ++result.dealClasses;
            return true;
        });
    }
    if (result.deals != tables.dealCount())
        throw std::logic_error("the suit classes do not cover every deal");

    result.numerator = total;
    result.denominator = tables.dealCount() * tables.holdDenominator();
    result.value = static_cast<double>(static_cast<long double>(total) / static_cast<long double>(result.denominator));
    result.chanceDenominator = tables.dealCount() * tables.countDenominator();
    for (std::size_t c = 0; c < K; ++c) {
        HandChance chance;
        chance.name = std::string(pc.className(static_cast<int>(c)));
        chance.numerator = counts[c];
        chance.probability = static_cast<double>(static_cast<long double>(counts[c]) /
                                                 static_cast<long double>(result.chanceDenominator));
        result.hands.push_back(std::move(chance));
    }
    return result;
}

}  // namespace analysis
