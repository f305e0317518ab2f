#pragma once

#include <QImage>
#include <QString>

namespace constants {

// Reads a picture file, relative to the working folder, into a picture ready
// to be painted. Throws cPictureLoadError when the file is missing or cannot
// be decoded.
QImage loadPicture(const QString& path);

}  // namespace constants
