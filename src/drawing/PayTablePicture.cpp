/*
 * Registers the fonts, then hands a table's content to the same artist that draws the build-time
 * pictures.
 */
#include "drawing/PayTablePicture.h"

#include "drawing/PayTableContent.h"
#include "drawing/cArtText.h"
#include "drawing/cPayTableArtist.h"

namespace drawing {

QImage payTablePicture(const std::string& title, const cPayTable& table, std::int16_t bet, qreal pixelRatio)
{
    cArtText::loadInstalledFonts();
    return cPayTableArtist::picture(payTableContent(title, table, bet), pixelRatio);
}

}  // namespace drawing
