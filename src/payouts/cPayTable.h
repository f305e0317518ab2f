#pragma once

#include "payouts/PayTables.h"

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>
#include <vector>

// A pay table as a value: rows of a hand name and what it pays per credit
// bet, in the order they are matched and shown. Every name is one of the
// hand names the evaluators give (handname::kAll), each at most once, so a
// table made by a player or read from elsewhere pays exactly like the
// designed ones. Copies are independent; a table never changes once made, so
// any number of threads may read one at once.
class cPayTable {
public:
    // A table that pays nothing.
    cPayTable() = default;
    // Throws std::invalid_argument for a name outside the vocabulary, a name
    // given twice, or a pay below 0.
    explicit cPayTable(std::span<const constants::PayRow> rows);
    cPayTable(std::initializer_list<constants::PayRow> rows);

    // The rows; their names view the vocabulary's own texts.
    std::span<const constants::PayRow> rows() const { return m_rows; }

    // Credits paid for a hand name at a bet: the row whose name is exactly
    // equal, times the bet. 0 for no row (the empty text included), a bet
    // outside 1..5 or an amount outside 16 bits.
    std::int16_t payout(std::string_view handName, std::int16_t bet) const;

    bool operator==(const cPayTable& other) const;

private:
    std::vector<constants::PayRow> m_rows;
};
