#pragma once

#include <cstdint>
#include <functional>

namespace constants {

// A whole number from 0 to n inclusive, every value equally likely.
// Draws from one generator seeded once from std::random_device.
// Throws std::invalid_argument for a negative n.
std::int16_t randomInt(std::int16_t n);

// Restarts the generator from a known seed, so that draws repeat (tests).
void seedRandom(std::uint64_t seed);

// Replaces the generator by a source of draws; randomInt(n) then returns
// source(n), which must lie in 0..n. An empty function restores the generator.
using RandomSource = std::function<std::int16_t(std::int16_t)>;
void setRandomSource(RandomSource source);

}  // namespace constants
