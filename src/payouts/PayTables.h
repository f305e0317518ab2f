#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace constants {

// One row of a pay table: a hand name and what it pays per credit bet.
struct PayRow {
    std::string_view handName;
    std::int16_t perCredit;
};

// One game's designed pay table, rows in the order they are matched and
// shown. The game's name is the catalogue's (GameCatalogue.h).
struct PayTable {
    std::int32_t gameCode;
    std::span<const PayRow> rows;
};

inline constexpr std::int16_t kMinBet = 1;
inline constexpr std::int16_t kMaxBet = 5;

// The eight pay tables, in the order of the cashier's operations.
std::span<const PayTable> payTables();

// The pay table of a game code, or nullptr for an unknown code.
const PayTable* findPayTable(std::int32_t gameCode);

// What a table pays for a hand name at a bet: the first row whose name is
// exactly equal, times the bet. 0 for no row, a bet outside 1..5 or an
// amount outside 16 bits.
std::int16_t payFromTable(const PayTable& table, std::string_view handName, std::int16_t bet);
std::int16_t payFromRows(std::span<const PayRow> rows, std::string_view handName, std::int16_t bet);

}  // namespace constants
