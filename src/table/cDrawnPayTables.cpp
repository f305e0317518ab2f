#include "table/cDrawnPayTables.h"

#include "drawing/PayTablePicture.h"

#include <QMetaObject>

#include <algorithm>

namespace {

constexpr std::size_t kKeptTables = 6;

}  // namespace

cDrawnPayTables::cDrawnPayTables(QObject* parent) : QObject(parent), m_worker([this] { run(); }) {}

cDrawnPayTables::~cDrawnPayTables()
{
    {
        const std::lock_guard lock(m_mutex);
        m_stop = true;
        m_jobs.clear();
    }
    m_wake.notify_all();
    m_worker.join();
}

std::string cDrawnPayTables::keyOf(const std::string& title, const cPayTable& table, qreal pixelRatio)
{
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
        const auto queued = std::find_if(m_jobs.begin(), m_jobs.end(), [&key](const Job& j) { return j.key == key; });
        if (queued != m_jobs.end())
            m_jobs.erase(queued);
        m_jobs.push_front(Job{std::move(key), title, table, pixelRatio});
    }
    m_wake.notify_one();
}

QImage cDrawnPayTables::picture(const std::string& title, const cPayTable& table, std::int16_t bet,
                                qreal pixelRatio) const
{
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
    std::unique_lock lock(m_mutex);
    m_idle.wait(lock, [this] { return m_jobs.empty() && !m_busy; });
}

void cDrawnPayTables::run()
{
    for (;;) {
        Job job;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stop || !m_jobs.empty(); });
            if (m_stop)
                return;
            job = std::move(m_jobs.front());
            m_jobs.pop_front();
            m_busy = true;
        }
        std::array<QImage, 5> pictures;
        bool whole = true;
        for (std::int16_t bet = 1; bet <= 5; ++bet) {
            try {
                pictures[static_cast<std::size_t>(bet - 1)] = drawing::payTablePicture(job.title, job.table, bet, job.ratio);
            } catch (const std::exception&) {
                whole = false;  // a table no picture can show stays without one
            }
            const std::lock_guard lock(m_mutex);
            if (m_stop)
                return;
        }
        {
            const std::lock_guard lock(m_mutex);
            if (whole) {
                m_drawn.emplace_front(std::move(job.key), std::move(pictures));
                if (m_drawn.size() > kKeptTables)
                    m_drawn.pop_back();
            }
            m_busy = false;
        }
        m_idle.notify_all();
        if (whole)
            QMetaObject::invokeMethod(this, [this] { emit drawn(); }, Qt::QueuedConnection);
    }
}
