#include "assets/cPictureFile.h"

#include "assets/LoadPicture.h"

#include <QFile>

#include <utility>

cPictureFile::cPictureFile(QByteArray bytes, QString largerFile)
    : m_bytes(std::move(bytes)), m_largerFile(std::move(largerFile))
{
}

QImage cPictureFile::picture() const
{
    if (!m_largerFile.isEmpty()) {
        QFile file(m_largerFile);
        QImage large = file.open(QIODevice::ReadOnly) ? constants::decodePicture(file.readAll()) : QImage();
        if (!large.isNull()) {
            large.setDevicePixelRatio(2.0);
            return large;
        }
    }
    QImage image = constants::decodePicture(m_bytes);
    image.setDevicePixelRatio(1.0);
    return image;
}
