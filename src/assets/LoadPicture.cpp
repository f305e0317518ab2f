#include "assets/LoadPicture.h"

#include "assets/cPictureLoadError.h"

#include <QImageReader>

namespace constants {

QImage loadPicture(const QString& path)
{
    QImageReader reader(path);
    QImage image = reader.read();
    if (image.isNull())
        throw cPictureLoadError(path);
    // Decoded once into the format the screen paints fastest, so that showing
    // a card never converts it again.
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

}  // namespace constants
