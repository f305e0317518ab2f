/*
 * One worker thread takes tasks from a deque under a mutex. post wakes it; run moves each task out
 * and calls it without the lock held. m_busy and the idle condition let callers wait until the
 * queue is empty and no task runs. The stop flag is reset before each task, so stopCurrent reaches
 * only the task in progress.
 */
#include "jobs/cTaskThread.h"

cTaskThread::cTaskThread() : m_thread([this] { run(); }) {}

cTaskThread::~cTaskThread()
{
    stop();
}

bool cTaskThread::post(Task task)
{
    {
        const std::lock_guard lock(m_lock);
        if (m_quit)
            return false;
        m_tasks.push_back(std::move(task));
    }
    m_wake.notify_one();
    return true;
}

void cTaskThread::clear()
{
    std::deque<Task> dropped;  // destroyed outside the lock
    {
        const std::lock_guard lock(m_lock);
        dropped.swap(m_tasks);
        // With no task running, emptying the queue is enough to make the thread idle, so waiters
        // are woken here; while busy, run wakes them when the task returns.
        if (!m_busy)
            m_idle.notify_all();
    }
}

void cTaskThread::stopCurrent()
{
    const std::lock_guard lock(m_lock);
    if (m_busy)
        m_stopCurrent.store(true);
}

bool cTaskThread::idle() const
{
    const std::lock_guard lock(m_lock);
    return !m_busy && m_tasks.empty();
}

void cTaskThread::waitUntilIdle() const
{
    std::unique_lock lock(m_lock);
    m_idle.wait(lock, [this] { return !m_busy && m_tasks.empty(); });
}

bool cTaskThread::waitUntilIdle(std::chrono::milliseconds limit) const
{
    std::unique_lock lock(m_lock);
    return m_idle.wait_for(lock, limit, [this] { return !m_busy && m_tasks.empty(); });
}

void cTaskThread::stop()
{
    std::deque<Task> dropped;
    {
        const std::lock_guard lock(m_lock);
        m_quit = true;
        dropped.swap(m_tasks);
        m_stopCurrent.store(true);
    }
    m_wake.notify_one();
    if (m_thread.joinable())
        m_thread.join();
}

void cTaskThread::run()
{
    std::unique_lock lock(m_lock);
    for (;;) {
        m_wake.wait(lock, [this] { return m_quit || !m_tasks.empty(); });
        if (m_quit)
            break;
        Task task = std::move(m_tasks.front());
        m_tasks.pop_front();
        m_busy = true;
        // Reset per task, so a stopCurrent aimed at an earlier task does not end this one.
        m_stopCurrent.store(false);
        lock.unlock();
        try {
            // Called with the lock released, so post, clear and stopCurrent stay usable while the
            // task runs.
            task(m_stopCurrent);
        } catch (...) {
            // A task has no one to report to here; the next one still runs.
        }
        task = nullptr;  // what it holds goes before the thread is idle
        lock.lock();
        m_busy = false;
        m_idle.notify_all();
    }
    // stop emptied the queue, so idle waiters are woken on quit as well.
    m_busy = false;
    m_idle.notify_all();
}
