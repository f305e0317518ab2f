/*
 * Turns a picture into a palette of at most 256 colours and one byte index per pixel. quantize
 * counts each distinct RGB colour and sorts that list. It then keeps the list whole as the
 * palette, or hands it to medianCut, which splits ranges of the list and averages each range into
 * one entry. Each pixel is mapped to its nearest entry through nearest and a per-colour cache;
 * with dithering, the error left at each pixel is spread onto neighbours not yet visited. The
 * weights in kWeight shape both the choice of cuts and the distance used for mapping.
 */
#include "cColourQuantizer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <unordered_map>

namespace {

// Drops the alpha byte, so the key is the 24-bit RGB value alone; in RGB32 that byte is always
// 0xFF anyway.
std::uint32_t key(QRgb c)
{
    return c & 0xFFFFFFu;
}

// Perceptual weights of the colour distance: the eye tells greens apart best
// and blues worst.
constexpr std::array<int, 3> kWeight{3, 4, 2};

}  // namespace

cColourQuantizer::Result cColourQuantizer::quantize(const QImage& image, bool dither)
{
    // RGB32 gives every pixel an opaque 0xffRRGGBB word, which the direct scanline reads below
    // rely on.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    Result result;
    result.width = rgb.width();
    result.height = rgb.height();
    result.indices.resize(static_cast<std::size_t>(rgb.width()) * static_cast<std::size_t>(rgb.height()));

    std::unordered_map<std::uint32_t, std::uint32_t> histogram;
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x)
            ++histogram[key(line[x])];
    }
    std::vector<Colour> colours;
    colours.reserve(histogram.size());
    for (const auto& [k, count] : histogram)
        colours.push_back({std::uint8_t(k >> 16), std::uint8_t(k >> 8), std::uint8_t(k), count});
    // Sorting by RGB removes the hash map's iteration order, so the exact palette and the median
    // cut always see the colours in the same order.
    std::sort(colours.begin(), colours.end(), [](const Colour& a, const Colour& b) {
        return std::tie(a.r, a.g, a.b) < std::tie(b.r, b.g, b.b);
    });

    // With 256 or fewer distinct colours, each one becomes its own palette entry, and every pixel
    // maps back to its exact colour.
    const bool exact = colours.size() <= kMaxColours;
    if (exact) {
        for (const Colour& c : colours)
            result.palette.push_back(qRgb(c.r, c.g, c.b));
    } else {
        result.palette = medianCut(colours);
    }

    // Index of every colour met so far; without dithering these are exactly
    // the picture's colours.
    std::unordered_map<std::uint32_t, std::uint8_t> lookup;
    // Caches the nearest palette index per RGB value. Dithered values can be colours the picture
    // never had, so the cache can grow past its own colours. A byte holds any index, because the
    // palette never exceeds 256 entries.
    auto indexOf = [&](int r, int g, int b) {
        const std::uint32_t k = (std::uint32_t(r) << 16) | (std::uint32_t(g) << 8) | std::uint32_t(b);
        auto it = lookup.find(k);
        if (it != lookup.end())
            return it->second;
        const auto index = static_cast<std::uint8_t>(nearest(result.palette, r, g, b));
        lookup.emplace(k, index);
        return index;
    };

    // An exact palette needs no dithering: every pixel matches an entry, so there is no error to
    // spread.
    if (exact || !dither) {
        for (int y = 0; y < rgb.height(); ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
            for (int x = 0; x < rgb.width(); ++x)
                result.indices[std::size_t(y) * std::size_t(rgb.width()) + std::size_t(x)] =
                    indexOf(qRed(line[x]), qGreen(line[x]), qBlue(line[x]));
        }
        return result;
    }

    // Floyd-Steinberg: errors in 1/16 units, carried in two rows.
    const int w = rgb.width();
    // Each row buffer has a spare slot at either end. Pixel x lives at x + 1, so the neighbours
    // written at x and x + 2 stay in range; the spare slots are never read.
    std::vector<std::array<int, 3>> current(std::size_t(w) + 2, {0, 0, 0});
    std::vector<std::array<int, 3>> next(std::size_t(w) + 2, {0, 0, 0});
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        std::fill(next.begin(), next.end(), std::array<int, 3>{0, 0, 0});
        for (int x = 0; x < w; ++x) {
            // Carried error is stored in sixteenths and divided here. For example, an error of 10
            // in red times 7 is stored as 70 and adds 70 / 16 = 4 to the next pixel. The clamp
            // keeps the wanted colour a valid RGB value.
            const std::array<int, 3> want{
                std::clamp(qRed(line[x]) + current[std::size_t(x) + 1][0] / 16, 0, 255),
                std::clamp(qGreen(line[x]) + current[std::size_t(x) + 1][1] / 16, 0, 255),
                std::clamp(qBlue(line[x]) + current[std::size_t(x) + 1][2] / 16, 0, 255),
            };
            const std::uint8_t index = indexOf(want[0], want[1], want[2]);
            result.indices[std::size_t(y) * std::size_t(w) + std::size_t(x)] = index;
            const QRgb got = result.palette[index];
            const std::array<int, 3> error{want[0] - qRed(got), want[1] - qGreen(got), want[2] - qBlue(got)};
            for (std::size_t ch = 0; ch < 3; ++ch) {
                // The Floyd-Steinberg weights of 7, 3, 5 and 1 sixteenths go to the right, below
                // left, below and below right.
                current[std::size_t(x) + 2][ch] += error[ch] * 7;
                next[std::size_t(x)][ch] += error[ch] * 3;
                next[std::size_t(x) + 1][ch] += error[ch] * 5;
                next[std::size_t(x) + 2][ch] += error[ch] * 1;
            }
        }
        // After the swap, the old current row becomes next and is zeroed at the start of the
        // following row.
        std::swap(current, next);
    }
    return result;
}

// Partitions the sorted list into up to 256 contiguous ranges and averages each range into one
// palette entry; colours is reordered in place.
QList<QRgb> cColourQuantizer::medianCut(std::vector<Colour>& colours)
{
    struct Stats {
        std::array<int, 3> low, high;
        std::uint64_t pixels;
    };
    auto channel = [](const Colour& c, std::size_t ch) -> int { return ch == 0 ? c.r : ch == 1 ? c.g : c.b; };
    auto stats = [&](const Box& box) {
        Stats s{{255, 255, 255}, {0, 0, 0}, 0};
        for (std::size_t i = box.begin; i < box.end; ++i) {
            for (std::size_t ch = 0; ch < 3; ++ch) {
                s.low[ch] = std::min(s.low[ch], channel(colours[i], ch));
                s.high[ch] = std::max(s.high[ch], channel(colours[i], ch));
            }
            s.pixels += colours[i].count;
        }
        return s;
    };

    // Boxes are index ranges into colours. A split re-sorts only its own range, so the ranges stay
    // disjoint and together cover the whole list.
    std::vector<Box> boxes{{0, colours.size()}};
    while (boxes.size() < std::size_t(kMaxColours)) {
        // Split the box whose widest (weighted) side, scaled by the square
        // root of its share of pixels, is largest: big busy boxes first, but
        // rare colours far from the rest still get a colour of their own.
        double bestScore = 0.0;
        std::size_t best = boxes.size();
        std::size_t bestChannel = 0;
        for (std::size_t b = 0; b < boxes.size(); ++b) {
            // A box with one colour cannot be split.
            if (boxes[b].end - boxes[b].begin < 2)
                continue;
            const Stats s = stats(boxes[b]);
            for (std::size_t ch = 0; ch < 3; ++ch) {
                // For example, a box whose greens span 40 to 200 over 10000 pixels scores 160 * 4
                // * sqrt(10000) = 64000 on green.
                const double side = double(s.high[ch] - s.low[ch]) * kWeight[ch];
                const double score = side * std::sqrt(double(s.pixels));
                if (score > bestScore) {
                    bestScore = score;
                    best = b;
                    bestChannel = ch;
                }
            }
        }
        if (best == boxes.size())
            break;

        const Box box = boxes[best];
        const auto first = colours.begin() + std::ptrdiff_t(box.begin);
        const auto last = colours.begin() + std::ptrdiff_t(box.end);
        // Ties on the cut channel are broken by full RGB, so the order, and with it the cut, is
        // the same on every run.
        std::sort(first, last, [&](const Colour& a, const Colour& b) {
            const int ka = channel(a, bestChannel), kb = channel(b, bestChannel);
            if (ka != kb)
                return ka < kb;
            return std::tie(a.r, a.g, a.b) < std::tie(b.r, b.g, b.b);
        });
        // Cut at the pixel-weighted median, keeping both halves non-empty.
        std::uint64_t total = 0;
        for (auto it = first; it != last; ++it)
            total += it->count;
        std::uint64_t running = 0;
        // The loop stops before the last colour, so the cut lies between begin + 1 and end - 1.
        // For counts 5, 1, 1 and 10, the running totals 5, 6 and 7 never reach half of 17, so the
        // last colour ends up alone in the upper box.
        std::size_t cut = box.begin + 1;
        for (std::size_t i = box.begin; i + 1 < box.end; ++i) {
            running += colours[i].count;
            cut = i + 1;
            if (running * 2 >= total)
                break;
        }
        boxes[best] = {box.begin, cut};
        boxes.push_back({cut, box.end});
    }

    QList<QRgb> palette;
    for (const Box& box : boxes) {
        std::array<std::uint64_t, 3> sum{0, 0, 0};
        std::uint64_t pixels = 0;
        for (std::size_t i = box.begin; i < box.end; ++i) {
            sum[0] += std::uint64_t(colours[i].r) * colours[i].count;
            sum[1] += std::uint64_t(colours[i].g) * colours[i].count;
            sum[2] += std::uint64_t(colours[i].b) * colours[i].count;
            pixels += colours[i].count;
        }
        // Each entry is its box's pixel-weighted mean, rounded by adding half the pixel count
        // before dividing. pixels is never zero, because every box keeps at least one colour
        // counted at least once.
        palette.push_back(qRgb(int((sum[0] + pixels / 2) / pixels), int((sum[1] + pixels / 2) / pixels),
                               int((sum[2] + pixels / 2) / pixels)));
    }
    return palette;
}

// Linear search using the same channel weights as the cut; on a tie the lower index wins, because
// only a strictly smaller distance replaces the best.
int cColourQuantizer::nearest(const QList<QRgb>& palette, int r, int g, int b)
{
    int best = 0;
    int bestDistance = std::numeric_limits<int>::max();
    for (int i = 0; i < palette.size(); ++i) {
        const int dr = qRed(palette[i]) - r, dg = qGreen(palette[i]) - g, db = qBlue(palette[i]) - b;
        const int d = kWeight[0] * dr * dr + kWeight[1] * dg * dg + kWeight[2] * db * db;
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}
