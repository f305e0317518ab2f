#pragma once

#include <QByteArray>
#include <QImage>

// A picture file's bytes, known to decode whole, kept instead of the decoded
// picture where a picture may never be shown, or not for a while. On a dense
// screen it also keeps the bytes of the twice-as-large drawing beside the
// file, decoded only when the picture is asked for; the checked bytes stand
// in for them if they do not decode.
class cPictureFile {
public:
    cPictureFile() = default;
    cPictureFile(QByteArray bytes, QByteArray largerBytes);

    bool isNull() const { return m_bytes.isEmpty(); }
    // The picture, decoded as constants::loadPicture decodes it.
    QImage picture() const;

private:
    QByteArray m_bytes;
    QByteArray m_largerBytes;
};
