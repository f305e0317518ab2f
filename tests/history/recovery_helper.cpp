// A copy of the game with its hand history, run as a process of its own so
// that a test can kill it, send it a signal, or keep it running beside
// another copy.
//
//   recovery_helper <history file>
//
// starts the table with the history, the double-up and the session's end
// wired as the game wires them (the settings store from XDG_CONFIG_HOME),
// prints "ready <balance>" once the history's start-up check is over, and
// takes commands, one a line. Each is answered with "credits <balance>" once
// the history has stored what it did:
//   win        Max Bet on four aces, the aces held and drawn: 125 credits won
//   deal       Max Bet: a hand dealt and left out
//   bet        Bet One
//   doubleup   the win of four aces offered to the double-up (switched on);
//              answered "doubling <balance with the win>" once its window is
//              open, which it stays
//   quit       closes the window and answers the question before leaving
//              with Quit without saving; the program ends
//   cashout    Cash Out; the program ends
// A command that cannot run answers "refused".
#include "cModalAnswerer.h"
#include "cScriptedDraws.h"
#include "cTable.h"

#include "history/cHistoryFeature.h"
#include "history/cHistoryRecorder.h"
#include "history/cSessionRecovery.h"
#include "multihandview/cDoubleUpFeature.h"
#include "multihandview/frmDoubleUp.h"
#include "sound/frmSoundManager.h"
#include "table/cSessionEnd.h"
#include "windows/cPictureBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QPushButton>
#include <QSocketNotifier>
#include <QTimer>

#include <cstdio>
#include <memory>
#include <string>

#include <unistd.h>

namespace {

void say(const QString& line)
{
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <history file>\n", argv[0]);
        return 2;
    }
    const QString historyPath = QString::fromLocal8Bit(argv[1]);
    QDir::setCurrent(QStringLiteral(QUINTARA_GAME_DIR));

    cScriptedDraws draws;
    cTable table;
    // Closing the table ends the program, as in the game.
    table.window().soundManager()->setEndOfProgram({});
    cHistoryFeature history(table.window().tableInterface(), historyPath, nullptr);
    cDoubleUpFeature doubleUp(table.window().tableInterface());
    QObject::connect(&doubleUp, &cDoubleUpFeature::doubleUpPlayed, &history, &cHistoryFeature::recordDoubleUp);
    cSessionEnd sessionEnd;
    QObject::connect(&sessionEnd, &cSessionEnd::ended, &table.window(), &MainWindow::endSession);
    std::unique_ptr<cModalAnswerer> answers;

    const auto credits = [&table] { return QString::number(table.state().credits()); };
    const auto stored = [&history, &credits] {
        history.recorder().waitForIdle();
        say(QStringLiteral("credits ") + credits());
    };
    const auto fourAces = [&table, &draws] {
        draws.cards({deckIndex(1, 1), deckIndex(1, 2), deckIndex(1, 3), deckIndex(1, 4), deckIndex(3, 1),
                     deckIndex(4, 1)});
        table.click(table.button("cmdMaxBet"));
        for (int p = 0; p < 4; ++p)
            table.click(table.holdButton(p));
    };

    const auto run = [&](const std::string& command) {
        if (command == "win") {
            fourAces();
            table.click(table.button("cmdDeal"));
            stored();
        } else if (command == "deal") {
            table.click(table.button("cmdMaxBet"));
            stored();
        } else if (command == "bet") {
            table.click(table.button("cmdBetOne"));
            stored();
        } else if (command == "doubleup") {
            doubleUp.doubleUpSwitch()->setChecked(true);
            auto* watch = new QTimer(&app);
            QObject::connect(watch, &QTimer::timeout, [&, watch] {
                if (!qobject_cast<frmDoubleUp*>(QApplication::activeModalWidget()))
                    return;
                watch->stop();
                history.recorder().waitForIdle();
                say(QStringLiteral("doubling %1").arg(table.state().credits() + table.state().winOnOffer()));
            });
            watch->start(10);
            fourAces();
            table.click(table.button("cmdDeal"));
        } else if (command == "quit") {
            answers = std::make_unique<cModalAnswerer>();
            answers->expectLeaveQuestion(QStringLiteral("cmdQuitWithoutSaving"));
            table.window().close();
        } else if (command == "cashout") {
            table.click(table.button("cmdCashOut"));
        } else {
            say(QStringLiteral("refused"));
        }
    };

    // Commands run from the event loop, one at a time, so that a command
    // that opens a window leaves the loop free for the signals.
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    std::string pending;
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char bytes[256];
        const ssize_t n = ::read(STDIN_FILENO, bytes, sizeof bytes);
        if (n <= 0) {
            input.setEnabled(false);
            return;
        }
        pending.append(bytes, static_cast<std::size_t>(n));
        for (std::size_t end; (end = pending.find('\n')) != std::string::npos;) {
            const std::string command = pending.substr(0, end);
            pending.erase(0, end + 1);
            QTimer::singleShot(0, &app, [&run, command] { run(command); });
        }
    });

    QObject::connect(&history.recovery(), &cSessionRecovery::checked, [&](bool) {
        say(QStringLiteral("ready ") + credits());
    });
    return app.exec();
}
