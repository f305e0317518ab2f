/*
 * Keeps a checked file's bytes and decodes them on demand, preferring the twice-as-large bytes
 * when there are any.
 */
#include "assets/cPictureFile.h"

#include "assets/LoadPicture.h"

#include <utility>

cPictureFile::cPictureFile(QByteArray bytes, QByteArray largerBytes)
    : m_bytes(std::move(bytes)), m_largerBytes(std::move(largerBytes))
{
}

QImage cPictureFile::picture() const
{
    // Larger bytes that fail to decode fall back to the 1x bytes.
    if (!m_largerBytes.isEmpty()) {
        QImage large = constants::decodePicture(m_largerBytes);
        if (!large.isNull()) {
            large.setDevicePixelRatio(2.0);
            return large;
        }
    }
    QImage image = constants::decodePicture(m_bytes);
    image.setDevicePixelRatio(1.0);
    return image;
}
