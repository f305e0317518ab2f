/*
 * Holds each game's designed pay table as a constexpr row array, and kTables ties each array to
 * its catalogue game code. The arrays and kTables have static storage, so the spans and pointers
 * that payTables and findPayTable return stay valid for the program's life. payFromRows finds a
 * hand name among the rows and multiplies its pay by the bet.
 */
#include "payouts/PayTables.h"

#include "evaluation/GameCatalogue.h"

#include <array>
#include <cstdint>
#include <limits>

namespace constants {
namespace {

// The first exact match wins, so a name repeated further down a table would never be paid from its
// later row.
constexpr std::array<PayRow, 9> kJacksOrBetterRows{{
    {"Royal Flush", 800},
    {"Straight Flush", 50},
    {"Four of a Kind", 25},
    {"Full House", 9},
    {"Flush", 6},
    {"Straight", 4},
    {"Three of a Kind", 3},
    {"Two Pair", 2},
    {"Jacks or Better", 1},
}};

constexpr std::array<PayRow, 9> kTensOrBetterRows{{
    {"Royal Flush", 800},
    {"Straight Flush", 50},
    {"Four of a Kind", 20},
    {"Full House", 5},
    {"Flush", 5},
    {"Straight", 4},
    {"Three of a Kind", 3},
    {"Two Pair", 2},
    {"Tens or Better", 1},
}};

// Four of a kind is split by rank into separate names. A plain "Four of a Kind" matches no row
// here and pays 0.
constexpr std::array<PayRow, 11> kBonusPokerRows{{
    {"Royal Flush", 800},
    {"Straight Flush", 50},
    {"Four Aces", 80},
    {"Four of a Kind - 2,3,4", 40},
    {"Four of a Kind - 5 to K", 25},
    {"Full House", 8},
    {"Flush", 5},
    {"Straight", 4},
    {"Three of a Kind", 3},
    {"Two Pair", 2},
    {"Jacks or Better", 1},
}};

// Two Pair and Jacks or Better both pay 1 per credit.
constexpr std::array<PayRow, 11> kDoubleBonusPokerRows{{
    {"Royal Flush", 800},
    {"Straight Flush", 50},
    {"Four Aces", 160},
    {"Four of a Kind - 2,3,4", 80},
    {"Four of a Kind - 5 to K", 50},
    {"Full House", 10},
    {"Flush", 7},
    {"Straight", 5},
    {"Three of a Kind", 3},
    {"Two Pair", 1},
    {"Jacks or Better", 1},
}};

// The top row is "Natural Royal Flush", so a plain "Royal Flush" pays 0 in this table.
constexpr std::array<PayRow, 11> kJokerPokerRows{{
    {"Natural Royal Flush", 940},
    {"Five of a Kind", 200},
    {"Wild Royal Flush", 100},
    {"Straight Flush", 50},
    {"Four of a Kind", 20},
    {"Full House", 7},
    {"Flush", 5},
    {"Straight", 3},
    {"Three of a Kind", 2},
    {"Two Pair", 1},
    {"Kings or Better", 1},
}};

constexpr std::array<PayRow, 10> kDoubleJokerPokerRows{{
    {"Natural Royal Flush", 800},
    {"Wild Royal Flush", 100},
    {"Five of a Kind", 50},
    {"Straight Flush", 25},
    {"Four of a Kind", 9},
    {"Full House", 5},
    {"Flush", 4},
    {"Straight", 3},
    {"Three of a Kind", 2},
    {"Two Pair", 1},
}};

// The lowest paying row is Three of a Kind, so a pair or two pair pays 0.
constexpr std::array<PayRow, 10> kDeucesWildRows{{
    {"Natural Royal Flush", 800},
    {"Four Deuces", 200},
    {"Wild Royal Flush", 25},
    {"Five of a Kind", 15},
    {"Straight Flush", 9},
    {"Four of a Kind", 5},
    {"Full House", 3},
    {"Flush", 2},
    {"Straight", 2},
    {"Three of a Kind", 1},
}};

constexpr std::array<PayRow, 11> kDeucesAndJokerRows{{
    {"Five Wild", 2000},
    {"Natural Royal Flush", 800},
    {"Four Deuces", 25},
    {"Wild Royal Flush", 12},
    {"Five of a Kind", 9},
    {"Straight Flush", 6},
    {"Four of a Kind", 3},
    {"Full House", 3},
    {"Flush", 3},
    {"Straight", 2},
    {"Three of a Kind", 1},
}};

// Each PayTable's span views one of the arrays above.
constexpr std::array<PayTable, 8> kTables{{
    {kJacksOrBetter, kJacksOrBetterRows},
    {kTensOrBetter, kTensOrBetterRows},
    {kBonusPoker, kBonusPokerRows},
    {kDoubleBonusPoker, kDoubleBonusPokerRows},
    {kJokerPoker, kJokerPokerRows},
    {kDoubleJokerPoker, kDoubleJokerPokerRows},
    {kDeucesWild, kDeucesWildRows},
    {kDeucesAndJoker, kDeucesAndJokerRows},
}};

}  // namespace

std::span<const PayTable> payTables()
{
    return kTables;
}

const PayTable* findPayTable(std::int32_t gameCode)
{
    // A linear search that returns the first table with the code, or nullptr when none matches.
    for (const PayTable& table : kTables) {
        if (table.gameCode == gameCode)
            return &table;
    }
    return nullptr;
}

std::int16_t payFromTable(const PayTable& table, std::string_view handName, std::int16_t bet)
{
    return payFromRows(table.rows, handName, bet);
}

std::int16_t payFromRows(std::span<const PayRow> rows, std::string_view handName, std::int16_t bet)
{
    // The bet is checked before the lookup, so a bet of 0 or 6 pays 0 for any name.
    if (bet < kMinBet || bet > kMaxBet)
        return 0;
    for (const PayRow& row : rows) {
        // Exact, case-sensitive comparison; an empty name matches no row here.
        if (row.handName == handName) {
            // The multiplication is done in 32 bits. With these tables the largest product is 2000
            // × 5 = 10000, which fits; a product outside 16 bits returns 0 instead of wrapping.
            const std::int32_t amount = std::int32_t{row.perCredit} * bet;
            if (amount < std::numeric_limits<std::int16_t>::min() || amount > std::numeric_limits<std::int16_t>::max())
                return 0;
            return static_cast<std::int16_t>(amount);
        }
    }
    return 0;
}

}  // namespace constants
