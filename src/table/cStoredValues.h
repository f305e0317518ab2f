#pragma once

#include <QString>

#include <cstdint>

// The balance and the sound level the table keeps in the player's store, and
// whether each on the table came from it (or, for the balance, from a
// confirmed reset): Cash Out never puts a start-up fallback over a good
// stored entry.
class cStoredValues {
public:
    // The start-up's readings; throw cStoreError for a damaged entry. An
    // empty balance starts the player at 100 credits.
    std::int16_t readBalance();
    std::int16_t readSoundLevel();

    // A reset the player confirmed: the balance the store now holds, or the
    // confirmed number itself when the store failed.
    std::int16_t afterReset(std::int16_t confirmed, bool stored);

    // Stores credits and the sound level at Cash Out; the failure in the
    // player's words, or an empty text.
    QString storeAtCashOut(std::int16_t credits) const;

    // Stores credits as the balance (a balance the player restored); the
    // balance on the table is then the store's. The failure in the player's
    // words, or an empty text.
    QString storeBalance(std::int16_t credits);

    bool balanceFromStore() const { return m_balanceFromStore; }
    std::int16_t soundLevel() const { return m_soundLevel; }
    void setSoundLevel(std::int16_t level) { m_soundLevel = level; }

private:
    bool m_balanceFromStore = false;
    bool m_levelFromStore = false;
    std::int16_t m_soundLevel = 0;
};
