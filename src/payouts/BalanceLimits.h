#pragma once

#include <cstdint>

// The balances a player can have: the credits are a 16-bit signed number.
// Every place that clamps, checks or shows a balance's range reads these.
namespace payouts {

inline constexpr std::int32_t kLowestBalance = -32768;
inline constexpr std::int32_t kHighestBalance = 32767;

}  // namespace payouts
