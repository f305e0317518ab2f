#pragma once

#include "history/HistoryRecords.h"
#include "history/PracticeBook.h"
#include "history/cHistoryNote.h"
#include "history/frmStatistics.h"
#include "multihand/cDoubleUp.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

class cHandAnalyst;
struct cHandSnapshot;
class cHistoryRecorder;
class cSessionRecovery;
class cTableInterface;
struct cPlayedHand;
struct cGame;

// Gives the play table a memory: records every settled hand, every deal as
// it is dealt and every balance event into the history, brings back the
// balance of a session that ended without storing it (cSessionRecovery),
// opens the Statistics window when asked (cStatisticsControl is the table's
// control for it) and, when history is off, shows a quiet line on the felt
// that says why. It only listens to the table's signals.
class cHistoryFeature : public QObject {
    Q_OBJECT
public:
    cHistoryFeature(cTableInterface& table, const QString& historyPath, std::shared_ptr<cHandAnalyst> analyst);
    // The player's history file, valued by the game's strategy advisor.
    explicit cHistoryFeature(cTableInterface& table);
    ~cHistoryFeature() override;

    cHistoryRecorder& recorder() { return *m_recorder; }
    cHistoryNote* historyNote() const { return lblHistory; }
    frmStatistics* statisticsWindow() const { return m_statistics; }
    // Offers the balance an unclean end of the last session left.
    cSessionRecovery& recovery() const { return *m_recovery; }

    // Opens the Statistics window, or brings it to the front. Defined with
    // the window (cHistoryFeatureWindow.cpp, library quintara_statistics):
    // in the game it comes with the windows' module.
    void showStatistics();

    // A settled hand as the history keeps it, paid from game, whose pay
    // table is named payTable: the name is kept for every table but the
    // game's designed one under its designed name (or no name).
    static cPlayedHand toPlayedHand(const cHandSnapshot& hand, const cGame& game, const QString& payTable);

    // The double-up of the win about to be settled: recorded with the hand
    // (or the deal's main hand) that the table settles next.
    void recordDoubleUp(const std::vector<cDoubleUp::Round>& rounds);

    // Practice's reading and writing of this history, for the game and pay
    // table in play at each call.
    cPracticeBook practiceBook();

    // The session's grade as the question before leaving tells it; empty
    // when the session has no analysed hands.
    QString sessionGradeNote();

private:
    cTableInterface& m_table;
    QString m_path;
    std::shared_ptr<cHandAnalyst> m_analyst;
    std::unique_ptr<cHistoryRecorder> m_recorder;
    QPointer<frmStatistics> m_statistics;
    cHistoryNote* lblHistory = nullptr;
    cSessionRecovery* m_recovery = nullptr;
    // A deal on several hands was recorded whole: the main hand's
    // handSettled that follows is part of it.
    bool m_dealRecorded = false;
    std::vector<cDoubleUpRecord> m_doubleUp;  // waiting for its hand
    std::int16_t m_balanceAtDeal = 0;  // the balance before the stake of the hand out
};
