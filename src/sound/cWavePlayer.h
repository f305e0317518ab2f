#pragma once

#include "jobs/cBackgroundJob.h"

#include <SDL.h>

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

// Plays wave files through one SDL audio device, opened when the player is
// made and closed when it goes. The device is opened on a thread of its own
// (bringing up the sound system takes a while, longer with a sound server),
// so that making the player returns at once; every call waits for the opening
// to finish first.
//
// play() decodes a file, converts it to the device's format, stops whatever
// the player is playing (on any thread), queues the new sound and returns when
// the device has played it. A file that cannot be read or decoded plays a
// short default sound instead. Without an audio device (no driver, no card)
// every play() returns at once in silence.
//
// play() may be called from several threads; a play() still waiting for its
// sound returns as soon as another play() or stop() takes over the device, or
// as soon as its own cancel test says so.
class cWavePlayer {
public:
    // What play() handed to the device: the path asked for, whether the
    // default sound stood in for it, and the bytes queued in device format.
    struct Playback {
        std::string path;
        bool fallback = false;
        std::size_t bytes = 0;
    };
    using Observer = std::function<void(const Playback&)>;
    using CancelTest = std::function<bool()>;

    cWavePlayer();
    ~cWavePlayer();

    // While openings are held, a player made meanwhile waits before it brings
    // up the sound system (at most kHoldLimit), and its play() calls wait for
    // that. The game holds them until its first window has painted, so that
    // the sound system and its libraries are no part of that first paint.
    static constexpr std::chrono::milliseconds kHoldLimit{2000};
    static void holdOpenings();
    static void releaseOpenings();

    cWavePlayer(const cWavePlayer&) = delete;
    cWavePlayer& operator=(const cWavePlayer&) = delete;

    // Plays the file at path (in the file system's encoding) to its end.
    // cancelled, when given, is tested before the sound starts and about every
    // 10 ms while it plays; when it returns true the sound stops and play()
    // returns.
    void play(const std::string& path, const CancelTest& cancelled = {});

    // Silences the device; a play() waiting for its sound returns.
    void stop();

    // Whether an audio device is open.
    bool hasDevice() const;

    // The format of the device, valid when hasDevice().
    const SDL_AudioSpec& deviceSpec() const;

    // Bytes queued that the device has not yet taken.
    std::uint32_t queuedBytes() const;

    // Called on the playing thread each time a sound has been queued.
    void setObserver(Observer observer);

    // The default sound in device format.
    std::vector<Uint8> defaultSound() const;

private:
    void open();                // on the opening thread
    void waitUntilOpen() const;  // the opening has finished
    std::vector<Uint8> decode(const std::string& path, bool& fallback) const;
    std::vector<Uint8> convert(const SDL_AudioSpec& from, const Uint8* data, std::size_t bytes) const;
    bool waitWhile(std::unique_lock<std::mutex>& lock, std::uint64_t generation,
                   const CancelTest& cancelled, const std::function<bool()>& busy);

    const struct SdlLibrary* m_sdl = nullptr;  // set by the opening
    bool m_sdlAudio = false;   // the SDL audio subsystem is ours to quit
    SDL_AudioDeviceID m_device = 0;
    SDL_AudioSpec m_spec{};

    mutable std::mutex m_lock;
    std::condition_variable m_changed;  // another sound took over
    std::uint64_t m_generation = 0;     // counts the sounds started and stops
    Observer m_observer;

    // The opening, a job without an owner: it tells nothing back, the calls
    // wait for its end. Last, so that it is joined before the rest goes.
    mutable std::once_flag m_opened;
    mutable cBackgroundJob m_opening;
};
