#pragma once

#include "analysis/cPayClasses.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <exception>
#include <memory>
#include <span>
#include <vector>

namespace analysis {

// Thrown by long computations whose cancel flag was raised.
class cCancelled : public std::exception {
public:
    const char* what() const noexcept override { return "analysis cancelled"; }
};

// The exact value of every hold of a deal in one game.
//
// For every set X of up to four cards of the game's deck the tables hold how
// many five-card hands contain X, per class of hand (cPayClasses), and what
// they pay together. Sets of k cards are indexed by their colex rank
// (Combinatorics.h). The hands that a hold H can end in are the hands that
// contain H and none of the discarded cards D; by inclusion and exclusion
// their total is the sum over S within D of (-1)^|S| T[H + S]. All 32 holds of
// a deal come out of the 32 subsets of the deal at once (a Moebius transform
// over the five cards).
//
// Values stay integers: a hold that draws k cards from the m = n-5 cards left
// has C(m,k) equally likely draws; every hold value of a game is given over
// the common denominator holdDenominator() = L * kPayBet, where L is the least
// common multiple of C(m,0..5) and kPayBet the bet the pays are read at.
//
// Built once per game without touching any program-wide state; a built
// object is immutable and may be used by several threads at once.
class cGameTables {
    static constexpr std::size_t kMaxClassesOfTally = cPayClasses::kMaxClasses;

public:
    // Builds the tables (a few tens of milliseconds). When cancel is given
    // and becomes true, stops early by throwing cCancelled.
    explicit cGameTables(std::shared_ptr<const cPayClasses> classes, const std::atomic<bool>* cancel = nullptr);

    const cPayClasses& classes() const { return *m_classes; }
    int cardsInPlay() const { return m_n; }
    // Expected credits returned per credit bet = total / holdDenominator().
    std::int64_t holdDenominator() const { return m_lcm * cPayClasses::kPayBet; }
    // Number of equally likely draws scaled to the common denominator: a
    // class count of a hold, times countScale(held), is over countDenominator().
    std::int64_t countDenominator() const { return m_lcm; }

    // A deal read for the tables: the cards ascending, where each came from,
    // and the colex rank of each of the 32 subsets of the ascending cards
    // (bit k of a subset: ascending card k).
    struct Deal {
        std::array<int, 5> card{};
        std::array<int, 5> from{};  // position in the order the cards were given
        std::array<std::int64_t, 32> rank{};
        int handClass = 0;           // the class of the five cards themselves
    };
    // Throws std::invalid_argument for a card outside the game's deck or a
    // card given twice.
    Deal readDeal(std::span<const std::int16_t, 5> cards) const;
    Deal readAscending(const std::array<int, 5>& ascending) const;

    // The totals of the 32 holds, over holdDenominator(); index: the held
    // subset of the ascending cards.
    std::array<std::int64_t, 32> holdTotals(const Deal& deal) const;

    // For every hold at once, how many of its draws end in one class, times
    // L / C(m, cards drawn): over countDenominator(); index as holdTotals.
    std::array<std::int64_t, 32> holdClassTotals(const Deal& deal, int cls) const;

    // For one hold (a subset of the ascending cards): how many of its draws
    // end in each class, times L / C(m, cards drawn), so over countDenominator().
    void holdClassCounts(const Deal& deal, unsigned held, std::span<std::int64_t> perClass) const;

    // How often many holds end in each class, counted together: each hold
    // adds its weight to the sets of cards its count is made of, and the
    // counts are read once at the end (tallyCounts), instead of once per hold.
    class cHandTally {
        friend class cGameTables;
        std::array<std::vector<std::int64_t>, 5> m_weight;  // by set size 0..4, then colex rank
        std::array<std::int64_t, kMaxClassesOfTally> m_direct{};  // the five dealt cards' own class
    };
    cHandTally newTally() const;
    // Adds holdClassCounts(deal, held) times `times` to the tally.
    void tallyHold(const Deal& deal, unsigned held, std::int64_t times, cHandTally& tally) const;
    // Per class: the sum of the counts added, over countDenominator().
    std::vector<std::int64_t> tallyCounts(const cHandTally& tally) const;

    // A subset of the ascending cards as the same cards in the given order.
    static unsigned givenOrder(const Deal& deal, unsigned ascendingMask);

    // The number of deals (five cards out of the game's deck).
    std::int64_t dealCount() const;

private:
    void toHoldTotals(std::array<std::int64_t, 32>& f) const;

    static constexpr std::size_t kRowClasses = cPayClasses::kMaxClasses;

    // How many hands holding one set of cards end in each class. A set of
    // four cards is in at most 50 hands, so a byte holds its counts.
    struct alignas(16) cRow4 {
        std::array<std::uint8_t, kRowClasses> count;
    };
    struct alignas(64) cRowLow {
        std::array<std::uint32_t, kRowClasses> count;
    };

    void countHandsByFourCards(const std::atomic<bool>* cancel);
    void countLevelBelow(int level, const std::atomic<bool>* cancel);
    void sumPays();

    std::shared_ptr<const cPayClasses> m_classes;
    int m_n = 0;
    int m_classCount = 0;
    std::int64_t m_lcm = 1;
    std::array<std::int64_t, 6> m_scale{};  // by cards held: L / C(m, 5 - held)
    std::vector<cRow4> m_rows4;                       // sets of four cards, by colex rank
    std::array<std::vector<cRowLow>, 4> m_rowsLow;    // sets of zero to three cards
    // What those hands pay together, kept apart from the counts: the value
    // of every hold reads only these, and they are small enough to stay in
    // the cache (about 1 MB for 54 cards).
    std::vector<std::int32_t> m_pay4;                 // at most 48 hands of at most 50,000 credits
    std::array<std::vector<std::int64_t>, 4> m_payLow;
};

}  // namespace analysis
