#pragma once

#include "payouts/cGame.h"

#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

// What the history keeps of one settled hand, as the table played it. Cards
// are deck positions 0..53 in screen order, left to right.
struct cPlayedHand {
    QString playedAt;                  // UTC, ISO 8601 (see history::timestamp); empty: now
    std::int32_t gameCode = 0;         // 333..340
    std::int16_t bet = 0;
    std::array<std::int16_t, 5> dealt{};
    std::array<bool, 5> held{};
    std::array<std::int16_t, 5> final{};  // a held position keeps its dealt card
    QString result;                    // the hand name; empty for a hand that pays nothing
    std::int32_t payout = 0;           // the whole win, the part paid by hand included
    std::int16_t balance = 0;          // after the payout
    QString payTable;                  // the pay table's name; empty for the game's designed table
    QString pays;                      // its pays per credit from the top line down, "800,50,25,..."
    std::int32_t paidBeyond = 0;       // credits of the win the balance could not hold, paid by hand
    // The game as it was paid (rules and pay table), for valuing the holds;
    // none: the game as designed.
    std::shared_ptr<const cGame> game;
};

// A change of the balance outside play.
struct cTableEvent {
    QString at;      // UTC, ISO 8601; empty: now
    QString kind;    // "start", "reset" or "cash-out"
    std::int16_t balance = 0;
};
