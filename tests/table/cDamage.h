#pragma once

#include <QString>
#include <QTemporaryDir>

#include <linux/capability.h>

#include <array>

// What a damaged install does to one file.
enum class Damage {
    Missing,     // the file is not there
    Empty,       // the file is there with nothing in it
    Truncated,   // the file ends halfway
    NotAPicture  // the file holds text (not a picture, not a sound)
};
QString damageName(Damage damage);

// A copy of the game's folder in which one file is damaged. The folders on
// the way to that file are real folders; every other entry links to the
// game's own, so that the copy costs next to nothing.
class cDamagedGameFolder {
public:
    cDamagedGameFolder(const QString& gameFolder, const QString& relativeFile, Damage damage);

    bool isValid() const { return m_valid; }
    QString path() const { return m_dir.path(); }

private:
    bool build(const QString& source, const QString& target, const QString& rest, Damage damage);

    QTemporaryDir m_dir;
    bool m_valid = false;
};

// While it lives, the settings file can be read but not written: the file
// and its folder lose their write permission, and a test running as root
// gives up, on this thread, the power to write past permissions.
class cUnwritableStore {
public:
    cUnwritableStore(const QString& file);
    ~cUnwritableStore();
    cUnwritableStore(const cUnwritableStore&) = delete;
    cUnwritableStore& operator=(const cUnwritableStore&) = delete;

    bool isValid() const { return m_valid; }

private:
    QString m_file;
    QString m_folder;
    bool m_valid = false;
    bool m_capabilitiesDropped = false;
    std::array<__user_cap_data_struct, 2> m_saved{};
};
