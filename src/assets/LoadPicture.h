#pragma once

#include <QImage>
#include <QString>

namespace constants {

// The pixel density of the screen the pictures are shown on, in device
// pixels per layout pixel (1 until set). Above 1, loadPicture reads the
// picture drawn at twice the size beside each file ("Cards/1s@2x.gif" beside
// "Cards/1s.gif") when there is one.
void setPictureDensity(qreal devicePixelRatio);
qreal pictureDensity();

// The name of the twice-as-large picture beside a picture file.
QString doubleDensityName(const QString& path);

// Reads a picture file, relative to the working folder, into a picture ready
// to be painted. At a picture density above 1 the twice-as-large file comes
// with a device pixel ratio of 2, so that it takes the 1x picture's size in
// the layout; when it is missing or cannot be read, the 1x file is read
// instead. Throws cPictureLoadError when the 1x file is missing, cannot be
// decoded, or is a GIF that is not whole (cut short, broken image data): a
// picture is shown complete or not at all.
QImage loadPicture(const QString& path);

}  // namespace constants
