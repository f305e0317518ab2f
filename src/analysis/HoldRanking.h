#pragma once

#include "analysis/cGameTables.h"

#include <array>
#include <cstdint>
#include <span>

namespace analysis {

// One hold of a ranked deal.
struct RankedHold {
    unsigned held = 0;        // subset of the deal's ascending cards
    std::int64_t total = 0;   // expected return per credit, over cGameTables::holdDenominator()
    int rank = 0;             // 1 for the best value; holds of equal value share a rank
};

// The order of holds, best first:
//  1. the higher expected return;
//  2. between equal returns, the hold that keeps more cards;
//  3. then the hold more likely to end in the stronger hands: the counts of
//     final hands are compared class by class in pay-table order, from the
//     top of the table down;
//  4. then the hold whose first differing card comes earlier in the order
//     the cards were given.
// Rules 1 to 3 do not change when the suits are permuted, so every deal of a
// suit class chooses the same way; rule 4 only separates holds that end in
// exactly the same hands as often.
std::array<RankedHold, 32> rankHolds(const cGameTables& tables, const cGameTables::Deal& deal);

// The first hold of rankHolds, without ordering the rest. totals are the
// deal's holdTotals. bestCounts receives its class counts
// (holdClassCounts) and must have room for every class; an empty span asks
// for no counts.
unsigned bestHold(const cGameTables& tables, const cGameTables::Deal& deal,
                  const std::array<std::int64_t, 32>& totals, std::span<std::int64_t> bestCounts);

}  // namespace analysis
