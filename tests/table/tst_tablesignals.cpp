// What the play table announces to the parts of the game that watch it: the
// deal, the holds, the settled hand, the game switch, the reset and the cash
// out, each with the contents the screen shows at that moment.
#include "cModalAnswerer.h"
#include "cScriptedDraws.h"
#include "cTable.h"

#include "cards/Deck.h"
#include "evaluation/GameCatalogue.h"
#include "windows/cPictureBox.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <optional>
#include <vector>

// Readable failures: QCOMPARE prints both snapshots.
char* toString(const cHandSnapshot& hand)
{
    // A negative position prints as "--", so an unfilled card place is still readable.
    auto cards = [](const std::array<std::int16_t, 5>& positions) {
        QStringList names;
        for (std::int16_t p : positions)
            names << (p < 0 ? QStringLiteral("--") : QString::fromStdString(constants::cardAt(p).toString()));
        return names.join(u' ');
    };
    QStringList held;
    for (bool h : hand.held)
        held << (h ? QStringLiteral("H") : QStringLiteral("."));
    // The multi-argument arg() fills %3 to %6 in a single pass, so card names containing % are not
    // substituted again.
    const QString text = QStringLiteral("game %1 bet %2 dealt [%3] held [%4] final [%5] result \"%6\" payout %7 balance %8")
                             .arg(hand.gameCode)
                             .arg(hand.bet)
                             .arg(cards(hand.dealt), held.join(QString()), cards(hand.final),
                                  QString::fromStdString(hand.result))
                             .arg(hand.payout)
                             .arg(hand.balance);
    // QTest frees the returned copy with delete[], which is why it is duplicated with qstrdup.
    return qstrdup(text.toUtf8().constData());
}

namespace {

using Cards = std::array<std::int16_t, 5>;
using Held = std::array<bool, 5>;

// Everything a table announces, in the order it came.
struct cHeard {
    std::vector<cHandSnapshot> dealt;
    std::vector<cHandSnapshot> holds;
    std::vector<cHandSnapshot> settled;
    std::vector<std::int32_t> games;
    std::vector<std::pair<QString, std::int16_t>> balances;

    // The window is the context object, so these connections end when the window is destroyed.
    explicit cHeard(MainWindow& window)
    {
        QObject::connect(&window.tableInterface(), &cTableInterface::handDealt, &window, [this](const cHandSnapshot& h) { dealt.push_back(h); });
        QObject::connect(&window.tableInterface(), &cTableInterface::holdsChanged, &window, [this](const cHandSnapshot& h) { holds.push_back(h); });
        QObject::connect(&window.tableInterface(), &cTableInterface::handSettled, &window, [this](const cHandSnapshot& h) { settled.push_back(h); });
        QObject::connect(&window.tableInterface(), &cTableInterface::gameChanged, &window, [this](std::int32_t code) { games.push_back(code); });
        QObject::connect(&window.tableInterface(), &cTableInterface::balanceEvent, &window,
                         [this](const QString& kind, std::int16_t balance) { balances.emplace_back(kind, balance); });
    }
};

// The fields follow the snapshot's order: game, bet, dealt cards, holds, final cards, result,
// payout, balance.
cHandSnapshot hand(std::int32_t game, std::int16_t bet, Cards dealt, Held held, Cards final, const char* result,
                   std::int16_t payout, std::int16_t balance)
{
    return {game, bet, dealt, held, final, result, payout, balance};
}

QString cardFile(std::int16_t deckPosition)
{
    // The path is relative and resolves against the current directory set in initTestCase.
    return QStringLiteral("Cards/") + QString::fromStdString(constants::cardAt(deckPosition).toString())
           + QStringLiteral(".gif");
}

}  // namespace

class tst_TableSignals : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void aScriptedHandIsAnnouncedAsTheScreenShowsIt();
    void aQueuedWatcherReceivesTheSameHand();
    void gameSwitchesAreAnnouncedAndReachTheNextHand();
    void debugDealAnnouncesItsRiggedHand();
    void resetIsAnnouncedOnlyWhenConfirmed();
    void cashOutAnnouncesTheStoredBalanceBeforeClosing();
    void startupBalance_data();
    void startupBalance();

private:
    QTemporaryDir m_settings;
};

void tst_TableSignals::initTestCase()
{
    QVERIFY(m_settings.isValid());
    useSettingsFolder(m_settings.path());
    // The game folder becomes the current directory, so relative Cards/ paths resolve there.
    QVERIFY2(QDir::setCurrent(QStringLiteral(QUINTARA_GAME_DIR)), QUINTARA_GAME_DIR);
    // Fails early with a clear message when the card pictures are absent, instead of failing on
    // each picture comparison.
    QVERIFY2(QFileInfo::exists(QStringLiteral("Cards/back.gif")), "the artwork is not built");
}

void tst_TableSignals::init()
{
    storeEntries(QStringLiteral("100"), QStringLiteral("0"));
}

void tst_TableSignals::aScriptedHandIsAnnouncedAsTheScreenShowsIt()
{
    cTable table;
    cHeard heard(table.window());
    cScriptedDraws draws;
    const std::int16_t kd = deckIndex(13, 3), s9 = deckIndex(9, 1), c3 = deckIndex(3, 4), kh = deckIndex(13, 2),
                       s7 = deckIndex(7, 1), ks = deckIndex(13, 1), d4 = deckIndex(4, 3), h9 = deckIndex(9, 2);
    const Cards dealt{kd, s9, c3, kh, s7};
    draws.cards({kd, s9, c3, kh, s7});
    // Max Bet stakes five and deals. 100 less 5 leaves the balance at 95, and before any draw the
    // final cards equal the dealt ones.
    table.click(table.button("cmdMaxBet"));

    QCOMPARE(heard.dealt.size(), std::size_t{1});
    QCOMPARE(heard.dealt[0], hand(constants::kJacksOrBetter, 5, dealt, Held{}, dealt, "", 0, 95));
    QVERIFY(heard.holds.empty());
    QVERIFY(heard.settled.empty());

    // Every toggle is announced, releases included, by card and by button.
    table.click(table.card(0));
    table.click(table.holdButton(3));
    table.click(table.card(1));
    table.click(table.holdButton(1));
    // Traces the clicks above: card 0 holds place 0, button 3 holds place 3, card 1 holds place 1,
    // and button 1 releases place 1 again.
    const std::vector<Held> holds{{true, false, false, false, false},
                                  {true, false, false, true, false},
                                  {true, true, false, true, false},
                                  {true, false, false, true, false}};
    QCOMPARE(heard.holds.size(), holds.size());
    for (std::size_t k = 0; k < holds.size(); ++k)
        QCOMPARE(heard.holds[k], hand(constants::kJacksOrBetter, 5, dealt, holds[k], dealt, "", 0, 95));

    // These three replacements fill the unheld places 1, 2 and 4, in order.
    draws.cards({ks, d4, h9});
    table.click(table.button("cmdDeal"));

    // Three kings at five credits pay 15; the cards stay in screen order
    // although the evaluation sorted the hand it was given.
    const Cards screen{kd, ks, d4, kh, h9};
    const Held held{true, false, false, true, false};
    QCOMPARE(heard.settled.size(), std::size_t{1});
    QCOMPARE(heard.settled[0], hand(constants::kJacksOrBetter, 5, dealt, held, screen, "Three of a Kind", 15, 110));
    QCOMPARE(table.state().shownCards(), screen);
    QCOMPARE(table.state().held(), held);
    for (std::size_t i = 0; i < 5; ++i)
        QVERIFY2(table.card(static_cast<int>(i))->picture() == pictureFile(cardFile(screen[i])),
                 qPrintable(cardFile(screen[i])));

    // After the draw, clicks on the cards change nothing and say nothing.
    table.click(table.card(2));
    table.click(table.holdButton(0));
    // The hold count is unchanged, so nothing was announced after the hand settled.
    QCOMPARE(heard.holds.size(), holds.size());

    // A losing hand settles with no result and no payout.
    draws.cards({deckIndex(3, 1), deckIndex(5, 2), deckIndex(7, 3), deckIndex(9, 4), deckIndex(11, 1)});
    table.click(table.button("cmdBetOne"));
    table.click(table.button("cmdDeal"));
    for (int i = 0; i < 5; ++i)
        table.click(table.card(i));
    table.click(table.button("cmdDeal"));
    const Cards loser{deckIndex(3, 1), deckIndex(5, 2), deckIndex(7, 3), deckIndex(9, 4), deckIndex(11, 1)};
    QCOMPARE(heard.dealt.size(), std::size_t{2});
    QCOMPARE(heard.settled.size(), std::size_t{2});
    QCOMPARE(heard.settled[1],
             hand(constants::kJacksOrBetter, 1, loser, Held{true, true, true, true, true}, loser, "", 0, 109));
    // Playing hands neither switches the game nor announces a balance event.
    QVERIFY(heard.games.empty());
    QVERIFY(heard.balances.empty());
}

void tst_TableSignals::aQueuedWatcherReceivesTheSameHand()
{
    cTable table;
    cHeard direct(table.window());
    QObject watcher;
    std::vector<cHandSnapshot> queued;
    connect(&table.window().tableInterface(), &cTableInterface::handSettled, &watcher,
            [&queued](const cHandSnapshot& h) { queued.push_back(h); }, Qt::QueuedConnection);
    cScriptedDraws draws;
    draws.cards({deckIndex(1, 1), deckIndex(1, 2), deckIndex(5, 3), deckIndex(8, 4), deckIndex(12, 1)});
    table.click(table.button("cmdMaxBet"));
    table.click(table.card(0));
    table.click(table.card(1));
    // The drawn rank-1 card joins the two held ones for Three of a Kind.
    draws.cards({deckIndex(1, 3), deckIndex(6, 1), deckIndex(10, 2)});
    table.click(table.button("cmdDeal"));

    QCOMPARE(direct.settled.size(), std::size_t{1});
    // Delivers the queued call. Its copy of the snapshot must equal the one delivered directly.
    QCoreApplication::sendPostedEvents();
    QCOMPARE(queued.size(), std::size_t{1});
    QCOMPARE(queued[0], direct.settled[0]);
    QCOMPARE(queued[0].result, std::string("Three of a Kind"));
}

void tst_TableSignals::gameSwitchesAreAnnouncedAndReachTheNextHand()
{
    cTable table;
    cHeard heard(table.window());
    table.click(table.selector(constants::kDeucesWild));
    // Choosing the game already selected still announces it.
    table.click(table.selector(constants::kDeucesWild));  // the current game again: announced again
    table.click(table.selector(constants::kDoubleJokerPoker));
    QCOMPARE(heard.games,
             (std::vector<std::int32_t>{constants::kDeucesWild, constants::kDeucesWild, constants::kDoubleJokerPoker}));

    cScriptedDraws draws;
    // Position 53 is passed as the fifth card directly rather than built with deckIndex, and it
    // must reach final[4] unchanged.
    draws.cards({deckIndex(2, 1), deckIndex(5, 2), deckIndex(7, 3), deckIndex(9, 4), 53});
    table.click(table.button("cmdBetOne"));
    table.click(table.button("cmdDeal"));
    QCOMPARE(heard.dealt.size(), std::size_t{1});
    QCOMPARE(heard.dealt[0].gameCode, constants::kDoubleJokerPoker);
    QCOMPARE(heard.dealt[0].final[4], std::int16_t{53});

    // Selectors are locked during a hand: clicks there announce nothing.
    table.click(table.selector(constants::kJacksOrBetter));
    QCOMPARE(heard.games.size(), std::size_t{3});
    // The draw settles under the game chosen before the hand, not the one clicked during it.
    table.click(table.button("cmdDeal"));
    QCOMPARE(heard.settled.size(), std::size_t{1});
    QCOMPARE(heard.settled[0].gameCode, constants::kDoubleJokerPoker);
}

void tst_TableSignals::debugDealAnnouncesItsRiggedHand()
{
    cTable table;
    cHeard heard(table.window());
    // Clicked directly rather than through table.click.
    table.button("cmdTest3")->click();
    // The Max Bet deals first; the rigged hand that replaces it is
    // announced last, as it shows.
    QVERIFY(!heard.dealt.empty());
    const Cards rigged{constants::kFirstAceIndex + 3, constants::kFirstAceIndex + 4, constants::kFirstAceIndex + 5,
                       constants::kFirstAceIndex + 6, constants::kFirstAceIndex + 7};
    // The five positions follow kFirstAceIndex in order. The balance of 95 comes from the
    // five-credit Max Bet.
    QCOMPARE(heard.dealt.back(), hand(constants::kJacksOrBetter, 5, rigged, Held{}, rigged, "", 0, 95));
    QCOMPARE(table.state().shownCards(), rigged);
}

void tst_TableSignals::resetIsAnnouncedOnlyWhenConfirmed()
{
    cTable table;
    cHeard heard(table.window());
    table.click(table.button("cmdBetOne"));
    {
        cModalAnswerer answers;
        // A cancelled reset changes nothing and announces nothing.
        answers.expectResetCancel();
        table.click(table.button("cmdReset"));
        QVERIFY(answers.allAnswered());
    }
    {
        cModalAnswerer answers;
        // "abc" is not accepted: a message follows, and the reset is then cancelled.
        answers.expectReset(QStringLiteral("abc"));
        answers.expectMessage();
        answers.expectResetCancel();
        table.click(table.button("cmdReset"));
        QVERIFY(answers.allAnswered());
    }
    QVERIFY(heard.balances.empty());
    {
        cModalAnswerer answers;
        // 32768 is one past the largest std::int16_t.
        answers.expectReset(QStringLiteral("32768"));  // out of range: the dialog sets 10000
        table.click(table.button("cmdReset"));
        QVERIFY2(answers.problems().isEmpty(), qPrintable(answers.problems().join(u'\n')));
        QVERIFY(answers.allAnswered());
    }
    // Only the confirmed reset is announced, as "reset" with the balance actually set.
    QCOMPARE(heard.balances.size(), std::size_t{1});
    QCOMPARE(heard.balances[0].first, QStringLiteral("reset"));
    QCOMPARE(heard.balances[0].second, std::int16_t{10000});
    QCOMPARE(table.state().credits(), std::int16_t{10000});
}

void tst_TableSignals::cashOutAnnouncesTheStoredBalanceBeforeClosing()
{
    storeEntries(QStringLiteral("250"), QStringLiteral("0"));
    cTable table;
    // Two credits are staked but never dealt.
    table.click(table.button("cmdBetOne"));
    table.click(table.button("cmdBetOne"));
    bool visibleThen = false;
    std::optional<QString> storedThen;
    std::vector<std::pair<QString, std::int16_t>> heard;
    connect(&table.window().tableInterface(), &cTableInterface::balanceEvent, &table.window(),
            [&](const QString& kind, std::int16_t balance) {
                heard.emplace_back(kind, balance);
                // Captures the window's visibility and the stored entry at the moment of the
                // announcement. This shows the balance was stored while the window was still open.
                visibleThen = table.window().isVisible();
                storedThen = storedEntry(QStringLiteral("QTR"));
            });
    table.click(table.button("cmdCashOut"));
    QCOMPARE(heard.size(), std::size_t{1});
    QCOMPARE(heard[0].first, QStringLiteral("cash-out"));
    // 250 less the two staked credits, plus the two returned, gives back 250.
    QCOMPARE(heard[0].second, std::int16_t{250});  // the stake not dealt is returned
    QVERIFY(visibleThen);
    QCOMPARE(storedThen, std::optional<QString>(QStringLiteral("250")));
    QVERIFY(!table.window().isVisible());
}

void tst_TableSignals::startupBalance_data()
{
    QTest::addColumn<std::optional<QString>>("stored");
    QTest::addColumn<int>("balance");
    // Each row pairs the stored entry, or none, with the startup balance the table should report.
    QTest::newRow("stored 250") << std::optional<QString>(QStringLiteral("250")) << 250;
    QTest::newRow("missing") << std::optional<QString>() << 100;
    QTest::newRow("-7") << std::optional<QString>(QStringLiteral("-7")) << -7;
    // An unreadable entry is expected to report 1000.
    QTest::newRow("unreadable: start-up fails") << std::optional<QString>(QStringLiteral("abc")) << 1000;
}

void tst_TableSignals::startupBalance()
{
    QFETCH(std::optional<QString>, stored);
    QFETCH(int, balance);
    // An empty optional leaves the balance entry missing from the store.
    storeEntries(stored, QStringLiteral("0"));
    cTable table;
    QCOMPARE(int{table.window().startupBalance()}, balance);
    table.click(table.button("cmdBetOne"));
    // Betting lowers the credits, but the startup balance stays what it was at start-up.
    QCOMPARE(int{table.window().startupBalance()}, balance);  // a record of the start, not the balance
}

QTEST_MAIN(tst_TableSignals)
#include "tst_tablesignals.moc"
