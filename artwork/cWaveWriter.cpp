/*
 * Converts float samples to 16-bit integers and writes them as a mono WAV through libsndfile,
 * throwing when opening, writing or closing fails.
 */
#include "cWaveWriter.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>

void cWaveWriter::write(const std::vector<float>& samples, int sampleRate, const QString& path)
{
    SF_INFO info{};
    info.samplerate = sampleRate;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    const QByteArray name = path.toLocal8Bit();
    SNDFILE* file = sf_open(name.constData(), SFM_WRITE, &info);
    if (file == nullptr)
        throw std::runtime_error("cannot write " + path.toStdString() + ": " + sf_strerror(nullptr));

    // Rounded here rather than by the library, so that the bytes depend on
    // nothing but the samples.
    std::vector<short> pcm(samples.size());
    std::transform(samples.begin(), samples.end(), pcm.begin(), [](float s) {
        // Clamping first makes out-of-range samples saturate: 1.0 gives 32767 and -1.0 gives
        // -32767, while 0.5 rounds to 16384.
        return static_cast<short>(std::lround(std::clamp(double(s), -1.0, 1.0) * 32767.0));
    });
    const sf_count_t written = sf_write_short(file, pcm.data(), sf_count_t(pcm.size()));
    // The error text is read before sf_close, while the handle is still open.
    const std::string error = sf_strerror(file);
    if (sf_close(file) != 0 || written != sf_count_t(pcm.size()))
        throw std::runtime_error("cannot write " + path.toStdString() + ": " + error);
}
