/*
 * Puts the path in the message and also keeps it.
 */
#include "assets/cPictureLoadError.h"

cPictureLoadError::cPictureLoadError(const QString& path)
    : std::runtime_error("cannot load the picture " + path.toStdString()), m_path(path)
{
}
