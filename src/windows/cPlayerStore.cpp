#include "windows/cPlayerStore.h"

#include "settings/GameSettings.h"

namespace {
const QString kBalanceKey = QStringLiteral("QTR");
const QString kSoundLevelKey = QStringLiteral("Fsound");
}  // namespace

QString cPlayerStore::balanceText()
{
    return openGameSettings()->value(kBalanceKey, QStringLiteral("0")).toString();
}

void cPlayerStore::storeBalance(std::int16_t credits)
{
    openGameSettings()->setValue(kBalanceKey, QString::number(credits));
}

QString cPlayerStore::soundLevelText()
{
    return openGameSettings()->value(kSoundLevelKey, QStringLiteral("1")).toString();
}

void cPlayerStore::storeSoundLevel(std::int16_t level)
{
    openGameSettings()->setValue(kSoundLevelKey, QString::number(level));
}
