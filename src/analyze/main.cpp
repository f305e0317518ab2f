// quintara-analyze: exact hold values and game returns on the command line.

#include "analyze/cAnalyzeCommand.h"
#include "cards/Deck.h"

#ifdef QUINTARA_PLAYER_TABLES
#include "paytablestore/cPayTableStore.h"
#include "settings/GameSettings.h"
#endif
#ifdef QUINTARA_HISTORY_GRADE
#include "analyze/HistoryForGrade.h"
#endif

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    constants::buildDeck();
    const std::vector<std::string> args(argv + 1, argv + argc);
    cAnalyzeCommand command;
#ifdef QUINTARA_PLAYER_TABLES
    // The tables the player made in the game, read from its settings file
    // without writing or locking it.
    command.setPlayerTables([] {
        const QString file = gameSettingsFile();
        const cPayTableStore::Reading reading = cPayTableStore::peekTables(file);
        cAnalyzeCommand::PlayerTables tables{reading.tables, {}, file.toStdString()};
        for (const QString& note : reading.notes)
            tables.notes.push_back(note.toStdString());
        return tables;
    });
#endif
#ifdef QUINTARA_HISTORY_GRADE
    command.setHistory(readHistoryForGrade);
#endif
    const int status = command.run(args, std::cout, std::cerr);
    return cAnalyzeCommand::finishOutput(status, std::cout, stdout, std::cerr);
}
