// The Strategy window on a real play table, offscreen: the chart of the game
// in play and its change with the game, the marked line against the chart
// player's own answer, the exports, the table's button and key, and a
// damaged chart file made again.
#include "cScriptedDraws.h"
#include "cTable.h"

#include "analysis/HoldAdvice.h"
#include "evaluation/GameCatalogue.h"
#include "strategy/Strategy.h"
#include "paytables/PayVariants.h"
#include "strategywindow/ChartText.h"
#include "strategywindow/StrategyWindow.h"
#include "strategywindow/cChartTable.h"
#include "strategywindow/cStrategyFeature.h"
#include "strategywindow/frmStrategy.h"
#include "table/MainWindow.h"
#include "table/cTableInterface.h"
#include "table/cTableLayout.h"
#include "windows/cPictureBox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <fstream>

namespace {

using Cards = std::array<std::int16_t, 5>;

// In milliseconds, so two minutes: the ceiling each QTRY_VERIFY_WITH_TIMEOUT below polls against
// before the check fails.
constexpr int kChartWait = 120000;  // a cold chart takes seconds on a busy machine

// Reads the chart as the window shows it, joining column 0 and column 1 of each row of tblChart
// with a space. The result has the same shape as chartLines gives, so the two lists compare with
// QCOMPARE. Every row must carry items in both columns.
QStringList shownLines(const frmStrategy& window)
{
    QStringList lines;
    const auto* table = window.findChild<QTableWidget*>(QStringLiteral("tblChart"));
    for (int r = 0; r < table->rowCount(); ++r)
        lines << table->item(r, 0)->text() + u' ' + table->item(r, 1)->text();
    return lines;
}

// Numbers the chart's lines from 1 as the window does: a chart whose third line is named "X" gives
// "3 X" at index 2.
QStringList chartLines(const strategy::cStrategyChart& chart)
{
    QStringList lines;
    for (std::size_t i = 0; i < chart.lines.size(); ++i)
        lines << QString::number(i + 1) + u' ' + QString::fromStdString(chart.lines[i].name);
    return lines;
}

// The condition for the QTRY macros and waitFor-style polling: true once the window has no chart
// left to work out.
bool ready(const frmStrategy& window)
{
    return !window.working();
}

}  // namespace

// Each slot builds its own cTable and windows. The two temporary folders live for the whole run,
// so charts worked out by one slot sit in m_cache for the later ones.
class tst_StrategyWindow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void showsTheChartOfTheGameInPlayAndFollowsTheGame();
    void marksTheLineThatDecidesTheHandOut_data();
    void marksTheLineThatDecidesTheHandOut();
    void exportsWriteTheChartLines();
    void tablesAreNamed_data();
    void tablesAreNamed();
    void chartsOfAnotherTableNameIt();
    void aFiveCreditRoyalHasChartsBelowFiveCredits();
    void aDamagedChartFileIsMadeAgain();
    void buttonAndKeyOpenOneWindow();

private:
    QTemporaryDir m_settings;
    QTemporaryDir m_cache;
};

void tst_StrategyWindow::initTestCase()
{
    // Both temporary folders must exist before settings or charts are pointed at them.
    QVERIFY(m_settings.isValid());
    QVERIFY(m_cache.isValid());
    useSettingsFolder(m_settings.path());
    // The game folder becomes the working folder so relative artwork paths such as Cards/back.gif
    // resolve.
    QVERIFY2(QDir::setCurrent(QStringLiteral(QUINTARA_GAME_DIR)), QUINTARA_GAME_DIR);
    QVERIFY2(QFileInfo::exists(QStringLiteral("Cards/back.gif")), "the artwork is not built");
}

void tst_StrategyWindow::init()
{
    // Runs before every slot, so each test starts from the same two stored values.
    storeEntries(QStringLiteral("500"), QStringLiteral("0"));
}

void tst_StrategyWindow::showsTheChartOfTheGameInPlayAndFollowsTheGame()
{
    cTable table;
    cTableInterface& features = table.window().tableInterface();
    frmStrategy window(features, nullptr, m_cache.path());
    window.show();
    // Working starts at construction, before any event is processed, so these two checks must come
    // before the wait.
    QVERIFY(window.working());
    QVERIFY(window.statusText().startsWith(QStringLiteral("Working out")));
    QTRY_VERIFY_WITH_TIMEOUT(ready(window), kChartWait);

    // The charts are those of the table's game value, as the core makes them.
    const strategy::cChartCache cache(m_cache.path().toStdString());
    // Worked out again through a cache on the same folder. Index 0 is the short chart and index 1
    // the full one, matching the Tier cast used further down.
    const auto expected = strategy::chartsFor(features.game(), &cache);
    QCOMPARE(QString::fromStdString(window.chart()->game), QStringLiteral("Jacks or Better"));
    QCOMPARE(window.tier(), strategy::Tier::Short);
    QCOMPARE(shownLines(window), chartLines(expected[0]));
    const auto* summary = window.findChild<QLabel*>(QStringLiteral("lblSummary"));
    // The return is printed as a percentage to four places: a rate of 0.995439 must appear as
    // "99.5439 %".
    QVERIFY2(summary->text().contains(QStringLiteral("%1 %").arg(100.0 * expected[0].returnRate(), 0, 'f', 4)),
             qPrintable(summary->text()));
    QVERIFY(summary->text().contains(QStringLiteral("credits per 1,000 hands at 5 credits")));

    window.findChild<QRadioButton*>(QStringLiteral("optFull"))->click();
    QCOMPARE(window.tier(), strategy::Tier::Full);
    // Choosing the radio button changes the tier and the rows at once, with no new work.
    QCOMPARE(shownLines(window), chartLines(expected[1]));
    QVERIFY(expected[1].lines.size() > expected[0].lines.size());

    // Another game at the table: the window works out its charts.
    table.click(table.selector(constants::kDeucesWild));
    // The window is not rebuilt; it must notice the table's change of game by itself.
    QCOMPARE(table.window().tableInterface().currentGame(), constants::kDeucesWild);
    QVERIFY(window.working());
    QVERIFY(window.statusText().contains(QStringLiteral("Deuces Wild")));
    QTRY_VERIFY_WITH_TIMEOUT(ready(window), kChartWait);
    const auto deuces = strategy::chartsFor(features.game(), &cache);
    QCOMPARE(QString::fromStdString(window.chart()->game), QStringLiteral("Deuces Wild"));
    // Compared with the full chart, because the tier chosen earlier is kept across the change of
    // game.
    QCOMPARE(shownLines(window), chartLines(deuces[1]));
    QVERIFY(window.windowTitle().contains(QStringLiteral("Deuces Wild")));
}

void tst_StrategyWindow::marksTheLineThatDecidesTheHandOut_data()
{
    // Each row gives a game code and the five cards to deal, in deal order.
    QTest::addColumn<std::int32_t>("game");
    QTest::addColumn<Cards>("cards");
    QTest::newRow("low pair and four to a flush") << constants::kJacksOrBetter
        << Cards{deckIndex(5, 2), deckIndex(5, 1), deckIndex(8, 2), deckIndex(11, 2), deckIndex(3, 2)};
    QTest::newRow("high pair") << constants::kJacksOrBetter
        << Cards{deckIndex(12, 1), deckIndex(12, 3), deckIndex(4, 2), deckIndex(7, 4), deckIndex(9, 1)};
    QTest::newRow("nothing to keep") << constants::kJacksOrBetter
        << Cards{deckIndex(3, 1), deckIndex(5, 2), deckIndex(7, 3), deckIndex(9, 4), deckIndex(10, 1)};
    QTest::newRow("two deuces, three to a royal") << constants::kDeucesWild
        << Cards{deckIndex(2, 1), deckIndex(2, 3), deckIndex(13, 2), deckIndex(12, 2), deckIndex(6, 4)};
}

void tst_StrategyWindow::marksTheLineThatDecidesTheHandOut()
{
    QFETCH(std::int32_t, game);
    QFETCH(Cards, cards);
    cTable table;
    cScriptedDraws draws;
    cTableInterface& features = table.window().tableInterface();
    // Switching only when the game differs keeps the first three rows on the table's starting
    // game.
    if (game != table.window().tableInterface().currentGame())
        table.click(table.selector(game));
    frmStrategy window(features, nullptr, m_cache.path());
    window.show();
    QTRY_VERIFY_WITH_TIMEOUT(ready(window), kChartWait);
    // No hand is out yet, so no line may be marked.
    QCOMPARE(window.highlightedLine(), -1);

    draws.cards({cards[0], cards[1], cards[2], cards[3], cards[4]});
    table.click(table.button("cmdMaxBet"));
    QVERIFY(table.state().dealt());

    // The chart player, made here apart from the window's.
    const strategy::cChartCache cache(m_cache.path().toStdString());
    // The player is rebuilt from the same tables and chart patterns the window uses, so the two
    // must agree on every hand.
    const auto charts = strategy::chartsFor(features.game(), &cache);
    const auto tables = strategy::tablesOf(features.game());
    auto* chart = window.findChild<QTableWidget*>(QStringLiteral("tblChart"));
    for (strategy::Tier tier : {strategy::Tier::Short, strategy::Tier::Full}) {
        window.setTier(tier);
        // The tier indexes the charts directly, which relies on Short being 0 and Full being 1.
        const strategy::cChartPlayer player(tables, charts[static_cast<std::size_t>(tier)].patterns());
        // choose gives -1 when no line of the chart describes the hand; the window must then mark
        // nothing.
        const int line = player.choose(cards).line;
        QCOMPARE(window.highlightedLine(), line);
        for (int r = 0; r < chart->rowCount(); ++r)
            QCOMPARE(chart->item(r, 1)->font().bold(), r == line);
        if (line >= 0)
            QVERIFY2(window.statusText().startsWith(QStringLiteral("This hand: line %1,").arg(line + 1)),
                     qPrintable(window.statusText()));
        else
            QVERIFY(window.statusText().startsWith(QStringLiteral("No line describes this hand")));

        // Holding the first card: the status names the line the holds follow.
        table.click(table.holdButton(0));
        // The line the player's holds would follow, found from the held cards as a bit mask; -1
        // when the holds follow no line.
        const int held = player.lineOf(cards, analysis::holdMask(table.state().held()));
        // Only checked when that line differs from the chart's own line for the hand.
        if (line >= 0 && held >= 0 && held != line)
            QVERIFY2(window.statusText().contains(QStringLiteral("Your holds follow line %1,").arg(held + 1)),
                     qPrintable(window.statusText()));
        // Holding cards must not move the mark, which follows the dealt hand alone.
        QCOMPARE(window.highlightedLine(), line);
        // Clicking the same hold again releases the card, so the next tier starts from the hand as
        // dealt.
        table.click(table.holdButton(0));
    }

    // Once the hand is settled nothing is marked; a window opened with a
    // hand out marks its line at once.
    table.click(table.button("cmdDeal"));
    // The draw settles the hand, which clears the mark.
    QVERIFY(!table.state().dealt());
    QCOMPARE(window.highlightedLine(), -1);

    draws.cards({cards[0], cards[1], cards[2], cards[3], cards[4]});
    table.click(table.button("cmdMaxBet"));
    // Built after the deal, so the mark must appear as soon as its charts are ready, on the short
    // chart it opens with.
    frmStrategy opened(features, nullptr, m_cache.path());
    QTRY_VERIFY_WITH_TIMEOUT(ready(opened), kChartWait);
    const strategy::cChartPlayer shortPlayer(tables, charts[0].patterns());
    QCOMPARE(opened.highlightedLine(), shortPlayer.choose(cards).line);
}

void tst_StrategyWindow::exportsWriteTheChartLines()
{
    cTable table;
    frmStrategy window(table.window().tableInterface(), nullptr, m_cache.path());
    QTRY_VERIFY_WITH_TIMEOUT(ready(window), kChartWait);
    window.setTier(strategy::Tier::Full);
    QTemporaryDir out;
    QVERIFY(out.isValid());

    // The suggestion is in the documents folder (or home), named after the
    // game, its table and the chart.
    const QString suggestion = window.exportSuggestion(QStringLiteral("pdf"));
    // Expected name: the game and its table, with the slash turned into a dash, then the tier and
    // the extension.
    QCOMPARE(QFileInfo(suggestion).fileName(), QStringLiteral("strategy-jacks-or-better-9-6-full.pdf"));

    QString asked;
    // Stands in for the save dialog: it records the name offered and answers with the same file
    // name inside the temporary folder.
    window.setSaveFileAsker([&](QWidget*, const QString& suggested, const QString&) {
        asked = suggested;
        return out.filePath(QFileInfo(suggested).fileName());
    });
    window.findChild<QPushButton*>(QStringLiteral("cmdExportHtml"))->click();
    QCOMPARE(QFileInfo(asked).fileName(), QStringLiteral("strategy-jacks-or-better-9-6-full.html"));
    QFile html(out.filePath(QStringLiteral("strategy-jacks-or-better-9-6-full.html")));
    QVERIFY(html.open(QIODevice::ReadOnly));
    const QString page = QString::fromUtf8(html.readAll());
    const strategy::cStrategyChart& full = *window.chart();
    for (std::size_t i = 0; i < full.lines.size(); ++i) {
        // Names are HTML-escaped before the match, so a line name holding & or < is looked for as
        // the page writes it.
        const QString row = QStringLiteral("<td class=\"n\">%1</td><td>%2</td>")
                                .arg(i + 1)
                                .arg(QString::fromStdString(full.lines[i].name).toHtmlEscaped());
        QVERIFY2(page.contains(row), qPrintable(row));
    }
    QVERIFY(page.contains(QStringLiteral("%1 %").arg(100.0 * full.returnRate(), 0, 'f', 4)));

    window.findChild<QPushButton*>(QStringLiteral("cmdExportPdf"))->click();
    QFile pdf(out.filePath(QStringLiteral("strategy-jacks-or-better-9-6-full.pdf")));
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    const QByteArray bytes = pdf.readAll();
    // A PDF file must begin with the %PDF- header and end, trailing whitespace aside, with the
    // %%EOF marker.
    QVERIFY(bytes.startsWith("%PDF-"));
    QVERIFY(bytes.trimmed().endsWith("%%EOF"));
    QVERIFY(window.statusText().startsWith(QStringLiteral("The chart is saved in")));

    // A folder that cannot be written says so.
    QVERIFY(!window.exportHtml(out.filePath(QStringLiteral("no such folder/chart.html"))));
}

namespace {

// A game of the catalogue's rules with the table of a variant's pays,
// some of them changed.
cGame tableOf(std::int32_t code, const char* variant, std::vector<std::pair<std::size_t, std::int16_t>> changes = {})
{
    // The variant must exist in the catalogue, and each change's index must fall inside its list
    // of pays.
    const paytables::PayVariant* v = paytables::findVariant(code, variant);
    std::vector<std::int16_t> pays(v->pays.begin(), v->pays.end());
    // Each change replaces the pay at that index. For example, {4, 10} sets the fifth pay to 10.
    for (const auto& [line, pay] : changes)
        pays[line] = pay;
    // The royal at five credits is taken from the variant, whatever pays were changed.
    return paytables::gameWith(code, pays, v->fiveCreditRoyal());
}

}  // namespace

void tst_StrategyWindow::tablesAreNamed_data()
{
    // The table: a variant's pays, one line's pay changed (line -1: none).
    QTest::addColumn<std::int32_t>("code");
    QTest::addColumn<QString>("variant");
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("pay");
    // The name the player gave the table, which may differ from the catalogue's own name.
    QTest::addColumn<QString>("name");  // as the table names the table in play
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("file");  // the short chart's PDF; ######## stands for 8 hex digits
    const std::int32_t jacks = constants::kJacksOrBetter;
    // The kinds are stored as ints so they can sit in a plain test column.
    const int designed = int(cChartTable::Kind::Designed);
    const int catalogue = int(cChartTable::Kind::Catalogue);
    const int own = int(cChartTable::Kind::Own);
    QTest::newRow("designed") << jacks << "9/6" << -1 << 0 << "9/6" << designed << "Jacks or Better 9/6"
                              << "strategy-jacks-or-better-9-6-short.pdf";
    // A catalogue table keeps the catalogue's spelling in its title, not the given name's
    // capitals, as the next row shows.
    QTest::newRow("catalogue") << jacks << "8/5" << -1 << 0 << "8/5" << catalogue << "Jacks or Better 8/5"
                               << "strategy-jacks-or-better-8-5-short.pdf";
    QTest::newRow("catalogue, named in other capitals")
        << constants::kDeucesWild << "not so ugly" << -1 << 0 << "Not So Ugly" << catalogue
        << "Deuces Wild not so ugly" << "strategy-deuces-wild-not-so-ugly-short.pdf";
    QTest::newRow("designed, as designed") << constants::kTensOrBetter << "as designed" << -1 << 0 << "as designed"
                                           << designed << "Tens or Better as designed"
                                           << "strategy-tens-or-better-as-designed-short.pdf";
    // A game family's table, played at its base game's selector, goes by the
    // family's name.
    QTest::newRow("family") << constants::kDoubleDoubleBonusPoker << "10/6" << -1 << 0 << "10/6" << catalogue
                            << "Double Double Bonus Poker 10/6"
                            << "strategy-double-double-bonus-poker-10-6-short.pdf";
    // The third pay raised to 20 makes the table the player's own, named under the family's game.
    QTest::newRow("family, own") << constants::kLooseDeuces << "17/10" << 2 << 20 << "Wilder" << own
                                 << "Loose Deuces, own table \u201cWilder\u201d"
                                 << "strategy-loose-deuces-own-wilder-########-short.pdf";
    QTest::newRow("own") << jacks << "9/6" << 4 << 10 << "Riverside" << own
                         << "Jacks or Better, own table \u201cRiverside\u201d"
                         << "strategy-jacks-or-better-own-riverside-########-short.pdf";
    // A player's table under a catalogue name but with other pays is the player's.
    QTest::newRow("own, under a catalogue name") << jacks << "9/6" << 4 << 10 << "9/6" << own
                                                 << "Jacks or Better, own table \u201c9/6\u201d"
                                                 << "strategy-jacks-or-better-own-9-6-########-short.pdf";
    // The pays equal a catalogue table, but a name the catalogue does not know makes it the
    // player's own.
    QTest::newRow("own, a catalogue's pays") << jacks << "8/5" << -1 << 0 << "Mine" << own
                                             << "Jacks or Better, own table \u201cMine\u201d"
                                             << "strategy-jacks-or-better-own-mine-########-short.pdf";
    // The title keeps the name as written; the file name, with nothing usable left of it, falls
    // back to "table".
    QTest::newRow("own, nothing safe in its name") << jacks << "9/6" << 3 << 7 << "\u2605 !?" << own
                                                   << "Jacks or Better, own table \u201c\u2605 !?\u201d"
                                                   << "strategy-jacks-or-better-own-table-########-short.pdf";
}

void tst_StrategyWindow::tablesAreNamed()
{
    QFETCH(std::int32_t, code);
    QFETCH(QString, variant);
    QFETCH(int, line);
    QFETCH(int, pay);
    QFETCH(QString, name);
    QFETCH(int, kind);
    QFETCH(QString, title);
    QFETCH(QString, file);
    // Line -1 keeps the variant's pays unchanged; otherwise only that one pay is replaced.
    const cGame game = line < 0 ? tableOf(code, variant.toLatin1().constData())
                                : tableOf(code, variant.toLatin1().constData(),
                                          {{static_cast<std::size_t>(line), static_cast<std::int16_t>(pay)}});
    const cChartTable table = cChartTable::of(game, name);
    QCOMPARE(int(table.kind()), kind);
    QCOMPARE(table.title(), title);
    const QString made = table.fileName(strategy::Tier::Short, QStringLiteral("pdf"));
    // The expected name is escaped to a literal pattern, and its escaped ######## is swapped for
    // eight lower-case hex digits. So "…-own-mine-########-short.pdf" matches
    // "…-own-mine-0a1b2c3d-short.pdf", anchored at both ends.
    const QRegularExpression pattern(
        QRegularExpression::anchoredPattern(QRegularExpression::escape(file).replace(
            QRegularExpression::escape(QStringLiteral("########")), QStringLiteral("[0-9a-f]{8}"))));
    QVERIFY2(pattern.match(made).hasMatch(), qPrintable(made));
    // The full HTML name differs only in its ending, so the hex part is the same for either tier
    // and extension.
    QCOMPARE(table.fileName(strategy::Tier::Full, QStringLiteral("html")),
             QString(made).replace(QStringLiteral("-short.pdf"), QStringLiteral("-full.html")));
    // The page lists the pays, line by line.
    QVERIFY2(table.pays().contains(QStringLiteral("Royal Flush 800, ")), qPrintable(table.pays()));
}

void tst_StrategyWindow::chartsOfAnotherTableNameIt()
{
    // No two tables share a file name: every table of the catalogue, and
    // players' tables whose names read alike in a file name or take a
    // catalogue name.
    QSet<QString> files;
    // The set drops repeats, so its size equals this count only if every file name is distinct.
    int tables = 0;
    for (const paytables::PayVariant& v : paytables::catalogue()) {
        files << cChartTable::of(paytables::gameOf(v), QString::fromUtf8(v.name.data(), qsizetype(v.name.size())))
                     .fileName(strategy::Tier::Short, QStringLiteral("pdf"));
        ++tables;
    }
    const auto jacks = constants::kJacksOrBetter;
    // Four names that could read alike once made into a file name, all on the same changed pays.
    for (const char* own : {"9/6", "9-6", "9 6", "9.6"}) {
        files << cChartTable::of(tableOf(jacks, "9/6", {{4, 10}}), QLatin1String(own))
                     .fileName(strategy::Tier::Short, QStringLiteral("pdf"));
        ++tables;
    }
    // The same name as one above but a different pay: the file names must still differ.
    files << cChartTable::of(tableOf(jacks, "9/6", {{4, 11}}), QStringLiteral("9-6"))
                 .fileName(strategy::Tier::Short, QStringLiteral("pdf"));
    ++tables;
    QCOMPARE(files.size(), tables);

    // The window on a table of the catalogue names it in its title, in the
    // file names it suggests and on the page it exports.
    cTable table;
    cTableInterface& features = table.window().tableInterface();
    // choosePayTable answers whether the table was taken.
    QVERIFY(features.choosePayTable(jacks, tableOf(jacks, "8/5"), QStringLiteral("8/5")));
    frmStrategy window(features, nullptr, m_cache.path());
    // The title is set at construction, before the charts are ready.
    QCOMPARE(window.windowTitle(), QStringLiteral("Strategy: Jacks or Better 8/5"));
    QTRY_VERIFY_WITH_TIMEOUT(ready(window), kChartWait);
    QCOMPARE(QFileInfo(window.exportSuggestion(QStringLiteral("pdf"))).fileName(),
             QStringLiteral("strategy-jacks-or-better-8-5-short.pdf"));
    QTemporaryDir out;
    const QString page = out.filePath(QStringLiteral("chart.html"));
    QVERIFY(window.exportHtml(page));
    QFile html(page);
    QVERIFY(html.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(html.readAll());
    QVERIFY(text.contains(QStringLiteral("<title>Jacks or Better 8/5: Short chart</title>")));
    QVERIFY(text.contains(QStringLiteral("<h1>Jacks or Better 8/5: Short chart</h1>")));
    // The pays appear on the page as "name pay," pairs, 8 for the full house and 5 for the flush
    // at 8/5.
    QVERIFY2(text.contains(QStringLiteral("Full House 8, Flush 5,")), qPrintable(text.left(800)));
    QVERIFY(window.exportPdf(out.filePath(QStringLiteral("chart.pdf"))));

    // The player's own table of the same pays, chosen at the table: the
    // chart stays, the names follow.
    QVERIFY(features.choosePayTable(jacks, tableOf(jacks, "8/5"), QStringLiteral("Mine")));
    QCOMPARE(window.windowTitle(), QStringLiteral("Strategy: Jacks or Better, own table \u201cMine\u201d"));
    // The pays did not change, so no new chart is worked out; only the title and file names
    // change.
    QVERIFY(!window.working());
    QVERIFY(QFileInfo(window.exportSuggestion(QStringLiteral("pdf"))).fileName().startsWith(
        QStringLiteral("strategy-jacks-or-better-own-mine-")));
}

void tst_StrategyWindow::aFiveCreditRoyalHasChartsBelowFiveCredits()
{
    // Double Double Bonus Poker 10/6 pays the royal 250 per credit below five
    // credits: a hand dealt at one credit brings the charts of that table,
    // named so; five credits the charts of the table itself.
    cTable table;
    cTableInterface& features = table.window().tableInterface();
    // The family's table is played at its base game's selector, as the scenes program does.
    table.click(table.selector(constants::kDoubleBonusPoker));
    const cGame ddb = paytables::gameOf(*paytables::findVariant(constants::kDoubleDoubleBonusPoker, "10/6"));
    QVERIFY(features.choosePayTable(constants::kDoubleBonusPoker, ddb, QStringLiteral("10/6")));
    frmStrategy window(features, nullptr, m_cache.path());
    QCOMPARE(window.windowTitle(), QStringLiteral("Strategy: Double Double Bonus Poker 10/6"));
    QTRY_VERIFY_WITH_TIMEOUT(ready(window), kChartWait);
    QVERIFY(window.charts()->game == ddb);
    // Copied by value, so it survives the window replacing its charts at one credit.
    const auto atFive = window.charts()->charts[1];

    // K♠ Q♠ J♠ 4♠ 9♥ at one credit: four to the flush.
    cScriptedDraws draws;
    const std::array<std::int16_t, 5> cards{deckIndex(13, 1), deckIndex(12, 1), deckIndex(11, 1), deckIndex(4, 1),
                                            deckIndex(9, 2)};
    draws.cards({cards[0], cards[1], cards[2], cards[3], cards[4]});
    // One credit, then a separate deal, unlike cmdMaxBet which bets and deals at once.
    table.click(table.button("cmdBetOne"));
    table.click(table.button("cmdDeal"));
    // The title changes as soon as the hand is dealt, before the new charts are ready.
    QCOMPARE(window.windowTitle(), QStringLiteral("Strategy: Double Double Bonus Poker 10/6 at 1 to 4 credits"));
    QTRY_VERIFY_WITH_TIMEOUT(ready(window), kChartWait);
    QVERIFY(window.charts()->game == ddb.atBet(1));
    QCOMPARE(QFileInfo(window.exportSuggestion(QStringLiteral("pdf"))).fileName(),
             QStringLiteral("strategy-double-double-bonus-poker-10-6-1-4-credits-short.pdf"));
    // The pays below five credits give the royal 250 instead of the table's five-credit pay.
    QVERIFY(window.chartTable().pays().startsWith(QStringLiteral("Royal Flush 250,")));
    window.setTier(strategy::Tier::Full);
    QVERIFY(window.highlightedLine() >= 0);
    const auto& player = *window.charts()->players[1];
    // Bits 0 to 3 set: the first four cards, the four spades, are held at one credit.
    QCOMPARE(int{player.choose(cards).held}, 0b01111);
    // A different table gives a different fingerprint, and at five credits its perfect play
    // returns more.
    QVERIFY(atFive.fingerprint != window.charts()->charts[1].fingerprint);
    QVERIFY(atFive.perfectRate() > window.charts()->charts[1].perfectRate());

    // Drawn, then dealt again at five credits: the table's own charts.
    table.click(table.button("cmdDeal"));
    draws.cards({cards[0], cards[1], cards[2], cards[3], cards[4]});
    table.click(table.button("cmdMaxBet"));
    QCOMPARE(window.windowTitle(), QStringLiteral("Strategy: Double Double Bonus Poker 10/6"));
    QTRY_VERIFY_WITH_TIMEOUT(ready(window), kChartWait);
    QVERIFY(window.charts()->game == ddb);
    // Bits 0 to 2 only: at five credits K♠ Q♠ J♠ are held and the 4♠ is thrown.
    QCOMPARE(int{window.charts()->players[1]->choose(cards).held}, 0b00111);
}

void tst_StrategyWindow::aDamagedChartFileIsMadeAgain()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    cTable table;
    cTableInterface& features = table.window().tableInterface();
    // The first window lives only inside this block, so it is gone before its file is damaged.
    std::vector<std::string> made;
    {
        frmStrategy window(features, nullptr, folder.path());
        QTRY_VERIFY_WITH_TIMEOUT(ready(window), kChartWait);
        for (const auto& line : window.charts()->charts[1].lines)
            made.push_back(line.name);
    }
    // The file is found as the window stores it, by the fingerprint of the game's pay classes and
    // by tier.
    const strategy::cChartCache cache(folder.path().toStdString());
    const analysis::cPayClasses classes(features.game());
    const std::uint64_t fingerprint = strategy::fingerprintOf(classes);
    const auto file = cache.fileOf(fingerprint, strategy::Tier::Full);
    QVERIFY(std::filesystem::exists(file));

    // One line of the file changed: its checksum no longer holds.
    {
        std::fstream damage(file, std::ios::in | std::ios::out | std::ios::binary);
        // Writes at the middle byte: a 4,000-byte file gets '#' at offset 2,000.
        damage.seekp(static_cast<std::streamoff>(std::filesystem::file_size(file) / 2));
        damage.put('#');
    }
    // The damaged file must be refused instead of being read as a chart.
    QVERIFY(!cache.load(strategy::cGameVocabulary(classes), fingerprint, strategy::Tier::Full));

    // A new window on the same folder finds no usable file and must work the chart out again.
    frmStrategy window(features, nullptr, folder.path());
    QTRY_VERIFY_WITH_TIMEOUT(ready(window), kChartWait);
    std::vector<std::string> again;
    for (const auto& line : window.charts()->charts[1].lines)
        again.push_back(line.name);
    // The chart made again has the same lines as the first.
    QCOMPARE(again, made);
    const auto reread = cache.load(strategy::cGameVocabulary(classes), fingerprint, strategy::Tier::Full);
    // The fresh chart is written back, so the cache reads it again.
    QVERIFY(reread);
    QCOMPARE(reread->lines.size(), made.size());
}

void tst_StrategyWindow::buttonAndKeyOpenOneWindow()
{
    cTable table;
    // No window exists yet; the feature is given the function that opens one when asked.
    auto* feature = new cStrategyFeature(table.window().tableInterface(), &openStrategyWindow);
    QPushButton* button = table.button("cmdStrategy");
    QVERIFY(button);
    QCOMPARE(button, feature->strategyButton());
    QVERIFY(button->isVisible());
    // The button sits in the layout's area under and beside the title.
    QCOMPARE(button->geometry(), cTableLayout::area(cTableArea::UnderBesideTitle));
    // The mnemonic comes from the marked letter in the button's text.
    QCOMPARE(QKeySequence::mnemonic(button->text()).toString(), QStringLiteral("Alt+Y"));
    QVERIFY(!feature->strategyWindow());

    table.window().activateWindow();
    // Key clicks only reach the table's shortcuts once its window is active.
    QVERIFY(QTest::qWaitForWindowActive(&table.window()));
    // C is nobody's: Alt+C beside it is Cash Out. Y is the access key's letter.
    QTest::keyClick(&table.window(), Qt::Key_C);
    QVERIFY(!feature->strategyWindow());
    // A plain Y, with no Alt, opens the window.
    QTest::keyClick(&table.window(), Qt::Key_Y);
    // QPointer becomes null once the window is deleted, which the later QTRY_VERIFY relies on.
    QPointer<QWidget> opened = feature->strategyWindow();
    QVERIFY(opened);
    QVERIFY(qobject_cast<frmStrategy*>(opened.data()));
    QVERIFY(opened->isVisible());
    // A tool window of the table: kept above it by the window manager.
    QCOMPARE(opened->windowType(), Qt::Tool);
    QCOMPARE(opened->parentWidget(), &table.window());
    QVERIFY(button->toolTip().endsWith(QStringLiteral("(Y)")));
    // A second request, by the button this time, returns the window already open instead of making
    // another.
    table.click(button);
    QCOMPARE(feature->strategyWindow(), opened.data());
    // Counted among the table window's children, so a second frmStrategy would show up here.
    QCOMPARE(table.window().findChildren<frmStrategy*>().size(), 1);

    opened->close();
    QTRY_VERIFY(!opened);  // deleted once closed, its worker joined
    // Once the window is gone, the feature reports none, so a later request opens a new one.
    QVERIFY(!feature->strategyWindow());
}

// Builds main with an application object and runs every private slot in order, with init before
// each.
QTEST_MAIN(tst_StrategyWindow)
#include "tst_strategywindow.moc"
