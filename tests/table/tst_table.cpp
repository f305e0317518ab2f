// The play table driven through its real window, offscreen: the phases and
// their controls, betting, dealing, holding and drawing, game selection with
// the pay table and the deuces, Reset Balance, Cash Out and the stored
// entries, the About box, the keyboard and the debug deal.
#include "cModalAnswerer.h"
#include "cScriptedDraws.h"
#include "cTable.h"

#include "assets/cCardManager.h"
#include "cards/Deck.h"
#include "evaluation/GameCatalogue.h"
#include "sound/frmSoundManager.h"
#include "table/cLeaveGuard.h"
#include "windows/cLinkLabel.h"
#include "windows/cPictureBox.h"
#include "windows/frmAbout.h"

#include <QApplication>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <optional>

namespace {

using Phase = cPlayState::Phase;

// The controls each phase enables, as the table of phases gives them.
struct PhaseControls {
    // One flag per control group that checkPhase compares: the three play buttons, Cash Out, every
    // game selector in kGames, and the five hold buttons together with the state's canHold.
    bool betOne, maxBet, deal, cashOut, selectors, holds;
};
// Ready allows betting, Cash Out and changing the game, but not Deal or holds. Betting adds Deal.
// Dealt allows only Deal (to draw) and the holds. A value outside the three phases falls through
// to all controls disabled.
PhaseControls expectedControls(Phase phase)
{
    switch (phase) {
    case Phase::Ready: return {true, true, false, true, true, false};
    case Phase::Betting: return {true, true, true, true, true, false};
    case Phase::Dealt: return {false, false, true, false, false, true};
    }
    return {};
}

// Used only to label failure messages, so a failed check says which phase it was checking.
const char* phaseName(Phase phase)
{
    switch (phase) {
    case Phase::Ready: return "Ready";
    case Phase::Betting: return "Betting";
    case Phase::Dealt: return "Dealt";
    }
    return "?";
}

// Builds the picture path of the card at a deck position from that card's text form. The path is
// relative, so it resolves against the game folder that initTestCase makes current.
QString cardFile(int deckPosition)
{
    return QStringLiteral("Cards/") + QString::fromStdString(constants::cardAt(deckPosition).toString())
           + QStringLiteral(".gif");
}

// Records the pages the desktop is asked to open.
class cUrlRecorder : public QObject {
    Q_OBJECT
public:
    // Every URL handed to the open slot, in the order received; aboutLinkOpensTheHelpPage expects
    // exactly one.
    QList<QUrl> opened;
public slots:
    // Registered by its name "open" through QDesktopServices::setUrlHandler, so the name and the
    // single const QUrl& parameter must stay as they are.
    void open(const QUrl& url) { opened << url; }
};

}  // namespace

// QVERIFY and QCOMPARE inside checkPhase return only from checkPhase. The macro therefore checks
// currentTestFailed and returns from the calling test, so later steps do not run on a table
// already known to be wrong. The do/while(false) wrapper makes the macro one statement.
#define CHECK_PHASE(table, phase)                                                                          \
    do {                                                                                                   \
        checkPhase(table, phase);                                                                          \
        if (QTest::currentTestFailed())                                                                    \
            return;                                                                                        \
    } while (false)

// Each private slot is a test that Qt Test runs in order. A slot ending in _data supplies rows,
// and its partner runs once per row, with init run before each row.
class tst_Table : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void startupShowsTheReadyTable();
    void startupReadsTheStoredBalance_data();
    void startupReadsTheStoredBalance();
    void phasesFollowBetDealAndDraw();
    void fiveBetOnesDealByThemselves();
    void betOneBelowZeroAndAtTheFloor();
    void maxBet_data();
    void maxBet();
    void holdsAndDrawReplaceOnlyUnheldCards();
    void holdingAllReplacesNothing();
    void drawNeverBringsACardBack();
    void holdButtonsShowTheirPictures();
    void losingHandAndWinAtTheCeiling();
    void speedCaptionsAndPauses();
    void payTableFollowsGameAndBet();
    void payTableAfterASettledMaxBetHand();
    void gameSwitchBeforeTheDealKeepsTheBet();
    void deucesFollowTheGame();
    void selectorsShowPressedPicturesAndLockDuringAHand();
    void resetBalance_data();
    void resetBalance();
    void resetToZeroThenMaxBetAsksForFunds();
    void enterPressesOkInResetDialog();
    void cashOutStoresAndNextStartReads_data();
    void cashOutStoresAndNextStartReads();
    void closingTheWindow_data();
    void closingTheWindow();
    void cancelledCloseKeepsPlaying();
    void leaveGuardAsksOneQuestionAtATime_data();
    void leaveGuardAsksOneQuestionAtATime();
    void soundLevelTakesEffectWhenTheListLosesFocus();
    void aboutBoxPlaysItsSoundAndLeavesTheHandAlone();
    void aboutLinkOpensTheHelpPage();
    void aboutLinkWithoutABrowserNamesThePage();
    void debugDealShowsAceAndFourDeuces();
    void keyboardAcceleratorsAndOrder();
    void closingDuringARevealEndsCleanly();

private:
    void checkPhase(cTable& table, Phase phase);
    // Settings folder for the whole run. It is valid from construction and removed with the test
    // object, so nothing stored here outlives the run.
    QTemporaryDir m_settings;
};

// Runs once before all tests. It sends stored entries to the temporary folder, then makes the game
// folder current, because every picture path below (for example "Cards/back.gif") is relative. The
// last check stops the run early if the artwork is not there.
void tst_Table::initTestCase()
{
    QVERIFY(m_settings.isValid());
    useSettingsFolder(m_settings.path());
    QVERIFY2(QDir::setCurrent(QStringLiteral(QUINTARA_GAME_DIR)), QUINTARA_GAME_DIR);
    QVERIFY2(QFileInfo::exists(QStringLiteral("Cards/back.gif")), "the artwork is not built");
}

// Runs before every test and every data row. It stores balance "100" and sound level "0", so each
// test starts from the same entries whatever the previous one cashed out. The first argument is
// the balance and the second the sound level, as the cash-out tests show.
void tst_Table::init()
{
    storeEntries(QStringLiteral("100"), QStringLiteral("0"));
}

// Compares the state's phase, then each control's enabled flag with expectedControls. The `where`
// text names the phase (and the game for selectors) in any failure message.
void tst_Table::checkPhase(cTable& table, Phase phase)
{
    const PhaseControls want = expectedControls(phase);
    const QByteArray where = QByteArray("in phase ") + phaseName(phase);
    QCOMPARE(table.state().phase(), phase);
    QVERIFY2(table.button("cmdBetOne")->isEnabled() == want.betOne, where);
    QVERIFY2(table.button("cmdMaxBet")->isEnabled() == want.maxBet, where);
    QVERIFY2(table.button("cmdDeal")->isEnabled() == want.deal, where);
    QVERIFY2(table.button("cmdCashOut")->isEnabled() == want.cashOut, where);
    // Covers every game in kGames, so adding a game to the catalogue adds it to this check.
    for (const constants::GameInfo& game : constants::kGames)
        QVERIFY2(table.selector(game.code)->isEnabled() == want.selectors, where + " " + game.selector.data());
    // A hold button's picture follows its enabled state: the up picture while holds are allowed,
    // the disabled picture otherwise.
    const QImage holdPicture =
        pictureFile(want.holds ? QStringLiteral("buttons/holdbutton-up.gif") : QStringLiteral("buttons/holdbutton-disabled.gif"));
    for (int i = 0; i < 5; ++i) {
        QVERIFY2(table.holdButton(i)->isEnabled() == want.holds, where);
        QVERIFY2(table.holdButton(i)->picture() == holdPicture, where);
    }
    // The state's own permission to hold must agree with the buttons, so the window and cPlayState
    // cannot drift apart.
    QCOMPARE(table.state().canHold(), want.holds);
    // Enabled in every phase.
    QVERIFY(table.button("cmdReset")->isEnabled());
    QVERIFY(table.button("cmdSpeed")->isEnabled());
    QVERIFY(table.button("cmdAbout")->isEnabled());
    QVERIFY(table.soundList()->isEnabled());
}

// With neither entry stored, start-up falls back to its defaults. The checks cover the window's
// title, icon and size, the labels, face-down cards, the first game's pay table and the sound
// level.
void tst_Table::startupShowsTheReadyTable()
{
    // std::nullopt for both arguments means no stored balance and no stored sound level, unlike
    // the "100" and "0" that init stores.
    storeEntries(std::nullopt, std::nullopt);
    cTable table;
    QVERIFY(table.window().startupFailure().isEmpty());
    QCOMPARE(table.window().windowTitle(), QStringLiteral("Quintara 2.1"));
    const QImage icon(QStringLiteral("images/icon.png"));
    // The icon must carry exactly the one size of the file. Its pixels are compared after
    // converting both images to ARGB32, so a difference in pixel format alone does not fail the
    // test.
    QCOMPARE(table.window().windowIcon().availableSizes(), QList<QSize>{icon.size()});
    QCOMPARE(table.window().windowIcon().pixmap(icon.size()).toImage().convertToFormat(QImage::Format_ARGB32),
             icon.convertToFormat(QImage::Format_ARGB32));
    QCOMPARE(table.window().size(), QSize(833, 467));
    CHECK_PHASE(table, Phase::Ready);
    QCOMPARE(table.text("lblCredits"), QStringLiteral("100"));
    QCOMPARE(table.text("lblBet"), QStringLiteral("0"));
    // " - " stands for no hand played yet; after any settled hand the label shows a number.
    QCOMPARE(table.text("lblLastWin"), QStringLiteral(" - "));
    const QImage back = pictureFile(QStringLiteral("Cards/back.gif"));
    for (int i = 0; i < 5; ++i) {
        QVERIFY(table.card(i)->picture() == back);
        QVERIFY(!table.holdMark(i)->isVisible());
    }
    // The result picture stays hidden until a hand wins.
    QVERIFY(!table.box(QStringLiteral("hand1Results"))->isVisible());
    cPictureBox* payTable = table.box(QStringLiteral("picPayTable"));
    // Jacks or Better is the starting game. With a bet of 0 its pay table shows the 1-credit page.
    QVERIFY(payTable->picture() == pictureFile(QStringLiteral("PayTables/JacksOrBetterPays/1pay.gif")));
    QCOMPARE(payTable->width(), 201);
    QCOMPARE(constants::gameType, constants::kJacksOrBetter);
    // In this game the deck runs from position 0 to 51; positions 52 and 53 hold the jokers that
    // deucesFollowTheGame checks.
    QCOMPARE(constants::lastCardIndex, std::int16_t{51});
    // A missing sound level reads as 1; the pace after start-up is 100.
    QCOMPARE(table.soundList()->count(), 6);
    QCOMPARE(table.soundList()->itemText(5), QStringLiteral("5 - Always!"));
    QCOMPARE(table.soundList()->currentText(), QStringLiteral("1 - Little"));
    QCOMPARE(table.window().soundLevel(), std::int16_t{1});
    // At level 1 a start-up sound is playing, taken from the startup folder.
    QVERIFY(table.window().soundManager()->playStatus());
    QVERIFY(table.window().soundManager()->soundPath().startsWith(QLatin1String("startup/")));
    // A speed of 100 goes with the caption "Speed >>   ". speedCaptionsAndPauses shows that each
    // card pause is twice the speed, so 200 ms here.
    QCOMPARE(table.window().speed(), std::int16_t{100});
    QCOMPARE(table.button("cmdSpeed")->text(), QStringLiteral("Speed >>   "));
    // The selectors show their released pictures.
    QVERIFY(table.selector(constants::kDeucesWild)->picture() == pictureFile(QStringLiteral("buttons/DeucesWild.gif")));
}

// A stored "0" is read the same as a missing entry and shows 100, while a negative balance such as
// -7 is kept as it is.
void tst_Table::startupReadsTheStoredBalance_data()
{
    QTest::addColumn<std::optional<QString>>("stored");
    QTest::addColumn<QString>("shown");
    QTest::newRow("missing") << std::optional<QString>() << "100";
    QTest::newRow("0") << std::optional<QString>(QStringLiteral("0")) << "100";
    QTest::newRow("-7") << std::optional<QString>(QStringLiteral("-7")) << "-7";
    QTest::newRow("250") << std::optional<QString>(QStringLiteral("250")) << "250";
}

// The label and the state must agree with each other and with the row.
void tst_Table::startupReadsTheStoredBalance()
{
    QFETCH(std::optional<QString>, stored);
    QFETCH(QString, shown);
    storeEntries(stored, QStringLiteral("0"));
    cTable table;
    QCOMPARE(table.text("lblCredits"), shown);
    QCOMPARE(QString::number(table.state().credits()), shown);
}

// Walks one full hand: a bet moves Ready to Betting, Deal shows five faces and moves to Dealt, and
// a second Deal draws and settles back to Ready.
void tst_Table::phasesFollowBetDealAndDraw()
{
    cTable table;
    CHECK_PHASE(table, Phase::Ready);

    table.click(table.button("cmdBetOne"));
    CHECK_PHASE(table, Phase::Betting);
    QCOMPARE(table.text("lblBet"), QStringLiteral("1"));
    QCOMPARE(table.text("lblCredits"), QStringLiteral("99"));

    table.click(table.button("cmdDeal"));
    CHECK_PHASE(table, Phase::Dealt);
    QCOMPARE(table.state().bet(), std::int16_t{1});
    const QImage back = pictureFile(QStringLiteral("Cards/back.gif"));
    for (int i = 0; i < 5; ++i)
        QVERIFY(table.card(i)->picture() != back);

    // In Dealt the Deal button draws, replacing unheld cards, and settles the hand.
    table.click(table.button("cmdDeal"));
    CHECK_PHASE(table, Phase::Ready);
    // The state clears the bet after settling, while the label still shows the bet of the hand
    // just played.
    QCOMPARE(table.state().bet(), std::int16_t{0});
    QCOMPARE(table.text("lblBet"), QStringLiteral("1"));  // keeps the bet of the hand
    // Any settled hand, even a loss, replaces " - " with a number.
    QVERIFY(table.text("lblLastWin") != QStringLiteral(" - "));
    for (int i = 0; i < 5; ++i)
        QVERIFY(table.card(i)->picture() != back);  // the drawn hand stays face up

    // The next bet turns the cards face down again.
    table.click(table.button("cmdBetOne"));
    CHECK_PHASE(table, Phase::Betting);
    for (int i = 0; i < 5; ++i)
        QVERIFY(table.card(i)->picture() == back);
}

// The fifth Bet One deals without a click on Deal.
void tst_Table::fiveBetOnesDealByThemselves()
{
    cTable table;
    // Empties the record of pauses, so only the pauses of the coming deal are counted below.
    table.takePauses();
    for (int k = 1; k <= 5; ++k) {
        table.click(table.button("cmdBetOne"));
        QCOMPARE(table.text("lblBet"), QString::number(k));
        QCOMPARE(table.text("lblCredits"), QString::number(100 - k));
    }
    CHECK_PHASE(table, Phase::Dealt);
    // The fifth credit dealt: five cards revealed, each followed by a pause.
    QCOMPARE(table.takePauses(), std::vector<int>(5, 200));
    // The first five entries of the hand are the cards on the table in order;
    // drawNeverBringsACardBack shows that later entries keep the discards.
    const cPlayState::Hand& hand = table.state().hand();
    for (int i = 0; i < 5; ++i)
        QVERIFY(table.card(i)->picture() == pictureFile(cardFile(hand[static_cast<std::size_t>(i)])));
}

// Bet One is still allowed when the balance is 0 and can push it below zero: from 1, two bets
// leave -1 with a bet of 2.
void tst_Table::betOneBelowZeroAndAtTheFloor()
{
    storeEntries(QStringLiteral("1"), QStringLiteral("0"));
    {
        cTable table;
        table.click(table.button("cmdBetOne"));
        table.click(table.button("cmdBetOne"));
        QCOMPARE(table.text("lblCredits"), QStringLiteral("-1"));
        QCOMPARE(table.text("lblBet"), QStringLiteral("2"));
    }
    // -32768 is the smallest std::int16_t, so taking a credit would go past it. The click changes
    // nothing: the balance and bet stay, and the table stays Ready.
    storeEntries(QStringLiteral("-32768"), QStringLiteral("0"));
    cTable floor;
    floor.click(floor.button("cmdBetOne"));
    QCOMPARE(floor.state().credits(), std::int16_t{-32768});
    QCOMPARE(floor.state().bet(), std::int16_t{0});
    QCOMPARE(floor.text("lblBet"), QStringLiteral("0"));
    CHECK_PHASE(floor, Phase::Ready);
}

// Each row stores a balance, places some Bet One credits, then clicks Max Bet. Take "balance 20
// with bet 2": 20 minus 2 is 18, topping up to 5 takes 3 more, leaving 15 and dealing. In "balance
// 3" the 3 credits are all staked, so the bet is 3 and no deal happens. The row names give the
// balance after the first bets, not the stored one.
void tst_Table::maxBet_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("betOnesFirst");
    QTest::addColumn<QString>("resetAnswer");  // empty: no dialog; "cancel" or the typed text
    QTest::addColumn<int>("credits");
    QTest::addColumn<int>("bet");
    QTest::addColumn<bool>("dealt");

    QTest::newRow("balance 20 with bet 2") << "20" << 2 << "" << 15 << 5 << true;
    QTest::newRow("balance 3") << "3" << 0 << "" << 0 << 3 << false;
    QTest::newRow("balance 3 with bet 2") << "5" << 2 << "" << 0 << 5 << true;
    QTest::newRow("balance 4 with bet 2") << "6" << 2 << "" << 1 << 5 << true;
    // After one bet the balance is 0, so Max Bet asks for funds and opens the reset dialog. Cancel
    // leaves a balance of 0 with a bet of 1. Answering 500 instead sets 500, and the top-up then
    // takes 4: 496 left, bet 5, dealt.
    QTest::newRow("balance 0, Cancel") << "1" << 1 << "cancel" << 0 << 1 << false;
    QTest::newRow("balance 0, reset to 500") << "1" << 1 << "500" << 496 << 5 << true;
    // A negative balance makes Max Bet do nothing: no dialog, no bet, still Ready.
    QTest::newRow("balance below 0") << "-3" << 0 << "" << -3 << 0 << false;
}

void tst_Table::maxBet()
{
    QFETCH(QString, stored);
    QFETCH(int, betOnesFirst);
    QFETCH(QString, resetAnswer);
    QFETCH(int, credits);
    QFETCH(int, bet);
    QFETCH(bool, dealt);

    storeEntries(stored, QStringLiteral("0"));
    cTable table;
    for (int i = 0; i < betOnesFirst; ++i)
        table.click(table.button("cmdBetOne"));

    // Expectations are queued before the click, because the dialogs open inside that click. They
    // are consumed in order: first the message, then the reset dialog.
    cModalAnswerer answers;
    if (!resetAnswer.isEmpty()) {
        answers.expectMessage();
        if (resetAnswer == QLatin1String("cancel"))
            answers.expectResetCancel();
        else
            answers.expectReset(resetAnswer);
    }
    table.click(table.button("cmdMaxBet"));

    // problems() is joined into the failure text so a mismatch shows what the answerer found.
    QVERIFY2(answers.problems().isEmpty(), qPrintable(answers.problems().join(u'\n')));
    QVERIFY(answers.allAnswered());
    if (!resetAnswer.isEmpty()) {
        QCOMPARE(answers.messages(),
                 QStringList{QStringLiteral("You don't have enough credits!  Time to hit the ATM!\n\n"
                                            "Please add some funds to your balance.")});
        // The message box carries the program's caption.
        QCOMPARE(answers.m_captions, QStringList{QStringLiteral("Quintara")});
    }
    QCOMPARE(int{table.state().credits()}, credits);
    QCOMPARE(table.text("lblCredits"), QString::number(credits));
    QCOMPARE(int{table.state().bet()}, bet);
    QCOMPARE(table.text("lblBet"), QString::number(bet));
    QCOMPARE(table.state().dealt(), dealt);
    // The expected phase follows from the row: Dealt if the deal happened, Ready with no bet,
    // Betting otherwise.
    CHECK_PHASE(table, dealt ? Phase::Dealt : bet == 0 ? Phase::Ready : Phase::Betting);
}

void tst_Table::holdsAndDrawReplaceOnlyUnheldCards()
{
    cTable table;
    cScriptedDraws draws;
    // Cards named by rank and suit number; rank 11 is a jack, as the three-jack payout below
    // confirms.
    const std::int16_t js = deckIndex(11, 1), jh = deckIndex(11, 2), c3 = deckIndex(3, 4), d7 = deckIndex(7, 3),
                       s9 = deckIndex(9, 1), jd = deckIndex(11, 3), h5 = deckIndex(5, 2);
    // The scripted picks are taken in order, so they land in table positions 0 to 4.
    draws.cards({js, jh, c3, d7, s9});
    table.click(table.button("cmdMaxBet"));
    CHECK_PHASE(table, Phase::Dealt);

    // Card 2: held by its card, released by its hold button.
    table.click(table.card(2));
    QVERIFY(table.holdMark(2)->isVisible());
    table.click(table.holdButton(2));
    QVERIFY(!table.holdMark(2)->isVisible());

    // Hold three: two by the card, one by the hold button.
    table.click(table.card(0));
    table.click(table.holdButton(1));
    table.click(table.card(4));
    for (int i : {0, 1, 4})
        QVERIFY(table.holdMark(i)->isVisible());

    // Empties the pauses of the deal, so the next check counts only the draw.
    table.takePauses();
    // Positions 2 and 3 are the unheld ones, so these two picks replace them in that order.
    draws.cards({jd, h5});
    table.click(table.button("cmdDeal"));

    QCOMPARE(table.takePauses(), (std::vector<int>{200, 200}));  // only the two replacements
    // Held positions 0, 1 and 4 keep their cards; 2 and 3 get the jack of the third suit and the
    // five.
    const std::int16_t expected[5] = {js, jh, jd, h5, s9};
    for (int i = 0; i < 5; ++i)
        QVERIFY2(table.card(i)->picture() == pictureFile(cardFile(expected[i])), qPrintable(cardFile(expected[i])));
    // Three jacks pay 3 per credit.
    QCOMPARE(table.text("lblLastWin"), QStringLiteral("15"));
    // 100, minus the 5 staked, plus the 15 won gives 110.
    QCOMPARE(table.text("lblCredits"), QStringLiteral("110"));
    cPictureBox* result = table.box(QStringLiteral("hand1Results"));
    QVERIFY(result->isVisible());
    QVERIFY(result->picture() == pictureFile(QStringLiteral("Cards/Three of a Kind.gif")));
    // The result picture is shown at a fixed size.
    QCOMPARE(result->size(), QSize(329, 57));
    CHECK_PHASE(table, Phase::Ready);

    // After the draw the marks stay and clicks change nothing...
    table.click(table.card(2));
    table.click(table.card(0));
    for (int i : {0, 1, 4})
        QVERIFY(table.holdMark(i)->isVisible());
    QVERIFY(!table.holdMark(2)->isVisible());
    // ...until the next bet.
    table.click(table.button("cmdBetOne"));
    // The first bet of the next hand clears every hold mark and hides the result.
    for (int i = 0; i < 5; ++i)
        QVERIFY(!table.holdMark(i)->isVisible());
    QVERIFY(!result->isVisible());
}

// With all five cards held the draw takes no card: the script served only the five dealt cards,
// and no reveal pauses are recorded.
void tst_Table::holdingAllReplacesNothing()
{
    cTable table;
    cScriptedDraws draws;
    const std::int16_t dealt[5] = {deckIndex(11, 1), deckIndex(11, 2), deckIndex(3, 4), deckIndex(7, 3),
                                   deckIndex(9, 1)};
    draws.cards({dealt[0], dealt[1], dealt[2], dealt[3], dealt[4]});
    table.click(table.button("cmdBetOne"));
    table.click(table.button("cmdDeal"));
    for (int i = 0; i < 5; ++i)
        table.click(table.card(i));
    table.takePauses();
    table.click(table.button("cmdDeal"));

    QCOMPARE(draws.cardDraws(), 5);  // the draw picked no card
    QVERIFY(table.takePauses().empty());
    for (int i = 0; i < 5; ++i)
        QVERIFY(table.card(i)->picture() == pictureFile(cardFile(dealt[i])));
    QCOMPARE(table.text("lblLastWin"), QStringLiteral("1"));  // jacks, at one credit
    // 100, minus the 1 staked, plus the 1 won leaves 100.
    QCOMPARE(table.text("lblCredits"), QStringLiteral("100"));
}

// The hand is dealt from positions 0 to 4 with nothing held, so all five are replaced. The
// scripted picks run: 4, 0, then 20 taken; 0, 20, 1, then 21; 2, 1, then 22; 3, 2, then 23; 4, 3,
// then 24. A card still in the hand, discarded or drawn already is refused each time.
void tst_Table::drawNeverBringsACardBack()
{
    cTable table;
    cScriptedDraws draws;
    draws.cards({0, 1, 2, 3, 4});
    table.click(table.button("cmdMaxBet"));
    // Each replacement is first offered a card of the hand or one already
    // discarded; the table must refuse them and take the next pick.
    draws.cards({4, 0, 20, 0, 20, 1, 21, 2, 1, 22, 3, 2, 23, 4, 3, 24});
    table.click(table.button("cmdDeal"));
    // All 16 picks were consumed, so none of the refusals was skipped and no extra pick was made.
    QCOMPARE(draws.cardsLeft(), std::size_t{0});
    for (int i = 0; i < 5; ++i)
        QVERIFY(table.card(i)->picture() == pictureFile(cardFile(20 + i)));
    const cPlayState::Hand& hand = table.state().hand();
    // Entries 5 to 9 of the hand hold the discarded cards 0 to 4, in the order they left.
    for (std::size_t i = 5; i < 10; ++i)
        QCOMPARE(hand[i], static_cast<std::int16_t>(i - 5));
}

void tst_Table::holdButtonsShowTheirPictures()
{
    cTable table;
    // Before the first deal: disabled, disabled picture, deaf to the mouse.
    QTest::mousePress(table.holdButton(1), Qt::LeftButton);
    QVERIFY(table.holdButton(1)->picture() == pictureFile(QStringLiteral("buttons/holdbutton-disabled.gif")));
    QTest::mouseRelease(table.holdButton(1), Qt::LeftButton);
    table.click(table.card(1));
    QVERIFY(!table.holdMark(1)->isVisible());

    table.click(table.button("cmdMaxBet"));
    const QImage up = pictureFile(QStringLiteral("buttons/holdbutton-up.gif"));
    const QImage down = pictureFile(QStringLiteral("buttons/holdbutton-down.gif"));
    // Press and release at the same point inside the button, so the release counts as a click on
    // the button.
    QTest::mousePress(table.holdButton(1), Qt::LeftButton, {}, QPoint(10, 10));
    for (int i = 0; i < 5; ++i)
        QVERIFY(table.holdButton(i)->picture() == (i == 1 ? down : up));
    QTest::mouseRelease(table.holdButton(1), Qt::LeftButton, {}, QPoint(10, 10));
    QVERIFY(table.holdButton(1)->picture() == up);
    QVERIFY(table.holdMark(1)->isVisible());  // press and release make a click
    // One picture object serves all five buttons.
    QCOMPARE(table.holdButton(0)->picture().cacheKey(), table.holdButton(4)->picture().cacheKey());
}

// First block: all five cards held by their buttons, a losing hand, the stake of 5 lost and no
// result picture.
void tst_Table::losingHandAndWinAtTheCeiling()
{
    {
        cTable table;
        cScriptedDraws draws;
        draws.cards({deckIndex(2, 4), deckIndex(7, 3), deckIndex(9, 1), deckIndex(11, 2), deckIndex(4, 4)});
        table.click(table.button("cmdMaxBet"));
        for (int i = 0; i < 5; ++i)
            table.click(table.holdButton(i));
        table.click(table.button("cmdDeal"));
        QCOMPARE(table.text("lblLastWin"), QStringLiteral("0"));
        QCOMPARE(table.text("lblCredits"), QStringLiteral("95"));
        QVERIFY(!table.box(QStringLiteral("hand1Results"))->isVisible());
    }
    // A royal flush at five credits pays 4000; the balance stops at 32767,
    // and the player is told what it could not hold: 3995, paid by hand.
    storeEntries(QStringLiteral("32767"), QStringLiteral("0"));
    cTable table;
    cScriptedDraws draws;
    draws.cards({deckIndex(1, 1), deckIndex(13, 1), deckIndex(12, 1), deckIndex(11, 1), deckIndex(10, 1)});
    table.click(table.button("cmdMaxBet"));
    // 32767 minus the 5 of Max Bet gives 32762. Adding the 4000 won would pass the std::int16_t
    // limit of 32767, so only 5 fit and 3995 is reported.
    QCOMPARE(table.text("lblCredits"), QStringLiteral("32762"));
    for (int i = 0; i < 5; ++i)
        table.click(table.card(i));
    cModalAnswerer answers;
    answers.expectMessage();
    table.click(table.button("cmdDeal"));
    // QTRY_VERIFY keeps processing events until the message has been answered, in case it opens
    // after the click returns.
    QTRY_VERIFY(answers.allAnswered());
    QVERIFY(answers.problems().isEmpty());
    QCOMPARE(answers.messages(),
             QStringList{QStringLiteral("This hand won 4000 credits.\n\nYour balance holds at most 32767 credits: it "
                                        "took 5 of them, and the other 3995 credits are paid to you by hand.")});
    QCOMPARE(table.text("lblLastWin"), QStringLiteral("4000"));
    QCOMPARE(table.text("lblCredits"), QStringLiteral("32767"));
    QCOMPARE(table.state().credits(), std::int16_t{32767});
    QVERIFY(table.box(QStringLiteral("hand1Results"))->picture() == pictureFile(QStringLiteral("Cards/Royal Flush.gif")));
}

// Each click steps the speed from 100 to 0, then 200, then back to 100, with the matching caption.
void tst_Table::speedCaptionsAndPauses()
{
    cTable table;
    QPushButton* speed = table.button("cmdSpeed");
    const QStringList captions{QStringLiteral("Speed >>>"), QStringLiteral("Speed >    "), QStringLiteral("Speed >>   ")};
    const int paces[] = {0, 200, 100};
    for (int k = 0; k < 3; ++k) {
        table.click(speed);
        QCOMPARE(speed->text(), captions[k]);
        QCOMPARE(int{table.window().speed()}, paces[k]);
    }
    // From 100 the speed goes to 0 and then to 200. Each card pause is twice the speed, 400 ms,
    // for the five dealt cards and again for the five drawn.
    table.click(speed);  // 0
    table.click(speed);  // 200
    table.takePauses();
    table.click(table.button("cmdMaxBet"));
    QCOMPARE(table.takePauses(), std::vector<int>(5, 400));
    table.click(table.button("cmdDeal"));
    QCOMPARE(table.takePauses(), std::vector<int>(5, 400));
    // Back to 100 and then to 0, so the next deal reveals with pauses of 0.
    table.click(speed);  // 100
    table.click(speed);  // 0
    table.click(table.button("cmdMaxBet"));
    QCOMPARE(table.takePauses(), std::vector<int>(5, 0));
}

// For every game: choose it, check the global game settings and the pay table folder, then raise
// the bet from 1 to 5. The pay table page follows the bet, and the fifth Bet One deals. Deal then
// settles the hand, so the selectors are enabled again for the next game.
void tst_Table::payTableFollowsGameAndBet()
{
    cTable table;
    cPictureBox* payTable = table.box(QStringLiteral("picPayTable"));
    for (const constants::GameInfo& game : constants::kGames) {
        const QString folder = QString::fromLatin1(game.payTableFolder.data(), int(game.payTableFolder.size()));
        table.click(table.selector(game.code));
        QCOMPARE(constants::gameType, game.code);
        QCOMPARE(constants::lastCardIndex, game.lastCardIndex);
        QCOMPARE(table.window().payTablePath(), folder);
        // Between hands lblBet shows the last bet; before the first one, 0.
        const QString shownBet = table.text("lblBet");
        // Before the first hand the label shows 0, so page 1 is shown. For later games the label
        // keeps the previous hand's 5, so page 5 is shown.
        const QString first = folder + (shownBet == QLatin1String("0") ? QStringLiteral("1") : shownBet)
                              + QStringLiteral("pay.gif");
        QVERIFY2(payTable->picture() == pictureFile(first), qPrintable(first));
        for (int bet = 1; bet <= 5; ++bet) {
            table.click(table.button("cmdBetOne"));
            const QString file = folder + QString::number(bet) + QStringLiteral("pay.gif");
            QVERIFY2(payTable->picture() == pictureFile(file), qPrintable(file));
            QCOMPARE(payTable->width(), 201);
            // The width stays 201 while the height follows the chosen page's own picture.
            QCOMPARE(payTable->height(), pictureFile(file).height());
        }
        QVERIFY(table.state().dealt());
        table.click(table.button("cmdDeal"));
    }
}

// After a settled Max Bet hand, a new game shows its page for the last bet (5), and the next Bet
// One starts again from page 1.
void tst_Table::payTableAfterASettledMaxBetHand()
{
    cTable table;
    cPictureBox* payTable = table.box(QStringLiteral("picPayTable"));
    table.click(table.button("cmdMaxBet"));
    table.click(table.button("cmdDeal"));
    table.click(table.selector(constants::kDeucesWild));
    QVERIFY(payTable->picture() == pictureFile(QStringLiteral("PayTables/DeucesWildPays/5pay.gif")));
    table.click(table.button("cmdBetOne"));
    QVERIFY(payTable->picture() == pictureFile(QStringLiteral("PayTables/DeucesWildPays/1pay.gif")));
}

// A game chosen during Betting keeps the 3 credits staked and shows the 3-credit page of the new
// game.
void tst_Table::gameSwitchBeforeTheDealKeepsTheBet()
{
    cTable table;
    for (int i = 0; i < 3; ++i)
        table.click(table.button("cmdBetOne"));
    table.click(table.selector(constants::kDeucesWild));
    QVERIFY(table.box(QStringLiteral("picPayTable"))->picture()
            == pictureFile(QStringLiteral("PayTables/DeucesWildPays/3pay.gif")));
    QCOMPARE(table.state().bet(), std::int16_t{3});
    QCOMPARE(table.text("lblBet"), QStringLiteral("3"));
    QCOMPARE(table.text("lblCredits"), QStringLiteral("97"));
    CHECK_PHASE(table, Phase::Betting);
}

// Positions 48 to 51 are the four deuces, with suits s, h, d and c in that order. Their value is 2
// in plain games and 16 in wild-deuce games, and their pictures follow. Positions 52 and 53 are
// jokers with values 15 and 16. Position 54 is past the deck and getImage throws.
void tst_Table::deucesFollowTheGame()
{
    cTable table;
    const cCardManager& cards = *table.window().cardManager();
    const char* suits = "shdc";
    auto checkDeuces = [&](int value) {
        for (int p = 48; p < 52; ++p) {
            QCOMPARE(int{constants::deck[p]->getValue()}, value);
            const QString file = QStringLiteral("Cards/%1%2.gif").arg(value).arg(QLatin1Char(suits[p - 48]));
            QVERIFY2(cards.getImage(static_cast<std::int16_t>(p)) == pictureFile(file), qPrintable(file));
        }
    };
    auto checkJokers = [&] {
        QCOMPARE(int{constants::deck[52]->getValue()}, 15);
        QCOMPARE(int{constants::deck[53]->getValue()}, 16);
        QVERIFY(cards.getImage(52) == pictureFile(QStringLiteral("Cards/15j.gif")));
        QVERIFY(cards.getImage(53) == pictureFile(QStringLiteral("Cards/16j.gif")));
    };
    checkDeuces(2);
    checkJokers();
    // Position 0 is the three of spades and position 44 the ace of spades, drawn as "1s".
    QVERIFY(cards.getImage(0) == pictureFile(QStringLiteral("Cards/3s.gif")));
    QVERIFY(cards.getImage(44) == pictureFile(QStringLiteral("Cards/1s.gif")));
    QVERIFY_THROWS_EXCEPTION(constants::cCardIndexError, cards.getImage(54));

    table.click(table.selector(constants::kDeucesWild));
    checkDeuces(16);
    table.click(table.selector(constants::kJacksOrBetter));
    checkDeuces(2);
    // Choosing the same joker game twice leaves the jokers as they are.
    table.click(table.selector(constants::kDoubleJokerPoker));
    table.click(table.selector(constants::kDoubleJokerPoker));
    checkJokers();
    table.click(table.selector(constants::kTensOrBetter));
    checkDeuces(2);
    checkJokers();
    // Going from one wild-deuce game to another keeps the deuces at 16. In Deuces and Joker the
    // deck runs to position 52, the first joker only.
    table.click(table.selector(constants::kDeucesWild));
    table.click(table.selector(constants::kDeucesAndJoker));
    checkDeuces(16);
    checkJokers();
    QCOMPARE(constants::lastCardIndex, std::int16_t{52});

    // A dealt deuce shows its wild picture.
    cScriptedDraws draws;
    // Positions 48 and 52 are dealt first, to check the pictures of a wild deuce and a joker on
    // the table.
    draws.cards({48, 52, 3, 4, 5});
    table.click(table.button("cmdMaxBet"));
    QVERIFY(table.card(0)->picture() == pictureFile(QStringLiteral("Cards/16s.gif")));
    QVERIFY(table.card(1)->picture() == pictureFile(QStringLiteral("Cards/15j.gif")));
    table.click(table.button("cmdDeal"));
    // Choosing a game without wild deuces, after the hand, sets the deuces back to 2.
    table.click(table.selector(constants::kBonusPoker));
    checkDeuces(2);
}

void tst_Table::selectorsShowPressedPicturesAndLockDuringAHand()
{
    cTable table;
    // Only the game being played shows its pressed (lit and framed) picture.
    const auto checkChosen = [&table](std::int32_t chosen) {
        for (const constants::GameInfo& game : constants::kGames) {
            const QString file = QStringLiteral("buttons/")
                                 + QString::fromStdString(constants::selectorPictureFile(game, game.code == chosen));
            QVERIFY2(table.selector(game.code)->picture() == pictureFile(file), qPrintable(file));
        }
    };
    checkChosen(constants::kJacksOrBetter);
    cPictureBox* selector = table.selector(constants::kDoubleBonusPoker);
    // The press alone shows the down picture but does not change the game; the change comes with
    // the release that completes the click.
    QTest::mousePress(selector, Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(selector->picture() == pictureFile(QStringLiteral("buttons/2xBonusPoker-down.gif")));
    QCOMPARE(constants::gameType, constants::kJacksOrBetter);  // the click does the work
    QTest::mouseRelease(selector, Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(constants::gameType, constants::kDoubleBonusPoker);
    checkChosen(constants::kDoubleBonusPoker);
    // Any button presses the picture; a press that chooses nothing leaves
    // the released picture of a game not played.
    cPictureBox* tens = table.selector(constants::kTensOrBetter);
    // A right-button press also shows the down picture, but its release chooses nothing, and the
    // selector returns to its released picture.
    QTest::mousePress(tens, Qt::RightButton, {}, QPoint(5, 5));
    QVERIFY(tens->picture() == pictureFile(QStringLiteral("buttons/TensOrBetter-down.gif")));
    QTest::mouseRelease(tens, Qt::RightButton, {}, QPoint(5, 5));
    QCOMPARE(constants::gameType, constants::kDoubleBonusPoker);
    checkChosen(constants::kDoubleBonusPoker);

    // Max Bet deals, so the selectors are disabled. A press shows no down picture, and neither the
    // game nor the deuce values change.
    table.click(table.button("cmdMaxBet"));
    cPictureBox* deuces = table.selector(constants::kDeucesWild);
    QTest::mousePress(deuces, Qt::LeftButton);
    QVERIFY(deuces->picture() == pictureFile(QStringLiteral("buttons/DeucesWild.gif")));
    QTest::mouseRelease(deuces, Qt::LeftButton);
    QCOMPARE(constants::gameType, constants::kDoubleBonusPoker);
    QCOMPARE(int{constants::deck[48]->getValue()}, 2);
    checkChosen(constants::kDoubleBonusPoker);
}

// Each row gives the text typed into the reset dialog, the message expected back, the balance
// stored and whether the reset took. Invalid text such as "abc" or "-5" brings a message, keeps
// the dialog open and stores nothing new. "32768" and "-40000", outside the std::int16_t range,
// both store 10000. "2.5" gives 2 and "3.5" gives 4, so a half rounds to the even number. "0" is
// accepted.
void tst_Table::resetBalance_data()
{
    QTest::addColumn<QString>("typed");  // empty: Cancel
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("credits");
    QTest::addColumn<bool>("confirmed");

    QTest::newRow("500") << "500" << "" << 500 << true;
    QTest::newRow("abc") << "abc" << "Um... try entering a number!" << 100 << false;
    QTest::newRow("-5") << "-5" << "     Think positive!     \n\nStart with a positive number!" << 100 << false;
    QTest::newRow("32768") << "32768" << "" << 10000 << true;
    QTest::newRow("-40000") << "-40000" << "" << 10000 << true;
    QTest::newRow("2.5") << "2.5" << "" << 2 << true;
    QTest::newRow("3.5") << "3.5" << "" << 4 << true;
    QTest::newRow("0") << "0" << "" << 0 << true;
    QTest::newRow("Cancel") << "" << "" << 100 << false;
}

void tst_Table::resetBalance()
{
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(int, credits);
    QFETCH(bool, confirmed);

    // The stored sound level is 1, so a confirmed reset plays its sound and the sound path can be
    // checked.
    storeEntries(QStringLiteral("100"), QStringLiteral("1"));
    cTable table;
    // The bet moves the balance to 99 and the phase to Betting; a reset does not give that credit
    // back.
    table.click(table.button("cmdBetOne"));  // a stake already placed stays spent
    cModalAnswerer answers;
    if (typed.isEmpty()) {
        answers.expectResetCancel();
    } else {
        answers.expectReset(typed);
        if (!message.isEmpty()) {
            answers.expectMessage();
            answers.expectResetCancel();  // the dialog stayed open
        }
    }
    table.click(table.button("cmdReset"));
    QVERIFY2(answers.problems().isEmpty(), qPrintable(answers.problems().join(u'\n')));
    QVERIFY(answers.allAnswered());
    QCOMPARE(answers.messages(), message.isEmpty() ? QStringList() : QStringList{message});

    // A confirmed reset shows exactly the typed value. Otherwise the balance stays at 99, while
    // the stored entry keeps the 100 from start-up.
    const int shown = confirmed ? credits : 99;
    QCOMPARE(int{table.state().credits()}, shown);
    QCOMPARE(table.text("lblCredits"), QString::number(shown));
    QCOMPARE(storedEntry(QStringLiteral("QTR")), std::optional<QString>(QString::number(credits)));
    QCOMPARE(table.window().soundManager()->soundPath().startsWith(QLatin1String("reset creds/")), confirmed);
    // The reset leaves the bet and the phase untouched.
    CHECK_PHASE(table, Phase::Betting);
}

// A balance reset to 0 is accepted, unlike a stored 0 at start-up. Max Bet then asks for funds.
// Cancelling the reset dialog leaves 0 credits and the Ready phase, since nothing was staked.
void tst_Table::resetToZeroThenMaxBetAsksForFunds()
{
    cTable table;
    cModalAnswerer answers;
    answers.expectReset(QStringLiteral("0"));
    table.click(table.button("cmdReset"));
    QCOMPARE(table.text("lblCredits"), QStringLiteral("0"));

    answers.expectMessage();
    answers.expectResetCancel();
    table.click(table.button("cmdMaxBet"));
    QVERIFY2(answers.problems().isEmpty(), qPrintable(answers.problems().join(u'\n')));
    QVERIFY(answers.allAnswered());
    QCOMPARE(answers.messages().size(), 1);
    QVERIFY(answers.messages().front().startsWith(QLatin1String("You don't have enough credits!")));
    QCOMPARE(table.state().credits(), std::int16_t{0});
    CHECK_PHASE(table, Phase::Ready);
}

void tst_Table::enterPressesOkInResetDialog()
{
    cTable table;
    cModalAnswerer answers;
    // The extra true argument is what sets this apart from a plain reset. The balance of 321 shows
    // the dialog accepted the text.
    answers.expectReset(QStringLiteral("321"), true);
    table.click(table.button("cmdReset"));
    QVERIFY2(answers.problems().isEmpty(), qPrintable(answers.problems().join(u'\n')));
    QCOMPARE(table.text("lblCredits"), QStringLiteral("321"));
}

// Each row stores a balance, may reset it, places some Bet One credits without dealing, picks a
// sound level and cashes out. Bets that were never dealt are given back: 3 minus 2 staked still
// stores 3. A cashed-out 0 is stored as 0 but read back as 100 at the next start.
void tst_Table::cashOutStoresAndNextStartReads_data()
{
    QTest::addColumn<QString>("startBalance");
    QTest::addColumn<QString>("resetTo");  // empty: no Reset Balance
    QTest::addColumn<int>("betOnes");
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("storedBalance");
    QTest::addColumn<QString>("nextShows");
    QTest::addColumn<QString>("nextLevelText");

    QTest::newRow("250 at level 3") << "250" << "" << 0 << 3 << "250" << "250" << "3 - Some";
    QTest::newRow("0") << "250" << "0" << 0 << 0 << "0" << "100" << "0 - Mute";
    QTest::newRow("a stake not dealt is returned") << "3" << "" << 2 << 0 << "3" << "3" << "0 - Mute";
    QTest::newRow("a stake of all the balance") << "1" << "" << 1 << 4 << "1" << "1" << "4 - More";
    QTest::newRow("-3") << "-3" << "" << 0 << 0 << "-3" << "-3" << "0 - Mute";
}

void tst_Table::cashOutStoresAndNextStartReads()
{
    QFETCH(QString, startBalance);
    QFETCH(QString, resetTo);
    QFETCH(int, betOnes);
    QFETCH(int, level);
    QFETCH(QString, storedBalance);
    QFETCH(QString, nextShows);
    QFETCH(QString, nextLevelText);

    storeEntries(startBalance, QStringLiteral("0"));
    {
        cTable table;
        // The window has to be active so that moving the focus below takes effect.
        table.window().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&table.window()));
        cModalAnswerer answers;
        if (!resetTo.isEmpty()) {
            answers.expectReset(resetTo);
            table.click(table.button("cmdReset"));
            QVERIFY(answers.allAnswered());
        }
        for (int i = 0; i < betOnes; ++i)
            table.click(table.button("cmdBetOne"));
        // Choose the level in the list; it counts once the focus moves on.
        table.soundList()->setFocus(Qt::OtherFocusReason);
        table.soundList()->setCurrentIndex(level);
        table.button("cmdCashOut")->setFocus(Qt::TabFocusReason);
        // The level counts only once the focus has left the list.
        QCOMPARE(int{table.window().soundLevel()}, level);

        table.click(table.button("cmdCashOut"));
        // Cash Out ends the program and hides the window, having stored the balance and the level.
        QVERIFY(table.endOfProgramAsked());
        QVERIFY(!table.window().isVisible());
        QCOMPARE(storedEntry(QStringLiteral("QTR")), std::optional<QString>(storedBalance));
        QCOMPARE(storedEntry(QStringLiteral("Fsound")), std::optional<QString>(QString::number(level)));
    }
    cTable next;
    QCOMPARE(next.text("lblCredits"), nextShows);
    QCOMPARE(next.soundList()->currentText(), nextLevelText);
    QCOMPARE(int{next.window().soundLevel()}, level);
}

namespace {

// What the player does before closing the window.
enum class BeforeClosing { Nothing, BetTwo, Win, HandOut, Reset };
// How the question before leaving is answered; None: no question comes.
enum class LeaveAnswer { None, CashOut, QuitWithoutSaving, EnterKey };

}  // namespace

// Cases with no question close at once: nothing changed, a bet not dealt (returned, so 100 is
// stored), or a confirmed reset (700, already stored by the reset). A royal flush at 5 credits
// gives 100 - 5 + 4000 = 4095. Quit without saving keeps the stored 100, and Cash Out or Enter
// stores 4095. With a hand dealt and not drawn, Cash Out stores 95.
void tst_Table::closingTheWindow_data()
{
    QTest::addColumn<BeforeClosing>("before");
    QTest::addColumn<LeaveAnswer>("answer");
    QTest::addColumn<QString>("stored");

    QTest::newRow("nothing changed: closes at once") << BeforeClosing::Nothing << LeaveAnswer::None << "100";
    QTest::newRow("a bet not dealt: closes at once") << BeforeClosing::BetTwo << LeaveAnswer::None << "100";
    QTest::newRow("after a confirmed reset: closes at once") << BeforeClosing::Reset << LeaveAnswer::None << "700";
    QTest::newRow("after a win: Quit without saving") << BeforeClosing::Win << LeaveAnswer::QuitWithoutSaving << "100";
    QTest::newRow("after a win: Cash Out") << BeforeClosing::Win << LeaveAnswer::CashOut << "4095";
    QTest::newRow("after a win: Enter cashes out") << BeforeClosing::Win << LeaveAnswer::EnterKey << "4095";
    QTest::newRow("a hand out: its stake stays spent") << BeforeClosing::HandOut << LeaveAnswer::CashOut << "95";
}

void tst_Table::closingTheWindow()
{
    QFETCH(BeforeClosing, before);
    QFETCH(LeaveAnswer, answer);
    QFETCH(QString, stored);

    // Repeats init's entries, so the stored level "0" checked at the end is known.
    storeEntries(QStringLiteral("100"), QStringLiteral("0"));
    QString shownBeforeClosing;
    {
        cTable table;
        cScriptedDraws draws;
        cModalAnswerer answers;
        switch (before) {
        case BeforeClosing::Nothing: break;
        case BeforeClosing::BetTwo:
            table.click(table.button("cmdBetOne"));
            table.click(table.button("cmdBetOne"));
            break;
        case BeforeClosing::Win:
            draws.cards({deckIndex(1, 1), deckIndex(13, 1), deckIndex(12, 1), deckIndex(11, 1), deckIndex(10, 1)});
            table.click(table.button("cmdMaxBet"));
            for (int i = 0; i < 5; ++i)
                table.click(table.card(i));
            table.click(table.button("cmdDeal"));
            QCOMPARE(table.text("lblCredits"), QStringLiteral("4095"));
            break;
        case BeforeClosing::HandOut: table.click(table.button("cmdMaxBet")); break;
        case BeforeClosing::Reset:
            answers.expectReset(QStringLiteral("700"));
            table.click(table.button("cmdReset"));
            QVERIFY(answers.allAnswered());
            break;
        }
        // The balance is read before closing, because the question must quote it.
        shownBeforeClosing = table.text("lblCredits");

        switch (answer) {
        case LeaveAnswer::None: break;
        case LeaveAnswer::CashOut: answers.expectLeaveQuestion(QStringLiteral("cmdLeaveCashOut")); break;
        case LeaveAnswer::QuitWithoutSaving: answers.expectLeaveQuestion(QStringLiteral("cmdQuitWithoutSaving")); break;
        case LeaveAnswer::EnterKey: answers.expectLeaveQuestion(QString()); break;
        }
        // close() returns whether the window agreed to close, after any question has been
        // answered.
        QVERIFY(table.window().close());
        QVERIFY2(answers.problems().isEmpty(), qPrintable(answers.problems().join(u'\n')));
        QVERIFY(answers.allAnswered());
        QVERIFY(table.endOfProgramAsked());
        QVERIFY(!table.window().isVisible());
        if (answer != LeaveAnswer::None) {
            // The question names the balance at stake, in the program's box.
            QCOMPARE(answers.messages().size(), 1);
            QVERIFY2(answers.messages().front().contains(shownBeforeClosing + QStringLiteral(" credits")),
                     qPrintable(answers.messages().front()));
            QCOMPARE(answers.m_captions.front(), QStringLiteral("Quintara"));
            // "given up" appears only when a dealt hand is still out, which tells the player the
            // stake is lost.
            QCOMPARE(answers.messages().front().contains(QLatin1String("given up")),
                     before == BeforeClosing::HandOut);
        }
    }
    QCOMPARE(storedEntry(QStringLiteral("QTR")), std::optional<QString>(stored));
    // Closing stores or keeps the sound level "0" in every row.
    QCOMPARE(storedEntry(QStringLiteral("Fsound")), std::optional<QString>(QStringLiteral("0")));
    cTable next;
    QCOMPARE(next.text("lblCredits"), stored);
}

void tst_Table::cancelledCloseKeepsPlaying()
{
    storeEntries(QStringLiteral("100"), QStringLiteral("0"));
    cTable table;
    cModalAnswerer answers;
    // Max Bet deals, so the stake is spent and closing asks first.
    table.click(table.button("cmdMaxBet"));
    answers.expectLeaveQuestion(QStringLiteral("cmdLeaveCancel"));
    QVERIFY(!table.window().close());
    QVERIFY(answers.allAnswered());
    QVERIFY(table.window().isVisible());
    QVERIFY(!table.endOfProgramAsked());
    CHECK_PHASE(table, Phase::Dealt);
    // Cancel stores nothing: the entry is still the 100 from init.
    QCOMPARE(storedEntry(QStringLiteral("QTR")), std::optional<QString>(QStringLiteral("100")));

    // The hand plays on; Cash Out after it stores without asking again.
    table.click(table.button("cmdDeal"));
    CHECK_PHASE(table, Phase::Ready);
    table.click(table.button("cmdCashOut"));
    // No question is queued for this Cash Out, so an unexpected dialog would show up in
    // problems().
    QVERIFY2(answers.problems().isEmpty(), qPrintable(answers.problems().join(u'\n')));
    QVERIFY(table.endOfProgramAsked());
    QCOMPARE(storedEntry(QStringLiteral("QTR")), std::optional<QString>(QString::number(table.state().credits())));
}

// For each button: whether the guard lets the window close and whether it runs the cash-out work.
void tst_Table::leaveGuardAsksOneQuestionAtATime_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<bool>("cashesOut");
    QTest::newRow("Cancel: stays, and asks again next time") << "cmdLeaveCancel" << false << false;
    QTest::newRow("Quit without saving") << "cmdQuitWithoutSaving" << true << false;
    QTest::newRow("Cash Out") << "cmdLeaveCashOut" << true << true;
}

// The question before leaving on its own: a close asked for while it is
// open waits for its answer, Cash Out's work runs only when chosen, and a
// player who leaves is not asked again.
void tst_Table::leaveGuardAsksOneQuestionAtATime()
{
    QFETCH(QString, button);
    QFETCH(bool, closes);
    QFETCH(bool, cashesOut);
    // A bare widget stands in as the parent of the question.
    QWidget window;
    cPlayState state;
    // The credits (120) differ from the stored balance (100), so the guard has a reason to ask.
    state.setCredits(120);
    cLeaveGuard guard;
    guard.setStored(100);
    int cashOuts = 0;
    // Counts how often the guard runs the cash-out work; it must run at most once, and only for
    // Cash Out.
    const auto cashOut = [&cashOuts] { ++cashOuts; };

    cModalAnswerer answers;
    std::optional<bool> closeMeanwhile;
    // While the question is open, a second close attempt must return false at once and ask
    // nothing. The answer button is clicked through a queued call, so the click runs in the
    // question's own event loop after this handler returns.
    answers.expect([&](QWidget* modal) {
        closeMeanwhile = guard.mayClose(&window, state, cashOut);
        auto* answer = modal->findChild<QPushButton*>(button);
        QVERIFY(answer);
        QMetaObject::invokeMethod(answer, &QAbstractButton::click, Qt::QueuedConnection);
    });
    // This first call blocks until the queued click answers the question.
    QCOMPARE(guard.mayClose(&window, state, cashOut), closes);
    QVERIFY(answers.allAnswered());
    QCOMPARE(closeMeanwhile, std::optional<bool>(false));
    QCOMPARE(cashOuts, cashesOut ? 1 : 0);

    // After Cancel the next close asks again, and Quit without saving lets it through. After a
    // leave answer the guard returns true without asking.
    if (!closes)
        answers.expectLeaveQuestion(QStringLiteral("cmdQuitWithoutSaving"));
    QVERIFY(guard.mayClose(&window, state, cashOut));
    QVERIFY(answers.allAnswered());
    QVERIFY2(answers.problems().isEmpty(), qPrintable(answers.problems().join(u'\n')));
    // The second call must not run the cash-out work again.
    QCOMPARE(cashOuts, cashesOut ? 1 : 0);
}

// A level picked while the list has focus does nothing until the focus leaves. init stored level
// 0, so nothing is playing at the start.
void tst_Table::soundLevelTakesEffectWhenTheListLosesFocus()
{
    cTable table;
    table.window().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&table.window()));
    frmSoundManager* sound = table.window().soundManager();
    QVERIFY(!sound->playStatus());

    table.soundList()->setFocus(Qt::TabFocusReason);
    table.soundList()->setCurrentIndex(4);
    QCOMPARE(int{table.window().soundLevel()}, 0);
    QVERIFY(!sound->playStatus());

    // Tab moves the focus on; level 4 then takes effect and a sound plays.
    QTest::keyClick(table.soundList(), Qt::Key_Tab);
    QVERIFY(!table.soundList()->hasFocus());
    QCOMPARE(int{table.window().soundLevel()}, 4);
    QVERIFY(sound->playStatus());

    table.soundList()->setFocus(Qt::TabFocusReason);
    table.soundList()->setCurrentIndex(0);
    // The card click takes the focus, so level 0 takes effect and no sound is playing.
    table.click(table.card(0));  // a click elsewhere moves the focus too
    QCOMPARE(int{table.window().soundLevel()}, 0);
    QVERIFY(!sound->playStatus());
}

void tst_Table::aboutBoxPlaysItsSoundAndLeavesTheHandAlone()
{
    // The stored sound level is 2, and the About box's sound path carries that number.
    storeEntries(QStringLiteral("100"), QStringLiteral("2"));
    cTable table;
    table.click(table.button("cmdMaxBet"));
    // A copy of the hand, made before the About box, for comparison afterwards.
    const cPlayState::Hand hand = table.state().hand();

    cModalAnswerer answers;
    answers.expect([](QWidget* modal) {
        QCOMPARE(modal->objectName(), QStringLiteral("frmAbout"));
        QCOMPARE(modal->windowTitle(), QStringLiteral("About"));
        QVERIFY(!modal->windowIcon().isNull());
        QCOMPARE(modal->size(), QSize(383, 513));
        QCOMPARE(modal->findChild<QPushButton*>(QStringLiteral("cmdClose"))->text(), QStringLiteral("&OK"));
        // The Return key is sent from a zero-delay timer, so it reaches the dialog once its own
        // event loop is running.
        QTimer::singleShot(0, modal, [modal] { QTest::keyClick(modal, Qt::Key_Return); });
    });
    table.click(table.button("cmdAbout"));
    QVERIFY(answers.allAnswered());
    QVERIFY(answers.problems().isEmpty());
    // No modal widget may be left open after the About box closes.
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(table.window().soundManager()->soundPath(), QStringLiteral("misc/2.wav"));

    // The About box leaves the hand as dealt and the phase as Dealt, and Deal still draws
    // afterwards.
    QCOMPARE(table.state().hand(), hand);
    CHECK_PHASE(table, Phase::Dealt);
    table.click(table.button("cmdDeal"));
    CHECK_PHASE(table, Phase::Ready);
}

void tst_Table::aboutLinkOpensTheHelpPage()
{
    cUrlRecorder recorder;
    // The handler catches file URLs opened through QDesktopServices and sends them to the
    // recorder. It is removed after the About box is destroyed, so the click opens nothing outside
    // the test.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &recorder, "open");
    {
        frmAbout about;
        about.show();
        QVERIFY(QTest::qWaitForWindowExposed(&about));
        QTest::mouseClick(about.label16(), Qt::LeftButton);
    }
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    QCOMPARE(recorder.opened.size(), 1);
    const QString page = recorder.opened.front().toLocalFile();
    // The link points at the help page in the game folder, and the file must exist and be
    // readable.
    QVERIFY2(page.endsWith(QLatin1String("/help/index.html")), qPrintable(page));
    QFile file(page);
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(page));
    const QByteArray html = file.readAll();
    QVERIFY(html.contains("Deuces and Joker"));
    QVERIFY(html.contains("Natural Royal Flush"));
    QVERIFY(!html.contains("@"));  // no e-mail address of anyone
}

void tst_Table::aboutLinkWithoutABrowserNamesThePage()
{
    // The offscreen platform has no desktop to open pages with, as on a
    // machine without a browser: the click says where the page is instead.
    cModalAnswerer answers;
    answers.expectMessage();
    {
        frmAbout about;
        about.show();
        QVERIFY(QTest::qWaitForWindowExposed(&about));
        QTest::mouseClick(about.label16(), Qt::LeftButton);
        // QTRY_VERIFY processes events until the message has been answered, while the About box is
        // still alive.
        QTRY_VERIFY(answers.allAnswered());
    }
    QVERIFY(answers.problems().isEmpty());
    QCOMPARE(answers.messages().size(), 1);
    const QString path = frmAbout::helpPagePath();
    QVERIFY(QFileInfo::exists(path));
    QVERIFY2(answers.messages().front().contains(QLatin1String("No web browser could be started")),
             qPrintable(answers.messages().front()));
    // The message ends with the full path of the help page, which frmAbout::helpPagePath also
    // gives.
    QVERIFY2(answers.messages().front().endsWith(path), qPrintable(answers.messages().front()));
}

void tst_Table::debugDealShowsAceAndFourDeuces()
{
    cTable table;
    QPushButton* test3 = table.button("cmdTest3");
    QPushButton* test = table.button("cmdTest");
    // The debug button takes no focus and lies below the window's bottom edge, so neither the
    // keyboard nor the mouse reaches it. The test presses it with click().
    QCOMPARE(test3->focusPolicy(), Qt::NoFocus);
    QVERIFY(test3->geometry().top() >= table.window().height());
    QVERIFY(test->geometry().top() >= table.window().height());
    QVERIFY(!test->isVisible());
    QCOMPARE(test3->text(), QStringLiteral("test"));

    // With Deuces Wild chosen, the debug deal's four deuces show as wild (value 16) pictures next
    // to the ace of clubs.
    table.click(table.selector(constants::kDeucesWild));
    test3->click();
    CHECK_PHASE(table, Phase::Dealt);
    const char* shown[5] = {"1c", "16s", "16h", "16d", "16c"};
    for (int i = 0; i < 5; ++i)
        QVERIFY(table.card(i)->picture() == pictureFile(QStringLiteral("Cards/%1.gif").arg(QLatin1String(shown[i]))));
    for (int i = 0; i < 5; ++i)
        table.click(table.card(i));
    // All five cards are held, so the draw keeps the four deuces. A win of 1000 at 200 a credit
    // means the debug deal staked 5 credits.
    table.click(table.button("cmdDeal"));
    QCOMPARE(table.text("lblLastWin"), QStringLiteral("1000"));  // four deuces, 200 a credit
    QVERIFY(table.box(QStringLiteral("hand1Results"))->picture() == pictureFile(QStringLiteral("Cards/Four Deuces.gif")));
}

void tst_Table::keyboardAcceleratorsAndOrder()
{
    cTable table;
    table.window().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&table.window()));

    // Alt+D does nothing while Deal is disabled.
    QTest::keyClick(&table.window(), Qt::Key_D, Qt::AltModifier);
    QTest::qWait(250);
    QCOMPARE(table.state().bet(), std::int16_t{0});

    // The keyboard order in the Ready phase; disabled controls and those
    // that take no focus are passed over, the debug button never comes.
    table.card(0)->setFocus(Qt::TabFocusReason);
    // Records the focus through 22 Tab presses: the 20 focusable controls, then a wrap back to the
    // first two cards. The cards go in the order 0, 1, 3, 4, 2. In Ready, Deal and the disabled
    // hold buttons are passed over.
    QStringList order;
    for (int k = 0; k < 22; ++k) {
        order << QApplication::focusWidget()->objectName();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    const QStringList expected{
        "hand1_0", "hand1_1", "hand1_3", "hand1_4", "hand1_2", "cmdMaxBet", "cmdBetOne", "cmdCashOut",
        "cmdAbout", "cmdReset", "cmdSpeed", "cboPlaySounds", "picJokerPoker", "picDoubleJokerPoker",
        "picJacksOrBetter", "picBonusPoker", "picDoubleBonusPoker", "picTensOrBetter", "picDeucesAndJoker",
        "picDeucesWild", "hand1_0", "hand1_1"};
    QCOMPARE(order, expected);

    // Alt+B bets one credit; Alt+D then deals.
    QTest::keyClick(&table.window(), Qt::Key_B, Qt::AltModifier);
    // QTRY_COMPARE waits for the shortcut to be processed before the bet is checked.
    QTRY_COMPARE(table.state().bet(), std::int16_t{1});
    QTest::keyClick(&table.window(), Qt::Key_D, Qt::AltModifier);
    QTRY_VERIFY(table.state().dealt());
    // A focused card is held with the space bar.
    table.card(3)->setFocus(Qt::TabFocusReason);
    // The space bar acts as a click on the focused card, which holds it.
    QTest::keyClick(table.card(3), Qt::Key_Space);
    QVERIFY(table.holdMark(3)->isVisible());
}

void tst_Table::closingDuringARevealEndsCleanly()
{
    // Speed 200 gives 400 ms a card, so revealing five cards would take 2000 ms. The close is
    // requested at 300 ms, in the middle of the reveal.
    cTable table(true);
    table.click(table.button("cmdSpeed"));  // 0
    table.click(table.button("cmdSpeed"));  // 200: 400 ms a card, two seconds a deal
    // The stake is spent, so the window asks first; the reveal waits for
    // the answer, then ends without its pauses.
    cModalAnswerer answers;
    answers.expectLeaveQuestion(QStringLiteral("cmdQuitWithoutSaving"));
    // The timer belongs to the window, so it cannot fire after the window is gone.
    QTimer::singleShot(300, &table.window(), [&table] { table.window().close(); });
    QElapsedTimer clock;
    clock.start();
    table.click(table.button("cmdMaxBet"));
    const qint64 elapsed = clock.elapsed();
    QVERIFY(answers.allAnswered());
    QVERIFY(table.endOfProgramAsked());
    QVERIFY(!table.window().isVisible());
    // Under 1500 ms shows that the pauses left after the answer were skipped rather than waited
    // out.
    QVERIFY2(elapsed < 1500, qPrintable(QString::number(elapsed)));
    // The deal itself completed: five cards, five credits staked.
    QVERIFY(table.state().dealt());
    // The deal still finished: 100 minus the 5 staked leaves 95.
    QCOMPARE(table.state().credits(), std::int16_t{95});
}

// Creates the application object and runs every test slot of tst_Table.
QTEST_MAIN(tst_Table)
#include "tst_table.moc"
