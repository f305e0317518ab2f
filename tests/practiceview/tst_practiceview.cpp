// Practice at the table, offscreen: it spends no credits and leaves the
// hands and events of the history as they were, keeping its answers in its
// own table; a deal answered wrong comes back before one answered right,
// also in a practice window opened later over the same history;
// the proficiency test deals no pat hand and no obvious hold, in every game,
// gives no hint, and keeps its result with its date.
#include "HistoryTestSupport.h"
#include "cScriptedDraws.h"
#include "cTable.h"

#include "analysis/Analysis.h"
#include "evaluation/GameCatalogue.h"
#include "history/cAdvisorAnalyst.h"
#include "history/cHistoryFeature.h"
#include "history/cHistoryReader.h"
#include "history/cHistoryRecorder.h"
#include "practice/ProficiencyTest.h"
#include "practiceview/cPracticeFeature.h"
#include "practiceview/frmPractice.h"
#include "table/MainWindow.h"
#include "windows/cPictureBox.h"

#include <QDateTime>
#include <QDir>
#include <QLabel>
#include <QTimeZone>
#include <QPushButton>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <map>
#include <set>

namespace {

// Holds the cards of mask on the window's deal and answers with Deal.
void answerWith(frmPractice& window, std::uint8_t mask)
{
    for (int i = 0; i < 5; ++i) {
        if (mask & (1u << i))
            window.toggleHold(i);
    }
    window.dealCommand();
}

// The best and the worst holds of a deal of game.
std::pair<std::uint8_t, std::uint8_t> bestAndWorst(const cGame& game, const std::array<std::int16_t, 5>& dealt)
{
    const auto holds = analysis::holdValues(game, dealt);
    return {holds.front().held, holds.back().held};
}

// With QUINTARA_SHOTS set to a folder, the window's picture is saved there
// as name (the README's pictures).
void shoot(QWidget& window, const char* name)
{
    const QString folder = qEnvironmentVariable("QUINTARA_SHOTS");
    if (folder.isEmpty())
        return;
    window.adjustSize();
    QCoreApplication::processEvents();
    window.grab().save(QDir(folder).filePath(QLatin1String(name)));
}

void closeSoon(frmPractice& window)
{
    QTimer::singleShot(0, &window, &QDialog::reject);
}

}  // namespace

class tst_practiceview : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void practiceLeavesPlayAlone();
    void wrongAnswerComesBackSooner();
    void practiceCarriesOnInTheNextWindow();
    void verdictsSayTheChartsLine();
    void testDealsAreDecisionsAndTheResultIsKept_data();
    void testDealsAreDecisionsAndTheResultIsKept();

private:
    QTemporaryDir m_settings;
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_path;
};

void tst_practiceview::initTestCase()
{
    QVERIFY(m_settings.isValid());
    useSettingsFolder(m_settings.path());
    QVERIFY2(QDir::setCurrent(QStringLiteral(QUINTARA_GAME_DIR)), QUINTARA_GAME_DIR);
}

void tst_practiceview::init()
{
    storeEntries(QStringLiteral("100"), QStringLiteral("0"));
    m_dir = std::make_unique<QTemporaryDir>();
    m_path = m_dir->filePath(QStringLiteral("history.sqlite3"));
}

void tst_practiceview::practiceLeavesPlayAlone()
{
    cScriptedDraws draws;
    cTable table;
    cTableInterface& face = table.window().tableInterface();
    cHistoryFeature history(face, m_path, std::make_shared<cAdvisorAnalyst>());
    cPracticeFeature practice(face, [&history] { return history.practiceBook(); });
    QVERIFY(practice.button() && practice.button()->isVisible());

    // A costly hold: the pair of jacks thrown away.
    const std::array<std::int16_t, 5> jacks{deckIndex(11, 1), deckIndex(11, 2), deckIndex(3, 3), deckIndex(5, 4),
                                            deckIndex(9, 1)};
    draws.cards({jacks[0], jacks[1], jacks[2], jacks[3], jacks[4]});
    draws.cards({deckIndex(2, 2), deckIndex(13, 4), deckIndex(1, 3), deckIndex(4, 1), deckIndex(6, 2)});
    table.click(table.button("cmdMaxBet"));
    table.click(table.button("cmdDeal"));
    history.recorder().waitForIdle();
    const std::int16_t balance = table.state().credits();
    const QString shownBalance = table.text("lblCredits");

    const auto count = [this](const char* sql) {
        cRawConnection raw(m_path);
        return raw.value(QLatin1String(sql)).toLongLong();
    };
    const qint64 hands = count("SELECT count(*) FROM hands");
    const qint64 events = count("SELECT count(*) FROM events");
    const qint64 handId = count("SELECT max(id) FROM hands");
    QCOMPARE(hands, 1);

    std::vector<QString> verdicts;
    std::int64_t firstFrom = -1;
    practice.openPractice(3, [&](frmPractice& w) {
        QVERIFY(w.shownDeal());
        // The journal's deal comes first: the only one held wrong.
        const frmPractice::Deal first = w.deal(*w.shownDeal());
        firstFrom = first.fromHand;
        const auto [best, worst] = bestAndWorst(table.window().tableInterface().game(), first.dealt);
        answerWith(w, worst);
        verdicts.push_back(w.verdict());
        QCOMPARE(w.bestHold(), best);
        w.dealCommand();  // the next deal
        QVERIFY(w.shownDeal());
        answerWith(w, bestAndWorst(table.window().tableInterface().game(), w.deal(*w.shownDeal()).dealt).first);
        verdicts.push_back(w.verdict());
        closeSoon(w);
    });
    QCOMPARE(firstFrom, handId);
    QCOMPARE(verdicts.size(), std::size_t{2});
    QVERIFY2(verdicts[0].startsWith(QStringLiteral("Not the best")), qPrintable(verdicts[0]));
    QVERIFY2(verdicts[1].startsWith(QStringLiteral("Right")), qPrintable(verdicts[1]));

    // Nothing of play changed: the balance, on the table and stored in the
    // history, the hands and the events.
    history.recorder().waitForIdle();
    QCOMPARE(table.state().credits(), balance);
    QCOMPARE(table.text("lblCredits"), shownBalance);
    QCOMPARE(count("SELECT count(*) FROM hands"), hands);
    QCOMPARE(count("SELECT count(*) FROM events"), events);
    QCOMPARE(count("SELECT CAST(balance AS INTEGER) FROM hands ORDER BY id DESC LIMIT 1"), qint64{balance});
    // The answers are practice's own.
    QCOMPARE(count("SELECT count(*) FROM practice_answers WHERE mode = 'practice' AND game = 'Jacks or Better'"), 2);
    // The deck is that one deal (the charts are not known yet: no lines'
    // deals), so it came again at once.
    QCOMPARE(count("SELECT count(*) FROM practice_answers WHERE from_hand = (SELECT max(id) FROM hands)"), 2);
    QCOMPARE(count("SELECT count(*) FROM practice_answers WHERE ev_best > ev_held"), 1);
}

void tst_practiceview::wrongAnswerComesBackSooner()
{
    // Without a history the deck is decisions drawn at random.
    cTable table;
    const cGame game = table.window().tableInterface().game();
    cPracticeFeature practice(table.window().tableInterface(), {});
    std::vector<std::size_t> order;
    std::optional<std::size_t> wrong;
    std::optional<std::size_t> right;
    practice.openPractice(11, [&](frmPractice& w) {
        for (int step = 0; step < 40 && w.shownDeal(); ++step) {
            const std::size_t shown = *w.shownDeal();
            order.push_back(shown);
            const auto [best, worst] = bestAndWorst(game, w.deal(shown).dealt);
            // The first deal answered wrong, every other one right.
            if (!wrong) {
                wrong = shown;
                answerWith(w, worst);
            } else {
                if (!right)
                    right = shown;
                answerWith(w, best);
            }
            w.dealCommand();
        }
        closeSoon(w);
    });
    QVERIFY(wrong && right && *wrong != *right);
    const auto gap = [&order](std::size_t deal) -> std::ptrdiff_t {
        const auto first = std::find(order.begin(), order.end(), deal);
        const auto again = std::find(first + 1, order.end(), deal);
        return again == order.end() ? 1000 : again - first;
    };
    // Wrong: back after two other deals; right: after four at the soonest.
    QCOMPARE(gap(*wrong), 3);
    QVERIFY2(gap(*right) > gap(*wrong), qPrintable(QString::number(gap(*right))));
    QVERIFY(gap(*right) >= 5);
    QCOMPARE(table.state().credits(), 100);
}

void tst_practiceview::practiceCarriesOnInTheNextWindow()
{
    // Session one: the first deal shown is answered right until it is
    // learned, every other deal right, then one deal wrong.
    std::size_t learned = 0;
    std::optional<std::size_t> wrong;
    std::map<std::size_t, std::vector<std::int64_t>> rightAt;  // the answer counts after each right answer
    std::int64_t answers = 0;
    std::size_t deckSize = 0;
    {
        cTable table;
        cTableInterface& face = table.window().tableInterface();
        const cGame game = face.game();
        cHistoryFeature history(face, m_path, std::make_shared<cAdvisorAnalyst>());
        cPracticeFeature practice(face, [&history] { return history.practiceBook(); });
        practice.openPractice(11, [&](frmPractice& w) {
            QVERIFY(w.scheduler());
            deckSize = w.scheduler()->cards().size();
            learned = *w.shownDeal();
            for (int step = 0; step < 200 && !w.scheduler()->cards()[learned].learned; ++step) {
                const std::size_t shown = *w.shownDeal();
                answerWith(w, bestAndWorst(game, w.deal(shown).dealt).first);
                rightAt[shown].push_back(++answers);
                w.dealCommand();
            }
            QVERIFY(w.scheduler()->cards()[learned].learned);
            wrong = *w.shownDeal();
            answerWith(w, bestAndWorst(game, w.deal(*wrong).dealt).second);
            ++answers;
            rightAt.erase(*wrong);
            closeSoon(w);
        });
        QVERIFY(wrong);
        history.recorder().waitForIdle();
    }
    // A deal answered right twice, the latest such: it is due ten deals
    // after its second answer.
    std::optional<std::size_t> twice;
    for (const auto& [deal, at] : rightAt) {
        if (at.size() == 2 && (!twice || at[1] > rightAt[*twice][1]))
            twice = deal;
    }
    QVERIFY(twice);
    const std::int64_t twiceDue = rightAt[*twice][1] + 10;
    QVERIFY2(twiceDue > answers, qPrintable(QString::number(twiceDue - answers)));

    // Session two: a new table, history and practice over the same file.
    cTable table;
    cTableInterface& face = table.window().tableInterface();
    const cGame game = face.game();
    cHistoryFeature history(face, m_path, std::make_shared<cAdvisorAnalyst>());
    cPracticeFeature practice(face, [&history] { return history.practiceBook(); });
    std::vector<std::size_t> order;
    QString progress;
    practice.openPractice(11, [&](frmPractice& w) {
        QCOMPARE(w.scheduler()->cards().size(), deckSize);
        // Where session one stopped: the twice right deal is not due before
        // its interval, the wrong one soon.
        const auto& cards = w.scheduler()->cards();
        QCOMPARE(w.scheduler()->answered(), answers);
        QVERIFY(cards[learned].learned);
        QCOMPARE(cards[*twice].box, 2);
        QCOMPARE(cards[*twice].due, twiceDue);
        QCOMPARE(cards[*wrong].box, 0);
        QCOMPARE(cards[*wrong].due, answers + 2);
        progress = w.findChild<QLabel*>(QStringLiteral("lblPracticeProgress"))->text();
        for (int step = 0; step < 2 * static_cast<int>(deckSize) && w.shownDeal(); ++step) {
            const std::size_t shown = *w.shownDeal();
            order.push_back(shown);
            answerWith(w, bestAndWorst(game, w.deal(shown).dealt).first);
            w.dealCommand();
        }
        closeSoon(w);
    });
    // The window counts this session's answers and every deal learned.
    QCOMPARE(progress, QStringLiteral("0 answered, 0 right \u00b7 1 of %1 deals learned").arg(deckSize));
    // The learned deal does not come back; the wrong one comes back among
    // the first (after the deals already overdue), before the twice right.
    QVERIFY(std::find(order.begin(), order.end(), learned) == order.end());
    const auto back = std::find(order.begin(), order.end(), *wrong);
    QVERIFY(back != order.end());
    QVERIFY2(back - order.begin() < 5, qPrintable(QString::number(back - order.begin())));
    QVERIFY(back < std::find(order.begin(), order.end(), *twice));
}

void tst_practiceview::verdictsSayTheChartsLine()
{
    cScriptedDraws draws;
    cTable table;
    cTableInterface& face = table.window().tableInterface();
    cHistoryFeature history(face, m_path, std::make_shared<cAdvisorAnalyst>());
    cPracticeFeature practice(face, [&history] { return history.practiceBook(); });
    QTRY_VERIFY_WITH_TIMEOUT(practice.chartsKnown(), 120000);
    // Two costly holds: a pair of jacks thrown away, and the same pair kept
    // with a kicker.
    draws.cards({deckIndex(11, 1), deckIndex(11, 2), deckIndex(3, 3), deckIndex(5, 4), deckIndex(9, 1)});
    draws.cards({deckIndex(2, 2), deckIndex(13, 4), deckIndex(1, 3), deckIndex(4, 1), deckIndex(6, 2)});
    table.click(table.button("cmdMaxBet"));
    table.click(table.button("cmdDeal"));
    draws.cards({deckIndex(12, 3), deckIndex(12, 4), deckIndex(1, 1), deckIndex(7, 2), deckIndex(8, 3)});
    draws.cards({deckIndex(2, 1), deckIndex(10, 4)});
    table.click(table.button("cmdMaxBet"));
    table.click(table.holdButton(0));
    table.click(table.holdButton(1));
    table.click(table.holdButton(2));
    table.click(table.button("cmdDeal"));

    QString wrong;
    QString right;
    practice.openPractice(5, [&](frmPractice& w) {
        w.show();
        const auto [best, worst] = bestAndWorst(face.game(), w.deal(*w.shownDeal()).dealt);
        answerWith(w, worst);
        wrong = w.verdict();
        shoot(w, "practice-wrong.png");
        w.dealCommand();
        answerWith(w, bestAndWorst(face.game(), w.deal(*w.shownDeal()).dealt).first);
        right = w.verdict();
        shoot(w, "practice-right.png");
        closeSoon(w);
    });
    // In the chart's words: the line the hold follows (or that none does),
    // and the line the chart plays, numbered as the chart numbers them.
    QVERIFY2(wrong.startsWith(QStringLiteral("Not the best")), qPrintable(wrong));
    QVERIFY2(wrong.contains(QStringLiteral("the chart says: ")) || wrong.contains(QStringLiteral("The chart says: ")),
             qPrintable(wrong));
    QVERIFY2(wrong.contains(QStringLiteral("(line ")), qPrintable(wrong));
    QVERIFY2(right.startsWith(QStringLiteral("Right")), qPrintable(right));
    QVERIFY2(right.contains(QStringLiteral("The chart says: ")) && right.contains(QStringLiteral("(line ")),
             qPrintable(right));
}

void tst_practiceview::testDealsAreDecisionsAndTheResultIsKept_data()
{
    QTest::addColumn<std::int32_t>("gameCode");
    QTest::newRow("Jacks or Better") << constants::kJacksOrBetter;
    QTest::newRow("Deuces Wild") << constants::kDeucesWild;
    QTest::newRow("Joker Poker") << constants::kJokerPoker;
}

void tst_practiceview::testDealsAreDecisionsAndTheResultIsKept()
{
    QFETCH(std::int32_t, gameCode);
    cTable table;
    cTableInterface& face = table.window().tableInterface();
    table.click(table.selector(gameCode));
    QCOMPARE(face.currentGame(), gameCode);
    cHistoryFeature history(face, m_path, std::make_shared<cAdvisorAnalyst>());
    cPracticeFeature practice(face, [&history] { return history.practiceBook(); });
    const cGame game = face.game();

    std::set<std::vector<std::int16_t>> seen;
    int answered = 0;
    std::optional<practice::TestResult> result;
    practice.openTest(5, [&](frmPractice& w) {
        QCOMPARE(w.mode(), frmPractice::Mode::Test);
        // No hints during the test.
        QVERIFY(!w.findChild<QPushButton*>(QStringLiteral("cmdPracticeHint"))->isEnabled());
        while (w.shownDeal()) {
            const auto dealt = w.deal(*w.shownDeal()).dealt;
            const practice::DealFacts facts = practice::dealFacts(game, dealt);
            QVERIFY2(facts.kind == practice::DealKind::Decision,
                     qPrintable(QStringLiteral("deal %1 is pat or obvious").arg(answered + 1)));
            std::vector<std::int16_t> cards(dealt.begin(), dealt.end());
            std::sort(cards.begin(), cards.end());
            QVERIFY(seen.insert(cards).second);
            // The first 40 held the best way, the last 10 the worst.
            const auto [best, worst] = bestAndWorst(game, dealt);
            answerWith(w, answered < 40 ? best : worst);
            ++answered;
            if (w.shownDeal())
                QVERIFY2(w.verdict().isEmpty(), qPrintable(w.verdict()));  // no verdict on the way
        }
        result = w.testResult();
        closeSoon(w);
    });
    QCOMPARE(answered, cPracticeFeature::kTestDeals);
    QVERIFY(result);
    QCOMPARE(result->deals, 50);
    QCOMPARE(result->errors, 10);
    QVERIFY(result->errorRate > 0.0 && result->creditsPerThousandHands > 0.0);

    history.recorder().waitForIdle();
    {
        cRawConnection raw(m_path);
        QCOMPARE(raw.value(QStringLiteral("SELECT count(*) FROM practice_answers WHERE mode = 'test'")).toInt(), 50);
        QCOMPARE(raw.value(QStringLiteral("SELECT count(*) FROM hands")).toInt(), 0);
    }
    // Read back as the Statistics window reads it, with its date.
    const QString connection = QStringLiteral("tst-practice-read");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(m_path);
        QVERIFY(db.open());
        const std::vector<cTestRecord> tests = cHistoryReader(db).testResults();
        QCOMPARE(tests.size(), std::size_t{1});
        QCOMPARE(tests[0].deals, 50);
        QCOMPARE(tests[0].errors, 10);
        QCOMPARE(tests[0].errorRate, result->errorRate);
        QCOMPARE(tests[0].creditsPerThousand, result->creditsPerThousandHands);
        QVERIFY2(tests[0].takenAt.startsWith(QDateTime::currentDateTimeUtc().date().toString(Qt::ISODate)), qPrintable(tests[0].takenAt));
        const std::string_view name = constants::nameOfGame(gameCode);
        QCOMPARE(tests[0].game, QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())));
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
}

QTEST_MAIN(tst_practiceview)
#include "tst_practiceview.moc"
