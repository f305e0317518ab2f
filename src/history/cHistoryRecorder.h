#pragma once

#include "history/HistoryRecords.h"
#include "history/cBalanceRecovery.h"
#include "history/HistoryText.h"
#include "history/cSessionHands.h"
#include "practice/Grade.h"
#include "practice/PracticeDeck.h"

#include <QObject>
#include <QString>
#include <QThread>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class cHandAnalyst;
class cHistoryStore;

// Records the table's hands and events into the history on a worker thread
// of its own, in the order they are handed in, so that a deal or a draw
// never waits for the disk. After a hand is stored, the analyst (when there
// is one) values its hold on the same worker and the values are filled in.
//
// The store opens on the worker shortly after the recorder is made. When it fails,
// or fails later, historyOff is emitted once with the reason, and play goes
// on without a history.
class cHistoryRecorder : public QObject {
    Q_OBJECT
public:
    explicit cHistoryRecorder(const QString& path, std::shared_ptr<cHandAnalyst> analyst = {},
                              QObject* parent = nullptr);
    // Stores what is still queued, then joins the worker.
    ~cHistoryRecorder() override;

    const QString& path() const { return m_path; }
    // The hands this recorder has stored (and not cleared since): this
    // copy's session, whatever another copy records into the same file.
    const cSessionHands& sessionHands() const { return m_session; }
    bool isOff() const { return !m_offReason.isEmpty(); }
    const QString& offReason() const { return m_offReason; }

    // Queues a settled hand; an empty playedAt is filled with the time now.
    void recordHand(cPlayedHand hand);
    // Queues a deal played on several hands; its hold is valued once and
    // the values go on every hand's row (the hands of a deal share it).
    void recordDeal(cPlayedDeal deal);
    // Queues an event (see cTableEvent) at the time now.
    void recordEvent(const QString& kind, std::int16_t balance);
    // Queues a deal answered in practice or a test, a test's result: apart
    // from play, in their own tables.
    void recordPracticeAnswer(cPracticeAnswer answer);
    void recordTest(cTestRecord test);
    // The analysed hands of a game and pay table as practice reads them
    // (cHistoryReader::playedHolds), once everything queued is stored and
    // valued; blocks until then. None when the history is off.
    std::vector<practice::PlayedHold> playedHolds(const QString& game, const QString& payTable);
    // The deals answered in practice of a game and pay table, in the order
    // answered (cHistoryReader::practiceAnswers), once everything queued is
    // stored; blocks until then. None when the history is off.
    std::vector<cPracticeAnswer> practiceAnswers(const QString& game, const QString& payTable);
    // Queues the deletion of the whole history; cleared() tells the outcome.
    void clear();

    // Queues a read of the history's latest balance records as they stand
    // once everything queued before is stored (see
    // cHistoryReader::latestBalanceRecords); done gets them on this object's
    // thread, or nothing when the history is off or could not be read.
    using BalanceRecords = std::vector<cBalanceRecovery::Record>;
    void readLatestBalances(std::function<void(std::optional<BalanceRecords>)> done);

    // Blocks until everything queued so far is done.
    void waitForIdle();
    // The grade of this session's hands, once everything queued so far is
    // stored and valued (blocks until then); no hands when the history is
    // off or cannot be read.
    practice::Grade sessionGrade(const practice::GradeThresholds& thresholds);

    // Tests: runs f with the store on the worker and waits for it.
    void withStore(const std::function<void(cHistoryStore&)>& f);

signals:
    void historyOff(const QString& reason);
    // A hand, event or hold value was stored, or the history was cleared.
    void changed();
    void cleared(bool ok);

private:
    static constexpr int kStartDelayMs = 300;

    void startWorker();
    void runOnWorker(std::function<void()> job);
    void reportFromWorker();

    QString m_path;
    cSessionHands m_session;
    QString m_offReason;
    history::cMonotonicClock m_clock;
    std::shared_ptr<cHandAnalyst> m_analyst;
    QThread m_thread;
    QObject* m_worker = nullptr;        // lives on m_thread
    std::unique_ptr<cHistoryStore> m_store;  // used on m_thread only
    bool m_offSent = false;             // worker side
};
