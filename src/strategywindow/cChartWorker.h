#pragma once

#include "jobs/cTaskThread.h"
#include "payouts/cGame.h"
#include "strategywindow/cChartSet.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>

// Finds the strategy charts of a game on a thread of its own: read from the
// chart cache on disk when the files there are sound and their figures are
// what their lines give when played again (half a second), else generated
// (a second or a few) and stored for the next time. One game at a time; a
// request for another game cancels the run in progress. The owner's thread
// hears back through the signals; the destructor cancels and joins.
class cChartWorker : public QObject {
    Q_OBJECT
public:
    // cacheFolder empty: no cache, charts are generated every time.
    explicit cChartWorker(QString cacheFolder = defaultCacheFolder(), QObject* parent = nullptr);
    ~cChartWorker() override;

    // Where the charts are kept for this user: "charts" in the program's
    // cache folder (QStandardPaths::CacheLocation).
    static QString defaultCacheFolder();

    // Starts on game unless its charts are known (then charts come at once
    // through the signals, from the event loop) or already being found.
    void request(const cGame& game);
    // Cancels a run and waits for its thread.
    void stop();

    // The last charts found, if they are those of game.
    std::shared_ptr<const cChartSet> known(const cGame& game) const;
    // True while charts are being read or made.
    bool busy() const;
    const QString& cacheFolder() const { return m_cacheFolder; }

signals:
    // The charts of a game are known (players may still be missing).
    void chartsReady(std::shared_ptr<const cChartSet> charts);
    // The same charts, now with their players.
    void playersReady(std::shared_ptr<const cChartSet> charts);
    // The charts of a game could not be made (what went wrong).
    void failed(const QString& problem);

private:
    // A task of the thread: works on the pending game, if there is one.
    void runPending();
    void deliver(std::shared_ptr<const cChartSet> set, bool players);

    QString m_cacheFolder;
    mutable std::mutex m_mutex;
    std::optional<cGame> m_pending;          // the next game to work on
    std::optional<cGame> m_working;          // the game being worked on
    std::shared_ptr<const cChartSet> m_last;  // the last charts found
    std::atomic<bool> m_cancel{false};
    cTaskThread m_thread;  // last: it may run with every other member made
};
