#include "history/cHistoryRecorder.h"

#include "history/cHandAnalyst.h"
#include "history/cHistoryReader.h"
#include "history/cHistoryStore.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMetaObject>
#include <QPointer>
#include <QTimer>

namespace {

// The game a hand was played and paid in: its own, or the game as designed;
// null for a code no game has.
const cGame* gameOf(const cPlayedHand& hand)
{
    return hand.game ? hand.game.get() : constants::findDesignedGame(hand.gameCode);
}

}  // namespace

cHistoryRecorder::cHistoryRecorder(const QString& path, std::shared_ptr<cHandAnalyst> analyst, QObject* parent)
    : QObject(parent), m_path(path), m_analyst(std::move(analyst))
{
    m_thread.setObjectName(QStringLiteral("history"));
    auto* worker = new QObject;
    worker->moveToThread(&m_thread);
    connect(&m_thread, &QThread::finished, worker, &QObject::deleteLater);
    m_worker = worker;
    // The worker starts a moment after the table: opening the file (and
    // loading the SQLite driver) never competes with the first paint.
    // Until then requests wait in its queue, stamped with their own time.
    QTimer::singleShot(kStartDelayMs, this, &cHistoryRecorder::startWorker);
    runOnWorker([this] {
        m_store = std::make_unique<cHistoryStore>();
        m_store->open(m_path);
        reportFromWorker();
    });
}

void cHistoryRecorder::startWorker()
{
    if (!m_thread.isRunning() && !m_thread.isFinished())
        m_thread.start(QThread::LowPriority);
}

cHistoryRecorder::~cHistoryRecorder()
{
    startWorker();  // what is queued is still stored
    runOnWorker([this] { m_store.reset(); });
    m_thread.quit();
    m_thread.wait();
}

void cHistoryRecorder::runOnWorker(std::function<void()> job)
{
    QMetaObject::invokeMethod(m_worker, std::move(job), Qt::QueuedConnection);
}

void cHistoryRecorder::reportFromWorker()
{
    // Worker side: tell the table once that history is off.
    if (m_offSent || !m_store || m_store->isOn())
        return;
    m_offSent = true;
    const QString reason = m_store->offReason();
    QMetaObject::invokeMethod(
        this,
        [this, reason] {
            m_offReason = reason;
            emit historyOff(reason);
        },
        Qt::QueuedConnection);
}

void cHistoryRecorder::recordDeal(cPlayedDeal deal)
{
    if (deal.playedAt.isEmpty())
        deal.playedAt = history::timestamp(m_clock.next());
    runOnWorker([this, deal] {
        const std::optional<qint64> id = m_store->recordDeal(deal);
        reportFromWorker();
        if (!id)
            return;
        QMetaObject::invokeMethod(
            this,
            [this, first = *id, count = static_cast<qint64>(deal.hands.size())] {
                for (qint64 k = 0; k < count; ++k)
                    m_session.add(first + k);
                emit changed();
            },
            Qt::QueuedConnection);
        if (!m_analyst)
            return;
        // Valued in the game the deal was played in, with the table it paid
        // as it pays at the deal's bet.
        const cPlayedHand& main = deal.hands.front();
        const cGame* game = gameOf(main);
        if (!game)
            return;
        const std::optional<analysis::HoldAdvice> advice =
            m_analyst->adviseHold(game->valuedAt(main.bet), main.dealt, main.held);
        if (!advice)
            return;
        // Every hand of the deal played the same hold: each row carries its
        // values, so the totals count what the hold cost on every hand.
        bool stored = false;
        for (qint64 k = 0; k < static_cast<qint64>(deal.hands.size()); ++k)
            stored = m_store->recordAdvice(*id + k, analysis::heldPositions(advice->best), advice->evPlayer(),
                                           advice->evBest())
                     || stored;
        if (stored)
            QMetaObject::invokeMethod(this, [this] { emit changed(); }, Qt::QueuedConnection);
        reportFromWorker();
    });
}

void cHistoryRecorder::recordHand(cPlayedHand hand)
{
    if (hand.playedAt.isEmpty())
        hand.playedAt = history::timestamp(m_clock.next());
    runOnWorker([this, hand] {
        const std::optional<qint64> id = m_store->recordHand(hand);
        reportFromWorker();
        if (!id)
            return;
        QMetaObject::invokeMethod(
            this,
            [this, stored = *id] {
                m_session.add(stored);
                emit changed();
            },
            Qt::QueuedConnection);
        // Valued at the hand's bet in the game it was paid in, even while
        // the recorder closes: once a game's tables are
        // built its values take well under a millisecond, and the last hands
        // keep theirs.
        const cGame* game = gameOf(hand);
        if (!m_analyst || !game)
            return;
        const std::optional<analysis::HoldAdvice> advice =
            m_analyst->adviseHold(game->valuedAt(hand.bet), hand.dealt, hand.held);
        if (!advice)
            return;
        if (m_store->recordAdvice(*id, analysis::heldPositions(advice->best), advice->evPlayer(), advice->evBest()))
            QMetaObject::invokeMethod(this, [this] { emit changed(); }, Qt::QueuedConnection);
        reportFromWorker();
    });
}

void cHistoryRecorder::recordEvent(const QString& kind, std::int16_t balance)
{
    const cTableEvent event{history::timestamp(m_clock.next()), kind, balance};
    runOnWorker([this, event] {
        if (m_store->recordEvent(event))
            QMetaObject::invokeMethod(this, [this] { emit changed(); }, Qt::QueuedConnection);
        reportFromWorker();
    });
}

void cHistoryRecorder::clear()
{
    runOnWorker([this] {
        const bool ok = m_store->clear();
        reportFromWorker();
        QMetaObject::invokeMethod(
            this,
            [this, ok] {
                if (ok)
                    m_session.clear();
                emit cleared(ok);
                emit changed();
            },
            Qt::QueuedConnection);
    });
}

void cHistoryRecorder::readLatestBalances(std::function<void(std::optional<BalanceRecords>)> done)
{
    runOnWorker([this, done = std::move(done)] {
        std::optional<BalanceRecords> records;
        if (m_store->isOn()) {
            cHistoryReader reader(m_store->database());
            BalanceRecords read = reader.latestBalanceRecords();
            if (reader.error().isEmpty())
                records = std::move(read);
        }
        QMetaObject::invokeMethod(
            this, [done, records = std::move(records)] { done(records); }, Qt::QueuedConnection);
    });
}

void cHistoryRecorder::waitForIdle()
{
    startWorker();
    QMetaObject::invokeMethod(m_worker, [] {}, Qt::BlockingQueuedConnection);
}

void cHistoryRecorder::recordPracticeAnswer(cPracticeAnswer answer)
{
    if (answer.answeredAt.isEmpty())
        answer.answeredAt = history::timestamp(m_clock.next());
    runOnWorker([this, answer] {
        m_store->recordPracticeAnswer(answer);
        reportFromWorker();
    });
}

void cHistoryRecorder::recordTest(cTestRecord test)
{
    if (test.takenAt.isEmpty())
        test.takenAt = history::timestamp(m_clock.next());
    runOnWorker([this, test] {
        if (m_store->recordTest(test))
            QMetaObject::invokeMethod(this, [this] { emit changed(); }, Qt::QueuedConnection);
        reportFromWorker();
    });
}

std::vector<practice::PlayedHold> cHistoryRecorder::playedHolds(const QString& game, const QString& payTable)
{
    waitForIdle();
    std::vector<practice::PlayedHold> holds;
    QMetaObject::invokeMethod(
        m_worker, [this, &game, &payTable, &holds] {
            if (m_store && m_store->isOn())
                holds = cHistoryReader(m_store->database()).playedHolds(game, payTable);
        },
        Qt::BlockingQueuedConnection);
    return holds;
}

std::vector<cPracticeAnswer> cHistoryRecorder::practiceAnswers(const QString& game, const QString& payTable)
{
    waitForIdle();
    std::vector<cPracticeAnswer> answers;
    QMetaObject::invokeMethod(
        m_worker, [this, &game, &payTable, &answers] {
            if (m_store && m_store->isOn())
                answers = cHistoryReader(m_store->database()).practiceAnswers(game, payTable);
        },
        Qt::BlockingQueuedConnection);
    return answers;
}

practice::Grade cHistoryRecorder::sessionGrade(const practice::GradeThresholds& thresholds)
{
    waitForIdle();
    // The ids of what was stored come back to this thread queued.
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
    const std::vector<cSessionHands::Range> ranges = m_session.ranges();
    practice::Grade grade;
    if (ranges.empty())
        return grade;
    QMetaObject::invokeMethod(
        m_worker, [this, &ranges, &thresholds, &grade] {
            if (m_store && m_store->isOn())
                grade = cHistoryReader(m_store->database()).gradeOf(ranges, thresholds);
        },
        Qt::BlockingQueuedConnection);
    return grade;
}

void cHistoryRecorder::withStore(const std::function<void(cHistoryStore&)>& f)
{
    startWorker();
    QMetaObject::invokeMethod(
        m_worker, [this, &f] {
            f(*m_store);
            reportFromWorker();
        },
        Qt::BlockingQueuedConnection);
}
