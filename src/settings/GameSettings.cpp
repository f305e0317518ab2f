#include "settings/GameSettings.h"

std::unique_ptr<QSettings> openGameSettings()
{
    auto settings = std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                                gamesettings::kOrganization, gamesettings::kApplication);
    settings->beginGroup(gamesettings::kSection);
    return settings;
}
