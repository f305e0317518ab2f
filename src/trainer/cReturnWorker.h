#pragma once

#include "payouts/cGame.h"

#include <QObject>

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>
#include <thread>

// Works a game's exact return out on a thread of its own, one game at a
// time; a run for a game no longer asked for is cancelled and left to end
// by itself. The result is kept by the analysis, where analysis::knownGameReturn
// finds it once finished() has come.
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
    struct Run {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> cancel;
        std::shared_ptr<std::atomic<bool>> ended;
    };
    void done(const cGame& game);
    // Joins the cancelled runs that have ended; a run still winding down is
    // left to end on its own, so a change of game never waits for it.
    void joinEnded();

    std::optional<Run> m_run;
    std::vector<Run> m_cancelled;
    std::optional<cGame> m_running;
};
