#pragma once

#include <QColor>
#include <QImage>
#include <QSize>

namespace drawing {

// A blank picture of size (in the window's layout pixels) drawn at scale:
// it holds size x scale pixels (rounded) and paints in layout coordinates,
// so that one drawing routine makes the picture for every pixel density,
// a fractional one (1.5) too.
QImage canvas(QSize size, qreal scale, const QColor& fill);

// The file name of the picture at scale beside the 1x file: "Cards/1s.gif"
// at 2 is "Cards/1s@2x.gif".
QString scaledName(const QString& path, int scale);

}  // namespace drawing
