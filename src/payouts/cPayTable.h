#pragma once

#include "payouts/PayTables.h"

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>
#include <vector>

// A pay table as a value: rows of a hand name and what it pays per credit
// bet, in the order they are matched and shown. Every name is one of the
// hand names the evaluators give (handname::kEvery), each at most once, so a
// table made by a player or read from elsewhere pays exactly like the
// designed ones. Copies are independent; a table never changes once made, so
// any number of threads may read one at once.
//
// The pays are those of a bet of five credits. A table may pay the royal
// flush as casinos do, in full only at five credits (fiveCreditRoyal): below
// five, the royal line ("Royal Flush", or "Natural Royal Flush" where cards
// are wild) pays kRoyalBelowFive per credit, or its own pay where that is
// less. The designed tables pay every line alike at every bet.
class cPayTable {
public:
    static constexpr std::int16_t kRoyalBelowFive = 250;

    // A table that pays nothing.
    cPayTable() = default;
    // Throws std::invalid_argument for a name outside the vocabulary, a name
    // given twice, or a pay below 0.
    explicit cPayTable(std::span<const constants::PayRow> rows);
    cPayTable(std::initializer_list<constants::PayRow> rows);

    // The rows; their names view the vocabulary's own texts.
    std::span<const constants::PayRow> rows() const { return m_rows; }

    // Whether the royal pays in full only at five credits; the same table
    // with that rule on or off.
    bool fiveCreditRoyal() const { return m_fiveCreditRoyal; }
    cPayTable withFiveCreditRoyal(bool on) const;
    // The row that the five-credit rule is about: "Royal Flush" or "Natural
    // Royal Flush", whichever the table has; -1 for neither.
    int royalRow() const;

    // Credits paid for a hand name at a bet: what the row whose name is
    // exactly equal pays per credit at that bet, times the bet. 0 for no row
    // (the empty text included), a bet outside 1..5 or an amount outside 16
    // bits.
    std::int16_t payout(std::string_view handName, std::int16_t bet) const;

    // What the row of a hand name pays per credit at five credits; 0 for no
    // row. A player's table may pay up to 10,000 per credit, so amounts at
    // higher bets can leave 16 bits: perCreditAt times the bet is the whole
    // win.
    std::int16_t perCredit(std::string_view handName) const;
    // What it pays per credit at a bet of 1..5 (the five-credit royal
    // followed); 0 for no row or a bet outside 1..5.
    std::int16_t perCreditAt(std::string_view handName, std::int16_t bet) const;

    // The table that pays at every bet what this one pays per credit at a
    // bet of 1..5, without the five-credit rule: the table a game is valued
    // with at that bet. Throws std::invalid_argument for a bet outside 1..5.
    cPayTable atBet(std::int16_t bet) const;

    bool operator==(const cPayTable& other) const;

private:
    std::vector<constants::PayRow> m_rows;
    bool m_fiveCreditRoyal = false;
};
