#pragma once

#include "jobs/cBackgroundJob.h"
#include "payouts/cGame.h"

#include <QObject>

#include <optional>

// Works a game's exact return out on a thread of its own, one game at a
// time; a run for a game no longer asked for is cancelled and left to end
// by itself, and tells nothing. The result is kept by the analysis, where
// analysis::knownGameReturn finds it once finished() has come.
class cReturnWorker : public QObject {
    Q_OBJECT
public:
    explicit cReturnWorker(QObject* parent = nullptr);
    ~cReturnWorker() override;

    // Starts on game (its rules and pay table) unless its return is known or
    // already being worked out; a run for another game is cancelled first.
    void request(const cGame& game);
    // Cancels every run and waits for their threads (a few milliseconds at
    // most); for the end of the trainer.
    void stop();

signals:
    // The return of the game last asked for is known now.
    void finished();

private:
    std::optional<cGame> m_running;
    cBackgroundJob m_job{this};  // last: joined before the game it works on goes
};
