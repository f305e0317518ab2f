#include "trainer/cReturnWorker.h"

#include "analysis/Analysis.h"

cReturnWorker::cReturnWorker(QObject* parent) : QObject(parent) {}

cReturnWorker::~cReturnWorker()
{
    stop();
}

void cReturnWorker::request(const cGame& game)
{
    if (m_running == game || analysis::knownGameReturn(game))
        return;
    m_running = game;
    m_job.start([this, game](const cBackgroundJob::cRun& run) {
        // Cancelled, or nothing to show, ends with an exception: the texts keep saying so.
        analysis::gameReturn(game, run.cancelFlag());
        run.deliver([this] {
            m_running.reset();
            emit finished();
        });
    });
}

void cReturnWorker::stop()
{
    m_job.stop();
    m_running.reset();
}
