/*
 * Keeps one current run and a list of cancelled runs that may still be ending. A shared generation
 * counter decides which deliveries may still run: start and cancel both bump it, so results from
 * older runs are dropped on the owner's thread. Retired threads that have ended are joined at the
 * next start, and the rest are joined by wait().
 */
#include "jobs/cBackgroundJob.h"

cBackgroundJob::cBackgroundJob(QObject* owner) : m_owner(owner) {}

cBackgroundJob::~cBackgroundJob()
{
    stop();
}

void cBackgroundJob::start(Work work)
{
    // Joins the retired runs that have already ended, so the list does not grow with every start.
    joinEnded();
    cancel();
    const std::uint64_t generation = ++m_state->generation;
    auto run = std::unique_ptr<cRun>(new cRun(m_owner, m_state, generation));
    cRun& r = *run;
    // The run lives on the heap, so the reference r held by the thread stays valid after the
    // unique_ptr moves into m_current.
    r.m_thread = std::thread([&r, work = std::move(work)] {
        try {
            work(r);
        } catch (...) {
            // Cancelled, or work that cannot be done: its run ends with nothing to show.
        }
        // This is set only after the work returns, so joinEnded joins only a thread that is about
        // to finish.
        r.m_ended.store(true);
    });
    m_current = std::move(run);
}

void cBackgroundJob::cancel()
{
    ++m_state->generation;
    if (m_current) {
        m_current->m_cancel.store(true);
        m_retired.push_back(std::move(m_current));
    }
}

void cBackgroundJob::wait()
{
    if (m_current && m_current->m_thread.joinable())
        m_current->m_thread.join();
    for (const std::unique_ptr<cRun>& run : m_retired) {
        if (run->m_thread.joinable())
            run->m_thread.join();
    }
    m_retired.clear();
}

void cBackgroundJob::stop()
{
    cancel();
    wait();
}

bool cBackgroundJob::running() const
{
    return m_current && !m_current->m_ended.load();
}

void cBackgroundJob::joinEnded()
{
    std::erase_if(m_retired, [](const std::unique_ptr<cRun>& run) {
        if (!run->m_ended.load())
            return false;
        run->m_thread.join();
        return true;
    });
}
