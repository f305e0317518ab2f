#pragma once

#include <QString>

#include <array>
#include <cstdint>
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
    std::int16_t payout = 0;
    std::int16_t balance = 0;          // after the payout
};

// A change of the balance outside play.
struct cTableEvent {
    QString at;      // UTC, ISO 8601; empty: now
    QString kind;    // "start", "reset" or "cash-out"
    std::int16_t balance = 0;
};
