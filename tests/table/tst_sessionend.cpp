// The session's end without a question: SIGTERM, SIGHUP and the session
// manager's request to save store the balance as Cash Out would, announce it
// as "cash-out" and close the table, whatever the table is doing: a bet
// placed comes back, a dealt hand's stake stays spent, a draw being revealed
// is paid, a double-up counts as the win it began with, and the question
// before leaving, when it is open, goes without an answer.
#include "cModalAnswerer.h"
#include "cScriptedDraws.h"
#include "cTable.h"

#include "multihandview/cDoubleUpFeature.h"
#include "multihandview/frmDoubleUp.h"
#include "settings/GameSettings.h"
#include "sound/frmSoundManager.h"
#include "table/cSessionEnd.h"
#include "windows/cPictureBox.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <csignal>
#include <utility>
#include <vector>

namespace {

using Heard = std::vector<std::pair<QString, std::int16_t>>;

// The balance the settings file holds, read from the file itself.
QString storedBalance()
{
    QFile file(gameSettingsFile());
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("no file");
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("^QTR=(.*)$"), QRegularExpression::MultilineOption)
            .match(QString::fromUtf8(file.readAll()));
    return m.hasMatch() ? m.captured(1).trimmed().remove(QLatin1Char('"')) : QStringLiteral("no balance");
}

// Four aces dealt with the three of spades, the aces held and the four of
// spades drawn: four of a kind, 125 credits at Max Bet in Jacks or Better.
void dealFourAces(cTable& table, cScriptedDraws& draws)
{
    draws.cards({deckIndex(1, 1), deckIndex(1, 2), deckIndex(1, 3), deckIndex(1, 4), deckIndex(3, 1),
                 deckIndex(4, 1)});
    table.click(table.button("cmdMaxBet"));
    for (int p = 0; p < 4; ++p)
        table.click(table.holdButton(p));
}

void deliver(cSessionEnd& end, int signal)
{
    if (signal == 0)
        end.commitData();
    else
        std::raise(signal);
}

}  // namespace

class tst_SessionEnd : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void endStoresAsCashOut_data();
    void endStoresAsCashOut();
    void drawBeingRevealedIsPaidAndStored();
    void doubleUpCountsTheWinItBeganWith();
    void endWithAWindowOpenQuits_data();
    void endWithAWindowOpenQuits();
    void handlersBeforeComeBack();

private:
    QTemporaryDir m_settings;
};

void tst_SessionEnd::initTestCase()
{
    QVERIFY(m_settings.isValid());
    useSettingsFolder(m_settings.path());
    QVERIFY2(QDir::setCurrent(QStringLiteral(QUINTARA_GAME_DIR)), QUINTARA_GAME_DIR);
}

void tst_SessionEnd::init()
{
    storeEntries(QStringLiteral("1000"), QStringLiteral("0"));
    cDoubleUpFeature::storeOn(false);
}

void tst_SessionEnd::endStoresAsCashOut_data()
{
    QTest::addColumn<QString>("play");
    QTest::addColumn<int>("signal");
    QTest::addColumn<int>("credits");
    QTest::addColumn<int>("stored");
    QTest::addColumn<bool>("announced");  // the store did not hold it yet
    // After a win of 125 at Max Bet.
    QTest::newRow("settled, SIGTERM") << "win" << SIGTERM << 1120 << 1120 << true;
    QTest::newRow("settled, SIGHUP") << "win" << SIGHUP << 1120 << 1120 << true;
    QTest::newRow("settled, logout") << "win" << 0 << 1120 << 1120 << true;
    // A bet placed and not dealt comes back.
    QTest::newRow("bet not dealt, SIGTERM") << "win, bet 2" << SIGTERM << 1118 << 1120 << true;
    QTest::newRow("bet not dealt, logout") << "win, bet 2" << 0 << 1118 << 1120 << true;
    QTest::newRow("only a bet, SIGTERM") << "bet 2" << SIGTERM << 998 << 1000 << false;
    // A dealt hand's stake stays spent.
    QTest::newRow("hand out, SIGTERM") << "win, deal" << SIGTERM << 1115 << 1115 << true;
    QTest::newRow("hand out, SIGHUP") << "win, deal" << SIGHUP << 1115 << 1115 << true;
    QTest::newRow("nothing played, SIGTERM") << "" << SIGTERM << 1000 << 1000 << false;
}

void tst_SessionEnd::endStoresAsCashOut()
{
    QFETCH(QString, play);
    QFETCH(int, signal);
    QFETCH(int, credits);
    QFETCH(int, stored);
    QFETCH(bool, announced);

    cScriptedDraws draws;
    cModalAnswerer answers;  // no question may come up
    cTable table;
    cSessionEnd sessionEnd;
    QVERIFY(sessionEnd.handlesSignals());
    connect(&sessionEnd, &cSessionEnd::ended, &table.window(), &MainWindow::endSession);
    Heard heard;
    connect(&table.window().tableInterface(), &cTableInterface::balanceEvent, &table.window(),
            [&heard](const QString& kind, std::int16_t balance) { heard.emplace_back(kind, balance); });

    if (play.startsWith(QLatin1String("win"))) {
        dealFourAces(table, draws);
        table.click(table.button("cmdDeal"));
    }
    if (play.endsWith(QLatin1String("bet 2"))) {
        table.click(table.button("cmdBetOne"));
        table.click(table.button("cmdBetOne"));
    }
    if (play.endsWith(QLatin1String("deal")))
        table.click(table.button("cmdMaxBet"));
    QCOMPARE(table.state().credits(), credits);

    deliver(sessionEnd, signal);
    QTRY_VERIFY(table.endOfProgramAsked());
    QVERIFY2(answers.problems().isEmpty(), qPrintable(answers.problems().join(u'\n')));
    QVERIFY(!table.window().isVisible());
    QCOMPARE(storedBalance(), QString::number(stored));
    const Heard expected =
        announced ? Heard{{QStringLiteral("cash-out"), static_cast<std::int16_t>(stored)}} : Heard{};
    QCOMPARE(heard, expected);

    // Once is enough: a second signal changes nothing.
    deliver(sessionEnd, signal == 0 ? SIGTERM : 0);
    QTest::qWait(20);
    QCOMPARE(heard, expected);
}

void tst_SessionEnd::drawBeingRevealedIsPaidAndStored()
{
    cScriptedDraws draws;
    cModalAnswerer answers;
    cTable table;
    cSessionEnd sessionEnd;
    connect(&sessionEnd, &cSessionEnd::ended, &table.window(), &MainWindow::endSession);
    Heard heard;
    connect(&table.window().tableInterface(), &cTableInterface::balanceEvent, &table.window(),
            [&heard](const QString& kind, std::int16_t balance) { heard.emplace_back(kind, balance); });
    dealFourAces(table, draws);

    // The end comes while the drawn card is on its way: the hand is out, so
    // its stake is what is stored at once; the draw then settles as the
    // window closes, and its win is stored as well.
    bool ended = false;
    table.window().setPauseHandler([&](int) {
        if (std::exchange(ended, true))
            return;
        std::raise(SIGTERM);
        QCoreApplication::processEvents();
        QCOMPARE(storedBalance(), QStringLiteral("995"));
    });
    table.click(table.button("cmdDeal"));
    QVERIFY(ended);
    QVERIFY(table.endOfProgramAsked());
    QCOMPARE(table.state().credits(), 1120);
    QCOMPARE(storedBalance(), QStringLiteral("1120"));
    QCOMPARE(heard, (Heard{{QStringLiteral("cash-out"), 995}, {QStringLiteral("cash-out"), 1120}}));
    QVERIFY2(answers.problems().isEmpty(), qPrintable(answers.problems().join(u'\n')));
}

void tst_SessionEnd::doubleUpCountsTheWinItBeganWith()
{
    cDoubleUpFeature::storeOn(true);
    cScriptedDraws draws;
    cModalAnswerer answers;
    cTable table;
    cDoubleUpFeature doubleUp(table.window().tableInterface());
    QVERIFY(doubleUp.isOn());
    QSignalSpy played(&doubleUp, &cDoubleUpFeature::doubleUpPlayed);
    cSessionEnd sessionEnd;
    connect(&sessionEnd, &cSessionEnd::ended, &table.window(), &MainWindow::endSession);
    Heard heard;
    connect(&table.window().tableInterface(), &cTableInterface::balanceEvent, &table.window(),
            [&heard](const QString& kind, std::int16_t balance) { heard.emplace_back(kind, balance); });
    dealFourAces(table, draws);

    // The double-up of the 125 won: the dealer's three of spades against
    // four higher spades, the first picked: 250 on offer, then the end.
    std::int32_t stakeAtTheEnd = 0;
    answers.expect([&](QWidget* modal) {
        auto* window = qobject_cast<frmDoubleUp*>(modal);
        if (!window) {
            QMetaObject::invokeMethod(qobject_cast<QDialog*>(modal), &QDialog::reject, Qt::QueuedConnection);
            return;
        }
        QTimer::singleShot(0, window, [&, window] {
            draws.cards({0});
            draws.chances({0, 0, 0, 0});
            window->doubleStake();
            window->pick(0);
            stakeAtTheEnd = window->doubleUp().stake();
            std::raise(SIGTERM);
        });
    });
    table.click(table.button("cmdDeal"));

    QVERIFY(answers.allAnswered());
    QCOMPARE(stakeAtTheEnd, 250);
    QVERIFY(table.endOfProgramAsked());
    QCOMPARE(storedBalance(), QStringLiteral("1120"));
    QCOMPARE(table.state().credits(), 1120);
    QCOMPARE(heard, (Heard{{QStringLiteral("double-up"), 1120}, {QStringLiteral("cash-out"), 1120}}));
    // No round counts: the history keeps the hand with its win of 125.
    QCOMPARE(played.size(), 1);
    QVERIFY(played.at(0).at(0).value<std::vector<cDoubleUp::Round>>().empty());
    QCOMPARE(played.at(0).at(2).toInt(), 125);
    QVERIFY2(answers.problems().isEmpty(), qPrintable(answers.problems().join(u'\n')));
}

void tst_SessionEnd::endWithAWindowOpenQuits_data()
{
    QTest::addColumn<QString>("open");
    QTest::addColumn<QString>("window");
    QTest::newRow("the question before leaving") << "close" << "leaveQuestion";
    QTest::newRow("the Reset Balance dialog") << "cmdReset" << "frmResetBalance";
}

void tst_SessionEnd::endWithAWindowOpenQuits()
{
    QFETCH(QString, open);
    QFETCH(QString, window);
    cScriptedDraws draws;
    cModalAnswerer answers;
    cTable table;
    // The program's real end: the application's event loop stops.
    table.window().soundManager()->setEndOfProgram({});
    cSessionEnd sessionEnd;
    connect(&sessionEnd, &cSessionEnd::ended, &table.window(), &MainWindow::endSession);
    dealFourAces(table, draws);
    table.click(table.button("cmdDeal"));
    table.click(table.button("cmdBetOne"));

    // The end comes while the window waits for the player.
    QString asked;
    answers.expect([&asked](QWidget* modal) {
        asked = modal->objectName();
        QTimer::singleShot(0, [] { std::raise(SIGTERM); });
    });
    QTimer::singleShot(0, &table.window(), [&table, open] {
        if (open == QLatin1String("close"))
            table.window().close();
        else
            table.button("cmdReset")->click();
    });
    bool timedOut = false;
    QTimer safety;
    safety.setSingleShot(true);
    connect(&safety, &QTimer::timeout, [&timedOut] {
        timedOut = true;
        QCoreApplication::exit(3);
    });
    safety.start(10000);
    QCOMPARE(QCoreApplication::exec(), 0);
    QVERIFY2(!timedOut, "the program did not end");
    QCOMPARE(asked, window);
    QVERIFY(!table.window().isVisible());
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    QCOMPARE(storedBalance(), QStringLiteral("1120"));
    QCOMPARE(table.state().credits(), 1119);
}

void tst_SessionEnd::handlersBeforeComeBack()
{
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    struct sigaction before {};
    QCOMPARE(::sigaction(SIGHUP, &ignore, &before), 0);
    {
        cSessionEnd first;
        QVERIFY(first.handlesSignals());
        // One object at a time.
        cSessionEnd second;
        QVERIFY(!second.handlesSignals());
        struct sigaction now {};
        QCOMPARE(::sigaction(SIGHUP, nullptr, &now), 0);
        QVERIFY(now.sa_handler != SIG_IGN);
    }
    struct sigaction after {};
    QCOMPARE(::sigaction(SIGHUP, &before, &after), 0);
    QVERIFY(after.sa_handler == SIG_IGN);
    // The next object handles them again.
    cSessionEnd again;
    QVERIFY(again.handlesSignals());
}

QTEST_MAIN(tst_SessionEnd)
#include "tst_sessionend.moc"
