#include "bankroll/RiskOfRuin.h"

#include "analysis/cGameTables.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace bankroll {
namespace {

// Bankroll comparisons carry the cash-back's fractions: a bankroll that
// comes to exactly the stake must not be lost to rounding.
constexpr double kSlack = 1e-9;

std::int64_t ceilWithSlack(double x)
{
    return static_cast<std::int64_t>(std::ceil(x - kSlack));
}

void requireCashback(double cashback)
{
    if (!(cashback >= 0) || cashback >= 1)
        throw std::invalid_argument("cash-back is a rate from 0 up to, not including, 1");
}

// One deal's results as (result in bets, chance) with a chance, ascending,
// and the chance of a result at most each of them.
struct Steps {
    std::vector<std::int64_t> result;
    std::vector<double> chance;
    std::vector<double> upTo;  // upTo[i]: chance of result[0..i]

    explicit Steps(const Distribution& d)
    {
        double sum = 0;
        for (std::size_t i = 0; i < d.probability.size(); ++i) {
            if (d.probability[i] <= 0)
                continue;
            result.push_back(d.lowest + static_cast<std::int64_t>(i));
            chance.push_back(d.probability[i]);
            sum += d.probability[i];
            upTo.push_back(sum);
        }
        if (result.empty())
            throw std::invalid_argument("a deal without results");
    }
    // The chance of a result below `bound`.
    double below(std::int64_t bound) const
    {
        const auto at = std::lower_bound(result.begin(), result.end(), bound) - result.begin();
        return at == 0 ? 0.0 : upTo[static_cast<std::size_t>(at - 1)];
    }
    std::size_t firstAtLeast(std::int64_t bound) const
    {
        return static_cast<std::size_t>(std::lower_bound(result.begin(), result.end(), bound) - result.begin());
    }
};

// The worst a deal can do to the bankroll, cash-back included.
double worstDeal(const DealResults& play, double cashback)
{
    return static_cast<double>(play.results.lowest) + play.hands * cashback;
}

// The states of the trip's chain after t deals, as whole bets of the deals'
// results: S is alive from aliveFrom(t) on, and safe (the deals left cannot
// ruin it) from safeFrom(t) on.
struct TripBounds {
    double start;      // the bankroll
    double perDeal;    // cash-back per deal
    double worst;      // worstDeal
    double stake;      // hands
    std::int64_t deals;

    std::int64_t aliveFrom(std::int64_t t) const
    {
        return ceilWithSlack(stake - start - perDeal * static_cast<double>(t));
    }
    std::int64_t safeFrom(std::int64_t t) const
    {
        const double left = static_cast<double>(deals - t);
        const double fall = worst < 0 ? left * worst : 0.0;
        return std::max(aliveFrom(t), ceilWithSlack(stake - start - perDeal * static_cast<double>(t) - fall));
    }
};

void checkCancel(const std::atomic<bool>* cancel)
{
    if (cancel && cancel->load(std::memory_order_relaxed))
        throw analysis::cCancelled();
}

// E[r^(x - hands) | ruin], x the bankroll left at ruin, for several hands
// per deal: what the chain of deals gives from a bankroll of twenty deals'
// stakes over the first few hundred deals (the spread of what is left at
// ruin hardly depends on where play started once that is a few deals
// away).
double undershootFactor(const DealResults& play, double cashback, double root)
{
    const Steps steps(play.results);
    const double stake = play.hands;
    const double perDeal = play.hands * cashback;
    const double start = 21.0 * stake;
    const std::int64_t top = static_cast<std::int64_t>(120 * stake);
    const std::int64_t deals = 300;
    std::vector<double> mass(static_cast<std::size_t>(top + 1), 0.0), next(mass.size(), 0.0);
    // S = 0 at index 0 .. S = top at index top; lower S are ruined or below.
    std::int64_t low = 0;  // S of index 0
    mass[0] = 1.0;
    long double ruined = 0, weighted = 0;
    const double logRoot = std::log(root);
    for (std::int64_t t = 0; t < deals; ++t) {
        const double cash = perDeal * static_cast<double>(t + 1);
        const std::int64_t alive = ceilWithSlack(stake - start - cash);
        const std::int64_t newLow = alive;
        std::fill(next.begin(), next.end(), 0.0);
        for (std::size_t i = 0; i < mass.size(); ++i) {
            const double m = mass[i];
            if (m == 0)
                continue;
            const std::int64_t s = low + static_cast<std::int64_t>(i);
            for (std::size_t k = 0; k < steps.result.size(); ++k) {
                const std::int64_t to = s + steps.result[k];
                if (to < alive) {
                    const double left = start + static_cast<double>(to) + cash - stake;  // below 0
                    ruined += m * steps.chance[k];
                    weighted += m * steps.chance[k] * std::exp(logRoot * left);
                    continue;
                }
                const std::int64_t at = to - newLow;
                if (at >= static_cast<std::int64_t>(next.size()))
                    break;
                next[static_cast<std::size_t>(at)] += m * steps.chance[k];
            }
        }
        std::swap(mass, next);
        low = newLow;
    }
    if (ruined <= 0)
        return 1.0;
    return static_cast<double>(weighted / ruined);
}

}  // namespace

double ruinRoot(const DealResults& play, double cashback)
{
    requireCashback(cashback);
    if (play.losesInTheEnd(cashback))
        return 1.0;
    const Steps steps(play.results);
    const double perDeal = play.hands * cashback;
    // g(theta) = sum p e^(-theta y) - 1 for y a deal's result with the
    // cash-back; r = e^-theta with theta > 0 its root. g falls from 0,
    // then rises for good: every deal can lose.
    const auto g = [&](double theta) {
        long double sum = 0;
        for (std::size_t k = 0; k < steps.result.size(); ++k) {
            const double y = static_cast<double>(steps.result[k]) + perDeal;
            sum += static_cast<long double>(steps.chance[k]) * std::expm1(-theta * y);
        }
        return static_cast<double>(sum);
    };
    if (steps.result.front() + perDeal >= 0)
        return 0.0;  // no deal loses: no ruin at all
    const double mean = play.results.mean() + perDeal;
    const double variance = std::max(play.results.variance(), 1e-12);
    double high = std::max(4 * mean / variance, 1e-12);
    while (g(high) <= 0)
        high *= 2;
    double low = 0;
    // g < 0 just above 0; keep low where g < 0.
    for (int i = 0; i < 200 && high - low > high * 1e-15; ++i) {
        const double mid = 0.5 * (low + high);
        if (mid <= low || mid >= high)
            break;
        if (g(mid) > 0)
            high = mid;
        else
            low = mid;
    }
    return std::exp(-0.5 * (low + high));
}

LifetimeRuin lifetimeRuin(const DealResults& play, double cashback, double bankroll)
{
    requireCashback(cashback);
    LifetimeRuin ruin;
    if (play.losesInTheEnd(cashback)) {
        ruin.certain = true;
        return ruin;
    }
    ruin.certain = false;
    ruin.root = ruinRoot(play, cashback);
    if (bankroll < play.hands) {
        ruin.probability = 1;
        return ruin;
    }
    if (play.hands == 1) {
        ruin.probability = std::pow(ruin.root, bankroll);
        return ruin;
    }
    const double factor = undershootFactor(play, cashback, ruin.root);
    ruin.probability = std::min(1.0, std::pow(ruin.root, bankroll - play.hands) / factor);
    return ruin;
}

std::optional<std::int64_t> bankrollForLifetimeRisk(const DealResults& play, double cashback, double risk)
{
    if (!(risk > 0 && risk < 1))
        throw std::invalid_argument("a risk is above 0 and below 1");
    requireCashback(cashback);
    if (play.losesInTheEnd(cashback))
        return std::nullopt;
    const double root = ruinRoot(play, cashback);
    if (root <= 0)
        return play.hands;
    const double factor = play.hands == 1 ? 1.0 : undershootFactor(play, cashback, root);
    const double base = play.hands == 1 ? 0.0 : play.hands;
    const auto risk_at = [&](std::int64_t b) {
        if (b < play.hands)
            return 1.0;
        return std::min(1.0, std::pow(root, static_cast<double>(b) - base) / factor);
    };
    std::int64_t b = std::max<std::int64_t>(
        play.hands, static_cast<std::int64_t>(std::ceil(base + (std::log(risk) + std::log(factor)) / std::log(root))));
    while (b > play.hands && risk_at(b - 1) <= risk)
        --b;
    while (risk_at(b) > risk)
        ++b;
    return b;
}

TripRuin tripRuin(const DealResults& play, double cashback, double bankroll, std::int64_t deals,
                  const std::atomic<bool>* cancel, const Progress& progress)
{
    requireCashback(cashback);
    if (deals < 0)
        throw std::invalid_argument("a negative number of deals");
    TripRuin trip;
    trip.ruinedBy.assign(static_cast<std::size_t>(deals), 0.0);
    if (bankroll < play.hands - kSlack) {
        trip.probability = 1;
        std::fill(trip.ruinedBy.begin(), trip.ruinedBy.end(), 1.0);
        return trip;
    }
    const Steps steps(play.results);
    const TripBounds bounds{bankroll, play.hands * cashback, worstDeal(play, cashback), static_cast<double>(play.hands),
                            deals};
    // Alive and not yet safe after t deals: S in [low, low + mass.size()).
    std::int64_t low = 0;
    std::vector<double> mass;
    if (bounds.safeFrom(0) > 0)
        mass.assign(1, 1.0);
    std::vector<double> next;
    long double ruined = 0;
    for (std::int64_t t = 0; t < deals; ++t) {
        if ((t & 63) == 0) {
            checkCancel(cancel);
            if (progress)
                progress(static_cast<double>(t) / static_cast<double>(deals));
        }
        const std::int64_t alive = bounds.aliveFrom(t + 1);
        const std::int64_t safe = bounds.safeFrom(t + 1);
        next.assign(static_cast<std::size_t>(safe - alive), 0.0);
        for (std::size_t i = 0; i < mass.size(); ++i) {
            const double m = mass[i];
            if (m == 0)
                continue;
            const std::int64_t s = low + static_cast<std::int64_t>(i);
            ruined += m * steps.below(alive - s);
            for (std::size_t k = steps.firstAtLeast(alive - s); k < steps.result.size(); ++k) {
                const std::int64_t to = s + steps.result[k];
                if (to >= safe)
                    break;
                next[static_cast<std::size_t>(to - alive)] += m * steps.chance[k];
            }
        }
        std::swap(mass, next);
        low = alive;
        trip.ruinedBy[static_cast<std::size_t>(t)] = static_cast<double>(std::min<long double>(ruined, 1));
    }
    trip.probability = static_cast<double>(std::min<long double>(ruined, 1));
    if (progress)
        progress(1.0);
    return trip;
}

std::vector<double> tripRiskByBankroll(const DealResults& play, double cashback, std::int64_t deals,
                                       const std::atomic<bool>* cancel, const Progress& progress)
{
    requireCashback(cashback);
    if (deals < 0)
        throw std::invalid_argument("a negative number of deals");
    const Steps steps(play.results);
    // Here S is the bankroll's whole bets: the bankroll after t deals is
    // S + t * cash-back per deal.
    const TripBounds bounds{0.0, play.hands * cashback, worstDeal(play, cashback), static_cast<double>(play.hands), deals};
    // risk[S - alive] of the deals after t for S in [alive(t), safe(t)).
    std::int64_t low = bounds.aliveFrom(deals);
    std::vector<double> risk;  // after the last deal: nothing alive is lost
    std::vector<double> before;
    for (std::int64_t t = deals - 1; t >= 0; --t) {
        if (((deals - 1 - t) & 63) == 0) {
            checkCancel(cancel);
            if (progress)
                progress(static_cast<double>(deals - 1 - t) / static_cast<double>(std::max<std::int64_t>(deals, 1)));
        }
        const std::int64_t alive = bounds.aliveFrom(t);
        const std::int64_t safe = bounds.safeFrom(t);
        const std::int64_t nextAlive = low;
        const std::int64_t nextSafe = low + static_cast<std::int64_t>(risk.size());
        before.assign(static_cast<std::size_t>(safe - alive), 0.0);
        for (std::int64_t s = alive; s < safe; ++s) {
            double value = steps.below(nextAlive - s);
            for (std::size_t k = steps.firstAtLeast(nextAlive - s); k < steps.result.size(); ++k) {
                const std::int64_t to = s + steps.result[k];
                if (to >= nextSafe)
                    break;
                value += steps.chance[k] * risk[static_cast<std::size_t>(to - nextAlive)];
            }
            before[static_cast<std::size_t>(s - alive)] = value;
        }
        std::swap(risk, before);
        low = alive;
    }
    // Bankrolls of 0 up to the first the trip cannot ruin.
    const std::int64_t alive = bounds.aliveFrom(0);
    const std::int64_t safe = std::max(alive, low + static_cast<std::int64_t>(risk.size()));
    std::vector<double> byBankroll(static_cast<std::size_t>(std::max<std::int64_t>(safe, 0) + 1), 0.0);
    for (std::int64_t b = 0; b < static_cast<std::int64_t>(byBankroll.size()); ++b) {
        if (b < alive)
            byBankroll[static_cast<std::size_t>(b)] = 1.0;
        else if (b < safe && deals > 0)
            byBankroll[static_cast<std::size_t>(b)] = std::min(1.0, risk[static_cast<std::size_t>(b - low)]);
    }
    if (progress)
        progress(1.0);
    return byBankroll;
}

std::vector<std::int64_t> bankrollsForTripRisk(const DealResults& play, double cashback, std::int64_t deals,
                                               std::span<const double> risks, const std::atomic<bool>* cancel,
                                               const Progress& progress)
{
    for (double risk : risks) {
        if (!(risk > 0 && risk < 1))
            throw std::invalid_argument("a risk is above 0 and below 1");
    }
    const std::vector<double> byBankroll = tripRiskByBankroll(play, cashback, deals, cancel, progress);
    std::vector<std::int64_t> found;
    for (double risk : risks) {
        std::int64_t b = 0;
        while (b + 1 < static_cast<std::int64_t>(byBankroll.size()) && byBankroll[static_cast<std::size_t>(b)] > risk)
            ++b;
        found.push_back(b);
    }
    return found;
}

}  // namespace bankroll
