#pragma once

#include "history/StatisticsRecords.h"

#include <QString>

#include <map>
#include <optional>
#include <vector>

// Turns the history's totals into the figures the player reads, per game
// and for all games: credits won as the balance got them (a win doubled
// twice counts four times, a lost double-up nothing) and the return they
// make; the perfect-play return and the cost of mistakes, both valued on
// the pay table alone (a double-up is an even bet that changes neither);
// and how often each paying hand came against how often it comes under
// perfect play.
class cStatisticsSummary {
public:
    struct Row {
        QString game;                      // a game's name, or kAllGames
        cWideSum hands = 0;
        cWideSum deals = 0;
        cWideSum bet = 0;
        cWideSum won = 0;                      // what the hands paid, with what double-ups made of it
        cWideSum doubled = 0;                  // the double-ups' part of won (less than 0 when they lost)
        std::optional<double> returnPercent;   // won / bet; nothing without a bet
        std::optional<double> perfectPercent;  // the game's return under perfect play
        double cost = 0.0;                     // credits given up by the holds
        cWideSum analysed = 0;
    };

    struct Frequency {
        QString hand;
        qint64 count = 0;
        std::optional<double> observed;  // count / hands of the game
        std::optional<double> perfect;   // chance per hand under perfect play
    };

    static inline const QString kAllGames = QStringLiteral("All games");

    // One row per game that has hands, in the order of the selector row,
    // then the row for all games. perfectReturn maps a game's name to its
    // return per credit under perfect play (0.9954); the all-games figure is
    // the mean weighted by credits bet, known only when every game's is.
    static std::vector<Row> rows(const std::vector<cGameTotals>& totals,
                                 const std::map<QString, double>& perfectReturn);

    // The game's paying hands in the order of its pay table.
    static std::vector<Frequency> frequencies(const QString& game, const std::map<QString, qint64>& resultCounts,
                                              const std::map<QString, double>& perfectChance);
};
