#pragma once

#include "bankroll/DealResults.h"

#include <atomic>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// Risk of ruin: the chance that a bankroll runs out, in a lifetime of play
// or within the deals of one trip, and the bankroll a risk asks for.
//
// Everything is in bets (one bet: what one hand stakes). A bankroll is
// ruined when it can no longer stake a deal: below one bet with one hand
// per deal, below `hands` bets with several. Cash-back is a rate of the bet
// credited with every hand (0.01: a hundredth of every bet comes back),
// so it adds hands * cashback bets to every deal.
namespace bankroll {

struct LifetimeRuin {
    // Play whose return with the cash-back is at most 100 % loses any
    // bankroll in the end: ruin is certain, whatever the bankroll.
    bool certain = true;
    double probability = 1;  // 1 when certain
    // The root r in (0, 1) of sum_k p_k r^(result_k + cash-back) = 1 over
    // one deal's results: the risk shrinks by the factor r for every bet
    // more; 1 when ruin is certain.
    double root = 1;
};

// The root above; 1 when ruin is certain.
double ruinRoot(const DealResults& play, double cashback);

// The chance of ever going broke from `bankroll` bets. One hand per deal
// loses at most one bet a deal, so the chance is exactly r^bankroll (the
// classical formula; with cash-back the last loss leaves a fraction of a
// bet behind, which it counts as ruin only at zero, a difference of a
// factor r^cashback). Several hands per deal may leave anything below
// `hands` bets at ruin: the chance is r^(bankroll - hands) / E[r^(x - hands)
// | ruin] with x the bankroll left at ruin, whose spread the chain of
// deals gives (the factor lies between 1 and r^-hands).
LifetimeRuin lifetimeRuin(const DealResults& play, double cashback, double bankroll);

// The chance of going broke within `deals` deals (one deal: one hand when
// hands is 1), and its course: ruinedBy[t] is the chance of being broke
// after t + 1 deals. Worked out exactly over the bankroll in whole bets (a
// deal's result is a whole number of bets; the cash-back's fractions are
// carried exactly beside it), up to the bankroll above which the deals
// left cannot ruin it. Throws analysis::cCancelled when cancel is raised.
struct TripRuin {
    double probability = 0;
    std::vector<double> ruinedBy;
};
TripRuin tripRuin(const DealResults& play, double cashback, double bankroll, std::int64_t deals,
                  const std::atomic<bool>* cancel = nullptr, const Progress& progress = {});

// The smallest whole number of bets whose lifetime risk is at most risk
// (0 < risk < 1); nothing when ruin is certain.
std::optional<std::int64_t> bankrollForLifetimeRisk(const DealResults& play, double cashback, double risk);

// The trip's risk for every starting bankroll of whole bets at once:
// risk[b] for a bankroll of b bets, b = 0 up to the first bankroll that the
// trip cannot ruin (whose risk, 0, is the last entry).
std::vector<double> tripRiskByBankroll(const DealResults& play, double cashback, std::int64_t deals,
                                       const std::atomic<bool>* cancel = nullptr, const Progress& progress = {});

// The smallest whole number of bets whose trip risk is at most each risk
// (0 < risk < 1), in the order given.
std::vector<std::int64_t> bankrollsForTripRisk(const DealResults& play, double cashback, std::int64_t deals,
                                               std::span<const double> risks, const std::atomic<bool>* cancel = nullptr,
                                               const Progress& progress = {});

}  // namespace bankroll
