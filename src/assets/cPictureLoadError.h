#pragma once

#include <QString>

#include <stdexcept>

// A picture file that could not be read or decoded. Carries the path as it
// was asked for, so that the player can be told which file is missing.
class cPictureLoadError : public std::runtime_error {
public:
    explicit cPictureLoadError(const QString& path);

    const QString& path() const { return m_path; }

private:
    QString m_path;
};
