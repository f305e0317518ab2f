// The table playing a deal on several hands: the stake per hand, the draw of
// every hand from its own remainder with the held cards copied, the names
// and pays from the game in play, one settlement of the total (and what a
// balance cannot hold), the paced reveal, the Hands control and its stored
// choice, and the larger window.
#include "cModalAnswerer.h"
#include "cScriptedDraws.h"
#include "cTable.h"

#include "access/CardNames.h"
#include "analysis/Analysis.h"
#include "assets/LoadPicture.h"
#include "cards/Deck.h"
#include "evaluation/GameCatalogue.h"
#include "history/cAdvisorAnalyst.h"
#include "history/cHistoryFeature.h"
#include "history/cHistoryRecorder.h"
#include "history/cHistoryStore.h"
#include "multihandview/cDoubleUpFeature.h"
#include "multihandview/cHandsFeature.h"
#include "multihandview/frmDoubleUp.h"
#include "multihandview/cOtherHandsView.h"
#include "payouts/cGame.h"
#include "paytables/PayVariants.h"
#include "table/cTableInterface.h"
#include "table/cTableLayout.h"
#include "windows/cPictureBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSqlQuery>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <numeric>
#include <random>
#include <set>

class tst_MultiHandTable : public QObject {
    Q_OBJECT
private slots:
    void init();
    void dealOnEveryCount_data();
    void dealOnEveryCount();
    void stakeFollowsTheHands_data();
    void stakeFollowsTheHands();
    void countChangesOnlyBetweenHands();
    void stakeOfTheDealIsShownBesideTheBet_data();
    void stakeOfTheDealIsShownBesideTheBet();
    void choiceIsStored();
    void windowGrowsAndTheTableMovesDown();
    void revealIsPacedForAnyCount();
    void dealSoundsAsItsWinPerHand_data();
    void dealSoundsAsItsWinPerHand();
    void totalBeyondTheBalanceIsPaidByHand();
    void singleHandKeepsWhatItPaysBeyondTheBalance();
    void dealsHoldIsValuedOnEveryHand();
    void dealIsValuedWithTheTableItWasPlayedOn();
    void varianceIsShownWhereTheModeIsChosen();
    void doubleUpIsOffUntilSwitchedOn();
    void doubleUpRisksTheDealsWinAndIsRecorded_data();
    void doubleUpRisksTheDealsWinAndIsRecorded();
    void doubleUpSaysTheWinAndTurnsTheOtherCardsOver_data();
    void doubleUpSaysTheWinAndTurnsTheOtherCardsOver();

private:
    QTemporaryDir m_settings;
};

// QTest runs this before every test function, so each one starts from a balance of 1000, a single
// hand and double-up off. Without it, a test that stores 10 hands (choiceIsStored) or switches
// double-up on would change the tests after it.
void tst_MultiHandTable::init()
{
    useSettingsFolder(m_settings.path());
    storeEntries(QStringLiteral("1000"), QStringLiteral("0"));
    cHandsFeature::storeHands(1);
    cDoubleUpFeature::storeOn(false);
}

// Ten hands run on both a natural-deuce game and a two-joker game, so the wider deck's
// lastCardIndex and the wild cards are both met at the largest count.
void tst_MultiHandTable::dealOnEveryCount_data()
{
    QTest::addColumn<int>("hands");
    QTest::addColumn<std::int32_t>("game");
    QTest::newRow("3 hands, Jacks or Better") << 3 << constants::kJacksOrBetter;
    QTest::newRow("5 hands, Joker Poker") << 5 << constants::kJokerPoker;
    QTest::newRow("10 hands, Deuces Wild") << 10 << constants::kDeucesWild;
    QTest::newRow("10 hands, Double Joker") << 10 << constants::kDoubleJokerPoker;
}

// Many deals with random holds: every hand keeps the held cards in place,
// no hand holds a card twice or draws a card of the deal, the main hand on
// the table is the first hand of the deal, each hand is named and paid by
// the game in play, and the balance moves by exactly total - stake.
void tst_MultiHandTable::dealOnEveryCount()
{
    QFETCH(int, hands);
    QFETCH(std::int32_t, game);
    // A larger balance leaves room for 40 rounds: at 10 hands each deal takes 50 credits, so the
    // stakes come to at most 2000.
    storeEntries(QStringLiteral("20000"), QStringLiteral("0"));
    cTable table;
    cHandsFeature feature(table.window().tableInterface());
    cTableInterface& face = table.window().tableInterface();
    table.click(table.selector(game));
    QVERIFY(feature.choose(hands));

    QSignalSpy deals(&face, &cTableInterface::dealSettled);
    // The seed comes from the row (for example, 3 hands of game code g gives 3000 + g), so every
    // run of a row replays the same holds.
    std::mt19937 chance(hands * 1000 + game);
    std::set<std::int16_t> replacementsSeen;
    for (int round = 0; round < 40; ++round) {
        const std::int16_t before = table.state().credits();
        QVERIFY(face.maxBet());
        QCOMPARE(table.state().credits(), before - 5 * hands);
        // The dealt five are kept before any hold, because after the draw the shown cards are only
        // the first hand's and no longer tell the others what was dealt.
        const auto dealt = table.state().dealtCards();
        std::array<bool, 5> held{};
        for (int i = 0; i < 5; ++i) {
            // Each position is held with even chance, so across 40 rounds the hold ranges from
            // nothing to all five.
            if (chance() % 2) {
                face.holdCard(i);
                held[static_cast<std::size_t>(i)] = true;
            }
        }
        QVERIFY(face.dealOrDraw());
        // Exactly one dealSettled per deal, however many hands. takeFirst empties the spy, so the
        // next round again expects a count of 1.
        QCOMPARE(deals.count(), 1);
        const auto outcome = deals.takeFirst().at(0).value<cDealOutcome>();
        QCOMPARE(static_cast<int>(outcome.hands.size()), hands);
        QCOMPARE(outcome.hands.front().cards, table.state().shownCards());

        std::int32_t total = 0;
        const cGame& played = face.game();
        for (const cDealOutcome::Hand& hand : outcome.hands) {
            std::set<std::int16_t> inHand(hand.cards.begin(), hand.cards.end());
            QCOMPARE(inHand.size(), std::size_t{5});
            for (std::size_t i = 0; i < 5; ++i) {
                // The upper bound is the game's lastCardIndex, so a joker is allowed only in the
                // games whose deck holds one.
                QVERIFY(hand.cards[i] >= 0 && hand.cards[i] <= constants::lastCardIndex);
                if (held[i]) {
                    QCOMPARE(hand.cards[i], dealt[i]);
                } else {
                    // A replaced card must not be one of the dealt five, since every hand draws
                    // from what the deal left, not from a fresh deck.
                    QVERIFY(std::find(dealt.begin(), dealt.end(), hand.cards[i]) == dealt.end());
                    replacementsSeen.insert(hand.cards[i]);
                }
            }
            const std::string name(played.nameHand(hand.cards));
            QCOMPARE(hand.result, name);
            // The hand name decides the pay: payout per credit times the 5 credits bet on each
            // hand. An empty name is a hand that pays nothing.
            QCOMPARE(hand.win, name.empty() ? 0 : std::int32_t{played.payout(name, 1)} * 5);
            total += hand.win;
        }
        QCOMPARE(outcome.totalWin, total);
        // Credits are a 16-bit count, so the expected balance is capped at 32767 and anything over
        // it is not held here.
        QCOMPARE(std::int32_t{table.state().credits()}, std::min<std::int32_t>(before - 5 * hands + total, 32767));
        QCOMPARE(table.state().lastWin(), std::optional<std::int32_t>(total));
    }
    // The hands draw apart: far more different replacements than one hand's.
    QVERIFY(replacementsSeen.size() > 40);
}

// Max Bet takes the largest bet per hand, up to five, that the balance covers on every hand. For
// example, 37 credits on 10 hands gives 37 / 10 = 3 per hand, 30 taken, 7 left. Bet One takes one
// credit per hand.
void tst_MultiHandTable::stakeFollowsTheHands_data()
{
    QTest::addColumn<int>("hands");
    QTest::addColumn<int>("credits");
    QTest::addColumn<int>("betOneTakes");      // credits Bet One moves, 0 when refused
    QTest::addColumn<int>("maxBetBet");        // the bet per hand Max Bet reaches
    QTest::addColumn<int>("creditsAfterMax");
    QTest::newRow("10 hands, plenty") << 10 << 1000 << 10 << 5 << 950;
    QTest::newRow("10 hands, 37 credits: three per hand") << 10 << 37 << 10 << 3 << 7;
    QTest::newRow("5 hands, 24 credits: four per hand") << 5 << 24 << 5 << 4 << 4;
    QTest::newRow("3 hands, 15 credits: all five") << 3 << 15 << 3 << 5 << 0;
    QTest::newRow("1 hand, 3 credits") << 1 << 3 << 1 << 3 << 0;
}

void tst_MultiHandTable::stakeFollowsTheHands()
{
    QFETCH(int, hands);
    QFETCH(int, credits);
    QFETCH(int, betOneTakes);
    QFETCH(int, maxBetBet);
    QFETCH(int, creditsAfterMax);
    storeEntries(QString::number(credits), QStringLiteral("0"));
    {
        cTable table;
        cHandsFeature feature(table.window().tableInterface());
        QVERIFY(feature.choose(hands));
        table.click(table.button("cmdBetOne"));
        QCOMPARE(table.state().credits(), credits - betOneTakes);
        // One Bet One sets the stake to one credit on each hand, so the stake equals the hand
        // count, for example 10.
        QCOMPARE(table.state().stake(), std::int32_t{betOneTakes});
    }
    cTable table;
    cHandsFeature feature(table.window().tableInterface());
    QVERIFY(feature.choose(hands));
    table.click(table.button("cmdMaxBet"));
    QCOMPARE(int{table.state().bet()}, maxBetBet);
    QCOMPARE(int{table.state().credits()}, creditsAfterMax);
}

void tst_MultiHandTable::countChangesOnlyBetweenHands()
{
    cTable table;
    cHandsFeature feature(table.window().tableInterface());
    QCOMPARE(feature.hands(), 1);
    QPushButton* control = feature.handsButton();
    // N steps 1 -> 3 -> 5 -> 10 -> 1.
    for (int expected : {3, 5, 10, 1, 3}) {
        QTest::keyClick(&table.window(), Qt::Key_N);
        QCOMPARE(feature.hands(), expected);
        QVERIFY(control->text().contains(QString::number(expected)));
    }
    // A bet placed, or a hand out: the count stays.
    table.click(table.button("cmdBetOne"));
    QVERIFY(!feature.chooseNext());
    QCOMPARE(feature.hands(), 3);
    // This click deals on the bet of one, so a hand is out and the control is disabled; N is then
    // ignored.
    table.click(table.button("cmdDeal"));
    QVERIFY(!control->isEnabled());
    QTest::keyClick(&table.window(), Qt::Key_N);
    QCOMPARE(feature.hands(), 3);
    // The second click draws and ends the hand, and the control comes back.
    table.click(table.button("cmdDeal"));
    QVERIFY(control->isEnabled());
    // Alt+N is the control's key.
    table.window().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&table.window()));
    QTest::keyClick(table.window().focusWidget() ? table.window().focusWidget() : &table.window(), Qt::Key_N,
                    Qt::AltModifier);
    // Waited for, since the shortcut may be handled after keyClick returns; one step moves 3 to 5.
    QTRY_COMPARE(feature.hands(), 5);
}

void tst_MultiHandTable::stakeOfTheDealIsShownBesideTheBet_data()
{
    QTest::addColumn<int>("hands");
    QTest::newRow("3 hands") << 3;
    QTest::newRow("5 hands") << 5;
    QTest::newRow("10 hands") << 10;
}

// The bet on show is per hand; beside it, the deal's stake follows it
// through the bets, the deal and the draw, and is gone on one hand.
void tst_MultiHandTable::stakeOfTheDealIsShownBesideTheBet()
{
    QFETCH(int, hands);
    cTable table;
    cHandsFeature feature(table.window().tableInterface());
    QLabel* stake = feature.stakeLabel();
    QVERIFY(stake);
    // On a single hand the stake would equal the bet, so the label stays hidden until more hands
    // are chosen.
    QVERIFY(!stake->isVisible());
    QVERIFY(feature.choose(hands));
    QVERIFY(stake->isVisible());
    QCOMPARE(stake->text(), QStringLiteral("Stake 0"));
    // In the black band on the bet's own line, left of it, clear of it.
    const QRect bet = table.label("lblBet")->geometry();
    // The label sits at the layout's BesideBet area moved down by the band of other hands, just as
    // the whole table moves down when more hands are chosen.
    QCOMPARE(stake->geometry(), cTableLayout::area(cTableArea::BesideBet).translated(0, cOtherHandsView::bandHeight()));
    QVERIFY(stake->geometry().right() < bet.left());
    QVERIFY(stake->geometry().top() <= bet.center().y() && bet.center().y() <= stake->geometry().bottom());

    table.click(table.button("cmdBetOne"));
    QCOMPARE(table.text("lblBet"), QStringLiteral("1"));
    // The label may follow the bet after the click returns, hence the waits. Each Bet One adds one
    // credit per hand: on 3 hands, Stake 3 and then Stake 6.
    QTRY_COMPARE(stake->text(), QStringLiteral("Stake %1").arg(hands));
    table.click(table.button("cmdBetOne"));
    QTRY_COMPARE(stake->text(), QStringLiteral("Stake %1").arg(2 * hands));
    QCOMPARE(stake->toolTip(), QStringLiteral("The stake of the deal: 2 credits on each of %1 hands").arg(hands));
    // Max Bet raises the bet to five per hand and deals at once: Stake 15 on 3 hands.
    table.click(table.button("cmdMaxBet"));  // five per hand, and the deal
    QVERIFY(table.state().dealt());
    QTRY_COMPARE(stake->text(), QStringLiteral("Stake %1").arg(5 * hands));
    QCOMPARE(stake->text(), QStringLiteral("Stake %1").arg(table.state().stake()));
    table.click(table.button("cmdDeal"));
    QVERIFY(!table.state().dealt());
    // The bet on show stays that of the deal played, and so does its stake.
    QCOMPARE(table.text("lblBet"), QStringLiteral("5"));
    QTRY_COMPARE(stake->text(), QStringLiteral("Stake %1").arg(5 * hands));

    // Back on one hand the stake label hides again.
    QVERIFY(feature.choose(1));
    QVERIFY(!stake->isVisible());
}

void tst_MultiHandTable::choiceIsStored()
{
    {
        cTable table;
        cHandsFeature feature(table.window().tableInterface());
        QVERIFY(feature.choose(10));
    }
    QCOMPARE(cHandsFeature::storedHands(), 10);
    cTable table;
    cHandsFeature feature(table.window().tableInterface());
    QCOMPARE(feature.hands(), 10);
    // The stored count reaches the game state, not only the control.
    QCOMPARE(table.state().handsPerDeal(), 10);
    // The balance's own section is untouched by the choice.
    QCOMPARE(storedEntry(QStringLiteral("QTR")), std::optional<QString>(QStringLiteral("1000")));
}

void tst_MultiHandTable::windowGrowsAndTheTableMovesDown()
{
    cTable table;
    cHandsFeature feature(table.window().tableInterface());
    const QRect deal = table.button("cmdDeal")->geometry();
    const QRect control = feature.handsButton()->geometry();
    QCOMPARE(table.window().size(), cTableLayout::kWindowSize);
    QCOMPARE(control, cTableLayout::area(cTableArea::HandsChoice));
    // The band holds every other hand; the window and every control below it move down by its
    // height.
    const int band = cOtherHandsView::bandHeight();
    for (int hands : {3, 5, 10}) {
        QVERIFY(feature.choose(hands));
        // The growth is one band whatever the count, from 3 hands to 10.
        QCOMPARE(table.window().size(), cTableLayout::kWindowSize + QSize(0, band));
        QCOMPARE(table.button("cmdDeal")->geometry(), deal.translated(0, band));
        QCOMPARE(feature.handsButton()->geometry(), control.translated(0, band));
        // The main hand stays on the table, so the band shows one hand fewer than the count.
        QCOMPARE(feature.otherHands()->count(), hands - 1);
        // Every other hand lies in the band, clear of each other.
        const QRect inBand(0, 0, table.window().width(), band);
        for (int i = 0; i < feature.otherHands()->count(); ++i) {
            // Each hand's geometry is moved by the view's position, so it can be tested against
            // the band's rectangle and against the other hands.
            const QRect a = feature.otherHands()->hand(i)->geometry().translated(feature.otherHands()->pos());
            QVERIFY(inBand.contains(a));
            for (int j = i + 1; j < feature.otherHands()->count(); ++j)
                QVERIFY(!a.intersects(feature.otherHands()->hand(j)->geometry().translated(feature.otherHands()->pos())));
        }
    }
    // Going back to one hand restores the window's size and the buttons' places exactly.
    QVERIFY(feature.choose(1));
    QCOMPARE(table.window().size(), cTableLayout::kWindowSize);
    QCOMPARE(table.button("cmdDeal")->geometry(), deal);
    QVERIFY(!feature.otherHands()->isVisible());
}

// The other hands of any count take together no more than four card pauses.
void tst_MultiHandTable::revealIsPacedForAnyCount()
{
    for (int hands : {3, 5, 10}) {
        cTable table;
        cHandsFeature feature(table.window().tableInterface());
        QVERIFY(feature.choose(hands));
        table.click(table.button("cmdMaxBet"));
        // Taking the pauses here drops those of Max Bet's deal, so only the draw's pauses are
        // counted next.
        table.takePauses();
        // A card pause is twice the speed setting. With a speed of 50, a card pause is 100 and all
        // the other hands together may take at most 400, for 2 or for 9 hands alike.
        const int cardPause = 2 * table.window().speed();
        table.click(table.button("cmdDeal"));  // nothing held: five cards, then the other hands
        const std::vector<int> pauses = table.takePauses();
        // Five pauses for the main hand's draw, then one per other hand: 14 for 10 hands.
        QCOMPARE(static_cast<int>(pauses.size()), 5 + hands - 1);
        int others = 0;
        for (std::size_t i = 5; i < pauses.size(); ++i)
            others += pauses[i];
        QVERIFY2(others <= 4 * cardPause, qPrintable(QString::number(others)));
        for (int i = 0; i < hands - 1; ++i)
            QVERIFY(!feature.otherHands()->hand(i)->resultLine().isEmpty());
        // The last other hand sits at index hands - 2 and carries the deal's last number, for
        // example Hand 10 on 10 hands.
        QVERIFY(feature.otherHands()->hand(hands - 2)->accessibleName().startsWith(
            QStringLiteral("Hand %1: ").arg(hands)));
    }
}

// The sound's win is the total shared over the hands, rounded up, and at least one for any win.
// For example, 31 on 3 hands gives 10.33, which rounds to 11, and 5 on 10 hands sounds as 1.
void tst_MultiHandTable::dealSoundsAsItsWinPerHand_data()
{
    QTest::addColumn<int>("hands");
    QTest::addColumn<int>("totalWin");
    QTest::addColumn<int>("soundWin");
    QTest::newRow("nothing won") << 10 << 0 << 0;
    QTest::newRow("a win smaller than the hands still sounds as one") << 10 << 5 << 1;
    QTest::newRow("an even share") << 3 << 30 << 10;
    QTest::newRow("a remainder rounds up") << 3 << 31 << 11;
    QTest::newRow("ten hands of four deuces") << 10 << 10000 << 1000;
}

// The deal is heard as a single hand that won its share of the total.
void tst_MultiHandTable::dealSoundsAsItsWinPerHand()
{
    QFETCH(int, hands);
    QFETCH(int, totalWin);
    QFETCH(int, soundWin);
    cTable table;
    cHandsFeature feature(table.window().tableInterface());
    // Only the count of hands and the total are set; soundWin needs no cards or names.
    cDealOutcome outcome;
    outcome.hands.resize(static_cast<std::size_t>(hands));
    outcome.totalWin = totalWin;
    QCOMPARE(feature.soundWin(outcome), std::int32_t{soundWin});
}

// Ten hands of four deuces in Deuces Wild: 10 x 1000 credits, more than the
// balance holds from 30000. The balance stops at 32767, the player is told
// the rest is paid by hand, and nothing is lost.
void tst_MultiHandTable::totalBeyondTheBalanceIsPaidByHand()
{
    storeEntries(QStringLiteral("30000"), QStringLiteral("0"));
    cTable table;
    cHandsFeature feature(table.window().tableInterface());
    table.click(table.selector(constants::kDeucesWild));
    QVERIFY(feature.choose(10));
    QSignalSpy deals(&table.window().tableInterface(), &cTableInterface::dealSettled);
    // Holding all five keeps the four deuces and the ace on every hand, so each of the 10 hands
    // wins Four Deuces.
    table.click(table.button("cmdTest3"));  // Max Bet, then the ace of clubs and the four deuces
    for (int i = 0; i < 5; ++i)
        table.window().holdCard(i);
    // The settlement opens a message box that blocks the click, so the answerer is told to expect
    // it before the deal.
    cModalAnswerer answers;
    answers.expectMessage();
    table.click(table.button("cmdDeal"));
    QTRY_VERIFY(answers.allAnswered());
    const auto outcome = deals.takeFirst().at(0).value<cDealOutcome>();
    QCOMPARE(outcome.totalWin, 10 * 5 * std::int32_t{constants::designedGame(constants::kDeucesWild).payout("Four Deuces", 1)});
    QCOMPARE(table.state().credits(), std::int16_t{32767});
    // With Four Deuces paying 200 per credit, the total is 10 × 5 × 200 = 10000, and 30000 - 50 +
    // 10000 - 32767 = 7183 is paid by hand.
    const std::int32_t beyond = 30000 - 50 + outcome.totalWin - 32767;
    QCOMPARE(table.state().paidBeyond(), beyond);
    QVERIFY(answers.messages().front().contains(QString::number(beyond)));
}

void tst_MultiHandTable::singleHandKeepsWhatItPaysBeyondTheBalance()
{
    storeEntries(QStringLiteral("32000"), QStringLiteral("0"));
    cTable table;
    table.click(table.selector(constants::kDeucesWild));
    table.click(table.button("cmdTest3"));
    for (int i = 0; i < 5; ++i)
        table.window().holdCard(i);
    cModalAnswerer answers;
    answers.expectMessage();
    table.click(table.button("cmdDeal"));
    QTRY_VERIFY(answers.allAnswered());
    QCOMPARE(table.state().credits(), std::int16_t{32767});
    // 32000 - 5 + 1000 = 32995, so 228 is paid by hand. The message and lastWin still give the
    // full 1000.
    QCOMPARE(table.state().paidBeyond(), 32000 - 5 + 1000 - 32767);
    QVERIFY(answers.messages().front().startsWith(QStringLiteral("This hand won 1000 credits.")));
    QCOMPARE(table.state().lastWin(), std::optional<std::int32_t>(1000));
}

// The advisor values the hold of a five-hand deal once; every hand of the
// deal carries the values, so the totals count the hold on every hand.
void tst_MultiHandTable::dealsHoldIsValuedOnEveryHand()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("history.sqlite3"));
    {
        cTable table;
        cTableInterface& face = table.window().tableInterface();
        cHistoryFeature history(face, path, std::make_shared<cAdvisorAnalyst>());
        cHandsFeature multi(face);
        QVERIFY(multi.choose(5));
        QVERIFY(face.maxBet());
        face.holdCard(0);
        QVERIFY(face.dealOrDraw());
        history.recorder().waitForIdle();
    }
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("advice"));
    {
        db.setDatabaseName(path);
        QVERIFY(db.open());
        QSqlQuery q(db);
        // Five rows of the deal with one distinct value of each column show a single valuation
        // copied to every hand. The minimum of 1 shows no row lacks ev_held.
        QVERIFY(q.exec(QStringLiteral("SELECT count(*), count(DISTINCT ev_held), count(DISTINCT best_held), "
                                      "min(ev_held IS NOT NULL) FROM hands WHERE deal_id IS NOT NULL")));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 5);
        QCOMPARE(q.value(1).toInt(), 1);
        QCOMPARE(q.value(2).toInt(), 1);
        QCOMPARE(q.value(3).toInt(), 1);
        QVERIFY(q.exec(QStringLiteral("SELECT analysed, hands, bet FROM game_totals")));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 5);
        QCOMPARE(q.value(1).toInt(), 5);
        // The totals count the five hands as analysed, and the bet is 5 credits on each of 5
        // hands: 25.
        QCOMPARE(q.value(2).toInt(), 25);
    }
    // The handle is closed and dropped before removeDatabase, which Qt expects no live
    // QSqlDatabase to still use.
    db.close();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("advice"));
}

// A deal played on a variant is valued with the variant's pays: a deal
// whose best hold differs between the designed table and the variant,
// held the designed way, records on every hand the variant's best hold and
// both values in the variant.
void tst_MultiHandTable::dealIsValuedWithTheTableItWasPlayedOn()
{
    const paytables::PayVariant* variant = paytables::findVariant(constants::kDeucesWild, "not so ugly");
    // A designed variant would value exactly like the designed game, so the search below could
    // never succeed.
    QVERIFY(variant && !variant->designed);
    const cGame played = paytables::gameOf(*variant);
    const cGame& designed = constants::designedGame(constants::kDeucesWild);

    std::array<std::int16_t, 5> dealt{};
    analysis::HoldAdvice designedAdvice;
    analysis::HoldAdvice playedAdvice;
    // A fixed seed makes the search find the same deal on every run.
    std::mt19937 shuffle(30);
    // Only the 52 natural cards are dealt, since Deuces Wild has no joker.
    std::array<std::int16_t, 52> deck{};
    std::iota(deck.begin(), deck.end(), std::int16_t{0});
    bool found = false;
    for (int tries = 0; tries < 20000 && !found; ++tries) {
        std::shuffle(deck.begin(), deck.end(), shuffle);
        std::copy_n(deck.begin(), 5, dealt.begin());
        designedAdvice = analysis::adviseHold(designed, dealt, 0);
        // The variant is asked about the designed best hold, so its evPlayer values holding the
        // designed way on the variant's pays.
        playedAdvice = analysis::adviseHold(played, dealt, designedAdvice.best);
        found = playedAdvice.best != designedAdvice.best;
    }
    QVERIFY2(found, "a deal whose best hold differs between the two tables");
    const analysis::HoldAdvice designedHeld = analysis::adviseHold(designed, dealt, designedAdvice.best);
    // The two tables value the deal differently, so rows that match the variant's values can only
    // come from valuing with the table played.
    QVERIFY(designedHeld.evPlayer() != playedAdvice.evPlayer());
    QVERIFY(designedHeld.evBest() != playedAdvice.evBest());

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("history.sqlite3"));
    {
        cTable table;
        cTableInterface& face = table.window().tableInterface();
        cHistoryFeature history(face, path, std::make_shared<cAdvisorAnalyst>());
        cHandsFeature multi(face);
        table.click(table.selector(constants::kDeucesWild));
        QVERIFY(face.choosePayTable(constants::kDeucesWild, played, QStringLiteral("not so ugly")));
        QVERIFY(face.game() == played);
        QVERIFY(multi.choose(3));
        cScriptedDraws draws;
        draws.cards({dealt[0], dealt[1], dealt[2], dealt[3], dealt[4]});
        QVERIFY(face.maxBet());
        for (int i = 0; i < 5; ++i) {
            // Bit i of the hold mask marks position i, so the hands play the designed best hold.
            if ((designedAdvice.best >> i) & 1u)
                face.holdCard(i);
        }
        QVERIFY(face.dealOrDraw());
        history.recorder().waitForIdle();
    }
    QString best;
    // The expected best_held text has one character per position, '1' for held, in heldPositions'
    // order.
    for (bool held : analysis::heldPositions(playedAdvice.best))
        best += held ? QLatin1Char('1') : QLatin1Char('0');
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("variant"));
    {
        db.setDatabaseName(path);
        QVERIFY(db.open());
        QSqlQuery q(db);
        QVERIFY(q.exec(QStringLiteral("SELECT best_held, ev_held, ev_best FROM hands WHERE deal_id IS NOT NULL")));
        int rows = 0;
        while (q.next()) {
            ++rows;
            QCOMPARE(q.value(0).toString(), best);
            QCOMPARE(q.value(1).toDouble(), playedAdvice.evPlayer());
            QCOMPARE(q.value(2).toDouble(), playedAdvice.evBest());
        }
        // One row for each of the 3 hands, every one carrying the variant's values.
        QCOMPARE(rows, 3);
    }
    db.close();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("variant"));
}

// 9/6 Jacks or Better: V = 19.5147 and C = 1.9664 per credit, so three hands
// of a deal vary by 3 V + 6 C = 70.34.
void tst_MultiHandTable::varianceIsShownWhereTheModeIsChosen()
{
    cTable table;
    cHandsFeature feature(table.window().tableInterface());
    // Before any hand count is chosen, the tooltip has no figure yet.
    QVERIFY(feature.handsButton()->toolTip().contains(QStringLiteral("being worked out")));
    QSignalSpy known(&feature, &cHandsFeature::varianceKnown);
    QVERIFY(feature.choose(3));
    // The signal may already have come during choose; otherwise the work gets up to two minutes.
    QVERIFY(known.count() == 1 || known.wait(120000));
    QVERIFY2(feature.handsButton()->toolTip().contains(QStringLiteral("Variance per deal at 3 hands: 70.34")),
             qPrintable(feature.handsButton()->toolTip()));
    QVERIFY(feature.choose(10));
    // n hands vary by n V + n(n - 1) C: 10 × 19.5147 + 90 × 1.9664 = 372.12.
    QVERIFY2(feature.handsButton()->toolTip().contains(QStringLiteral("at 10 hands: 372.12")),
             qPrintable(feature.handsButton()->toolTip()));
}

void tst_MultiHandTable::doubleUpIsOffUntilSwitchedOn()
{
    cTable table;
    cDoubleUpFeature doubleUp(table.window().tableInterface());
    QVERIFY(!doubleUp.isOn());
    int offered = 0;
    // The player callback would run the double-up window; counting its calls shows whether one was
    // offered.
    doubleUp.setPlayer([&offered](frmDoubleUp&) { ++offered; });
    table.click(table.selector(constants::kDeucesWild));
    table.click(table.button("cmdTest3"));
    for (int i = 0; i < 5; ++i)
        table.window().holdCard(i);
    table.click(table.button("cmdDeal"));
    QCOMPARE(offered, 0);
    // With double-up off, the win of 1000 is paid at once on the stake of 5.
    QCOMPARE(table.state().credits(), std::int16_t{1000 - 5 + 1000});
    // Alt+U switches it on, and the choice is kept.
    table.window().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&table.window()));
    QTest::keyClick(table.window().focusWidget() ? table.window().focusWidget() : &table.window(), Qt::Key_U,
                    Qt::AltModifier);
    QTRY_VERIFY(doubleUp.isOn());
    QVERIFY(cDoubleUpFeature::storedOn());
}

void tst_MultiHandTable::doubleUpRisksTheDealsWinAndIsRecorded_data()
{
    QTest::addColumn<int>("hands");
    QTest::addColumn<int>("seed");
    QTest::newRow("single hand") << 1 << 1;
    QTest::newRow("five hands") << 5 << 2;
    QTest::newRow("ten hands") << 10 << 3;
}

// The win of the debug deal (four deuces) doubled until lost or five rounds
// are played, picking at random: the balance moves by the last stake, each
// round follows the cards, and the history keeps the rounds beside the
// deal with a ledger that holds.
void tst_MultiHandTable::doubleUpRisksTheDealsWinAndIsRecorded()
{
    QFETCH(int, hands);
    QFETCH(int, seed);
    // Stored on before the features are built, so the new cDoubleUpFeature starts switched on.
    cDoubleUpFeature::storeOn(true);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("history.sqlite3"));
    std::int16_t before = 0;
    std::int32_t result = 0;
    std::vector<cDoubleUp::Round> played;
    {
        cTable table;
        cTableInterface& face = table.window().tableInterface();
        cHistoryFeature history(face, path, nullptr);
        cHandsFeature multi(face);
        cDoubleUpFeature doubleUp(face);
        QVERIFY(doubleUp.isOn());
        // This connection is what takes the rounds into the history; without it the double_ups
        // table stays empty.
        connect(&doubleUp, &cDoubleUpFeature::doubleUpPlayed, &history, &cHistoryFeature::recordDoubleUp);
        std::mt19937 chance(seed);
        // The scripted player doubles for as long as the game allows, picking one of the four
        // cards with keys 1 to 4 at random, then takes what is left.
        doubleUp.setPlayer([&](frmDoubleUp& window) {
            while (window.doubleUp().canDouble()) {
                window.doubleStake();
                QTest::keyClick(&window, static_cast<Qt::Key>(Qt::Key_1 + chance() % 4));
            }
            window.takeStake();
        });
        table.click(table.selector(constants::kDeucesWild));
        QVERIFY(multi.choose(hands));
        before = table.state().credits();
        table.click(table.button("cmdTest3"));
        for (int i = 0; i < 5; ++i)
            table.window().holdCard(i);
        QSignalSpy rounds(&doubleUp, &cDoubleUpFeature::doubleUpPlayed);
        // A lucky run of doubles can carry the balance past its top: the
        // table then says what it pays by hand, and that message is answered.
        QTimer answerHandPay;
        connect(&answerHandPay, &QTimer::timeout, [] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                box->accept();
        });
        // Every 20 ms, any modal message box is accepted, since the deal's click does not return
        // while one is open.
        answerHandPay.start(20);
        table.click(table.button("cmdDeal"));
        answerHandPay.stop();
        QCOMPARE(rounds.count(), 1);
        // The signal carries the rounds, the win risked and the amount taken, in that order.
        played = rounds.at(0).at(0).value<std::vector<cDoubleUp::Round>>();
        const std::int32_t win = rounds.at(0).at(1).toInt();
        result = rounds.at(0).at(2).toInt();
        // Four Deuces pays 200 per credit on 5 credits a hand, for example 5000 on five hands.
        QCOMPARE(win, hands * 5 * 200);
        QVERIFY(!played.empty());
        // Each round must start from the stake the round before left, beginning with the deal's
        // win.
        std::int32_t stake = win;
        for (const cDoubleUp::Round& round : played) {
            QCOMPARE(round.stake, stake);
            QCOMPARE(round.pickedCard, round.faceDown[static_cast<std::size_t>(round.pickedPlace)]);
            QCOMPARE(round.outcome, cDoubleUp::compare(round.pickedCard, round.dealerCard));
            QVERIFY(round.dealerCard <= 51);
            stake = round.stakeAfter;
        }
        QCOMPARE(result, stake);
        QVERIFY(played.size() == 5 || played.back().outcome == cDoubleUp::Outcome::Lower);
        const std::int32_t expected = before - hands * 5 + result;
        // The balance and the amount paid by hand together hold what the deal and its double-up
        // leave: for 5 hands, before - 25 + result.
        QCOMPARE(std::int32_t{table.state().credits()} + table.state().paidBeyond(), expected);
        history.recorder().waitForIdle();
    }
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("check"));
    {
        db.setDatabaseName(path);
        QVERIFY(db.open());
        QSqlQuery q(db);
        // One row per round, numbered from 1, so the count and the highest round both equal the
        // rounds played.
        QVERIFY(q.exec(QStringLiteral("SELECT count(*), max(round), min(stake) FROM double_ups")));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), static_cast<int>(played.size()));
        QCOMPARE(q.value(1).toInt(), static_cast<int>(played.size()));
        // The hand of the first double-up is joined to its deal; the last column is the stake left
        // after its last round.
        QVERIFY(q.exec(QStringLiteral("SELECT h.balance, h.deal_place, d.balance_before, d.hands, d.bet, d.paid_beyond, "
                                      "(SELECT stake_after FROM double_ups WHERE hand_id = h.id ORDER BY round DESC LIMIT 1) "
                                      "FROM hands h LEFT JOIN deals d ON d.id = h.deal_id "
                                      "WHERE h.id = (SELECT hand_id FROM double_ups LIMIT 1)")));
        QVERIFY(q.next());
        QCOMPARE(q.value(6).toInt(), result);
        // On several hands, the double-up belongs to the deal's first hand, and the deal row keeps
        // the balance before the bet.
        if (hands > 1) {
            QCOMPARE(q.value(1).toInt(), 1);
            QCOMPARE(q.value(2).toInt(), int{before});
            // The deal's ledger with its double-up: before - stake + doubled = after + paid by hand.
            QCOMPARE(q.value(2).toInt() - q.value(3).toInt() * q.value(4).toInt() + q.value(6).toInt(),
                     q.value(0).toInt() + q.value(5).toInt());
        } else {
            // A single hand has no deal row, so its place in a deal is empty.
            QVERIFY(q.value(1).isNull());
        }
    }
    db.close();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("check"));
    // Switched off again so the stored choice does not reach later tests.
    cDoubleUpFeature::storeOn(false);
}

void tst_MultiHandTable::doubleUpSaysTheWinAndTurnsTheOtherCardsOver_data()
{
    QTest::addColumn<int>("hands");
    QTest::addColumn<QString>("won");
    // A single hand names its hand; several hands give the total and the count: 3 × 1000 = 3000.
    QTest::newRow("single hand") << 1 << QStringLiteral("Won: Four Deuces, 1000 credits.");
    QTest::newRow("three hands") << 3 << QStringLiteral("Won: 3000 credits on 3 hands.");
}

// The window may lie over the table's result: it says what was won. After
// the pick, the three cards not picked are turned over too, faded beside
// the picked one, and a screen reader names every card.
void tst_MultiHandTable::doubleUpSaysTheWinAndTurnsTheOtherCardsOver()
{
    QFETCH(int, hands);
    QFETCH(QString, won);
    cDoubleUpFeature::storeOn(true);
    cTable table;
    cTableInterface& face = table.window().tableInterface();
    cHandsFeature multi(face);
    cDoubleUpFeature doubleUp(face);
    // Pictures compared by their pixels, whatever their format.
    const auto pixels = [](const QImage& image) { return image.convertToFormat(QImage::Format_ARGB32); };
    // Loaded at density 1.0, so the comparison does not depend on the screen's density.
    const auto pictureOf = [&](const QString& name) { return pixels(constants::loadPicture(name, 1.0)); };
    const QImage back = pictureOf(QStringLiteral("Cards/back.gif"));
    bool played = false;
    doubleUp.setPlayer([&](frmDoubleUp& window) {
        QCOMPARE(window.wonText(), won);
        // Once the stake is doubled, all four cards must lie face down, each showing the back and
        // named as face down.
        window.doubleStake();
        for (int i = 0; i < 4; ++i) {
            QVERIFY(!window.faceUp(i));
            QCOMPARE(pixels(window.card(i)->pixmap().toImage()), back);
            QCOMPARE(window.card(i)->accessibleName(), QStringLiteral("Card %1, face down").arg(i + 1));
        }
        // Key 3 picks the third card, which is place 2 in the round.
        QTest::keyClick(&window, Qt::Key_3);
        QCOMPARE(window.doubleUp().rounds().size(), std::size_t{1});
        const cDoubleUp::Round& round = window.doubleUp().rounds().front();
        QCOMPARE(round.pickedPlace, 2);
        const QImage picked = pictureOf(frmDoubleUp::pictureName(round.pickedCard));
        for (int i = 0; i < 4; ++i) {
            const std::int16_t card = round.faceDown[static_cast<std::size_t>(i)];
            // A card's spoken name comes from the natural card at that index of the round's cards.
            const QString name = accessibility::cardName(constants::kNaturalCards[static_cast<std::size_t>(card)]);
            QVERIFY(window.faceUp(i));
            const QImage shown = pixels(window.card(i)->pixmap().toImage());
            QVERIFY(shown != back);
            if (i == 2) {
                QCOMPARE(shown, picked);
                QCOMPARE(window.card(i)->accessibleName(), QStringLiteral("Card 3, picked: %1").arg(name));
            } else {
                // A card not picked is faded: it differs from its plain picture yet keeps the
                // picked card's size.
                QVERIFY(shown != pictureOf(frmDoubleUp::pictureName(card)));  // faded
                QCOMPARE(shown.size(), picked.size());
                QCOMPARE(window.card(i)->accessibleName(), QStringLiteral("Card %1: %2").arg(i + 1).arg(name));
            }
        }
        // A lost round finishes the game; otherwise the stake is taken so the window closes.
        if (!window.doubleUp().finished())
            window.takeStake();
        played = true;
    });
    table.click(table.selector(constants::kDeucesWild));
    QVERIFY(multi.choose(hands));
    table.click(table.button("cmdTest3"));  // four deuces
    for (int i = 0; i < 5; ++i)
        table.window().holdCard(i);
    QTimer answerHandPay;  // a double past the balance's top is paid by hand
    connect(&answerHandPay, &QTimer::timeout, [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
            box->accept();
    });
    answerHandPay.start(20);
    table.click(table.button("cmdDeal"));
    // Set only inside the player, so this shows the double-up window was offered for the deal.
    QVERIFY(played);
    cDoubleUpFeature::storeOn(false);
}

// QTEST_MAIN creates the application object and runs every private slot above, the data functions
// feeding their tests row by row.
QTEST_MAIN(tst_MultiHandTable)
#include "tst_multihandtable.moc"
