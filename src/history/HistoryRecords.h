#pragma once

#include "payouts/cGame.h"

#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

// One round of a double-up: cards are deck positions of a plain 52-card deck.
struct cDoubleUpRecord {
    std::int32_t stake = 0;
    std::int16_t dealer = -1;
    std::array<std::int16_t, 4> faceDown{};
    int picked = 0;            // 1..4
    QString outcome;           // "higher", "equal" or "lower"
    std::int32_t stakeAfter = 0;
};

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
    // The progressive royal meter the hand was played at, per credit at
    // five credits as paid; none for the table's own royal.
    std::optional<std::int32_t> royalMeter;
    // The game as it was paid (rules and pay table), for valuing the holds;
    // none: the game as designed.
    std::shared_ptr<const cGame> game;
    std::vector<cDoubleUpRecord> doubleUps;  // the double-up of its win, round by round
};

// A deal played on several hands: every hand, the main hand first, with
// the deal's own ledger: balanceBefore - hands x bet + won = balance +
// paidBeyond.
struct cPlayedDeal {
    QString playedAt;                  // UTC, ISO 8601; empty: now
    std::int32_t gameCode = 0;
    std::int16_t bet = 0;              // per hand
    std::int16_t balanceBefore = 0;    // before the stake
    std::int32_t won = 0;              // the hands' wins together
    std::int32_t paidBeyond = 0;       // what the balance could not hold
    std::int16_t balance = 0;          // after the settlement
    std::vector<cPlayedHand> hands;    // place 1 (the main hand) first; its doubleUps are the deal's
};

// A change of the balance outside play ("start", "reset", "cash-out",
// "quit-without-saving", "restore", "restore-declined"), or a balance play
// leaves before a hand settles ("deal": dealt, the stake spent;
// "double-up": a win offered to a double-up, with that win). See
// cBalanceRecovery for what they tell after an unclean end.
struct cTableEvent {
    QString at;      // UTC, ISO 8601; empty: now
    QString kind;
    std::int16_t balance = 0;
};

// A deal answered in practice or in a proficiency test: nothing of it is
// play (no credits, no hand of the history).
struct cPracticeAnswer {
    QString answeredAt;                // UTC, ISO 8601; empty: now
    bool test = false;                 // a proficiency test's deal
    QString game;                      // the game's name as the history names it
    QString payTable;                  // as cPlayedHand::payTable
    std::array<std::int16_t, 5> dealt{};
    std::array<bool, 5> held{};
    std::array<bool, 5> bestHeld{};
    double evHeld = 0.0;               // per credit bet
    double evBest = 0.0;
    int line = -1;                     // the full chart's deciding line; -1 for none
    std::int64_t fromHand = 0;         // the history's hand it came from; 0 for none
};

// A proficiency test finished.
struct cTestRecord {
    QString takenAt;                   // UTC, ISO 8601; empty: now
    QString game;
    QString payTable;
    std::int64_t deals = 0;
    std::int64_t errors = 0;
    std::int64_t majorErrors = 0;
    std::int64_t minorErrors = 0;
    double errorRate = 0.0;            // a fraction
    double creditsPerThousand = 0.0;
};
