#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// A picture file's bytes, known to decode whole, kept instead of the decoded
// picture where a picture may never be shown, or not for a while. On a dense
// screen it also names the twice-as-large drawing beside the file, which is
// read and decoded only when the picture is asked for; the checked bytes
// stand in for it if it cannot be.
class cPictureFile {
public:
    cPictureFile() = default;
    cPictureFile(QByteArray bytes, QString largerFile);

    bool isNull() const { return m_bytes.isEmpty(); }
    // The picture, decoded as constants::loadPicture decodes it.
    QImage picture() const;

private:
    QByteArray m_bytes;
    QString m_largerFile;
};
