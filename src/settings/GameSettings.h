#pragma once

#include <QSettings>
#include <QString>

#include <memory>
#include <optional>
#include <stdexcept>

// The game's per-user settings store: an INI file in the user's configuration
// folder (<config>/Quintara/Daravu16 Runtime Certificate.ini), shared by the
// table (the balance "QTR" and the sound level "Fsound") and the sound manager
// (the next start-up and quitting sounds "startup\\" and "quitting\\").
//
// The store is returned already inside its section "REGQTR": use the keys as
// they are, e.g. settings->value("QTR", "0"). A key ending in a backslash is
// kept as it is (the INI file shows it as %5C) and reads back what was written.
// Tests move the store with QSettings::setPath(QSettings::IniFormat,
// QSettings::UserScope, folder) or XDG_CONFIG_HOME.
//
// QSettings writes the file whole on sync(): a temporary file in the same
// folder, flushed to disk, then renamed over the old one (QSaveFile), under a
// lock file beside it (QLockFile) against other copies of the game writing at
// the same moment. A program stopped at any moment leaves the old file or the
// new one, never a mixture.
namespace gamesettings {

inline constexpr char kOrganization[] = "Quintara";
inline constexpr char kApplication[] = "Daravu16 Runtime Certificate";
inline constexpr char kSection[] = "REGQTR";

}  // namespace gamesettings

// The store. A settings file that does not read cleanly (see
// cSettingsFileCheck: an open quote, a line ending in a backslash, stray
// bytes, a NUL byte, a section or key twice, ...) is not handed to QSettings
// as it is: its entries are read line by line instead, a copy of it is kept
// beside it (<file>.damaged-<date and time>), and the next write stores a
// clean file with those entries and the new values. So an entry that can be
// read, the balance above all, survives a damaged file.
//
// Only a regular file is used as the store. Anything else at its path (a
// folder, a named pipe, a device, a file over a megabyte, a symbolic link to
// anything but a file that holds the section "REGQTR") is never opened by
// QSettings and never written: the store returned reads as empty,
// openGameSettingsForReading and writeGameSettings throw cStoreError naming
// the path, and the player is told once (takeSettingsRepairNotice).
std::unique_ptr<QSettings> openGameSettings();

// The store's file, found without reading it.
QString gameSettingsFile();

// When the store found its file damaged, or refused what stands at its path,
// once per file and problem in a run: what to tell the player, in plain
// words. Nothing otherwise.
std::optional<QString> takeSettingsRepairNotice();

// The settings store could not be read or written. Carries the store's file,
// so that the player can be told which file to look at.
class cStoreError : public std::runtime_error {
public:
    cStoreError(const QString& file, bool writing);

    const QString& file() const { return m_file; }
    bool writing() const { return m_writing; }

private:
    QString m_file;
    bool m_writing;
};

// Opens the store for reading; throws cStoreError when its file is there but
// cannot be read (no permission, or refused as above). A missing file is an
// empty store.
std::unique_ptr<QSettings> openGameSettingsForReading();

// Writes what was set on settings to its file now; throws cStoreError when
// the file could not be written (its folder missing and not creatable, the
// file or folder not writable, or refused as above).
void writeGameSettings(QSettings& settings);

// A feature's own setting, in a group of its own beside the game's section
// ("[Hands]" "hands=3"), or in the game's section when group is empty. Read:
// fallback when the value is missing or the store cannot be read. Write: at
// once; false when the store could not be written, and then the value holds
// for this session only.
QVariant readFeatureValue(const QString& group, const QString& key, const QVariant& fallback);
bool writeFeatureValue(const QString& group, const QString& key, const QVariant& value);
