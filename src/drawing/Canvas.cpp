/*
 * Makes blank pictures for a pixel density and names the file of a picture drawn at a whole scale.
 */
#include "drawing/Canvas.h"

#include <QString>

#include <stdexcept>

namespace drawing {

QImage canvas(QSize size, qreal scale, const QColor& fill)
{
    // Written as a negation so that a NaN scale is rejected as well.
    if (!(scale >= 1) || scale > 16)
        throw std::invalid_argument("a picture's scale is 1 to 16");
    QImage image(size * scale, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    image.fill(fill);
    return image;
}

QString scaledName(const QString& path, int scale)
{
    if (scale == 1)
        return path;
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    const QString suffix = QStringLiteral("@%1x").arg(scale);
    // For "Cards/.hidden" at 2, dot is 6 and slash plus 1 is also 6, so "@2x" is appended at the
    // end.
    if (dot <= slash + 1)  // no extension (a leading dot is part of the name)
        return path + suffix;
    return path.left(dot) + suffix + path.mid(dot);
}

}  // namespace drawing
