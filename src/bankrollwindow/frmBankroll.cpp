/*
 * The Bankroll window reads a question from its controls and the table, works the figures out in a
 * background job, and shows them as labels and two charts. Every change of input cancels any run,
 * blanks the figures and restarts a single-shot timer. When the timer fires, or the Work out
 * button is pressed, workOut starts the job. The job hands its progress and its answer back
 * through run.deliver, and showAnswer keeps the answer in m_answer before drawing both charts from
 * it. m_working and the pending timer together make up working(), which drives the buttons.
 */
#include "bankrollwindow/frmBankroll.h"

#include "analysis/cGameTables.h"
#include "bankrollwindow/BankrollWindow.h"
#include "strategywindow/cChartTable.h"
#include "table/cTableInterface.h"

#include <QChart>
#include <QChartView>
#include <QCloseEvent>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineSeries>
#include <QLocale>
#include <QPen>
#include <QProgressBar>
#include <QPushButton>
#include <QScatterSeries>
#include <QShortcut>
#include <QSpinBox>
#include <QValueAxis>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <memory>

using bankrollwindow::kRisks;

namespace {

// The only hands-per-deal the window offers. A table count outside this list is not picked up.
constexpr std::array<int, 4> kHandsChoices{1, 3, 5, 10};
constexpr int kWaitAfterChange = 250;  // ms: typing a figure is not a question per digit
const QColor kCurve(0, 110, 40);
const QColor kMarks(180, 120, 0);

// One fixed US English locale, built once, so group separators and decimal points look the same
// whatever the system locale.
const QLocale& numbers()
{
    static const QLocale english(QLocale::English, QLocale::UnitedStates);
    return english;
}

QString whole(double value)
{
    // Rounds to the nearest whole number: 1234.6 shows as "1,234" becomes "1,235".
    return numbers().toString(static_cast<qlonglong>(std::llround(value)));
}

// A chance as a percentage, never rounded to a certainty it is not.
QString percent(double p)
{
    if (p <= 0)
        return QStringLiteral("0 %");
    if (p >= 1)
        return QStringLiteral("100 %");
    // Two decimals would show 0.00004 as "0.00 %", and 0.99996 as "100.00 %". These two cases say
    // which side of the bound the chance lies.
    if (p < 0.00005)
        return QStringLiteral("less than 0.01 %");
    if (p > 0.99995)
        return QStringLiteral("more than 99.99 %");
    return numbers().toString(p * 100, 'f', 2) + QStringLiteral(" %");
}

QString riskName(double risk)
{
    // Three significant digits: 0.01, 0.05 and 0.5 give "1", "5" and "50". These go into the row
    // captions and into the figure labels' object names.
    return QString::number(risk * 100, 'g', 3);
}

// A signed number of bets, with a proper minus sign.
QString signedBets(double bets)
{
    // One decimal below 10 bets in size, whole bets otherwise: -3.46 gives "−3.5" and 42.4 gives
    // "+42". Zero gets no sign, as "0.0".
    const QString digits = numbers().toString(std::abs(bets), 'f', std::abs(bets) < 10 ? 1 : 0);
    return (bets < 0 ? QStringLiteral("\u2212") : bets > 0 ? QStringLiteral("+") : QString()) + digits;
}

QValueAxis* axis(const QString& title, double low, double high)
{
    auto* a = new QValueAxis;
    a->setTitleText(title);
    a->setRange(low, high);
    a->setLabelFormat(QStringLiteral("%g"));
    // Nice numbers may widen the range that was just set, out to round ticks.
    a->applyNiceNumbers();
    return a;
}

QChartView* chartView(const QString& name, const QString& accessible, QWidget* parent)
{
    // Every view starts with an empty chart, so replaceChart always has an old chart to delete.
    auto* view = new QChartView(new QChart, parent);
    view->setObjectName(name);
    view->setRenderHint(QPainter::Antialiasing);
    view->setMinimumSize(420, 230);
    view->setAccessibleName(accessible);
    return view;
}

// Puts chart in view in place of the one it shows.
void replaceChart(QChartView* view, QChart* chart)
{
    chart->legend()->hide();
    chart->setMargins(QMargins(4, 4, 4, 4));
    QChart* old = view->chart();
    // The view takes the new chart before the old one is deleted, so it never points at a deleted
    // chart.
    view->setChart(chart);
    delete old;
}

}  // namespace

QWidget* openBankrollWindow(cTableInterface& table, QWidget* parent)
{
    return new frmBankroll(table, parent);
}

// Qt::Window makes this a top-level window, even though parent owns it. The timer fires once per
// start, which gives one run per pause in typing.
frmBankroll::frmBankroll(cTableInterface& table, QWidget* parent) : QWidget(parent, Qt::Window), m_table(table)
{
    setObjectName(QStringLiteral("frmBankroll"));
    m_pending.setSingleShot(true);
    m_pending.setInterval(kWaitAfterChange);
    connect(&m_pending, &QTimer::timeout, this, &frmBankroll::workOut);
    // The controls must exist before showTitle writes lblTitle.
    buildControls();
    showTitle();

    // The game is part of the question, so a new game also restarts the work.
    connect(&table, &cTableInterface::gameChanged, this, [this] {
        showTitle();
        inputsChanged();
    });
    connect(&table, &cTableInterface::handsPerDealChanged, this, [this](int hands) {
        // findData gives -1 for counts that are not offered, and those leave the choice as it is.
        const int index = cboHands->findData(hands);
        if (index >= 0)
            cboHands->setCurrentIndex(index);  // a change of input: worked out again
    });
    // Nothing is worked out yet. The pending timer is started only once the window is visible, by
    // showEvent or inputsChanged.
    clearFigures(QStringLiteral("\u2026"));
}

frmBankroll::~frmBankroll()
{
    // Every run ends before the controls its results would reach go.
    m_job.stop();
}

void frmBankroll::buildControls()
{
    lblTitle = new QLabel(this);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    QFont titleFont = lblTitle->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.3);
    titleFont.setBold(true);
    lblTitle->setFont(titleFont);
    lblReturn = new QLabel(this);
    lblReturn->setObjectName(QStringLiteral("lblReturn"));
    lblReturn->setWordWrap(true);

    spnCashback = new QDoubleSpinBox(this);
    spnCashback->setObjectName(QStringLiteral("spnCashback"));
    // Cash-back in percent, 0 to 10. question() divides it by 100 to get the rate.
    spnCashback->setRange(0, 10);
    spnCashback->setDecimals(2);
    spnCashback->setSingleStep(0.1);
    spnCashback->setSuffix(QStringLiteral(" %"));
    spnCashback->setToolTip(QStringLiteral("What the casino gives back of every bet, as a percentage of the bet"));

    cboHands = new QComboBox(this);
    cboHands->setObjectName(QStringLiteral("cboHands"));
    for (int hands : kHandsChoices)
        cboHands->addItem(hands == 1 ? QStringLiteral("1 hand") : QStringLiteral("%1 hands").arg(hands), hands);
    // When the table's hands are not among the choices, findData gives -1 and this falls back to
    // the first choice, one hand.
    cboHands->setCurrentIndex(std::max(0, cboHands->findData(m_table.handsPerDeal())));
    cboHands->setToolTip(QStringLiteral("Hands played on every deal, all held alike"));

    spnBankroll = new QDoubleSpinBox(this);
    spnBankroll->setObjectName(QStringLiteral("spnBankroll"));
    spnBankroll->setRange(1, 1e9);
    // Whole credits. unitChanged switches to two decimals for dollars.
    spnBankroll->setDecimals(0);
    spnBankroll->setSingleStep(100);
    spnBankroll->setGroupSeparatorShown(true);
    spnBankroll->setValue(5000);
    cboUnit = new QComboBox(this);
    cboUnit->setObjectName(QStringLiteral("cboUnit"));
    cboUnit->addItems({QStringLiteral("credits"), QStringLiteral("dollars")});
    cboUnit->setAccessibleName(QStringLiteral("Bankroll in"));
    spnCreditValue = new QDoubleSpinBox(this);
    spnCreditValue->setObjectName(QStringLiteral("spnCreditValue"));
    spnCreditValue->setRange(0.01, 1000);
    spnCreditValue->setDecimals(2);
    spnCreditValue->setSingleStep(0.25);
    spnCreditValue->setPrefix(QStringLiteral("$"));
    spnCreditValue->setValue(0.25);
    spnCreditValue->setToolTip(QStringLiteral("What one credit is worth: a quarter machine's is $0.25"));
    lblBankrollBets = new QLabel(this);
    lblBankrollBets->setObjectName(QStringLiteral("lblBankrollBets"));

    spnTrip = new QSpinBox(this);
    spnTrip->setObjectName(QStringLiteral("spnTrip"));
    // The trip in hands. question() turns it into whole deals.
    spnTrip->setRange(1, 100000);
    spnTrip->setSingleStep(100);
    spnTrip->setGroupSeparatorShown(true);
    spnTrip->setValue(5000);
    spnTrip->setSuffix(QStringLiteral(" hands"));
    spnTrip->setToolTip(QStringLiteral("The hands of one trip, and of the session whose outcome is drawn"));

    auto* form = new QFormLayout;
    const auto addRow = [this, form](const QString& caption, QWidget* field, QLayout* row = nullptr) {
        auto* label = new QLabel(caption, this);
        // The buddy lets the caption's & key move the focus to the field. For the bankroll, the
        // caption's row is a layout that holds the spin box and the unit.
        label->setBuddy(field);
        if (row)
            form->addRow(label, row);
        else
            form->addRow(label, field);
    };
    addRow(QStringLiteral("Cash-back rat&e:"), spnCashback);
    addRow(QStringLiteral("Hands per dea&l:"), cboHands);
    auto* bankrollRow = new QHBoxLayout;
    bankrollRow->addWidget(spnBankroll, 1);
    bankrollRow->addWidget(cboUnit);
    addRow(QStringLiteral("Bankr&oll:"), spnBankroll, bankrollRow);
    form->addRow(QString(), lblBankrollBets);
    addRow(QStringLiteral("Credit &value:"), spnCreditValue);
    addRow(QStringLiteral("Trip len&gth:"), spnTrip);

    // The figures.
    auto* figures = new QGridLayout;
    const auto bold = [this](const QString& text) {
        auto* label = new QLabel(text, this);
        QFont font = label->font();
        font.setBold(true);
        label->setFont(font);
        return label;
    };
    const auto figure = [this](const QString& name) {
        auto* label = new QLabel(this);
        label->setObjectName(name);
        // The figures can be selected, and copied, with the mouse.
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        return label;
    };
    lblLifetime = figure(QStringLiteral("lblLifetime"));
    lblTrip = figure(QStringLiteral("lblTrip"));
    lblTripHeading = new QLabel(this);
    figures->addWidget(new QLabel(QStringLiteral("Risk of ruin in a lifetime of play:"), this), 0, 0);
    figures->addWidget(lblLifetime, 0, 1, 1, 2);
    figures->addWidget(lblTripHeading, 1, 0);
    figures->addWidget(lblTrip, 1, 1, 1, 2);
    figures->addWidget(bold(QStringLiteral("Bankroll for a risk of ruin of")), 2, 0);
    figures->addWidget(bold(QStringLiteral("in a lifetime")), 2, 1);
    figures->addWidget(bold(QStringLiteral("within the trip")), 2, 2);
    for (std::size_t r = 0; r < kRisks.size(); ++r) {
        const int row = 3 + static_cast<int>(r);
        figures->addWidget(new QLabel(QStringLiteral("    %1 %").arg(riskName(kRisks[r])), this), row, 0);
        lblLifetimeFor[r] = figure(QStringLiteral("lblLifetime%1").arg(riskName(kRisks[r])));
        lblTripFor[r] = figure(QStringLiteral("lblTrip%1").arg(riskName(kRisks[r])));
        figures->addWidget(lblLifetimeFor[r], row, 1);
        figures->addWidget(lblTripFor[r], row, 2);
    }
    figures->setColumnStretch(1, 1);
    figures->setColumnStretch(2, 1);
    figures->setHorizontalSpacing(18);

    lblSession = new QLabel(this);
    lblSession->setObjectName(QStringLiteral("lblSession"));
    lblSession->setWordWrap(true);

    chtSurvival = chartView(QStringLiteral("chtSurvival"), QStringLiteral("Risk of ruin against hands played"), this);
    chtSession = chartView(QStringLiteral("chtSession"), QStringLiteral("How a session ends"), this);

    prgWork = new QProgressBar(this);
    prgWork->setObjectName(QStringLiteral("prgWork"));
    // 0 to 1000, matching the thousandth steps that workOut delivers.
    prgWork->setRange(0, 1000);
    prgWork->setTextVisible(false);
    prgWork->setMaximumHeight(14);
    lblStatus = new QLabel(this);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    lblStatus->setWordWrap(true);
    cmdWorkOut = new QPushButton(QStringLiteral("&Work out"), this);
    cmdWorkOut->setObjectName(QStringLiteral("cmdWorkOut"));
    cmdWorkOut->setToolTip(QStringLiteral("Works the figures out again"));
    cmdStop = new QPushButton(QStringLiteral("&Stop"), this);
    cmdStop->setObjectName(QStringLiteral("cmdStop"));
    cmdStop->setToolTip(QStringLiteral("Stops working the figures out"));
    cmdClose = new QPushButton(QStringLiteral("Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    connect(cmdWorkOut, &QPushButton::clicked, this, &frmBankroll::workOut);
    connect(cmdStop, &QPushButton::clicked, this, &frmBankroll::stopWork);
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);

    // Every input reruns the question. The unit goes through unitChanged, which first converts the
    // shown amount.
    connect(spnCashback, &QDoubleSpinBox::valueChanged, this, &frmBankroll::inputsChanged);
    connect(cboHands, &QComboBox::currentIndexChanged, this, &frmBankroll::inputsChanged);
    connect(spnBankroll, &QDoubleSpinBox::valueChanged, this, &frmBankroll::inputsChanged);
    connect(spnCreditValue, &QDoubleSpinBox::valueChanged, this, &frmBankroll::inputsChanged);
    connect(spnTrip, &QSpinBox::valueChanged, this, &frmBankroll::inputsChanged);
    connect(cboUnit, &QComboBox::currentIndexChanged, this, &frmBankroll::unitChanged);

    auto* left = new QVBoxLayout;
    left->addLayout(form);
    left->addSpacing(8);
    left->addLayout(figures);
    left->addSpacing(8);
    left->addWidget(lblSession);
    left->addStretch(1);
    auto* right = new QVBoxLayout;
    right->addWidget(chtSurvival, 1);
    right->addWidget(chtSession, 1);
    auto* body = new QHBoxLayout;
    body->addLayout(left, 5);
    body->addLayout(right, 6);
    auto* foot = new QHBoxLayout;
    foot->addWidget(prgWork, 1);
    foot->addWidget(cmdWorkOut);
    foot->addWidget(cmdStop);
    foot->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblTitle);
    layout->addWidget(lblReturn);
    layout->addLayout(body, 1);
    layout->addWidget(lblStatus);
    layout->addLayout(foot);
    resize(980, 620);
    updateButtons();
}

void frmBankroll::showTitle()
{
    const QString title = cChartTable::of(m_table.game(), m_table.payTableName()).title();
    lblTitle->setText(title);
    setWindowTitle(QStringLiteral("Bankroll: %1").arg(title));
}

bankrollwindow::cQuestion frmBankroll::question() const
{
    bankrollwindow::cQuestion q;
    q.game = m_table.game();
    // The hands come from the chosen item's data, not from its text.
    q.hands = cboHands->currentData().toInt();
    q.cashback = spnCashback->value() / 100;
    q.bankroll = bankrollInBets();
    // A trip's hands in whole deals, the last one played whole.
    q.deals = (spnTrip->value() + q.hands - 1) / q.hands;
    return q;
}

double frmBankroll::bankrollInBets() const
{
    // In dollars the amount is first turned into credits. For example, $500 at $0.25 a credit is
    // 2000 credits, which are then divided by kCreditsPerBet.
    const double credits = m_inDollars ? spnBankroll->value() / spnCreditValue->value() : spnBankroll->value();
    return credits / kCreditsPerBet;
}

QString frmBankroll::moneyText(double bets) const
{
    // drawSurvival's title takes only the first part of this text, the bets.
    const double credits = bets * kCreditsPerBet;
    return QStringLiteral("%1 bets \u00b7 %2 credits \u00b7 $%3")
        .arg(whole(bets), whole(credits), numbers().toString(credits * spnCreditValue->value(), 'f', 2));
}

bool frmBankroll::working() const
{
    // A run in progress and a run still waiting on the timer both count as working.
    return m_working || m_pending.isActive();
}

void frmBankroll::unitChanged()
{
    // The same money in the other unit.
    const bool dollars = cboUnit->currentIndex() == 1;
    if (dollars == m_inDollars)
        return;
    const double value = spnBankroll->value();
    m_inDollars = dollars;
    // While converting, the spin box's signals are blocked, so setDecimals and setValue do not
    // each call inputsChanged. The one call comes at the end.
    const QSignalBlocker quiet(spnBankroll);
    spnBankroll->setDecimals(dollars ? 2 : 0);
    spnBankroll->setPrefix(dollars ? QStringLiteral("$") : QString());
    // Keeps the same money: 5000 credits at $0.25 become $1,250.00. Going back divides by the
    // credit value, and since the decimals are already 0, the credits are rounded to whole.
    spnBankroll->setValue(dollars ? value * spnCreditValue->value() : value / spnCreditValue->value());
    inputsChanged();
}

void frmBankroll::inputsChanged()
{
    const bankrollwindow::cQuestion q = question();
    // Shows a decimal only when the bankroll is not a whole number of bets.
    const bool wholeBets = std::abs(q.bankroll - std::round(q.bankroll)) < 1e-9;
    lblBankrollBets->setText(QStringLiteral("= %1 bets of %2 credits")
                                 .arg(wholeBets ? whole(q.bankroll) : numbers().toString(q.bankroll, 'f', 1))
                                 .arg(kCreditsPerBet));
    lblTripHeading->setText(q.hands == 1 ? QStringLiteral("Risk of ruin within %1 hands:").arg(whole(spnTrip->value()))
                                         : QStringLiteral("Risk of ruin within %1 deals of %2 hands:")
                                               .arg(whole(static_cast<double>(q.deals)))
                                               .arg(q.hands));
    // When the question shown is the one already answered, only the labels above are refreshed.
    // This is what keeps showEvent from working the answer out again.
    if (m_answer && m_answer->question == q)
        return;
    m_job.cancel();
    m_working = false;
    m_answer.reset();
    clearFigures(QStringLiteral("\u2026"));
    // start() restarts a running timer, so several digits typed within the wait give a single run.
    // A hidden window waits for showEvent instead.
    if (isVisible())
        m_pending.start();
    updateButtons();
}

void frmBankroll::workOut()
{
    // Stopping the timer keeps a click of Work out from being followed by a second run when the
    // timer fires.
    m_pending.stop();
    const bankrollwindow::cQuestion q = question();
    m_answer.reset();
    clearFigures(QStringLiteral("\u2026"));
    m_working = true;
    prgWork->setValue(0);
    lblStatus->setText(QStringLiteral("Working out the figures\u2026"));
    updateButtons();
    // The question is captured by value, because the job runs apart from the controls.
    m_job.start([this, q](const cBackgroundJob::cRun& run) {
        // Progress goes to the window in steps of a thousandth.
        auto shown = std::make_shared<int>(-1);
        const bankroll::Progress progress = [this, &run, shown](double done) {
            const int step = std::clamp(static_cast<int>(done * 1000), 0, 1000);
            if (step == *shown)
                return;
            *shown = step;
            run.deliver([this, step] { prgWork->setValue(step); });
        };
        try {
            bankrollwindow::cAnswer answer = bankrollwindow::workOut(q, run.cancelFlag(), progress);
            // The closure is mutable so the answer can be moved out of it into showAnswer.
            run.deliver([this, answer = std::move(answer)]() mutable { showAnswer(std::move(answer)); });
        } catch (const analysis::cCancelled&) {
            // Stopped, or asked again: whoever did it shows what follows.
        } catch (const std::exception& problem) {
            run.deliver([this, text = QString::fromUtf8(problem.what())] { showFailure(text); });
        }
    });
}

void frmBankroll::stopWork()
{
    // Figures and status change only when something was running or pending. Closing an idle window
    // keeps its answer, and showing the window again shows that answer without another run.
    const bool was = working();
    m_pending.stop();
    m_job.cancel();
    m_working = false;
    if (was) {
        clearFigures(QStringLiteral("\u2014"));
        lblStatus->setText(QStringLiteral("Stopped. Press Work out, or change a figure, to work them out."));
        emit workStopped();
    }
    updateButtons();
}

void frmBankroll::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Starts the wait only when there is no answer for the current question and nothing is under
    // way. inputsChanged then refreshes the labels, and restarts the wait itself when the question
    // differs from the answer.
    if (!m_answer || !(m_answer->question == question())) {
        if (!working())
            m_pending.start();
    }
    inputsChanged();
    updateButtons();
}

void frmBankroll::closeEvent(QCloseEvent* event)
{
    // A close stops any run before the window goes.
    stopWork();
    QWidget::closeEvent(event);
}

void frmBankroll::updateButtons()
{
    const bool busy = working();
    // The progress bar and Stop appear only while working, and Work out only while idle.
    prgWork->setVisible(busy);
    cmdStop->setEnabled(busy);
    cmdWorkOut->setEnabled(!busy);
}

void frmBankroll::showFailure(const QString& problem)
{
    m_working = false;
    clearFigures(QStringLiteral("\u2014"));
    lblStatus->setText(QStringLiteral("The figures could not be worked out: %1").arg(problem));
    updateButtons();
}

void frmBankroll::clearFigures(const QString& blank)
{
    // The blank is "…" while a run is awaited, and "—" after a stop or a failure. Both charts are
    // replaced with empty ones.
    lblReturn->setText(QString());
    lblLifetime->setText(blank);
    lblTrip->setText(blank);
    for (std::size_t r = 0; r < kRisks.size(); ++r) {
        lblLifetimeFor[r]->setText(blank);
        lblTripFor[r]->setText(blank);
    }
    lblSession->setText(QString());
    replaceChart(chtSurvival, new QChart);
    replaceChart(chtSession, new QChart);
}

void frmBankroll::showAnswer(bankrollwindow::cAnswer answer)
{
    m_working = false;
    // The answer is stored first, because drawSurvival and drawSession read it from m_answer.
    m_answer = std::move(answer);
    const bankrollwindow::cAnswer& a = *m_answer;
    const bankrollwindow::cQuestion& q = a.question;
    // The per-hand return plus the cash-back rate. For example, 0.9954 + 0.005 gives 100.04 %.
    const double withCashback = a.returnRate + q.cashback;
    // In "%1 %%2" the first % is a literal percent sign and %2 is the placeholder for the
    // cash-back part, which is empty without cash-back.
    lblReturn->setText(
        QStringLiteral("Return with perfect play %1 %%2, %3. One bet is %4 credits, what one hand stakes.")
            .arg(numbers().toString(a.returnRate * 100, 'f', 2))
            .arg(q.cashback > 0 ? QStringLiteral(" + %1 % cash-back = %2 %")
                                      .arg(numbers().toString(q.cashback * 100, 'g', 4),
                                           numbers().toString(withCashback * 100, 'f', 2))
                                : QString())
            .arg(q.hands == 1 ? QStringLiteral("one hand per deal") : QStringLiteral("%1 hands per deal").arg(q.hands))
            .arg(kCreditsPerBet));
    if (a.lifetime.certain)
        lblLifetime->setText(QStringLiteral("certain: a return of 100 % or less loses any bankroll in the end"));
    else
        lblLifetime->setText(percent(a.lifetime.probability));
    lblTrip->setText(percent(a.trip.probability));
    for (std::size_t r = 0; r < kRisks.size(); ++r) {
        const std::optional<std::int64_t>& lifetime = a.lifetimeBankroll[r];
        // There is no lifetime bankroll when ruin is certain.
        lblLifetimeFor[r]->setText(lifetime ? moneyText(static_cast<double>(*lifetime)) : QStringLiteral("none is enough"));
        lblTripFor[r]->setText(moneyText(static_cast<double>(a.tripBankroll[r])));
    }
    const bankroll::SessionOutcome& s = a.session;
    QStringList marks;
    for (double p : s.percentiles)
        marks << signedBets(p);
    lblSession->setText(
        QStringLiteral("A session of %1 hands, with no bankroll to run out of, ends behind %2, even %3 and ahead "
                       "%4 of the time, on average at %5 bets. The 5th, 25th, 50th, 75th and 95th percentiles of "
                       "its result: %6 bets.")
            .arg(whole(static_cast<double>(q.deals * q.hands)), percent(s.lose), percent(s.push), percent(s.win),
                 signedBets(s.mean), marks.join(QStringLiteral(", "))));
    drawSurvival();
    drawSession();
    lblStatus->setText(QStringLiteral("Perfect play of every hand; each deal independent of the last; a bankroll "
                                      "is ruined when it cannot stake the next deal."));
    updateButtons();
    emit figuresShown();
}

void frmBankroll::drawSurvival()
{
    const bankrollwindow::cAnswer& a = *m_answer;
    auto* chart = new QChart;
    chart->setTitle(QStringLiteral("Risk of ruin with %1 against hands played").arg(moneyText(a.question.bankroll).section(QStringLiteral(" \u00b7 "), 0, 0)));
    auto* curve = new QLineSeries;
    curve->setName(QStringLiteral("risk of ruin"));
    curve->setPen(QPen(kCurve, 2));
    const std::vector<double>& ruined = a.trip.ruinedBy;
    const std::size_t deals = ruined.size();
    // At most about a thousand points: the curve only rises.
    const std::size_t stride = std::max<std::size_t>(1, deals / 1000);
    // The curve starts at 0 hands, where the risk is 0.
    curve->append(0, 0);
    double top = 0;
    for (std::size_t t = 0; t < deals; t += stride) {
        curve->append(static_cast<double>((t + 1) * static_cast<std::size_t>(a.question.hands)), ruined[t] * 100);
        top = std::max(top, ruined[t] * 100);
    }
    // Adds the final deal when the stride skipped it. With 5000 deals and a stride of 5, the last
    // point drawn was deal 4996, so deal 5000 is added here.
    if (deals > 0 && (deals - 1) % stride != 0) {
        curve->append(static_cast<double>(deals * static_cast<std::size_t>(a.question.hands)), ruined.back() * 100);
        top = std::max(top, ruined.back() * 100);
    }
    chart->addSeries(curve);
    // The axis is at least one deal's hands wide, so its range is never empty.
    QValueAxis* x = axis(QStringLiteral("hands played"), 0, static_cast<double>(std::max<std::size_t>(1, deals)) * a.question.hands);
    // A risk below a hundredth of a per cent is drawn on a scale of 1 %: flat.
    QValueAxis* y = axis(QStringLiteral("risk of ruin, %"), 0, std::max(top * 1.08, 1.0));
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    curve->attachAxis(x);
    curve->attachAxis(y);
    replaceChart(chtSurvival, chart);
}

void frmBankroll::drawSession()
{
    const bankrollwindow::cAnswer& a = *m_answer;
    const bankroll::SessionOutcome& s = a.session;
    auto* chart = new QChart;
    chart->setTitle(QStringLiteral("How a session of %1 hands ends, in bets").arg(whole(static_cast<double>(a.question.deals * a.question.hands))));
    const bankroll::Distribution& d = s.results;
    // From the thousandth of sessions that end lowest to the thousandth
    // that end highest: the long tail of a royal flush would flatten the rest.
    std::size_t first = 0;
    // An empty distribution leaves last at 0, and the loop below then draws nothing.
    std::size_t last = d.probability.empty() ? 0 : d.probability.size() - 1;
    double below = 0;
    // Drops the lowest results while their chances together stay under a thousandth. first < last
    // always keeps at least one point.
    while (first < last && below + d.probability[first] < 0.001)
        below += d.probability[first++];
    double above = 0;
    while (last > first && above + d.probability[last] < 0.001)
        above += d.probability[last--];
    auto* curve = new QLineSeries;
    curve->setPen(QPen(kCurve, 1.5));
    double top = 0;
    for (std::size_t i = first; i <= last && i < d.probability.size(); ++i) {
        const double result = static_cast<double>(d.lowest + static_cast<std::int64_t>(i)) + s.cashback;
        curve->append(result, d.probability[i] * 100);
        top = std::max(top, d.probability[i] * 100);
    }
    chart->addSeries(curve);
    const double low = static_cast<double>(d.lowest + static_cast<std::int64_t>(first)) + s.cashback;
    const double high = static_cast<double>(d.lowest + static_cast<std::int64_t>(last)) + s.cashback;
    // The result axis is at least one bet wide.
    QValueAxis* x = axis(QStringLiteral("result, bets"), low, std::max(high, low + 1));
    // The headroom of 1.4 times the peak fits the percentile labels, which reach 1.26 times the
    // peak.
    QValueAxis* y = axis(QStringLiteral("% of sessions"), 0, top > 0 ? top * 1.4 : 1);
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    curve->attachAxis(x);
    curve->attachAxis(y);
    // The percentiles, each a line with its result at the top.
    auto* tops = new QScatterSeries;
    tops->setMarkerSize(6);
    tops->setColor(kMarks);
    tops->setBorderColor(kMarks);
    tops->setPointLabelsVisible(true);
    tops->setPointLabelsClipping(false);
    tops->setPointLabelsColor(kMarks.darker(130));
    // Each label shows its point's x value, that percentile's result.
    tops->setPointLabelsFormat(QStringLiteral("@xPoint"));
    for (std::size_t q = 0; q < s.percentiles.size(); ++q) {
        // Neighbours' labels at three heights, clear of each other.
        const double markTop = top * (1.06 + 0.1 * static_cast<double>(q % 3));
        auto* mark = new QLineSeries;
        // The median, q = 2, is drawn solid and thicker. The other percentiles are dashed.
        QPen pen(kMarks, q == 2 ? 2 : 1.2);
        if (q != 2)
            pen.setStyle(Qt::DashLine);
        mark->setPen(pen);
        mark->append(s.percentiles[q], 0);
        mark->append(s.percentiles[q], markTop);
        chart->addSeries(mark);
        mark->attachAxis(x);
        mark->attachAxis(y);
        tops->append(s.percentiles[q], markTop);
    }
    chart->addSeries(tops);
    tops->attachAxis(x);
    tops->attachAxis(y);
    replaceChart(chtSession, chart);
}
