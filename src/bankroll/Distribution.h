#pragma once

#include <cstdint>
#include <vector>

namespace bankroll {

// A probability distribution over whole numbers of bets: probability[i] is
// the chance of a result of lowest + i bets.
struct Distribution {
    std::int64_t lowest = 0;
    std::vector<double> probability;

    std::int64_t highest() const { return lowest + static_cast<std::int64_t>(probability.size()) - 1; }
    // The chance of exactly this result; 0 outside the support.
    double at(std::int64_t result) const;
    double total() const;
    double mean() const;
    double variance() const;
};

// The distribution of the sum of two independent results (direct for small
// supports, by the fast Fourier transform for large ones).
Distribution convolve(const Distribution& a, const Distribution& b);

// The distribution of the sum of `times` independent results (times >= 0;
// 0 gives a certain 0), by repeated squaring. Each end loses the results
// whose chances add up to less than `dropped` (1e-15 by default), which
// keeps thousands of deals to a support of thousands of bets; what the
// transform leaves as rounding below zero is read as zero.
Distribution convolutionPower(const Distribution& step, std::int64_t times, double dropped = 1e-15);

// Drops, from each end, results whose chances together stay below
// `dropped`, and zeroes left by rounding below it.
void trimEnds(Distribution& d, double dropped);

}  // namespace bankroll
