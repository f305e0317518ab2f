#pragma once

#include "cards/cCard.h"
#include "payouts/PayTables.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What the play table shows at one moment, read from its state of play, for
// the parts of the game that describe the table (screen readers) without
// reading its pictures or label texts.
struct cTableSnapshot {
    std::int32_t gameCode = 0;                     // the game being played
    // The face each card place shows, left to right; nothing while the card
    // lies face down (or before the first deal). A deuce shows wild (value
    // 16) when it was turned up in a deuces game.
    std::array<std::optional<cCard>, 5> faces{};
    std::array<bool, 5> heldMarks{};               // the held marks on show
    std::int16_t bet = 0;                          // the bet on show
    std::optional<std::int32_t> lastWin;           // the last win on show; nothing before the first hand
    std::int16_t credits = 0;                      // the balance on show
    std::string result;                            // the hand name on the result banner; empty while it is hidden
    std::int32_t resultWin = 0;                    // the credits that hand won
    // The pay table on show, rows per credit in its order; empty: the
    // game's designed table. Its name for a table other than the designed one.
    std::vector<constants::PayRow> payRows;
    std::string payTableName;
    // The game family whose table is on show when it is one (the selector of
    // gameCode plays it: "Double Double Bonus Poker"); 0 for gameCode's own.
    std::int32_t payTableGame = 0;
};
