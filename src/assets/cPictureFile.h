#pragma once

#include <QByteArray>
#include <QImage>
#include <QtGlobal>

// A picture file's bytes, known to decode whole, with the device pixel ratio
// its picture is shown at. Kept instead of the decoded picture where a
// picture may never be shown, or not for a while.
class cPictureFile {
public:
    cPictureFile() = default;
    cPictureFile(QByteArray bytes, qreal devicePixelRatio);

    bool isNull() const { return m_bytes.isEmpty(); }
    // The picture, decoded as constants::loadPicture decodes it.
    QImage picture() const;

private:
    QByteArray m_bytes;
    qreal m_devicePixelRatio = 1.0;
};
