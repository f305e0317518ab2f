#pragma once

#include "analysis/GameReturn.h"
#include "jobs/cBackgroundJob.h"
#include "payouts/cGame.h"

#include <QObject>

#include <vector>

// Works out the exact return and variance of a list of tables on a thread
// of its own, one after the other, without keeping their analysis tables;
// then, for each table that pays the royal in full only at five credits,
// the same at one to four credits (cGame::atBet(1): the pays of any bet
// below five are alike).
// Each result comes back on the user-interface thread as it is known.
// Cancelled and joined when it is destroyed (a closing window waits for the
// analysis step in progress, a few milliseconds).
class cReturnSurvey : public QObject {
    Q_OBJECT
public:
    explicit cReturnSurvey(QObject* parent = nullptr);
    ~cReturnSurvey() override;

    // Starts on games, cancelling a survey in progress first (what it had
    // still to tell is dropped).
    void start(std::vector<cGame> games);
    // Cancels the survey and waits for its thread.
    void cancel();
    bool running() const { return m_job.running(); }

signals:
    // The figures of games[index] of the survey last started.
    void figured(int index, const analysis::GameReturn& figures);
    // The figures of games[index] at one to four credits; only for a table
    // with the five-credit royal, after every table's figured.
    void figuredBelowFive(int index, const analysis::GameReturn& figures);
    void finished();

private:
    cBackgroundJob m_job{this};
};
