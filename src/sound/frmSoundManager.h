#pragma once

#include "sound/cThrenix.h"
#include "sound/cWavePlayer.h"

#include <QString>
#include <QWidget>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

class QCloseEvent;

namespace constants {
struct SoundCategory;
}

// Owns every sound of the game. Callers name a category ("startup",
// "big win", ...); the manager picks the category's next wave file below
// "Sounds/" in the working folder and plays it: "quitting" on the calling
// thread to its end, everything else on the worker thread while the caller
// goes on at once. A new sound stops the one still playing.
//
// It is a window that is never shown; it lives on the user-interface thread.
class frmSoundManager : public QWidget {
    Q_OBJECT

public:
    // Creates the worker, opens the audio device and draws the starting
    // numbers of "big win", "small win", "nothing", "reset creds" and "super",
    // in that order.
    explicit frmSoundManager(QWidget* parent = nullptr);
    // Stops and releases the worker if it is still there.
    ~frmSoundManager() override;

    // Plays the next sound of the category when sound is on. Throws
    // std::invalid_argument when the stored "startup\" or "quitting\" value
    // is not a number, std::out_of_range when it does not fit in 16 bits,
    // cStoreError when the store cannot be written, std::logic_error
    // after unload().
    void pumpTheJam(const QString& category);

    void setPlayStatus(bool on);

    // The worker's routine, started by name: plays the latest background
    // request. The argument is ignored.
    Q_INVOKABLE void playMySound(int ignored);

    // Stops what the worker plays, releases the worker and ends the program.
    // Runs once; closing the window runs it too.
    void unload();

    // What unload() does last; by default QCoreApplication::exit(0).
    using EndOfProgram = std::function<void()>;
    void setEndOfProgram(EndOfProgram endOfProgram);

    std::int16_t bigWinNext() const { return m_bigWinNext; }
    std::int16_t smallWinNext() const { return m_smallWinNext; }
    std::int16_t nothingNext() const { return m_nothingNext; }
    std::int16_t resetCredsNext() const { return m_resetCredsNext; }
    std::int16_t superNext() const { return m_superNext; }
    std::int16_t quittingNext() const { return m_quittingNext; }
    std::int16_t startupNext() const { return m_startupNext; }
    // The last file asked for, relative to "Sounds/", e.g. "big win/12.wav".
    QString soundPath() const { return m_soundPath; }
    bool playStatus() const { return m_playStatus; }
    // The worker; null once unloaded.
    const cThrenix* worker() const { return pThread.get(); }
    cWavePlayer& wavePlayer() { return *m_player; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void startInBackground();
    void playInForeground();
    // The member holding a rotating category's next number.
    std::int16_t& nextNumber(const constants::SoundCategory& category);
    // "startup" and "quitting": the number kept in the store under the
    // category's name followed by a backslash.
    void playStored(const constants::SoundCategory& category, bool foreground);
    std::string fullPath() const;
    void stopWorker();

    std::int16_t m_bigWinNext = 0;
    std::int16_t m_smallWinNext = 0;
    std::int16_t m_nothingNext = 0;
    std::int16_t m_resetCredsNext = 0;
    std::int16_t m_superNext = 0;
    std::int16_t m_quittingNext = 0;
    std::int16_t m_startupNext = 0;
    QString m_soundPath;  // user-interface thread only
    bool m_playStatus = false;

    std::unique_ptr<cWavePlayer> m_player;
    std::unique_ptr<cThrenix> pThread;

    // The request handed to the worker: the path to play, and a number that
    // grows with every request (and when the quitting sound takes the device),
    // so that the worker can tell a newer request from the one it plays.
    std::mutex m_requestLock;
    std::string m_requestPath;
    std::atomic<std::uint64_t> m_requestNumber{0};
    std::uint64_t m_takenRequest = 0;  // the last request the worker took

    EndOfProgram m_endOfProgram;
    bool m_unloaded = false;
};
