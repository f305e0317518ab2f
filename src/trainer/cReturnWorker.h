#pragma once

#include "payouts/cGame.h"

#include <QObject>

#include <atomic>
#include <cstdint>
#include <optional>
#include <thread>

// Works a game's exact return out on a thread of its own, one game at a
// time. The result is kept by the analysis, where analysis::knownGameReturn
// finds it once finished() has come.
class cReturnWorker : public QObject {
    Q_OBJECT
public:
    explicit cReturnWorker(QObject* parent = nullptr);
    ~cReturnWorker() override;

    // Starts on game (its rules and pay table) unless its return is known or
    // already being worked out; a run for another game is cancelled first.
    void request(const cGame& game);
    // Cancels a run and waits for its thread (a few milliseconds at most).
    void stop();

signals:
    // The return of the game last asked for is known now.
    void finished();

private:
    void done(const cGame& game);

    std::thread m_thread;
    std::atomic<bool> m_cancel{false};
    std::optional<cGame> m_running;
};
