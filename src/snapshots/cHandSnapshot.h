#pragma once

#include <array>
#include <cstdint>
#include <string>

// One hand as the table shows it, for the parts of the game that watch the
// table (advice, history, screen readers) without reaching into it. Cards are
// deck positions, left to right as on the screen; -1 is no card.
struct cHandSnapshot {
    std::int32_t gameCode = 0;                // the game the hand is played in
    std::int16_t bet = 0;                     // credits staked on the hand
    std::array<std::int16_t, 5> dealt{-1, -1, -1, -1, -1};  // the five cards of the deal
    std::array<bool, 5> held{};               // the positions held for the draw
    std::array<std::int16_t, 5> final{-1, -1, -1, -1, -1};  // the cards on show; the deal until the draw
    std::string result;                       // the hand name paid; empty before the draw and for a loss
    std::int32_t payout = 0;                  // credits won by the hand, in full
    std::int16_t balance = 0;                 // the balance, after the payout once the hand is settled
    std::int32_t paidBeyond = 0;              // the part of the payout the balance could not hold, paid by hand

    bool operator==(const cHandSnapshot&) const = default;
};
