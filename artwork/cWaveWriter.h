#pragma once

#include <QString>

#include <vector>

// Writes mono samples (-1..1) as a 16-bit PCM WAV file through libsndfile.
// Throws std::runtime_error when the file cannot be written.
class cWaveWriter {
public:
    static void write(const std::vector<float>& samples, int sampleRate, const QString& path);
};
