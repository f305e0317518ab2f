/*
 * Gives the summary figures of a distribution over whole bets and builds the distribution of a sum
 * of independent results. convolve multiplies two distributions either term by term or through the
 * Fourier transform below. trimEnds clears rounding noise and thin tails. convolutionPower chains
 * both by repeated squaring, trimming after every product so the support stays bounded however
 * many deals are summed.
 */
#include "bankroll/Distribution.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <complex>
#include <numbers>
#include <stdexcept>

namespace bankroll {
namespace {

using Complex = std::complex<double>;

// In-place iterative radix-2 transform; the size is a power of two.
void transform(std::vector<Complex>& a, bool inverse)
{
    const std::size_t n = a.size();
    // Bit-reversal reordering so the butterflies can run in place; for n = 8, i = 1 gives j = 4
    // and i = 3 gives j = 6, and each pair is swapped once because only i < j swaps.
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1)
            j ^= bit;
        j ^= bit;
        if (i < j)
            std::swap(a[i], a[j]);
    }
    for (std::size_t len = 2; len <= n; len <<= 1) {
        // The forward pass turns by a negative angle, the inverse by a positive one; the inverse
        // is finished by the division by n below.
        const double angle = 2 * std::numbers::pi / static_cast<double>(len) * (inverse ? 1 : -1);
        const std::size_t half = len / 2;
        // Twiddles computed directly rather than by repeated products, which
        // would let rounding grow along the row.
        std::vector<Complex> w(half);
        for (std::size_t k = 0; k < half; ++k)
            w[k] = std::polar(1.0, angle * static_cast<double>(k));
        // Each block of len entries combines its two halves, which are transforms of half the
        // length after the reordering.
        for (std::size_t i = 0; i < n; i += len) {
            for (std::size_t k = 0; k < half; ++k) {
                const Complex u = a[i + k];
                const Complex v = a[i + k + half] * w[k];
                a[i + k] = u + v;
                a[i + k + half] = u - v;
            }
        }
    }
    if (inverse) {
        for (Complex& x : a)
            x /= static_cast<double>(n);
    }
}

}  // namespace

double Distribution::at(std::int64_t result) const
{
    // An empty distribution has highest() = lowest - 1, so every result falls outside and reads as
    // 0.
    if (result < lowest || result > highest())
        return 0;
    return probability[static_cast<std::size_t>(result - lowest)];
}

double Distribution::total() const
{
    double sum = 0;
    for (double p : probability)
        sum += p;
    return sum;
}

double Distribution::mean() const
{
    // Sums are kept in long double so long supports of tiny chances lose less to rounding.
    long double sum = 0;
    for (std::size_t i = 0; i < probability.size(); ++i)
        sum += static_cast<long double>(probability[i]) * static_cast<long double>(lowest + static_cast<std::int64_t>(i));
    return static_cast<double>(sum);
}

double Distribution::variance() const
{
    const long double m = mean();
    long double sum = 0;
    for (std::size_t i = 0; i < probability.size(); ++i) {
        const long double d = static_cast<long double>(lowest + static_cast<std::int64_t>(i)) - m;
        sum += static_cast<long double>(probability[i]) * d * d;
    }
    return static_cast<double>(sum);
}

Distribution convolve(const Distribution& a, const Distribution& b)
{
    Distribution out;
    if (a.probability.empty() || b.probability.empty())
        return out;
    out.lowest = a.lowest + b.lowest;
    const std::size_t na = a.probability.size();
    const std::size_t nb = b.probability.size();
    const std::size_t size = na + nb - 1;
    // The direct product is used when one side is short or the work is small: 300 by 600 entries
    // (180,000) goes direct, while 500 by 500 (250,000) goes through the transform.
    if (std::min(na, nb) <= 64 || na * nb <= 200'000) {
        out.probability.assign(size, 0.0);
        for (std::size_t i = 0; i < na; ++i) {
            const double pa = a.probability[i];
            if (pa == 0)
                continue;
            double* row = out.probability.data() + i;
            for (std::size_t j = 0; j < nb; ++j)
                row[j] += pa * b.probability[j];
        }
        return out;
    }
    // A power of two at least na + nb - 1 long keeps the circular product from wrapping; for 500
    // and 500 entries, 999 rounds up to 1024.
    const std::size_t n = std::bit_ceil(size);
    std::vector<Complex> fa(n), fb(n);
    for (std::size_t i = 0; i < na; ++i)
        fa[i] = a.probability[i];
    for (std::size_t i = 0; i < nb; ++i)
        fb[i] = b.probability[i];
    transform(fa, false);
    transform(fb, false);
    for (std::size_t i = 0; i < n; ++i)
        fa[i] *= fb[i];
    transform(fa, true);
    out.probability.resize(size);
    for (std::size_t i = 0; i < size; ++i)
        out.probability[i] = std::max(0.0, fa[i].real());
    return out;
}

void trimEnds(Distribution& d, double dropped)
{
    // What the transform leaves of a zero is rounding a little off it,
    // some 1e-17 of the largest chance: read as nothing.
    double largest = 0;
    for (double p : d.probability)
        largest = std::max(largest, p);
    const double noise = largest * 1e-16;
    for (double& p : d.probability) {
        if (p < noise)
            p = 0;
    }
    std::size_t first = 0;
    double low = 0;
    // At least one entry is always kept, and the low tail is dropped only while its running sum
    // stays below dropped.
    while (first + 1 < d.probability.size() && low + d.probability[first] < dropped)
        low += d.probability[first++];
    std::size_t last = d.probability.size();
    double high = 0;
    // The high end stops one past first, so the two trims never meet.
    while (last > first + 1 && high + d.probability[last - 1] < dropped)
        high += d.probability[--last];
    d.probability = std::vector<double>(d.probability.begin() + static_cast<std::ptrdiff_t>(first),
                                        d.probability.begin() + static_cast<std::ptrdiff_t>(last));
    // lowest moves up by the number of entries cut from the low end, so at() still maps results
    // correctly.
    d.lowest += static_cast<std::int64_t>(first);
}

Distribution convolutionPower(const Distribution& step, std::int64_t times, double dropped)
{
    if (times < 0)
        throw std::invalid_argument("a negative number of deals");
    // A certain 0 is the identity of convolution, and it is also what times = 0 returns.
    Distribution result{0, {1.0}};
    Distribution square = step;
    trimEnds(square, dropped);
    while (times > 0) {
        // For times = 5 (binary 101), the result takes step, then step squared twice, giving step
        // to the fifth power.
        if (times & 1) {
            result = convolve(result, square);
            trimEnds(result, dropped);
        }
        times >>= 1;
        // This skips the squaring after the top bit, since its product would never be used.
        if (times > 0) {
            square = convolve(square, square);
            trimEnds(square, dropped);
        }
    }
    return result;
}

}  // namespace bankroll
