// quintara-analyze: exact hold values and game returns on the command line.

#include "analyze/cAnalyzeCommand.h"
#include "cards/Deck.h"

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    constants::buildDeck();
    const std::vector<std::string> args(argv + 1, argv + argc);
    cAnalyzeCommand command;
    const int status = command.run(args, std::cout, std::cerr);
    return cAnalyzeCommand::finishOutput(status, std::cout, stdout, std::cerr);
}
