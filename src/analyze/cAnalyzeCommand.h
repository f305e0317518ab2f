#pragma once

#include "paytables/PlayerTableText.h"

#include <cstdio>
#include <functional>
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
};
