#pragma once

#include <QObject>

#include <atomic>
#include <cstdint>
#include <thread>

// Works a game's exact return out on a thread of its own, one game at a
// time. The result is kept by the analysis, where analysis::knownGameReturn
// finds it once finished() has come.
class cReturnWorker : public QObject {
    Q_OBJECT
public:
    explicit cReturnWorker(QObject* parent = nullptr);
    ~cReturnWorker() override;

    // Starts on gameCode unless its return is known or already being worked
    // out; a run for another game is cancelled first.
    void request(std::int32_t gameCode);
    // Cancels a run and waits for its thread (a few milliseconds at most).
    void stop();
    // The game being worked on; 0 for none.
    std::int32_t running() const { return m_running; }

signals:
    void finished(std::int32_t gameCode);

private:
    void done(std::int32_t gameCode);

    std::thread m_thread;
    std::atomic<bool> m_cancel{false};
    std::int32_t m_running = 0;
};
