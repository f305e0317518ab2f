#pragma once

#include <cstdint>
#include <span>

namespace constants {

// Stable ascending merge sort of a[lo..hi] (inclusive bounds).
void mergeSort(std::span<std::int16_t> a, std::int32_t lo, std::int32_t hi);

// Merges the sorted runs a[lo..mid] and a[mid+1..hi]; on equal entries the
// first run goes first. Throws std::out_of_range when lo..hi lies outside a
// or mid outside lo - 1..hi (either run may be empty). Nothing happens when
// lo > hi.
void mergeHalves(std::span<std::int16_t> a, std::int32_t lo, std::int32_t mid, std::int32_t hi);

// Sorts entries 0..4 ascending and leaves the rest untouched.
// Throws std::invalid_argument for fewer than five entries.
void sortFive(std::span<std::int16_t> a);

}  // namespace constants
