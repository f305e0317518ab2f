#pragma once

#include <QImage>

#include <string_view>

// Result banners drawn while the game runs, for the hand names that have no
// banner file drawn at build time (the hands only a game family names), by
// the same drawing code as the files: same plaque, lettering and size.
namespace drawing {

// Whether a hand name has a banner file drawn at build time
// ("Cards/<name>.gif"): the designed games' names (handname::kAll).
bool hasBannerFile(std::string_view handName);

// The banner of a hand name, cBannerArtist::kWidth x kHeight layout pixels at
// pixelRatio pixels per layout pixel (1, 2, or a fractional ratio), its
// device pixel ratio set to it. Loads the DejaVu faces once
// (cArtText::loadInstalledFonts); needs a QGuiApplication. Throws
// std::invalid_argument for a ratio outside 1 to 16.
QImage resultBanner(std::string_view handName, qreal pixelRatio);

}  // namespace drawing
