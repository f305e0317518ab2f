// The worker-thread component: routines started by name on a thread of their
// own, requests made while one runs, stopping and releasing.
#include "sound/cThrenix.h"

#include "SoundTestSupport.h"

#include <QObject>

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

// A routine owner whose routines can be held at a gate until the test opens it.
class Owner : public QObject {
    Q_OBJECT

public:
    // Runs on the worker thread. It records the value and the thread, wakes any waiters, then
    // blocks until openGate. This keeps the worker busy so tests can make requests while a routine
    // runs; once the gate is open, later calls return at once.
    Q_INVOKABLE void record(int value)
    {
        std::unique_lock<std::mutex> lock(m_lock);
        m_threads.push_back(std::this_thread::get_id());
        m_values.push_back(value);
        m_changed.notify_all();
        m_changed.wait(lock, [this] { return m_gateOpen; });
    }

    // Polls the worker's stop flag every millisecond. m_sawStop is set only after the flag turned
    // true, so reading it after stopRoutine or release returns shows that the stop reached the
    // routine.
    Q_INVOKABLE void untilStopped(int)
    {
        {
            std::lock_guard<std::mutex> lock(m_lock);
            m_started = true;
            m_changed.notify_all();
        }
        while (!cThrenix::stopRequested())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        std::lock_guard<std::mutex> lock(m_lock);
        m_sawStop = true;
    }

    // Throws, so a test can show the worker outlives a routine that fails.
    Q_INVOKABLE void fail(int) { throw std::runtime_error("routine failed"); }

    // These two exist only as targets the worker must refuse.
    Q_INVOKABLE void twoArguments(int, int) {}
    void notInvokable(int) {}

    void openGate()
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_gateOpen = true;
        m_changed.notify_all();
    }

    // Waits until count values have been recorded (or untilStopped started).
    bool waitForValues(std::size_t count)
    {
        std::unique_lock<std::mutex> lock(m_lock);
        // Returns false if ten seconds pass first, so a hung worker fails the test instead of
        // blocking it.
        return m_changed.wait_for(lock, std::chrono::seconds(10), [&] { return m_values.size() >= count; });
    }
    bool waitForStart()
    {
        std::unique_lock<std::mutex> lock(m_lock);
        return m_changed.wait_for(lock, std::chrono::seconds(10), [&] { return m_started; });
    }

    // Copies under the lock, since the worker thread may still append.
    std::vector<int> values()
    {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_values;
    }
    std::vector<std::thread::id> threads()
    {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_threads;
    }
    bool sawStop()
    {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_sawStop;
    }

private:
    std::mutex m_lock;
    std::condition_variable m_changed;
    std::vector<int> m_values;
    std::vector<std::thread::id> m_threads;
    bool m_gateOpen = false;
    bool m_started = false;
    bool m_sawStop = false;
};

// Polls isRunning within waitFor's default limit of ten seconds.
bool waitIdle(const cThrenix& worker)
{
    return soundtest::waitFor([&] { return !worker.isRunning(); });
}

}  // namespace

TEST(cThrenix, RunsTheNamedRoutineOnItsOwnThreadAndReturnsAtOnce)
{
    Owner owner;
    cThrenix worker;
    EXPECT_FALSE(worker.isRunning());
    // The argument arrives converted to the routine's type.
    EXPECT_EQ(worker.startRoutine(&owner, QStringLiteral("record"), QVariant(QStringLiteral("7"))), 0);
    // The routine is held at the gate, so startRoutine cannot have waited for it.
    ASSERT_TRUE(owner.waitForValues(1));
    EXPECT_TRUE(worker.isRunning());
    owner.openGate();
    ASSERT_TRUE(waitIdle(worker));
    EXPECT_EQ(owner.values(), std::vector<int>{7});
    EXPECT_NE(owner.threads().front(), std::this_thread::get_id());
    // Outside a stop, the flag reads false on the test thread.
    EXPECT_FALSE(cThrenix::stopRequested());
}

TEST(cThrenix, ARequestWaitsForTheRunningRoutineAndTheNewestWaitingOneWins)
{
    Owner owner;
    cThrenix worker;
    worker.startRoutine(&owner, QStringLiteral("record"), 1);
    ASSERT_TRUE(owner.waitForValues(1));
    // Both requests arrive while 1 is held at the gate. Only 3, the newest, runs afterwards, and
    // the size check shows that neither started early.
    worker.startRoutine(&owner, QStringLiteral("record"), 2);
    worker.startRoutine(&owner, QStringLiteral("record"), 3);
    EXPECT_EQ(owner.values().size(), 1u);
    owner.openGate();
    ASSERT_TRUE(waitIdle(worker));
    EXPECT_EQ(owner.values(), (std::vector<int>{1, 3}));
    const auto threads = owner.threads();
    EXPECT_EQ(threads.front(), threads.back());  // one thread for every routine
}

TEST(cThrenix, RefusesWhatItCannotRun)
{
    const struct {
        const char* why;
        QString routine;
        QVariant argument;
    } cases[] = {
        {"unknown name", QStringLiteral("nosuchRoutine"), QVariant(0)},
        {"name in other capitals", QStringLiteral("Record"), QVariant(0)},
        {"two parameters", QStringLiteral("twoArguments"), QVariant(0)},
        {"not invokable", QStringLiteral("notInvokable"), QVariant(0)},
        {"argument does not convert", QStringLiteral("record"), QVariant(QStringLiteral("x"))},
    };
    Owner owner;
    cThrenix worker;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // Every refusal is an exception thrown from startRoutine on the calling thread, and the
        // worker stays idle.
        EXPECT_THROW(worker.startRoutine(&owner, c.routine, c.argument), std::invalid_argument);
        EXPECT_FALSE(worker.isRunning());
    }
    EXPECT_THROW(worker.startRoutine(nullptr, QStringLiteral("record"), 0), std::invalid_argument);
}

TEST(cThrenix, StopRoutineEndsTheRunningRoutineAndDropsTheWaitingOne)
{
    Owner owner;
    cThrenix worker;
    // With nothing running, stopRoutine returns 0 at once, even with a zero limit.
    EXPECT_EQ(worker.stopRoutine(0), 0);  // nothing to stop
    worker.startRoutine(&owner, QStringLiteral("untilStopped"), 0);
    ASSERT_TRUE(owner.waitForStart());
    worker.startRoutine(&owner, QStringLiteral("record"), 5);
    // Returns 1 once the running routine has ended within the limit. The waiting request for 5 is
    // discarded, which values() confirms later.
    EXPECT_EQ(worker.stopRoutine(10000), 1);
    EXPECT_TRUE(owner.sawStop());
    EXPECT_FALSE(worker.isRunning());
    owner.openGate();
    // The waiting request was dropped, and the thread still takes new ones.
    worker.startRoutine(&owner, QStringLiteral("record"), 6);
    ASSERT_TRUE(waitIdle(worker));
    EXPECT_EQ(owner.values(), std::vector<int>{6});
}

TEST(cThrenix, AFailingRoutineLeavesTheThreadWorking)
{
    Owner owner;
    // Opened first so that record returns at once and the worker can go idle.
    owner.openGate();
    cThrenix worker;
    worker.startRoutine(&owner, QStringLiteral("fail"), 0);
    ASSERT_TRUE(waitIdle(worker));
    worker.startRoutine(&owner, QStringLiteral("record"), 8);
    ASSERT_TRUE(owner.waitForValues(1));
    ASSERT_TRUE(waitIdle(worker));
    EXPECT_EQ(owner.values(), std::vector<int>{8});
}

TEST(cThrenix, ReleaseStopsTheRoutineAndRefusesLaterRequests)
{
    Owner owner;
    cThrenix worker;
    worker.startRoutine(&owner, QStringLiteral("untilStopped"), 0);
    ASSERT_TRUE(owner.waitForStart());
    // release returns only after untilStopped has seen the stop flag and ended.
    worker.release();
    EXPECT_TRUE(owner.sawStop());
    EXPECT_FALSE(worker.isRunning());
    worker.release();  // a second release does nothing
    // After release, even a valid routine is refused, with logic_error instead of
    // invalid_argument.
    EXPECT_THROW(worker.startRoutine(&owner, QStringLiteral("record"), 0), std::logic_error);
}

#include "tst_cThrenix.moc"
