#pragma once

#include "analysis/DrawOutcomes.h"
#include "analysis/cPayClasses.h"
#include "bankroll/Distribution.h"
#include "payouts/cGame.h"
#include "strategy/HoldPattern.h"
#include "strategy/cDealSet.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace bankroll {

// Called now and then with the share of the work done, from 0 to 1, on the
// thread doing it.
using Progress = std::function<void(double done)>;

// What one deal does to the bankroll, in bets (one bet: what one hand
// stakes, whatever the credits): every hand stakes one bet and pays back
// its pay per credit in bets (a royal at 800 per credit pays 800 bets), so
// the result of a deal is a whole number of bets, from -hands (nothing
// paid) up. Cash-back is not in it: it is a rate of the bet that the
// figures add to every hand.
struct DealResults {
    int hands = 1;              // hands per deal, all held alike
    Distribution results;       // the deal's result in whole bets, cash-back aside
    // The return per hand, exactly: credits back per credit bet =
    // returnNumerator / returnDenominator.
    std::int64_t returnNumerator = 0;
    std::int64_t returnDenominator = 1;

    double returnRate() const { return static_cast<double>(returnNumerator) / static_cast<double>(returnDenominator); }
    // One deal's mean result in bets with a cash-back rate (0.01 for 1 %)
    // of every hand's bet added.
    double meanWith(double cashback) const;
    // Whether the return with the cash-back is at most 100 %: play then
    // loses any bankroll in the end.
    bool losesInTheEnd(double cashback) const;
};

// Perfect play of a game (every deal held its best way, as the analysis
// plays it) on `hands` hands per deal (1 or more; the figures are meant for
// 1, 3, 5 and 10). One hand reads the game's final-hand chances; several
// work through every deal once (about as long as the game's return, a
// little more for ten hands) and are kept for the game value, so asking
// again is immediate. Throws analysis::cCancelled when cancel is raised.
DealResults perfectPlay(const cGame& game, int hands, const std::atomic<bool>* cancel = nullptr,
                        const Progress& progress = {});

// A strategy chart played on every deal of the deal set's game, as
// strategy::playChart plays it, on `hands` hands per deal. Throws
// analysis::cCancelled when cancel is raised.
DealResults chartPlay(const strategy::cDealSet& deals, std::span<const strategy::HoldPattern> lines, int hands,
                      const std::atomic<bool>* cancel = nullptr, const Progress& progress = {});

// The same from the draws of every deal (analysis::bestHoldOutcomes or a
// chart's): each outcome's final hands are drawn `hands` times apart, and
// the totals weighted by the deals. countDenominator is the tables'.
Distribution dealResultsOf(const analysis::cPayClasses& classes, std::span<const analysis::DrawOutcome> outcomes,
                           std::int64_t countDenominator, int hands, const std::atomic<bool>* cancel = nullptr,
                           const Progress& progress = {});

}  // namespace bankroll
