#pragma once

#include <QImage>
#include <QList>
#include <QRgb>

#include <cstdint>
#include <vector>

// Reduces a picture to at most 256 colours for GIF. A picture with few enough
// colours keeps them exactly; otherwise a median cut over the picture's own
// colours, weighted by how often each occurs, chooses the palette, and every
// pixel takes its nearest palette colour (optionally with Floyd-Steinberg
// error diffusion for smooth gradients). Deterministic: the same picture
// always gives the same palette and indices.
class cColourQuantizer {
public:
    struct Result {
        QList<QRgb> palette;               // 1..256 opaque colours
        std::vector<std::uint8_t> indices; // one per pixel, row by row
        int width = 0;
        int height = 0;
    };

    static constexpr int kMaxColours = 256;

    // The picture is flattened to opaque RGB first (alpha is ignored).
    static Result quantize(const QImage& image, bool dither);

private:
    struct Colour {
        std::uint8_t r, g, b;
        std::uint32_t count;
    };
    struct Box {
        std::size_t begin, end;  // range in the colour list
    };

    static QList<QRgb> medianCut(std::vector<Colour>& colours);
    static int nearest(const QList<QRgb>& palette, int r, int g, int b);
};
