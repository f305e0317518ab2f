#pragma once

#include <QBrush>
#include <QFont>
#include <QPainterPath>
#include <QPen>
#include <QRectF>
#include <QString>

class QPainter;

// Text for the artwork. Every text is drawn as an outline path filled by the
// painter, never through the platform's glyph rasterizer, so that the result
// depends only on the DejaVu font files and not on hinting or sub-pixel
// settings of the machine that builds.
class cArtText {
public:
    enum class Face { SansBold, CondensedBold, SerifBold, SerifCondensedBold, SerifBoldItalic };

    // Registers the DejaVu fonts found in fontDir with the application.
    // Returns false when one of the faces above is missing.
    static bool loadFonts(const QString& fontDir);
    // The same once per process from the folder the build was configured
    // with (QUINTARA_FONT_DIR), for drawing at run time; later calls return
    // the first call's answer. Needs a QGuiApplication.
    static bool loadInstalledFonts();

    static QFont font(Face face, qreal pixelSize);

    // The outline of text with its baseline starting at (0, 0).
    static QPainterPath path(const QString& text, const QFont& font);

    // The largest pixel size, at most maxPixels, at which text fits in width
    // (its ink width, measured on the outline).
    static qreal fittingSize(const QString& text, Face face, qreal maxPixels, qreal width);

    // The outline of text centred in box (horizontally on its ink, vertically
    // on the font's cap height, so that texts of one size share a baseline).
    static QPainterPath centred(const QString& text, const QFont& font, const QRectF& box);
    static QPainterPath centred(QPainterPath text, const QFont& font, const QRectF& box);

    // The outline of text placed with its baseline at y, starting at x or
    // ending at x (by the text's advance, so that columns of digits align).
    static QPainterPath leftAt(const QString& text, const QFont& font, qreal x, qreal y);
    static QPainterPath rightAt(const QString& text, const QFont& font, qreal x, qreal y);

    // Fills a text outline, with an optional outline stroke under the fill and
    // a drop shadow offset by shadow (no shadow for a null offset).
    static void draw(QPainter& painter, const QPainterPath& text, const QBrush& fill,
                     const QPen& outline = Qt::NoPen, QPointF shadow = {},
                     const QColor& shadowColour = QColor(0, 0, 0, 150));
};
