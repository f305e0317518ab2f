#pragma once

#include "history/cHistoryRecorder.h"

#include <QLockFile>
#include <QObject>
#include <QString>

#include <cstdint>
#include <optional>

class cTableInterface;

// Brings back the balance a session left when it ended without storing it
// (a kill, a crash, a power cut): as the history starts, it reads the
// history's latest records (ahead of this session's own), and when
// cBalanceRecovery finds a balance to restore it asks the player, "Your last
// session ended without Cash Out with 10,052 credits; the stored balance is
// 10,017. Restore 10,052?". Restore sets the table's balance and stores it
// (the table records "restore"); keeping the stored balance records
// "restore-declined", so that the question is not asked again.
//
// The session holds a lock beside the history (see lockPath) for as long as
// it runs. A copy of the game started while another one runs does not get
// the lock and asks nothing: the other copy's session has not ended. The
// question is asked only while the table is as it started (no hand dealt,
// no balance set since); it never waits in front of play.
class cSessionRecovery : public QObject {
    Q_OBJECT
public:
    // Takes the session's lock and queues the read on recorder; a child of
    // parent.
    cSessionRecovery(cTableInterface& table, cHistoryRecorder& recorder, const QString& historyPath,
                     QObject* parent);

    // The session's lock file beside the history at historyPath.
    static QString lockPath(const QString& historyPath);
    bool holdsSessionLock() const { return m_lock.isLocked(); }

signals:
    // The start-up's check is over; asked tells whether the question was put.
    void checked(bool asked);

private:
    void decide(const std::optional<cHistoryRecorder::BalanceRecords>& records);

    cTableInterface& m_table;
    cHistoryRecorder& m_recorder;
    QLockFile m_lock;
    bool m_tableChanged = false;  // a hand dealt or a balance set since the start
    bool m_sessionEnded = false;
};
