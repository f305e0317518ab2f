/*
 * Takes the session lock, marks any deal, balance change or session end on the table, and asks the
 * recorder for the latest balance records. When they arrive, decide either ends the check at once
 * or puts the question and acts on the answer, and checked follows either way.
 */
#include "history/cSessionRecovery.h"

#include "history/cBalanceRecovery.h"
#include "table/cPlayState.h"
#include "table/cTableInterface.h"
#include "windows/RestoreQuestion.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>

cSessionRecovery::cSessionRecovery(cTableInterface& table, cHistoryRecorder& recorder, const QString& historyPath,
                                   QObject* parent)
    : QObject(parent), m_table(table), m_recorder(recorder), m_lock(lockPath(historyPath))
{
    // A lock left by a copy that died is taken over at once.
    QDir().mkpath(QFileInfo(lockPath(historyPath)).absolutePath());
    m_lock.setStaleLockTime(0);
    // tryLock(0) returns at once; when it fails, holdsSessionLock() stays false and decide asks
    // nothing.
    m_lock.tryLock(0);
    connect(&table, &cTableInterface::handDealt, this, [this] { m_tableChanged = true; });
    connect(&table, &cTableInterface::balanceEvent, this, [this] { m_tableChanged = true; });
    // The question closes unanswered when the session ends.
    connect(&table, &cTableInterface::sessionEnding, this, [this] { m_sessionEnded = true; });
    // The read's callback may arrive after this object is gone; the QPointer is null then and the
    // records are dropped.
    QPointer<cSessionRecovery> self(this);
    recorder.readLatestBalances([self](const std::optional<cHistoryRecorder::BalanceRecords>& records) {
        if (self)
            self->decide(records);
    });
}

QString cSessionRecovery::lockPath(const QString& historyPath)
{
    return historyPath + QStringLiteral(".session.lock");
}

void cSessionRecovery::decide(const std::optional<cHistoryRecorder::BalanceRecords>& records)
{
    const std::int16_t stored = m_table.startupBalance();
    const std::optional<std::int16_t> last =
        records && holdsSessionLock() ? cBalanceRecovery::balanceToRestore(*records, stored) : std::nullopt;
    const cPlayState& state = m_table.playState();
    // The question is put only with a balance to restore, nothing done on the table since the
    // start, play at Ready and the credits still equal to the stored balance.
    if (!last || m_tableChanged || state.phase() != cPlayState::Phase::Ready || state.credits() != stored) {
        emit checked(false);
        return;
    }
    constants::RestoreAnswer answer = constants::askToRestore(m_table.controls().window, *last, stored);
    // If the session ended while the question was up, whatever it returned counts as no answer, so
    // nothing is set or recorded.
    if (m_sessionEnded)
        answer = constants::RestoreAnswer::Unanswered;
    switch (answer) {
    case constants::RestoreAnswer::Restore:
        m_table.restoreBalance(*last);
        break;
    case constants::RestoreAnswer::Keep:
        m_recorder.recordEvent(QString::fromLatin1(cBalanceRecovery::kRestoreDeclined.data(),
                                                   static_cast<qsizetype>(cBalanceRecovery::kRestoreDeclined.size())),
                               stored);
        break;
    case constants::RestoreAnswer::Unanswered:
        break;
    }
    emit checked(true);
}
