/*
 * Plays wave sounds one at a time on an SDL audio device that is opened in the background. The
 * constructor starts a job running open(), which waits out holdOpenings and then opens the device;
 * every other method first waits for that job through waitUntilOpen. play() decodes a file, or the
 * default chime when the file cannot be used, converts it to the device's format, queues it and
 * blocks until it has played. A generation counter under m_lock lets a newer play, stop() or the
 * destructor end an older play's wait.
 */
#include "sound/cWavePlayer.h"

#include "sound/SdlLibrary.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <numbers>
#include <optional>

namespace {

// The longest a waiting play goes before rechecking its cancel test and the device queue.
constexpr auto kPollInterval = std::chrono::milliseconds(10);

// The format the player asks for; the device may choose another.
constexpr int kWantedRate = 44100;
constexpr Uint8 kWantedChannels = 2;
constexpr Uint16 kWantedSamples = 1024;

// The default sound: a short falling two-note chime, made at this rate.
constexpr int kDefaultRate = 22050;

// Whether openings are held (holdOpenings), and what waits for their release.
std::mutex g_holdLock;
// Shared by every player: one holdOpenings delays all their openings, each by up to kHoldLimit.
std::condition_variable g_released;
bool g_held = false;

}  // namespace

cWavePlayer::cWavePlayer()
{
    m_opening.start([this](const cBackgroundJob::cRun&) { open(); });
}

void cWavePlayer::holdOpenings()
{
    std::lock_guard<std::mutex> lock(g_holdLock);
    g_held = true;
}

void cWavePlayer::releaseOpenings()
{
    {
        std::lock_guard<std::mutex> lock(g_holdLock);
        g_held = false;
    }
    g_released.notify_all();
}

void cWavePlayer::open()
{
    {
        std::unique_lock<std::mutex> lock(g_holdLock);
        g_released.wait_for(lock, kHoldLimit, [] { return !g_held; });
    }
    m_sdl = SdlLibrary::get();
    if (!m_sdl)
        return;  // no SDL library: stay silent
    m_sdl->SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, "Quintara");
    // SDL's audio brings up its event subsystem, which would otherwise catch
    // SIGINT and SIGTERM for an event queue nobody reads: the program could
    // then no longer be ended by a signal.
    m_sdl->SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // A wave file that ends before its data does is damaged: it plays the
    // default sound, not the part that happens to be there.
    m_sdl->SetHint(SDL_HINT_WAVE_TRUNCATION, "strict");
    if (m_sdl->InitSubSystem(SDL_INIT_AUDIO) != 0)
        return;  // no usable driver: stay silent
    m_sdlAudio = true;

    SDL_AudioSpec wanted{};
    wanted.freq = kWantedRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = kWantedChannels;
    wanted.samples = kWantedSamples;
    wanted.callback = nullptr;  // sounds are queued
    // The device may choose its own rate, format and channels. m_spec receives its choice, and
    // every sound is converted to it.
    m_device = m_sdl->OpenAudioDevice(nullptr, 0, &wanted, &m_spec, SDL_AUDIO_ALLOW_ANY_CHANGE);
    if (m_device == 0) {
        // Undone here so that the destructor, seeing m_sdlAudio false, does not quit the
        // subsystem.
        m_sdl->QuitSubSystem(SDL_INIT_AUDIO);
        m_sdlAudio = false;
        return;
    }
    m_sdl->PauseAudioDevice(m_device, 0);
}

void cWavePlayer::waitUntilOpen() const
{
    // open() sets m_sdl, m_device and m_spec on the job's thread, so each reader first waits for
    // the job here, once.
    std::call_once(m_opened, [this] { m_opening.wait(); });
}

bool cWavePlayer::hasDevice() const
{
    waitUntilOpen();
    return m_device != 0;
}

const SDL_AudioSpec& cWavePlayer::deviceSpec() const
{
    waitUntilOpen();
    return m_spec;
}

cWavePlayer::~cWavePlayer()
{
    releaseOpenings();  // a player going away does not wait for a paint
    waitUntilOpen();
    {
        std::lock_guard<std::mutex> lock(m_lock);
        ++m_generation;
    }
    m_changed.notify_all();
    if (m_device != 0)
        m_sdl->CloseAudioDevice(m_device);
    if (m_sdlAudio)
        m_sdl->QuitSubSystem(SDL_INIT_AUDIO);
}

void cWavePlayer::play(const std::string& path, const CancelTest& cancelled)
{
    waitUntilOpen();
    if (m_device == 0 || (cancelled && cancelled()))
        return;

    bool fallback = false;
    // Decoding happens before the lock is taken, so a slow load does not hold up stop() or another
    // play; cancellation is therefore tested again once the lock is held.
    const std::vector<Uint8> sound = decode(path, fallback);

    std::unique_lock<std::mutex> lock(m_lock);
    if (cancelled && cancelled())
        return;
    // From here this play owns the device: an older play's wait sees a different generation and
    // returns, and the older play's queued audio is dropped.
    const std::uint64_t generation = ++m_generation;
    m_sdl->ClearQueuedAudio(m_device);
    m_changed.notify_all();
    if (!sound.empty() && m_sdl->QueueAudio(m_device, sound.data(), static_cast<Uint32>(sound.size())) != 0)
        return;
    if (m_observer) {
        // The observer is copied and called with the lock released, so it may call stop() or
        // setObserver() without blocking on m_lock.
        const Observer observer = m_observer;
        lock.unlock();
        observer(Playback{path, fallback, sound.size()});
        lock.lock();
    }

    // Wait until the device has taken the whole sound, then for the buffer it
    // is still playing from.
    if (!waitWhile(lock, generation, cancelled, [this] { return m_sdl->GetQueuedAudioSize(m_device) > 0; }))
        return;
    // One device buffer in whole milliseconds: 1024 samples at 44100 Hz give 23 ms, so the last
    // wait is about 33 ms.
    const auto bufferTime = std::chrono::milliseconds(1000 * m_spec.samples / m_spec.freq);
    const auto end = std::chrono::steady_clock::now() + bufferTime + kPollInterval;
    waitWhile(lock, generation, cancelled, [end] { return std::chrono::steady_clock::now() < end; });
}

bool cWavePlayer::waitWhile(std::unique_lock<std::mutex>& lock, std::uint64_t generation,
                            const CancelTest& cancelled, const std::function<bool()>& busy)
{
    for (;;) {
        if (m_generation != generation)
            return false;  // another sound or a stop took over
        if (cancelled && cancelled()) {
            m_sdl->ClearQueuedAudio(m_device);
            return false;
        }
        if (!busy())
            return true;
        // The device sends no signal as it drains, so the wait wakes every poll interval; a notify
        // from play, stop or the destructor wakes it at once.
        m_changed.wait_for(lock, kPollInterval);
    }
}

void cWavePlayer::stop()
{
    waitUntilOpen();
    {
        std::lock_guard<std::mutex> lock(m_lock);
        ++m_generation;
        if (m_device != 0)
            m_sdl->ClearQueuedAudio(m_device);
    }
    m_changed.notify_all();
}

std::uint32_t cWavePlayer::queuedBytes() const
{
    waitUntilOpen();
    return m_device == 0 ? 0 : m_sdl->GetQueuedAudioSize(m_device);
}

void cWavePlayer::setObserver(Observer observer)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_observer = std::move(observer);
}

std::vector<Uint8> cWavePlayer::decode(const std::string& path, bool& fallback) const
{
    SDL_AudioSpec fileSpec{};
    Uint8* data = nullptr;
    Uint32 bytes = 0;
    if (m_sdl->LoadWAV_RW(m_sdl->RWFromFile(path.c_str(), "rb"), 1, &fileSpec, &data, &bytes) != nullptr) {
        std::vector<Uint8> sound = convert(fileSpec, data, bytes);
        m_sdl->FreeWAV(data);
        // A file that loads but cannot be converted plays the chime instead. A file with no data
        // bytes plays nothing, without the fallback.
        if (!sound.empty() || bytes == 0)
            return sound;
    }
    fallback = true;
    return defaultSound();
}

std::vector<Uint8> cWavePlayer::convert(const SDL_AudioSpec& from, const Uint8* data, std::size_t bytes) const
{
    if (from.format == m_spec.format && from.channels == m_spec.channels && from.freq == m_spec.freq)
        return std::vector<Uint8>(data, data + bytes);
    if (bytes > static_cast<std::size_t>(INT_MAX))
        return {};

    SDL_AudioCVT cvt;
    if (m_sdl->BuildAudioCVT(&cvt, from.format, from.channels, from.freq,
                          m_spec.format, m_spec.channels, m_spec.freq) < 0
        || cvt.len_mult <= 0 || bytes > static_cast<std::size_t>(INT_MAX / cvt.len_mult)) {
        return {};
    }
    // The conversion runs in place and may grow the data up to len_mult times: 1000 bytes with
    // len_mult 4 need 4000 bytes, and len_cvt then gives the bytes produced.
    std::vector<Uint8> out(bytes * static_cast<std::size_t>(cvt.len_mult));
    std::copy(data, data + bytes, out.begin());
    cvt.buf = out.data();
    cvt.len = static_cast<int>(bytes);
    if (m_sdl->ConvertAudio(&cvt) != 0)
        return {};
    out.resize(static_cast<std::size_t>(cvt.len_cvt));
    return out;
}

std::vector<Uint8> cWavePlayer::defaultSound() const
{
    waitUntilOpen();
    if (m_device == 0)
        return {};
    struct Note {
        double hertz;
        double seconds;
    };
    constexpr Note notes[] = {{880.0, 0.12}, {659.25, 0.18}};
    std::vector<Sint16> samples;
    for (const Note& note : notes) {
        // At 22050 Hz, 0.12 s is 2646 samples and 0.18 s is 3969, so the chime is 6615 mono
        // samples (13230 bytes) before conversion.
        const int count = static_cast<int>(note.seconds * kDefaultRate);
        for (int i = 0; i < count; ++i) {
            const double t = static_cast<double>(i) / kDefaultRate;
            // A 5 ms rise keeps each note from starting with a click. The decay falls to e^-6 of
            // its start by the note's end, and t starts again at 0 for each note.
            const double attack = std::min(1.0, t / 0.005);
            const double decay = std::exp(-6.0 * t / note.seconds);
            const double value = 0.35 * attack * decay * std::sin(2.0 * std::numbers::pi * note.hertz * t);
            samples.push_back(static_cast<Sint16>(std::lround(value * 32767.0)));
        }
    }
    SDL_AudioSpec from{};
    from.freq = kDefaultRate;
    from.format = AUDIO_S16SYS;
    from.channels = 1;
    return convert(from, reinterpret_cast<const Uint8*>(samples.data()), samples.size() * sizeof(Sint16));
}
