#include "windows/cPlayerStore.h"

#include "settings/GameSettings.h"
#include "payouts/BalanceText.h"

namespace {
const QString kBalanceKey = QStringLiteral("QTR");
const QString kSoundLevelKey = QStringLiteral("Fsound");
constexpr std::int16_t kLoudestLevel = 5;

bool usableBalance(const QString& text)
{
    return balance::readInt16(text.toStdString()).has_value();
}

bool usableSoundLevel(const QString& text)
{
    const std::optional<std::int16_t> level = balance::readInt16(text.toStdString());
    return level && *level >= 0 && *level <= kLoudestLevel;
}

void store(const QString& key, std::int16_t value)
{
    const std::unique_ptr<QSettings> settings = openGameSettings();
    settings->setValue(key, QString::number(value));
    writeGameSettings(*settings);
}
}  // namespace

QString cPlayerStore::balanceText()
{
    return openGameSettingsForReading()->value(kBalanceKey, QStringLiteral("0")).toString();
}

void cPlayerStore::storeBalance(std::int16_t credits)
{
    store(kBalanceKey, credits);
}

QString cPlayerStore::soundLevelText()
{
    return openGameSettingsForReading()->value(kSoundLevelKey, QStringLiteral("1")).toString();
}

void cPlayerStore::storeSoundLevel(std::int16_t level)
{
    store(kSoundLevelKey, level);
}

void cPlayerStore::storeAtCashOut(std::int16_t credits, bool creditsFromStore, std::int16_t level,
                                  bool levelFromStore)
{
    const std::unique_ptr<QSettings> settings = openGameSettings();
    // A store that cannot be read has nothing worth keeping: write.
    const bool readable = settings->status() != QSettings::AccessError;
    if (creditsFromStore || !readable || !settings->contains(kBalanceKey)
        || !usableBalance(settings->value(kBalanceKey).toString()))
        settings->setValue(kBalanceKey, QString::number(credits));
    if (levelFromStore || !readable || !settings->contains(kSoundLevelKey)
        || !usableSoundLevel(settings->value(kSoundLevelKey).toString()))
        settings->setValue(kSoundLevelKey, QString::number(level));
    writeGameSettings(*settings);
}

QString cPlayerStore::fileName()
{
    return gameSettingsFile();
}
