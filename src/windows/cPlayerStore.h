#pragma once

#include <QString>

#include <cstdint>

// The player's entries in the settings store: the balance "QTR" and the
// sound level "Fsound", both kept as decimal text.
class cPlayerStore {
public:
    // The stored balance as text; "0" when there is none.
    static QString balanceText();
    static void storeBalance(std::int16_t credits);

    // The stored sound level as text; "1" when there is none.
    static QString soundLevelText();
    static void storeSoundLevel(std::int16_t level);
};
