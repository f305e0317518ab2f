#pragma once

#include "analysis/cGameTables.h"
#include "strategy/HoldFacts.h"
#include "strategy/cGameVocabulary.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

namespace strategy {

// Every deal of a game, one per class of suit permutations (deals that
// differ only by how the four suits are named play alike), with the exact
// value of each hold a chart can describe.
//
// Per hold it keeps its "cell": the facts that decide which patterns it
// fits, numbered once per game, so that a chart is matched against a few
// thousand cells instead of millions of holds. A deal's holds are kept in
// the order a chart breaks ties in: when several holds fit the line that
// decides a deal, the one with the higher cards wins (compared from the
// highest down, an ace high, a wild card above all), and between holds of
// the same ranks the more valuable.
//
// Built in about a second; immutable afterwards and safe to share between
// threads.
class cDealSet {
public:
    explicit cDealSet(std::shared_ptr<const analysis::cGameTables> tables, const std::atomic<bool>* cancel = nullptr);

    struct Hold {
        std::int64_t total = 0;  // expected return over the tables' holdDenominator()
        std::uint32_t cell = 0;
        std::uint8_t held = 0;   // subset of the deal's ascending cards
    };
    struct Deal {
        std::array<std::int8_t, 5> cards{};  // deck indices, ascending
        std::int32_t members = 0;            // deals in the class
        std::uint32_t firstHold = 0;
        std::uint32_t holdCount = 0;
        std::int64_t best = 0;               // the best hold's total
    };

    const analysis::cGameTables& tables() const { return *m_tables; }
    const std::shared_ptr<const analysis::cGameTables>& sharedTables() const { return m_tables; }
    const cGameVocabulary& vocabulary() const { return m_vocabulary; }

    const std::vector<Deal>& deals() const { return m_deals; }
    std::span<const Hold> holdsOf(const Deal& deal) const
    {
        return {m_holds.data() + deal.firstHold, deal.holdCount};
    }
    const std::vector<HoldFacts>& cells() const { return m_cells; }

    // Every deal, counted one by one, and the sum over them of the best
    // hold's total: the return of perfect play is perfectTotal() /
    // (dealCount() * holdDenominator()).
    std::int64_t dealCount() const { return m_dealCount; }
    std::int64_t perfectTotal() const { return m_perfectTotal; }

    // The class of five distinct cards of the game (deck indices), and how
    // the class's own cards stand for them: classCard[k] is the card of the
    // given deal that ascending card k of the class deal stands for.
    struct Placement {
        std::uint32_t deal = 0;
        std::array<std::int16_t, 5> classCard{};
    };
    Placement place(std::span<const std::int16_t, 5> cards) const;

private:
    std::uint64_t classKey(const std::array<unsigned, 4>& suitMasks, unsigned jokers) const;

    std::shared_ptr<const analysis::cGameTables> m_tables;
    cGameVocabulary m_vocabulary;
    std::vector<Deal> m_deals;
    std::vector<Hold> m_holds;
    std::vector<HoldFacts> m_cells;
    std::int64_t m_dealCount = 0;
    std::int64_t m_perfectTotal = 0;
    std::array<std::array<int, 4>, 14> m_cardOf{};  // natural card by rank and suit 1..4
    std::vector<int> m_jokers;                      // deck indices of the jokers
    std::unordered_map<std::uint64_t, std::uint32_t> m_classOfKey;
};

}  // namespace strategy
