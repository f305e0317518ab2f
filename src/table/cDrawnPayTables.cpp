/*
 * Each request queues a job keyed by the title, pixel ratio, five-credit royal flag and every
 * row's name and pay, then posts one worker task. Each task takes the newest queued job, draws its
 * five bet pictures and, only when all five succeed, puts them at the front of a small cache kept
 * most recent first. picture() reads that cache under the same mutex that guards the queue, so
 * m_jobs and m_drawn are the only state the user-interface thread and the worker share. drawn()
 * goes out through a queued call, so it runs in this object's thread.
 */
#include "table/cDrawnPayTables.h"

#include "drawing/PayTablePicture.h"

#include <QMetaObject>

#include <algorithm>

namespace {

// At most six tables stay drawn: the seventh drawn pushes the least recently drawn table off the
// back.
constexpr std::size_t kKeptTables = 6;

}  // namespace

cDrawnPayTables::cDrawnPayTables(QObject* parent) : QObject(parent) {}

cDrawnPayTables::~cDrawnPayTables()
{
    {
        // Emptying the queue under the lock before stopping means any task still posted finds no
        // job and returns at once.
        const std::lock_guard lock(m_mutex);
        m_jobs.clear();
    }
    m_worker.stop();
}

std::string cDrawnPayTables::keyOf(const std::string& title, const cPayTable& table, qreal pixelRatio)
{
    // Two tables with the same title, ratio, royal option and the same name and pay in every row
    // share one key, and so share pictures.
    std::string key = title + '\n' + std::to_string(pixelRatio) + (table.fiveCreditRoyal() ? "\nfive-credit royal" : "");
    for (const constants::PayRow& row : table.rows())
        key += '\n' + std::string(row.handName) + '=' + std::to_string(row.perCredit);
    return key;
}

void cDrawnPayTables::request(const std::string& title, const cPayTable& table, qreal pixelRatio)
{
    std::string key = keyOf(title, table, pixelRatio);
    {
        const std::lock_guard lock(m_mutex);
        for (const auto& drawn : m_drawn) {
            if (drawn.first == key)
                return;
        }
        // A table already waiting is moved to the front instead of being queued twice; the extra
        // task posted for it later finds no job and returns.
        const auto queued = std::find_if(m_jobs.begin(), m_jobs.end(), [&key](const Job& j) { return j.key == key; });
        if (queued != m_jobs.end())
            m_jobs.erase(queued);
        m_jobs.push_front(Job{std::move(key), title, table, pixelRatio});
    }
    // One task per request: each draws the newest job waiting, so the jobs
    // go newest first whatever their order of coming.
    m_worker.post([this](const std::atomic<bool>& stop) { drawNewest(stop); });
}

QImage cDrawnPayTables::picture(const std::string& title, const cPayTable& table, std::int16_t bet,
                                qreal pixelRatio) const
{
    // Bets outside 1..5 answer a null picture instead of indexing past the array; bet 3 reads
    // pictures[2].
    if (bet < 1 || bet > 5)
        return {};
    const std::string key = keyOf(title, table, pixelRatio);
    const std::lock_guard lock(m_mutex);
    for (const auto& drawn : m_drawn) {
        if (drawn.first == key)
            return drawn.second[static_cast<std::size_t>(bet - 1)];
    }
    return {};
}

void cDrawnPayTables::waitUntilDrawn()
{
    m_worker.waitUntilIdle();
}

void cDrawnPayTables::drawNewest(const std::atomic<bool>& stop)
{
    Job job;
    {
        const std::lock_guard lock(m_mutex);
        if (m_jobs.empty())
            return;  // drawn by an earlier task (its request came again)
        job = std::move(m_jobs.front());
        m_jobs.pop_front();
    }
    std::array<QImage, 5> pictures;
    bool whole = true;
    // stop is checked after each picture, so the destructor waits at most for the picture being
    // drawn.
    for (std::int16_t bet = 1; bet <= 5; ++bet) {
        try {
            pictures[static_cast<std::size_t>(bet - 1)] = drawing::payTablePicture(job.title, job.table, bet, job.ratio);
        } catch (const std::exception&) {
            whole = false;  // a table no picture can show stays without one
        }
        if (stop)
            return;  // the owner is going: after the picture in hand
    }
    // A table with any bet that failed is not kept, so picture() goes on answering null for it and
    // drawn() is not emitted.
    if (!whole)
        return;
    {
        const std::lock_guard lock(m_mutex);
        m_drawn.emplace_front(std::move(job.key), std::move(pictures));
        if (m_drawn.size() > kKeptTables)
            m_drawn.pop_back();
    }
    QMetaObject::invokeMethod(this, [this] { emit drawn(); }, Qt::QueuedConnection);
}
