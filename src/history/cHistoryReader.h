#pragma once

#include "history/HistoryRecords.h"
#include "history/StatisticsRecords.h"
#include "practice/PracticeDeck.h"
#include "history/cBalanceRecovery.h"
#include "history/cSessionHands.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QString>

#include <optional>

// Reads the figures of the statistics from a history database. Each read
// touches the running totals or walks an index, so that it stays quick with
// millions of hands. Uses the connection on the calling thread.
//
// Stored numbers are read as whole numbers within 64 bits and summed in 128
// (cWideSum); balances as the nearest balance a player can have.
class cHistoryReader {
public:
    explicit cHistoryReader(QSqlDatabase db) : m_db(std::move(db)) {}

    // The running totals per game, all time; the double-ups' part too.
    std::vector<cGameTotals> allTimeTotals();
    // Totals per game of the hands with the given ids (those one copy of the
    // game recorded), read hand by hand.
    std::vector<cGameTotals> totalsOf(const std::vector<cSessionHands::Range>& hands);
    // The grade of the analysed hands with the given ids (hands whose hold
    // has been valued), every game together; one hand of a deal on several
    // hands each, as the hands are counted. Values the grade refuses (a
    // history edited by hand) leave their hand out.
    practice::Grade gradeOf(const std::vector<cSessionHands::Range>& hands,
                            const practice::GradeThresholds& thresholds = {});
    // The analysed hands of a game under its pay table (names as the hands
    // keep them), the latest `limit` of them, as practice reads them: the
    // deal, the hold and its values. Hands whose cards cannot be read back
    // are left out.
    std::vector<practice::PlayedHold> playedHolds(const QString& game, const QString& payTable, int limit = 20000);
    // The deals answered in practice (not in a test) of a game under its pay
    // table, in the order they were answered (at most the latest `limit`):
    // what practice replays to pick up where it stopped. Answers whose cards
    // or holds cannot be read back are left out.
    std::vector<cPracticeAnswer> practiceAnswers(const QString& game, const QString& payTable, int limit = 100000);
    // The proficiency tests taken, oldest first (at most the latest `limit`).
    std::vector<cTestRecord> testResults(int limit = 5000);
    // How often each result came, per game (the empty result is a hand that paid nothing).
    std::map<QString, std::map<QString, qint64>> resultCounts();
    // At most maxPoints points of the balance after each hand, evenly spread
    // over the hands, first and last included.
    std::vector<cBalancePoint> balanceSeries(int maxPoints);
    // The latest maxMarks events that set or store the balance (a start, a
    // reset, a cash-out, a restore), oldest first, each placed after the
    // hand before it.
    std::vector<cBalanceMark> balanceMarks(int maxMarks);
    // What cBalanceRecovery decides on, oldest first: the latest record
    // that play left (a settled hand or deal, or a "deal" or "double-up"
    // event) and at most maxEvents events after it; empty when play left
    // none.
    std::vector<cBalanceRecovery::Record> latestBalanceRecords(int maxEvents = 1000);
    // The dearest holds first.
    std::vector<cCostlyHold> costlyHolds(int limit);
    // Everything above; the session's totals of the hands `session`.
    cStatisticsReport report(const std::vector<cSessionHands::Range>& session, int maxPoints = 2000,
                             int maxMarks = 500, int journalLength = 200,
                             const practice::GradeThresholds& thresholds = {});

    // The text of the last failure, empty when every read worked.
    const QString& error() const { return m_error; }
    const QSqlError& lastError() const { return m_lastError; }

private:
    std::optional<qint64> lastHandId();
    // The hands' column expression that names the game as the totals do:
    // with the pay table in brackets for one other than the designed table
    // (files of schema 2 on; an older file read as it stands has no tables).
    QString totalsKey();
    // The same of the hands named table in a query.
    QString totalsKeyOf(const QString& table);
    // PRAGMA user_version.
    int schemaVersion();
    // Whether the history keeps deals played on several hands (and double-ups).
    bool dealsKnown();
    // Adds what the double-ups of the hands (all, or those with ids in
    // range) made beyond the wins they staked, by the game of the totals.
    // False after a failed read.
    bool addDoubleUps(std::map<QString, cWideSum>& byGame, std::optional<cSessionHands::Range> hands);
    std::vector<cGameTotals> readTotals(class QSqlQuery& query);
    bool failed(const class QSqlQuery& query);

    QSqlDatabase m_db;
    QString m_error;
    QSqlError m_lastError;
};
