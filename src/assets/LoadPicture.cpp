#include "assets/LoadPicture.h"

#include "assets/cPictureLoadError.h"

#include <QImageReader>

namespace constants {

namespace {

qreal g_pictureDensity = 1.0;

// One picture file decoded, or a null picture when it cannot be.
QImage readPicture(const QString& path)
{
    QImageReader reader(path);
    QImage image = reader.read();
    if (image.isNull())
        return image;
    // Decoded once into the format the screen paints fastest, so that showing
    // a card never converts it again.
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

}  // namespace

void setPictureDensity(qreal devicePixelRatio)
{
    g_pictureDensity = devicePixelRatio > 0 ? devicePixelRatio : 1.0;
}

qreal pictureDensity()
{
    return g_pictureDensity;
}

QString doubleDensityName(const QString& path)
{
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    if (dot <= slash + 1)
        return path + QStringLiteral("@2x");
    return path.left(dot) + QStringLiteral("@2x") + path.mid(dot);
}

QImage loadPicture(const QString& path)
{
    if (g_pictureDensity > 1.0) {
        QImage large = readPicture(doubleDensityName(path));
        if (!large.isNull()) {
            large.setDevicePixelRatio(2.0);
            return large;
        }
    }
    QImage image = readPicture(path);
    if (image.isNull())
        throw cPictureLoadError(path);
    image.setDevicePixelRatio(1.0);
    return image;
}

}  // namespace constants
