#pragma once

#include <QSettings>

#include <memory>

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
namespace gamesettings {

inline constexpr char kOrganization[] = "Quintara";
inline constexpr char kApplication[] = "Daravu16 Runtime Certificate";
inline constexpr char kSection[] = "REGQTR";

}  // namespace gamesettings

std::unique_ptr<QSettings> openGameSettings();
