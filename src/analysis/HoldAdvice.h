#pragma once

#include <array>
#include <cstdint>

namespace analysis {

// A hold as a mask: bit i set when position i (0..4, left to right, as the
// cards were given) is held.
constexpr std::uint8_t holdMask(const std::array<bool, 5>& held)
{
    std::uint8_t mask = 0;
    for (std::size_t i = 0; i < held.size(); ++i) {
        if (held[i])
            mask = static_cast<std::uint8_t>(mask | (1u << i));
    }
    return mask;
}

// The held positions of a mask.
constexpr std::array<bool, 5> heldPositions(std::uint8_t mask)
{
    std::array<bool, 5> held{};
    for (std::size_t i = 0; i < held.size(); ++i)
        held[i] = ((mask >> i) & 1u) != 0;
    return held;
}

// What the advisor says about a dealt hand and the player's hold: the best
// hold and the exact values of it and of the player's hold, in credits back
// per credit bet (total / denominator). Made by analysis::adviseHold.
struct HoldAdvice {
    std::uint8_t best = 0;          // mask of the best hold
    std::uint8_t held = 0;          // mask of the player's hold
    std::int64_t bestTotal = 0;
    std::int64_t playerTotal = 0;
    std::int64_t denominator = 1;

    // True when the player's hold is worth as much as the best hold (a tie
    // counts as best).
    bool playerIsBest() const { return playerTotal >= bestTotal; }

    // The values as numbers; equal totals give exactly equal numbers.
    double evBest() const { return static_cast<double>(bestTotal) / static_cast<double>(denominator); }
    double evPlayer() const { return static_cast<double>(playerTotal) / static_cast<double>(denominator); }
};

}  // namespace analysis
