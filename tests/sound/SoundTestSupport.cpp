/*
 * Writes wave fixtures through libsndfile and turns the raw file of SDL's disk audio driver back
 * into samples. A test calls useDiskDriver before a device opens, then calls readSamples on that
 * file once the device is closed. playedSegments then names each stretch of output by its constant
 * sample value, and waitFor polls a condition while handling Qt events.
 */
#include "SoundTestSupport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <thread>
#include <vector>

namespace soundtest {

namespace {

// libsndfile is given the total count of interleaved samples, not frames, so samples must hold
// frames times channels entries. Success needs every sample written and a clean close.
bool writeWave(const QString& path, int rate, int channels, int subformat, const std::vector<short>& samples)
{
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = channels;
    info.format = SF_FORMAT_WAV | subformat;
    SNDFILE* file = sf_open(QFile::encodeName(path).constData(), SFM_WRITE, &info);
    if (file == nullptr)
        return false;
    const sf_count_t written = sf_write_short(file, samples.data(), static_cast<sf_count_t>(samples.size()));
    return sf_close(file) == 0 && written == static_cast<sf_count_t>(samples.size());
}

}  // namespace

bool writeConstantWave(const QString& path, int frames, std::int16_t value, int rate, int channels)
{
    return writeWave(path, rate, channels, SF_FORMAT_PCM_16,
                     std::vector<short>(static_cast<std::size_t>(frames) * channels, value));
}

bool writeToneWave8Bit(const QString& path, int frames, int rate, int channels)
{
    std::vector<short> samples;
    for (int i = 0; i < frames; ++i) {
        // A 440 Hz sine at half of full scale. Each frame's value goes to every channel, and
        // libsndfile scales the 16-bit values into the unsigned 8-bit file.
        const double v = 0.5 * std::sin(2.0 * std::numbers::pi * 440.0 * i / rate);
        for (int c = 0; c < channels; ++c)
            samples.push_back(static_cast<short>(std::lround(v * 32767.0)));
    }
    return writeWave(path, rate, channels, SF_FORMAT_PCM_U8, samples);
}

void useDiskDriver(const QString& file)
{
    qputenv("SDL_AUDIODRIVER", "disk");
    qputenv("SDL_DISKAUDIOFILE", QFile::encodeName(file));
}

QList<std::int16_t> readSamples(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = f.readAll();
    // Two bytes per sample in host order. An odd trailing byte is dropped, and an unreadable file
    // gives an empty list.
    QList<std::int16_t> samples(bytes.size() / 2);
    std::memcpy(samples.data(), bytes.constData(), static_cast<std::size_t>(samples.size()) * 2);
    return samples;
}

QStringList playedSegments(const QList<std::int16_t>& samples, const QHash<std::int16_t, QString>& names)
{
    // A tone crosses zero now and then; only a longer silence ends a stretch.
    constexpr int kGap = 256;
    QStringList segments;
    // Starting at kGap lets the first non-zero sample open a segment. Example: 300 samples of A,
    // then 10 zeros, then more A gives one "A"; with 256 zeros between them it gives two.
    int silent = kGap;
    for (const std::int16_t s : samples) {
        if (s == 0) {
            ++silent;
            continue;
        }
        const QString name = names.value(s, QStringLiteral("default"));
        if (silent >= kGap || segments.isEmpty() || segments.back() != name)
            segments.push_back(name);
        silent = 0;
    }
    return segments;
}

bool waitFor(const std::function<bool()>& done, int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > ms)
            return false;
        if (QCoreApplication::instance() != nullptr)
            QCoreApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

qsizetype countOf(const QList<std::int16_t>& samples, std::int16_t value)
{
    return std::count(samples.begin(), samples.end(), value);
}

}  // namespace soundtest
