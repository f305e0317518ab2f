#pragma once

#include "jobs/cTaskThread.h"

#include <QMetaMethod>
#include <QVariant>

#include <cstdint>
#include <mutex>

class QObject;
class QString;

// A worker thread that runs one public routine of an object, named by its
// name, on a thread of its own.
//
// The thread is created with the object and waits for requests.
// startRoutine() looks the routine up in the owner's meta-object (it must be a
// Q_INVOKABLE method or a public slot taking one argument), queues it and
// returns at once. A request made while a routine still runs waits for it to
// return; a newer waiting request replaces an older one that has not started.
// stopRoutine() asks the running routine to end: a routine that can take long
// polls cThrenix::stopRequested() and returns when it becomes true.
//
// The owner must outlive every routine it has been asked to run: stop and
// release the component before the owner goes.
class cThrenix {
public:
    // Starts the thread; throws std::system_error when it cannot be created.
    cThrenix();
    ~cThrenix();

    cThrenix(const cThrenix&) = delete;
    cThrenix& operator=(const cThrenix&) = delete;

    // Runs owner->routineName(arg) on the component's thread and returns at
    // once with 0. Throws std::invalid_argument when the owner has no public
    // routine of that name taking one argument or arg does not convert to the
    // argument's type, and std::logic_error after release().
    std::int32_t startRoutine(QObject* owner, const QString& routineName, const QVariant& arg);

    // Asks the running routine to end and drops a request that has not yet
    // started. Waits up to waitMs milliseconds for the routine to return
    // (0: returns at once). Returns 1 when a routine was running or waiting,
    // 0 otherwise.
    std::int32_t stopRoutine(std::int32_t waitMs);

    // True from a startRoutine() until that routine has returned (or was
    // dropped by stopRoutine()).
    bool isRunning() const;

    // Stops any routine, ends the thread and waits for it. Idempotent; the
    // destructor releases too.
    void release();

    // On a cThrenix thread: whether the routine now running has been asked to
    // end. False on any other thread.
    static bool stopRequested();

private:
    mutable std::mutex m_lock;  // a request and the release, one at a time
    bool m_released = false;
    // The thread: at most one routine waiting (a newer request clears the
    // queue before it posts), the running one stopped through its task's flag.
    cTaskThread m_thread;
};
