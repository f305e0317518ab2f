#pragma once

#include "payouts/cGame.h"

#include <cstdint>

// A table played on a machine with a progressive royal meter.
//
// The meter is what the royal flush pays per credit at five credits; a
// progressive pays it only at the full bet, so below five credits the royal
// pays as any table with the five-credit royal does (cPayTable::
// kRoyalBelowFive per credit, or the meter where that is less). Pays are
// whole credits: a meter shown with a fraction of a credit is paid rounded
// down to the whole credit (1,760.8 pays 1,760 per credit, 8,800 at five).
namespace paytables {

// The meter paid for one given in tenths of a credit per credit: rounded
// down to a whole credit.
constexpr std::int16_t paidMeter(std::int64_t tenths)
{
    return static_cast<std::int16_t>(tenths < 0 ? 0 : tenths / 10);
}

// The game with the royal line ("Royal Flush", or "Natural Royal Flush"
// where cards are wild) paying perCredit at five credits, the five-credit
// rule on. Throws std::invalid_argument for a table without a royal line or
// a meter outside 0..kMaxPay.
cGame withRoyalMeter(const cGame& game, std::int16_t perCredit);

}  // namespace paytables
