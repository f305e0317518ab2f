// The history wired to the real play table, offscreen, with scripted deals:
// a played hand and each event land with their documented meanings, the
// ledger holds over a played sequence, the Statistics control and key S
// open the window, and a damaged, locked or read-only history (or a named
// pipe in its place) leaves play working, says so once on the felt and
// leaves the file as it was.
#include "HistoryTestSupport.h"
#include "cModalAnswerer.h"
#include "cScriptedDraws.h"
#include "cTable.h"

#include "analysis/Analysis.h"
#include "drawing/ResultBanner.h"
#include "evaluation/GameCatalogue.h"
#include "history/cAdvisorAnalyst.h"
#include "history/cHistoryFeature.h"
#include "history/cStatisticsControl.h"
#include "history/cHistoryRecorder.h"
#include "history/cHistoryStore.h"
#include "history/frmStatistics.h"
#include "history/HistoryText.h"
#include "paytables/PayVariants.h"
#include "table/cTableInterface.h"
#include "windows/cPictureBox.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Plays one hand at a Max Bet: the five dealt positions, the positions
// held, the replacements in order.
void playHand(cTable& table, cScriptedDraws& draws, std::initializer_list<std::int16_t> deal,
              std::initializer_list<int> hold, std::initializer_list<std::int16_t> replacements)
{
    // The deal's five cards are queued before the replacements because the scripted draws are
    // consumed in the order they were queued.
    draws.cards(deal);
    draws.cards(replacements);
    // Max Bet stakes five credits and deals in one click; no separate Deal is needed before the
    // holds. The ledger test's Max Bet branch relies on the same behaviour.
    table.click(table.button("cmdMaxBet"));
    for (int position : hold)
        table.click(table.holdButton(position));
    // The second Deal draws the queued replacements, in order, into the unheld positions and
    // settles the hand.
    table.click(table.button("cmdDeal"));
}

}  // namespace

// Each slot builds a fresh offscreen table with a cHistoryFeature over it. Most slots play inside
// an inner scope so that the table and feature are destroyed before a raw connection inspects the
// file.
class tst_historytable : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void playedHandAndEventsLand();
    void ledgerHoldsOverAPlayedSequence();
    void aKickerHandAndTheFiveCreditRoyalAtTheTable();
    void statisticsControlAndKey();
    void leaveQuestionTellsTheSessionsGrade();
    void brokenHistoryLeavesPlayWorking_data();
    void brokenHistoryLeavesPlayWorking();

private:
    // Settings folder shared by the whole run, set once in initTestCase.
    QTemporaryDir m_settings;
    // Replaced in init, which deletes the previous folder, so no slot sees another slot's history
    // file.
    std::unique_ptr<QTemporaryDir> m_dir;
    // The Quintara subfolder is not created here; brokenHistoryLeavesPlayWorking creates it itself
    // before placing its obstacle.
    QString m_path;
};

void tst_historytable::initTestCase()
{
    QVERIFY(m_settings.isValid());
    useSettingsFolder(m_settings.path());
    // The working folder must be the game folder so that relative artwork paths such as
    // buttons/JacksOrBetter.gif resolve.
    QVERIFY2(QDir::setCurrent(QStringLiteral(QUINTARA_GAME_DIR)), QUINTARA_GAME_DIR);
}

void tst_historytable::init()
{
    // Rewritten before every slot so each table starts from the same stored entries; the start
    // events at 100 that the tests expect rest on this.
    storeEntries(QStringLiteral("100"), QStringLiteral("0"));
    m_dir = std::make_unique<QTemporaryDir>();
    // Only a path: nothing exists there until the feature or the test creates it.
    m_path = m_dir->filePath(QStringLiteral("Quintara/history.sqlite3"));
}

void tst_historytable::playedHandAndEventsLand()
{
    cScriptedDraws draws;
    cModalAnswerer answers;
    {
        cTable table;
        cHistoryFeature feature(table.window().tableInterface(), m_path, std::make_shared<cAdvisorAnalyst>());
        // Jacks or Better: J spades, J hearts, 3 diamonds, 5 clubs, 9 spades;
        // the jacks held, the 2 of hearts, K of clubs and A of diamonds drawn.
        playHand(table, draws, {deckIndex(11, 1), deckIndex(11, 2), deckIndex(3, 3), deckIndex(5, 4), deckIndex(9, 1)},
                 {0, 1}, {deckIndex(2, 2), deckIndex(13, 4), deckIndex(1, 3)});
        // Start 100, stake 5 leaves 95, and the pair of jacks pays 1 per credit, so 5 more brings
        // the balance back to 100.
        QCOMPARE(table.state().credits(), 100);

        // Deuces Wild: the natural name "2s" of a wild deuce, nothing held.
        table.click(table.selector(constants::kDeucesWild));
        // Nothing held, so all five queued replacements are drawn. The final hand wins nothing,
        // which leaves 95.
        playHand(table, draws, {deckIndex(2, 1), deckIndex(4, 2), deckIndex(6, 3), deckIndex(8, 4), deckIndex(10, 1)},
                 {}, {deckIndex(3, 1), deckIndex(5, 2), deckIndex(7, 3), deckIndex(9, 4), deckIndex(12, 2)});
        QCOMPARE(table.state().credits(), 95);

        // The answerer fills the reset dialog with 500 when it appears. The check after the click
        // confirms that it met the dialog it expected.
        answers.expectReset(QStringLiteral("500"));
        table.click(table.button("cmdReset"));
        QVERIFY2(answers.problems().isEmpty(), qPrintable(answers.problems().join(u'\n')));
        QCOMPARE(table.state().credits(), 500);
        table.click(table.button("cmdCashOut"));
        // Waits for the recorder's pending writes, including the advisor values that arrive later,
        // before the table closes.
        feature.recorder().waitForIdle();
        // A hidden note means the history stayed on for the whole session.
        QVERIFY(!feature.historyNote()->isVisible());
    }

    // Opened only after the inner scope, so the feature has closed its store.
    cRawConnection raw(m_path);
    const auto hands = raw.rows(QStringLiteral(
        "SELECT game, bet, dealt, held, final, result, payout, balance, best_held, ev_held, ev_best, played_at"
        " FROM hands ORDER BY id"));
    QCOMPARE(hands.size(), std::size_t{2});
    QStringList first;
    for (int c = 0; c < 8; ++c)
        first << hands[0][static_cast<std::size_t>(c)].toString();
    // Columns are game, bet, dealt, held, final, result, payout and balance. Cards are written as
    // rank then suit letter: deckIndex(11, 1) is 11s, and rank 1 is the ace, 1d. The held mask has
    // one character per position, so 11000 means positions 0 and 1.
    QCOMPARE(first, (QStringList{"Jacks or Better", "5", "11s 11h 3d 5c 9s", "11000", "11s 11h 2h 13c 1d",
                                 "Jacks or Better", "5", "100"}));
    QStringList second;
    for (int c = 0; c < 8; ++c)
        second << hands[1][static_cast<std::size_t>(c)].toString();
    // A losing hand stores an empty result and a payout of 0. The wild deuce is still written
    // under its natural name, 2s.
    QCOMPARE(second, (QStringList{"Deuces Wild", "5", "2s 4h 6d 8c 10s", "00000", "3s 5h 7d 9c 12h", "", "0", "95"}));

    // The advisor's values came a moment later: holding the two jacks is the
    // best play of that deal; throwing away a wild deuce is not.
    QCOMPARE(hands[0][8].toString(), QStringLiteral("11000"));
    // ev_held equals ev_best only when the hold played was the best one.
    QCOMPARE(hands[0][9].toDouble(), hands[0][10].toDouble());
    // The ev columns hold a per-credit value, as the perCredit comparisons in the kicker test
    // show, so a kept high pair lands between 1 and 2.
    QVERIFY(hands[0][9].toDouble() > 1.0 && hands[0][9].toDouble() < 2.0);
    // The best hold for the Deuces Wild deal keeps position 0, the deuce.
    QCOMPARE(hands[1][8].toString().left(1), QStringLiteral("1"));
    QVERIFY(hands[1][10].toDouble() > hands[1][9].toDouble());

    const auto events = raw.rows(QStringLiteral("SELECT kind, balance, at FROM events ORDER BY id"));
    // Expected events are start, one deal per hand, the reset and the cash-out: five in all.
    QCOMPARE(events.size(), std::size_t{5});
    QCOMPARE(events[0][0].toString(), QStringLiteral("start"));
    QCOMPARE(events[0][1].toInt(), 100);
    // Each deal, with its stake spent.
    QCOMPARE(events[1][0].toString(), QStringLiteral("deal"));
    // Each deal event records the balance with the stake already spent: 100 less 5 for both deals,
    // since the first hand paid back its 5.
    QCOMPARE(events[1][1].toInt(), 95);
    QCOMPARE(events[2][0].toString(), QStringLiteral("deal"));
    QCOMPARE(events[2][1].toInt(), 95);
    QCOMPARE(events[3][0].toString(), QStringLiteral("reset"));
    QCOMPARE(events[3][1].toInt(), 500);
    QCOMPARE(events[4][0].toString(), QStringLiteral("cash-out"));
    QCOMPARE(events[4][1].toInt(), 500);
    // Times in UTC ISO 8601, in the order things happened across both tables.
    const QRegularExpression iso(QStringLiteral("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\\.\\d{6}Z$"));
    // The expected chronological interleaving of event and hand times: start, deal, hand, deal,
    // hand, reset, cash-out.
    const QStringList order{events[0][2].toString(), events[1][2].toString(), hands[0][11].toString(),
                            events[2][2].toString(), hands[1][11].toString(), events[3][2].toString(),
                            events[4][2].toString()};
    for (const QString& t : order)
        QVERIFY2(iso.match(t).hasMatch(), qPrintable(t));
    // All times are fixed-width UTC strings, so sorting them as text sorts them in time. An
    // unchanged list after sorting proves the order.
    QStringList sorted = order;
    sorted.sort();
    QCOMPARE(sorted, order);
}

void tst_historytable::aKickerHandAndTheFiveCreditRoyalAtTheTable()
{
    // Double Double Bonus Poker 10/6 chosen at the Double Bonus selector.
    const cGame ddb = paytables::gameOf(*paytables::findVariant(constants::kDoubleDoubleBonusPoker, "10/6"));
    // Kept as an array because the kicker test also passes it to analysis::holdValue to compute
    // the expected values.
    const std::array<std::int16_t, 5> suited{deckIndex(13, 1), deckIndex(12, 1), deckIndex(11, 1), deckIndex(4, 1),
                                             deckIndex(9, 2)};
    cScriptedDraws draws;
    cModalAnswerer answers;
    std::int16_t start = 0;
    {
        cTable table;
        cHistoryFeature feature(table.window().tableInterface(), m_path, std::make_shared<cAdvisorAnalyst>());
        table.click(table.selector(constants::kDoubleBonusPoker));
        QVERIFY(table.window().tableInterface().choosePayTable(constants::kDoubleBonusPoker, ddb,
                                                               QStringLiteral("10/6")));
        // Taken after the pay table is chosen; every later balance is measured from it.
        start = table.state().credits();

        // Four aces with a 2, all held: 400 per credit, 2,000 at five.
        const char* const kicker = "Four Aces with 2, 3 or 4";
        playHand(table, draws, {deckIndex(1, 1), deckIndex(1, 2), deckIndex(1, 3), deckIndex(1, 4), deckIndex(2, 1)},
                 {0, 1, 2, 3, 4}, {});
        QCOMPARE(table.state().resultShown(), std::string(kicker));
        const QImage& banner = table.box(QStringLiteral("hand1Results"))->picture();
        QCOMPARE(banner, drawing::resultBanner(kicker, banner.devicePixelRatio()));
        QCOMPARE(table.text("lblLastWin"), QStringLiteral("2000"));
        // Stake 5 and pay 2000, so the balance rises by 1995.
        QCOMPARE(table.state().credits(), std::int16_t(start - 5 + 2000));
        QCOMPARE(table.text("lblCredits"), QString::number(start - 5 + 2000));

        // The same at one credit: 400.
        draws.cards({deckIndex(1, 1), deckIndex(1, 2), deckIndex(1, 3), deckIndex(1, 4), deckIndex(4, 2)});
        table.click(table.button("cmdBetOne"));
        table.click(table.button("cmdDeal"));
        // Holding all five draws nothing, so no replacements are queued.
        for (int i = 0; i < 5; ++i)
            table.click(table.holdButton(i));
        table.click(table.button("cmdDeal"));
        QCOMPARE(table.state().resultShown(), std::string(kicker));
        QCOMPARE(table.text("lblLastWin"), QStringLiteral("400"));
        // Two stakes of 5 and 1 make 6; two pays of 2000 and 400 make 2400.
        QCOMPARE(table.state().credits(), std::int16_t(start - 6 + 2400));

        // K♠ Q♠ J♠ 4♠ 9♥, the three to the royal held, at one credit and at
        // five: the best hold differs with the royal's pay.
        draws.cards({suited[0], suited[1], suited[2], suited[3], suited[4], deckIndex(5, 3), deckIndex(7, 3)});
        table.click(table.button("cmdBetOne"));
        table.click(table.button("cmdDeal"));
        for (int i = 0; i < 3; ++i)
            table.click(table.holdButton(i));
        table.click(table.button("cmdDeal"));
        playHand(table, draws, {suited[0], suited[1], suited[2], suited[3], suited[4]}, {0, 1, 2},
                 {deckIndex(5, 3), deckIndex(7, 3)});
        table.click(table.button("cmdCashOut"));
        feature.recorder().waitForIdle();
        QVERIFY(!feature.historyNote()->isVisible());
    }

    cRawConnection raw(m_path);
    const auto hands = raw.rows(QStringLiteral(
        "SELECT game, pay_table, pays, bet, result, payout, balance, best_held, ev_held, ev_best FROM hands ORDER BY id"));
    // The two ace hands and the two suited hands, in play order.
    QCOMPARE(hands.size(), std::size_t{4});
    // Takes the first eight columns: game, pay_table, pays, bet, result, payout, balance and
    // best_held.
    const auto row = [&](std::size_t r) {
        QStringList texts;
        for (std::size_t c = 0; c < 8; ++c)
            texts << hands[r][c].toString();
        return texts;
    };
    // The full schedule of the 10/6 table as stored with each hand.
    const QString pays = QStringLiteral("800,50,400,160,160,80,50,10,6,4,3,1,1");
    QCOMPARE(row(0), (QStringList{"Double Double Bonus Poker", "10/6", pays, "5", "Four Aces with 2, 3 or 4", "2000",
                                  QString::number(start + 1995), "11111"}));
    QCOMPARE(row(1), (QStringList{"Double Double Bonus Poker", "10/6", pays, "1", "Four Aces with 2, 3 or 4", "400",
                                  QString::number(start + 2394), "11111"}));
    // Valued with the royal's pay at each hand's bet: four to the flush at
    // one credit, three to the royal at five.
    const auto perCredit = [&](const cGame& game, std::uint8_t held) {
        // Hold masks use bit i for position i, so 0b00111 holds positions 0 to 2, the three to the
        // royal, which the text mask writes as 11100.
        const auto v = analysis::holdValue(game, suited, held);
        return static_cast<double>(v.total) / static_cast<double>(v.denominator);
    };
    QCOMPARE(row(2).mid(3, 1), QStringList{"1"});
    QCOMPARE(row(2)[7], QStringLiteral("11110"));
    // ddb.atBet(1) is the game as paid at a one-credit bet, so the stored value uses the royal's
    // one-credit pay.
    QCOMPARE(hands[2][8].toDouble(), perCredit(ddb.atBet(1), 0b00111));
    QCOMPARE(hands[2][9].toDouble(), perCredit(ddb.atBet(1), 0b01111));
    // At one credit, keeping four to the flush (0b01111, mask 11110) is worth more than three to
    // the royal.
    QVERIFY(hands[2][9].toDouble() > hands[2][8].toDouble());
    QCOMPARE(row(3).mid(3, 1), QStringList{"5"});
    QCOMPARE(row(3)[7], QStringLiteral("11100"));
    QCOMPARE(hands[3][8].toDouble(), perCredit(ddb, 0b00111));
    // At five credits the royal's pay makes the three-card hold the best one, so held and best
    // agree.
    QCOMPARE(hands[3][9].toDouble(), hands[3][8].toDouble());
}

void tst_historytable::ledgerHoldsOverAPlayedSequence()
{
    cScriptedDraws draws;  // random deals from a seeded generator
    cModalAnswerer answers;
    {
        cTable table;
        // No advisor here, so no ev values are computed.
        cHistoryFeature feature(table.window().tableInterface(), m_path, nullptr);
        const std::int32_t games[] = {constants::kJacksOrBetter, constants::kDeucesAndJoker,
                                      constants::kDoubleJokerPoker, constants::kBonusPoker};
        for (int hand = 0; hand < 40; ++hand) {
            // Switches game at hands 0, 10, 20 and 30, giving ten hands to each of the four games.
            if (hand % 10 == 0)
                table.click(table.selector(games[hand / 10]));
            // The reset to 60 comes before hand 25's bet, between hand 24 and its own deal in the
            // timeline.
            if (hand == 25) {
                answers.expectReset(QStringLiteral("60"));
                table.click(table.button("cmdReset"));
            }
            // Every third hand is bet at two credits with Bet One twice, then Deal. The other
            // hands deal from Max Bet alone.
            if (hand % 3 == 0) {
                table.click(table.button("cmdBetOne"));
                table.click(table.button("cmdBetOne"));
                table.click(table.button("cmdDeal"));
            } else {
                table.click(table.button("cmdMaxBet"));
            }
            for (int p = 0; p < 5; ++p) {
                // Holds vary by hand: hand 0 holds positions 0 and 3, hand 1 holds 2, hand 2 holds
                // 1 and 4.
                if ((hand + p) % 3 == 0)
                    table.click(table.holdButton(p));
            }
            table.click(table.button("cmdDeal"));
        }
        // Confirms the reset dialog actually appeared and was answered.
        QVERIFY(answers.allAnswered());
        feature.recorder().waitForIdle();
    }
    // Hands and events merged in time order: each hand's balance is the
    // balance before it, less the bet, plus the payout; the deal before it
    // carries the balance less the bet.
    cRawConnection raw(m_path);
    // The literal 'hand' stands in the kind column for hand rows, and ORDER BY 1 sorts everything
    // by time.
    const auto timeline = raw.rows(QStringLiteral(
        "SELECT played_at, 'hand', bet, payout, balance, game FROM hands"
        " UNION ALL SELECT at, kind, 0, 0, balance, '' FROM events ORDER BY 1"));
    // No cash-out is clicked, so besides 40 hands and 40 deals there are only the start and reset
    // events.
    QCOMPARE(timeline.size(), std::size_t{40 + 40 + 2});
    QCOMPARE(timeline.front()[1].toString(), QStringLiteral("start"));
    qint64 balance = timeline.front()[4].toLongLong();
    std::optional<qint64> dealt;
    int hands = 0;
    QSet<QString> gamesSeen;
    for (std::size_t i = 1; i < timeline.size(); ++i) {
        const auto& row = timeline[i];
        if (row[1].toString() == QLatin1String("deal")) {
            // A deal must be followed by its hand before the next deal arrives.
            QVERIFY(!dealt);
            dealt = row[4].toLongLong();
            continue;
        }
        if (row[1].toString() != QLatin1String("hand")) {
            // Only the reset may appear besides deals and hands; it sets the balance that the
            // following hands build on.
            QCOMPARE(row[1].toString(), QStringLiteral("reset"));
            balance = row[4].toLongLong();
            continue;
        }
        ++hands;
        gamesSeen.insert(row[5].toString());
        // An empty optional never equals a number, so a hand with no deal before it also fails
        // here. Example: balance 100 and bet 5 need a deal of 95.
        QVERIFY2(dealt == balance - row[2].toLongLong(), qPrintable(QStringLiteral("deal of hand %1").arg(hands)));
        dealt.reset();
        // Example: balance 100, bet 2, payout 0 gives 98.
        const qint64 expected = balance - row[2].toLongLong() + row[3].toLongLong();
        QVERIFY2(row[4].toLongLong() == expected,
                 qPrintable(QStringLiteral("hand %1: %2, expected %3").arg(hands).arg(row[4].toLongLong()).arg(expected)));
        balance = row[4].toLongLong();
    }
    QCOMPARE(hands, 40);
    QCOMPARE(gamesSeen.size(), 4);
    // The totals agree with the hands.
    QCOMPARE(raw.value(QStringLiteral("SELECT sum(hands) FROM game_totals")).toInt(), 40);
    // The per-game totals must add up to exactly what the hand rows paid.
    QCOMPARE(raw.value(QStringLiteral("SELECT sum(won) FROM game_totals")),
             raw.value(QStringLiteral("SELECT sum(payout) FROM hands")));
}

void tst_historytable::leaveQuestionTellsTheSessionsGrade()
{
    cScriptedDraws draws;
    cModalAnswerer answers;
    cTable table;
    cHistoryFeature feature(table.window().tableInterface(), m_path, std::make_shared<cAdvisorAnalyst>());
    // Closed before a hand: no grade to tell.
    answers.expectLeaveQuestion(QStringLiteral("cmdLeaveCancel"));
    table.click(table.button("cmdMaxBet"));
    // Asked while the Max Bet hand is still unsettled.
    table.window().close();
    QTRY_VERIFY(answers.allAnswered());
    table.click(table.button("cmdDeal"));  // the hand dealt by Max Bet is drawn
    // The first question named no grade because no hand had settled when it was asked.
    QCOMPARE(answers.messages().size(), 1);
    QVERIFY2(!answers.messages().front().contains(QStringLiteral("grade")), qPrintable(answers.messages().front()));
    // ...but that hand was not the session's until it settled. Then a pair
    // of jacks thrown away: a major error at least.
    playHand(table, draws, {deckIndex(11, 1), deckIndex(11, 2), deckIndex(3, 3), deckIndex(5, 4), deckIndex(9, 1)},
             {}, {deckIndex(2, 2), deckIndex(13, 4), deckIndex(1, 3), deckIndex(4, 1), deckIndex(6, 2)});
    answers.expectLeaveQuestion(QStringLiteral("cmdLeaveCancel"));
    table.window().close();
    QTRY_VERIFY(answers.allAnswered());
    QVERIFY2(answers.problems().isEmpty(), qPrintable(answers.problems().join(u'\n')));
    const QString asked = answers.messages().back();
    // Two hands count: the one drawn after the first question and the jack pair.
    const practice::Grade grade = feature.recorder().sessionGrade({});
    QCOMPARE(grade.hands, 2);
    QVERIFY(grade.majorErrors >= 1);
    // The grade text closes the question, after a blank line.
    QVERIFY2(asked.endsWith(QStringLiteral("\n\nThis session's grade: ") + history::gradeText(grade)), qPrintable(asked));
    QVERIFY(table.window().isVisible());
}

void tst_historytable::statisticsControlAndKey()
{
    cTable table;
    // Taken before the feature and the control exist, to show they add no stops to the tab order.
    QWidget* before = table.button("cmdCashOut")->nextInFocusChain();
    cHistoryFeature feature(table.window().tableInterface(), m_path, nullptr);
    cStatisticsControl statistics(table.window().tableInterface());
    connect(&statistics, &cStatisticsControl::requested, &feature, &cHistoryFeature::showStatistics);
    QPushButton* control = statistics.button();
    QCOMPARE(control->text(), QStringLiteral("Statistics"));
    // On the felt, inside the window, over no designed control.
    QVERIFY(table.window().rect().contains(control->geometry()));
    // Only direct children of the window are checked; hidden ones may overlap.
    for (QWidget* w : table.window().findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (w != control && w != feature.historyNote() && w->isVisible())
            QVERIFY2(!w->geometry().intersects(control->geometry()), qPrintable(w->objectName()));
        if (w != feature.historyNote() && w->isVisible())
            QVERIFY2(!w->geometry().intersects(feature.historyNote()->geometry()), qPrintable(w->objectName()));
    }
    // The designed tab order is untouched.
    QCOMPARE(table.button("cmdCashOut")->nextInFocusChain(), before);

    table.click(control);
    QTRY_VERIFY(feature.statisticsWindow() && feature.statisticsWindow()->isVisible());
    // Esc closes it; it goes away with its reader.
    QApplication::setActiveWindow(feature.statisticsWindow());
    QTest::keyClick(feature.statisticsWindow(), Qt::Key_Escape);
    // After closing, the feature's window pointer reads null.
    QTRY_VERIFY(!feature.statisticsWindow());

    QApplication::setActiveWindow(&table.window());
    // The S key is sent to an ordinary table button, not to the statistics control.
    table.button("cmdBetOne")->setFocus();
    const QString speed = table.button("cmdSpeed")->text();
    QTest::keyClick(table.button("cmdBetOne"), Qt::Key_S);
    QTRY_VERIFY(feature.statisticsWindow() && feature.statisticsWindow()->isVisible());
    // The plain key is not the Speed button's Alt+S.
    QCOMPARE(table.button("cmdSpeed")->text(), speed);
    // A bet of 0 shows that the key did not also bet or deal.
    QCOMPARE(table.state().bet(), 0);
}

void tst_historytable::brokenHistoryLeavesPlayWorking_data()
{
    // kind selects the obstacle placed at the history path; reason is the exact notice expected on
    // the felt and in the signal.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    QTest::newRow("damaged") << "damaged" << "History is off: the history file is damaged (it is left as it is).";
    QTest::newRow("another copy") << "copy" << "History is off: another copy of Quintara is recording it.";
    QTest::newRow("locked") << "locked" << "History is off: another program has locked the history file.";
    QTest::newRow("read-only") << "readonly" << "History is off: the history file is read-only.";
    QTest::newRow("a named pipe") << "pipe"
                                  << "History is off: a folder, pipe or device stands where the history file should be "
                                     "(it is left as it is).";
}

void tst_historytable::brokenHistoryLeavesPlayWorking()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    // Read-only permissions do not stop the superuser, so the read-only case cannot fail there.
    if (kind == QLatin1String("readonly") && geteuid() == 0)
        QSKIP("the superuser writes read-only files; run as another user (ctest does)");
    // The path is relative to the game folder set in initTestCase.
    if (!QFileInfo(QStringLiteral("buttons/JacksOrBetter.gif")).isReadable())
        QSKIP("this user cannot read the built artwork (its files are the builder's alone)");

    // The history's folder is made here because each obstacle must sit at the history path itself.
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    std::unique_ptr<cHistoryStore> otherCopy;
    std::unique_ptr<cRawConnection> otherProgram;
    if (kind == QLatin1String("pipe")) {
        QCOMPARE(::mkfifo(QFile::encodeName(m_path).constData(), 0600), 0);
    } else if (kind == QLatin1String("damaged")) {
        // The 16-byte SQLite header followed by 8000 filler bytes: the file announces itself as
        // SQLite but cannot be read as a database.
        QByteArray bytes("SQLite format 3\0", 16);
        bytes += QByteArray(8000, '\x7f');
        QVERIFY(writeFile(m_path, bytes));
    } else {
        {
            // A real history with one start event at balance 7. The store closes at the end of
            // this scope, so only the obstacle holds the file.
            cHistoryStore store;
            QVERIFY(store.open(m_path));
            QVERIFY(store.recordEvent({QString(), QStringLiteral("start"), 7}));
        }
        if (kind == QLatin1String("copy")) {
            otherCopy = std::make_unique<cHistoryStore>();
            // A second store keeps the file open for the whole of play.
            QVERIFY(otherCopy->open(m_path));
        } else if (kind == QLatin1String("locked")) {
            otherProgram = std::make_unique<cRawConnection>(m_path);
            // The exclusive transaction holds the database lock until the rollback after play.
            QVERIFY(otherProgram->exec(QStringLiteral("BEGIN EXCLUSIVE")));
        } else {
            QVERIFY(QFile::setPermissions(m_path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        }
    }
    // A pipe is not read here either: no writer would ever come.
    const QByteArray before = kind == QLatin1String("pipe") ? QByteArray() : fileBytes(m_path);

    cScriptedDraws draws;
    {
        cTable table;
        // History trouble must not be reported as a startup failure of the table.
        QVERIFY2(table.window().startupFailure().isEmpty(), qPrintable(table.window().startupFailure()));
        cHistoryFeature feature(table.window().tableInterface(), m_path, std::make_shared<cAdvisorAnalyst>());
        QSignalSpy off(&feature.recorder(), &cHistoryRecorder::historyOff);
        // Play goes on: a pair of aces held and paid.
        playHand(table, draws, {deckIndex(1, 1), deckIndex(1, 2), deckIndex(3, 3), deckIndex(5, 4), deckIndex(9, 1)},
                 {0, 1}, {deckIndex(4, 2), deckIndex(6, 4), deckIndex(8, 3)});
        // Stake 5 and a pair of aces paying 5 bring the balance back to 100.
        QCOMPARE(table.state().credits(), 100);
        QCOMPARE(table.text("lblCredits"), QStringLiteral("100"));
        playHand(table, draws, {deckIndex(3, 1), deckIndex(5, 2), deckIndex(7, 3), deckIndex(9, 4), deckIndex(12, 1)},
                 {}, {deckIndex(4, 1), deckIndex(6, 2), deckIndex(8, 4), deckIndex(10, 2), deckIndex(13, 3)});
        QCOMPARE(table.state().credits(), 95);
        feature.recorder().waitForIdle();
        // Two hands are played, yet the signal must fire exactly once.
        QTRY_COMPARE(off.size(), 1);  // said once, however many hands follow
        QCOMPARE(off.first().first().toString(), reason);
        QVERIFY(feature.historyNote()->isVisible());
        QCOMPARE(feature.historyNote()->text(), reason);
        // Play is not held up: the table is ready for a new bet and no dialog is open.
        QCOMPARE(table.state().phase(), cPlayState::Phase::Ready);
        QVERIFY(table.button("cmdMaxBet")->isEnabled());
        QVERIFY(QApplication::activeModalWidget() == nullptr);
    }
    // Releases the lock and the other store before the file's bytes are compared.
    if (otherProgram)
        QVERIFY(otherProgram->exec(QStringLiteral("ROLLBACK")));
    otherProgram.reset();
    otherCopy.reset();
    if (kind == QLatin1String("pipe")) {
        struct stat info {};
        // lstat inspects the path itself, so the check sees the FIFO as it stands.
        QCOMPARE(::lstat(QFile::encodeName(m_path).constData(), &info), 0);
        QVERIFY(S_ISFIFO(info.st_mode));
        // Only the pipe is left in the folder: no companion or replacement file was created beside
        // it.
        QCOMPARE(QDir(QFileInfo(m_path).absolutePath()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{QFileInfo(m_path).fileName()});
    } else {
        // Every other obstacle must leave the file byte for byte as it was before play.
        QCOMPARE(fileBytes(m_path), before);
    }
}

// QTEST_MAIN builds the application and runs each private slot. init runs before each test, and
// data-driven slots run once per row.
QTEST_MAIN(tst_historytable)
#include "tst_historytable.moc"
