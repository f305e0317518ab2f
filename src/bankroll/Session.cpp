/*
 * Works out how a run of a given number of deals ends, in two ways. sessionOutcome takes the
 * spread of the deals' summed pays from convolutionPower and adds the total cash-back to every
 * result. From that spread it reads the shares that end behind, even and ahead, the mean and the
 * percentiles. limitedSession instead steps deal by deal through the chance of every whole-bet
 * running total still in play, and moves whatever crosses the stop-loss or the win goal into a
 * tally of its own. Both check their arguments first, and both throw analysis::cCancelled when
 * cancel is raised.
 */
#include "bankroll/Session.h"

#include "analysis/cGameTables.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace bankroll {
namespace {

// Tolerance for comparing results that carry cash-back fractions, so that a result which is zero,
// or exactly on a limit, up to rounding counts as zero or as reaching the limit.
constexpr double kSlack = 1e-9;

void requireArguments(double cashback, std::int64_t deals)
{
    // The negated test also rejects NaN. The accepted rates run from 0 up to, but not including,
    // 1.
    if (!(cashback >= 0) || cashback >= 1)
        throw std::invalid_argument("cash-back is a rate from 0 up to, not including, 1");
    if (deals < 0)
        throw std::invalid_argument("a negative number of deals");
}

}  // namespace

SessionOutcome sessionOutcome(const DealResults& play, double cashback, std::int64_t deals,
                              const std::atomic<bool>* cancel, const Progress& progress)
{
    requireArguments(cashback, deals);
    if (cancel && cancel->load(std::memory_order_relaxed))
        throw analysis::cCancelled();
    SessionOutcome outcome;
    // Cash-back over the whole session. For example, 1000 deals of 3 hands at 0.01 give 30 bets,
    // added to every result below.
    outcome.cashback = static_cast<double>(deals) * play.hands * cashback;
    outcome.results = convolutionPower(play.results, deals, 1e-15);
    if (progress)
        progress(1.0);
    const Distribution& d = outcome.results;
    // The spread's tails may be trimmed, so every chance is divided by the remaining total to make
    // the shares add up to 1.
    const double total = d.total();
    long double lose = 0, push = 0, win = 0, mean = 0;
    for (std::size_t i = 0; i < d.probability.size(); ++i) {
        const double result = static_cast<double>(d.lowest + static_cast<std::int64_t>(i)) + outcome.cashback;
        const long double p = d.probability[i] / total;
        if (result < -kSlack)
            lose += p;
        else if (result > kSlack)
            win += p;
        else
            push += p;
        mean += p * result;
    }
    outcome.lose = static_cast<double>(lose);
    outcome.push = static_cast<double>(push);
    outcome.win = static_cast<double>(win);
    outcome.mean = static_cast<double>(mean);
    for (std::size_t q = 0; q < kSessionPercentiles.size(); ++q) {
        // Walks the cumulative chance up to the first result that reaches the share. For chances
        // 0.3, 0.3, 0.4 and the 50th percentile, index 0 gives 0.3 and index 1 gives 0.6, so the
        // loop stops at 1. The loop never passes the last index, so rounding can never leave it
        // past the end.
        const long double share = kSessionPercentiles[q] / 100.0L;
        long double below = 0;
        std::size_t i = 0;
        for (; i + 1 < d.probability.size(); ++i) {
            below += d.probability[i] / total;
            if (below >= share - 1e-12L)
                break;
        }
        outcome.percentiles[q] = static_cast<double>(d.lowest + static_cast<std::int64_t>(i)) + outcome.cashback;
    }
    return outcome;
}

LimitedSession limitedSession(const DealResults& play, double cashback, std::int64_t deals, double stopLoss,
                              double winGoal, const std::atomic<bool>* cancel, const Progress& progress)
{
    requireArguments(cashback, deals);
    if (!(stopLoss > 0) || !(winGoal > 0))
        throw std::invalid_argument("a stop-loss and a win goal are above 0 bets");
    const double perDeal = play.hands * cashback;
    // After t deals the result is S + t * perDeal; the session goes on while
    // S lies in [above(t), below(t)).
    const auto above = [&](std::int64_t t) {
        // The least running total S that is still above the stop-loss after t deals. With a
        // stop-loss of 100 and no cash-back this is -99, so -100 stops. With 0.05 a deal, after 10
        // deals it is -100, since -100 + 0.5 = -99.5 is still in play.
        return static_cast<std::int64_t>(std::floor(-stopLoss - perDeal * static_cast<double>(t) + kSlack)) + 1;
    };
    const auto below = [&](std::int64_t t) {
        // The least S whose result reaches the goal. With a goal of 50 and no cash-back, S = 50
        // has won.
        return static_cast<std::int64_t>(std::ceil(winGoal - perDeal * static_cast<double>(t) - kSlack));
    };
    const Distribution& step = play.results;
    LimitedSession session;
    std::int64_t low = 0;
    // All the chance starts at a running total of 0, indexed from low. This lies inside both
    // limits only because both are required to be above 0.
    std::vector<double> mass(1, 1.0), next;
    long double lost = 0, won = 0, played = 0;
    for (std::int64_t t = 0; t < deals; ++t) {
        // Cancel and progress are checked only every 64 deals, to keep them out of the inner loop.
        if ((t & 63) == 0) {
            if (cancel && cancel->load(std::memory_order_relaxed))
                throw analysis::cCancelled();
            if (progress)
                progress(static_cast<double>(t) / static_cast<double>(deals));
        }
        long double going = 0;
        for (double m : mass)
            going += m;
        if (going < 1e-300)
            break;
        // The chance still in play before each deal, summed over deals, is the expected number of
        // deals played.
        played += going;
        const std::int64_t from = above(t + 1);
        const std::int64_t to = below(t + 1);
        // An empty window leaves next with no slots, so every outcome of the deal lands in lost or
        // won.
        next.assign(static_cast<std::size_t>(std::max<std::int64_t>(to - from, 0)), 0.0);
        for (std::size_t i = 0; i < mass.size(); ++i) {
            const double m = mass[i];
            if (m == 0)
                continue;
            const std::int64_t s = low + static_cast<std::int64_t>(i);
            for (std::size_t k = 0; k < step.probability.size(); ++k) {
                const double q = step.probability[k];
                if (q == 0)
                    continue;
                const std::int64_t at = s + step.lowest + static_cast<std::int64_t>(k);
                if (at < from)
                    lost += m * q;
                else if (at >= to)
                    won += m * q;
                else
                    next[static_cast<std::size_t>(at - from)] += m * q;
            }
        }
        // next becomes the new state. The old buffer is reused, and assign clears it on the next
        // deal.
        std::swap(mass, next);
        low = from;
    }
    long double left = 0;
    for (double m : mass)
        left += m;
    session.stopLoss = static_cast<double>(lost);
    session.winGoal = static_cast<double>(won);
    session.neither = static_cast<double>(left);
    session.meanDeals = static_cast<double>(played);
    if (progress)
        progress(1.0);
    return session;
}

}  // namespace bankroll
