#pragma once

#include <array>
#include <cstdint>

// Binomial coefficients and the combinatorial number system, for sets of up
// to five cards out of at most 54.
//
// A set of k cards c1 < c2 < ... < ck (card numbers 0..53) has the colex rank
// C(c1,1) + C(c2,2) + ... + C(ck,k): the sets of k cards out of n get the
// ranks 0 .. C(n,k)-1 without gaps, so a table over them is a plain array.
namespace analysis {

inline constexpr int kMaxCards = 54;
inline constexpr int kHandSize = 5;

namespace detail {

constexpr std::array<std::array<std::int64_t, kHandSize + 1>, kMaxCards + 1> makeBinomials()
{
    std::array<std::array<std::int64_t, kHandSize + 1>, kMaxCards + 1> table{};
    for (int n = 0; n <= kMaxCards; ++n) {
        table[static_cast<std::size_t>(n)][0] = 1;
        for (int k = 1; k <= kHandSize; ++k) {
            table[static_cast<std::size_t>(n)][static_cast<std::size_t>(k)] =
                n == 0 ? 0
                       : table[static_cast<std::size_t>(n - 1)][static_cast<std::size_t>(k - 1)] +
                             table[static_cast<std::size_t>(n - 1)][static_cast<std::size_t>(k)];
        }
    }
    return table;
}

inline constexpr auto kBinomials = makeBinomials();

}  // namespace detail

// C(n, k) for 0 <= n <= 54 and 0 <= k <= 5.
constexpr std::int64_t choose(int n, int k)
{
    return detail::kBinomials[static_cast<std::size_t>(n)][static_cast<std::size_t>(k)];
}

// The number of cards in a subset of five (bit k: card k).
inline constexpr std::array<int, 32> kSubsetSize = [] {
    std::array<int, 32> sizes{};
    for (unsigned m = 0; m < 32; ++m)
        sizes[m] = static_cast<int>((m & 1) + ((m >> 1) & 1) + ((m >> 2) & 1) + ((m >> 3) & 1) + ((m >> 4) & 1));
    return sizes;
}();

// The colex rank of the ascending cards[0..k-1].
template <typename Int>
constexpr std::int64_t colexRank(const Int* cards, int k)
{
    std::int64_t rank = 0;
    for (int i = 0; i < k; ++i)
        rank += choose(static_cast<int>(cards[i]), i + 1);
    return rank;
}

}  // namespace analysis
