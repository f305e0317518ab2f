#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

// Helpers for the sound tests: wave fixtures written with libsndfile, and the
// output of SDL's "disk" audio driver read back.
namespace soundtest {

// The format the player asks the device for; the disk driver grants it, so a
// fixture in this format reaches the output byte for byte.
inline constexpr int kRate = 44100;
inline constexpr int kChannels = 2;

// Writes a 16-bit PCM wave file whose every sample is value.
bool writeConstantWave(const QString& path, int frames, std::int16_t value, int rate = kRate,
                       int channels = kChannels);

// Writes an 8-bit unsigned PCM wave file of a steady tone (needs conversion).
bool writeToneWave8Bit(const QString& path, int frames, int rate, int channels);

// Routes the next audio device opened to the disk driver writing to file.
void useDiskDriver(const QString& file);

// The 16-bit samples the disk driver wrote.
QList<std::int16_t> readSamples(const QString& file);

// What the output holds, in order: each stretch of sound named by the fixture
// whose constant value it carries (by names), "default" for anything else.
// Silence of more than a few milliseconds separates stretches.
QStringList playedSegments(const QList<std::int16_t>& samples, const QHash<std::int16_t, QString>& names);

// Polls until done() holds, for at most ms milliseconds, handling Qt events
// meanwhile; returns whether it held.
bool waitFor(const std::function<bool()>& done, int ms = 10000);

// How many samples equal value.
qsizetype countOf(const QList<std::int16_t>& samples, std::int16_t value);

}  // namespace soundtest
