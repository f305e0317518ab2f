// The Statistics window on a fixture history, offscreen: the figures per
// game and in total for the session and all time, the perfect-play return
// beside them, the balance chart with its event marks, how often each
// paying hand came, the journal of costly holds with its card pictures,
// export to CSV and clearing with a confirmation.
#include "HistoryTestSupport.h"

#include "evaluation/GameCatalogue.h"
#include "history/GradeSettings.h"
#include "history/cHistorySchema.h"
#include "history/HistoryText.h"
#include "history/cHandAnalyst.h"
#include "history/cHistoryRecorder.h"
#include "history/cHistoryStore.h"
#include "history/cHoldPicturesDelegate.h"
#include "history/cJournalLines.h"
#include "history/frmStatistics.h"
#include "cards/CardNames.h"
#include "paytables/PayVariants.h"
#include "practice/Grade.h"
#include "settings/GameSettings.h"
#include "strategy/Strategy.h"
#include "strategywindow/cChartWorker.h"

#include <QApplication>
#include <QDir>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QLabel>
#include <QLineSeries>
#include <QHeaderView>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollBar>
#include <QTabWidget>
#include <QScatterSeries>
#include <QSignalSpy>
#include <QTableWidget>
#include <QValueAxis>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

namespace {

// Builds a fixed UTC timestamp whose minute field is the argument, zero-padded to two digits, so
// at(4) ends in ":04:00.000000Z". The fixtures use increasing minutes so that hands and events
// sort in the order they were recorded.
QString at(int minute)
{
    return QStringLiteral("2026-01-02T03:%1:00.000000Z").arg(minute, 2, 10, QLatin1Char('0'));
}

// Perfect-play figures the test chooses.
class cFixedAnalyst : public cHandAnalyst {
public:
    // Reports the same best value for every deal. The held value drops only when the first card is
    // not kept, so a test steers the mistakes column purely through held[0] of the stored hold.
    std::optional<analysis::HoldAdvice> adviseHold(const cGame&, const std::array<std::int16_t, 5>&,
                                                   const std::array<bool, 5>& held) override
    {
        // The best hold keeps all five and is worth 1.0; a hold keeping the
        // first card 1.0 too, any other 0.5.
        return analysis::HoldAdvice{31, analysis::holdMask(held), 2, held[0] ? 2 : 1, 2};
    }
    // Returns figures only for the two games the fixture plays. The window's perfect-play column
    // and the hands table's expected frequencies read these numbers: 0.995439 shows as "99.54 %",
    // and a Royal Flush chance of 0.0000247609 shows as "1 in 40386".
    std::optional<GameFigures> perfectPlay(std::int32_t code, const std::atomic<bool>*) override
    {
        if (code == constants::kJacksOrBetter)
            return GameFigures{0.995439, {{"Two Pair", 0.129279}, {"Royal Flush", 0.0000247609}}};
        if (code == constants::kDeucesWild)
            return GameFigures{1.007619, {}};
        return std::nullopt;
    }
};

// Values by the hold: the first card kept is the best hold (1.0 per credit),
// the second alone gives up 0.05 (a minor error), anything else 0.5 (a major
// one).
class cGradingAnalyst : public cHandAnalyst {
public:
    // Makes a best hold worth 100, a hold of the second card alone 95, and anything else 50. Per
    // credit, the errors are then 0, 0.05 and 0.5, which the grade test weighs against the
    // major-error threshold.
    std::optional<analysis::HoldAdvice> adviseHold(const cGame&, const std::array<std::int16_t, 5>&,
                                                   const std::array<bool, 5>& held) override
    {
        return analysis::HoldAdvice{1, analysis::holdMask(held), 100, held[0] ? 100 : held[1] ? 95 : 50, 100};
    }
    // Returns no perfect-play figures, so the grade test depends only on the hold values.
    std::optional<GameFigures> perfectPlay(std::int32_t, const std::atomic<bool>*) override { return std::nullopt; }
};

// With QUINTARA_SHOTS set to a folder, the window's picture is saved there
// as name (the README's pictures).
void shoot(QWidget& window, const char* name)
{
    // Without the variable this does nothing, so normal runs write no files.
    const QString folder = qEnvironmentVariable("QUINTARA_SHOTS");
    if (folder.isEmpty())
        return;
    // Flushes pending layout and paint events so that the grabbed picture shows the window as
    // finally laid out.
    QCoreApplication::processEvents();
    window.grab().save(QDir(folder).filePath(QLatin1String(name)));
}

QString text(QTableWidget* table, int row, int column)
{
    const QTableWidgetItem* item = table->item(row, column);
    return item ? item->text() : QStringLiteral("<none>");
}

// Collects every column of one row, so a whole row can be compared against a single QStringList.
QStringList rowTexts(QTableWidget* table, int row)
{
    QStringList texts;
    for (int c = 0; c < table->columnCount(); ++c)
        texts << text(table, row, c);
    return texts;
}

}  // namespace

class tst_statisticswindow : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void showsTheFigures();
    void doubleUpsCountInTheFigures();
    void chartsAndJournal();
    void journalShowsTheChartsLines();
    void journalColumnsFitTheFirstSize();
    void journalChartsAFamilysHandAtItsBet();
    void newHandsOfTheSessionAppear();
    void exportAndClear();
    void unreadableHistoriesAreSaidPlainly_data();
    void unreadableHistoriesAreSaidPlainly();
    void readOnlyHistoryIsRead_data();
    void readOnlyHistoryIsRead();
    void thisSessionIsThisCopys();
    void absurdValuesStayInBounds();
    void sessionGradeIsTheSessionsHands_data();
    void sessionGradeIsTheSessionsHands();
    void progressPlotsTheTestsInTheirOrder();

private:
    void makeFixture();
    frmStatistics* openWindow(cHistoryRecorder* recorder);

    // Recreated for every test in init(), so each test starts from its own fresh copy of the
    // fixture history, and the previous folder is deleted along with it.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_path;
    // Shared between the window and any recorder a test builds, so both value holds the same way.
    std::shared_ptr<cFixedAnalyst> m_analyst = std::make_shared<cFixedAnalyst>();
    // Owned here so that cleanup() and the tests can close the window, and with it the history
    // file, before the file is checked or the folder goes away.
    std::unique_ptr<frmStatistics> m_window;
};

void tst_statisticswindow::init()
{
    // A fresh temporary folder means no test sees hands, tests or permission changes left by
    // another.
    m_dir = std::make_unique<QTemporaryDir>();
    m_path = m_dir->filePath(QStringLiteral("history.sqlite3"));
    makeFixture();
}

void tst_statisticswindow::cleanup()
{
    // Closes the window after each test, before the next init() replaces the folder the window
    // reads from.
    m_window.reset();
}

void tst_statisticswindow::makeFixture()
{
    // The store lives only inside this function, so it closes the file before any window or
    // recorder opens it.
    cHistoryStore store;
    QVERIFY(store.open(m_path));
    // The starting balance of 100 is the first point of the balance chart.
    QVERIFY(store.recordEvent({at(0), QStringLiteral("start"), 100}));
    // Jacks or Better: 3 hands, 11 credits bet, 10 won; Deuces Wild: 1 hand, 5 bet, 0 won.
    const auto a = store.recordHand(jacksHand(at(1), 5, {0, 11, 22, 33, 44}, "10000", {0, 1, 2, 3, 4},
                                              QStringLiteral("Two Pair"), 10, 105));
    // This hand loses its 5-credit bet, so the balance falls from 105 to 100.
    const auto b = store.recordHand(jacksHand(at(2), 5, {1, 12, 23, 34, 45}, "01000", {5, 12, 6, 7, 8}, QString(),
                                              0, 100));
    // Jumping the balance from 100 to 500 is what splits the balance chart into two line series.
    QVERIFY(store.recordEvent({at(3), QStringLiteral("reset"), 500}));
    // A 1-credit bet takes the balance from 500 to 499.
    const auto c = store.recordHand(jacksHand(at(4), 1, {2, 13, 24, 35, 46}, "00000", {9, 10, 14, 15, 16},
                                              QString(), 0, 499));
    // Built as a Jacks hand and then switched to Deuces Wild. The fourth hand takes the balance
    // from 499 to 494.
    cPlayedHand wild = jacksHand(at(5), 5, {48, 52 - 1, 3, 14, 25}, "10000", {48, 4, 5, 6, 7}, QString(), 0, 494);
    wild.gameCode = constants::kDeucesWild;
    const auto d = store.recordHand(wild);
    // All four ids must exist before advice is attached to them.
    QVERIFY(a && b && c && d);
    // Here the held value equals the best value, so this hand costs nothing and stays out of the
    // journal. The other three costs are (best − held) × bet: (0.6 − 0.4) × 5, (0.5 − 0.3) × 1 and
    // (1.2 − 0.6) × 5.
    QVERIFY(store.recordAdvice(*a, {true, false, false, false, false}, 0.8, 0.8));
    QVERIFY(store.recordAdvice(*b, {true, true, false, false, false}, 0.4, 0.6));   // costs 1.00
    QVERIFY(store.recordAdvice(*c, {false, false, false, false, true}, 0.3, 0.5));  // costs 0.20
    QVERIFY(store.recordAdvice(*d, {true, false, false, false, true}, 0.6, 1.2));   // costs 3.00
    // The cash-out event closes the history at the last hand's balance. The chart draws it at x 4
    // on the last point.
    QVERIFY(store.recordEvent({at(6), QStringLiteral("cash-out"), 494}));
}

frmStatistics* tst_statisticswindow::openWindow(cHistoryRecorder* recorder)
{
    // Each call replaces any earlier window, so one test can open the window again with a
    // different recorder.
    m_window = std::make_unique<frmStatistics>(m_path, recorder, m_analyst);
    // The spies exist before show() so that signals emitted while showing and loading are not
    // missed.
    QSignalSpy loaded(m_window.get(), &frmStatistics::loaded);
    QSignalSpy perfect(m_window.get(), &frmStatistics::perfectPlayShown);
    m_window->show();
    // A timeout only warns. The comparisons that follow then fail and show what the window
    // actually displayed, rather than the test stopping here.
    if (!loaded.wait(10000))
        qWarning("the statistics did not load");
    // The perfect-play figures may arrive before, or along with, the load. The wait is skipped
    // when the spy has already caught the signal.
    if (perfect.isEmpty() && !perfect.wait(10000))
        qWarning("the perfect-play figures did not arrive");
    return m_window.get();
}

void tst_statisticswindow::showsTheFigures()
{
    // With no recorder the window has no session hands, so only all-time figures come from the
    // file.
    frmStatistics* w = openWindow(nullptr);
    auto* allTime = w->findChild<QTableWidget*>(QStringLiteral("tblAllTime"));
    auto* session = w->findChild<QTableWidget*>(QStringLiteral("tblSession"));
    QVERIFY(allTime && session);
    // One row per game played, plus the "All games" total.
    QCOMPARE(allTime->rowCount(), 3);
    // Game, hands, bet, won, double-up, return, perfect play, mistakes.
    QCOMPARE(rowTexts(allTime, 0),
             (QStringList{"Jacks or Better", "3", "11", "10", "0", "90.91 %", "99.54 %", "1.20"}));
    // Deuces Wild won nothing: 0 / 5 gives 0.00 %. Its mistake is (1.2 − 0.6) × 5 = 3.00.
    QCOMPARE(rowTexts(allTime, 1), (QStringList{"Deuces Wild", "1", "5", "0", "0", "0.00 %", "100.76 %", "3.00"}));
    // All games: perfect play weighted by credits bet: (0.995439 x 11 + 1.007619 x 5) / 16.
    QCOMPARE(rowTexts(allTime, 2), (QStringList{"All games", "4", "16", "10", "0", "62.50 %", "99.92 %", "4.20"}));
    // The fixture was played before this window's session began.
    QCOMPARE(session->rowCount(), 1);
    // An empty session shows a dash for each return, since there is no bet to divide by. The total
    // mistakes show as 0.00.
    QCOMPARE(rowTexts(session, 0), (QStringList{"All games", "0", "0", "0", "0", "\u2013", "\u2013", "0.00"}));
    // An empty status line means the history was read without trouble.
    QCOMPARE(w->findChild<QLabel*>(QStringLiteral("lblStatus"))->text(), QString());
}

void tst_statisticswindow::doubleUpsCountInTheFigures()
{
    // This session: 10 won and doubled twice (40), 20 won and lost on its
    // double-up (0). Credits won count what the balance got; the mistakes
    // stay valued on the pay table.
    cHistoryRecorder recorder(m_path, m_analyst);
    // Builds one double-up step, from a stake to what that stake became. Only the stake, outcome
    // and result vary between the steps the test uses.
    const auto round = [](std::int32_t stake, const char* outcome, std::int32_t after) {
        cDoubleUpRecord r;
        r.stake = stake;
        r.dealer = 5;
        r.faceDown = {1, 2, 3, 4};
        r.picked = 1;
        r.outcome = QLatin1String(outcome);
        r.stakeAfter = after;
        return r;
    };
    // The pay table gave 10, and two doubles turned it into 40, so the balance is credited 40.
    cPlayedHand doubled = jacksHand(at(7), 5, {0, 11, 22, 33, 44}, "10000", {0, 1, 2, 3, 4},
                                    QStringLiteral("Two Pair"), 10, 529);
    doubled.doubleUps = {round(10, "higher", 20), round(20, "higher", 40)};
    // The pay table gave 20, and the lost double-up took it to 0.
    cPlayedHand lost = jacksHand(at(8), 5, {0, 11, 22, 33, 44}, "10000", {0, 1, 2, 3, 4},
                                 QStringLiteral("Three of a Kind"), 20, 524);
    lost.doubleUps = {round(20, "lower", 0)};
    recorder.recordHand(doubled);
    recorder.recordHand(lost);
    // Waits until the recorder has written both hands, so the session range below is final before
    // the window reads it.
    recorder.waitForIdle();
    // Both hands were recorded in a row, so the session is one contiguous id range.
    QTRY_COMPARE(recorder.sessionHands().ranges().size(), std::size_t{1});

    frmStatistics* w = openWindow(&recorder);
    auto* session = w->findChild<QTableWidget*>(QStringLiteral("tblSession"));
    auto* allTime = w->findChild<QTableWidget*>(QStringLiteral("tblAllTime"));
    // Won is 40 + 0 = 40 against a bet of 10, giving 400.00 %. The double-up column is 40 won
    // minus the 30 the pay table paid (10 + 20), which gives +10.
    QCOMPARE(rowTexts(session, 0).mid(0, 6), (QStringList{"Jacks or Better", "2", "10", "40", "+10", "400.00 %"}));
    // All time the fixture's 10 won undoubled join them; the new holds kept
    // the first card, which the analyst values as the best, whatever
    // became of the win.
    QCOMPARE(rowTexts(allTime, 0),
             (QStringList{"Jacks or Better", "5", "21", "50", "+10", "238.10 %", "99.54 %", "1.20"}));
    // Across all games: 6 hands, 21 + 5 = 26 credits bet, 50 won, and 50 / 26 = 192.31 %.
    QCOMPARE(rowTexts(allTime, 2).mid(0, 6), (QStringList{"All games", "6", "26", "50", "+10", "192.31 %"}));
    // The headers say what counts where.
    QVERIFY(allTime->horizontalHeaderItem(3)->toolTip().contains(QStringLiteral("doubled twice counts four times")));
    // Column 3 holds credits won and column 7 holds mistakes. Their tool tips state which figures
    // include the double-up.
    QVERIFY(allTime->horizontalHeaderItem(7)->toolTip().contains(QStringLiteral("without the double-up")));
}

void tst_statisticswindow::chartsAndJournal()
{
    frmStatistics* w = openWindow(nullptr);

    // The balance after each of the four hands, and the three events where
    // they happened. The reset from 100 to 500 cuts the line, and the axis
    // skips the credits between, so the hands after it are not flattened.
    QChart* balance = w->findChild<QChartView*>(QStringLiteral("chartBalance"))->chart();
    QList<QLineSeries*> lines;
    std::map<QString, QList<QPointF>> marks;
    // Events come as scatter series named after their kind, and the balance runs as plain line
    // series. The loop sorts the series into the two kinds.
    for (QAbstractSeries* s : balance->series()) {
        if (auto* scatter = qobject_cast<QScatterSeries*>(s))
            marks[scatter->objectName()] = scatter->points();
        else if (auto* l = qobject_cast<QLineSeries*>(s))
            lines << l;
    }
    // Two line series, one before the reset and one after it.
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines[0]->points(), (QList<QPointF>{{1, 105}, {2, 100}}));  // the lowest band: chart value = balance
    // Only the x values and the drop are checked after the reset, since the y values there depend
    // on how the axis skips the gap.
    const QList<QPointF> after = lines[1]->points();
    QCOMPARE(after.size(), 2);
    QCOMPARE(after[0].x(), 3.0);
    QCOMPARE(after[1].x(), 4.0);
    QCOMPARE(marks[QStringLiteral("start")], (QList<QPointF>{{0, 100}}));
    // The cash-out mark sits on the last hand's point, at x 4.
    QCOMPARE(marks[QStringLiteral("cash-out")], (QList<QPointF>{{4, after[1].y()}}));
    const QList<QPointF> reset = marks[QStringLiteral("reset")];
    QCOMPARE(reset.size(), 1);
    // The reset is drawn at x 2, after the second hand and before the third.
    QCOMPARE(reset[0].x(), 2.0);
    // The reset mark stands above the second segment, which falls as the balance falls, and all of
    // it stays above the first band's top of 105.
    QVERIFY(reset[0].y() > after[0].y() && after[0].y() > after[1].y() && after[1].y() > 105);
    // 499 to 494 drops as far on the chart as 105 to 100 does.
    QVERIFY2(std::abs((after[0].y() - after[1].y()) - 5.0) < 0.5, qPrintable(QString::number(after[0].y() - after[1].y())));

    // How often each paying hand of the chosen game came.
    auto* games = w->findChild<QComboBox*>(QStringLiteral("cboHandsGame"));
    auto* hands = w->findChild<QTableWidget*>(QStringLiteral("tblHands"));
    // Only games that appear in the history are offered.
    QCOMPARE(games->count(), 2);
    QCOMPARE(games->currentText(), QStringLiteral("Jacks or Better"));
    // Jacks or Better's pay table has 9 paying hands, listed from the highest.
    QCOMPARE(hands->rowCount(), 9);
    // The columns are: name, times seen, seen rate, and the perfect-play rate. The last is 1 /
    // 0.0000247609 ≈ 40386, and a hand never seen shows a dash.
    QCOMPARE(rowTexts(hands, 0), (QStringList{"Royal Flush", "0", "\u2013", "1 in 40386"}));
    // One Two Pair in 3 Jacks hands gives "1 in 3.0". The perfect-play chance, 1 / 0.129279 ≈
    // 7.74, gives "1 in 7.7".
    QCOMPARE(rowTexts(hands, 7), (QStringList{"Two Pair", "1", "1 in 3.0", "1 in 7.7"}));
    // Choosing the second game refills the table for that game's pay table.
    games->setCurrentIndex(1);
    QCOMPARE(hands->rowCount(), 10);  // Deuces Wild's pay table
    QCOMPARE(text(hands, 0, 0), QStringLiteral("Natural Royal Flush"));

    // The journal: dearest first, with the deal, both holds and their values.
    auto* journal = w->findChild<QTableWidget*>(QStringLiteral("tblJournal"));
    // Three rows: hand a cost nothing and is left out.
    QCOMPARE(journal->rowCount(), 3);
    // Columns 5 to 7 of the dearest row (hand d) are the held value, the best value, and the cost
    // for the bet, which is (1.2 − 0.6) × 5 = 3.00.
    QCOMPARE(rowTexts(journal, 0).mid(5, 3), (QStringList{"0.6000", "1.2000", "3.00"}));
    QCOMPARE(text(journal, 0, 1), QStringLiteral("Deuces Wild"));
    // Rows are ordered by cost, so hand b's 1.00 comes before hand c's 0.20.
    QCOMPARE(text(journal, 1, 7), QStringLiteral("1.00"));
    QCOMPARE(text(journal, 2, 7), QStringLiteral("0.20"));
    // Hand b, recorded at minute 2, is shown to the minute without seconds.
    QCOMPARE(text(journal, 1, 0), QStringLiteral("2026-01-02 03:02"));
    // Columns 3 and 4 each carry the dealt cards and a hold text in custom roles, which the
    // pictures delegate draws.
    const QTableWidgetItem* yours = journal->item(0, 3);
    const QTableWidgetItem* best = journal->item(0, 4);
    QCOMPARE(yours->data(cHoldPicturesDelegate::kCardsRole).toStringList(),
             (QStringList{"2s", "2c", "6s", "6h", "6d"}));
    QCOMPARE(yours->data(cHoldPicturesDelegate::kHoldRole).toString(), QStringLiteral("10000"));
    // The best hold keeps the first and last cards, while the player kept only the first.
    QCOMPARE(best->data(cHoldPicturesDelegate::kHoldRole).toString(), QStringLiteral("10001"));
    // The pictures are the game's card files, a natural deuce as "2s".
    auto* delegate = qobject_cast<cHoldPicturesDelegate*>(journal->itemDelegateForColumn(3));
    QVERIFY(delegate);
    // Loaded from a path relative to the working directory, so the test must run where the card
    // files are.
    const QImage expected = QImage(QStringLiteral("Cards/2s.gif"))
                                .scaled(cHoldPicturesDelegate::kCardWidth, cHoldPicturesDelegate::kCardHeight,
                                        Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QVERIFY(!expected.isNull());
    // The delegate's picture must match the card file exactly after being scaled to its size with
    // smooth scaling and converted to premultiplied ARGB.
    QCOMPARE(delegate->cardPicture(QStringLiteral("2s")), expected);
    // The window paints its tabs without trouble.
    auto* tabs = w->findChild<QTabWidget*>(QStringLiteral("tabs"));
    // Switching to each tab lays out and paints it, which exercises every chart and table at least
    // once.
    for (int t = 0; t < tabs->count(); ++t) {
        tabs->setCurrentIndex(t);
        QVERIFY(!w->grab().isNull());
    }
}

void tst_statisticswindow::journalShowsTheChartsLines()
{
    frmStatistics* w = openWindow(nullptr);
    auto* journal = w->findChild<QTableWidget*>(QStringLiteral("tblJournal"));
    QCOMPARE(journal->rowCount(), 3);
    // Worked out off the window's thread from the recorded deal and holds.
    QTRY_VERIFY_WITH_TIMEOUT(text(journal, 0, 8) != QStringLiteral("\u2026"), 120000);

    // Each row's lines, as the game's full chart plays the stored cards.
    const strategy::cChartCache cache(cChartWorker::defaultCacheFolder().toStdString());
    // Chart lines are shown one-based, and a negative line index means that no chart line covers
    // the hold.
    const auto lineText = [](const strategy::cStrategyChart& chart, int line) {
        return line < 0 ? QStringLiteral("no line")
                        : QStringLiteral("Line %1: %2").arg(line + 1).arg(QString::fromStdString(
                              chart.lines.at(static_cast<std::size_t>(line)).name));
    };
    QSet<QString> seen;
    for (int r = 0; r < journal->rowCount(); ++r) {
        // The game is looked up by the name shown in column 1.
        const cGame& game = constants::designedGame(history::gameCode(text(journal, r, 1)));
        // Index 1 is taken as the game's full chart, per the comment above the loop.
        const auto full = strategy::chartsFor(game, &cache)[1];
        const strategy::cChartPlayer player(strategy::tablesOf(game), full.patterns());
        const QTableWidgetItem* yours = journal->item(r, 3);
        const QStringList names = yours->data(cHoldPicturesDelegate::kCardsRole).toStringList();
        std::array<std::int16_t, 5> cards{};
        for (int i = 0; i < 5; ++i)
            cards[static_cast<std::size_t>(i)] = *constants::cardPosition(names[i].toStdString());
        std::array<bool, 5> held{};
        // The hold text must parse into five flags before it can be turned into a mask.
        QVERIFY(history::parseHoldText(yours->data(cHoldPicturesDelegate::kHoldRole).toString(), held));
        // Column 8 is the chart line matching the player's hold, and column 9 is the line the
        // chart itself plays.
        QCOMPARE(text(journal, r, 8), lineText(full, player.lineOf(cards, analysis::holdMask(held))));
        QCOMPARE(text(journal, r, 9), lineText(full, player.choose(cards).line));
        seen << text(journal, r, 8) << text(journal, r, 9);
    }
    // At least three distinct texts across the rows show the columns are not filled with a single
    // constant.
    QVERIFY(seen.size() > 2);  // the rows tell different lines apart
}

void tst_statisticswindow::journalChartsAFamilysHandAtItsBet()
{
    // K♠ Q♠ J♠ 4♠ 9♥ in Double Double Bonus Poker 10/6, the three to the
    // royal held: off the chart at one credit (the royal pays 250 per
    // credit), the chart's play at five.
    const cGame ddb = paytables::gameOf(*paytables::findVariant(constants::kDoubleDoubleBonusPoker, "10/6"));
    // Built directly, without a window or store, to test cJournalLines on its own.
    cCostlyHold hold;
    hold.game = QStringLiteral("Double Double Bonus Poker");
    hold.pays = QStringLiteral("800,50,400,160,160,80,50,10,6,4,3,1,1");
    hold.dealt = QStringList{"13s", "12s", "11s", "4s", "9h"};
    hold.held = QStringLiteral("11100");
    // The same hold at two bets. The game scales its pays by bet, so the chart's choice can differ
    // between them.
    hold.bet = 1;
    cCostlyHold atFive = hold;
    atFive.bet = 5;
    const QString folder = cChartWorker::defaultCacheFolder();
    // Results come back in input order, one per hold.
    const auto lines = cJournalLines::linesOf({hold, atFive}, folder);
    QCOMPARE(lines.size(), std::size_t{2});

    const strategy::cChartCache cache(folder.toStdString());
    std::array<std::int16_t, 5> cards{};
    for (int i = 0; i < 5; ++i)
        cards[static_cast<std::size_t>(i)] = *constants::cardPosition(hold.dealt[i].toStdString());
    const auto expected = [&](const cGame& game) {
        const auto full = strategy::chartsFor(game, &cache)[1];
        const strategy::cChartPlayer player(strategy::tablesOf(game), full.patterns());
        const auto text = [&](int line) {
            return line < 0 ? QStringLiteral("no line")
                            : QStringLiteral("Line %1: %2").arg(line + 1).arg(QString::fromStdString(
                                  full.lines.at(static_cast<std::size_t>(line)).name));
        };
        // 0b00111 stands for the held text "11100", the first three cards.
        return cJournalLines::Lines{text(player.lineOf(cards, 0b00111)), text(player.choose(cards).line)};
    };
    // atBet(1) gives the game as paid at one credit. The unscaled game serves as the five-credit
    // case.
    const cJournalLines::Lines one = expected(ddb.atBet(1));
    const cJournalLines::Lines five = expected(ddb);
    // At one credit the chart plays a different line from the held one, while at five the two
    // match.
    QVERIFY(one.chart != one.yours);
    QCOMPARE(five.chart, five.yours);
    QCOMPARE(lines[0].yours, one.yours);
    QCOMPARE(lines[0].chart, one.chart);
    QCOMPARE(lines[1].yours, five.yours);
    QCOMPARE(lines[1].chart, five.chart);
}

void tst_statisticswindow::journalColumnsFitTheFirstSize()
{
    frmStatistics* w = openWindow(nullptr);
    // Column widths depend on screen width, so narrower screens skip rather than fail.
    if (w->screen()->availableGeometry().width() < 1280)
        QSKIP("needs a screen of a laptop's width (ctest runs it so)");
    auto* journal = w->findChild<QTableWidget*>(QStringLiteral("tblJournal"));
    QCOMPARE(journal->rowCount(), 3);
    // Waits for the line columns, since their final text is what must fit.
    QTRY_VERIFY_WITH_TIMEOUT(text(journal, 0, 8) != QStringLiteral("\u2026"), 120000);
    // The journal tab must be current for its columns to be laid out at their real width.
    w->findChild<QTabWidget*>(QStringLiteral("tabs"))->setCurrentWidget(journal);
    QVERIFY(!w->grab().isNull());  // laid out and painted

    // Each value says what it is per.
    const auto header = [journal](int c) { return journal->horizontalHeaderItem(c)->text(); };
    // Columns 5 and 6 are values per credit, and column 7 is the cost for the whole bet, matching
    // the 0.6000, 1.2000 and 3.00 of the chart test.
    QVERIFY2(header(5).endsWith(QStringLiteral("per credit")), qPrintable(header(5)));
    QVERIFY2(header(6).endsWith(QStringLiteral("per credit")), qPrintable(header(6)));
    QVERIFY2(header(7).endsWith(QStringLiteral("for the bet")), qPrintable(header(7)));

    // Every column in view, nothing to scroll sideways, and each text whole
    // in its cell, wrapped where it needs to be.
    QVERIFY2(journal->horizontalHeader()->length() <= journal->viewport()->width(),
             qPrintable(QStringLiteral("%1 > %2").arg(journal->horizontalHeader()->length()).arg(journal->viewport()->width())));
    QCOMPARE(journal->horizontalScrollBar()->maximum(), 0);
    // Each cell's text area is its column width minus the style's focus-frame margin plus one
    // pixel on each side.
    const int margin = 2 * (journal->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, journal) + 1);
    for (int r = 0; r < journal->rowCount(); ++r) {
        // Columns 3 and 4 are pictures drawn by the delegate and have no text to measure.
        for (int c : {0, 1, 2, 5, 6, 7, 8, 9}) {
            const QString shown = text(journal, r, c);
            const QRect room(0, 0, journal->columnWidth(c) - margin, journal->rowHeight(r));
            // Measures with word wrap inside the cell's own width and height, so a text that wraps
            // onto a line past the row height fails.
            const QRect needed = journal->fontMetrics().boundingRect(room, Qt::TextWordWrap, shown);
            QVERIFY2(needed.width() <= room.width() && needed.height() <= room.height(),
                     qPrintable(QStringLiteral("row %1, column %2: \"%3\" needs %4x%5 in %6x%7")
                                    .arg(r).arg(c).arg(shown).arg(needed.width()).arg(needed.height())
                                    .arg(room.width()).arg(room.height())));
        }
    }
    // A chart line as long as they get (50 characters) fits as well.
    for (const QString& longest : {QStringLiteral("Line 20: Three to a Straight Flush with Ace, Two High Cards"),
                                   QStringLiteral("Line 20: Four to an Inside Straight, Four High Cards, No 10")}) {
        // Guards the literals themselves, so that the fit check really tries lines of this length.
        QCOMPARE(longest.size(), 59);
        for (int c : {8, 9}) {
            // Checked against row 0's height as a representative row.
            const QRect room(0, 0, journal->columnWidth(c) - margin, journal->rowHeight(0));
            const QRect needed = journal->fontMetrics().boundingRect(room, Qt::TextWordWrap, longest);
            QVERIFY2(needed.width() <= room.width() && needed.height() <= room.height(),
                     qPrintable(QStringLiteral("column %1: needs %2x%3 in %4x%5")
                                    .arg(c).arg(needed.width()).arg(needed.height()).arg(room.width()).arg(room.height())));
        }
    }
}

void tst_statisticswindow::newHandsOfTheSessionAppear()
{
    // The recorder starts its session before the window opens, so the fixture's hands lie outside
    // it.
    cHistoryRecorder recorder(m_path, m_analyst);
    frmStatistics* w = openWindow(&recorder);
    auto* session = w->findChild<QTableWidget*>(QStringLiteral("tblSession"));
    // Before any new hand, the session table holds only the empty "All games" row.
    QCOMPARE(session->rowCount(), 1);

    // Spies on later reloads. The window refreshes when the recorder writes, not because the test
    // calls it.
    QSignalSpy loaded(w, &frmStatistics::loaded);
    // An empty time string is given, and the recorder's handling of it is not checked here.
    cPlayedHand h = jacksHand(QString(), 2, {0, 11, 22, 33, 44}, "00000", {1, 2, 3, 4, 5},
                              QStringLiteral("Jacks or Better"), 2, 494);
    recorder.recordHand(h);
    recorder.waitForIdle();
    // The session gains a Jacks row above the total once the new hand is read.
    QTRY_VERIFY_WITH_TIMEOUT(session->rowCount() == 2 && text(session, 0, 1) == QLatin1String("1"), 10000);
    // The analyst valued the hold as it was stored: 0.5 given up on 2 credits.
    QTRY_COMPARE_WITH_TIMEOUT(rowTexts(session, 0),
                              (QStringList{"Jacks or Better", "1", "2", "2", "0", "100.00 %", "99.54 %", "1.00"}), 10000);
    // All-time Jacks hands go from 3 to 4, so the new hand counts in both tables.
    QTRY_COMPARE_WITH_TIMEOUT(text(w->findChild<QTableWidget*>(QStringLiteral("tblAllTime")), 0, 1),
                              QStringLiteral("4"), 10000);
}

void tst_statisticswindow::exportAndClear()
{
    cHistoryRecorder recorder(m_path, m_analyst);
    frmStatistics* w = openWindow(&recorder);
    const QString csv = m_dir->filePath(QStringLiteral("export.csv"));

    // Export: the chosen file gets a header and one row per hand and event.
    w->setSaveFileAsker([&](QWidget*) { return csv; });
    QSignalSpy exported(w, &frmStatistics::exportFinished);
    QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("cmdExport")), Qt::LeftButton);
    QVERIFY(exported.wait(10000));
    QCOMPARE(exported.first().first().toBool(), true);
    const QList<QByteArray> lines = fileBytes(csv).split('\n');
    // Splitting on '\n' leaves one empty piece after the final newline, hence the extra 1.
    QCOMPARE(lines.size(), 1 + 7 + 1);  // header, 4 hands and 3 events, and the end of the last line
    QVERIFY(lines[0].startsWith("record,id,time,game,"));
    // A hold stays text in a spreadsheet.
    QVERIFY(lines[2].startsWith("hand,1," + at(1).toUtf8() + ",Jacks or Better,5,3s 3h 3d 3c 1s,'10000,"));
    // Seven rows are counted: header and trailing newline excluded.
    QCOMPARE(w->findChild<QLabel*>(QStringLiteral("lblStatus"))->text(),
             QStringLiteral("Exported 7 rows to \"%1\".").arg(csv));

    // A file that cannot be made: named, with the reason in plain words and
    // the system's own in the tool tip.
    const QString nowhere = m_dir->filePath(QStringLiteral("no such folder/export.csv"));
    w->setSaveFileAsker([&](QWidget*) { return nowhere; });
    QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("cmdExport")), Qt::LeftButton);
    QVERIFY(exported.wait(10000));
    // The spy keeps both emissions, and the last one reports the failure.
    QCOMPARE(exported.last().first().toBool(), false);
    auto* status = w->findChild<QLabel*>(QStringLiteral("lblStatus"));
    QCOMPARE(status->text(), QStringLiteral("The history could not be exported to \"%1\". The file cannot be made "
                                            "there: its folder is missing or cannot be written.")
                                 .arg(nowhere));
    // The system's own error text goes to the tool tip, after the "Details: " prefix.
    QVERIFY(status->toolTip().startsWith(QStringLiteral("Details: ")));

    // Clear: asked first; a No keeps everything.
    QStringList asked;
    bool answer = false;
    // Captures each question and answers with whatever the test has set in answer, so one button
    // click can be refused and a later one accepted.
    w->setConfirmer([&](QWidget*, const QString& question) {
        asked << question;
        return answer;
    });
    auto* clear = w->findChild<QPushButton*>(QStringLiteral("cmdClear"));
    QTest::mouseClick(clear, Qt::LeftButton);
    // Exactly one question was asked, with the window's fixed wording.
    QCOMPARE(asked, QStringList{frmStatistics::kClearQuestion});
    // The recorder must be idle before the file is read directly, so no write is pending.
    recorder.waitForIdle();
    {
        // Scoped so the raw connection closes before clearing goes ahead.
        cRawConnection raw(m_path);
        QCOMPARE(raw.value(QStringLiteral("SELECT count(*) FROM hands")).toInt(), 4);
    }
    answer = true;
    QSignalSpy cleared(w, &frmStatistics::clearFinished);
    QTest::mouseClick(clear, Qt::LeftButton);
    QVERIFY(cleared.wait(10000));
    QCOMPARE(cleared.first().first().toBool(), true);
    auto* allTime = w->findChild<QTableWidget*>(QStringLiteral("tblAllTime"));
    // After clearing, only the "All games" row is left, with 0 hands.
    QTRY_COMPARE_WITH_TIMEOUT(allTime->rowCount(), 1, 10000);
    QCOMPARE(text(allTime, 0, 1), QStringLiteral("0"));
    QCOMPARE(w->findChild<QTableWidget*>(QStringLiteral("tblJournal"))->rowCount(), 0);
    cRawConnection raw(m_path);
    QCOMPARE(raw.value(QStringLiteral("SELECT count(*) FROM hands")).toInt(), 0);
    // Events are deleted along with hands.
    QCOMPARE(raw.value(QStringLiteral("SELECT count(*) FROM events")).toInt(), 0);
}

void tst_statisticswindow::unreadableHistoriesAreSaidPlainly_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("status");
    // Whether the tool tip must begin with "Details: ", which holds SQLite's own message.
    QTest::addColumn<bool>("detail");  // SQLite's words in the tool tip
    // "none" creates nothing, so the path does not exist when the window opens.
    QTest::newRow("no file yet") << "none" << "No hands in the history yet." << false;
    QTest::newRow("not a database") << "garbage"
                                    << "The history file is damaged, so there is nothing to show (the file is left "
                                       "as it is)."
                                    << true;
    QTest::newRow("another program's database") << "foreign"
                                                 << "The history file is not a Quintara history, so there is nothing "
                                                    "to show (the file is left as it is)."
                                                 << true;
    QTest::newRow("from a newer Quintara") << "newer"
                                           << "The history file is from a newer Quintara, so there is nothing to show."
                                           << true;
    QTest::newRow("a folder in its place") << "folder" << "The history file cannot be read." << true;
}

void tst_statisticswindow::unreadableHistoriesAreSaidPlainly()
{
    QFETCH(QString, kind);
    QFETCH(QString, status);
    QFETCH(bool, detail);
    // The fixture path is kept, since "newer" moves the fixture's file to the new name.
    const QString fixture = m_path;
    m_path = m_dir->filePath(kind + QStringLiteral(".sqlite3"));
    if (kind == QLatin1String("garbage")) {
        // 4096 bytes of 'x' are not an SQLite file.
        QVERIFY(writeFile(m_path, QByteArray(4096, 'x')));
    } else if (kind == QLatin1String("foreign")) {
        cRawConnection raw(m_path);
        // A valid SQLite file with a hands table and a user_version set, but not the history's
        // schema.
        QVERIFY(raw.exec(QStringLiteral("CREATE TABLE hands(id TEXT, game TEXT, bet TEXT)")));
        QVERIFY(raw.exec(QStringLiteral("PRAGMA user_version = 1")));
    } else if (kind == QLatin1String("newer")) {
        QVERIFY(QFile::rename(fixture, m_path));
        cRawConnection raw(m_path);
        // One version beyond the schema this build knows.
        QVERIFY(raw.exec(QStringLiteral("PRAGMA user_version = %1").arg(cHistorySchema::kVersion + 1)));
    } else if (kind == QLatin1String("folder")) {
        // A directory where the file should be.
        QVERIFY(QDir().mkpath(m_path));
    }
    // Only real files are snapshotted. For "none" and "folder" the snapshot stays empty, and the
    // byte check below is skipped.
    const QByteArray before = QFileInfo(m_path).isFile() ? fileBytes(m_path) : QByteArray();
    frmStatistics* w = openWindow(nullptr);
    auto* label = w->findChild<QLabel*>(QStringLiteral("lblStatus"));
    QVERIFY2(label->text() == status, qPrintable(label->text() + QLatin1Char('|') + label->toolTip()));
    QCOMPARE(label->toolTip().startsWith(QStringLiteral("Details: ")), detail);
    // Even an unreadable history shows the empty "All games" row.
    QCOMPARE(w->findChild<QTableWidget*>(QStringLiteral("tblAllTime"))->rowCount(), 1);
    // The window is closed before the file is inspected, so it no longer holds the file open.
    m_window.reset();
    // Looking makes no file, and changes none.
    if (kind == QLatin1String("none"))
        QVERIFY(!QFileInfo::exists(m_path));
    else if (!before.isEmpty())
        QCOMPARE(fileBytes(m_path), before);
}

void tst_statisticswindow::readOnlyHistoryIsRead_data()
{
    // True makes the folder read-only, false the file alone. In both cases nothing can be written.
    QTest::addColumn<bool>("folder");  // the folder is read-only, or the file alone
    QTest::newRow("read-only folder") << true;
    QTest::newRow("read-only file") << false;
}

void tst_statisticswindow::readOnlyHistoryIsRead()
{
    QFETCH(bool, folder);
    // Permission bits do not stop the superuser, so the test would not see a read-only history.
    if (geteuid() == 0)
        QSKIP("the superuser writes read-only files; run as another user (ctest does)");
    const QByteArray before = fileBytes(m_path);
    // The folder keeps its execute bit so the file inside can still be reached and read.
    const QFile::Permissions readOnly = QFile::ReadOwner | QFile::ExeOwner;
    QVERIFY(QFile::setPermissions(folder ? m_dir->path() : m_path, folder ? readOnly : QFile::ReadOwner));
    // Restores write permission on leaving, on any path out, so the temporary folder can be
    // removed.
    struct cRestore {
        QString path;
        ~cRestore() { QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner); }
    } restore{folder ? m_dir->path() : m_path};

    // Without a recorder, as after the game has gone; and with one, which
    // cannot record there.
    for (bool withRecorder : {false, true}) {
        std::unique_ptr<cHistoryRecorder> recorder;
        if (withRecorder) {
            // The recorder finds it cannot write and reports historyOff once. The test waits for
            // that before opening the window.
            recorder = std::make_unique<cHistoryRecorder>(m_path, m_analyst);
            QSignalSpy off(recorder.get(), &cHistoryRecorder::historyOff);
            recorder->waitForIdle();
            QTRY_COMPARE(off.size(), 1);
        }
        frmStatistics* w = openWindow(recorder.get());
        // All-time figures are the fixture's: 4 hands, 16 bet, 10 won.
        QCOMPARE(rowTexts(w->findChild<QTableWidget*>(QStringLiteral("tblAllTime")), 2).mid(0, 4),
                 (QStringList{"All games", "4", "16", "10"}));
        QCOMPARE(w->findChild<QTableWidget*>(QStringLiteral("tblJournal"))->rowCount(), 3);
        const QString shown = QStringLiteral(" The figures are those of the hands already in it.");
        // The status line differs depending on whether a recorder turned history off or the window
        // found the file read-only alone. Both end with the same sentence.
        QCOMPARE(w->findChild<QLabel*>(QStringLiteral("lblStatus"))->text(),
                 (withRecorder ? QStringLiteral("History is off: the history file is read-only.")
                               : QStringLiteral("The history file is read-only: new hands are not recorded."))
                     + shown);
        // Closed before the next pass so each pass opens a fresh window.
        m_window.reset();
    }
    // Neither pass wrote to the file.
    QCOMPARE(fileBytes(m_path), before);
}

void tst_statisticswindow::thisSessionIsThisCopys()
{
    // Two copies of the game at once: the first records, the second finds
    // the history in use. Each one's session holds only the hands it
    // recorded; all time holds every hand of the file.
    cHistoryRecorder first(m_path, m_analyst);
    // Opened while the first still holds the history, so the second turns itself off.
    cHistoryRecorder second(m_path, m_analyst);
    first.waitForIdle();
    QSignalSpy off(&second, &cHistoryRecorder::historyOff);
    second.waitForIdle();
    QTRY_COMPARE(off.size(), 1);
    QVERIFY(!first.isOff());
    for (int i = 0; i < 3; ++i)
        first.recordHand(jacksHand(QString(), 2, {0, 11, 22, 33, 44}, "00000", {1, 2, 3, 4, 5}, QString(), 0, 490));
    first.waitForIdle();
    QTRY_COMPARE(first.sessionHands().ranges().size(), std::size_t{1});
    // Ids are inclusive, so three consecutive hands span last − first = 2.
    QTRY_COMPARE(first.sessionHands().ranges().front().last - first.sessionHands().ranges().front().first, 2);

    frmStatistics* w = openWindow(&second);
    auto* session = w->findChild<QTableWidget*>(QStringLiteral("tblSession"));
    QCOMPARE(session->rowCount(), 1);
    // The second copy recorded nothing, so its session is empty even though the file grew.
    QCOMPARE(rowTexts(session, 0).mid(0, 4), (QStringList{"All games", "0", "0", "0"}));
    // All time counts the fixture's 3 Jacks hands plus the first copy's 3, which gives 6.
    QCOMPARE(text(w->findChild<QTableWidget*>(QStringLiteral("tblAllTime")), 0, 1), QStringLiteral("6"));
    m_window.reset();

    w = openWindow(&first);
    session = w->findChild<QTableWidget*>(QStringLiteral("tblSession"));
    // The first copy's session holds its own 3 hands: 3 × 2 = 6 bet, 0 won.
    QCOMPARE(rowTexts(session, 0).mid(0, 4), (QStringList{"Jacks or Better", "3", "6", "0"}));
}

void tst_statisticswindow::absurdValuesStayInBounds()
{
    // A history edited by another program: bets near the top of 64 bits and
    // balances no player can have. The figures add up without wrapping round
    // and the balance axis stays within -32768..32767.
    {
        // Scoped so the raw edits are closed before the window reads the file.
        cRawConnection raw(m_path);
        // The value is 7 less than the largest signed 64-bit integer, set on hands 1 and 4.
        QVERIFY(raw.exec(QStringLiteral("UPDATE hands SET bet = 9223372036854775800 WHERE id IN (1, 4)")));
        QVERIFY(raw.exec(QStringLiteral("UPDATE hands SET balance = 1321730048 WHERE id = 2")));
        QVERIFY(raw.exec(QStringLiteral("UPDATE hands SET balance = -1321730048 WHERE id = 3")));
    }
    frmStatistics* w = openWindow(nullptr);
    const QStringList all = rowTexts(w->findChild<QTableWidget*>(QStringLiteral("tblAllTime")), 2);
    // Jacks or Better 9223372036854775800 + 5 + 1, Deuces Wild 9223372036854775800: more than 64 bits hold.
    QCOMPARE(all.mid(0, 2), (QStringList{"All games", "4"}));
    // The expected total is 2 × 9223372036854775800 + 5 + 1, from hands 2 and 3's bets. cWideSum
    // holds it without overflow.
    QCOMPARE(all[2], history::wholeNumberText(cWideSum{9223372036854775800} * 2 + 6));
    // A wrapped 64-bit sum would turn negative.
    QVERIFY(!all[2].startsWith(QLatin1Char('-')));
    QChart* balance = w->findChild<QChartView*>(QStringLiteral("chartBalance"))->chart();
    const auto axes = balance->axes(Qt::Vertical);
    QCOMPARE(axes.size(), 1);
    auto* y = qobject_cast<QValueAxis*>(axes.front());
    QVERIFY(y);
    QVERIFY2(y->min() >= -32768 && y->max() <= 32767, qPrintable(QStringLiteral("%1..%2").arg(y->min()).arg(y->max())));
    // The axis still reaches both far balances, clamped to the 16-bit range rather than dropped.
    QVERIFY(y->min() < 0 && y->max() > 30000);
}

void tst_statisticswindow::sessionGradeIsTheSessionsHands_data()
{
    // An invalid QVariant leaves the stored threshold untouched. A value is written as the
    // player's major-error threshold.
    QTest::addColumn<QVariant>("majorSetting");
    QTest::addColumn<QString>("expected");
    // Bets 5, 1, 5, 3: the best hold, a minor error (0.05 x 1), a major one
    // (0.5 x 5) and a minor one (0.05 x 3). Perfect play 14 credits, 2.70
    // lost: 19.29 % of it; 11.30 achieved, 80.71 %.
    QTest::newRow("default thresholds")
        << QVariant() << QStringLiteral("Grade of this session: 4 hands, 3 errors (1 major, 2 minor); 2.70 credits "
                                        "lost to errors, an error rate of 19.29 % of what perfect play returns.\n"
                                        "Return achieved 80.71 % = perfect play 100.00 % \u2212 errors 19.29 %.");
    // The player's own threshold makes every error a major one.
    QTest::newRow("major from 0.05")
        << QVariant(0.05) << QStringLiteral("Grade of this session: 4 hands, 3 errors (3 major, 0 minor); 2.70 credits "
                                            "lost to errors, an error rate of 19.29 % of what perfect play returns.\n"
                                            "Return achieved 80.71 % = perfect play 100.00 % \u2212 errors 19.29 %.");
}

void tst_statisticswindow::sessionGradeIsTheSessionsHands()
{
    QFETCH(QVariant, majorSetting);
    QFETCH(QString, expected);
    // Written only for the rows that give a threshold.
    if (majorSetting.isValid())
        QVERIFY(writeFeatureValue(QLatin1String(history::kGradeGroup), QLatin1String(history::kMajorErrorKey),
                                  majorSetting));
    // Writes 0.1 back whenever the test ends, so later tests read the same threshold.
    const auto restore = qScopeGuard([] {
        writeFeatureValue(QLatin1String(history::kGradeGroup), QLatin1String(history::kMajorErrorKey), 0.1);
    });
    // The fixture's hands came before this session and count only all time.
    cHistoryRecorder recorder(m_path, std::make_shared<cGradingAnalyst>());
    recorder.recordHand(jacksHand(at(7), 5, {0, 11, 22, 33, 44}, "10000", {0, 1, 2, 3, 4}, QString(), 0, 489));
    recorder.recordHand(jacksHand(at(8), 1, {1, 12, 23, 34, 45}, "01000", {5, 12, 6, 7, 8}, QString(), 0, 488));
    recorder.recordHand(jacksHand(at(9), 5, {2, 13, 24, 35, 46}, "00000", {9, 10, 14, 15, 16}, QString(), 0, 483));
    recorder.recordHand(jacksHand(at(10), 3, {3, 14, 25, 36, 47}, "01000", {5, 14, 6, 7, 8}, QString(), 0, 480));
    // The grade the recorder gives the question before leaving is the same.
    const practice::Grade recorded = recorder.sessionGrade(history::gradeThresholds());
    QCOMPARE(recorder.sessionHands().ranges().size(), std::size_t{1});

    frmStatistics* w = openWindow(&recorder);
    auto* grade = w->findChild<QLabel*>(QStringLiteral("lblSessionGrade"));
    QVERIFY(grade);
    QCOMPARE(grade->text(), expected);
    if (!majorSetting.isValid())
        shoot(*w, "statistics-grade.png");

    // The same as the grade of the session's rows read back from the file.
    std::vector<practice::GradedHand> hands;
    {
        cRawConnection raw(m_path);
        // Reads back the session's stored values for the inclusive id range, with no window logic
        // involved.
        const auto rows = raw.rows(QStringLiteral("SELECT ev_best, ev_held, bet FROM hands WHERE id BETWEEN %1 AND %2")
                                       .arg(recorder.sessionHands().ranges().front().first)
                                       .arg(recorder.sessionHands().ranges().front().last));
        for (const auto& row : rows)
            hands.push_back({row[0].toDouble(), row[1].toDouble(), row[2].toLongLong()});
    }
    QCOMPARE(hands.size(), std::size_t{4});
    const practice::Grade fromFile = practice::gradeOf(hands, history::gradeThresholds());
    QCOMPARE(grade->text(), QStringLiteral("Grade of this session: ") + history::gradeText(fromFile));
    QCOMPARE(history::gradeText(recorded), history::gradeText(fromFile));
    // Checks that achieved and lost add up exactly to perfect: 11.30 + 2.70 = 14.
    QVERIFY(fromFile.achieved + fromFile.lost == fromFile.perfect);
    // 0.05 × 1 + 0.5 × 5 + 0.05 × 3 = 2.70 credits.
    QCOMPARE(fromFile.creditsLost(), 2.7);
    // Each hand's best is 1.0 per credit, so perfect is the sum of the bets: 5 + 1 + 5 + 3 = 14.
    QCOMPARE(fromFile.perfectCredits(), 14.0);
}

void tst_statisticswindow::progressPlotsTheTestsInTheirOrder()
{
    {
        // The store is scoped so the tests are written and the file closed before the window reads
        // it.
        cHistoryStore store;
        QVERIFY(store.open(m_path));
        // Stored out of order: the plot follows their dates.
        const auto test = [](const char* at, std::int64_t errors, double rate, double perThousand) {
            cTestRecord t;
            t.takenAt = QLatin1String(at);
            t.game = QStringLiteral("Jacks or Better");
            t.deals = 50;
            t.errors = errors;
            t.majorErrors = errors;
            t.errorRate = rate;
            t.creditsPerThousand = perThousand;
            return t;
        };
        QVERIFY(store.recordTest(test("2026-02-01T10:00:00.000000Z", 6, 0.031, 31.5)));
        QVERIFY(store.recordTest(test("2026-01-01T10:00:00.000000Z", 12, 0.064, 64.0)));
        QVERIFY(store.recordTest(test("2026-03-01T10:00:00.000000Z", 2, 0.008, 8.25)));
    }
    frmStatistics* w = openWindow(nullptr);
    QChart* chart = w->findChild<QChartView*>(QStringLiteral("chartProgress"))->chart();
    std::map<QString, QList<QPointF>> lines;
    for (QAbstractSeries* s : chart->series()) {
        if (auto* line = qobject_cast<QLineSeries*>(s))
            lines[line->objectName()] = line->points();
    }
    // Points are numbered 1 to 3 by takenAt, not in the order they were stored. The error rate is
    // plotted in percent, so 0.064 becomes 6.4.
    QCOMPARE(lines[QStringLiteral("errorRate")], (QList<QPointF>{{1, 6.4}, {2, 3.1}, {3, 0.8}}));
    QCOMPARE(lines[QStringLiteral("creditsPerThousand")], (QList<QPointF>{{1, 64.0}, {2, 31.5}, {3, 8.25}}));
    auto* tabs = w->findChild<QTabWidget*>(QStringLiteral("tabs"));
    // Selects the tab that holds the progress chart, found through the chart view's parent, before
    // the picture is taken.
    tabs->setCurrentIndex(tabs->indexOf(w->findChild<QChartView*>(QStringLiteral("chartProgress"))->parentWidget()));
    shoot(*w, "statistics-progress.png");
    const QString said = w->findChild<QLabel*>(QStringLiteral("lblProgress"))->text();
    // "48 of 50 deals" is the 50 deals less the latest test's 2 errors.
    QVERIFY2(said.startsWith(QStringLiteral("3 tests. The latest, 2026-03-01 (Jacks or Better): 48 of 50 deals")),
             qPrintable(said));
}

QTEST_MAIN(tst_statisticswindow)
#include "tst_statisticswindow.moc"
