#pragma once

#include <QString>

#include <cstdint>

// The player's entries in the settings store: the balance "QTR" and the
// sound level "Fsound", both kept as decimal text. Reading throws
// cStoreError when the store's file is there but cannot be read; writing
// throws cStoreError when the file could not be written.
class cPlayerStore {
public:
    // The stored balance as text; "0" when there is none.
    static QString balanceText();
    static void storeBalance(std::int16_t credits);

    // The stored sound level as text; "1" when there is none.
    static QString soundLevelText();
    static void storeSoundLevel(std::int16_t level);

    // What Cash Out stores, in one write. An entry that the start-up could
    // not read into the table (it stopped before, or the entry was damaged)
    // is written only when the stored entry is missing or unusable itself: a
    // good balance or level in the store is never replaced by the start-up's
    // fallback.
    static void storeAtCashOut(std::int16_t credits, bool creditsFromStore, std::int16_t level, bool levelFromStore);

    // The store's file, for messages.
    static QString fileName();
};
