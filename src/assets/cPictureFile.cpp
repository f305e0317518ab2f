#include "assets/cPictureFile.h"

#include "assets/LoadPicture.h"

#include <utility>

cPictureFile::cPictureFile(QByteArray bytes, qreal devicePixelRatio)
    : m_bytes(std::move(bytes)), m_devicePixelRatio(devicePixelRatio)
{
}

QImage cPictureFile::picture() const
{
    QImage image = constants::decodePicture(m_bytes);
    image.setDevicePixelRatio(m_devicePixelRatio);
    return image;
}
