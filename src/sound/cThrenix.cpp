#include "sound/cThrenix.h"

#include <QByteArray>
#include <QMetaObject>
#include <QObject>
#include <QString>

#include <atomic>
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

cThrenix::cThrenix() = default;

cThrenix::~cThrenix()
{
    release();
}

std::int32_t cThrenix::startRoutine(QObject* owner, const QString& routineName, const QVariant& arg)
{
    if (owner == nullptr)
        throw std::invalid_argument("cThrenix: no owner given");
    const QMetaMethod method = findRoutine(*owner, routineName);
    QVariant argument = arg;
    const QMetaType wanted = method.parameterMetaType(0);
    if (argument.metaType() != wanted && !argument.convert(wanted)) {
        throw std::invalid_argument("cThrenix: the argument does not convert to "
                                    + std::string(wanted.name()));
    }

    std::lock_guard<std::mutex> lock(m_lock);
    if (m_released)
        throw std::logic_error("cThrenix: the component has been released");
    m_thread.clear();  // a request that has not started gives way to this one
    m_thread.post([owner, method, argument](const std::atomic<bool>& stop) {
        t_stopFlag = &stop;
        const QByteArray typeName = method.parameterTypeName(0);
        try {
            method.invoke(owner, Qt::DirectConnection, QGenericArgument(typeName.constData(), argument.constData()));
        } catch (...) {
            // A routine has no one to report to on this thread; the next
            // request must still run.
        }
        t_stopFlag = nullptr;
    });
    return 0;
}

std::int32_t cThrenix::stopRoutine(std::int32_t waitMs)
{
    bool wasRunning = false;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        wasRunning = !m_thread.idle();
        m_thread.clear();
        m_thread.stopCurrent();
    }
    if (waitMs > 0)
        m_thread.waitUntilIdle(std::chrono::milliseconds(waitMs));
    return wasRunning ? 1 : 0;
}

bool cThrenix::isRunning() const
{
    return !m_thread.idle();
}

void cThrenix::release()
{
    {
        std::lock_guard<std::mutex> lock(m_lock);
        if (m_released)
            return;
        m_released = true;
    }
    m_thread.stop();
}

bool cThrenix::stopRequested()
{
    return t_stopFlag != nullptr && t_stopFlag->load();
}
