/*
 * Reads and stores the player's balance and sound level through cPlayerStore. It records whether
 * each value came from the store, and passes those flags to storeAtCashOut. Store failures come
 * back as message text rather than exceptions; an empty QString means success.
 */
#include "table/cStoredValues.h"

#include "settings/GameSettings.h"
#include "windows/MessageBox.h"
#include "windows/cPlayerStore.h"

std::int16_t cStoredValues::readBalance()
{
    const std::int16_t credits = cPlayerStore::balance();
    m_balanceFromStore = true;
    // A stored 0 starts the player on 100 credits; the flag is set either way.
    return credits == 0 ? std::int16_t{100} : credits;
}

std::int16_t cStoredValues::readSoundLevel()
{
    m_soundLevel = cPlayerStore::soundLevel();
    m_levelFromStore = true;
    return m_soundLevel;
}

std::int16_t cStoredValues::afterReset(std::int16_t confirmed, bool stored)
{
    m_balanceFromStore = true;
    // With stored set, the store's balance is used, falling back to the confirmed value.
    return stored ? cPlayerStore::balanceOr(confirmed) : confirmed;
}

QString cStoredValues::storeAtCashOut(std::int16_t credits) const
{
    try {
        cPlayerStore::storeAtCashOut(credits, m_balanceFromStore, m_soundLevel, m_levelFromStore);
        return {};
    } catch (const cStoreError& e) {
        return QStringLiteral("Your balance of %1 credits could not be stored.\n\n").arg(credits)
               + constants::failureText(e);
    }
}

QString cStoredValues::storeBalance(std::int16_t credits)
{
    try {
        cPlayerStore::storeBalance(credits);
        m_balanceFromStore = true;
        return {};
    } catch (const cStoreError& e) {
        return QStringLiteral("Your balance of %1 credits could not be stored.\n\n").arg(credits)
               + constants::failureText(e);
    }
}
