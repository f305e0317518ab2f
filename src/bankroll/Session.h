#pragma once

#include "bankroll/DealResults.h"

#include <array>
#include <atomic>
#include <cstdint>

// What a session of a given number of deals ends at, in bets, with no
// bankroll to run out of: how often it ends behind, even or ahead and the
// spread of its result; and with a stop-loss and a win goal, which of them
// it reaches first.
namespace bankroll {

inline constexpr std::array<int, 5> kSessionPercentiles{5, 25, 50, 75, 95};

struct SessionOutcome {
    double lose = 0;  // ends behind
    double push = 0;  // ends exactly even
    double win = 0;   // ends ahead
    // The 5th, 25th, 50th, 75th and 95th percentiles of the result in bets
    // (kSessionPercentiles): the least result that at least that share of
    // sessions end at or below.
    std::array<double, 5> percentiles{};
    double mean = 0;  // the expected result in bets, cash-back included
    // The result in whole bets of the deals' pays; the session's result is
    // that plus cashback (the deals' cash-back together). Results whose
    // chances add up to less than 1e-14 at either end are left out.
    Distribution results;
    double cashback = 0;
};

// Throws analysis::cCancelled when cancel is raised.
SessionOutcome sessionOutcome(const DealResults& play, double cashback, std::int64_t deals,
                              const std::atomic<bool>* cancel = nullptr, const Progress& progress = {});

struct LimitedSession {
    double stopLoss = 0;  // loses stopLoss bets or more before reaching the goal, and stops
    double winGoal = 0;   // wins winGoal bets or more before the stop-loss, and stops
    double neither = 0;   // plays every deal without reaching either
    double meanDeals = 0; // deals played, on average
};

// A session of at most `deals` deals that stops once it is stopLoss bets
// behind or winGoal bets ahead (both above 0), cash-back included, looked
// at after every deal. Throws analysis::cCancelled when cancel is raised.
LimitedSession limitedSession(const DealResults& play, double cashback, std::int64_t deals, double stopLoss,
                              double winGoal, const std::atomic<bool>* cancel = nullptr, const Progress& progress = {});

}  // namespace bankroll
