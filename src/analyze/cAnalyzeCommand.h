#pragma once

#include <cstdio>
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

    int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

    // The text --help prints.
    static std::string usage();

    // Ends the output: flushes out and then the C stream under it, and
    // closes that. When any of it failed (a full disk or /dev/full, a
    // closed standard output, a reader that went away), says so on err and
    // returns kFailed; otherwise status. A stream closed with nothing left
    // to write is no failure.
    static int finishOutput(int status, std::ostream& out, std::FILE* file, std::ostream& err);
};
