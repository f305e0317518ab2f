#include "sound/cThrenix.h"

#include <QByteArray>
#include <QMetaObject>
#include <QObject>
#include <QString>

#include <chrono>
#include <stdexcept>

namespace {

// The stop flag of the component whose thread is the calling thread, if any.
thread_local const std::atomic<bool>* t_stopFlag = nullptr;

QMetaMethod findRoutine(const QObject& owner, const QString& routineName)
{
    const QByteArray name = routineName.toUtf8();
    const QMetaObject* meta = owner.metaObject();
    // Search from the most derived class down, so that a routine redefined
    // in a subclass wins.
    for (int i = meta->methodCount() - 1; i >= 0; --i) {
        const QMetaMethod method = meta->method(i);
        if (method.name() == name && method.parameterCount() == 1
            && method.access() == QMetaMethod::Public
            && (method.methodType() == QMetaMethod::Method
                || method.methodType() == QMetaMethod::Slot)) {
            return method;
        }
    }
    throw std::invalid_argument("cThrenix: " + std::string(meta->className())
                                + " has no public routine " + name.toStdString()
                                + " taking one argument");
}

}  // namespace

cThrenix::cThrenix()
    : m_thread([this] { run(); })
{
}

cThrenix::~cThrenix()
{
    release();
}

std::int32_t cThrenix::startRoutine(QObject* owner, const QString& routineName, const QVariant& arg)
{
    if (owner == nullptr)
        throw std::invalid_argument("cThrenix: no owner given");
    Request request{owner, findRoutine(*owner, routineName), arg};
    const QMetaType wanted = request.method.parameterMetaType(0);
    if (request.arg.metaType() != wanted && !request.arg.convert(wanted)) {
        throw std::invalid_argument("cThrenix: the argument does not convert to "
                                    + std::string(wanted.name()));
    }

    {
        std::lock_guard<std::mutex> lock(m_lock);
        if (m_released)
            throw std::logic_error("cThrenix: the component has been released");
        m_pending = std::move(request);
    }
    m_wake.notify_one();
    return 0;
}

std::int32_t cThrenix::stopRoutine(std::int32_t waitMs)
{
    std::unique_lock<std::mutex> lock(m_lock);
    const bool wasRunning = m_busy || m_pending.has_value();
    m_pending.reset();
    if (m_busy)
        m_stop.store(true);
    if (waitMs > 0)
        m_idle.wait_for(lock, std::chrono::milliseconds(waitMs), [this] { return !m_busy; });
    return wasRunning ? 1 : 0;
}

bool cThrenix::isRunning() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_busy || m_pending.has_value();
}

void cThrenix::release()
{
    {
        std::lock_guard<std::mutex> lock(m_lock);
        if (m_released)
            return;
        m_released = true;
        m_quit = true;
        m_pending.reset();
        m_stop.store(true);
    }
    m_wake.notify_one();
    if (m_thread.joinable())
        m_thread.join();
}

bool cThrenix::stopRequested()
{
    return t_stopFlag != nullptr && t_stopFlag->load();
}

void cThrenix::run()
{
    t_stopFlag = &m_stop;
    std::unique_lock<std::mutex> lock(m_lock);
    for (;;) {
        m_wake.wait(lock, [this] { return m_quit || m_pending.has_value(); });
        if (m_quit)
            break;
        Request request = std::move(*m_pending);
        m_pending.reset();
        m_busy = true;
        m_stop.store(false);
        lock.unlock();

        const QByteArray typeName = request.method.parameterTypeName(0);
        try {
            request.method.invoke(request.owner, Qt::DirectConnection,
                                  QGenericArgument(typeName.constData(), request.arg.constData()));
        } catch (...) {
            // A routine has no one to report to on this thread; the next
            // request must still run.
        }

        lock.lock();
        m_busy = false;
        m_idle.notify_all();
    }
    t_stopFlag = nullptr;
}
