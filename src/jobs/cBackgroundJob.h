#pragma once

#include <QMetaObject>
#include <QObject>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

// Work asked for by the user-interface thread and done off it, one request
// at a time: a chart, a figure, a list of lines. start() runs the work on a
// thread of its own and returns at once; a newer start() cancels the run in
// progress and leaves it to end by itself (it is joined later, never waited
// for by a start). The work hands its result back with cRun::deliver(),
// which queues it to the owner's thread; there it runs only if no newer
// start() or cancel() came in between, so a stale result is never seen.
// The destructor cancels every run and joins its thread.
//
// The owner is the QObject whose thread the results go to; the job is a
// member of it (or of an object it outlives), so every run has been joined
// before the owner goes. Without an owner nothing is delivered: the job
// only runs work off the calling thread (and wait() finds its end).
// start(), cancel(), stop() and running() are for one thread, the owner's
// as a rule; wait() may be called from another while no start() can come.
class cBackgroundJob {
public:
    // What the work of one run is handed.
    class cRun {
    public:
        // Whether this run has been cancelled or superseded; long work polls
        // it and returns early.
        bool cancelled() const { return m_cancel.load(); }
        // The same, for code that takes a cancel flag (the analysis does).
        const std::atomic<bool>* cancelFlag() const { return &m_cancel; }

        // Runs result() on the owner's thread, later, from its event loop,
        // unless by then a newer run was started or the job was cancelled or
        // stopped. Any number of deliveries per run, in their order.
        template <typename Result>
        void deliver(Result&& result) const
        {
            if (!m_owner)
                return;
            QMetaObject::invokeMethod(
                m_owner,
                [state = m_state, generation = m_generation, result = std::forward<Result>(result)]() mutable {
                    if (state->generation.load() == generation)
                        result();
                },
                Qt::QueuedConnection);
        }

    private:
        friend class cBackgroundJob;
        struct State {
            std::atomic<std::uint64_t> generation{0};
        };
        cRun(QObject* owner, std::shared_ptr<State> state, std::uint64_t generation)
            : m_owner(owner), m_state(std::move(state)), m_generation(generation)
        {
        }

        QObject* m_owner;
        std::shared_ptr<State> m_state;
        std::uint64_t m_generation;
        std::atomic<bool> m_cancel{false};
        std::atomic<bool> m_ended{false};
        std::thread m_thread;
    };
    using Work = std::function<void(const cRun&)>;

    explicit cBackgroundJob(QObject* owner = nullptr);
    ~cBackgroundJob();

    cBackgroundJob(const cBackgroundJob&) = delete;
    cBackgroundJob& operator=(const cBackgroundJob&) = delete;

    // Runs work on a thread of its own; the run in progress, if any, is
    // cancelled first (and its deliveries from now on dropped). An exception
    // the work lets out ends its run and nothing else. Throws
    // std::system_error when no thread can be made.
    void start(Work work);
    // Cancels the run in progress and drops its deliveries; returns at once.
    void cancel();
    // Waits for every run to end, without cancelling any.
    void wait();
    // Cancels every run and waits for their threads.
    void stop();
    // True from start() until the work of that run has returned, unless it
    // was cancelled or superseded meanwhile.
    bool running() const;

private:
    // Joins the runs that have ended.
    void joinEnded();

    QObject* m_owner;
    std::shared_ptr<cRun::State> m_state = std::make_shared<cRun::State>();
    std::unique_ptr<cRun> m_current;
    std::vector<std::unique_ptr<cRun>> m_retired;  // cancelled, perhaps still ending
};
