#include "analysis/SuitClasses.h"

#include <algorithm>
#include <bit>
#include <vector>

namespace analysis {
namespace {

constexpr unsigned kRanks = 13;

// Masks of 13 ranks by number of cards, each list ascending.
const std::vector<std::vector<unsigned>>& masksByCount()
{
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
    const int lowest = suit == 3 ? left : 0;
    for (int cards = lowest; cards <= left; ++cards) {
        for (unsigned m : lists[static_cast<std::size_t>(cards)]) {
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
    place(masks, 0, (1u << kRanks) - 1, count, visit);
}

}  // namespace analysis
