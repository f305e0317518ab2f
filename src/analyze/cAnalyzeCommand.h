#pragma once

#include "paytables/PlayerTableText.h"

#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

// The quintara-analyze command line: reads the arguments, prints the answer
// or a message, and returns the exit status. The deck must have been built
// (constants::buildDeck).
class cAnalyzeCommand {
public:
    static constexpr int kOk = 0;
    static constexpr int kFailed = 1;   // something went wrong inside
    static constexpr int kBadInput = 2;  // the arguments ask for something that is not there

    // The player's own tables, as the game stores them: the ones that read
    // cleanly, a note for each that did not, and the file they came from.
    struct PlayerTables {
        std::vector<paytables::PlayerTable> tables;
        std::vector<std::string> notes;
        std::string file;
    };
    // Reads them, without writing anything; asked only when --variant
    // names no table of the catalogue, or for --list-variants.
    using PlayerTablesSource = std::function<PlayerTables()>;

    // Without a source, --variant knows the catalogue's tables alone.
    void setPlayerTables(PlayerTablesSource source) { m_playerTables = std::move(source); }

    // One analysed hand of the game's history, as --grade reads it: the
    // values of the best hold and of the hold made, in credits per credit
    // bet (the history's ev_best and ev_held), and the credits bet.
    struct HistoryHand {
        std::int64_t id = 0;
        std::string game;
        std::string payTable;  // empty for the game's designed table
        std::int64_t bet = 0;
        double best = 0.0;
        double held = 0.0;
    };
    struct HistoryReading {
        std::vector<HistoryHand> hands;  // the analysed hands, in the order they were played
        // Hands whose holds have not been valued, per game and pay table.
        std::map<std::pair<std::string, std::string>, std::int64_t> unanalysed;
        std::string error;  // why the file is no history that can be read; empty when it was read
    };
    // Reads the history in file without writing anything: the hands played
    // at or after since (UTC, "YYYY-MM-DDTHH:MM:SS"; empty for every hand).
    using HistorySource = std::function<HistoryReading(const std::string& file, const std::string& since)>;

    // Without a source, --grade says this build cannot read the history.
    void setHistory(HistorySource source) { m_history = std::move(source); }

    int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

    // The text --help prints.
    static std::string usage();

    // Ends the output: flushes out and then the C stream under it, and
    // closes that. When any of it failed (a full disk or /dev/full, a
    // closed standard output, a reader that went away), says so on err and
    // returns kFailed; otherwise status. A stream closed with nothing left
    // to write is no failure.
    static int finishOutput(int status, std::ostream& out, std::FILE* file, std::ostream& err);

private:
    PlayerTablesSource m_playerTables;
    HistorySource m_history;
};
