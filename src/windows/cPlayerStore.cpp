/*
 * Reads and writes the player's balance and sound level as decimal text under two keys of the game
 * settings. A read throws cBadEntry when the text is not a valid value, and store errors pass
 * through; balanceOr turns both kinds into a fallback. storeAtCashOut sets both keys and writes
 * the settings once.
 */
#include "windows/cPlayerStore.h"

#include "settings/GameSettings.h"
#include "payouts/BalanceText.h"

namespace {
const QString kBalanceKey = QStringLiteral("QTR");
const QString kSoundLevelKey = QStringLiteral("Fsound");

void store(const QString& key, std::int16_t value)
{
    // Each call opens the settings, sets one key and writes at once, so every store is a full
    // write of the settings.
    const std::unique_ptr<QSettings> settings = openGameSettings();
    settings->setValue(key, QString::number(value));
    writeGameSettings(*settings);
}

QString quoted(const QString& text)
{
    return QStringLiteral("\"") + text + QStringLiteral("\"");
}
}  // namespace

std::optional<std::int16_t> cPlayerStore::readBalance(const QString& text)
{
    return balance::readInt16(text.toStdString());
}

std::optional<std::int16_t> cPlayerStore::readSoundLevel(const QString& text)
{
    const std::optional<std::int16_t> level = balance::readInt16(text.toStdString());
    // Accepted levels run from 0 to kLoudestLevel; "-1" or text that is not a number gives
    // nullopt.
    if (!level || *level < 0 || *level > kLoudestLevel)
        return std::nullopt;
    return level;
}

std::int16_t cPlayerStore::balance()
{
    // A missing key reads as "0", so a store without a balance yields 0 credits rather than an
    // error.
    const QString text = openGameSettingsForReading()->value(kBalanceKey, QStringLiteral("0")).toString();
    const std::optional<std::int16_t> credits = readBalance(text);
    if (!credits)
        throw cBadEntry("the stored balance " + quoted(text).toStdString() + " is not a 16-bit number");
    return *credits;
}

// Only store and entry errors fall back; any other exception passes through.
std::int16_t cPlayerStore::balanceOr(std::int16_t fallback)
{
    try {
        return balance();
    } catch (const cStoreError&) {
    } catch (const cBadEntry&) {
    }
    return fallback;
}

void cPlayerStore::storeBalance(std::int16_t credits)
{
    store(kBalanceKey, credits);
}

std::int16_t cPlayerStore::soundLevel()
{
    // A missing key reads as level 1.
    const QString text = openGameSettingsForReading()->value(kSoundLevelKey, QStringLiteral("1")).toString();
    const std::optional<std::int16_t> level = readSoundLevel(text);
    if (!level)
        throw cBadEntry("the stored sound level " + quoted(text).toStdString() + " is not one of 0 to 5");
    return *level;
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
    // The balance is written only when it came from the store, the store cannot be read, or the
    // stored text is missing or no valid balance. For example, with creditsFromStore false and
    // "500" stored, 500 stays and credits is dropped.
    if (creditsFromStore || !readable || !settings->contains(kBalanceKey)
        || !readBalance(settings->value(kBalanceKey).toString()))
        settings->setValue(kBalanceKey, QString::number(credits));
    // The same rule for the sound level, using readSoundLevel's range check.
    if (levelFromStore || !readable || !settings->contains(kSoundLevelKey)
        || !readSoundLevel(settings->value(kSoundLevelKey).toString()))
        settings->setValue(kSoundLevelKey, QString::number(level));
    // One write covers both keys.
    writeGameSettings(*settings);
}

QString cPlayerStore::fileName()
{
    return gameSettingsFile();
}
