/*
 * Builds, for every set of up to four cards of a game's deck, how many five-card hands containing
 * it fall in each pay class and what those hands pay together, so that the value of any hold of a
 * deal comes from table lookups. The constructor counts the four-card rows in one pass over every
 * hand, derives the smaller sets from them level by level downwards, and then sums the pays. It
 * runs in that order because each step reads the one before. readDeal or readAscending ranks the
 * 32 subsets of a deal. holdTotals, holdClassTotals, holdClassCounts and the tally functions turn
 * those rows into per-hold results by inclusion–exclusion over the discards, scaled to one common
 * denominator.
 */
#include "analysis/cGameTables.h"

#include "analysis/Combinatorics.h"

#include <algorithm>
#include <bit>
#include <numeric>
#include <stdexcept>
#include <string>

namespace analysis {
namespace {

// Indexed by a five-bit mask, it gives the number of cards the mask selects, and that number picks
// the table a subset's row lives in.
constexpr const auto& kSetSize = kSubsetSize;

void checkCancel(const std::atomic<bool>* cancel)
{
    // Polled between stretches of work. The throw abandons the build, and a constructor that
    // throws leaves no object behind.
    if (cancel && cancel->load(std::memory_order_relaxed))
        throw cCancelled();
}

}  // namespace

cGameTables::cGameTables(std::shared_ptr<const cPayClasses> classes, const std::atomic<bool>* cancel)
    : m_classes(std::move(classes))
{
    // Every later step reads the classes, so a null pointer is rejected before any use.
    if (!m_classes)
        throw std::invalid_argument("no pay classes");
    m_n = m_classes->cardsInPlay();
    m_classCount = m_classes->classCount();
    // A draw comes from these left cards, so a hold of h cards has C(left, 5 - h) draws.
    const int left = m_n - kHandSize;
    for (int k = 0; k <= kHandSize; ++k)
        m_lcm = std::lcm(m_lcm, choose(left, k));
    // m_scale[held] times the draws of a hold of held cards equals m_lcm, so every hold's total
    // ends up over the same denominator. In a 52-card deck, a four-card hold draws from 47 cards
    // and is scaled by m_lcm / 47.
    for (int held = 0; held <= kHandSize; ++held)
        m_scale[static_cast<std::size_t>(held)] = m_lcm / choose(left, kHandSize - held);

    countHandsByFourCards(cancel);
    // Each level is made from the one above it, so the levels run from three cards down to the
    // empty set, whose single row counts every hand.
    for (int level = 3; level >= 0; --level) {
        checkCancel(cancel);
        countLevelBelow(level, cancel);
    }
    sumPays();
}

std::int64_t cGameTables::dealCount() const
{
    return choose(m_n, kHandSize);
}

// Every five-card hand a < b < c < d < e, classified once, counted for each
// of its five subsets of four cards. The four cards b..e stay fixed while a
// runs, so the subsets holding a lie at consecutive ranks.
void cGameTables::countHandsByFourCards(const std::atomic<bool>* cancel)
{
    const cPayClasses& pc = *m_classes;
    // There is one row per four-card set b < c < d < e, at its colex rank C(b,1) + C(c,2) + C(d,3)
    // + C(e,4). A four-card set lies in only m_n - 4 hands, so each count fits a byte.
    m_rows4.assign(static_cast<std::size_t>(choose(m_n, 4)), cRow4{});

    std::array<int, 54> sym{};
    std::array<unsigned, 54> suit{};
    for (int c = 0; c < m_n; ++c) {
        sym[static_cast<std::size_t>(c)] = pc.symbol(c);
        suit[static_cast<std::size_t>(c)] = pc.suitBit(c);
    }
    // keyClass[index * 2 + sameSuit], index among multisets of five symbols.
    std::vector<std::int8_t> keyClass(cPayClasses::kKeys);
    for (int m = 0; m < cPayClasses::kMultisets; ++m) {
        keyClass[static_cast<std::size_t>(2 * m)] = static_cast<std::int8_t>(pc.classOfKey(m, false));
        keyClass[static_cast<std::size_t>(2 * m + 1)] = static_cast<std::int8_t>(pc.classOfKey(m, true));
    }
    // insert[p][x]: what symbol x adds to the multiset index at position p.
    std::array<std::array<int, cPayClasses::kSymbols>, 5> insert{};
    // A multiset of symbols s0 <= ... <= s4 is ranked as the sum of C(si + i, i + 1), since adding
    // the place makes the sequence strictly increasing. insert holds that term for every symbol at
    // every place.
    for (int p = 0; p < 5; ++p) {
        for (int x = 0; x < cPayClasses::kSymbols; ++x)
            insert[static_cast<std::size_t>(p)][static_cast<std::size_t>(x)] = static_cast<int>(choose(x + p, p + 1));
    }

    std::array<std::uint32_t, kRowClasses> local{};
    for (int e = 4; e < m_n; ++e) {
        checkCancel(cancel);
        for (int d = 3; d < e; ++d)
        for (int c = 2; c < d; ++c)
        for (int b = 1; b < c; ++b) {
            std::array<int, 4> t{sym[static_cast<std::size_t>(b)], sym[static_cast<std::size_t>(c)],
                                 sym[static_cast<std::size_t>(d)], sym[static_cast<std::size_t>(e)]};
            std::sort(t.begin(), t.end());
            // base[p]: the index share of the four symbols when the fifth
            // goes in at position p.
            std::array<int, 5> base{};
            // Symbols before the insertion place keep their place i, and those after it move to i
            // + 1. This depends only on b..e, so it is worked out once per four cards rather than
            // once per a.
            for (int p = 0; p < 5; ++p) {
                int sum = 0;
                for (int i = 0; i < 4; ++i) {
                    const int at = i < p ? i : i + 1;
                    sum += static_cast<int>(choose(t[static_cast<std::size_t>(i)] + at, at + 1));
                }
                base[static_cast<std::size_t>(p)] = sum;
            }
            const unsigned suitsBCDE = suit[static_cast<std::size_t>(b)] | suit[static_cast<std::size_t>(c)] |
                                       suit[static_cast<std::size_t>(d)] | suit[static_cast<std::size_t>(e)];
            // C(a,1) is a, so the row of {a, c, d, e} lies a rows past this base, and the same
            // holds for the other three. Indexing each pointer with [a] reaches all four sets that
            // include a.
            cRow4* acde = &m_rows4[static_cast<std::size_t>(choose(c, 2) + choose(d, 3) + choose(e, 4))];
            cRow4* abde = &m_rows4[static_cast<std::size_t>(choose(b, 2) + choose(d, 3) + choose(e, 4))];
            cRow4* abce = &m_rows4[static_cast<std::size_t>(choose(b, 2) + choose(c, 3) + choose(e, 4))];
            cRow4* abcd = &m_rows4[static_cast<std::size_t>(choose(b, 2) + choose(c, 3) + choose(d, 4))];
            local.fill(0);
            for (int a = 0; a < b; ++a) {
                const int x = sym[static_cast<std::size_t>(a)];
                // x is placed before every symbol equal to it. Its place among equal symbols does
                // not change the sorted multiset, so the index is the same either way.
                const int p = (t[0] < x) + (t[1] < x) + (t[2] < x) + (t[3] < x);
                const int index = base[static_cast<std::size_t>(p)] +
                                  insert[static_cast<std::size_t>(p)][static_cast<std::size_t>(x)];
                const bool flush = cPayClasses::sameSuit(suitsBCDE | suit[static_cast<std::size_t>(a)]);
                const auto cls = static_cast<std::size_t>(keyClass[static_cast<std::size_t>(index * 2 + (flush ? 1 : 0))]);
                // The row of b..e collects its counts in local and gets them once after the loop,
                // not with a write per a.
                ++local[cls];
                ++acde[a].count[cls];
                ++abde[a].count[cls];
                ++abce[a].count[cls];
                ++abcd[a].count[cls];
            }
            // This row also receives counts, before or after this point, from hands in which it is
            // one of the sets that include the lowest card, so the totals are added, not stored.
            cRow4& bcde = m_rows4[static_cast<std::size_t>(choose(b, 1) + choose(c, 2) + choose(d, 3) + choose(e, 4))];
            for (std::size_t k = 0; k < kRowClasses; ++k)
                bcde.count[k] = static_cast<std::uint8_t>(bcde.count[k] + local[k]);
        }
    }
}

// Counts for the sets of `level` cards from those of level+1: each hand that
// holds a set X of `level` cards holds 5-level sets of level+1 cards that
// contain X, so the sum over them counts it 5-level times.
void cGameTables::countLevelBelow(int level, const std::atomic<bool>* cancel)
{
    auto& target = m_rowsLow[static_cast<std::size_t>(level)];
    target.assign(static_cast<std::size_t>(choose(m_n, level)), cRowLow{});
    const int size = level + 1;
    const std::int64_t sets = choose(m_n, size);

    std::array<int, 5> y{};
    for (int i = 0; i < size; ++i)
        y[static_cast<std::size_t>(i)] = i;
    // r runs through the colex ranks in order while y holds the set of that rank, so each source
    // row is read at its own index without ranking the set.
    for (std::int64_t r = 0; r < sets; ++r) {
        // Cancellation is polled once every 65,536 sets.
        if ((r & 0xffff) == 0)
            checkCancel(cancel);
        // Dropping y[skip] leaves a set of level cards. Its colex rank keeps C(y_i, i+1) for the
        // cards before the dropped one and lowers the place of the cards after it to C(y_i, i).
        for (int skip = 0; skip < size; ++skip) {
            std::int64_t below = 0;
            for (int i = 0; i < size; ++i) {
                if (i < skip)
                    below += choose(y[static_cast<std::size_t>(i)], i + 1);
                else if (i > skip)
                    below += choose(y[static_cast<std::size_t>(i)], i);
            }
            auto& to = target[static_cast<std::size_t>(below)].count;
            if (size == 4) {
                const auto& from = m_rows4[static_cast<std::size_t>(r)].count;
                for (std::size_t k = 0; k < kRowClasses; ++k)
                    to[k] += from[k];
            } else {
                const auto& from = m_rowsLow[static_cast<std::size_t>(size)][static_cast<std::size_t>(r)].count;
                for (std::size_t k = 0; k < kRowClasses; ++k)
                    to[k] += from[k];
            }
        }
        // The next set in colex order.
        int i = 0;
        // Colex successor: raise the lowest card that can move up without meeting the next one,
        // and reset the cards below it to 0, 1, and so on. For example, {0, 1, 3} becomes {0, 2,
        // 3}.
        while (i + 1 < size && y[static_cast<std::size_t>(i)] + 1 == y[static_cast<std::size_t>(i + 1)])
            ++i;
        ++y[static_cast<std::size_t>(i)];
        for (int j = 0; j < i; ++j)
            y[static_cast<std::size_t>(j)] = j;
    }
    // Each hand holding X was added once for each of its 5 - level supersets of X, so the division
    // is exact. For the empty set, every hand was added five times.
    const auto times = static_cast<std::uint32_t>(kHandSize - level);
    for (auto& row : target) {
        for (auto& count : row.count)
            count /= times;
    }
}

void cGameTables::sumPays()
{
    // Only the game's own classes get a pay. The remaining kRowClasses slots stay 0 and add
    // nothing.
    std::array<std::int64_t, kRowClasses> pay{};
    for (int k = 0; k < m_classCount; ++k)
        pay[static_cast<std::size_t>(k)] = m_classes->classPay(k);
    const auto paid = [&](const auto& counts) {
        std::int64_t sum = 0;
        for (std::size_t k = 0; k < kRowClasses; ++k)
            sum += static_cast<std::int64_t>(counts[k]) * pay[k];
        return sum;
    };
    // m_pay4[r] is what all hands containing four-card set r pay together, kept in 32 bits. The
    // smaller levels keep 64 bits.
    m_pay4.resize(m_rows4.size());
    for (std::size_t r = 0; r < m_rows4.size(); ++r)
        m_pay4[r] = static_cast<std::int32_t>(paid(m_rows4[r].count));
    for (std::size_t level = 0; level < m_rowsLow.size(); ++level) {
        m_payLow[level].resize(m_rowsLow[level].size());
        for (std::size_t r = 0; r < m_rowsLow[level].size(); ++r)
            m_payLow[level][r] = paid(m_rowsLow[level][r].count);
    }
}

cGameTables::Deal cGameTables::readDeal(std::span<const std::int16_t, 5> cards) const
{
    std::array<int, 5> order{0, 1, 2, 3, 4};
    // Every card is checked against the deck and against the cards before it, so a bad deal throws
    // before anything is ranked.
    for (std::size_t k = 0; k < 5; ++k) {
        const int c = cards[k];
        if (c < 0 || c >= m_n)
            throw std::invalid_argument("card " + std::to_string(c) + " is not in the game's deck");
        for (std::size_t j = 0; j < k; ++j) {
            if (cards[j] == c)
                throw std::invalid_argument("card " + std::to_string(c) + " is given twice");
        }
    }
    // order[k] becomes the given position of the k-th lowest card. It is kept as deal.from so that
    // givenOrder can map an ascending mask back to the given positions.
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        return cards[static_cast<std::size_t>(a)] < cards[static_cast<std::size_t>(b)];
    });
    std::array<int, 5> ascending{};
    for (std::size_t k = 0; k < 5; ++k)
        ascending[k] = cards[static_cast<std::size_t>(order[k])];
    Deal deal = readAscending(ascending);
    deal.from = order;
    return deal;
}

cGameTables::Deal cGameTables::readAscending(const std::array<int, 5>& ascending) const
{
    Deal deal;
    deal.card = ascending;
    deal.from = {0, 1, 2, 3, 4};
    // The rank of a subset is the sum of C(card, its place in the subset);
    // the two lowest cards and the three highest are ranked apart, the high
    // part once for each place it can start at, so that no rank waits for
    // another.
    std::array<std::int64_t, 4> low{};
    // The lowest card always takes place 1. The second lowest takes place 2 only when the lowest
    // is also in the subset, and otherwise takes place 1.
    for (unsigned m = 0; m < 4; ++m) {
        low[m] = ((m & 1u) ? choose(ascending[0], 1) : 0) +
                 ((m & 2u) ? choose(ascending[1], (m & 1u) ? 2 : 1) : 0);
    }
    // mask = high << 2 | m: bits 0 and 1 pick the two lowest cards and bits 2 to 4 the three
    // highest, and a high card's place follows the low cards taken. For example, mask 0b10110
    // holds cards 1, 2 and 4 and ranks as C(a1,1) + C(a2,2) + C(a4,3).
    for (unsigned high = 0; high < 8; ++high) {
        for (unsigned m = 0; m < 4; ++m) {
            std::int64_t rank = low[m];
            int place = kSetSize[m];
            for (unsigned bit = 0; bit < 3; ++bit) {
                if (high & (1u << bit))
                    rank += choose(ascending[2 + bit], ++place);
            }
            deal.rank[high << 2 | m] = rank;
        }
    }
    std::array<std::int16_t, 5> hand{};
    for (std::size_t k = 0; k < 5; ++k)
        hand[k] = static_cast<std::int16_t>(ascending[k]);
    // The full five-card hand is classified directly, since it has no row.
    deal.handClass = m_classes->classOfValid(hand);
    return deal;
}

std::array<std::int64_t, 32> cGameTables::holdTotals(const Deal& deal) const
{
    std::array<std::int64_t, 32> f{};
    // Masks below 31 read what every hand containing that subset pays. Mask 31 is the deal itself,
    // whose only hand is its own.
    for (unsigned mask = 0; mask < 31; ++mask) {
        const auto rank = static_cast<std::size_t>(deal.rank[mask]);
        const int size = kSetSize[mask];
        f[mask] = size == 4 ? m_pay4[rank] : m_payLow[static_cast<std::size_t>(size)][rank];
    }
    f[31] = m_classes->classPay(deal.handClass);
    // f[H] becomes the pay of the hands that hold H and none of the other
    // dealt cards.
    toHoldTotals(f);
    return f;
}

// Moebius transform over supersets: f[H], what the draws of every hand
// holding at least H add up to, becomes what those holding H and none of the
// other dealt cards add up to; then each hold is scaled to the common
// denominator.
void cGameTables::toHoldTotals(std::array<std::int64_t, 32>& f) const
{
    // The subtractions work through one bit at a time, so every hand holding a dealt card outside
    // H is removed from f[H] exactly once. For example, f[30] ends as the pay of the hands with
    // cards 1 to 4 but not card 0: the four-card row's total less the dealt hand.
    for (unsigned bit = 1; bit < 32; bit <<= 1) {
        for (unsigned mask = 0; mask < 32; ++mask) {
            if (!(mask & bit))
                f[mask] -= f[mask | bit];
        }
    }
    // Multiplying by m_scale, instead of dividing by the number of draws, keeps every hold's value
    // an exact integer over m_lcm.
    for (unsigned mask = 0; mask < 32; ++mask)
        f[mask] *= m_scale[static_cast<std::size_t>(kSetSize[mask])];
}

std::array<std::int64_t, 32> cGameTables::holdClassTotals(const Deal& deal, int cls) const
{
    if (cls < 0 || cls >= m_classCount)
        throw std::invalid_argument("no class " + std::to_string(cls) + " in the game");
    const auto k = static_cast<std::size_t>(cls);
    std::array<std::int64_t, 32> f{};
    for (unsigned mask = 0; mask < 31; ++mask) {
        const auto rank = static_cast<std::size_t>(deal.rank[mask]);
        const int size = kSetSize[mask];
        f[mask] = size == 4 ? m_rows4[rank].count[k] : m_rowsLow[static_cast<std::size_t>(size)][rank].count[k];
    }
    // The dealt hand counts 1 toward its own class and 0 toward every other.
    f[31] = deal.handClass == cls ? 1 : 0;
    toHoldTotals(f);
    return f;
}

void cGameTables::holdClassCounts(const Deal& deal, unsigned held, std::span<std::int64_t> perClass) const
{
    if (perClass.size() < static_cast<std::size_t>(m_classCount))
        throw std::invalid_argument("room for fewer counts than the game has classes");
    // Every S within the discards, including the empty set and all of them.
    // The sums stay within the C(49,5) draws of a hold.
    std::array<std::int32_t, kRowClasses> sum{};
    // Every submask s of the discards is visited, from all of them down to none, through the (s -
    // 1) & discarded step. Each one adds its hands with sign (-1)^|s|, which leaves only the hands
    // holding none of the discarded cards. Holding two cards visits 8 submasks.
    const unsigned discarded = 31u & ~held;
    unsigned s = discarded;
    while (true) {
        const unsigned mask = held | s;
        const int size = kSetSize[mask];
        const std::int32_t sign = (kSetSize[s] & 1) ? -1 : 1;
        const auto rank = static_cast<std::size_t>(deal.rank[mask]);
        // Size 5 is reached only when s is every discard, and there the dealt hand itself counts
        // once.
        if (size == 5) {
            sum[static_cast<std::size_t>(deal.handClass)] += sign;
        } else if (size == 4) {
            const auto& counts = m_rows4[rank].count;
            for (std::size_t k = 0; k < kRowClasses; ++k)
                sum[k] += sign * static_cast<std::int32_t>(counts[k]);
        } else {
            const auto& counts = m_rowsLow[static_cast<std::size_t>(size)][rank].count;
            for (std::size_t k = 0; k < kRowClasses; ++k)
                sum[k] += sign * static_cast<std::int32_t>(counts[k]);
        }
        if (s == 0)
            break;
        s = (s - 1) & discarded;
    }
    const std::int64_t scale = m_scale[static_cast<std::size_t>(kSetSize[held])];
    // Slots past the game's classes are set to zero rather than left as given.
    std::fill(perClass.begin(), perClass.end(), 0);
    for (std::size_t k = 0; k < static_cast<std::size_t>(m_classCount); ++k)
        perClass[k] = sum[k] * scale;
}

cGameTables::cHandTally cGameTables::newTally() const
{
    cHandTally tally;
    // The empty set has a single row, and each size gets one weight per row of that size's table.
    tally.m_weight[0].assign(1, 0);
    for (int size = 1; size <= 3; ++size)
        tally.m_weight[static_cast<std::size_t>(size)].assign(m_rowsLow[static_cast<std::size_t>(size)].size(), 0);
    tally.m_weight[4].assign(m_rows4.size(), 0);
    return tally;
}

void cGameTables::tallyHold(const Deal& deal, unsigned held, std::int64_t times, cHandTally& tally) const
{
    // Instead of summing class counts now, each subset row the hold reaches gets a signed weight.
    // tallyCounts multiplies by the counts once, however many holds were tallied. times counts the
    // deals the hold stands for.
    const std::int64_t weight = times * m_scale[static_cast<std::size_t>(kSetSize[held])];
    const unsigned discarded = 31u & ~held;
    unsigned s = discarded;
    while (true) {
        const unsigned mask = held | s;
        const int size = kSetSize[mask];
        // The sign is (-1) to the number of discarded cards added, as in holdClassCounts.
        const std::int64_t signedWeight = (kSetSize[s] & 1) ? -weight : weight;
        if (size == 5)
            tally.m_direct[static_cast<std::size_t>(deal.handClass)] += signedWeight;
        else
            tally.m_weight[static_cast<std::size_t>(size)][static_cast<std::size_t>(deal.rank[mask])] += signedWeight;
        if (s == 0)
            break;
        s = (s - 1) & discarded;
    }
}

std::vector<std::int64_t> cGameTables::tallyCounts(const cHandTally& tally) const
{
    // Products of a weight and a count of every hand can leave 64 bits; the
    // sums come back within them.
    __extension__ typedef __int128 Wide;
    std::array<Wide, kRowClasses> sum{};
    // m_direct carries the dealt hands themselves, which have no row.
    for (std::size_t k = 0; k < kRowClasses; ++k)
        sum[k] = tally.m_direct[k];
    for (std::size_t size = 0; size <= 4; ++size) {
        const auto& weights = tally.m_weight[size];
        for (std::size_t r = 0; r < weights.size(); ++r) {
            const std::int64_t w = weights[r];
            // Rows that no hold reached are skipped.
            if (w == 0)
                continue;
            for (std::size_t k = 0; k < kRowClasses; ++k)
                sum[k] += static_cast<Wide>(w) * (size == 4 ? m_rows4[r].count[k] : m_rowsLow[size][r].count[k]);
        }
    }
    std::vector<std::int64_t> counts(static_cast<std::size_t>(m_classCount));
    for (std::size_t k = 0; k < counts.size(); ++k)
        counts[k] = static_cast<std::int64_t>(sum[k]);
    return counts;
}

unsigned cGameTables::givenOrder(const Deal& deal, unsigned ascendingMask)
{
    unsigned given = 0;
    // deal.from[k] is where the k-th lowest card stood in the cards given to readDeal. For
    // example, given 30, 5, 12, 40, 2, from is {4, 1, 2, 0, 3}, and ascending mask 0b00011 becomes
    // 0b10010. After readAscending, from is the identity and the mask comes back unchanged.
    for (std::size_t k = 0; k < 5; ++k) {
        if (ascendingMask & (1u << k))
            given |= 1u << deal.from[k];
    }
    return given;
}

}  // namespace analysis
