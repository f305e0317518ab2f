// The trainer on a real play table, offscreen: the hint, Trainer mode with
// both answers, keyboard play, and the exact return in the pay table's tool
// tip and the About box.
#include "cModalAnswerer.h"
#include "cScriptedDraws.h"
#include "cTable.h"

#include "analysis/Analysis.h"
#include "history/cAdvisorAnalyst.h"
#include "history/cHistoryFeature.h"
#include "history/cStatisticsControl.h"
#include "evaluation/GameCatalogue.h"
#include "paytables/PayVariants.h"
#include "strategy/Strategy.h"
#include "strategywindow/cChartWorker.h"
#include "strategywindow/StrategyWindow.h"
#include "strategywindow/cStrategyFeature.h"
#include "table/cTableInterface.h"
#include "trainer/ChartExplanation.h"
#include "trainer/HoldFigures.h"
#include "trainer/cTrainer.h"
#include "windows/cPictureBox.h"
#include "windows/frmAbout.h"

#include <QCheckBox>
#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocumentFragment>
#include <QTimer>
#include <QWheelEvent>

namespace {

using Cards = std::array<std::int16_t, 5>;

// Ace, king, queen, jack and three of spades: four to the royal (866/47 =
// 18.4255) beats the pat flush (6).
Cards royalDraw()
{
    // deckIndex takes a rank (1 for the ace, 11 to 13 for jack to king) and a suit (1 for spades
    // in every hand here), so this deal is a pat spade flush whose first four cards are four to
    // the royal.
    return {deckIndex(1, 1), deckIndex(13, 1), deckIndex(12, 1), deckIndex(11, 1), deckIndex(3, 1)};
}

// Scripts the five cards of the next deal, then presses Max Bet, which bets five and deals in one
// click; the cards must be queued before the click because the click itself draws them.
void dealWithMaxBet(cTable& table, cScriptedDraws& draws, const Cards& cards)
{
    // Cards is a std::array, so its five entries are passed one by one to the script's list.
    draws.cards({cards[0], cards[1], cards[2], cards[3], cards[4]});
    table.click(table.button("cmdMaxBet"));
}

// What a hold of a Jacks or Better deal is worth in credits at a bet, with
// two decimals.
QString creditsOf(const Cards& cards, std::uint8_t held, int bet)
{
    // holdValue gives the hold's average return per credit as total over denominator, and the bet
    // scales it: for royalDraw with cards 0 to 3 held that is 866/47 = 18.4255 a credit, times 5 =
    // 92.13 credits. Bit i of held stands for card i, so 0b00011 holds the first two cards.
    const auto v = analysis::holdValue(constants::designedGame(constants::kJacksOrBetter), cards, held);
    return QString::number(bet * static_cast<double>(v.total) / static_cast<double>(v.denominator), 'f', 2);
}

// The hint line as the player reads it.
QString hintLine(cTable& table)
{
    // The label holds HTML; converting it to plain text lets the tests compare the words and the
    // middle dot without depending on the markup.
    return QTextDocumentFragment::fromHtml(table.label("lblHint")->text()).toPlainText();
}

// The best-hold marks over the cards are labels named lblBest_0 to lblBest_4, one per card
// position.
QLabel* mark(cTable& table, int i)
{
    // table.label takes a C string; the Latin-1 buffer lives until the end of this statement,
    // which is long enough for the lookup.
    return table.label(QStringLiteral("lblBest_%1").arg(i).toLatin1().constData());
}

// Sends a key where a player's keypress would land: the focused widget when it belongs to the
// table's window, otherwise the window itself.
void pressKey(cTable& table, int key)
{
    // A focus widget in another window, such as a Statistics or Strategy window opened by an
    // earlier key, would swallow the key, so it is replaced by the table's window.
    QWidget* target = QApplication::focusWidget();
    if (!target || target->window() != &table.window())
        target = &table.window();
    // The int key comes from test data columns and the sound-list rows, hence the cast back to
    // Qt::Key.
    QTest::keyClick(target, static_cast<Qt::Key>(key));
}

// Clicks a button of the modal message box that opens next, by object name.
void answerQuestionWith(const QString& button, QString* text, bool* asked)
{
    // The zero-delay timer fires once the message box's own event loop runs, which happens inside
    // the click that opens it; set it up before that click. The lambda captures the two pointers
    // by value, so the caller's text and flag must outlive the click.
    QTimer::singleShot(0, [=] {
        // Only a QMessageBox named trainerQuestion is answered; asked stays false otherwise, which
        // is how tests check that no question came.
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // A different modal window is closed instead so the test does not hang on it; when nothing
        // modal is open the lambda just returns.
        if (!box || box->objectName() != QStringLiteral("trainerQuestion")) {
            if (QApplication::activeModalWidget())
                QApplication::activeModalWidget()->close();
            return;
        }
        *asked = true;
        *text = box->text();
        // The answer button is found by its object name, such as cmdDrawAnyway or cmdChangeHolds,
        // and clicked, which closes the box and lets the click that opened it return.
        box->findChild<QPushButton*>(button)->click();
    });
}

}  // namespace

// Each test builds its own offscreen play table, attaches a trainer to its table interface and
// drives it through clicks, keys and scripted draws.
class tst_Trainer : public QObject {
    Q_OBJECT
private slots:
    // Runs once before all tests; the stored entries go to a temporary folder for the whole run.
    void initTestCase();
    void init();

    void hintMarksTheBestHoldWithoutHoldingIt();
    void hintFiguresAreForTheBetOnTheTable();
    void aFiveCreditRoyalIsAdvisedAtTheBetInPlay();
    void aTrainerStartedOnAFamilyNamesIt();
    void holdFiguresTellCloseValuesApart_data();
    void holdFiguresTellCloseValuesApart();
    void hintFollowsTheHoldsAndEndsWithTheHand();
    void trainerModeAsksBeforeAWorseDrawAndDrawsAnyway();
    void chartExplanationNamesTheLinesOrSaysTheHoldIsOffTheChart();
    void trainerModeGoesBackToTheHolds();
    void trainerModeExplainsByTheChartOnceItIsKnown();
    void trainerModeStaysQuietForTheBestHoldAndWhenOff();
    void trainerModeIsStoredUnderItsOwnKey();
    void keysOneToFiveToggleHoldsAndEnterDeals();
    void tableKeysAfterTheSoundList_data();
    void tableKeysAfterTheSoundList();
    void soundListChangesOnlyWithArrowsAndPages();
    void enterBetsTheLastBetAgainAndDeals();
    void enterOnAFocusedSelectorChoosesItsGame();
    void theDesignsAccessKeysKeepWorking();
    void payTableToolTipAndAboutBoxShowTheExactReturn();
    void newControlsLeaveTheDesignedKeyboardOrderAlone();

private:
    QTemporaryDir m_settings;
};

// The temporary settings folder keeps stored entries away from the player's own; the game folder
// becomes the working folder so the relative Cards paths resolve, and a missing card back stops
// the run early.
void tst_Trainer::initTestCase()
{
    QVERIFY(m_settings.isValid());
    useSettingsFolder(m_settings.path());
    QVERIFY2(QDir::setCurrent(QStringLiteral(QUINTARA_GAME_DIR)), QUINTARA_GAME_DIR);
    QVERIFY2(QFileInfo::exists(QStringLiteral("Cards/back.gif")), "the artwork is not built");
}

void tst_Trainer::init()
{
    // Runs before each test: the first entry is the balance the table starts with
    // (enterBetsTheLastBetAgainAndDeals stores 20 and reads 20 credits), so every test begins with
    // 100 credits unless it stores other entries itself.
    storeEntries(QStringLiteral("100"), QStringLiteral("0"));
}

void tst_Trainer::hintMarksTheBestHoldWithoutHoldingIt()
{
    cTable table;
    // The trainer is attached after the table exists and finds its controls through the table
    // interface.
    auto* trainer = new cTrainer(table.window().tableInterface());
    QPushButton* hint = table.button("cmdHint");
    QVERIFY(hint);
    QVERIFY(hint->isVisible());
    // With no hand out the Hint button shows but cannot be pressed, the hint line is hidden, and
    // showHint reports that it did nothing.
    QVERIFY(!hint->isEnabled());
    QVERIFY(!table.label("lblHint")->isVisible());
    QVERIFY(!trainer->showHint());  // no hand out

    cScriptedDraws draws;
    const Cards cards = royalDraw();
    dealWithMaxBet(table, draws, cards);
    // A dealt hand enables Hint, but no mark shows until it is pressed.
    QVERIFY(hint->isEnabled());
    for (int i = 0; i < 5; ++i)
        QVERIFY(!mark(table, i)->isVisible());

    // The marks light over cards 0 to 3, the ace to the jack, and not over the three of spades.
    table.click(hint);
    QVERIFY(trainer->hintShown());
    for (int i = 0; i < 4; ++i)
        QVERIFY2(mark(table, i)->isVisible(), qPrintable(QString::number(i)));
    QVERIFY(!mark(table, 4)->isVisible());
    // Marked, not held.
    QCOMPARE(table.state().held(), (std::array<bool, 5>{}));
    for (int i = 0; i < 5; ++i)
        QVERIFY(!table.holdMark(i)->isVisible());
    QVERIFY(table.label("lblHint")->isVisible());
    // In credits for the bet of five on the table: 866/47 a credit for the
    // four to the royal.
    QCOMPARE(hintLine(table), QStringLiteral("Best hold 92.13 credits \u00b7 your holds %1 credits")
                                  .arg(creditsOf(cards, 0, 5)));
}

// Two Bet One clicks make a bet of 2, so the figures are 18.4255 × 2 = 36.85 for the best hold,
// and the player's figure is for the king alone (mask 0b00010, card 1 held).
void tst_Trainer::hintFiguresAreForTheBetOnTheTable()
{
    cTable table;
    new cTrainer(table.window().tableInterface());
    cScriptedDraws draws;
    const Cards cards = royalDraw();
    for (int i = 0; i < 2; ++i)
        table.click(table.button("cmdBetOne"));
    draws.cards({cards[0], cards[1], cards[2], cards[3], cards[4]});
    table.click(table.button("cmdDeal"));
    table.click(table.holdButton(1));
    // H shows the hint from the keyboard, as the Hint button does.
    pressKey(table, Qt::Key_H);
    QCOMPARE(hintLine(table), QStringLiteral("Best hold 36.85 credits \u00b7 your holds %1 credits")
                                  .arg(creditsOf(cards, 0b00010, 2)));
    // The tool tip names the bet that the figures are for.
    QVERIFY(table.label("lblHint")->toolTip().contains(QLatin1String("your bet of 2 credits")));
}

void tst_Trainer::aFiveCreditRoyalIsAdvisedAtTheBetInPlay()
{
    // Double Double Bonus Poker 10/6 pays the royal 4,000 at five credits
    // and 250 per credit below. K♠ Q♠ J♠ 4♠ 9♥: three to the royal at five
    // credits, four to the flush at one.
    cTable table;
    // face is the interface the trainer and the pay-table choice share; both tests below use it to
    // put a Double Double Bonus table on the Double Bonus selector.
    auto* trainer = new cTrainer(table.window().tableInterface());
    cTableInterface& face = table.window().tableInterface();
    // Pressing the Double Bonus selector first makes that family the game in play, so
    // choosePayTable can then put the 10/6 Double Double table on it.
    table.click(table.selector(constants::kDoubleBonusPoker));
    const cGame ddb = paytables::gameOf(*paytables::findVariant(constants::kDoubleDoubleBonusPoker, "10/6"));
    QVERIFY(ddb.payTable.fiveCreditRoyal());
    QVERIFY(face.choosePayTable(constants::kDoubleBonusPoker, ddb, QStringLiteral("10/6")));
    const Cards cards{deckIndex(13, 1), deckIndex(12, 1), deckIndex(11, 1), deckIndex(4, 1), deckIndex(9, 2)};
    // atBet(1) gives the game as paid at a one-credit bet, where the royal pays less per credit
    // than at five, which is why the advice differs.
    const auto atOne = analysis::adviseHold(ddb.atBet(1), cards, 0);
    const auto atFive = analysis::adviseHold(ddb, cards, 0);
    // 0b00111 holds K♠ Q♠ J♠; 0b01111 adds the 4♠ for the four to the flush.
    QCOMPARE(int{atFive.best}, 0b00111);
    QCOMPARE(int{atOne.best}, 0b01111);
    // The same figure as creditsOf, but for any game and the cards of this test.
    const auto credits = [&](const cGame& game, std::uint8_t held, int bet) {
        const auto v = analysis::holdValue(game, cards, held);
        return QString::number(bet * static_cast<double>(v.total) / static_cast<double>(v.denominator), 'f', 2);
    };
    // Reads the visible best-hold marks back into a mask with the same bit order as held, so it
    // compares directly with the advice.
    const auto marked = [&] {
        int mask = 0;
        for (int i = 0; i < 5; ++i)
            mask |= mark(table, i)->isVisible() ? 1 << i : 0;
        return mask;
    };

    cScriptedDraws draws;
    table.click(table.button("cmdBetOne"));
    draws.cards({cards[0], cards[1], cards[2], cards[3], cards[4]});
    table.click(table.button("cmdDeal"));
    // showHint returns true once a hand is out.
    QVERIFY(trainer->showHint());
    QCOMPARE(marked(), 0b01111);
    QCOMPARE(hintLine(table), QStringLiteral("Best hold %1 credits \u00b7 your holds %2 credits")
                                  .arg(credits(ddb.atBet(1), 0b01111, 1), credits(ddb.atBet(1), 0, 1)));
    // Holding the three to the royal, the best hold at five credits, gives
    // up return at one: Trainer mode asks.
    for (int i = 0; i < 3; ++i)
        table.click(table.holdButton(i));
    // The player's figure follows the three holds at once while the best hold stays the four to
    // the flush.
    QCOMPARE(hintLine(table), QStringLiteral("Best hold %1 credits \u00b7 your holds %2 credits")
                                  .arg(credits(ddb.atBet(1), 0b01111, 1), credits(ddb.atBet(1), 0b00111, 1)));
    // Trainer mode is switched on after the holds, so the question comes with the draw below.
    trainer->setTrainerMode(true);
    QString text;
    bool asked = false;
    // Armed before the click that opens the question; Draw anyway lets the draw of the two unheld
    // cards go on.
    answerQuestionWith(QStringLiteral("cmdDrawAnyway"), &text, &asked);
    // Two cards are scripted because three of the five are held.
    draws.cards({deckIndex(5, 3), deckIndex(6, 3)});
    table.click(table.button("cmdDeal"));
    QVERIFY(asked);
    // The question's figures are for the one-credit bet in play, not for five.
    QVERIFY2(text.contains(QStringLiteral("for your bet of 1 credits")), qPrintable(text));
    // The hand was drawn and paid, so nothing is dealt any more.
    QVERIFY(!table.state().dealt());

    // At five credits the table itself: the three to the royal, quietly.
    dealWithMaxBet(table, draws, cards);
    QVERIFY(trainer->showHint());
    QCOMPARE(marked(), 0b00111);
    QCOMPARE(hintLine(table), QStringLiteral("Best hold %1 credits \u00b7 your holds %2 credits")
                                  .arg(credits(ddb, 0b00111, 5), credits(ddb, 0, 5)));
    for (int i = 0; i < 3; ++i)
        table.click(table.holdButton(i));
    // The flag is cleared so a second question would show; the same answer is armed again in case
    // the trainer asks.
    asked = false;
    answerQuestionWith(QStringLiteral("cmdDrawAnyway"), &text, &asked);
    draws.cards({deckIndex(5, 3), deckIndex(6, 3)});
    table.click(table.button("cmdDeal"));
    // At five credits the three to the royal is the best hold, so Trainer mode lets the draw
    // through without asking.
    QVERIFY(!asked);
    QVERIFY(!table.state().dealt());
}

void tst_Trainer::aTrainerStartedOnAFamilyNamesIt()
{
    // The table may play a family at its base game's selector before the
    // trainer starts (a stored choice): the trainer names the family's table.
    cTable table;
    cTableInterface& face = table.window().tableInterface();
    table.click(table.selector(constants::kDoubleBonusPoker));
    const cGame ddb = paytables::gameOf(*paytables::findVariant(constants::kDoubleDoubleBonusPoker, "10/6"));
    QVERIFY(face.choosePayTable(constants::kDoubleBonusPoker, ddb, QStringLiteral("10/6")));
    // Built after the pay table is chosen, so the name it reports comes from the table as it
    // stands.
    const cTrainer trainer(face);
    QCOMPARE(trainer.playedName(), QStringLiteral("Double Double Bonus Poker (10/6)"));
    QVERIFY(trainer.returnSentence().contains(QStringLiteral("Double Double Bonus Poker (10/6)")));
}

// Each row gives two totals over a denominator of 10000, a bet, and the texts the two figures must
// read.
void tst_Trainer::holdFiguresTellCloseValuesApart_data()
{
    QTest::addColumn<qint64>("best");
    QTest::addColumn<qint64>("player");
    QTest::addColumn<int>("bet");
    QTest::addColumn<QString>("bestText");
    QTest::addColumn<QString>("playerText");

    // Values over 10000.
    QTest::newRow("two decimals") << qint64{18425} << qint64{6000} << 1 << "1.84" << "0.60";
    // 18425/10000 = 1.8425 a credit, times 5 = 9.2125, shown as 9.21; 0.6 × 5 = 3.00.
    QTest::newRow("times the bet") << qint64{18425} << qint64{6000} << 5 << "9.21" << "3.00";
    // A bet of 0 shows the values per credit, as a bet of 1 does.
    QTest::newRow("per credit without a bet") << qint64{18425} << qint64{6000} << 0 << "1.84" << "0.60";
    // 1.0040 and 1.0010 both read 1.00 at two decimals, so a third is shown to tell them apart:
    // 1.004 and 1.001.
    QTest::newRow("alike at two decimals") << qint64{10040} << qint64{10010} << 1 << "1.004" << "1.001";
    // 1.0004 and 1.0001 still agree at three decimals (1.000), so four are shown.
    QTest::newRow("alike at three decimals") << qint64{10004} << qint64{10001} << 1 << "1.0004" << "1.0001";
    // Equal values need no extra digits: 1.0004 × 3 = 3.0012 reads 3.00 for both.
    QTest::newRow("equal values") << qint64{10004} << qint64{10004} << 3 << "3.00" << "3.00";
}

void tst_Trainer::holdFiguresTellCloseValuesApart()
{
    QFETCH(qint64, best);
    QFETCH(qint64, player);
    QFETCH(int, bet);
    QFETCH(QString, bestText);
    QFETCH(QString, playerText);
    // Only the two totals and the denominator are filled in; the figures come from them and the
    // bet.
    analysis::HoldAdvice advice;
    advice.bestTotal = best;
    advice.playerTotal = player;
    advice.denominator = 10000;
    const HoldFigures figures = holdFigures(advice, static_cast<std::int16_t>(bet));
    QCOMPARE(QString::fromStdString(figures.best), bestText);
    QCOMPARE(QString::fromStdString(figures.player), playerText);
}

void tst_Trainer::hintFollowsTheHoldsAndEndsWithTheHand()
{
    cTable table;
    new cTrainer(table.window().tableInterface());
    cScriptedDraws draws;
    const Cards cards = royalDraw();
    dealWithMaxBet(table, draws, cards);
    // The hint is shown from the keyboard and must stay up while the holds change below.
    pressKey(table, Qt::Key_H);
    QVERIFY(table.label("lblHint")->isVisible());

    // Holding the flush: the player's value becomes 6.
    for (int i = 0; i < 5; ++i)
        table.click(table.holdButton(i));
    QCOMPARE(hintLine(table), QStringLiteral("Best hold 92.13 credits \u00b7 your holds 30.00 credits"));
    // Holding the four to the royal: both values agree.
    table.click(table.holdButton(4));
    QCOMPARE(hintLine(table), QStringLiteral("Best hold 92.13 credits \u00b7 your holds 92.13 credits"));

    // One card replaces the released three; the ten of spades completes the royal.
    draws.cards({deckIndex(10, 1)});
    table.click(table.button("cmdDeal"));
    QVERIFY(!table.state().dealt());
    // Once the hand ends the hint line, the marks and the Hint button all go away, and H does
    // nothing until the next deal.
    QVERIFY(!table.label("lblHint")->isVisible());
    for (int i = 0; i < 5; ++i)
        QVERIFY(!mark(table, i)->isVisible());
    QVERIFY(!table.button("cmdHint")->isEnabled());
    pressKey(table, Qt::Key_H);
    QVERIFY(!table.label("lblHint")->isVisible());
}

void tst_Trainer::trainerModeAsksBeforeAWorseDrawAndDrawsAnyway()
{
    cTable table;
    auto* trainer = new cTrainer(table.window().tableInterface());
    trainer->setTrainerMode(true);
    cScriptedDraws draws;
    dealWithMaxBet(table, draws, royalDraw());
    for (int i = 0; i < 5; ++i)
        table.click(table.holdButton(i));  // stand on the flush

    QString text;
    bool asked = false;
    // Armed before the click, whose draw opens the question.
    answerQuestionWith(QStringLiteral("cmdDrawAnyway"), &text, &asked);
    table.click(table.button("cmdDeal"));
    QVERIFY(asked);
    // In credits for the bet of five on the table.
    QVERIFY2(text.contains(QStringLiteral("Holding A\u2660 K\u2660 Q\u2660 J\u2660 3\u2660 is worth 30.00 credits on "
                                            "average, for your bet of 5 credits.\nThe best hold, A\u2660 K\u2660 "
                                            "Q\u2660 J\u2660, is worth 92.13 credits.")),
             qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("A\u2660 K\u2660 Q\u2660 J\u2660")), qPrintable(text));
    QVERIFY(!table.state().dealt());  // drawn and paid: the flush
    // The pat flush pays 6 a credit, 30 at five credits, which shows the draw went through with
    // the player's holds.
    QCOMPARE(table.text("lblLastWin"), QStringLiteral("30"));
}

void tst_Trainer::trainerModeExplainsByTheChartOnceItIsKnown()
{
    cTable table;
    auto* trainer = new cTrainer(table.window().tableInterface());
    trainer->setTrainerMode(true);
    cScriptedDraws draws;
    // 5♥ 5♠ 8♥ J♥ 3♥: the low pair held, where four to a flush is better.
    const Cards cards{deckIndex(5, 2), deckIndex(5, 1), deckIndex(8, 2), deckIndex(11, 2), deckIndex(3, 2)};
    dealWithMaxBet(table, draws, cards);
    // Holding cards 0 and 1, the two fives, is mask 0b00011.
    table.click(table.holdButton(0));
    table.click(table.holdButton(1));

    // The charts are asked for with the deal and found off the table's thread.
    QString text;
    bool asked = false;
    // The question can explain by the chart only once the charts are known, so the test waits for
    // them, up to two minutes, before drawing.
    QTRY_VERIFY_WITH_TIMEOUT(trainer->chartsKnown(), 120000);
    // Change holds leaves the hand dealt, so the question's text is all this part checks.
    answerQuestionWith(QStringLiteral("cmdChangeHolds"), &text, &asked);
    table.click(table.button("cmdDeal"));
    QVERIFY(asked);
    QVERIFY(table.state().dealt());

    // The full chart of the game in play, read here apart from the trainer.
    const cGame& game = table.window().tableInterface().game();
    // The expected text is rebuilt from the chart read through the worker's default cache folder,
    // independently of the trainer.
    const strategy::cChartCache cache(cChartWorker::defaultCacheFolder().toStdString());
    const auto full = strategy::chartsFor(game, &cache)[1];
    const strategy::cChartPlayer player(strategy::tablesOf(game), full.patterns());
    // lineOf and choose give zero-based line numbers; the question shows them counted from 1.
    const int heldLine = player.lineOf(cards, 0b00011);
    const auto choice = player.choose(cards);
    QCOMPARE(full.lines.at(static_cast<std::size_t>(heldLine)).name, std::string("Low Pair"));
    QCOMPARE(full.lines.at(static_cast<std::size_t>(choice.line)).name, std::string("4 to a Flush"));
    // 0b11101 keeps cards 0, 2, 3 and 4: the four hearts, dropping the five of spades.
    QCOMPARE(int{choice.held}, 0b11101);
    // The chart's hold minus the player's, in average return per credit bet, rounded to two
    // decimals in the text.
    const auto worth = analysis::holdValue(game, cards, choice.held).ev() - analysis::holdValue(game, cards, 0b00011).ev();
    const QString expected = QStringLiteral("You held: Low Pair (line %1). The chart says: 4 to a Flush (line %2), "
                                            "worth %3 credits more per credit bet.\n\nHolding ")
                                 .arg(heldLine + 1)
                                 .arg(choice.line + 1)
                                 .arg(worth, 0, 'f', 2);
    // Only the start is compared because the rest of the question, from Holding on, is the figures
    // text checked in other tests.
    QVERIFY2(text.startsWith(expected), qPrintable(text + QStringLiteral("\nexpected: ") + expected));
    QVERIFY(text.endsWith(QStringLiteral("Draw anyway, or go back and change your holds?")));
}

void tst_Trainer::chartExplanationNamesTheLinesOrSaysTheHoldIsOffTheChart()
{
    const cGame& game = constants::designedGame(constants::kJacksOrBetter);
    const strategy::cChartCache cache(cChartWorker::defaultCacheFolder().toStdString());
    const auto full = strategy::chartsFor(game, &cache)[1];
    const strategy::cChartPlayer player(strategy::tablesOf(game), full.patterns());
    // 5♥ 5♠ 8♥ J♥ 3♥: the chart keeps the four hearts.
    const Cards cards{deckIndex(5, 2), deckIndex(5, 1), deckIndex(8, 2), deckIndex(11, 2), deckIndex(3, 2)};
    const auto choice = player.choose(cards);
    QCOMPARE(int{choice.held}, 0b11101);
    // Gives the text of how much more the chart's hold returns than the given hold, from the
    // difference of their totals over the chart hold's denominator.
    const auto worthMore = [&](std::uint8_t held) {
        const auto chartValue = analysis::holdValue(game, cards, choice.held);
        const auto heldValue = analysis::holdValue(game, cards, held);
        return QString::fromStdString(creditsDifference(chartValue.total - heldValue.total, chartValue.denominator));
    };
    const QString says = QStringLiteral("4 to a Flush (line %1), worth %2 credits more per credit bet.").arg(choice.line + 1);

    // The low pair: a line of the chart, named.
    const int pairLine = player.lineOf(cards, 0b00011);
    // The pair is played by some line of the chart; a negative line would mean it is off the
    // chart.
    QVERIFY(pairLine >= 0);
    QCOMPARE(QString::fromStdString(chartExplanation(game, full, player, cards, 0b00011).value()),
             QStringLiteral("You held: Low Pair (line %1). The chart says: ").arg(pairLine + 1)
                 + says.arg(worthMore(0b00011)));

    // The five of spades and the three of hearts: no line plays them.
    QCOMPARE(player.lineOf(cards, 0b10010), -1);
    QCOMPARE(QString::fromStdString(chartExplanation(game, full, player, cards, 0b10010).value()),
             QStringLiteral("Your hold is not on the chart; the chart says: ") + says.arg(worthMore(0b10010)));

    // The chart's own hold leaves nothing to say.
    QVERIFY(!chartExplanation(game, full, player, cards, choice.held));
}

void tst_Trainer::trainerModeGoesBackToTheHolds()
{
    cTable table;
    auto* trainer = new cTrainer(table.window().tableInterface());
    trainer->setTrainerMode(true);
    cScriptedDraws draws;
    dealWithMaxBet(table, draws, royalDraw());
    for (int i = 0; i < 5; ++i)
        table.click(table.holdButton(i));

    QString text;
    bool asked = false;
    answerQuestionWith(QStringLiteral("cmdChangeHolds"), &text, &asked);
    table.click(table.button("cmdDeal"));
    QVERIFY(asked);
    // Going back draws nothing: the dealt cards stay as they were.
    QVERIFY(table.state().dealt());  // nothing drawn, holds still free
    QCOMPARE(table.state().shownCards(), royalDraw());
    QVERIFY(table.button("cmdDeal")->isEnabled());
    // Only the five cards of the deal were drawn; the held flush drew no more.
    QCOMPARE(draws.cardDraws(), 5);

    // Changed to the best hold: the draw goes through without a question.
    table.click(table.holdButton(4));
    asked = false;
    answerQuestionWith(QStringLiteral("cmdChangeHolds"), &text, &asked);
    draws.cards({deckIndex(10, 1)});
    table.click(table.button("cmdDeal"));
    QVERIFY(!asked);
    QVERIFY(!table.state().dealt());
    // The ten of spades makes the royal, paid 4000 at five credits.
    QCOMPARE(table.text("lblLastWin"), QStringLiteral("4000"));
    QTest::qWait(10);  // let the unused answer run out
}

void tst_Trainer::trainerModeStaysQuietForTheBestHoldAndWhenOff()
{
    cTable table;
    auto* trainer = new cTrainer(table.window().tableInterface());
    int questions = 0;
    // The callback stands in for the message box: it counts each question and returns true, after
    // which the draw goes through, as the dealt checks below show.
    trainer->setDrawQuestion([&](const QString&) {
        ++questions;
        return true;
    });

    // With the mode off no question is asked, however poor the hold.
    trainer->setTrainerMode(false);
    cScriptedDraws draws;
    dealWithMaxBet(table, draws, royalDraw());
    table.click(table.button("cmdDeal"));  // drawing five: far from the best, but the mode is off
    QCOMPARE(questions, 0);
    QVERIFY(!table.state().dealt());

    trainer->setTrainerMode(true);
    dealWithMaxBet(table, draws, royalDraw());
    // Holding the four to the royal, the best hold, with the mode on: still no question.
    for (int i = 0; i < 4; ++i)
        table.click(table.holdButton(i));
    table.click(table.button("cmdDeal"));
    QCOMPARE(questions, 0);
    QVERIFY(!table.state().dealt());

    dealWithMaxBet(table, draws, royalDraw());
    // Drawing all five with the mode on is a worse hold, so exactly one question comes.
    table.click(table.button("cmdDeal"));
    QCOMPARE(questions, 1);
}

void tst_Trainer::trainerModeIsStoredUnderItsOwnKey()
{
    {
        cTable table;
        new cTrainer(table.window().tableInterface());
        auto* box = table.window().findChild<QCheckBox*>(QStringLiteral("chkTrainer"));
        QVERIFY(box && box->isVisible());
        QVERIFY(!box->isChecked());
        // A fresh settings folder has no trainer entry, and the switch starts unchecked.
        QVERIFY(!storedEntry(QLatin1String(cTrainer::kTrainerKey)).has_value());
        table.click(box);
        QVERIFY(box->isChecked());
    }
    QCOMPARE(storedEntry(QLatin1String(cTrainer::kTrainerKey)), std::optional<QString>(QStringLiteral("true")));
    // The designed entries are untouched.
    QCOMPARE(storedEntry(QStringLiteral("QTR")), std::optional<QString>(QStringLiteral("100")));
    {
        cTable table;
        // A new table's trainer reads the stored true, then the mode turned off is stored as
        // false.
        auto* trainer = new cTrainer(table.window().tableInterface());
        QVERIFY(trainer->trainerMode());
        trainer->setTrainerMode(false);
    }
    QCOMPARE(storedEntry(QLatin1String(cTrainer::kTrainerKey)), std::optional<QString>(QStringLiteral("false")));
}

void tst_Trainer::keysOneToFiveToggleHoldsAndEnterDeals()
{
    cTable table;
    new cTrainer(table.window().tableInterface());
    // The window is activated so the key presses reach it.
    table.window().activateWindow();
    cScriptedDraws draws;

    // Nothing is out: digits change nothing, Enter does nothing while Deal
    // is disabled.
    pressKey(table, Qt::Key_1);
    pressKey(table, Qt::Key_Return);
    QCOMPARE(table.state().bet(), std::int16_t{0});
    QVERIFY(!table.state().dealt());

    // A bet enables Deal: Enter deals.
    table.click(table.button("cmdBetOne"));
    // Bet One enables Deal, and Enter presses it with these five cards.
    draws.cards({royalDraw()[0], royalDraw()[1], royalDraw()[2], royalDraw()[3], royalDraw()[4]});
    pressKey(table, Qt::Key_Enter);
    QVERIFY(table.state().dealt());
    QCOMPARE(table.state().shownCards(), royalDraw());

    // 1, 3 and 5 hold cards 0, 2 and 4.
    pressKey(table, Qt::Key_1);
    pressKey(table, Qt::Key_3);
    pressKey(table, Qt::Key_5);
    QCOMPARE(table.state().held(), (std::array<bool, 5>{true, false, true, false, true}));
    QVERIFY(table.holdMark(0)->isVisible());
    // 5 releases card 4 again, and 2 and 4 hold cards 1 and 3, leaving the four to the royal held.
    pressKey(table, Qt::Key_5);
    pressKey(table, Qt::Key_2);
    pressKey(table, Qt::Key_4);
    QCOMPARE(table.state().held(), (std::array<bool, 5>{true, true, true, true, false}));
    QVERIFY(!table.holdMark(4)->isVisible());
    // Keys outside 1..5 do nothing.
    pressKey(table, Qt::Key_6);
    pressKey(table, Qt::Key_0);
    QCOMPARE(table.state().held(), (std::array<bool, 5>{true, true, true, true, false}));

    // Enter draws, also with the focus on a card.
    table.card(2)->setFocus();
    draws.cards({deckIndex(10, 1)});
    pressKey(table, Qt::Key_Return);
    QVERIFY(!table.state().dealt());
    // The ten of spades completes the royal at the bet of one.
    QCOMPARE(table.text("lblLastWin"), QStringLiteral("800"));
    // The hand is over: digits no longer change the holds.
    pressKey(table, Qt::Key_2);
    // Digits pressed after the hand ends leave the last holds as they were.
    QCOMPARE(table.state().held(), (std::array<bool, 5>{true, true, true, true, false}));
}

namespace {

// How the player used the sound list before pressing a key of the table.
enum class ListUse {
    ChosenFromTheOpenList,  // opened it and chose a level: the table has the keys again
    SteppedWithArrows,      // stepped with the arrow keys: the list keeps the focus
};

// Level 3 chosen in the sound list (stored level 0) the given way.
void useSoundList(cTable& table, ListUse use)
{
    // The list gets the focus as Tab would give it, and the test waits until it has it.
    QComboBox* list = table.soundList();
    list->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(list->hasFocus());
    // Three Down keys step from level 0 to level 3 in the closed list.
    if (use == ListUse::SteppedWithArrows) {
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(list, Qt::Key_Down);
        return;
    }
    // The popup path opens the list, moves three rows down, chooses with Return and waits for the
    // popup to close.
    list->showPopup();
    QAbstractItemView* popup = list->view();
    QTRY_VERIFY(popup->isVisible());
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(popup, Qt::Key_Down);
    QTest::keyClick(popup, Qt::Key_Return);
    QTRY_VERIFY(!popup->isVisible());
}

}  // namespace

// Every key is tried after both ways of using the list, giving two rows per key.
void tst_Trainer::tableKeysAfterTheSoundList_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<ListUse>("use");
    for (const auto& [key, name] : {std::pair{int{Qt::Key_1}, "1"}, {int{Qt::Key_2}, "2"}, {int{Qt::Key_3}, "3"},
                                    {int{Qt::Key_4}, "4"}, {int{Qt::Key_5}, "5"}, {int{Qt::Key_Return}, "Enter"},
                                    {int{Qt::Key_Enter}, "keypad Enter"}, {int{Qt::Key_H}, "H"},
                                    {int{Qt::Key_S}, "S"}, {int{Qt::Key_Y}, "Y"}}) {
        QTest::addRow("%s after a level chosen from the list", name) << key << ListUse::ChosenFromTheOpenList;
        QTest::addRow("%s after stepping with the arrows", name) << key << ListUse::SteppedWithArrows;
    }
}

void tst_Trainer::tableKeysAfterTheSoundList()
{
    QFETCH(int, key);
    QFETCH(ListUse, use);

    cTable table;
    new cTrainer(table.window().tableInterface());
    QTemporaryDir folder;
    // The history and statistics control are wired so S opens the Statistics window; the strategy
    // feature opens the Strategy window for Y.
    cHistoryFeature history(table.window().tableInterface(), folder.filePath(QStringLiteral("history.sqlite")),
                            std::make_shared<cAdvisorAnalyst>());
    cStatisticsControl statistics(table.window().tableInterface());
    connect(&statistics, &cStatisticsControl::requested, &history, &cHistoryFeature::showStatistics);
    auto* strategy = new cStrategyFeature(table.window().tableInterface(), &openStrategyWindow);
    table.window().activateWindow();
    // Keys can only reach the table once its window is active.
    QVERIFY(QTest::qWaitForWindowActive(&table.window()));
    cScriptedDraws draws;
    dealWithMaxBet(table, draws, royalDraw());
    // The stored sound level is 0 before the list is touched.
    QCOMPARE(int{table.window().soundLevel()}, 0);

    useSoundList(table, use);
    // QTRY_VERIFY inside the helper returns only from the helper, so a failure there has to be
    // checked for here.
    if (QTest::currentTestFailed())
        return;
    QComboBox* list = table.soundList();
    QCOMPARE(list->currentIndex(), 3);
    // A level chosen from the open list counts at once, and the table has
    // the keys; stepped levels wait for the focus to leave the list.
    QCOMPARE(list->hasFocus(), use == ListUse::SteppedWithArrows);
    QCOMPARE(int{table.window().soundLevel()}, use == ListUse::SteppedWithArrows ? 0 : 3);

    // Enter draws all five cards, none being held, so five are scripted; this hand pays nothing,
    // as the checks below show.
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        draws.cards({deckIndex(2, 2), deckIndex(5, 3), deckIndex(7, 4), deckIndex(9, 2), deckIndex(11, 3)});
    pressKey(table, key);

    // The key played the table; the list kept its level, which now counts.
    QCOMPARE(list->currentIndex(), 3);
    // A digit n holds card n - 1 and no other.
    if (key >= Qt::Key_1 && key <= Qt::Key_5) {
        std::array<bool, 5> held{};
        held[static_cast<std::size_t>(key - Qt::Key_1)] = true;
        QCOMPARE(table.state().held(), held);
    } else if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        QVERIFY(!table.state().dealt());
        QCOMPARE(table.text("lblLastWin"), QStringLiteral("0"));
    } else if (key == Qt::Key_H) {
        QVERIFY(table.label("lblHint")->isVisible());
    } else if (key == Qt::Key_Y) {
        QTRY_VERIFY(strategy->strategyWindow() && strategy->strategyWindow()->isVisible());
        strategy->strategyWindow()->close();
        return;  // the Strategy window has the focus now
    } else {
        QTRY_VERIFY(history.statisticsWindow() && history.statisticsWindow()->isVisible());
        history.statisticsWindow()->close();
        return;  // the Statistics window has the focus now
    }
    // In each case the key took the focus off the list, which made the stepped level count.
    QVERIFY(!list->hasFocus());
    QCOMPARE(int{table.window().soundLevel()}, 3);
}

void tst_Trainer::soundListChangesOnlyWithArrowsAndPages()
{
    cTable table;
    new cTrainer(table.window().tableInterface());
    table.window().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&table.window()));
    QComboBox* list = table.soundList();
    // Starts at level 2 so steps both up and down stay inside the list.
    list->setCurrentIndex(2);
    list->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(list->hasFocus());

    // Digits (the levels' first characters), letters, Home and End leave it.
    for (int key : {int{Qt::Key_0}, int{Qt::Key_1}, int{Qt::Key_4}, int{Qt::Key_5}, int{Qt::Key_A}, int{Qt::Key_M},
                    int{Qt::Key_Home}, int{Qt::Key_End}}) {
        QTest::keyClick(list, static_cast<Qt::Key>(key));
        QCOMPARE(list->currentIndex(), 2);
    }
    // The arrows and Page Up/Down step through the levels.
    const std::pair<int, int> steps[] = {{Qt::Key_Down, 3}, {Qt::Key_PageDown, 4}, {Qt::Key_Up, 3},
                                         {Qt::Key_PageUp, 2}};
    for (const auto& [key, index] : steps) {
        QTest::keyClick(list, static_cast<Qt::Key>(key));
        QCOMPARE(list->currentIndex(), index);
        QVERIFY(list->hasFocus());
    }
    // The mouse wheel chooses too, and hands the keys back to the table.
    QWheelEvent wheel(QPointF(10, 10), list->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(list, &wheel);
    QCOMPARE(list->currentIndex(), 3);
    QVERIFY(!list->hasFocus());
    QCOMPARE(int{table.window().soundLevel()}, 3);
}

void tst_Trainer::enterBetsTheLastBetAgainAndDeals()
{
    // A balance of 20 credits for this test, so the last bet runs out within a few hands.
    storeEntries(QStringLiteral("20"), QStringLiteral("0"));
    cTable table;
    new cTrainer(table.window().tableInterface());
    table.window().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&table.window()));
    cScriptedDraws draws;
    const Cards nothing{deckIndex(2, 1), deckIndex(4, 2), deckIndex(6, 3), deckIndex(8, 4), deckIndex(10, 1)};
    const Cards other{deckIndex(3, 1), deckIndex(5, 2), deckIndex(7, 3), deckIndex(9, 4), deckIndex(12, 2)};

    // Before any hand, Enter has no bet to repeat.
    pressKey(table, Qt::Key_Return);
    QCOMPARE(table.state().bet(), std::int16_t{0});
    QCOMPARE(table.state().credits(), std::int16_t{20});

    // A hand of three credits, lost.
    for (int i = 0; i < 3; ++i)
        table.click(table.button("cmdBetOne"));
    draws.cards({nothing[0], nothing[1], nothing[2], nothing[3], nothing[4]});
    table.click(table.button("cmdDeal"));
    draws.cards({other[0], other[1], other[2], other[3], other[4]});
    table.click(table.button("cmdDeal"));
    // 20 - 3 = 17 after the lost hand.
    QCOMPARE(table.state().credits(), std::int16_t{17});
    // The designed buttons keep their designed states: Deal waits for a bet.
    QVERIFY(!table.button("cmdDeal")->isEnabled());

    // Enter bets three again and deals, as a machine's Deal button does.
    draws.cards({nothing[0], nothing[1], nothing[2], nothing[3], nothing[4]});
    // Enter bets the last bet of 3 again and deals: 17 - 3 = 14.
    pressKey(table, Qt::Key_Return);
    QVERIFY(table.state().dealt());
    QCOMPARE(table.state().bet(), std::int16_t{3});
    QCOMPARE(table.state().credits(), std::int16_t{14});
    QCOMPARE(table.text("lblBet"), QStringLiteral("3"));
    QCOMPARE(table.state().shownCards(), nothing);
    QVERIFY(!table.button("cmdBetOne")->isEnabled());
    draws.cards({other[0], other[1], other[2], other[3], other[4]});
    // The draw loses, so the balance stays at 14.
    pressKey(table, Qt::Key_Enter);  // the draw
    QVERIFY(!table.state().dealt());
    QCOMPARE(table.state().credits(), std::int16_t{14});

    // Max Bet's five credits again: Max Bet deals them.
    draws.cards({nothing[0], nothing[1], nothing[2], nothing[3], nothing[4]});
    // Max Bet bets five and deals: 14 - 5 = 9, and Return draws.
    table.click(table.button("cmdMaxBet"));
    draws.cards({other[0], other[1], other[2], other[3], other[4]});
    pressKey(table, Qt::Key_Return);
    QCOMPARE(table.state().credits(), std::int16_t{9});
    draws.cards({nothing[0], nothing[1], nothing[2], nothing[3], nothing[4]});
    // Return repeats the five-credit bet: 9 - 5 = 4.
    pressKey(table, Qt::Key_Return);
    QVERIFY(table.state().dealt());
    QCOMPARE(table.state().bet(), std::int16_t{5});
    QCOMPARE(table.state().credits(), std::int16_t{4});
    draws.cards({other[0], other[1], other[2], other[3], other[4]});
    pressKey(table, Qt::Key_Return);
    QCOMPARE(table.state().credits(), std::int16_t{4});

    // Four credits do not hold a bet of five: Enter does nothing.
    pressKey(table, Qt::Key_Return);
    QVERIFY(!table.state().dealt());
    QCOMPARE(table.state().bet(), std::int16_t{0});
    QCOMPARE(table.state().credits(), std::int16_t{4});
}

void tst_Trainer::enterOnAFocusedSelectorChoosesItsGame()
{
    cTable table;
    new cTrainer(table.window().tableInterface());
    table.window().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&table.window()));
    cScriptedDraws draws;
    dealWithMaxBet(table, draws, royalDraw());
    // The first Return draws the dealt hand, so the hand is over before the selector is used.
    pressKey(table, Qt::Key_Return);
    QVERIFY(!table.state().dealt());

    // The keyboard moved to a selector: Enter presses it, as Space does.
    cPictureBox* selector = table.selector(constants::kDeucesWild);
    // Walks back to the nearest enabled widget that takes focus before the selector, so the Tab
    // below lands on the selector as the keyboard would.
    QWidget* before = selector->previousInFocusChain();
    while (!before->isEnabled() || before->focusPolicy() == Qt::NoFocus)
        before = before->previousInFocusChain();
    before->setFocus(Qt::TabFocusReason);
    QTest::keyClick(before, Qt::Key_Tab);
    QTRY_VERIFY(selector->hasFocus());
    QTest::keyClick(selector, Qt::Key_Return);
    // Enter on the focused selector changes the game, as Space would, and places no bet.
    QCOMPARE(constants::gameType, constants::kDeucesWild);
    QVERIFY(!table.state().dealt());
    QCOMPARE(table.state().bet(), std::int16_t{0});
}

void tst_Trainer::theDesignsAccessKeysKeepWorking()
{
    cTable table;
    new cTrainer(table.window().tableInterface());
    cScriptedDraws draws;
    draws.cards({royalDraw()[0], royalDraw()[1], royalDraw()[2], royalDraw()[3], royalDraw()[4]});
    // Alt+B and Alt+D are the access keys of Bet One and Deal: one credit bet, then dealt.
    QTest::keyClick(&table.window(), Qt::Key_B, Qt::AltModifier);
    QCOMPARE(table.state().bet(), std::int16_t{1});
    QTest::keyClick(&table.window(), Qt::Key_D, Qt::AltModifier);
    QVERIFY(table.state().dealt());
    // Alt+H is the Hint button's own key.
    QTest::keyClick(&table.window(), Qt::Key_H, Qt::AltModifier);
    QVERIFY(table.label("lblHint")->isVisible());
}

void tst_Trainer::payTableToolTipAndAboutBoxShowTheExactReturn()
{
    cTable table;
    auto* trainer = new cTrainer(table.window().tableInterface());
    cPictureBox* payTable = table.box(QStringLiteral("picPayTable"));
    // The exact return appears in the tool tip once it is computed, so the test waits up to 20
    // seconds for it.
    QTRY_VERIFY_WITH_TIMEOUT(payTable->toolTip().contains(QStringLiteral("99.5439 %")), 20000);
    QCOMPARE(payTable->toolTip(),
             QStringLiteral("With perfect play, Jacks or Better returns 99.5439 % of the credits bet."));

    table.click(table.selector(constants::kDeucesWild));
    QTRY_VERIFY_WITH_TIMEOUT(payTable->toolTip().contains(QStringLiteral("Deuces Wild returns 100.7620 %")), 20000);
    // The trainer's return sentence and the pay table's tool tip are the same text.
    QCOMPARE(trainer->returnSentence(), payTable->toolTip());

    QString note;
    int widestRoom = 0;
    int widest = 0;
    // The About box is modal, so its note is read when it opens; the widest is measured with the
    // longest sentence any game can give, in the note's own font.
    QObject::connect(&table.window().tableInterface(), &cTableInterface::aboutOpening, &table.window(), [&](frmAbout* about) {
        QLabel* line = about->note();
        note = line->isVisibleTo(about) ? line->text() : QString();
        // The longest line any game can give still fits its box.
        widestRoom = line->contentsRect().width();
        widest = QFontMetrics(line->font())
                     .horizontalAdvance(QStringLiteral("Double Joker Poker with perfect play: 100.0000 % returned"));
    });
    // The answerer presses Enter in the About box so the modal click below returns.
    cModalAnswerer answerer;
    answerer.expectEnterIn(QStringLiteral("frmAbout"));
    table.click(table.button("cmdAbout"));
    QVERIFY(answerer.allAnswered());
    QCOMPARE(note, QStringLiteral("Deuces Wild with perfect play: 100.7620 % returned"));
    QVERIFY2(widest <= widestRoom, qPrintable(QStringLiteral("%1 > %2").arg(widest).arg(widestRoom)));
}

void tst_Trainer::newControlsLeaveTheDesignedKeyboardOrderAlone()
{
    cTable table;
    // The designed order, as the table sets it, before the trainer comes.
    QStringList before;
    // Records 60 steps of the focus chain starting at the first card; the chain wraps round, so
    // the walk may repeat widgets.
    QWidget* w = table.card(0);
    for (int i = 0; i < 60; ++i) {
        before << w->objectName();
        w = w->nextInFocusChain();
    }
    new cTrainer(table.window().tableInterface());
    QStringList after;
    w = table.card(0);
    for (int i = 0; i < 60; ++i) {
        // The trainer's own controls are left out so the rest of the order compares with the one
        // before.
        if (w->objectName() != QStringLiteral("cmdHint") && w->objectName() != QStringLiteral("chkTrainer")
            && !w->objectName().startsWith(QStringLiteral("lblBest_")) && w->objectName() != QStringLiteral("lblHint"))
            after << w->objectName();
        w = w->nextInFocusChain();
    }
    // Only the first 30 names are compared.
    QCOMPARE(after.mid(0, 30), before.mid(0, 30));
    // The new controls sit clear of every designed control, and of the
    // history's control and note.
    const QRect hint = table.button("cmdHint")->geometry();
    const QRect trainerSwitch = table.window().findChild<QCheckBox*>(QStringLiteral("chkTrainer"))->geometry();
    {
        QTemporaryDir folder;
        cHistoryFeature history(table.window().tableInterface(), folder.filePath(QStringLiteral("history.sqlite")),
                                std::make_shared<cAdvisorAnalyst>());
        cStatisticsControl statistics(table.window().tableInterface());
        connect(&statistics, &cStatisticsControl::requested, &history, &cHistoryFeature::showStatistics);
        QList<QRect> trainerRects{hint, trainerSwitch, table.label("lblHint")->geometry()};
        for (int i = 0; i < 5; ++i)
            trainerRects << mark(table, i)->geometry();
        for (const char* name : {"cmdStatistics", "lblHistory"}) {
            auto* other = table.window().findChild<QWidget*>(QLatin1String(name));
            QVERIFY2(other, name);
            for (const QRect& r : trainerRects)
                QVERIFY2(!other->geometry().intersects(r), name);
        }
    }
    // Only direct children of the window that are visible are checked against the Hint button and
    // the trainer switch.
    for (QWidget* designed : table.window().findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        const QString name = designed->objectName();
        if (name == QStringLiteral("cmdHint") || name == QStringLiteral("chkTrainer") || name.startsWith(QStringLiteral("lblBest_"))
            || name == QStringLiteral("lblHint") || !designed->isVisible())
            continue;
        QVERIFY2(!designed->geometry().intersects(hint), qPrintable(name));
        QVERIFY2(!designed->geometry().intersects(trainerSwitch), qPrintable(name));
    }
}

// Creates the application, runs every private slot in order and reports the results; the moc
// include is needed because the test class is declared in this file.
QTEST_MAIN(tst_Trainer)
#include "tst_trainer.moc"
