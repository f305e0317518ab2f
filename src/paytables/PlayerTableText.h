#pragma once

#include "payouts/cGame.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A pay table the player made, and the text it is stored as.
//
// The text is one entry of the settings store (the windows keep each table
// as one value in a group of their own), lines separated by '\n':
//
//   Quintara pay table 1
//   game: Jacks or Better
//   name: 9/6 at the Riverside
//   Royal Flush: 800
//   Straight Flush: 50
//   ...
//   Jacks or Better: 1
//
// one line per pay line of the game, in the order of payLines(), each named.
// A table of a game family (Double Double Bonus Poker, ...) or one that pays
// the royal in full only at five credits is written in format 2, which has
// one more line after the name,
//
//   Quintara pay table 2
//   game: Double Double Bonus Poker
//   name: 10/6 downtown
//   five-credit royal: yes
//   Royal Flush: 800
//   ...
//
// ("yes" or "no"); every other table is written in format 1 as before, so
// that a program that knows only format 1 still reads it, and reports a
// format 2 entry as newer rather than damaged. A format 1 entry pays the
// royal alike at every bet.
// readPlayerTable takes nothing else: a text that was cut short, a line
// missing, added, renamed or out of order, an unknown game, a pay that is
// not a whole number from 0 to 10,000, pays or a name whose form the checks
// refuse (PayTableCheck.h) or an unknown format version is damaged, and is
// reported
// so that the entry can be skipped. A name that the catalogue or another
// stored table also has is read: telling such tables apart (and the player
// about them) is the caller's. The text ends with a line break, so that
// no entry cut short reads as a whole one; '\r' before a line break is
// accepted.
namespace paytables {

struct PlayerTable {
    std::int32_t gameCode = 0;
    std::string name;
    std::vector<std::int16_t> pays;  // per credit at five credits, one per line of payLines(gameCode)
    bool fiveCreditRoyal = false;    // the royal pays 250 per credit below five credits

    // The game this table plays: the game's rules with these pays. Throws
    // std::invalid_argument when the pays do not fit the game.
    cGame game() const;

    bool operator==(const PlayerTable&) const = default;
};

// The stored text of a table. Throws std::invalid_argument for an unknown
// game or pays that do not fit it.
std::string writePlayerTable(const PlayerTable& table);

// A stored text read back: the table, or why the entry is damaged.
struct PlayerTableReading {
    std::optional<PlayerTable> table;
    std::string problem;  // empty when table is set
};
PlayerTableReading readPlayerTable(std::string_view text);

}  // namespace paytables
