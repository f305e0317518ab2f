#include "assets/LoadPicture.h"

#include "assets/cPictureLoadError.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImageReader>

#include <gif_lib.h>

#include <algorithm>
#include <cstring>

namespace constants {
namespace {

bool isGif(const QByteArray& bytes)
{
    return bytes.startsWith("GIF87a") || bytes.startsWith("GIF89a");
}

// giflib reads from the bytes already in memory.
struct GifSource {
    const QByteArray* bytes;
    qsizetype offset;
};

int readGifBytes(GifFileType* gif, GifByteType* into, int wanted)
{
    auto* source = static_cast<GifSource*>(gif->UserData);
    const qsizetype left = source->bytes->size() - source->offset;
    const int count = static_cast<int>(std::min<qsizetype>(left, wanted));
    std::memcpy(into, source->bytes->constData() + source->offset, static_cast<std::size_t>(count));
    source->offset += count;
    return count;
}

// Qt's GIF reader draws what it finds and keeps quiet about a file that ends
// early: half a card comes back as a card. giflib decodes every image of the
// file down to its trailer and reports a file that stops short, or whose
// compressed data is broken.
bool gifIsWhole(const QByteArray& bytes)
{
    GifSource source{&bytes, 0};
    int error = 0;
    GifFileType* gif = DGifOpen(&source, readGifBytes, &error);
    if (!gif)
        return false;
    const bool whole = DGifSlurp(gif) == GIF_OK && gif->ImageCount > 0;
    DGifCloseFile(gif, &error);
    return whole;
}

qreal g_pictureDensity = 1.0;

// One picture file decoded, or a null picture when it cannot be (missing,
// not a picture, or a GIF that is not whole).
QImage readPicture(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    if (isGif(bytes) && !gifIsWhole(bytes))
        return {};

    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer);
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
