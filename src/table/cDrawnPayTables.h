#pragma once

#include "jobs/cTaskThread.h"
#include "payouts/cPayTable.h"

#include <QImage>
#include <QObject>

#include <array>
#include <atomic>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>

// Pay-table pictures drawn while the game runs, for the tables that have no
// generated pictures (a variant, a player's own table). The five bets'
// pictures of a table are drawn on a worker of their own, so choosing a
// table costs the user-interface thread no drawing; the table shows them
// once drawn() says they are there. The last few tables stay drawn.
class cDrawnPayTables : public QObject {
    Q_OBJECT
public:
    explicit cDrawnPayTables(QObject* parent = nullptr);
    // Stops the worker after the picture it is drawing.
    ~cDrawnPayTables() override;

    // Starts drawing a table's pictures at a pixel ratio, unless they are
    // drawn or on their way. The newest request is drawn first.
    void request(const std::string& title, const cPayTable& table, qreal pixelRatio);
    // The picture at bet 1..5 if it is drawn; a null picture otherwise.
    QImage picture(const std::string& title, const cPayTable& table, std::int16_t bet, qreal pixelRatio) const;
    // Waits until every request so far is drawn (for tests and tools).
    void waitUntilDrawn();

signals:
    // A table's five pictures are drawn (on the user-interface thread).
    void drawn();

private:
    struct Job {
        std::string key;
        std::string title;
        cPayTable table;
        qreal ratio = 1.0;
    };
    static std::string keyOf(const std::string& title, const cPayTable& table, qreal pixelRatio);
    // A task of the worker: draws the newest job waiting, if any.
    void drawNewest(const std::atomic<bool>& stop);

    mutable std::mutex m_mutex;
    std::deque<Job> m_jobs;  // newest first
    // Most recent first; a few tables at most.
    std::deque<std::pair<std::string, std::array<QImage, 5>>> m_drawn;
    cTaskThread m_worker;  // last: it may run with every other member made
};
