#pragma once

#include "analyze/cAnalyzeCommand.h"

#include <string>

// What --grade reads of the game's hand history (Qt SQL), without writing
// anything: the file is opened read-only, and read as it is on disk when no
// journal beside it holds changes (then SQLite makes no file beside it
// either). A file that is missing, not a regular file, not an SQLite
// database, damaged, of another program or of a newer version of the game
// comes back with a sentence saying so.
cAnalyzeCommand::HistoryReading readHistoryForGrade(const std::string& file, const std::string& since);
