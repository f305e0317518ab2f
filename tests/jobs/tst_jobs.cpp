// The background-job helpers: where a job's work runs and where its result
// lands, that a superseded or cancelled job never tells its result, that an
// owner going away while its job runs waits for the job's thread, and that
// a task thread runs its tasks in order and stops them when told.
#include "jobs/cBackgroundJob.h"
#include "jobs/cTaskThread.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

// Runs the event loop until done() holds or ten seconds pass; done()'s last word.
bool processUntil(const std::function<bool()>& done)
{
    QDeadlineTimer deadline(10s);
    while (!done() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
    return done();
}

// Runs the event loop for a while, so that anything queued has its chance.
void drainEvents()
{
    for (int i = 0; i < 20; ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(1);
    }
}

// Holds a job's work until opened.
class Gate {
public:
    void open() { m_promise.set_value(); }
    void pass() const { m_future.wait(); }
    bool passed() const { return m_future.wait_for(0s) == std::future_status::ready; }

private:
    std::promise<void> m_promise;
    std::shared_future<void> m_future = m_promise.get_future().share();
};

TEST(BackgroundJob, WorkRunsOffTheOwnersThreadAndItsResultLandsOnIt)
{
    QObject owner;
    cBackgroundJob job(&owner);
    std::atomic<QThread*> workThread{nullptr};
    QThread* deliveredOn = nullptr;
    int delivered = 0;

    job.start([&](const cBackgroundJob::cRun& run) {
        workThread = QThread::currentThread();
        run.deliver([&] {
            deliveredOn = QThread::currentThread();
            ++delivered;
        });
        run.deliver([&] { delivered *= 10; });  // a second one, after the first
    });
    ASSERT_TRUE(processUntil([&] { return delivered == 10; }));
    EXPECT_NE(workThread.load(), owner.thread());
    EXPECT_EQ(deliveredOn, owner.thread());

    // The run has ended by itself: running() says so.
    ASSERT_TRUE(processUntil([&] { return !job.running(); }));
}

TEST(BackgroundJob, ResultReachesAnOwnerOnAnotherThread)
{
    // The owner lives on a thread of its own with its own event loop: the
    // result goes there, not to the thread that started the job.
    QThread ownerThread;
    ownerThread.start();
    QObject owner;
    owner.moveToThread(&ownerThread);
    std::promise<QThread*> deliveredOn;
    {
        cBackgroundJob job(&owner);
        job.start([&](const cBackgroundJob::cRun& run) {
            run.deliver([&] { deliveredOn.set_value(QThread::currentThread()); });
        });
        auto answer = deliveredOn.get_future();
        ASSERT_EQ(answer.wait_for(10s), std::future_status::ready);
        EXPECT_EQ(answer.get(), &ownerThread);
    }
    ownerThread.quit();
    ownerThread.wait();
}

TEST(BackgroundJob, SupersededOrCancelledRunsNeverDeliver)
{
    // How the first run's result is made stale: by a newer start() while the
    // run works, or by cancel() after its result was queued but before the
    // owner's event loop came to it.
    enum class Stale { byNewerStart, byCancelAfterQueued, byStopAfterQueued };
    for (const Stale how : {Stale::byNewerStart, Stale::byCancelAfterQueued, Stale::byStopAfterQueued}) {
        SCOPED_TRACE(static_cast<int>(how));
        QObject owner;
        cBackgroundJob job(&owner);
        Gate gate;
        std::atomic<bool> firstSawCancel{false};
        std::atomic<bool> firstQueued{false};
        int firstDelivered = 0;
        int secondDelivered = 0;

        job.start([&](const cBackgroundJob::cRun& run) {
            gate.pass();
            firstSawCancel = run.cancelled();
            // Delivers whatever it saw: the job alone must drop it.
            run.deliver([&] { ++firstDelivered; });
            firstQueued = true;
        });
        if (how == Stale::byNewerStart) {
            // start() returns while the first run is still held: it never
            // waits for the run it supersedes.
            job.start([&](const cBackgroundJob::cRun& run) { run.deliver([&] { ++secondDelivered; }); });
            EXPECT_FALSE(gate.passed());
            gate.open();
            ASSERT_TRUE(processUntil([&] { return secondDelivered == 1; }));
            job.wait();
            EXPECT_TRUE(firstSawCancel);
        } else {
            gate.open();
            while (!firstQueued)
                QThread::msleep(1);
            if (how == Stale::byCancelAfterQueued) {
                job.cancel();
                EXPECT_FALSE(job.running());
            } else {
                job.stop();
            }
        }
        drainEvents();
        EXPECT_EQ(firstDelivered, 0);
        EXPECT_EQ(secondDelivered, how == Stale::byNewerStart ? 1 : 0);
    }
}

TEST(BackgroundJob, CancelRaisesTheFlagTheWorkPolls)
{
    QObject owner;
    cBackgroundJob job(&owner);
    std::atomic<bool> started{false};
    std::atomic<bool> stoppedByFlag{false};
    job.start([&](const cBackgroundJob::cRun& run) {
        started = true;
        const std::atomic<bool>* flag = run.cancelFlag();
        while (!*flag)
            std::this_thread::sleep_for(1ms);
        stoppedByFlag = run.cancelled();
    });
    while (!started)
        QThread::msleep(1);
    EXPECT_TRUE(job.running());
    job.stop();
    EXPECT_TRUE(stoppedByFlag);
    EXPECT_FALSE(job.running());
}

TEST(BackgroundJob, WorkThatThrowsEndsItsRunOnly)
{
    QObject owner;
    cBackgroundJob job(&owner);
    job.start([](const cBackgroundJob::cRun&) { throw std::runtime_error("no figures"); });
    ASSERT_TRUE(processUntil([&] { return !job.running(); }));
    bool delivered = false;
    job.start([&](const cBackgroundJob::cRun& run) { run.deliver([&] { delivered = true; }); });
    EXPECT_TRUE(processUntil([&] { return delivered; }));
}

// An owner whose job works on its members until told to stop, as the
// windows' workers do.
class Owner : public QObject {
public:
    explicit Owner(std::shared_ptr<std::atomic<int>> ended) : m_ended(std::move(ended)) {}
    ~Owner() override { m_job.stop(); }

    void startCounting(int runs)
    {
        for (int i = 0; i < runs; ++i) {
            m_job.start([this, ended = m_ended](const cBackgroundJob::cRun& run) {
                while (!run.cancelled()) {
                    ++m_counted;  // a member: it must still be there
                    run.deliver([this] { ++m_heard; });
                    std::this_thread::sleep_for(1ms);
                }
                ++*ended;
            });
        }
    }
    int counted() const { return m_counted; }
    int heard() const { return m_heard; }

private:
    std::shared_ptr<std::atomic<int>> m_ended;
    std::atomic<int> m_counted{0};
    int m_heard = 0;
    cBackgroundJob m_job{this};
};

TEST(BackgroundJob, AnOwnerGoingWhileItsJobsRunJoinsThem)
{
    auto ended = std::make_shared<std::atomic<int>>(0);
    auto owner = std::make_unique<Owner>(ended);
    owner->startCounting(3);  // two superseded runs still winding down, one current
    ASSERT_TRUE(processUntil([&] { return owner->heard() > 0 && owner->counted() > 5; }));
    owner.reset();
    // Every run's thread was joined before the owner's members went.
    EXPECT_EQ(ended->load(), 3);
    // Deliveries still queued for the owner went with it.
    drainEvents();
}

TEST(BackgroundJob, WithoutAnOwnerWaitFindsTheWorksEnd)
{
    cBackgroundJob job;
    std::atomic<bool> done{false};
    job.start([&](const cBackgroundJob::cRun& run) {
        std::this_thread::sleep_for(20ms);
        run.deliver([] { FAIL() << "nothing is delivered without an owner"; });
        done = true;
    });
    job.wait();
    EXPECT_TRUE(done);
    EXPECT_FALSE(job.running());
    drainEvents();
}

TEST(TaskThread, RunsTasksOneAfterAnotherInTheirOrder)
{
    cTaskThread tasks;
    std::vector<int> order;  // touched by the task thread only, read after idle
    std::atomic<int> inside{0};
    std::atomic<bool> overlapped{false};
    std::mutex threadsLock;
    std::vector<std::thread::id> threads;
    for (int i = 0; i < 200; ++i) {
        tasks.post([&, i](const std::atomic<bool>&) {
            if (++inside > 1)
                overlapped = true;
            order.push_back(i);
            {
                const std::lock_guard lock(threadsLock);
                threads.push_back(std::this_thread::get_id());
            }
            --inside;
        });
    }
    tasks.waitUntilIdle();
    EXPECT_TRUE(tasks.idle());
    EXPECT_FALSE(overlapped);
    ASSERT_EQ(order.size(), 200u);
    for (int i = 0; i < 200; ++i)
        EXPECT_EQ(order[static_cast<std::size_t>(i)], i);
    const std::lock_guard lock(threadsLock);
    for (const std::thread::id id : threads) {
        EXPECT_EQ(id, threads.front());
        EXPECT_NE(id, std::this_thread::get_id());
    }
}

TEST(TaskThread, ClearDropsWaitingTasksAndStopCurrentStopsTheRunningOne)
{
    cTaskThread tasks;
    std::atomic<bool> started{false};
    std::atomic<bool> firstStopped{false};
    std::atomic<int> laterRan{0};
    std::atomic<bool> nextSawStop{true};
    tasks.post([&](const std::atomic<bool>& stop) {
        started = true;
        while (!stop)
            std::this_thread::sleep_for(1ms);
        firstStopped = true;
    });
    for (int i = 0; i < 3; ++i)
        tasks.post([&](const std::atomic<bool>&) { ++laterRan; });
    while (!started)
        std::this_thread::sleep_for(1ms);
    EXPECT_FALSE(tasks.idle());
    // Not idle while the first task runs: a limited wait runs out.
    EXPECT_FALSE(tasks.waitUntilIdle(20ms));
    tasks.clear();
    tasks.stopCurrent();
    EXPECT_TRUE(tasks.waitUntilIdle(10s));
    EXPECT_TRUE(firstStopped);
    EXPECT_EQ(laterRan.load(), 0);

    // The flag was the stopped task's: the next one starts with it down.
    tasks.post([&](const std::atomic<bool>& stop) { nextSawStop = stop.load(); });
    tasks.waitUntilIdle();
    EXPECT_FALSE(nextSawStop);
}

TEST(TaskThread, StopEndsTheRunningTaskDropsTheRestAndRefusesMore)
{
    std::atomic<bool> started{false};
    std::atomic<bool> sawStop{false};
    std::atomic<int> laterRan{0};
    auto tasks = std::make_unique<cTaskThread>();
    tasks->post([&](const std::atomic<bool>& stop) {
        started = true;
        while (!stop)
            std::this_thread::sleep_for(1ms);
        sawStop = true;
    });
    tasks->post([&](const std::atomic<bool>&) { ++laterRan; });
    while (!started)
        std::this_thread::sleep_for(1ms);
    tasks->stop();
    EXPECT_TRUE(sawStop);
    EXPECT_FALSE(tasks->post([&](const std::atomic<bool>&) { ++laterRan; }));
    EXPECT_TRUE(tasks->idle());
    tasks.reset();  // a second stop, by the destructor
    EXPECT_EQ(laterRan.load(), 0);
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
