#pragma once

#include <QImage>
#include <QString>

// Writes a picture as a GIF file (one frame, no transparency, at most 256
// colours chosen by cColourQuantizer). Throws std::runtime_error when the file
// cannot be written.
class cGifWriter {
public:
    enum class Smoothing { None, Dither };

    static void write(const QImage& image, const QString& path, Smoothing smoothing = Smoothing::None);
};
