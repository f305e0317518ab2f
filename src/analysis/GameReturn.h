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
//
// The spread of one hand's pay X (credits back per credit bet, the stake
// included) under that play:
//   variance    = E[X^2] - R^2, from how often each final hand comes;
//   covariance  = E_deal[m^2] - R^2, with m the best hold's expected value
//                 of each deal: the covariance of the pays of two hands that
//                 start from the same deal and keep the same hold but draw
//                 apart. N such hands of one credit each pay back with the
//                 variance N * variance + N * (N - 1) * covariance.
struct GameReturn {
    // Credits returned per credit bet at the maximum bet = numerator / denominator.
    std::int64_t numerator = 0;
    std::int64_t denominator = 1;
    double value = 0;
    double variance = 0;           // per credit bet
    double standardDeviation = 0;  // its square root
    double covariance = 0;         // between two hands of one deal, per credit bet each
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

// The variance of what a deal played on hands hands of one credit each pays
// back: hands * variance + hands * (hands - 1) * covariance.
double varianceOfDeal(const GameReturn& game, int hands);

}  // namespace analysis
