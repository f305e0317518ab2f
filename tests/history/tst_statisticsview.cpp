// What the Statistics window shows at first sight: a balance chart whose
// scale fits the balances played (a far reset does not flatten the line,
// hand numbers are whole, no tick label repeats), every game's row and the
// "All games" rows without scrolling, and an export that starts in the
// player's documents folder or home, never in the game's own folder.
#include "HistoryTestSupport.h"

#include "evaluation/GameCatalogue.h"
#include "history/cBalanceChartScale.h"
#include "history/cHandAnalyst.h"
#include "history/cHistoryRecorder.h"
#include "history/cHistoryStore.h"
#include "history/frmStatistics.h"

#include <QApplication>
#include <QDir>
#include <QSet>
#include <QSignalSpy>
#include <QScrollBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

namespace {

using Points = std::vector<cBalancePoint>;
using Marks = std::vector<cBalanceMark>;

// Builds a mark at the given hand count with the given kind and balance; the second field stays
// empty.
cBalanceMark mark(qint64 afterHand, const char* kind, qint64 balance)
{
    return {afterHand, QString(), QLatin1String(kind), balance};
}

// Hands 1..n starting at `from`, each moving the balance by the next step.
Points walk(qint64 firstHand, qint64 from, std::initializer_list<qint64> steps)
{
    Points points;
    qint64 balance = from;
    qint64 hand = firstHand;
    for (const qint64 step : steps) {
        balance += step;
        points.push_back({hand++, balance});
    }
    return points;
}

// Returns a copy of a with b's points appended after it; hand numbers are kept as given.
Points join(Points a, const Points& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// An analyst that gives no advice and no figures, so the recorder and window run without any
// analysis.
class cNoAnalyst : public cHandAnalyst {
public:
    std::optional<analysis::HoldAdvice> adviseHold(const cGame&, const std::array<std::int16_t, 5>&,
                                                   const std::array<bool, 5>&) override
    {
        return std::nullopt;
    }
    std::optional<GameFigures> perfectPlay(std::int32_t, const std::atomic<bool>*) override { return std::nullopt; }
};

QString at(int second)
{
    // The number fills the seconds field, zero-padded to two digits: at(7) gives
    // "2026-01-02T03:04:07.000000Z".
    return QStringLiteral("2026-01-02T03:04:%1.000000Z").arg(second, 2, 10, QLatin1Char('0'));
}

}  // namespace

// Registering both vector types lets QTest::addColumn and QFETCH carry them as row data.
Q_DECLARE_METATYPE(Points)
Q_DECLARE_METATYPE(Marks)

class tst_StatisticsView : public QObject {
    Q_OBJECT
private slots:
    void balanceScaleFitsThePlay_data();
    void balanceScaleFitsThePlay();
    void handNumbersAreWholeAndEachOnce_data();
    void handNumbersAreWholeAndEachOnce();
    void everyGamesRowShowsAtTheFirstSize();
    void exportStartsInDocumentsOrHome();
};

void tst_StatisticsView::balanceScaleFitsThePlay_data()
{
    QTest::addColumn<Points>("points");
    QTest::addColumn<Marks>("marks");
    QTest::addColumn<int>("runs");    // pieces of the line
    QTest::addColumn<int>("breaks");  // skipped stretches of credits
    // Of the chart's height, the least share any run of hands spans.
    QTest::addColumn<double>("leastShare");

    // Over hands 1 to 10, atHundred runs 95, 90, 100, 95, 90, 110, 105, 100, 95, 90.
    const Points atHundred = walk(1, 100, {-5, -5, 10, -5, -5, 20, -5, -5, -5, -5});
    QTest::newRow("play without a reset") << atHundred << Marks{mark(0, "start", 100)} << 1 << 0 << 0.4;
    // The reset to 30000 cuts the line into two runs. The empty stretch between 110 and 29990
    // becomes one break, and each run still spans at least 15% of the height.
    QTest::newRow("a reset to 30000 after play at 100")
        << join(atHundred, walk(11, 30000, {-5, -5, 15, -5, -5, -5}))
        << Marks{mark(0, "start", 100), mark(10, "reset", 30000), mark(16, "cash-out", 29990)} << 2 << 1 << 0.15;
    // With no hand after it, the line stays whole. The reset mark's 30000 must still lie inside
    // the chart, so a break is still needed.
    QTest::newRow("a reset to 30000 with no hand after it")
        << atHundred << Marks{mark(0, "start", 100), mark(10, "reset", 30000)} << 1 << 1 << 0.25;
    // The line falls from 995 to 935, then resets to 1000. Both runs share one band, so there is
    // no break, only a cut in the line.
    QTest::newRow("a reset close by: one band, the line cut")
        << join(walk(1, 1000, {-5, -10, -5, -20, -15, -5, -5}), walk(8, 1000, {-5, -5, 10, -5}))
        << Marks{mark(0, "start", 1000), mark(7, "reset", 1000)} << 2 << 0 << 0.05;
    // The balances go 2, 1, 0, -1, -2, -3, then back up to 2.
    QTest::newRow("below zero") << walk(1, 3, {-1, -1, -1, -1, -1, -1, 5}) << Marks{mark(0, "start", 3)} << 1 << 0
                                << 0.2;
    QTest::newRow("a start far from the last cash-out")
        << join(walk(1, 200, {-5, -5, 10}), walk(4, 9000, {-5, -5, 20}))
        << Marks{mark(0, "start", 200), mark(3, "cash-out", 200), mark(3, "start", 9000)} << 2 << 1 << 0.1;
    // Six runs, near 10, 1000, 5000, 12000, 20000 and 32000, fit in four bands, so there are three
    // breaks. A least share of 0 asks nothing of the runs' heights.
    QTest::newRow("six resets far apart: four bands at most")
        << join(join(join(walk(1, 10, {5, -5}), walk(3, 1000, {5, -5})), join(walk(5, 5000, {5, -5}), walk(7, 12000, {5, -5}))),
                join(walk(9, 20000, {5, -5}), walk(11, 32000, {5, -5})))
        << Marks{mark(0, "start", 10), mark(2, "reset", 1000), mark(4, "reset", 5000), mark(6, "reset", 12000),
                 mark(8, "reset", 20000), mark(10, "reset", 32000)}
        << 6 << 3 << 0.0;
    // Without hands there are no runs, yet the checks below still need a chart of positive height.
    QTest::newRow("no hands, only a start") << Points{} << Marks{mark(0, "start", 100)} << 0 << 0 << 0.0;
    QTest::newRow("nothing at all") << Points{} << Marks{} << 0 << 0 << 0.0;
}

void tst_StatisticsView::balanceScaleFitsThePlay()
{
    QFETCH(Points, points);
    QFETCH(Marks, marks);
    QFETCH(int, runs);
    QFETCH(int, breaks);
    QFETCH(double, leastShare);

    const cBalanceChartScale scale(points, marks);
    QCOMPARE(static_cast<int>(scale.runs().size()), runs);
    QCOMPARE(static_cast<int>(scale.breaks().size()), breaks);
    const double height = scale.high() - scale.low();
    QVERIFY(height > 0);

    // Every hand is on the line once, in order, at a chart value that keeps
    // the order of the balances; every balance lies within the chart.
    std::vector<qint64> hands;
    // Joining the runs' x values must give the input hands in order, so the runs split the points
    // without dropping, repeating or reordering any.
    for (const auto& run : scale.runs()) {
        for (const QPointF& p : run)
            hands.push_back(static_cast<qint64>(p.x()));
    }
    std::vector<qint64> expectedHands;
    for (const cBalancePoint& p : points)
        expectedHands.push_back(p.hand);
    QCOMPARE(hands, expectedHands);
    std::vector<qint64> balances;
    for (const cBalancePoint& p : points)
        balances.push_back(p.balance);
    // Marks' balances are included, so a reset or cash-out balance that no hand reached must still
    // lie within the chart.
    for (const cBalanceMark& m : marks)
        balances.push_back(m.balance);
    std::sort(balances.begin(), balances.end());
    // Sorted balances must map to non-decreasing chart values, so breaks shrink the scale without
    // reordering it.
    for (std::size_t i = 0; i < balances.size(); ++i) {
        const double y = scale.toChart(balances[i]);
        QVERIFY2(y >= scale.low() && y <= scale.high(), qPrintable(QString::number(balances[i])));
        if (i > 0)
            QVERIFY(y >= scale.toChart(balances[i - 1]));
    }
    // k walks the points alongside the runs, which the check above showed hold them in order.
    std::size_t k = 0;
    for (const auto& run : scale.runs()) {
        qint64 low = points[k].balance;
        qint64 high = low;
        double chartLow = run.front().y();
        double chartHigh = chartLow;
        for (const QPointF& p : run) {
            QCOMPARE(p.y(), scale.toChart(points[k].balance));
            low = std::min(low, points[k].balance);
            high = std::max(high, points[k].balance);
            chartLow = std::min(chartLow, p.y());
            chartHigh = std::max(chartHigh, p.y());
            ++k;
        }
        // No run of hands is flattened into a line.
        if (high > low)
            QVERIFY2((chartHigh - chartLow) / height >= leastShare,
                     qPrintable(QStringLiteral("%1 of the chart").arg((chartHigh - chartLow) / height)));
    }

    // Ticks: whole balances from the bottom up, each label once, none in a
    // skipped stretch; at least two per band.
    QSet<QString> labels;
    // Starts below low, so the first tick passes the increasing check.
    double previous = scale.low() - 1;
    for (const cBalanceChartScale::Tick& t : scale.ticks()) {
        bool whole = false;
        const qint64 balance = t.label.toLongLong(&whole);
        QVERIFY2(whole, qPrintable(t.label));
        QVERIFY2(!labels.contains(t.label), qPrintable(t.label));
        labels.insert(t.label);
        QVERIFY(t.value > previous);
        QVERIFY(t.value >= scale.low() && t.value <= scale.high());
        // A tick sits exactly at the chart value of the balance its label names.
        QCOMPARE(scale.toChart(balance), t.value);
        previous = t.value;
    }
    // There is one more band than breaks, so three breaks need at least eight ticks.
    QVERIFY(scale.ticks().size() >= 2 * (scale.breaks().size() + 1));
    for (const cBalanceChartScale::Gap& gap : scale.breaks()) {
        // Each break lies strictly inside the chart. Ticks may sit on its edges but never within
        // it.
        QVERIFY(gap.low > scale.low() && gap.high < scale.high() && gap.low < gap.high);
        for (const cBalanceChartScale::Tick& t : scale.ticks())
            QVERIFY(t.value <= gap.low || t.value >= gap.high);
    }
}

void tst_StatisticsView::handNumbersAreWholeAndEachOnce_data()
{
    QTest::addColumn<qint64>("lastHand");
    QTest::addColumn<qint64>("interval");
    // The intervals run 1, 2, 5, 20 and 200000. For 25 hands, an interval of 5 gives 5 steps; for
    // 9 hands, an interval of 2 gives 4.
    QTest::newRow("no hand") << qint64{0} << qint64{1};
    QTest::newRow("1") << qint64{1} << qint64{1};
    QTest::newRow("3: every hand") << qint64{3} << qint64{1};
    QTest::newRow("8") << qint64{8} << qint64{1};
    QTest::newRow("9") << qint64{9} << qint64{2};
    QTest::newRow("25") << qint64{25} << qint64{5};
    QTest::newRow("100") << qint64{100} << qint64{20};
    QTest::newRow("a million") << qint64{1000000} << qint64{200000};
}

void tst_StatisticsView::handNumbersAreWholeAndEachOnce()
{
    // With labels written as whole numbers, an interval below 1 would show
    // a number twice ("0 0 1 1 2").
    QFETCH(qint64, lastHand);
    QFETCH(qint64, interval);
    QCOMPARE(cBalanceChartScale::handInterval(lastHand), interval);
    // At most 8 intervals fit across the hands: a million over 200000 gives 5.
    QVERIFY(std::max<qint64>(lastHand, 1) / interval <= 8);
}

void tst_StatisticsView::everyGamesRowShowsAtTheFirstSize()
{
    // A fresh history gets one hand of every game through a store that is closed before the window
    // opens. The window's session then receives one more hand of each game through the recorder.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("history.sqlite3"));
    const auto analyst = std::make_shared<cNoAnalyst>();
    cHistoryRecorder recorder(path, analyst);
    // One hand of every game before the window opens, and one in its session.
    auto handOf = [](const constants::GameInfo& game, const QString& when) {
        // Every hand is the same apart from its game and time.
        cPlayedHand hand = jacksHand(when, 1, {0, 11, 22, 33, 44}, "00000", {1, 2, 3, 4, 5}, QString(), 0, 99);
        hand.gameCode = game.code;
        return hand;
    };
    {
        cHistoryStore store;
        QVERIFY(store.open(path));
        int second = 0;
        for (const constants::GameInfo& game : constants::kGames)
            QVERIFY(store.recordHand(handOf(game, at(second++))));
    }
    frmStatistics window(path, &recorder, analyst);
    QSignalSpy loaded(&window, &frmStatistics::loaded);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // loaded may already have fired during show, so the spy is checked before waiting.
    QVERIFY(!loaded.isEmpty() || loaded.wait(10000));
    for (const constants::GameInfo& game : constants::kGames)
        recorder.recordHand(handOf(game, QString()));
    recorder.waitForIdle();
    auto* session = window.findChild<QTableWidget*>(QStringLiteral("tblSession"));
    auto* allTime = window.findChild<QTableWidget*>(QStringLiteral("tblAllTime"));
    // One row per game, plus a last "All games" row.
    const int rows = static_cast<int>(constants::kGames.size()) + 1;
    // The session table refreshes later, so its row count is retried for up to 10 seconds.
    QTRY_COMPARE_WITH_TIMEOUT(session->rowCount(), rows, 10000);
    QCOMPARE(allTime->rowCount(), rows);
    for (QTableWidget* table : {session, allTime}) {
        QCOMPARE(table->item(rows - 1, 0)->text(), QStringLiteral("All games"));
        const QRect last = table->visualItemRect(table->item(rows - 1, 0));
        // The last row must lie wholly inside the viewport, with no vertical scroll bar, so every
        // row shows at the window's first size.
        QVERIFY2(table->viewport()->rect().contains(last), qPrintable(table->objectName()));
        QVERIFY(!table->verticalScrollBar()->isVisible());
    }
}

void tst_StatisticsView::exportStartsInDocumentsOrHome()
{
    // HOME points at an empty temporary folder. The suggestion is read once without a Documents
    // folder and once after creating one.
    QTemporaryDir home;
    const QByteArray oldHome = qgetenv("HOME");
    qputenv("HOME", home.path().toUtf8());
    const QString inHome = frmStatistics::exportSuggestion();
    QVERIFY(QDir(home.path()).mkdir(QStringLiteral("Documents")));
    const QString inDocuments = frmStatistics::exportSuggestion();
    // HOME is restored before any check, so a failing comparison cannot leave it changed for later
    // tests.
    qputenv("HOME", oldHome);

    // No documents folder: home, not the folder the game runs in.
    QCOMPARE(inHome, QDir(home.path()).filePath(QStringLiteral("quintara-history.csv")));
    QCOMPARE(inDocuments, QDir(home.path()).filePath(QStringLiteral("Documents/quintara-history.csv")));
    // Unless the working directory is that home, the suggestion must not lie inside it.
    QVERIFY(!inHome.startsWith(QDir::currentPath() + u'/') || QDir::currentPath() == home.path());
}

QTEST_MAIN(tst_StatisticsView)
#include "tst_statisticsview.moc"
