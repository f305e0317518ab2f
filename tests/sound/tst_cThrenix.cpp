// The worker-thread component: routines started by name on a thread of their
// own, requests made while one runs, stopping and releasing.
#include "cThrenix.h"

#include <QObject>
#include <QTest>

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
    Q_INVOKABLE void record(int value)
    {
        std::unique_lock<std::mutex> lock(m_lock);
        m_threads.push_back(std::this_thread::get_id());
        m_values.push_back(value);
        m_changed.notify_all();
        m_changed.wait(lock, [this] { return m_gateOpen; });
    }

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

    Q_INVOKABLE void fail(int) { throw std::runtime_error("routine failed"); }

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
        return m_changed.wait_for(lock, std::chrono::seconds(10), [&] { return m_values.size() >= count; });
    }
    bool waitForStart()
    {
        std::unique_lock<std::mutex> lock(m_lock);
        return m_changed.wait_for(lock, std::chrono::seconds(10), [&] { return m_started; });
    }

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

bool waitIdle(const cThrenix& worker)
{
    return QTest::qWaitFor([&] { return !worker.isRunning(); }, 10000);
}

}  // namespace

class tst_cThrenix : public QObject {
    Q_OBJECT

private slots:
    void runsTheNamedRoutineOnItsOwnThreadAndReturnsAtOnce()
    {
        Owner owner;
        cThrenix worker;
        QVERIFY(!worker.isRunning());
        // The argument arrives converted to the routine's type.
        QCOMPARE(worker.startRoutine(&owner, QStringLiteral("record"), QVariant(QStringLiteral("7"))), 0);
        // The routine is held at the gate, so startRoutine cannot have waited for it.
        QVERIFY(owner.waitForValues(1));
        QVERIFY(worker.isRunning());
        owner.openGate();
        QVERIFY(waitIdle(worker));
        QCOMPARE(owner.values(), std::vector<int>{7});
        QVERIFY(owner.threads().front() != std::this_thread::get_id());
        QVERIFY(!cThrenix::stopRequested());
    }

    void aRequestWaitsForTheRunningRoutineAndTheNewestWaitingOneWins()
    {
        Owner owner;
        cThrenix worker;
        worker.startRoutine(&owner, QStringLiteral("record"), 1);
        QVERIFY(owner.waitForValues(1));
        worker.startRoutine(&owner, QStringLiteral("record"), 2);
        worker.startRoutine(&owner, QStringLiteral("record"), 3);
        QCOMPARE(owner.values().size(), std::size_t{1});
        owner.openGate();
        QVERIFY(waitIdle(worker));
        QCOMPARE(owner.values(), (std::vector<int>{1, 3}));
        const auto threads = owner.threads();
        QCOMPARE(threads.front(), threads.back());  // one thread for every routine
    }

    void refusesWhatItCannotRun_data()
    {
        QTest::addColumn<QString>("routine");
        QTest::addColumn<QVariant>("argument");
        QTest::newRow("unknown name") << QStringLiteral("nosuchRoutine") << QVariant(0);
        QTest::newRow("name in other capitals") << QStringLiteral("Record") << QVariant(0);
        QTest::newRow("two parameters") << QStringLiteral("twoArguments") << QVariant(0);
        QTest::newRow("not invokable") << QStringLiteral("notInvokable") << QVariant(0);
        QTest::newRow("argument does not convert") << QStringLiteral("record") << QVariant(QStringLiteral("x"));
    }
    void refusesWhatItCannotRun()
    {
        QFETCH(QString, routine);
        QFETCH(QVariant, argument);
        Owner owner;
        cThrenix worker;
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, worker.startRoutine(&owner, routine, argument));
        QVERIFY(!worker.isRunning());
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, worker.startRoutine(nullptr, QStringLiteral("record"), 0));
    }

    void stopRoutineEndsTheRunningRoutineAndDropsTheWaitingOne()
    {
        Owner owner;
        cThrenix worker;
        QCOMPARE(worker.stopRoutine(0), 0);  // nothing to stop
        worker.startRoutine(&owner, QStringLiteral("untilStopped"), 0);
        QVERIFY(owner.waitForStart());
        worker.startRoutine(&owner, QStringLiteral("record"), 5);
        QCOMPARE(worker.stopRoutine(10000), 1);
        QVERIFY(owner.sawStop());
        QVERIFY(!worker.isRunning());
        owner.openGate();
        // The waiting request was dropped, and the thread still takes new ones.
        worker.startRoutine(&owner, QStringLiteral("record"), 6);
        QVERIFY(waitIdle(worker));
        QCOMPARE(owner.values(), std::vector<int>{6});
    }

    void aFailingRoutineLeavesTheThreadWorking()
    {
        Owner owner;
        owner.openGate();
        cThrenix worker;
        worker.startRoutine(&owner, QStringLiteral("fail"), 0);
        worker.startRoutine(&owner, QStringLiteral("record"), 8);
        QVERIFY(owner.waitForValues(1));
        QVERIFY(waitIdle(worker));
        QCOMPARE(owner.values(), std::vector<int>{8});
    }

    void releaseStopsTheRoutineAndRefusesLaterRequests()
    {
        Owner owner;
        cThrenix worker;
        worker.startRoutine(&owner, QStringLiteral("untilStopped"), 0);
        QVERIFY(owner.waitForStart());
        worker.release();
        QVERIFY(owner.sawStop());
        QVERIFY(!worker.isRunning());
        worker.release();  // a second release does nothing
        QVERIFY_THROWS_EXCEPTION(std::logic_error, worker.startRoutine(&owner, QStringLiteral("record"), 0));
    }
};

QTEST_GUILESS_MAIN(tst_cThrenix)
#include "tst_cThrenix.moc"
