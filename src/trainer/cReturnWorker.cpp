#include "trainer/cReturnWorker.h"

#include "analysis/Analysis.h"

#include <QMetaObject>

cReturnWorker::cReturnWorker(QObject* parent) : QObject(parent) {}

cReturnWorker::~cReturnWorker()
{
    stop();
}

void cReturnWorker::request(std::int32_t gameCode)
{
    if (m_running == gameCode || analysis::knownGameReturn(gameCode))
        return;
    stop();
    m_cancel = false;
    m_running = gameCode;
    m_thread = std::thread([this, gameCode] {
        bool ok = false;
        try {
            analysis::gameReturn(gameCode, &m_cancel);
            ok = true;
        } catch (...) {
            // Cancelled, or nothing to show: the texts keep saying so.
        }
        if (ok)
            QMetaObject::invokeMethod(this, [this, gameCode] { done(gameCode); }, Qt::QueuedConnection);
    });
}

void cReturnWorker::stop()
{
    m_cancel = true;
    if (m_thread.joinable())
        m_thread.join();
    m_running = 0;
}

void cReturnWorker::done(std::int32_t gameCode)
{
    if (m_running == gameCode) {
        if (m_thread.joinable())
            m_thread.join();
        m_running = 0;
    }
    emit finished(gameCode);
}
