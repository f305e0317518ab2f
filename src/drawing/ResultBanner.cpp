/*
 * Tells whether a hand name has a prebuilt banner file, and draws a banner for any name at run
 * time after registering the fonts.
 */
#include "drawing/ResultBanner.h"

#include "drawing/cArtText.h"
#include "drawing/cBannerArtist.h"
#include "evaluation/HandNames.h"

#include <QString>

#include <algorithm>

namespace drawing {

bool hasBannerFile(std::string_view handName)
{
    // An exact, case-sensitive match against the designed names.
    return std::find(handname::kAll.begin(), handname::kAll.end(), handName) != handname::kAll.end();
}

QImage resultBanner(std::string_view handName, qreal pixelRatio)
{
    cArtText::loadInstalledFonts();
    return cBannerArtist::banner(QString::fromUtf8(handName.data(), static_cast<qsizetype>(handName.size())),
                                 pixelRatio);
}

}  // namespace drawing
