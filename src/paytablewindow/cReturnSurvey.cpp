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
        // Each table's figures at five credits first, then, for the tables
        // that pay the royal in full only at five, the figures below five.
        const auto survey = [&](bool belowFive) {
            for (std::size_t i = 0; i < games.size() && !run.cancelled(); ++i) {
                if (belowFive && !games[i].payTable.fiveCreditRoyal())
                    continue;
                try {
                    const analysis::GameReturn figures =
                        analysis::gameReturnKeepingNoTables(belowFive ? games[i].atBet(1) : games[i], run.cancelFlag());
                    run.deliver([this, index = static_cast<int>(i), figures, belowFive] {
                        if (belowFive)
                            emit figuredBelowFive(index, figures);
                        else
                            emit figured(index, figures);
                    });
                } catch (...) {
                    // Cancelled, or a table the analysis cannot take: its figures stay unknown.
                }
            }
        };
        survey(false);
        survey(true);
        run.deliver([this] { emit finished(); });
    });
}
