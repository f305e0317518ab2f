#pragma once

#include "analysis/cGameTables.h"

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

namespace analysis {

// How often a final hand comes up under optimal play.
struct HandChance {
    std::string name;             // the game's name for it; empty for hands that pay nothing
    std::int64_t numerator = 0;   // over GameReturn::chanceDenominator
    double probability = 0;
};

// A game's return under optimal play: every possible deal, each played with
// its best hold (HoldRanking.h decides between holds of equal value).
struct GameReturn {
    // Credits returned per credit bet at the maximum bet = numerator / denominator.
    std::int64_t numerator = 0;
    std::int64_t denominator = 1;
    double value = 0;
    std::int64_t chanceDenominator = 1;
    std::vector<HandChance> hands;  // in the order of the game's classes (cPayClasses)
    std::int64_t deals = 0;         // every deal of five cards, counted one by one
    std::int64_t dealClasses = 0;   // deals worked out (one per class of suit permutations)
};

// Works through one deal of each suit class (deals that differ only by a
// permutation of the four natural suits have the same values), weighted by
// the size of the class. The jokers keep their own suit. When cancel is given
// and becomes true, stops by throwing cCancelled.
GameReturn computeGameReturn(const cGameTables& tables, const std::atomic<bool>* cancel = nullptr);

}  // namespace analysis
