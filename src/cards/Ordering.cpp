/*
 * Sorts short arrays of 16-bit entries with a top-down stable merge sort. The public entries check
 * the bounds once and then hand off to unchecked helpers, which recurse by halving and merge
 * through a scratch copy of the range. sortFive wraps mergeSort for a five-card hand and checks
 * the result.
 */
#include "cards/Ordering.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>
#include <vector>

namespace constants {
namespace {

void checkRange(std::span<std::int16_t> a, std::int32_t lo, std::int32_t hi)
{
    if (lo < 0 || hi >= static_cast<std::int32_t>(a.size()))
        throw std::out_of_range("sort range " + std::to_string(lo) + ".." + std::to_string(hi) +
                                " outside an array of " + std::to_string(a.size()));
}

void merge(std::span<std::int16_t> a, std::int32_t lo, std::int32_t mid, std::int32_t hi, std::int16_t* temp)
{
    // temp[0] stands for a[lo].
    std::copy(a.begin() + lo, a.begin() + hi + 1, temp);
    // The whole range was copied first, so writing a[k] never overwrites an entry still to be
    // read; t maps an array index to its offset in the copy.
    std::int32_t i = lo, j = mid + 1, k = lo;
    auto t = [&](std::int32_t index) { return temp[index - lo]; };
    while (i <= mid) {
        if (j > hi) {
            while (i <= mid)
                a[k++] = t(i++);
            return;
        }
        // Strict less-than takes the first run's entry on a tie, which keeps the sort stable.
        if (t(j) < t(i))
            a[k] = t(j++);
        else
            a[k] = t(i++);
        ++k;
    }
    while (j <= hi)
        a[k++] = t(j++);
}

// The range has been checked by the caller.
void mergeUnchecked(std::span<std::int16_t> a, std::int32_t lo, std::int32_t mid, std::int32_t hi)
{
    const std::size_t length = static_cast<std::size_t>(hi - lo + 1);
    // Ranges of up to 16 entries, such as a five-card hand, merge through a stack buffer; longer
    // ones allocate.
    if (length <= 16) {
        std::array<std::int16_t, 16> temp{};
        merge(a, lo, mid, hi, temp.data());
    } else {
        std::vector<std::int16_t> temp(length);
        merge(a, lo, mid, hi, temp.data());
    }
}

void sortUnchecked(std::span<std::int16_t> a, std::int32_t lo, std::int32_t hi)
{
    if (lo >= hi)
        return;
    // For lo = 0, hi = 4 the halves are 0..2 and 3..4, then 0..1 and 2..2.
    const std::int32_t mid = (lo + hi) / 2;
    sortUnchecked(a, lo, mid);
    sortUnchecked(a, mid + 1, hi);
    mergeUnchecked(a, lo, mid, hi);
}

}  // namespace

void mergeHalves(std::span<std::int16_t> a, std::int32_t lo, std::int32_t mid, std::int32_t hi)
{
    if (lo > hi)
        return;
    checkRange(a, lo, hi);
    // The first run may be empty (mid = lo - 1), the second too (mid = hi);
    // a mid outside them would read and write past the merged range.
    if (mid < lo - 1 || mid > hi)
        throw std::out_of_range("merge point " + std::to_string(mid) + " outside the range " + std::to_string(lo)
                                + ".." + std::to_string(hi));
    mergeUnchecked(a, lo, mid, hi);
}

void mergeSort(std::span<std::int16_t> a, std::int32_t lo, std::int32_t hi)
{
    // A range of one entry or none returns before the bounds check, so such calls never throw.
    if (lo >= hi)
        return;
    checkRange(a, lo, hi);
    sortUnchecked(a, lo, hi);
}

void sortFive(std::span<std::int16_t> a)
{
    if (a.size() < 5)
        throw std::invalid_argument("sortFive needs five entries, got " + std::to_string(a.size()));
    mergeSort(a, 0, 4);
    // Checks the result after sorting; only the first five entries are compared.
    for (std::size_t i = 1; i < 5; ++i) {
        if (a[i] < a[i - 1])
            throw std::logic_error("sortFive left the hand out of order");
    }
}

}  // namespace constants
