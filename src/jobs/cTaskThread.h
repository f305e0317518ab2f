#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

// A thread that lives as long as its owner and runs the tasks posted to it
// one after the other, in the order they were posted. Each task is handed a
// stop flag: stopCurrent() (and the end of the thread) raise it, and a task
// that takes long polls it and returns early. clear() drops the tasks that
// have not started; stop() drops them, stops the one running and joins the
// thread; the destructor stops. Every member may be called from any thread
// but the task thread's own (a task that waited for the thread would wait
// for itself).
class cTaskThread {
public:
    using Task = std::function<void(const std::atomic<bool>& stop)>;

    // Starts the thread; throws std::system_error when it cannot be made.
    cTaskThread();
    ~cTaskThread();

    cTaskThread(const cTaskThread&) = delete;
    cTaskThread& operator=(const cTaskThread&) = delete;

    // Queues task after the others; false (and nothing queued) once stopped.
    bool post(Task task);
    // Drops the tasks that have not started.
    void clear();
    // Raises the stop flag of the task running, if any.
    void stopCurrent();
    // No task is running and none is waiting.
    bool idle() const;
    // Waits until idle(); with a limit, false when it ran out first.
    void waitUntilIdle() const;
    bool waitUntilIdle(std::chrono::milliseconds limit) const;
    // Drops the waiting tasks, stops the one running and joins the thread.
    // Idempotent.
    void stop();

private:
    void run();

    mutable std::mutex m_lock;
    std::condition_variable m_wake;         // a task is posted, or the end
    mutable std::condition_variable m_idle; // a task has returned
    std::deque<Task> m_tasks;
    bool m_busy = false;
    bool m_quit = false;
    std::atomic<bool> m_stopCurrent{false};
    std::thread m_thread;  // last: it starts with every other member made
};
