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
    joinEnded();
    if (m_running == game || analysis::knownGameReturn(game))
        return;
    if (m_run) {
        m_run->cancel->store(true);
        m_cancelled.push_back(std::move(*m_run));
        m_run.reset();
    }
    m_running = game;
    Run run{{}, std::make_shared<std::atomic<bool>>(false), std::make_shared<std::atomic<bool>>(false)};
    run.thread = std::thread([this, game, cancel = run.cancel, ended = run.ended] {
        bool ok = false;
        try {
            analysis::gameReturn(game, cancel.get());
            ok = true;
        } catch (...) {
            // Cancelled, or nothing to show: the texts keep saying so.
        }
        if (ok && !cancel->load())
            QMetaObject::invokeMethod(this, [this, game] { done(game); }, Qt::QueuedConnection);
        ended->store(true);
    });
    m_run = std::move(run);
}

void cReturnWorker::joinEnded()
{
    for (auto it = m_cancelled.begin(); it != m_cancelled.end();) {
        if (it->ended->load()) {
            it->thread.join();
            it = m_cancelled.erase(it);
        } else {
            ++it;
        }
    }
}

void cReturnWorker::stop()
{
    if (m_run) {
        m_run->cancel->store(true);
        m_cancelled.push_back(std::move(*m_run));
        m_run.reset();
    }
    for (Run& run : m_cancelled)
        run.thread.join();
    m_cancelled.clear();
    m_running.reset();
}

void cReturnWorker::done(const cGame& game)
{
    if (m_running == game) {
        if (m_run) {
            m_run->thread.join();
            m_run.reset();
        }
        m_running.reset();
    }
    joinEnded();
    emit finished();
}
