#include "paytablewindow/cReturnSurvey.h"

#include "analysis/Analysis.h"

cReturnSurvey::cReturnSurvey(QObject* parent) : QObject(parent) {}

cReturnSurvey::~cReturnSurvey()
{
    cancel();
}

void cReturnSurvey::cancel()
{
    m_job.stop();
}

void cReturnSurvey::start(std::vector<cGame> games)
{
    m_job.start([this, games = std::move(games)](const cBackgroundJob::cRun& run) {
        for (std::size_t i = 0; i < games.size() && !run.cancelled(); ++i) {
            try {
                const analysis::GameReturn figures = analysis::gameReturnKeepingNoTables(games[i], run.cancelFlag());
                run.deliver([this, index = static_cast<int>(i), figures] { emit figured(index, figures); });
            } catch (...) {
                // Cancelled, or a table the analysis cannot take: its figures stay unknown.
            }
        }
        run.deliver([this] { emit finished(); });
    });
}
