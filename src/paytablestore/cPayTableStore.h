#pragma once

#include "paytables/PlayerTableText.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

// Where the pay tables the player chose and made are kept: the settings
// store's own group "PayTables", beside the balance and never touching it.
// Each game's choice is kept by its name ("Chosen/<game code>"); the
// player's own tables are an array "Tables" of entries "text", each one
// table in its stored text (PlayerTableText.h). A damaged entry is skipped
// with a note, never read in part.
//
// A player keeps at most kMostTables tables of their own, all games
// together. The Pay Tables window lists a game's tables and works out the
// exact return of each in turn (a full analysis of the game apiece), so a
// list much longer than a few dozen a game would keep it busy for minutes;
// 200 is eight games with 25 each, far more than a player makes by hand,
// and small enough to read, list and value. A stored count beyond it (or
// not a number) is not trusted: the first kMostTables places are read, the
// ones found there kept, and a note says so.
class cPayTableStore {
public:
    inline static const QString kGroup = QStringLiteral("PayTables");
    static constexpr int kMostTables = 200;

    struct Reading {
        std::vector<paytables::PlayerTable> tables;  // the entries that read cleanly, in stored order
        QStringList notes;                            // one sentence per entry skipped
    };

    // Every player's table of every game.
    static Reading readTables();
    // The same, read from the store's file for a program beside the game
    // (quintara-analyze): nothing is written, no lock is taken and no copy
    // made. A file that does not read cleanly (cSettingsFileCheck), whose
    // tables the game does not read either, gives no tables and a note; a
    // missing file gives neither.
    static Reading peekTables(const QString& file);
    // Stores tables in place of what the store holds; throws std::runtime_error
    // when the store cannot be written or there are more than kMostTables.
    static void writeTables(const std::vector<paytables::PlayerTable>& tables);

    // The name of the table chosen for a game; nothing when none was chosen.
    static std::optional<QString> chosen(std::int32_t gameCode);
    static void setChosen(std::int32_t gameCode, const QString& name);
};
