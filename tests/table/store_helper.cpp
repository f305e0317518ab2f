// A copy of the game for the settings-store tests, run as a process of its
// own so that a test can stop it hard or run two at once.
//
//   store_helper write <first> [count]   writes balance first, first + 1, ...
//       the way Cash Out writes it (balance and sound level in one write),
//       and prints each number once it is stored; without count it goes on
//       until it is killed.
//   store_helper table                   starts the real table and takes
//       commands, one a line: "win" (the debug deal of an ace and four
//       deuces, all held and drawn: 120 credits more in Jacks or Better),
//       "cashout" (Cash Out). It answers every command, and its start, with
//       "credits <balance>".
#include "cTable.h"

#include "windows/cPlayerStore.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

namespace {

int writeBalances(long first, long count)
{
    std::printf("ready\n");
    std::fflush(stdout);
    for (long n = first; count < 0 || n < first + count; ++n) {
        const auto balance = static_cast<std::int16_t>(n % 30000);
        cPlayerStore::storeAtCashOut(balance, true, static_cast<std::int16_t>(balance % 6), true);
        std::printf("%d\n", int{balance});
        std::fflush(stdout);
    }
    return 0;
}

int playTable()
{
    cTable table;
    auto report = [&table] {
        std::printf("credits %s\n", qPrintable(table.text("lblCredits")));
        std::fflush(stdout);
    };
    report();
    std::string command;
    while (std::getline(std::cin, command)) {
        if (command == "win") {
            table.button("cmdTest3")->click();
            for (int i = 0; i < 5; ++i)
                table.window().holdCard(i);
            table.click(table.button("cmdDeal"));
            report();
        } else if (command == "cashout") {
            table.click(table.button("cmdCashOut"));
            report();
            return table.endOfProgramAsked() ? 0 : 3;
        }
        QCoreApplication::processEvents();
    }
    return 4;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "write" && argc > 2) {
        QCoreApplication app(argc, argv);
        return writeBalances(std::atol(argv[2]), argc > 3 ? std::atol(argv[3]) : -1);
    }
    if (mode == "table") {
        QApplication app(argc, argv);
        return playTable();
    }
    std::fprintf(stderr, "usage: %s write <first> [count] | table\n", argv[0]);
    return 2;
}
