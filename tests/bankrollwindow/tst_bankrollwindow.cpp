// The Bankroll window on a real play table, offscreen: its button and key,
// its figures against the bankroll library's for the game in play, a new
// answer for every change of input or of game, and work that stops when
// asked, when the window closes and when it goes.
#include "cTable.h"

#include "bankroll/Bankroll.h"
#include "bankrollwindow/BankrollWindow.h"
#include "bankrollwindow/cBankrollFeature.h"
#include "bankrollwindow/frmBankroll.h"
#include "evaluation/GameCatalogue.h"
#include "table/MainWindow.h"
#include "table/cTableInterface.h"
#include "table/cTableLayout.h"
#include "windows/cPictureBox.h"

#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineSeries>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>

#include <memory>

namespace {

constexpr int kWait = 120000;  // several hands per deal take seconds on a busy machine

QString text(const frmBankroll& window, const char* label)
{
    const auto* l = window.findChild<QLabel*>(QString::fromLatin1(label));
    return l ? l->text() : QStringLiteral("(no label %1)").arg(QString::fromLatin1(label));
}

bool done(const frmBankroll& window)
{
    return !window.working() && window.answer();
}

// The series of a chart view's chart.
QList<QLineSeries*> lines(const frmBankroll& window, const char* view)
{
    QList<QLineSeries*> found;
    const auto* chart = window.findChild<QChartView*>(QString::fromLatin1(view));
    for (QAbstractSeries* series : chart->chart()->series())
        if (series->type() == QAbstractSeries::SeriesTypeLine)
            found << static_cast<QLineSeries*>(series);
    return found;
}

template <typename Spin>
Spin* field(const frmBankroll& window, const char* name)
{
    return window.findChild<Spin*>(QString::fromLatin1(name));
}

}  // namespace

class tst_BankrollWindow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void buttonAndKeyOpenOneWindow();
    void figuresAreTheLibrarys_data();
    void figuresAreTheLibrarys();
    void aChangeOfInputWorksTheFiguresOutAgain();
    void followsTheGameInPlay();
    void stopEndsTheWorkAndDropsItsResult();
    void closingOrGoingWhileWorkingNeitherHangsNorCrashes();

private:
    QTemporaryDir m_settings;
};

void tst_BankrollWindow::initTestCase()
{
    QVERIFY(m_settings.isValid());
    useSettingsFolder(m_settings.path());
    QVERIFY2(QDir::setCurrent(QStringLiteral(QUINTARA_GAME_DIR)), QUINTARA_GAME_DIR);
    QVERIFY2(QFileInfo::exists(QStringLiteral("Cards/back.gif")), "the artwork is not built");
}

void tst_BankrollWindow::init()
{
    storeEntries(QStringLiteral("500"), QStringLiteral("0"));
}

void tst_BankrollWindow::buttonAndKeyOpenOneWindow()
{
    cTable table;
    auto* feature = new cBankrollFeature(table.window().tableInterface(), &openBankrollWindow);
    QPushButton* button = table.button("cmdBankroll");
    QVERIFY(button);
    QCOMPARE(button, feature->bankrollButton());
    QVERIFY(button->isVisible());
    QCOMPARE(button->geometry(), cTableLayout::area(cTableArea::UnderHint));
    QCOMPARE(QKeySequence::mnemonic(button->text()).toString(), QStringLiteral("Alt+K"));
    QVERIFY(button->toolTip().endsWith(QStringLiteral("(K)")));
    QVERIFY(!feature->bankrollWindow());

    table.window().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&table.window()));
    QTest::keyClick(&table.window(), Qt::Key_K);
    QPointer<QWidget> opened = feature->bankrollWindow();
    QVERIFY(opened);
    QVERIFY(qobject_cast<frmBankroll*>(opened.data()));
    QVERIFY(opened->isVisible());
    QCOMPARE(opened->parentWidget(), &table.window());
    // Opened by the key or the button: one window, brought forward.
    opened->close();
    QVERIFY(!opened->isVisible());
    table.click(button);
    QCOMPARE(feature->bankrollWindow(), opened.data());
    QVERIFY(opened->isVisible());
    QTest::keyClick(&table.window(), Qt::Key_K, Qt::AltModifier);
    QCOMPARE(table.window().findChildren<frmBankroll*>().size(), 1);
    auto* window = static_cast<frmBankroll*>(opened.data());
    QTRY_VERIFY_WITH_TIMEOUT(done(*window), kWait);
    // The hands per deal start as the table's.
    QCOMPARE(window->answer()->question.hands, table.window().tableInterface().handsPerDeal());
}

void tst_BankrollWindow::figuresAreTheLibrarys_data()
{
    QTest::addColumn<double>("cashback");  // percent
    QTest::addColumn<int>("hands");
    QTest::addColumn<double>("credits");   // the bankroll
    QTest::addColumn<int>("tripHands");
    QTest::addColumn<QString>("forOnePercent");  // the lifetime bankroll for 1 %, as shown

    // The published 9/6 Jacks or Better figure: 7,256 bets for a 1 % risk
    // with 1 % cash-back.
    QTest::newRow("9/6, 1 % cash-back, one hand") << 1.0 << 1 << 5000.0 << 600 << QStringLiteral("7,256 bets");
    QTest::newRow("9/6, 0.5 % cash-back, three hands") << 0.5 << 3 << 20000.0 << 900 << QString();
}

void tst_BankrollWindow::figuresAreTheLibrarys()
{
    QFETCH(double, cashback);
    QFETCH(int, hands);
    QFETCH(double, credits);
    QFETCH(int, tripHands);
    QFETCH(QString, forOnePercent);

    cTable table;
    cTableInterface& features = table.window().tableInterface();
    QCOMPARE(features.game(), constants::designedGame(constants::kJacksOrBetter));
    frmBankroll window(features);
    field<QDoubleSpinBox>(window, "spnCashback")->setValue(cashback);
    auto* handsList = window.findChild<QComboBox*>(QStringLiteral("cboHands"));
    handsList->setCurrentIndex(handsList->findData(hands));
    field<QDoubleSpinBox>(window, "spnBankroll")->setValue(credits);
    field<QSpinBox>(window, "spnTrip")->setValue(tripHands);
    window.show();
    QTRY_VERIFY_WITH_TIMEOUT(done(window), kWait);

    const double rate = cashback / 100;
    const double bets = credits / frmBankroll::kCreditsPerBet;
    const std::int64_t deals = (tripHands + hands - 1) / hands;
    const bankroll::DealResults play = bankroll::perfectPlay(features.game(), hands);
    const bankrollwindow::cAnswer& answer = *window.answer();
    QCOMPARE(answer.question.bankroll, bets);
    QCOMPARE(answer.question.deals, deals);

    // Lifetime: the risk and the bankrolls for 1, 5 and 50 %.
    const bankroll::LifetimeRuin lifetime = bankroll::lifetimeRuin(play, rate, bets);
    QVERIFY(!lifetime.certain);
    QCOMPARE(answer.lifetime.probability, lifetime.probability);
    QCOMPARE(text(window, "lblLifetime"), QStringLiteral("%1 %").arg(lifetime.probability * 100, 0, 'f', 2));
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    for (std::size_t r = 0; r < bankrollwindow::kRisks.size(); ++r) {
        const std::optional<std::int64_t> need = bankroll::bankrollForLifetimeRisk(play, rate, bankrollwindow::kRisks[r]);
        QVERIFY(need);
        QCOMPARE(answer.lifetimeBankroll[r], need);
        const QString name = QStringLiteral("lblLifetime%1").arg(bankrollwindow::kRisks[r] * 100, 0, 'g', 3);
        const QString shown = text(window, name.toLatin1().constData());
        QVERIFY2(shown.startsWith(english.toString(static_cast<qlonglong>(*need)) + QStringLiteral(" bets \u00b7 ")
                                  + english.toString(static_cast<qlonglong>(*need * 5)) + QStringLiteral(" credits")),
                 qPrintable(shown));
    }
    if (!forOnePercent.isEmpty())
        QVERIFY2(text(window, "lblLifetime1").startsWith(forOnePercent), qPrintable(text(window, "lblLifetime1")));

    // The trip: its risk, its course on the chart, its bankrolls.
    const bankroll::TripRuin trip = bankroll::tripRuin(play, rate, bets, deals);
    QCOMPARE(answer.trip.probability, trip.probability);
    QCOMPARE(answer.trip.ruinedBy, trip.ruinedBy);
    const std::vector<std::int64_t> forTrip =
        bankroll::bankrollsForTripRisk(play, rate, deals, bankrollwindow::kRisks);
    for (std::size_t r = 0; r < bankrollwindow::kRisks.size(); ++r)
        QCOMPARE(answer.tripBankroll[r], forTrip[r]);
    const QList<QLineSeries*> survival = lines(window, "chtSurvival");
    QCOMPARE(survival.size(), 1);
    const QList<QPointF> course = survival[0]->points();
    QVERIFY(course.size() > 10);
    QCOMPARE(course.back().x(), static_cast<double>(deals * hands));
    QCOMPARE(course.back().y(), trip.ruinedBy.back() * 100);
    for (qsizetype i = 1; i < course.size(); ++i)
        QVERIFY(course[i].y() >= course[i - 1].y() && course[i].x() > course[i - 1].x());

    // The session as long as the trip: its chances and percentiles, each
    // marked on the chart by a line at its result.
    const bankroll::SessionOutcome session = bankroll::sessionOutcome(play, rate, deals);
    QCOMPARE(answer.session.lose, session.lose);
    QCOMPARE(answer.session.percentiles, session.percentiles);
    QVERIFY(text(window, "lblSession").contains(QStringLiteral("behind %1 %").arg(session.lose * 100, 0, 'f', 2)));
    const QList<QLineSeries*> sessionLines = lines(window, "chtSession");
    QCOMPARE(sessionLines.size(), 1 + static_cast<qsizetype>(session.percentiles.size()));
    for (std::size_t q = 0; q < session.percentiles.size(); ++q) {
        const QList<QPointF> mark = sessionLines[1 + static_cast<qsizetype>(q)]->points();
        QCOMPARE(mark.size(), 2);
        QCOMPARE(mark[0].x(), session.percentiles[q]);
        QCOMPARE(mark[1].x(), session.percentiles[q]);
    }
    // The distribution drawn sums to nearly all sessions.
    double drawn = 0;
    for (const QPointF& p : sessionLines[0]->points())
        drawn += p.y() / 100;
    QVERIFY2(drawn > 0.99 && drawn <= 1.0 + 1e-9, qPrintable(QString::number(drawn)));
}

void tst_BankrollWindow::aChangeOfInputWorksTheFiguresOutAgain()
{
    cTable table;
    cTableInterface& features = table.window().tableInterface();
    frmBankroll window(features);
    window.show();
    QTRY_VERIFY_WITH_TIMEOUT(done(window), kWait);
    QSignalSpy shown(&window, &frmBankroll::figuresShown);
    const bankroll::DealResults play = bankroll::perfectPlay(features.game(), 1);

    // 9/6 Jacks or Better returns less than 100 %: without cash-back ruin is
    // certain, and no bankroll is enough.
    field<QDoubleSpinBox>(window, "spnCashback")->setValue(0);
    QTRY_VERIFY_WITH_TIMEOUT(done(window), kWait);
    QVERIFY(window.answer()->lifetime.certain);
    QVERIFY(text(window, "lblLifetime").startsWith(QStringLiteral("certain")));
    QCOMPARE(text(window, "lblLifetime1"), QStringLiteral("none is enough"));

    // With cash-back, a new bankroll: a new risk.
    field<QDoubleSpinBox>(window, "spnCashback")->setValue(1);
    field<QDoubleSpinBox>(window, "spnBankroll")->setValue(10000);
    QTRY_VERIFY_WITH_TIMEOUT(done(window) && window.answer()->question.bankroll == 2000, kWait);
    QCOMPARE(window.answer()->lifetime.probability, bankroll::lifetimeRuin(play, 0.01, 2000).probability);

    // The same money in dollars is the same question: nothing to work out.
    const int before = static_cast<int>(shown.size());
    auto* unit = window.findChild<QComboBox*>(QStringLiteral("cboUnit"));
    unit->setCurrentIndex(1);
    QCOMPARE(field<QDoubleSpinBox>(window, "spnBankroll")->value(), 2500.0);  // at $0.25 a credit
    QCOMPARE(window.bankrollInBets(), 2000.0);
    QVERIFY(!window.working());
    QCOMPARE(static_cast<int>(shown.size()), before);
    // A dearer credit: the dollars are fewer bets.
    field<QDoubleSpinBox>(window, "spnCreditValue")->setValue(1.0);
    QTRY_VERIFY_WITH_TIMEOUT(done(window) && window.answer()->question.bankroll == 500, kWait);
    QCOMPARE(window.answer()->lifetime.probability, bankroll::lifetimeRuin(play, 0.01, 500).probability);
    QVERIFY(text(window, "lblLifetime1").endsWith(QStringLiteral("credits \u00b7 $36,280.00")));

    // Another trip: the trip's risk follows.
    field<QSpinBox>(window, "spnTrip")->setValue(2000);
    QTRY_VERIFY_WITH_TIMEOUT(done(window) && window.answer()->question.deals == 2000, kWait);
    QCOMPARE(window.answer()->trip.probability, bankroll::tripRuin(play, 0.01, 500, 2000).probability);
    QVERIFY(shown.size() >= before + 2);
}

void tst_BankrollWindow::followsTheGameInPlay()
{
    cTable table;
    cTableInterface& features = table.window().tableInterface();
    frmBankroll window(features);
    window.show();
    QTRY_VERIFY_WITH_TIMEOUT(done(window), kWait);
    QVERIFY(window.windowTitle().contains(QStringLiteral("Jacks or Better")));

    table.click(table.selector(constants::kDeucesWild));
    QCOMPARE(features.currentGame(), constants::kDeucesWild);
    QVERIFY(window.windowTitle().contains(QStringLiteral("Deuces Wild")));
    QTRY_VERIFY_WITH_TIMEOUT(done(window) && window.answer()->question.game == features.game(), kWait);
    // Full-pay Deuces Wild returns more than 100 %: a lifetime risk below
    // certainty with no cash-back at all.
    const bankroll::DealResults play = bankroll::perfectPlay(features.game(), 1);
    QVERIFY(play.returnRate() > 1);
    QVERIFY(!window.answer()->lifetime.certain);
    QCOMPARE(window.answer()->lifetime.probability, bankroll::lifetimeRuin(play, 0, 1000).probability);

    // The table's hands per deal, changed between hands, are followed.
    QVERIFY(features.setHandsPerDeal(5));
    QTRY_VERIFY_WITH_TIMEOUT(done(window) && window.answer()->question.hands == 5, kWait);
}

void tst_BankrollWindow::stopEndsTheWorkAndDropsItsResult()
{
    cTable table;
    frmBankroll window(table.window().tableInterface());
    QSignalSpy stopped(&window, &frmBankroll::workStopped);
    QSignalSpy shown(&window, &frmBankroll::figuresShown);
    // A long trip: seconds of work.
    field<QSpinBox>(window, "spnTrip")->setValue(100000);
    window.show();
    window.workOut();
    QVERIFY(window.working());
    auto* progress = window.findChild<QProgressBar*>(QStringLiteral("prgWork"));
    auto* stop = window.findChild<QPushButton*>(QStringLiteral("cmdStop"));
    QVERIFY(progress->isVisible());
    QVERIFY(stop->isEnabled());
    // The table plays on meanwhile.
    table.click(table.button("cmdMaxBet"));
    QVERIFY(table.state().dealt());
    QTRY_VERIFY_WITH_TIMEOUT(progress->value() > 0, kWait);
    QVERIFY(window.working());

    stop->click();
    QCOMPARE(stopped.size(), 1);
    QVERIFY(!window.working());
    QVERIFY(!window.answer());
    QVERIFY(!progress->isVisible());
    QCOMPARE(text(window, "lblLifetime"), QStringLiteral("\u2014"));
    // What the stopped run might still deliver is dropped.
    QTest::qWait(500);
    QCOMPARE(shown.size(), 0);
    QVERIFY(!window.answer());

    // Work out again, a shorter question: figures come.
    field<QSpinBox>(window, "spnTrip")->setValue(600);
    QTRY_VERIFY_WITH_TIMEOUT(done(window), kWait);
    QCOMPARE(window.answer()->question.deals, 600);
}

void tst_BankrollWindow::closingOrGoingWhileWorkingNeitherHangsNorCrashes()
{
    cTable table;
    auto* window = new frmBankroll(table.window().tableInterface(), &table.window());
    field<QSpinBox>(*window, "spnTrip")->setValue(100000);
    window->show();
    window->workOut();
    QTRY_VERIFY_WITH_TIMEOUT(window->findChild<QProgressBar*>(QStringLiteral("prgWork"))->value() > 0, kWait);
    window->close();
    QVERIFY(!window->working());
    QVERIFY(!window->answer());

    // Opened again, it works out the figures for what it shows.
    field<QSpinBox>(*window, "spnTrip")->setValue(600);
    window->show();
    QTRY_VERIFY_WITH_TIMEOUT(done(*window), kWait);

    // Gone while working: the run is stopped and joined, nothing reaches
    // the window after it.
    field<QSpinBox>(*window, "spnTrip")->setValue(100000);
    window->workOut();
    QTRY_VERIFY_WITH_TIMEOUT(window->findChild<QProgressBar*>(QStringLiteral("prgWork"))->value() > 0, kWait);
    delete window;
    QTest::qWait(200);
    // The table is still there to play.
    table.click(table.button("cmdMaxBet"));
    QVERIFY(table.state().dealt());
}

QTEST_MAIN(tst_BankrollWindow)
#include "tst_bankrollwindow.moc"
