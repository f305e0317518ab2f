/*
 * Produces a game's chart sets on the worker thread in two stages, and shares the state with the
 * owner's thread under m_mutex. request() records the game in m_pending and posts a task, and any
 * number of posts collapse into one run, because runPending takes only the latest pending game. A
 * run first delivers the charts without players, then delivers a copy with players, and each
 * result goes to m_last and is sent as a queued signal. m_cancel stops a run in progress, and
 * deliver drops results once it is set, so a run that was overtaken never replaces m_last.
 */
#include "strategywindow/cChartWorker.h"

#include "analysis/cGameTables.h"
#include "strategy/Strategy.h"

#include <QDir>
#include <QMetaObject>
#include <QStandardPaths>

cChartWorker::cChartWorker(QString cacheFolder, QObject* parent)
    : QObject(parent), m_cacheFolder(std::move(cacheFolder))
{
}

cChartWorker::~cChartWorker()
{
    {
        const std::lock_guard lock(m_mutex);
        // Pending is cleared before cancelling, so a task that is still queued finds nothing to
        // do; stop() then joins the thread before the members go.
        m_pending.reset();
    }
    m_cancel = true;
    m_thread.stop();
}

QString cChartWorker::defaultCacheFolder()
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    if (base.isEmpty())
        return {};
    return QDir(base).filePath(QStringLiteral("charts"));
}

void cChartWorker::request(const cGame& game)
{
    std::shared_ptr<const cChartSet> last;
    {
        const std::lock_guard lock(m_mutex);
        // The same game is already being worked on and has not been cancelled: that run will
        // deliver it, so any other pending game is dropped.
        if (m_working && *m_working == game && !m_cancel) {
            m_pending.reset();
            return;
        }
        // Only a set that already has its players counts as known. A charts-only m_last for this
        // game starts a new run, because its players still need to be made.
        if (m_last && m_last->game == game && m_last->playable()) {
            last = m_last;
            m_pending.reset();
            // The known set wins over a run for another game, so that run is cancelled.
            if (m_working)
                m_cancel = true;
        } else {
            m_pending = game;
            if (m_working)
                m_cancel = true;
        }
    }
    if (last) {
        // Known already: told from the event loop, as a run would tell it.
        QMetaObject::invokeMethod(this, [this, last] {
            emit chartsReady(last);
            emit playersReady(last);
        }, Qt::QueuedConnection);
        return;
    }
    m_thread.post([this](const std::atomic<bool>&) { runPending(); });
}

void cChartWorker::stop()
{
    {
        const std::lock_guard lock(m_mutex);
        m_pending.reset();
    }
    m_cancel = true;
    m_thread.waitUntilIdle();
}

std::shared_ptr<const cChartSet> cChartWorker::known(const cGame& game) const
{
    const std::lock_guard lock(m_mutex);
    if (m_last && m_last->game == game)
        return m_last;
    return nullptr;
}

bool cChartWorker::busy() const
{
    const std::lock_guard lock(m_mutex);
    return m_working.has_value() || m_pending.has_value();
}

void cChartWorker::runPending()
{
    cGame game;
    {
        const std::lock_guard lock(m_mutex);
        if (!m_pending)
            return;  // taken by an earlier task, or dropped by stop()
        game = *m_pending;
        m_pending.reset();
        m_working = game;
        // The flag is reset only once the next game is taken, under the lock; a cancel for the
        // previous game cannot stop this one.
        m_cancel = false;
    }
    QString problem;
    try {
        std::optional<strategy::cChartCache> cache;
        if (!m_cacheFolder.isEmpty())
            cache.emplace(std::filesystem::path(m_cacheFolder.toStdString()));
        auto set = std::make_shared<cChartSet>();
        set->game = game;
        // The cancel flag lets chart making and table building stop early, which ends the run in
        // the cCancelled handler without a signal.
        set->charts = strategy::chartsFor(game, cache ? &*cache : nullptr, &m_cancel);
        deliver(set, false);

        auto tables = strategy::tablesOf(game, &m_cancel);
        // The players go into a copy, so the set already sent out through chartsReady never
        // changes.
        auto playable = std::make_shared<cChartSet>(*set);
        for (std::size_t t = 0; t < 2; ++t)
            playable->players[t] = std::make_shared<const strategy::cChartPlayer>(tables, set->charts[t].patterns());
        deliver(playable, true);
    } catch (const analysis::cCancelled&) {
        // Another game asked for, or the owner is going.
    } catch (const std::exception& e) {
        problem = QString::fromUtf8(e.what());
    }
    {
        const std::lock_guard lock(m_mutex);
        m_working.reset();
    }
    // The failure is reported only after m_working is cleared, so busy() is already false when the
    // owner hears of it.
    if (!problem.isEmpty())
        QMetaObject::invokeMethod(this, [this, problem] { emit failed(problem); }, Qt::QueuedConnection);
}

void cChartWorker::deliver(std::shared_ptr<const cChartSet> set, bool players)
{
    {
        const std::lock_guard lock(m_mutex);
        // A cancelled run neither replaces m_last nor signals, so a newer request is never
        // overtaken by an older game.
        if (m_cancel)
            return;
        m_last = set;
    }
    QMetaObject::invokeMethod(this, [this, set, players] {
        if (players)
            emit playersReady(set);
        else
            emit chartsReady(set);
    }, Qt::QueuedConnection);
}
