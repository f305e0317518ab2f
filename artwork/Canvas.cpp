/*
 * Makes blank pictures at an integer scale, and builds file names that carry the scale as an @Nx
 * suffix before the extension.
 */
#include "Canvas.h"

#include <QString>

#include <stdexcept>

namespace artwork {

QImage canvas(QSize size, int scale, const QColor& fill)
{
    if (scale < 1)
        throw std::invalid_argument("a picture's scale is at least 1");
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
    if (dot <= slash + 1)  // no extension (a leading dot is part of the name)
        return path + suffix;
    return path.left(dot) + suffix + path.mid(dot);
}

}  // namespace artwork
