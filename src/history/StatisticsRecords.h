#pragma once

#include "history/HistoryRecords.h"
#include "payouts/BalanceLimits.h"
#include "practice/Grade.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

// Sums of numbers read from the history. The reader takes every stored
// number as a whole number within 64 bits (SQLite's CAST: a larger one, a
// fraction or a text as CAST reads it), and adds them up in 128 bits, which
// no count of such numbers a file can hold could overflow: a history edited
// by hand or by another program shows absurd figures, never wrapped ones.
__extension__ typedef __int128 cWideSum;

// What the history reader gathers for the statistics, game by game.
struct cGameTotals {
    QString game;
    cWideSum hands = 0;
    cWideSum bet = 0;       // credits bet
    cWideSum won = 0;       // credits won, as the pay table paid them
    cWideSum analysed = 0;  // hands whose hold has been valued
    double cost = 0.0;      // credits of expected return given up by the holds
    cWideSum deals = 0;     // deals: the hands of a deal on several hands count once
    cWideSum doubled = 0;   // what double-ups made of the wins beyond them (less when lost)
};

// The balances a player can have; a stored balance beyond them is read as
// the nearest of them.
using payouts::kLowestBalance;
using payouts::kHighestBalance;

// One point of the balance chart: the balance after hand number `hand`.
struct cBalancePoint {
    qint64 hand = 0;
    qint64 balance = 0;
};

// A start, reset or cash-out, placed after the hand that came before it
// (0 when no hand did).
struct cBalanceMark {
    qint64 afterHand = 0;
    QString at;
    QString kind;
    qint64 balance = 0;
};

// A hand whose hold gave up expected return.
struct cCostlyHold {
    qint64 id = 0;
    QString playedAt;
    QString game;
    qint64 bet = 0;
    QString pays;            // "800,50,25,...": the table it was paid by; empty: the game as designed
    QStringList dealt;       // five picture names
    QString held;            // "10110"
    QString bestHeld;
    double evHeld = 0.0;
    double evBest = 0.0;
    double cost() const { return (evBest - evHeld) * static_cast<double>(bet); }
};

// Everything the statistics window shows, read in one go.
struct cStatisticsReport {
    std::vector<cGameTotals> session;
    practice::Grade sessionGrade;  // of the session's analysed hands, every game
    std::vector<cTestRecord> tests;  // the proficiency tests taken, oldest first
    std::vector<cGameTotals> allTime;
    std::map<QString, std::map<QString, qint64>> resultCounts;  // game -> result -> hands, all time
    std::vector<cBalancePoint> balance;
    std::vector<cBalanceMark> marks;
    std::vector<cCostlyHold> journal;
    qint64 lastHand = 0;
};
