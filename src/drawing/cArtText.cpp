/*
 * Registers the DejaVu faces with Qt and turns text into outline paths that the painter fills:
 * font() finds a face through kFaces, path() sets the baseline at the origin, and the sizing,
 * placing and drawing helpers build on these two.
 */
#include "drawing/cArtText.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPainter>

#include <array>

namespace {

struct FaceInfo {
    const char* file;
    const char* family;
    const char* style;
};

// The file that holds each face; families and styles as the files name them.
constexpr std::array<FaceInfo, 5> kFaces{{
    {"DejaVuSans-Bold.ttf", "DejaVu Sans", "Bold"},
    {"DejaVuSansCondensed-Bold.ttf", "DejaVu Sans Condensed", "Bold"},
    {"DejaVuSerif-Bold.ttf", "DejaVu Serif", "Bold"},
    {"DejaVuSerifCondensed-Bold.ttf", "DejaVu Serif Condensed", "Bold"},
    {"DejaVuSerif-BoldItalic.ttf", "DejaVu Serif", "Bold Italic"},
}};

}  // namespace

bool cArtText::loadFonts(const QString& fontDir)
{
    // Stops at the first face that fails; faces registered before it stay registered.
    for (const FaceInfo& face : kFaces) {
        if (QFontDatabase::addApplicationFont(fontDir + QLatin1Char('/') + QLatin1String(face.file)) < 0)
            return false;
    }
    return true;
}

bool cArtText::loadInstalledFonts()
{
    // A function-local static, so loadFonts runs only once even when threads race here.
    static const bool loaded = loadFonts(QStringLiteral(QUINTARA_FONT_DIR));
    return loaded;
}

QFont cArtText::font(Face face, qreal pixelSize)
{
    // The enum's order must match kFaces: Face::SerifBoldItalic is index 4.
    const FaceInfo& info = kFaces[static_cast<std::size_t>(face)];
    QFont f(QLatin1String(info.family));
    f.setStyleName(QLatin1String(info.style));
    // Pixel sizes keep the layout independent of the screen's dots per inch.
    f.setPixelSize(qMax(1, qRound(pixelSize)));
    f.setHintingPreference(QFont::PreferNoHinting);
    // Without merging, a character missing from the face is not taken from another font, so the
    // outline depends only on the DejaVu file.
    f.setStyleStrategy(QFont::StyleStrategy(QFont::NoFontMerging | QFont::PreferOutline));
    f.setKerning(true);
    return f;
}

QPainterPath cArtText::path(const QString& text, const QFont& font)
{
    QPainterPath p;
    p.addText(0, 0, font, text);
    return p;
}

qreal cArtText::fittingSize(const QString& text, Face face, qreal maxPixels, qreal width)
{
    qreal size = maxPixels;
    // Steps down one pixel at a time and gives up at 6, so the size returned can still be too
    // wide; a text that fits at maxPixels keeps that size.
    while (size > 6 && path(text, font(face, size)).boundingRect().width() > width)
        size -= 1;
    return size;
}

QPainterPath cArtText::centred(const QString& text, const QFont& font, const QRectF& box)
{
    return centred(path(text, font), font, box);
}

QPainterPath cArtText::centred(QPainterPath text, const QFont& font, const QRectF& box)
{
    const QRectF ink = text.boundingRect();
    const qreal capHeight = QFontMetricsF(font).capHeight();
    // The baseline goes half a cap height below the box centre, so capitals sit centred whatever
    // descenders the text has.
    text.translate(box.center().x() - ink.center().x(), box.center().y() + capHeight / 2);
    return text;
}

QPainterPath cArtText::leftAt(const QString& text, const QFont& font, qreal x, qreal y)
{
    QPainterPath p = path(text, font);
    p.translate(x, y);
    return p;
}

QPainterPath cArtText::rightAt(const QString& text, const QFont& font, qreal x, qreal y)
{
    QPainterPath p = path(text, font);
    p.translate(x - QFontMetricsF(font).horizontalAdvance(text), y);
    return p;
}

void cArtText::draw(QPainter& painter, const QPainterPath& text, const QBrush& fill, const QPen& outline,
                    QPointF shadow, const QColor& shadowColour)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    if (!shadow.isNull()) {
        QPainterPath s = text.translated(shadow);
        // The shadow is stroked at the outline's width so that it matches the outlined letters.
        if (outline.style() != Qt::NoPen) {
            QPen sp = outline;
            sp.setColor(shadowColour);
            painter.strokePath(s, sp);
        }
        painter.fillPath(s, shadowColour);
    }
    // Stroke before fill, so the fill covers the inner half of the stroke.
    if (outline.style() != Qt::NoPen)
        painter.strokePath(text, outline);
    painter.fillPath(text, fill);
    painter.restore();
}
