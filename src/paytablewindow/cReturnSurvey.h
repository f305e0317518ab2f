#pragma once

#include "analysis/GameReturn.h"
#include "payouts/cGame.h"

#include <QObject>

#include <atomic>
#include <thread>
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

    // Starts on games, cancelling a survey in progress first.
    void start(std::vector<cGame> games);
    void cancel();
    bool running() const { return m_thread.joinable() && !m_finished; }

signals:
    // The figures of games[index] of the survey last started.
    void figured(int index, const analysis::GameReturn& figures);
    // The figures of games[index] at one to four credits; only for a table
    // with the five-credit royal, after every table's figured.
    void figuredBelowFive(int index, const analysis::GameReturn& figures);
    void finished();

private:
    std::thread m_thread;
    std::atomic<bool> m_cancel{false};
    std::atomic<bool> m_finished{true};
    int m_generation = 0;
};
