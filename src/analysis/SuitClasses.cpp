/*
 * Enumerates the sets of natural cards that differ only by a permutation of the suits, one
 * canonical member per class, and turns them into deal classes of a game's deck. forEachSuitClass
 * fills the four suit masks from the first suit to the last, each mask no larger than the one
 * before it, so only the non-increasing member of each class is produced. It reports the class
 * size from members. forEachDealClass runs that enumeration once for each subset of the jokers
 * that fits in a hand, and turns the masks back into the deck's card numbers.
 */
#include "analysis/SuitClasses.h"

#include "analysis/Combinatorics.h"

#include <algorithm>
#include <bit>
#include <vector>

namespace analysis {
namespace {

constexpr unsigned kRanks = 13;

// Masks of 13 ranks by number of cards, each list ascending.
const std::vector<std::vector<unsigned>>& masksByCount()
{
    // Built once, on the first call. Masks are pushed in increasing order, so each list comes out
    // ascending, which place relies on to stop at its bound.
    static const std::vector<std::vector<unsigned>> lists = [] {
        std::vector<std::vector<unsigned>> byCount(kRanks + 1);
        for (unsigned m = 0; m < (1u << kRanks); ++m)
            byCount[static_cast<std::size_t>(std::popcount(m))].push_back(m);
        return byCount;
    }();
    return lists;
}

int members(const SuitMasks& masks)
{
    // Equal masks are adjacent because the masks never increase, so the product of run factorials
    // builds up a step at a time: {A, A, 0, 0} gives 2, then 2·2 = 4, and 24 / 4 = 6 members.
    int stabiliser = 1;
    int run = 1;
    for (std::size_t i = 1; i < masks.size(); ++i) {
        if (masks[i] == masks[i - 1]) {
            ++run;
            stabiliser *= run;
        } else {
            run = 1;
        }
    }
    return 24 / stabiliser;
}

// Chooses the mask of suit `suit`, at most `bound`, with `left` cards still
// to place in this suit and the ones after it.
bool place(SuitMasks& masks, std::size_t suit, unsigned bound, int left,
           const std::function<bool(const SuitMasks&, int)>& visit)
{
    const auto& lists = masksByCount();
    // The last suit must take every card still left, so only that count is tried there.
    const int lowest = suit == 3 ? left : 0;
    for (int cards = lowest; cards <= left; ++cards) {
        for (unsigned m : lists[static_cast<std::size_t>(cards)]) {
            // The list is ascending, so no mask after the first one above the previous suit's mask
            // can keep the masks non-increasing.
            if (m > bound)
                break;
            masks[suit] = m;
            if (suit == 3) {
                if (!visit(masks, members(masks)))
                    return false;
            } else if (!place(masks, suit + 1, m, left - cards, visit)) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace

void forEachSuitClass(int count, const std::function<bool(const SuitMasks&, int)>& visit)
{
    SuitMasks masks{};
    // With all thirteen ranks as the bound, the first suit is free to take any mask.
    place(masks, 0, (1u << kRanks) - 1, count, visit);
}

void forEachDealClass(const cPayClasses& pc, const std::function<void(const std::array<int, 5>&, int)>& visit)
{
    const int n = pc.cardsInPlay();
    std::array<std::array<int, 4>, 14> cardOf{};  // [rank][suit-1]
    std::vector<int> jokers;
    for (int c = 0; c < n; ++c) {
        if (pc.rank(c) == 0)
            jokers.push_back(c);
        else
            cardOf[static_cast<std::size_t>(pc.rank(c))][static_cast<std::size_t>(pc.suit(c) - 1)] = c;
    }
    // Each subset of the jokers gets its own enumeration of natural cards. A joker keeps its own
    // card number and is never permuted.
    const unsigned jokerSets = 1u << jokers.size();
    for (unsigned js = 0; js < jokerSets; ++js) {
        std::vector<int> held;
        for (std::size_t j = 0; j < jokers.size(); ++j) {
            if (js & (1u << j))
                held.push_back(jokers[j]);
        }
        // A subset with more jokers than a hand has cards cannot be dealt.
        if (held.size() > static_cast<std::size_t>(kHandSize))
            continue;
        const int naturals = kHandSize - static_cast<int>(held.size());
        forEachSuitClass(naturals, [&](const SuitMasks& masks, int members) {
            std::array<int, 5> cards{};
            std::size_t k = 0;
            for (std::size_t suit = 0; suit < 4; ++suit) {
                for (unsigned bits = masks[suit]; bits; bits &= bits - 1) {
                    // Bit r-1 of a suit's mask stands for rank r, so the lowest set bit gives the
                    // rank of the next card of that suit.
                    const int rank = std::countr_zero(bits) + 1;
                    cards[k++] = cardOf[static_cast<std::size_t>(rank)][suit];
                }
            }
            for (int joker : held)
                cards[k++] = joker;
            std::sort(cards.begin(), cards.end());
            visit(cards, members);
            return true;
        });
    }
}

}  // namespace analysis
