// Pay tables at the play table, offscreen: a player's own table played,
// paid, recorded and advised against; the choice with its returns; the
// editor's refusals; damaged stored tables; and the win the balance cannot
// hold.
#include "cModalAnswerer.h"
#include "cScriptedDraws.h"
#include "cTable.h"

#include "analysis/Analysis.h"
#include "drawing/PayTablePicture.h"
#include "drawing/ResultBanner.h"
#include "evaluation/GameCatalogue.h"
#include "history/cAdvisorAnalyst.h"
#include "history/cHistoryFeature.h"
#include "history/cHistoryRecorder.h"
#include "history/frmStatistics.h"
#include "paytables/PayVariants.h"
#include "paytables/RoyalMeterTable.h"
#include "paytablestore/cPayTableStore.h"
#include "paytablewindow/cPayTablesFeature.h"
#include "paytablewindow/frmPayTableEditor.h"
#include "paytablewindow/frmPayTables.h"
#include "settings/GameSettings.h"
#include "table/cDrawnPayTables.h"
#include "table/cTableInterface.h"
#include "trainer/cTrainer.h"
#include "windows/cPictureBox.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QLockFile>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

using Cards = std::array<std::int16_t, 5>;

// A player's Jacks or Better table: a royal of 10,000 per credit (50,000 at
// five credits, beyond 16 bits) and jacks or better paying 2.
paytables::PlayerTable riverside()
{
    // Nine pays in Jacks or Better line order; with Jacks or Better at 2 a credit, a held pair of
    // jacks at five credits pays 10 where the designed 9/6 pays 5.
    return {constants::kJacksOrBetter, "Riverside", {10000, 50, 25, 9, 6, 4, 3, 2, 2}};
}

// Removes the player's tables and the royal-meter setting, then writes the settings out, so each
// test starts with no stored tables and no meter.
void clearPayTableStore()
{
    const std::unique_ptr<QSettings> settings = openGameSettings();
    // endGroup leaves the group the opened settings start in, so the names removed below are
    // top-level keys.
    settings->endGroup();
    settings->remove(cPayTableStore::kGroup);
    settings->remove(QStringLiteral("RoyalMeter"));
    writeGameSettings(*settings);
}

// Stored entries of the player's tables as raw texts.
void storeTableTexts(const QStringList& texts)
{
    // Writes the texts as a settings array named "Tables" in the store's group, each entry under
    // "text", so entries can be stored that writePlayerTable would never produce.
    const std::unique_ptr<QSettings> settings = openGameSettings();
    settings->endGroup();
    settings->beginGroup(cPayTableStore::kGroup);
    // beginWriteArray records the count as well as the entries; QSettings writes the changes out
    // when the object is destroyed at the end of the function.
    settings->beginWriteArray(QStringLiteral("Tables"), static_cast<int>(texts.size()));
    for (int i = 0; i < texts.size(); ++i) {
        settings->setArrayIndex(i);
        settings->setValue(QStringLiteral("text"), texts[i]);
    }
    settings->endArray();
}

// The rows of a history file, as text.
QStringList historyRows(const QString& path, const QString& sql)
{
    // Runs one query on a SQLite file and returns each row as its column values joined by '|', as
    // in "Royal Flush|50000|..."; a file that cannot be opened gives an empty list.
    QStringList rows;
    {
        // A connection of its own name, so the application's default connection is left alone.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("paytables-test"));
        db.setDatabaseName(path);
        if (db.open()) {
            QSqlQuery q(db);
            q.exec(sql);
            while (q.next()) {
                QStringList row;
                for (int c = 0; c < q.record().count(); ++c)
                    row << q.value(c).toString();
                rows << row.join(QLatin1Char('|'));
            }
        }
        db.close();
    }
    // Removed only after the inner block, when db and the query no longer exist; Qt warns when a
    // connection still in use is removed.
    QSqlDatabase::removeDatabase(QStringLiteral("paytables-test"));
    return rows;
}

}  // namespace

// Qt Test runs the private slots as test functions in the order they are declared, calling init
// before each; the tests build a table and a pay-tables feature, play scripted hands, and read
// back what was stored, drawn and recorded.
class tst_PayTables : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void aPlayersTableIsPaidRecordedAndAdvisedAtTheTable();
    void theChoiceShowsReturnsAndPlaysAVariantPerGame();
    void damagedStoredTablesAreSkippedWithANote();
    void storedCountOfTablesIsBounded_data();
    void storedCountOfTablesIsBounded();
    void aPlayersTableWithTheDesignedPaysIsRecordedUnderItsName();
    void editorRefusesWhatTheChecksRefuse_data();
    void editorRefusesWhatTheChecksRefuse();
    void aFamilysTableIsChosenAtItsBaseGamesSelectorAndPlayedByItsRules();
    void theReturnBelowFiveCreditsIsShownBesideTheReturnAtFive();
    void theEditorsFiveCreditRoyalTickIsSavedAndPaysByTheBet();
    void aRoyalMeterIsShownPaidRecordedAndKept();
    // Last: it leaves a settings file that was damaged, whose repair the
    // next table reports.
    void theAnalyzerPlaysStoredTablesWithoutTouchingTheStore();

private:
    // The settings folder for the whole run; QTemporaryDir deletes it when the test object goes.
    QTemporaryDir m_settings;
};

// Runs once: hands the temporary folder to useSettingsFolder before any table exists, and moves
// into the game's folder so that relative artwork paths such as "Cards/back.gif" resolve.
void tst_PayTables::initTestCase()
{
    QVERIFY(m_settings.isValid());
    useSettingsFolder(m_settings.path());
    QVERIFY2(QDir::setCurrent(QStringLiteral(QUINTARA_GAME_DIR)), QUINTARA_GAME_DIR);
    QVERIFY2(QFileInfo::exists(QStringLiteral("Cards/back.gif")), "the artwork is not built");
}

// Runs before every test. The first value stored is the balance a new table starts with, 100 here,
// as the first test's 100 − 5 + 10 = 105 shows; then the store of the player's tables is emptied.
void tst_PayTables::init()
{
    storeEntries(QStringLiteral("100"), QStringLiteral("0"));
    clearPayTableStore();
}

// A table of the player's own, chosen before the table opens, is played, drawn, advised, paid past
// the balance's 16-bit limit, recorded with its pays and shown in the statistics.
void tst_PayTables::aPlayersTableIsPaidRecordedAndAdvisedAtTheTable()
{
    const paytables::PlayerTable own = riverside();
    // Stored and chosen before the table is built, so the feature plays it as it starts, with no
    // click.
    cPayTableStore::writeTables({own});
    cPayTableStore::setChosen(constants::kJacksOrBetter, QStringLiteral("Riverside"));

    cTable table;
    cTableInterface& face = table.window().tableInterface();
    auto* feature = new cPayTablesFeature(face);
    auto* trainer = new cTrainer(face);
    QTemporaryDir folder;
    const QString historyPath = folder.filePath(QStringLiteral("history.sqlite"));
    cHistoryFeature history(face, historyPath, std::make_shared<cAdvisorAnalyst>());
    // No stored table was damaged, so there is nothing to tell the player.
    QVERIFY(feature->notes().isEmpty());

    // The stored choice is played, and its picture drawn for the screen.
    const cGame game = own.game();
    QCOMPARE(face.payTableName(), QStringLiteral("Riverside"));
    QVERIFY(face.game() == game);
    // The picture reaches the box only after it is drawn, so the test waits for the drawing and
    // then for the box before comparing.
    table.window().drawnPayTables().waitUntilDrawn();
    QTRY_VERIFY(!table.box(QStringLiteral("picPayTable"))->picture().isNull());
    // The expected picture is drawn directly from the title, this table's pays, a bet of 1 and the
    // window's pixel ratio, so any other table would differ.
    QCOMPARE(table.box(QStringLiteral("picPayTable"))->picture(),
             drawing::payTablePicture("Jacks or Better Riverside", game.payTable, 1,
                                      table.window().devicePixelRatioF()));

    // Screen readers hear the table on show, not the designed one.
    cPictureBox* payTable = table.box(QStringLiteral("picPayTable"));
    QCOMPARE(payTable->accessibleName(), QStringLiteral("Pay table, Jacks or Better Riverside, bet 1 credit"));
    QVERIFY2(payTable->accessibleDescription().startsWith(QStringLiteral("Royal Flush pays 10000;"))
                 && payTable->accessibleDescription().endsWith(QStringLiteral("Jacks or Better pays 2")),
             qPrintable(payTable->accessibleDescription()));

    QSignalSpy settled(&face, &cTableInterface::handSettled);
    cScriptedDraws draws;
    // A pair of jacks pays this table's 2 a credit.
    draws.cards({deckIndex(11, 1), deckIndex(11, 2), deckIndex(3, 3), deckIndex(7, 4), deckIndex(9, 1)});
    // Max Bet stakes five credits and deals; with all five held, Deal keeps the pair. 2 × 5 = 10,
    // so the balance goes 100 − 5 + 10 = 105.
    table.click(table.button("cmdMaxBet"));
    for (int i = 0; i < 5; ++i)
        face.holdCard(i);
    table.click(table.button("cmdDeal"));
    QCOMPARE(settled.size(), 1);
    QCOMPARE(settled.back().front().value<cHandSnapshot>().payout, 10);  // the designed table pays 5
    QCOMPARE(table.state().credits(), std::int16_t{105});

    // The hint advises for this table, which holds three to the royal where
    // the designed table keeps the jacks.
    const Cards dealt{deckIndex(1, 1), deckIndex(13, 1), deckIndex(12, 1), deckIndex(11, 2), deckIndex(11, 3)};
    // Both tables are asked for the best hold of the same deal; best is a mask with bit i set for
    // holding card i.
    const analysis::HoldAdvice advice = analysis::adviseHold(game, dealt, 0);
    const analysis::HoldAdvice designed = analysis::adviseHold(constants::designedGame(constants::kJacksOrBetter), dealt, 0);
    QVERIFY2(advice.best != designed.best, "the deal tells the two tables' advice apart");
    draws.cards({dealt[0], dealt[1], dealt[2], dealt[3], dealt[4]});
    // The second Max Bet takes five of the 105 credits and deals the scripted cards.
    table.click(table.button("cmdMaxBet"));
    QCOMPARE(table.state().credits(), std::int16_t{100});
    // Each lblBest_i label is visible just when bit i of the advised mask is set.
    QVERIFY(trainer->showHint());
    for (int i = 0; i < 5; ++i)
        QCOMPARE(table.window().findChild<QLabel*>(QStringLiteral("lblBest_%1").arg(i))->isVisibleTo(&table.window()),
                 bool((advice.best >> i) & 1u));

    // Held as advised, the draw makes the royal: 10,000 a credit, 50,000 for
    // five, which the balance cannot hold: it takes what it can and the
    // player is told the rest.
    for (int i = 0; i < 5; ++i) {
        // Holds the cards the advice marks; the two scripted cards below come in for the two not
        // held.
        if ((advice.best >> i) & 1u)
            face.holdCard(i);
    }
    // The answerer expects one message box and answers it when it shows; the test waits until it
    // has.
    cModalAnswerer answers;
    answers.expectMessage();
    draws.cards({deckIndex(11, 1), deckIndex(10, 1)});
    table.click(table.button("cmdDeal"));
    QTRY_VERIFY(answers.allAnswered());
    QCOMPARE(settled.size(), 2);
    const auto hand = settled.back().front().value<cHandSnapshot>();
    QCOMPARE(hand.result, std::string("Royal Flush"));
    QCOMPARE(hand.payout, 50000);
    // After the bet the balance is 100, and a 16-bit balance holds at most 32767, so 32767 − 100 =
    // 32667 is credited and 100 + 50000 − 32767 = 17333 is paid beyond it.
    QCOMPARE(hand.paidBeyond, 100 + 50000 - 32767);
    QCOMPARE(table.state().credits(), std::int16_t{32767});
    // The last-win label shows the whole win, not the part credited.
    QCOMPARE(table.text("lblLastWin"), QStringLiteral("50000"));
    QCOMPARE(answers.messages().size(), 1);
    // The message must give the win, the part credited and the part paid beyond.
    QVERIFY2(answers.messages().front().contains(QStringLiteral("50000"))
                 && answers.messages().front().contains(QString::number(32767 - 100))
                 && answers.messages().front().contains(QString::number(100 + 50000 - 32767)),
             qPrintable(answers.messages().front()));
    QVERIFY(answers.problems().isEmpty());

    // The history keeps the table, its pays, the part paid by hand, and the
    // holds valued against this table.
    history.recorder().waitForIdle();
    // The recorder writes in the background; waiting for it to go idle lets the file be read with
    // both hands in it.
    const QStringList rows = historyRows(
        historyPath, QStringLiteral("SELECT result, payout, paid_beyond, pay_table, pays, ev_best FROM hands ORDER BY id"));
    QCOMPARE(rows.size(), 2);
    // The first hand: a pair paying 10, nothing paid beyond, under the table's name.
    QVERIFY(rows[0].startsWith(QStringLiteral("Jacks or Better|10|0|Riverside|")));
    const QStringList royal = rows[1].split(QLatin1Char('|'));
    // Pays are recorded in line order, separated by commas, as the table had them.
    QCOMPARE(royal.mid(0, 5), (QStringList{QStringLiteral("Royal Flush"), QStringLiteral("50000"),
                                           QString::number(100 + 50000 - 32767), QStringLiteral("Riverside"),
                                           QStringLiteral("10000,50,25,9,6,4,3,2,2")}));
    // The recorded value of the best hold equals this table's advice and is far from the designed
    // table's, so holds are valued against the table played.
    QVERIFY(qAbs(royal[5].toDouble() - advice.evBest()) < 1e-9);
    QVERIFY(qAbs(royal[5].toDouble() - designed.evBest()) > 1e-3);
    // Totals are kept per game and table, the table's name in brackets after the game's.
    QCOMPARE(historyRows(historyPath, QStringLiteral("SELECT game, hands FROM game_totals")),
             QStringList{QStringLiteral("Jacks or Better (Riverside)|2")});

    // The statistics name the table and set perfect play of this table beside it.
    history.showStatistics();
    frmStatistics* statistics = history.statisticsWindow();
    QVERIFY(statistics);
    auto* allTime = statistics->findChild<QTableWidget*>(QStringLiteral("tblAllTime"));
    // The return of perfect play for this table, as a percentage with two decimals.
    const QString perfect =
        QStringLiteral("%1 %").arg(100.0 * analysis::gameReturn(game).value, 0, 'f', 2);
    // The column headed "Perfect play", wherever the figures place it.
    int perfectColumn = -1;
    // The column is found by its header; if more than one matched, the last would be taken.
    for (int c = 0; c < allTime->columnCount(); ++c) {
        if (allTime->horizontalHeaderItem(c) && allTime->horizontalHeaderItem(c)->text() == QStringLiteral("Perfect play"))
            perfectColumn = c;
    }
    QVERIFY(perfectColumn >= 0);
    // The figure is worked out in the background, so this waits up to 30 seconds; an empty cell
    // reads as empty text and the wait goes on.
    QTRY_COMPARE_WITH_TIMEOUT(allTime->item(0, perfectColumn) ? allTime->item(0, perfectColumn)->text() : QString(),
                              perfect, 30000);
    QCOMPARE(allTime->item(0, 0)->text(), QStringLiteral("Jacks or Better (Riverside)"));
    QCOMPARE(allTime->item(0, 1)->text(), QStringLiteral("2"));
    statistics->close();
}

// Opens the choice window, checks its returns and variances, plays 8/5, and shows the choice kept
// per game, refused during a hand and restored at the next start.
void tst_PayTables::theChoiceShowsReturnsAndPlaysAVariantPerGame()
{
    cTable table;
    cTableInterface& face = table.window().tableInterface();
    auto* feature = new cPayTablesFeature(face);
    // With nothing stored, the table plays the designed Jacks or Better table, named 9/6.
    QCOMPARE(face.payTableName(), QStringLiteral("9/6"));
    QVERIFY(face.game() == constants::designedGame(constants::kJacksOrBetter));
    QSignalSpy changed(&face, &cTableInterface::gameChanged);

    bool checked = false;
    // choiceOpening hands over the window as it opens; the zero-delay single shot runs once the
    // window's event loop turns, which happens before click() returns, since checked is already
    // true right after it.
    connect(feature, &cPayTablesFeature::choiceOpening, this, [&](QWidget* widget) {
        QTimer::singleShot(0, widget, [&, widget] {
            auto* choice = static_cast<frmPayTables*>(widget);
            QTableWidget* list = choice->list();
            const QStringList names = choice->names();
            // The first six names follow the catalogue's order of Jacks or Better tables.
            QCOMPARE(names.mid(0, 6), (QStringList{"9/6", "9/5", "8/6", "8/5", "7/5", "6/5"}));
            // The row of a name in the list is its place in names().
            const auto row = [&](const char* name) { return static_cast<int>(names.indexOf(QLatin1String(name))); };
            // Worked out in the background while the window is open.
            QTRY_COMPARE_WITH_TIMEOUT(list->item(row("8/5"), 2)->text(), QStringLiteral("97.30 %"), 60000);
            QCOMPARE(list->item(row("9/6"), 2)->text(), QStringLiteral("99.54 %"));
            // The figure is the variance (squared credits, 4.42 squared for
            // 9/6), and the column says so; the standard deviation is in
            // the tool tip.
            QCOMPARE(list->horizontalHeaderItem(3)->text(), QStringLiteral("Variance"));
            // 4.4175² ≈ 19.514, shown to two decimals as 19.51.
            QCOMPARE(list->item(row("9/6"), 3)->text(), QStringLiteral("19.51"));
            QCOMPARE(list->item(row("8/5"), 3)->text(), QStringLiteral("19.32"));
            QVERIFY2(list->item(row("9/6"), 3)->toolTip().contains(QStringLiteral("(standard deviation 4.4175)")),
                     qPrintable(list->item(row("9/6"), 3)->toolTip()));
            // select marks the row; clicking Play plays it and closes the window.
            QVERIFY(choice->select(QStringLiteral("8/5")));
            choice->playButton()->click();
            checked = true;
        });
    });
    feature->button()->click();
    QVERIFY(checked);
    QCOMPARE(face.payTableName(), QStringLiteral("8/5"));
    // Exactly one game change: the choice of 8/5.
    QCOMPARE(changed.size(), 1);
    // The choice is stored under the game's code.
    QCOMPARE(cPayTableStore::chosen(constants::kJacksOrBetter), std::optional<QString>(QStringLiteral("8/5")));
    // 8/5 pays 8 a credit for a full house, where 9/6 pays 9.
    QCOMPARE(face.game().payout("Full House", 1), std::int16_t{8});

    // Each game keeps its own table: Deuces Wild plays its designed one, and
    // Jacks or Better comes back to 8/5.
    table.click(table.selector(constants::kDeucesWild));
    QCOMPARE(face.payTableName(), QStringLiteral("full pay"));
    table.click(table.selector(constants::kJacksOrBetter));
    QCOMPARE(face.payTableName(), QStringLiteral("8/5"));

    // No other table while a hand is out.
    cScriptedDraws draws;
    // Max Bet deals, so a hand is out until it is drawn.
    table.click(table.button("cmdMaxBet"));
    QVERIFY(table.state().dealt());
    // play refuses to change the table while a hand is out, and 8/5 stays.
    QVERIFY(!feature->play(QStringLiteral("9/6")));
    QCOMPARE(face.payTableName(), QStringLiteral("8/5"));

    // The next start plays the stored choice.
    cTable again;
    // The feature made for the new table reads the stored choice as it starts.
    new cPayTablesFeature(again.window().tableInterface());
    QCOMPARE(again.window().tableInterface().payTableName(), QStringLiteral("8/5"));
}

// Three stored texts, the first cut short and the third naming a game that does not exist; only
// the second is whole. Riverside is still played, and the notes number skipped tables from 1.
void tst_PayTables::damagedStoredTablesAreSkippedWithANote()
{
    storeEntries(QStringLiteral("250"), QStringLiteral("0"));
    const QString good = QString::fromStdString(paytables::writePlayerTable(riverside()));
    // good.left(size − 9) drops the last nine characters, ending the text partway through its last
    // pay line.
    storeTableTexts({good.left(good.size() - 9), good, QString(good).replace(QStringLiteral("game: Jacks or Better"), QStringLiteral("game: Blackjack"))});
    cPayTableStore::setChosen(constants::kJacksOrBetter, QStringLiteral("Riverside"));

    cTable table;
    auto* feature = new cPayTablesFeature(table.window().tableInterface());
    QCOMPARE(feature->playerTables().size(), std::size_t{1});
    QCOMPARE(feature->notes().size(), 2);
    QVERIFY(feature->notes()[0].startsWith(QStringLiteral("Stored table 1 was skipped")));
    QVERIFY(feature->notes()[1].startsWith(QStringLiteral("Stored table 3 was skipped")));
    QCOMPARE(table.window().tableInterface().payTableName(), QStringLiteral("Riverside"));
    // Skipping damaged entries changes neither the balance on the table nor the stored entry
    // storeEntries set to 250.
    QCOMPARE(table.state().credits(), std::int16_t{250});
    QCOMPARE(storedEntry(QStringLiteral("QTR")), std::optional<QString>(QStringLiteral("250")));

    bool shown = false;
    connect(feature, &cPayTablesFeature::choiceOpening, this, [&](QWidget* widget) {
        QTimer::singleShot(0, widget, [&, widget] {
            auto* choice = static_cast<frmPayTables*>(widget);
            // The window shows the note with table 3's text and lists Riverside among the names.
            QVERIFY(choice->note()->isVisibleTo(choice));
            QVERIFY(choice->note()->text().contains(QStringLiteral("Stored table 3 was skipped")));
            QVERIFY(choice->names().contains(QStringLiteral("Riverside")));
            shown = true;
            // reject closes without playing, so the balance stays 250.
            choice->reject();
        });
    });
    feature->openChoice();
    QVERIFY(shown);
    QCOMPARE(table.state().credits(), std::int16_t{250});
}

void tst_PayTables::storedCountOfTablesIsBounded_data()
{
    // count is a string, so counts that are not numbers, such as "many", can be stored.
    QTest::addColumn<QString>("count");  // the stored count, as the settings file has it
    QTest::addColumn<int>("entries");    // tables stored, in places 1 to entries
    QTest::addColumn<int>("read");
    QTest::addColumn<QString>("note");   // the note on the count; empty for none

    const QString beyond = QStringLiteral("The settings file counts %1 tables of your own, more than the 200 that "
                                          "Quintara keeps: only the first 200 places were read, and saving a table "
                                          "keeps only the tables read.");
    const QString notANumber = QStringLiteral("The settings file's count of your own tables (\"%1\") is not a number "
                                              "from 0 to 200: the tables in its first 200 places were read.");
    // A count edited by hand to the largest number: read at once, not two
    // thousand million times.
    QTest::newRow("2147483647") << "2147483647" << 2 << 2 << beyond.arg(QStringLiteral("2147483647"));
    QTest::newRow("100000") << "100000" << 3 << 3 << beyond.arg(QStringLiteral("100000"));
    QTest::newRow("no number") << "many" << 2 << 2 << notANumber.arg(QStringLiteral("many"));
    QTest::newRow("negative") << "-5" << 2 << 2 << notANumber.arg(QStringLiteral("-5"));
    // 201 places stored, 200 read: the count beyond the limit is noted and the 201st table is not
    // read.
    QTest::newRow("one more than kept") << "201" << 201 << 200 << beyond.arg(QStringLiteral("201"));
    // At exactly the limit, no note.
    QTest::newRow("as many as kept") << "200" << 200 << 200 << "";
}

// Writes the entries and their count by hand, so any count can sit beside any number of entries;
// the tables read and the notes must match the row, and at the limit the editor must refuse one
// more table.
void tst_PayTables::storedCountOfTablesIsBounded()
{
    QFETCH(QString, count);
    QFETCH(int, entries);
    QFETCH(int, read);
    QFETCH(QString, note);
    {
        // Inside its own block, so the settings object is destroyed, and its changes written,
        // before readTables reads the file.
        const std::unique_ptr<QSettings> settings = openGameSettings();
        settings->endGroup();
        settings->beginGroup(cPayTableStore::kGroup);
        // Places are numbered from 1, as Qt's settings arrays store them, under "Tables/<i>/text".
        for (int i = 1; i <= entries; ++i) {
            paytables::PlayerTable table = riverside();
            table.name = "Table " + std::to_string(i);
            settings->setValue(QStringLiteral("Tables/%1/text").arg(i), QString::fromStdString(paytables::writePlayerTable(table)));
        }
        // The size is set to the row's raw string, which beginWriteArray could not do for "many"
        // or "-5".
        settings->setValue(QStringLiteral("Tables/size"), count);
    }

    const cPayTableStore::Reading stored = cPayTableStore::readTables();
    QCOMPARE(int(stored.tables.size()), read);
    for (int i = 0; i < read; ++i)
        QCOMPARE(stored.tables[std::size_t(i)].name, "Table " + std::to_string(i + 1));
    // One note, or none when the row expects none.
    QCOMPARE(stored.notes, note.isEmpty() ? QStringList() : QStringList{note});

    // The player sees the note in the Pay Tables window, and a store that
    // holds as many tables as are kept takes no more.
    cTable table;
    auto* feature = new cPayTablesFeature(table.window().tableInterface());
    QCOMPARE(int(feature->playerTables().size()), read);
    bool shown = false;
    connect(feature, &cPayTablesFeature::choiceOpening, this, [&](QWidget* widget) {
        QTimer::singleShot(0, widget, [&, widget] {
            auto* choice = static_cast<frmPayTables*>(widget);
            QCOMPARE(choice->note()->isVisibleTo(choice), !note.isEmpty());
            if (!note.isEmpty())
                QVERIFY2(choice->note()->text().contains(note), qPrintable(choice->note()->text()));
            shown = true;
            choice->reject();
        });
    });
    feature->openChoice();
    QVERIFY(shown);
    // With the store full, saving one more table fails with a message and the store keeps its
    // count.
    if (read == cPayTableStore::kMostTables) {
        frmPayTableEditor editor(*feature, constants::designedGame(constants::kJacksOrBetter), &table.window());
        editor.nameField()->setText(QStringLiteral("One too many"));
        QVERIFY(!editor.save());
        QCOMPARE(editor.message()->text(),
                 QStringLiteral("The table could not be saved: Quintara keeps at most 200 tables of your own"));
        QCOMPARE(int(cPayTableStore::readTables().tables.size()), read);
    }
}

void tst_PayTables::aPlayersTableWithTheDesignedPaysIsRecordedUnderItsName()
{
    // "Mine" pays exactly as the designed 9/6 table: the history still keeps
    // it apart, under its own name; the designed table stays unnamed.
    const cGame& designed = constants::designedGame(constants::kJacksOrBetter);
    const paytables::PlayerTable mine{constants::kJacksOrBetter, "Mine",
                                      paytables::paysOf(constants::kJacksOrBetter, designed.payTable)};
    // The two games compare equal, so only the table's name tells them apart in the history.
    QVERIFY(mine.game() == designed);
    cPayTableStore::writeTables({mine});
    cPayTableStore::setChosen(constants::kJacksOrBetter, QStringLiteral("Mine"));

    cTable table;
    cTableInterface& face = table.window().tableInterface();
    auto* feature = new cPayTablesFeature(face);
    QTemporaryDir folder;
    const QString historyPath = folder.filePath(QStringLiteral("history.sqlite"));
    // No analyst is given to this history; only table names and payouts are read here.
    cHistoryFeature history(face, historyPath, {});
    QCOMPARE(face.payTableName(), QStringLiteral("Mine"));

    cScriptedDraws draws;
    // Deals a pair of jacks and keeps all five: 1 a credit at five credits, a payout of 5 under
    // either table.
    const auto playPairOfJacks = [&] {
        draws.cards({deckIndex(11, 1), deckIndex(11, 2), deckIndex(3, 3), deckIndex(7, 4), deckIndex(9, 1)});
        table.click(table.button("cmdMaxBet"));
        for (int i = 0; i < 5; ++i)
            face.holdCard(i);
        table.click(table.button("cmdDeal"));
    };
    playPairOfJacks();
    // play switches tables between hands, when no hand is out.
    QVERIFY(feature->play(QStringLiteral("9/6")));
    QCOMPARE(face.payTableName(), QStringLiteral("9/6"));
    playPairOfJacks();

    history.recorder().waitForIdle();
    // The player's hand carries "Mine"; the designed table's hand an empty table name.
    QCOMPARE(historyRows(historyPath, QStringLiteral("SELECT pay_table, payout FROM hands ORDER BY id")),
             (QStringList{QStringLiteral("Mine|5"), QStringLiteral("|5")}));
    QCOMPARE(historyRows(historyPath, QStringLiteral("SELECT game, hands FROM game_totals ORDER BY game")),
             (QStringList{QStringLiteral("Jacks or Better|1"), QStringLiteral("Jacks or Better (Mine)|1")}));
}

void tst_PayTables::editorRefusesWhatTheChecksRefuse_data()
{
    // line is the index of the pay field: 0 the royal, 3 Full House, 4 Flush.
    QTest::addColumn<int>("line");        // the pay line typed into, -1 for none
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("saved");
    QTest::addColumn<QString>("said");    // part of the message

    QTest::newRow("a fraction") << 3 << "2.5" << "Mine" << false << "not a whole number";
    QTest::newRow("digit groups") << 0 << "1,000" << "Mine" << false << "not a whole number";
    // A negative pay is refused with a message naming its line, Full House.
    QTest::newRow("negative") << 3 << "-3" << "Mine" << false << "Full House";
    QTest::newRow("above 10,000") << 0 << "10001" << "Mine" << false << "10,000";
    QTest::newRow("empty pay") << 4 << "" << "Mine" << false << "Flush";
    // Full House at 30 above Four of a Kind's 25 breaks the order.
    QTest::newRow("full house above four of a kind") << 3 << "30" << "Mine" << false << "less than";
    QTest::newRow("no name") << -1 << "" << "  " << false << "name";
    QTest::newRow("a catalogue name") << -1 << "" << "8/5" << false << "known table";
    // The player's own Riverside, in small letters with a space after it, is still the same name.
    QTest::newRow("the player's own name again") << -1 << "" << "riverside " << false << "already";
    // Flush at 10 above Full House at 9 only warns: the table is saved, with a note.
    QTest::newRow("flush above full house warns") << 4 << "10" << "Flush Happy" << true << "Note:";
    // The royal typed with spaces around it is read as 10000; the empty expected text matches any
    // message.
    QTest::newRow("royal at the top of the range") << 0 << " 10000 " << "Big Royal" << true << "";
}

// Starts from a store holding Riverside, opens the editor on the designed Jacks or Better table,
// types one pay and the name, and saves; a saved table is the store's second and can be played by
// its name.
void tst_PayTables::editorRefusesWhatTheChecksRefuse()
{
    QFETCH(int, line);
    QFETCH(QString, typed);
    QFETCH(QString, name);
    QFETCH(bool, saved);
    QFETCH(QString, said);

    cPayTableStore::writeTables({riverside()});
    cTable table;
    auto* feature = new cPayTablesFeature(table.window().tableInterface());
    frmPayTableEditor editor(*feature, constants::designedGame(constants::kJacksOrBetter), &table.window());
    // Nine fields, filled from the designed table: Full House at index 3 shows 9.
    QCOMPARE(editor.lines(), 9);
    QCOMPARE(editor.payField(3)->text(), QStringLiteral("9"));
    if (line >= 0)
        editor.payField(line)->setText(typed);
    editor.nameField()->setText(name);

    // save returns whether the table was stored; the message must hold the row's words.
    QCOMPARE(editor.save(), saved);
    QVERIFY2(editor.message()->text().contains(said), qPrintable(editor.message()->text()));
    const cPayTableStore::Reading stored = cPayTableStore::readTables();
    // A refusal leaves only Riverside; a save adds one table at the end.
    QCOMPARE(stored.tables.size(), std::size_t(saved ? 2 : 1));
    if (saved) {
        QCOMPARE(QString::fromStdString(stored.tables.back().name), name.trimmed());
        // The stored pay is the typed text read as a whole number after trimming, so " 10000 " is
        // stored as 10000.
        QCOMPARE(int{stored.tables.back().pays[static_cast<std::size_t>(line)]}, typed.trimmed().toInt());
        // play finds the new table by the name typed, and the table shows the trimmed name.
        QVERIFY(feature->play(name));
        QCOMPARE(table.window().tableInterface().payTableName(), name.trimmed());
    }
}

namespace {

// quintara-analyze run on the test's settings store, as the player would
// run it beside the game.
struct cAnalyzerRun {
    // Stays -1, with both outputs empty, when the program did not finish in time.
    int status = -1;
    QString out;
    QString err;
};

// Starts the analyzer with HOME and XDG_CONFIG_HOME pointing at the test's settings folder, so
// settings looked up through these variables are the test's; a run longer than 60 seconds returns
// the default result, status -1.
cAnalyzerRun runAnalyzer(const QString& configFolder, const QStringList& args)
{
    QProcess analyzer;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), configFolder);
    environment.insert(QStringLiteral("HOME"), configFolder);
    analyzer.setProcessEnvironment(environment);
    analyzer.start(QStringLiteral(QUINTARA_ANALYZE), args);
    if (!analyzer.waitForFinished(60000))
        return {};
    return {analyzer.exitCode(), QString::fromUtf8(analyzer.readAllStandardOutput()),
            QString::fromUtf8(analyzer.readAllStandardError())};
}

// What a look at the store's folder sees: each file with its bytes and time.
QStringList folderState(const QString& folder)
{
    // A snapshot of every file in the folder, hidden ones included, sorted by name: its name,
    // modification time in milliseconds and contents in base64. Two equal snapshots mean no file
    // was added, removed, written or touched.
    QStringList state;
    for (const QFileInfo& info : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name)) {
        QFile file(info.filePath());
        // A file that cannot be opened counts as empty.
        const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        state << info.fileName() + u' ' + QString::number(info.lastModified().toMSecsSinceEpoch()) + u' '
                     + QString::fromLatin1(bytes.toBase64());
    }
    return state;
}

}  // namespace

// The analyzer reads the player's tables while the test holds the store's lock, and changes
// nothing in the folder; with the settings file damaged it reads no table, says so, and exits with
// status 2.
void tst_PayTables::theAnalyzerPlaysStoredTablesWithoutTouchingTheStore()
{
    // Stored as the Pay Tables window stores it, while a copy of the game
    // holds the store's lock for a write of its own.
    cPayTableStore::writeTables({riverside()});
    const QString file = gameSettingsFile();
    const QString folder = QFileInfo(file).absolutePath();
    // The lock a copy of the game would hold while writing; tryLock must succeed, since nothing
    // else holds it.
    QLockFile gameWriting(file + QStringLiteral(".lock"));
    QVERIFY(gameWriting.tryLock());
    const QStringList before = folderState(folder);

    // The variant is named in capitals, and the analyzer finds Riverside all the same.
    const cAnalyzerRun deal = runAnalyzer(m_settings.path(), {QStringLiteral("--variant"), QStringLiteral("RIVERSIDE"),
                                                              QStringLiteral("Jacks or Better"), QStringLiteral("As"),
                                                              QStringLiteral("Ks"), QStringLiteral("Qs"),
                                                              QStringLiteral("Js"), QStringLiteral("Ts")});
    QCOMPARE(deal.status, 0);
    QVERIFY2(deal.out.startsWith(QStringLiteral("Jacks or Better (Riverside, your own table): As Ks Qs Js Ts\n")),
             qPrintable(deal.out + deal.err));
    // The line for keeping all five cards shows 10000, the royal's pay per credit in this table.
    QVERIFY2(deal.out.contains(QStringLiteral("    1     10000.000000  As Ks Qs Js Ts\n")), qPrintable(deal.out));
    QCOMPARE(deal.err, QString());
    const cAnalyzerRun listed = runAnalyzer(m_settings.path(), {QStringLiteral("--list-variants"),
                                                                QStringLiteral("--game"), QStringLiteral("Jacks or Better")});
    QCOMPARE(listed.status, 0);
    // The listing gives the player's table with its pays in line order; the snapshot taken next
    // shows that neither run wrote, locked or copied anything, even with the lock held.
    QVERIFY2(listed.out.contains(QStringLiteral("  Riverside     10000,50,25,9,6,4,3,2,2")), qPrintable(listed.out));
    // Nothing written, locked or copied: the folder is as it was.
    QCOMPARE(folderState(folder), before);
    // Released before the file is damaged.
    gameWriting.unlock();

    // A damaged store is not read (and not repaired from here): a note says so.
    {
        // Appends a second store section whose text value opens a quote and never closes it,
        // damaging the file.
        QFile damaged(file);
        QVERIFY(damaged.open(QIODevice::Append));
        damaged.write("[PayTables]\nTables\\1\\text=\"Quintara pay table 1\n");
    }
    const QStringList damagedBefore = folderState(folder);
    const cAnalyzerRun refused = runAnalyzer(m_settings.path(), {QStringLiteral("--game"), QStringLiteral("Jacks or Better"),
                                                                 QStringLiteral("--variant"), QStringLiteral("Riverside")});
    // Status 2, a note naming the damaged file, and Riverside not found, since the store was not
    // read.
    QCOMPARE(refused.status, 2);
    QVERIFY2(refused.err.contains(QStringLiteral("quintara-analyze: note: The settings file \"%1\" is damaged").arg(file)),
             qPrintable(refused.err));
    QVERIFY2(refused.err.contains(QStringLiteral("has no pay table named \"Riverside\"")), qPrintable(refused.err));
    // The damaged file is left as it was, not repaired.
    QCOMPARE(folderState(folder), damagedBefore);
    clearPayTableStore();
    QFile::remove(file);
}

namespace {

// The catalogue's Double Double Bonus Poker 10/6, used by the tests below; Q_ASSERT stops a debug
// build if it is missing.
const paytables::PayVariant& doubleDouble106()
{
    const paytables::PayVariant* variant =
        paytables::findVariant(constants::kDoubleDoubleBonusPoker, "10/6");
    Q_ASSERT(variant);
    return *variant;
}

// A return as a percentage with two decimals: 9954 over 10000 gives "99.54 %".
QString percent(const analysis::GameReturn& figures)
{
    return QStringLiteral("%1 %").arg(100.0 * static_cast<double>(figures.numerator)
                                          / static_cast<double>(figures.denominator),
                                      0, 'f', 2);
}

}  // namespace

// A family's table appears in its base game's choice under a heading; once chosen it is played at
// that selector by the family's rules, drawn, paid, recorded, and restored at the next start.
void tst_PayTables::aFamilysTableIsChosenAtItsBaseGamesSelectorAndPlayedByItsRules()
{
    // The game the 10/6 family table makes, rules and pays, to compare the table's game with.
    const cGame ddb = paytables::gameOf(doubleDouble106());
    {
        cTable table;
        cTableInterface& face = table.window().tableInterface();
        auto* feature = new cPayTablesFeature(face);
        QTemporaryDir folder;
        const QString historyPath = folder.filePath(QStringLiteral("history.sqlite"));
        cHistoryFeature history(face, historyPath, std::make_shared<cAdvisorAnalyst>());
        // Families are offered at their base game's selector, so the table moves to Double Bonus
        // Poker first.
        table.click(table.selector(constants::kDoubleBonusPoker));

        // Double Bonus Poker's own tables, then each family played with its
        // cards under a heading of its name; Bonus Poker's selector lists its
        // own families, Jacks or Better none.
        bool listed = false;
        connect(feature, &cPayTablesFeature::choiceOpening, this, [&](QWidget* widget) {
            QTimer::singleShot(0, widget, [&, widget] {
                // QCOMPARE and QVERIFY return from the function they stand in when they fail;
                // inside this lambda a failure returns only from it, leaving listed false so the
                // window can be closed below.
                [&] {
                auto* choice = static_cast<frmPayTables*>(widget);
                // The game's own tables first, then each family's tables with the family's name
                // before the table's.
                QCOMPARE(choice->names(),
                         (QStringList{"10/7", "9/7", "9/6", "Double Double Bonus Poker 10/6",
                                      "Double Double Bonus Poker 9/6", "Double Double Bonus Poker 9/5",
                                      "Triple Double Bonus Poker 9/7"}));
                QStringList headings;
                QTableWidget* list = choice->list();
                for (int row = 0; row < list->rowCount(); ++row) {
                    QTableWidgetItem* item = list->item(row, 0);
                    // A heading row cannot be selected and spans every column.
                    if (!(item->flags() & Qt::ItemIsSelectable)) {
                        headings << item->text();
                        QCOMPARE(list->columnSpan(row, 0), list->columnCount());
                    }
                }
                QCOMPARE(headings, (QStringList{"Double Double Bonus Poker", "Triple Double Bonus Poker"}));
                // Under its heading a table goes by its own name.
                const int row = list->row(list->findItems(QStringLiteral("10/6"), Qt::MatchEndsWith).front());
                // The cell's text ends in "10/6"; the full name, the one select and play take, is
                // kept in the item's user role.
                QCOMPARE(list->item(row, 0)->data(Qt::UserRole).toString(),
                         QStringLiteral("Double Double Bonus Poker 10/6"));
                // Pays in line order, with ", " between them.
                QCOMPARE(list->item(row, 1)->text(), QStringLiteral("800, 50, 400, 160, 160, 80, 50, 10, 6, 4, 3, 1, 1"));
                QVERIFY(choice->select(QStringLiteral("Double Double Bonus Poker 10/6")));
                choice->playButton()->click();
                listed = true;
                }();
                // A failed check leaves the window: the test goes on to report it.
                if (!listed)
                    widget->close();
            });
        });
        feature->button()->click();
        QVERIFY(listed);

        // Played at the Double Bonus selector by the family's rules and table,
        // and remembered under the family's name.
        QCOMPARE(face.currentGame(), constants::kDoubleBonusPoker);
        // The selector stays Double Bonus Poker while the game is the family's; the table's short
        // name is shown, and the choice is stored under the full name.
        QVERIFY(face.game() == ddb);
        QCOMPARE(face.payTableName(), QStringLiteral("10/6"));
        QCOMPARE(cPayTableStore::chosen(constants::kDoubleBonusPoker),
                 std::optional<QString>(QStringLiteral("Double Double Bonus Poker 10/6")));
        table.window().drawnPayTables().waitUntilDrawn();
        QTRY_VERIFY(!table.box(QStringLiteral("picPayTable"))->picture().isNull());
        QCOMPARE(table.box(QStringLiteral("picPayTable"))->picture(),
                 drawing::payTablePicture("Double Double Bonus Poker 10/6", ddb.payTable, 1,
                                          table.window().devicePixelRatioF()));
        cPictureBox* payTable = table.box(QStringLiteral("picPayTable"));
        QCOMPARE(payTable->accessibleName(), QStringLiteral("Pay table, Double Double Bonus Poker 10/6, bet 1 credit"));
        // At one credit the royal pays 250.
        QVERIFY2(payTable->accessibleDescription().startsWith(
                     QStringLiteral("Royal Flush pays 250; Straight Flush pays 50; Four Aces with 2, 3 or 4 pays 400;")),
                 qPrintable(payTable->accessibleDescription()));

        // Four aces with a deuce: the family's hand, its banner drawn at run
        // time, its pay, its name read to screen readers.
        QSignalSpy settled(&face, &cTableInterface::handSettled);
        cScriptedDraws draws;
        // Four aces and a deuce, all held: the family's hand at 400 a credit, 2000 at five
        // credits, so the balance is 100 − 5 + 2000 = 2095.
        draws.cards({deckIndex(1, 1), deckIndex(1, 2), deckIndex(1, 3), deckIndex(1, 4), deckIndex(2, 1)});
        table.click(table.button("cmdMaxBet"));
        for (int i = 0; i < 5; ++i)
            face.holdCard(i);
        table.click(table.button("cmdDeal"));
        QCOMPARE(settled.size(), 1);
        const auto hand = settled.back().front().value<cHandSnapshot>();
        QCOMPARE(hand.result, std::string("Four Aces with 2, 3 or 4"));
        QCOMPARE(hand.payout, 2000);
        QCOMPARE(table.state().credits(), std::int16_t{100 - 5 + 2000});
        cPictureBox* banner = table.box(QStringLiteral("hand1Results"));
        QVERIFY(banner->isVisibleTo(&table.window()));
        // No banner file exists for this hand, so the banner shown must be the one drawn from its
        // text at scale 1.0.
        QVERIFY(!drawing::hasBannerFile("Four Aces with 2, 3 or 4"));
        QCOMPARE(banner->picture(), drawing::resultBanner("Four Aces with 2, 3 or 4", 1.0));
        QVERIFY2(banner->accessibleName().startsWith(QStringLiteral("Four Aces with 2, 3 or 4, 2000")),
                 qPrintable(banner->accessibleName()));
        // After Max Bet the name read to screen readers gives the bet of five credits.
        QCOMPARE(payTable->accessibleName(), QStringLiteral("Pay table, Double Double Bonus Poker 10/6, bet 5 credits"));

        // The history names the family and its table; the statistics list
        // them under the family's name, valued by the family's rules.
        history.recorder().waitForIdle();
        // The hand is recorded under the family's name, the table's short name and its pays.
        QCOMPARE(historyRows(historyPath, QStringLiteral("SELECT game, pay_table, result, payout, pays FROM hands")),
                 QStringList{QStringLiteral("Double Double Bonus Poker|10/6|Four Aces with 2, 3 or 4|2000|"
                                            "800,50,400,160,160,80,50,10,6,4,3,1,1")});
        QCOMPARE(historyRows(historyPath, QStringLiteral("SELECT game, hands FROM game_totals")),
                 QStringList{QStringLiteral("Double Double Bonus Poker (10/6)|1")});
        history.showStatistics();
        frmStatistics* statistics = history.statisticsWindow();
        QVERIFY(statistics);
        auto* allTime = statistics->findChild<QTableWidget*>(QStringLiteral("tblAllTime"));
        int perfectColumn = -1;
        for (int c = 0; c < allTime->columnCount(); ++c) {
            if (allTime->horizontalHeaderItem(c) && allTime->horizontalHeaderItem(c)->text() == QStringLiteral("Perfect play"))
                perfectColumn = c;
        }
        QVERIFY(perfectColumn >= 0);
        // The family's perfect-play return, worked out in the background: up to 30 seconds.
        QTRY_COMPARE_WITH_TIMEOUT(allTime->item(0, perfectColumn) ? allTime->item(0, perfectColumn)->text() : QString(),
                                  QStringLiteral("100.07 %"), 30000);
        QCOMPARE(allTime->item(0, 0)->text(), QStringLiteral("Double Double Bonus Poker (10/6)"));
        statistics->close();

        // Another selector plays its own game; back at Double Bonus, the family.
        table.click(table.selector(constants::kJacksOrBetter));
        // Each selector keeps its own choice: Jacks or Better plays its designed table, and back
        // at Double Bonus the family table plays again.
        QVERIFY(face.game() == constants::designedGame(constants::kJacksOrBetter));
        table.click(table.selector(constants::kDoubleBonusPoker));
        QVERIFY(face.game() == ddb);
    }

    // The next start plays it again at the Double Bonus selector.
    cTable again;
    cTableInterface& face = again.window().tableInterface();
    auto* feature = new cPayTablesFeature(face);
    // The stored choice names a catalogue table, so nothing is skipped and there are no notes.
    QVERIFY(feature->notes().isEmpty());
    again.click(again.selector(constants::kDoubleBonusPoker));
    QVERIFY(face.game() == ddb);
    QCOMPARE(face.payTableName(), QStringLiteral("10/6"));
    // Tables of two families may share a name: each is played by its own.
    QVERIFY(feature->play(QStringLiteral("9/6")));
    // A plain "9/6" at this selector is Double Bonus Poker's own; with the family's name in front,
    // matched regardless of capitals, it is the family's, and the choice is stored with the
    // catalogue's capitals.
    QVERIFY(face.game() == paytables::gameOf(*paytables::findVariant(constants::kDoubleBonusPoker, "9/6")));
    QVERIFY(feature->play(QStringLiteral("double double bonus poker 9/6")));
    QVERIFY(face.game() == paytables::gameOf(*paytables::findVariant(constants::kDoubleDoubleBonusPoker, "9/6")));
    QCOMPARE(cPayTableStore::chosen(constants::kDoubleBonusPoker),
             std::optional<QString>(QStringLiteral("Double Double Bonus Poker 9/6")));
    // A family is played only at its base game's selector.
    again.click(again.selector(constants::kBonusPoker));
    // Double Double Bonus Poker is offered only at Double Bonus Poker's selector, so play refuses
    // it here, while a family of Bonus Poker is accepted and plays by its own rules.
    QVERIFY(!feature->play(QStringLiteral("Double Double Bonus Poker 10/6")));
    QVERIFY(feature->play(QStringLiteral("Bonus Poker Deluxe 9/6")));
    QCOMPARE(face.game().rules.code, constants::kBonusPokerDeluxe);
    // The interface itself throws when a family's game is chosen at a selector that is not its
    // base game's.
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
                             face.choosePayTable(constants::kJacksOrBetter, ddb, QStringLiteral("10/6")));
}

// For a table with the five-credit royal, the column of returns at one to four credits shows the
// return of the game as paid at one credit, which differs from the return at five; for a table
// paying alike at every bet the two columns agree.
void tst_PayTables::theReturnBelowFiveCreditsIsShownBesideTheReturnAtFive()
{
    cTable table;
    cTableInterface& face = table.window().tableInterface();
    auto* feature = new cPayTablesFeature(face);
    table.click(table.selector(constants::kDoubleBonusPoker));
    const cGame ddb = paytables::gameOf(doubleDouble106());
    const cGame designed = constants::designedGame(constants::kDoubleBonusPoker);
    bool checked = false;
    connect(feature, &cPayTablesFeature::choiceOpening, this, [&](QWidget* widget) {
        QTimer::singleShot(0, widget, [&, widget] {
            [&] {
            auto* choice = static_cast<frmPayTables*>(widget);
            QTableWidget* list = choice->list();
            QCOMPARE(list->horizontalHeaderItem(4)->text(), QStringLiteral("Return at 1–4 credits"));
            // The row of the item whose text is exactly name.
            const auto row = [&](const QString& name) {
                return list->row(list->findItems(name, Qt::MatchExactly).isEmpty()
                                     ? nullptr
                                     : list->findItems(name, Qt::MatchExactly).front());
            };
            // Found by the full name in the user role, since the cell shows the table under the
            // family's heading.
            int ddbRow = -1;
            for (int r = 0; r < list->rowCount(); ++r) {
                if (list->item(r, 0)->data(Qt::UserRole).toString() == QStringLiteral("Double Double Bonus Poker 10/6"))
                    ddbRow = r;
            }
            QVERIFY(ddbRow >= 0);
            // At one to four credits the royal pays 250 a credit: the
            // analysis of the table at one credit.
            const QString below = percent(analysis::gameReturn(ddb.atBet(1)));
            // atBet(1) gives the game as paid at one credit, where the royal pays 250; the cell
            // fills in once the background work ends.
            QTRY_COMPARE_WITH_TIMEOUT(list->item(ddbRow, 4)->text(), below, 60000);
            QCOMPARE(list->item(ddbRow, 2)->text(), percent(analysis::gameReturn(ddb)));
            QVERIFY(list->item(ddbRow, 4)->text() != list->item(ddbRow, 2)->text());
            // The designed table pays alike at every bet.
            const int designedRow = row(QStringLiteral("10/7  (playing)"));
            // The table in play is listed with "  (playing)" after its name.
            QVERIFY(designedRow >= 0);
            QTRY_COMPARE_WITH_TIMEOUT(list->item(designedRow, 4)->text(), percent(analysis::gameReturn(designed)),
                                      60000);
            // Both columns of the designed table show the same figure.
            QCOMPARE(list->item(designedRow, 4)->text(), list->item(designedRow, 2)->text());
            checked = true;
            }();
            // The window is closed whether or not the checks passed, so click() returns and
            // checked tells the result.
            widget->close();
        });
    });
    feature->button()->click();
    QVERIFY(checked);
}

// The editor's five-credit royal box starts as the table it opens on has it; the tick is stored
// with the table and decides the royal's pay at bets below five.
void tst_PayTables::theEditorsFiveCreditRoyalTickIsSavedAndPaysByTheBet()
{
    cTable table;
    cTableInterface& face = table.window().tableInterface();
    auto* feature = new cPayTablesFeature(face);

    // The designed table pays alike at every bet: unticked. Ticked, the
    // table saved pays the royal 250 a credit below five credits.
    {
        frmPayTableEditor editor(*feature, constants::designedGame(constants::kJacksOrBetter), &table.window());
        QVERIFY(!editor.fiveCreditRoyalBox()->isChecked());
        editor.fiveCreditRoyalBox()->setChecked(true);
        editor.nameField()->setText(QStringLiteral("Casino 9/6"));
        QVERIFY2(editor.save(), qPrintable(editor.message()->text()));
    }
    // A family's table starts from the family's lines and its five-credit
    // royal; unticked, its royal pays 800 a credit at any bet.
    const cGame ddb = paytables::gameOf(doubleDouble106());
    {
        frmPayTableEditor editor(*feature, ddb, &table.window());
        // Thirteen lines, the family's, with the family's hand at index 2.
        QCOMPARE(editor.lines(), 13);
        QCOMPARE(editor.payField(2)->accessibleName(), QStringLiteral("Four Aces with 2, 3 or 4"));
        // The editor starts from the 10/6 table it was opened on.
        QCOMPARE(editor.startList()->currentText(), QStringLiteral("10/6"));
        QVERIFY(editor.fiveCreditRoyalBox()->isChecked());
        editor.fiveCreditRoyalBox()->setChecked(false);
        editor.nameField()->setText(QStringLiteral("Flat royal"));
        QVERIFY2(editor.save(), qPrintable(editor.message()->text()));
    }

    // Read back at the next start, as saved.
    const cPayTableStore::Reading stored = cPayTableStore::readTables();
    QCOMPARE(stored.tables.size(), std::size_t{2});
    QCOMPARE(stored.tables[0].gameCode, constants::kJacksOrBetter);
    QVERIFY(stored.tables[0].fiveCreditRoyal);
    QCOMPARE(stored.tables[1].gameCode, constants::kDoubleDoubleBonusPoker);
    QVERIFY(!stored.tables[1].fiveCreditRoyal);
    // Unticking changes only the rule, not the pays stored: they are the 10/6 table's as paysOf
    // gives them.
    QCOMPARE(stored.tables[1].pays, paytables::paysOf(constants::kDoubleDoubleBonusPoker, ddb.payTable));

    cTable again;
    cTableInterface& next = again.window().tableInterface();
    auto* restarted = new cPayTablesFeature(next);
    // 250 a credit at one, 250 × 4 = 1000 at four, 800 × 5 = 4000 at five; the other lines are
    // untouched, Full House 9.
    QVERIFY(restarted->play(QStringLiteral("Casino 9/6")));
    QCOMPARE(next.game().win("Royal Flush", 1), 250);
    QCOMPARE(next.game().win("Royal Flush", 4), 1000);
    QCOMPARE(next.game().win("Royal Flush", 5), 4000);
    QCOMPARE(next.game().win("Full House", 1), 9);
    again.click(again.selector(constants::kDoubleBonusPoker));
    // The player's family table is played by the family's name followed by its own, and pays the
    // flat 800 at one credit.
    QVERIFY(restarted->play(QStringLiteral("Double Double Bonus Poker Flat royal")));
    QCOMPARE(next.game().rules.code, constants::kDoubleDoubleBonusPoker);
    QCOMPARE(next.game().win("Royal Flush", 1), 800);
    QCOMPARE(next.game().win("Royal Flush", 5), 4000);
    // The catalogue's table keeps its five-credit royal.
    QVERIFY(restarted->play(QStringLiteral("Double Double Bonus Poker 10/6")));
    QCOMPARE(next.game().win("Royal Flush", 1), 250);
}

// A royal meter typed in dollars is turned into credits, its figures and break-even shown, and
// cash-back added; the game in play then pays the meter at five credits, and meter, cash-back and
// unit are kept across starts until cleared.
void tst_PayTables::aRoyalMeterIsShownPaidRecordedAndKept()
{
    // 8/5 Jacks or Better on a quarter machine whose royal meter shows
    // $2,200: 1,760 per credit at five credits.
    const paytables::PayVariant* eightFive = paytables::findVariant(constants::kJacksOrBetter, "8/5");
    QVERIFY(eightFive);
    const cGame base = paytables::gameOf(*eightFive);
    // $2,200 at $0.25 a credit is 8,800 credits; over five credits, 1,760 a credit.
    const analysis::RoyalMeter meter = analysis::RoyalMeter::perCredit(1760);
    // 5000 millionths, 0.5 %, added to a return as 0.005.
    const analysis::CashBack cashBack{5000};
    const analysis::MeterReturn atMeter = analysis::returnAtRoyalMeter(base, meter);
    const analysis::MeterReturn withCashBack = analysis::returnAtRoyalMeter(base, meter, cashBack);
    // Formats a return as a percentage with two decimals; the check after it needs the two figures
    // to print apart, or the label checks below could not tell one from the other.
    const auto percentOf = [](double value) { return QStringLiteral("%1 %").arg(100.0 * value, 0, 'f', 2); };
    // The figures the library gives tell the two plays apart.
    QVERIFY(percentOf(atMeter.value) != percentOf(atMeter.baseStrategyValue));

    cTable table;
    cTableInterface& face = table.window().tableInterface();
    auto* feature = new cPayTablesFeature(face);
    QTemporaryDir folder;
    const QString historyPath = folder.filePath(QStringLiteral("history.sqlite"));
    cHistoryFeature history(face, historyPath, std::make_shared<cAdvisorAnalyst>());
    QVERIFY(feature->play(QStringLiteral("8/5")));
    // No cash-back until one is typed.
    QCOMPARE(feature->cashBack().millionths, std::int64_t{0});

    // A hand at the table's own royal first.
    cScriptedDraws draws;
    // Ten scripted cards; no card is held, so Deal replaces all five and the hand wins nothing,
    // recorded with no meter.
    draws.cards({deckIndex(3, 1), deckIndex(5, 2), deckIndex(7, 3), deckIndex(9, 4), deckIndex(12, 1),
                 deckIndex(4, 2), deckIndex(6, 3), deckIndex(8, 4), deckIndex(10, 1), deckIndex(13, 2)});
    table.click(table.button("cmdMaxBet"));
    table.click(table.button("cmdDeal"));
    QVERIFY(!table.state().dealt());

    bool checked = false;
    connect(feature, &cPayTablesFeature::choiceOpening, this, [&](QWidget* widget) {
        QTimer::singleShot(0, widget, [&, widget] {
            [&] {
                auto* choice = static_cast<frmPayTables*>(widget);
                // Typed in dollars with the value of a credit.
                choice->meterUnitBox()->setCurrentIndex(1);
                // Index 1 of the unit box is dollars, which brings up the credit value box.
                QVERIFY(choice->creditValueBox()->isVisibleTo(choice));
                choice->creditValueBox()->setValue(0.25);
                choice->meterBox()->setValue(2200.0);
                // What is typed is read back as the meter of 1,760 per credit.
                QCOMPARE(choice->typedMeter(), meter);
                QVERIFY(choice->setMeter());
                // The figures are worked out in the background, so this waits up to 60 seconds.
                QTRY_VERIFY_WITH_TIMEOUT(choice->meterFigures().has_value(), 60000);
                const QString shown = choice->meterFiguresLabel()->text();
                QVERIFY2(shown.contains(QStringLiteral("<b>%1</b> with play re-optimised").arg(percentOf(atMeter.value)))
                             && shown.contains(QStringLiteral("%1 with the table's own perfect strategy")
                                                   .arg(percentOf(atMeter.baseStrategyValue)))
                             && shown.contains(QStringLiteral("1,760 per credit (8,800 at five credits)")),
                         qPrintable(shown));
                const std::optional<analysis::RoyalMeter> breakEven = analysis::breakEvenRoyalMeter(base);
                QVERIFY(breakEven);
                QCOMPARE(choice->meterFigures()->breakEven, breakEven);
                // The break-even meter in English digits, with one decimal when its tenths do not
                // make whole credits and none otherwise.
                QVERIFY2(shown.contains(QStringLiteral("Break-even meter: <b>%1</b> per credit")
                                            .arg(QLocale(QLocale::English).toString(breakEven->credits(), 'f',
                                                                                   breakEven->tenths % 10 ? 1 : 0))),
                         qPrintable(shown));
                // The cash-back is added to the meter's figures and to the list.
                const QStringList names = choice->names();
                // The row of 8/5, the table in play.
                const int row = static_cast<int>(names.indexOf(QStringLiteral("8/5")));
                // Waits while the cell still shows "…", until the return is ready.
                QTRY_VERIFY_WITH_TIMEOUT(choice->list()->item(row, 2)->text() != QStringLiteral("…"), 60000);
                const analysis::GameReturn plain = analysis::gameReturn(base);
                QCOMPARE(choice->list()->item(row, 2)->text(), percentOf(plain.value));
                QVERIFY(choice->list()->item(row, 0)->text().endsWith(QStringLiteral("(playing)")));
                // 0.5 in the box is 0.5 %, the 5000 millionths above; the list's return for 8/5
                // rises by 0.005 at once.
                choice->cashBackBox()->setValue(0.5);
                QCOMPARE(feature->cashBack(), cashBack);
                QCOMPARE(choice->list()->item(row, 2)->text(), percentOf(plain.value + 0.005));
                QTRY_VERIFY_WITH_TIMEOUT(choice->meterFigures().has_value(), 60000);
                QCOMPARE(choice->meterFigures()->figures.value, withCashBack.value);
                // The meter's figures with cash-back are those without it plus 0.005.
                QVERIFY(qAbs(withCashBack.value - atMeter.value - 0.005) < 1e-12);
                QVERIFY2(choice->meterFiguresLabel()->text().contains(percentOf(withCashBack.value)),
                         qPrintable(choice->meterFiguresLabel()->text()));
                QCOMPARE(choice->meterFigures()->breakEven, analysis::breakEvenRoyalMeter(base, cashBack));
                checked = true;
            }();
            widget->close();
        });
    });
    feature->button()->click();
    QVERIFY(checked);

    // The game in play pays the meter at five credits, and as any casino
    // table below five.
    QCOMPARE(face.royalMeter(), std::optional<std::int16_t>(1760));
    QVERIFY(face.game() == paytables::withRoyalMeter(base, 1760));
    QCOMPARE(face.payTableName(), QStringLiteral("8/5"));
    // At one credit the royal still pays 250; only five credits are paid from the meter.
    QCOMPARE(face.game().win("Royal Flush", 1), 250);

    // A royal dealt and kept at five credits pays 1,760 x 5.
    QSignalSpy settled(&face, &cTableInterface::handSettled);
    draws.cards({deckIndex(1, 2), deckIndex(13, 2), deckIndex(12, 2), deckIndex(11, 2), deckIndex(10, 2)});
    table.click(table.button("cmdMaxBet"));
    for (int i = 0; i < 5; ++i)
        face.holdCard(i);
    table.click(table.button("cmdDeal"));
    QCOMPARE(settled.size(), 1);
    const auto hand = settled.back().front().value<cHandSnapshot>();
    QCOMPARE(hand.result, std::string("Royal Flush"));
    // 1,760 × 5 = 8800; two Max Bets have taken 10 credits, so 100 − 5 − 5 + 8800 = 8890.
    QCOMPARE(hand.payout, 8800);
    QCOMPARE(table.state().credits(), std::int16_t{100 - 5 - 5 + 8800});

    // The pay table on show is drawn for the meter.
    table.window().drawnPayTables().waitUntilDrawn();
    // The title names the meter, and the picture is drawn for a bet of five, the last bet placed.
    QTRY_COMPARE(table.box(QStringLiteral("picPayTable"))->picture(),
                 drawing::payTablePicture("Jacks or Better 8/5, royal meter 1760", face.game().payTable, 5,
                                          table.window().devicePixelRatioF()));

    // The history keeps the meter of each hand.
    history.recorder().waitForIdle();
    // The first hand has no meter and pays nothing; the second records the meter, its 8800, and
    // pays with the meter in the royal's place.
    QCOMPARE(historyRows(historyPath, QStringLiteral("SELECT coalesce(royal_meter, 'none'), payout, pays FROM hands "
                                                     "ORDER BY id")),
             (QStringList{QStringLiteral("none|0|800,50,25,8,5,4,3,2,1"), QStringLiteral("1760|8800|1760,50,25,8,5,4,3,2,1")}));

    // The meter and the cash-back survive a restart; cleared, the table's
    // own royal comes back, and stays after the next restart.
    {
        cTable again;
        cTableInterface& next = again.window().tableInterface();
        auto* restarted = new cPayTablesFeature(next);
        QCOMPARE(restarted->royalMeter(constants::kJacksOrBetter), std::optional<analysis::RoyalMeter>(meter));
        QCOMPARE(next.royalMeter(), std::optional<std::int16_t>(1760));
        QVERIFY(next.game() == paytables::withRoyalMeter(base, 1760));
        QCOMPARE(restarted->cashBack(), cashBack);
        // The unit stays dollars, at 25 cents a credit.
        QVERIFY(restarted->meterUnit().dollars);
        QCOMPARE(restarted->meterUnit().creditCents, std::int64_t{25});
        // Another table at the selector is played at the same meter.
        QVERIFY(restarted->play(QStringLiteral("9/6")));
        // The meter belongs to the selector, not to one table: 9/6 is played at it too, while
        // paying its own 9 for a full house.
        QCOMPARE(next.game().win("Royal Flush", 5), 8800);
        QCOMPARE(next.game().win("Full House", 1), 9);
        QVERIFY(restarted->play(QStringLiteral("8/5")));
        // Clearing the meter gives back the plain 8/5 game.
        QVERIFY(restarted->setRoyalMeter(std::nullopt));
        QVERIFY(next.game() == base);
        QVERIFY(!next.royalMeter());
    }
    cTable last;
    auto* cleared = new cPayTablesFeature(last.window().tableInterface());
    // The meter was cleared before this start, so there is none.
    QVERIFY(!cleared->royalMeter(constants::kJacksOrBetter));
    QVERIFY(last.window().tableInterface().game() == base);
}

QTEST_MAIN(tst_PayTables)
#include "tst_paytables.moc"
