#include "trainer/cReturnWorker.h"

#include "analysis/Analysis.h"

#include <QMetaObject>

cReturnWorker::cReturnWorker(QObject* parent) : QObject(parent) {}

cReturnWorker::~cReturnWorker()
{
    stop();
}

void cReturnWorker::request(const cGame& game)
{
    if (m_running == game || analysis::knownGameReturn(game))
        return;
    stop();
    m_cancel = false;
    m_running = game;
    m_thread = std::thread([this, game] {
        bool ok = false;
        try {
            analysis::gameReturn(game, &m_cancel);
            ok = true;
        } catch (...) {
            // Cancelled, or nothing to show: the texts keep saying so.
        }
        if (ok)
            QMetaObject::invokeMethod(this, [this, game] { done(game); }, Qt::QueuedConnection);
    });
}

void cReturnWorker::stop()
{
    m_cancel = true;
    if (m_thread.joinable())
        m_thread.join();
    m_running.reset();
}

void cReturnWorker::done(const cGame& game)
{
    if (m_running == game) {
        if (m_thread.joinable())
            m_thread.join();
        m_running.reset();
    }
    emit finished();
}
