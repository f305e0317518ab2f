#pragma once

#include "payouts/BalanceLimits.h"

#include <cstdint>

// Paying a win into a balance that holds -32768..32767 credits. Ten hands,
// or a win doubled a few times, can win more than that; the part the balance
// cannot hold is handed back to the caller to tell the player and record,
// never dropped.
namespace multihand {

using payouts::kHighestBalance;
using payouts::kLowestBalance;

struct Settlement {
    std::int16_t balance = 0;      // the balance after the win
    std::int32_t paidBeyond = 0;   // the part of the win the balance could not hold; 0 when it all fitted

    bool operator==(const Settlement&) const = default;
};

// Adds win (0 or more) to balance: balance + win, at most 32767; what lies
// above 32767 is paidBeyond, so that balance + paidBeyond always equals the
// old balance plus the whole win. Throws std::invalid_argument for a
// negative win.
Settlement settleWin(std::int16_t balance, std::int32_t win);

}  // namespace multihand
