#include "paytablewindow/cReturnSurvey.h"

#include "analysis/Analysis.h"

#include <QMetaObject>

cReturnSurvey::cReturnSurvey(QObject* parent) : QObject(parent) {}

cReturnSurvey::~cReturnSurvey()
{
    cancel();
}

void cReturnSurvey::cancel()
{
    m_cancel = true;
    if (m_thread.joinable())
        m_thread.join();
    m_finished = true;
}

void cReturnSurvey::start(std::vector<cGame> games)
{
    cancel();
    m_cancel = false;
    m_finished = false;
    const int generation = ++m_generation;
    m_thread = std::thread([this, games = std::move(games), generation] {
        // Each table's figures at five credits first, then, for the tables
        // that pay the royal in full only at five, the figures below five.
        const auto survey = [&](bool belowFive) {
            for (std::size_t i = 0; i < games.size() && !m_cancel; ++i) {
                if (belowFive && !games[i].payTable.fiveCreditRoyal())
                    continue;
                try {
                    const analysis::GameReturn figures = analysis::gameReturnKeepingNoTables(
                        belowFive ? games[i].atBet(1) : games[i], &m_cancel);
                    const int index = static_cast<int>(i);
                    QMetaObject::invokeMethod(
                        this,
                        [this, index, figures, generation, belowFive] {
                            if (generation != m_generation)
                                return;
                            if (belowFive)
                                emit figuredBelowFive(index, figures);
                            else
                                emit figured(index, figures);
                        },
                        Qt::QueuedConnection);
                } catch (...) {
                    // Cancelled, or a table the analysis cannot take: its figures stay unknown.
                }
            }
        };
        survey(false);
        survey(true);
        m_finished = true;
        QMetaObject::invokeMethod(
            this,
            [this, generation] {
                if (generation == m_generation)
                    emit finished();
            },
            Qt::QueuedConnection);
    });
}
