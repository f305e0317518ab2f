#pragma once

#include <QString>

#include <cstdint>
#include <optional>
#include <stdexcept>

// The player's entries in the settings store: the balance "QTR" and the
// sound level "Fsound", both kept as decimal text, read back as numbers only
// when they are usable. Reading throws cStoreError when the store's file is
// there but cannot be read; writing throws cStoreError when the file could
// not be written.
class cPlayerStore {
public:
    static constexpr std::int16_t kLoudestLevel = 5;

    // An entry that is there but does not hold a usable value; its message
    // quotes the entry: the stored balance "abc" is not a 16-bit number.
    class cBadEntry : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    // The stored balance as a 16-bit number; a missing entry reads as 0.
    // Throws cBadEntry for an entry that is not a 16-bit number.
    static std::int16_t balance();
    // The stored balance, or fallback when the store or the entry cannot be
    // read.
    static std::int16_t balanceOr(std::int16_t fallback);
    static void storeBalance(std::int16_t credits);

    // The stored sound level, 0 to 5; a missing entry reads as 1. Throws
    // cBadEntry for an entry that is not one of 0 to 5.
    static std::int16_t soundLevel();
    static void storeSoundLevel(std::int16_t level);

    // What Cash Out stores, in one write. An entry that the start-up could
    // not read into the table (it stopped before, or the entry was damaged)
    // is written only when the stored entry is missing or unusable itself: a
    // good balance or level in the store is never replaced by the start-up's
    // fallback.
    static void storeAtCashOut(std::int16_t credits, bool creditsFromStore, std::int16_t level, bool levelFromStore);

    // The store's file, for messages.
    static QString fileName();

    // A stored text as the value it stands for; nothing when it is unusable.
    static std::optional<std::int16_t> readBalance(const QString& text);
    static std::optional<std::int16_t> readSoundLevel(const QString& text);
};
