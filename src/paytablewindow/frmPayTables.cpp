/*
 * Shows every pay table of the game in play and of the families played with its cards: catalogue
 * variants then the player's tables, with a bold heading line per family, each row with its pays
 * and with return and variance filled in by a cReturnSurvey as results arrive. m_games and m_rows
 * run in parallel: survey index i is m_games[i], shown at table row m_rows[i], because heading
 * rows hold no table. Playing a row, making a new table and the meter panel all work through the
 * feature; a saved new table refills the list. The meter panel reads and sets the royal meter, its
 * unit and the cash-back on the feature, and works out the return at the meter and a break-even
 * meter on a background job, shown in lblMeterFigures.
 */
#include "paytablewindow/frmPayTables.h"

#include "evaluation/GameCatalogue.h"
#include "paytables/PayVariants.h"
#include "analysis/Analysis.h"
#include "paytables/RoyalMeterTable.h"
#include "paytablewindow/cPayTablesFeature.h"
#include "paytablewindow/cReturnSurvey.h"
#include "paytablewindow/frmPayTableEditor.h"
#include "table/cPlayState.h"
#include "table/cTableInterface.h"
#include "windows/MessageBox.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// ColumnCount is the number of columns: the widget is made with it and a heading line spans all of
// them.
enum Column { NameColumn, PaysColumn, ReturnColumn, VarianceColumn, BelowFiveColumn, ColumnCount };

QString fromView(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Return as numerator over denominator in percent, plus the cash-back's millionths in percent:
// numerator 99,544 over 100,000 with 2,500 millionths is 99.544 + 0.25, shown as "99.79 %" at two
// decimals. Long double keeps the precision of large exact fractions.
QString percentText(const analysis::GameReturn& figures, int decimals, analysis::CashBack cashBack = {})
{
    const long double percent =
        100.0L * static_cast<long double>(figures.numerator) / static_cast<long double>(figures.denominator)
        + 100.0L * static_cast<long double>(cashBack.millionths) / 1e6L;
    return QStringLiteral("%1 %").arg(static_cast<double>(percent), 0, 'f', decimals);
}

// A fraction as a percent with two decimals: 0.9954 gives "99.54 %".
QString percentOf(double value)
{
    return QStringLiteral("%1 %").arg(100.0 * value, 0, 'f', 2);
}

// A meter per credit as the window writes it: "1,760", "1,760.5".
QString meterText(analysis::RoyalMeter meter)
{
    // English locale so the group separator is always a comma: 17,600 tenths give "1,760", 17,605
    // give "1,760.5".
    const QLocale english(QLocale::English);
    if (meter.tenths % 10 == 0)
        return english.toString(static_cast<qlonglong>(meter.tenths / 10));
    return english.toString(meter.credits(), 'f', 1);
}

// The pays per credit in the order paysOf gives them, which is the order of the game's pay lines.
QString paysText(std::int32_t code, const cPayTable& table)
{
    QStringList pays;
    for (std::int16_t pay : paytables::paysOf(code, table))
        pays << QString::number(pay);
    return pays.join(QStringLiteral(", "));
}

}  // namespace

// The survey is a child of the dialog, so it is destroyed with it; its destructor cancels and
// joins its thread.
frmPayTables::frmPayTables(cPayTablesFeature& feature, QWidget* parent)
    : QDialog(parent), m_feature(feature), m_survey(new cReturnSurvey(this))
{
    setObjectName(QStringLiteral("frmPayTables"));
    setWindowTitle(QStringLiteral("Pay Tables"));
    const std::int32_t code = feature.table().currentGame();

    QString games = fromView(constants::gameName(code));
    // gamesAt lists the designed game first, so the families are the entries from index 1; with
    // none, the title names the game alone.
    if (const std::vector<std::int32_t> played = cPayTablesFeature::gamesAt(code); played.size() > 1) {
        QStringList families;
        for (std::size_t i = 1; i < played.size(); ++i)
            families << fromView(constants::nameOfGame(played[i]));
        games += QStringLiteral(" and of the games played with its cards (%1)").arg(families.join(QStringLiteral(", ")));
    }
    lblTitle = new QLabel(QStringLiteral("Pay tables of %1: pays per credit from the top line down, and each "
                                         "table's return and variance with perfect play.")
                              .arg(games),
                          this);
    lblTitle->setWordWrap(true);

    lstTables = new QTableWidget(0, ColumnCount, this);
    lstTables->setObjectName(QStringLiteral("lstPayTables"));
    lstTables->setHorizontalHeaderLabels({QStringLiteral("Table"), QStringLiteral("Pays per credit"),
                                          QStringLiteral("Return"), QStringLiteral("Variance"),
                                          QStringLiteral("Return at 1–4 credits")});
    lstTables->horizontalHeaderItem(ReturnColumn)
        ->setToolTip(QStringLiteral("The return with perfect play at five credits"));
    lstTables->horizontalHeaderItem(BelowFiveColumn)
        ->setToolTip(QStringLiteral("The return with perfect play at one to four credits: a table whose royal "
                                    "flush pays 4000 only at five credits pays it 250 a credit below five"));
    // The column shows the variance itself: a number in squared credits, not
    // the standard deviation some call volatility.
    lstTables->horizontalHeaderItem(VarianceColumn)
        ->setToolTip(QStringLiteral("The variance of one hand's pay per credit bet, with perfect play: the higher, "
                                    "the wider the balance swings"));
    // One whole row is one table, chosen singly and never edited in place.
    lstTables->setSelectionBehavior(QAbstractItemView::SelectRows);
    lstTables->setSelectionMode(QAbstractItemView::SingleSelection);
    lstTables->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lstTables->verticalHeader()->hide();
    lstTables->horizontalHeader()->setSectionResizeMode(PaysColumn, QHeaderView::Stretch);
    lstTables->horizontalHeader()->setSectionResizeMode(BelowFiveColumn, QHeaderView::ResizeToContents);
    lstTables->setAccessibleName(QStringLiteral("Pay tables"));

    lblNote = new QLabel(this);
    lblNote->setObjectName(QStringLiteral("lblPayTablesNote"));
    lblNote->setWordWrap(true);

    cmdPlay = new QPushButton(QStringLiteral("&Play this table"), this);
    cmdPlay->setObjectName(QStringLiteral("cmdPlayTable"));
    cmdNew = new QPushButton(QStringLiteral("&New table from this one..."), this);
    cmdNew->setObjectName(QStringLiteral("cmdNewTable"));
    cmdClose = new QPushButton(QStringLiteral("Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setDefault(true);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdPlay);
    buttons->addWidget(cmdNew);
    buttons->addStretch();
    buttons->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblTitle);
    layout->addWidget(lstTables, 1);
    layout->addWidget(lblNote);
    // The meter panel is built here, so its widgets exist before figureMeter runs below.
    layout->addWidget(makeMeterPanel());
    layout->addLayout(buttons);
    resize(860, 600);

    // The dialog closes only when the table was played; otherwise it stays open with the reason in
    // the note.
    connect(cmdPlay, &QPushButton::clicked, this, [this] {
        if (playSelected())
            accept();
    });
    connect(cmdNew, &QPushButton::clicked, this, &frmPayTables::newFromSelected);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
    connect(lstTables, &QTableWidget::itemSelectionChanged, this, &frmPayTables::updateButtons);
    connect(lstTables, &QTableWidget::cellDoubleClicked, this, [this] {
        if (playSelected())
            accept();
    });
    // Survey results arrive one table at a time and fill their rows as they come.
    connect(m_survey, &cReturnSurvey::figured, this, &frmPayTables::showFigures);
    connect(m_survey, &cReturnSurvey::figuredBelowFive, this, &frmPayTables::showBelowFive);

    // fill starts the survey; figureMeter starts the meter job; both run while the dialog shows.
    fill();
    figureMeter();
}

QWidget* frmPayTables::makeMeterPanel()
{
    auto* panel = new QGroupBox(QStringLiteral("Royal meter of the table in play"), this);
    panel->setObjectName(QStringLiteral("grpRoyalMeter"));
    // The unit and credit value are set on the widgets before their signals are connected below,
    // so restoring them does not write them back to the feature.
    const cPayTablesFeature::MeterUnit unit = m_feature.meterUnit();

    spnMeter = new QDoubleSpinBox(panel);
    spnMeter->setObjectName(QStringLiteral("spnRoyalMeter"));
    spnMeter->setAccessibleName(QStringLiteral("Royal meter"));
    spnMeter->setGroupSeparatorShown(true);
    cboMeterUnit = new QComboBox(panel);
    cboMeterUnit->setObjectName(QStringLiteral("cboMeterUnit"));
    cboMeterUnit->setAccessibleName(QStringLiteral("Meter in"));
    cboMeterUnit->addItems({QStringLiteral("credits per credit"), QStringLiteral("dollars")});
    cboMeterUnit->setToolTip(QStringLiteral("Per credit: what the royal pays per credit at five credits (a "
                                            "4,000-credit royal is 800). Dollars: what the machine's meter shows"));
    cboMeterUnit->setCurrentIndex(unit.dollars ? 1 : 0);
    lblCreditValue = new QLabel(QStringLiteral("a credit is $"), panel);
    spnCreditValue = new QDoubleSpinBox(panel);
    spnCreditValue->setObjectName(QStringLiteral("spnCreditValue"));
    spnCreditValue->setAccessibleName(QStringLiteral("Value of a credit in dollars"));
    spnCreditValue->setDecimals(2);
    spnCreditValue->setRange(0.01, 1000.0);
    // Whole cents to dollars: 25 cents show as 0.25.
    spnCreditValue->setValue(static_cast<double>(unit.creditCents) / 100.0);
    lblCreditValue->setBuddy(spnCreditValue);

    cmdSetMeter = new QPushButton(QStringLiteral("Set &meter"), panel);
    cmdSetMeter->setObjectName(QStringLiteral("cmdSetMeter"));
    cmdSetMeter->setToolTip(QStringLiteral("Play the table in play with its royal flush paying the meter at five "
                                           "credits, rounded down to a whole credit per credit"));
    cmdClearMeter = new QPushButton(QStringLiteral("Clea&r meter"), panel);
    cmdClearMeter->setObjectName(QStringLiteral("cmdClearMeter"));
    cmdClearMeter->setToolTip(QStringLiteral("Play the table with its own royal flush again"));

    spnCashBack = new QDoubleSpinBox(panel);
    spnCashBack->setObjectName(QStringLiteral("spnCashBack"));
    spnCashBack->setAccessibleName(QStringLiteral("Cash-back in percent"));
    spnCashBack->setDecimals(2);
    spnCashBack->setRange(0.0, 10.0);
    spnCashBack->setSingleStep(0.05);
    spnCashBack->setSuffix(QStringLiteral(" %"));
    // Cash-back millionths to percent: 2,500 millionths show as 0.25 %; the handler below divides
    // the other way.
    spnCashBack->setValue(static_cast<double>(m_feature.cashBack().millionths) / 1e4);
    spnCashBack->setToolTip(QStringLiteral("What your slot club gives back of the money you play; it is added to "
                                           "every return shown"));
    auto* cashBackLabel = new QLabel(QStringLiteral("Cash-&back:"), panel);
    cashBackLabel->setBuddy(spnCashBack);
    auto* meterLabel = new QLabel(QStringLiteral("Me&ter:"), panel);
    meterLabel->setBuddy(spnMeter);

    lblMeterFigures = new QLabel(panel);
    lblMeterFigures->setObjectName(QStringLiteral("lblMeterFigures"));
    lblMeterFigures->setWordWrap(true);
    lblMeterFigures->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* grid = new QGridLayout(panel);
    auto* meterRow = new QHBoxLayout;
    meterRow->addWidget(meterLabel);
    meterRow->addWidget(spnMeter);
    meterRow->addWidget(cboMeterUnit);
    meterRow->addWidget(lblCreditValue);
    meterRow->addWidget(spnCreditValue);
    meterRow->addWidget(cmdSetMeter);
    meterRow->addWidget(cmdClearMeter);
    meterRow->addStretch();
    meterRow->addWidget(cashBackLabel);
    meterRow->addWidget(spnCashBack);
    grid->addLayout(meterRow, 0, 0);
    grid->addWidget(lblMeterFigures, 1, 0);

    // Sets the meter's decimals, prefix and range before its value; with the spin box's default
    // maximum of 99.99 a meter of 1,760 would be clipped.
    showMeterUnit();
    if (const std::optional<analysis::RoyalMeter> meter = m_feature.royalMeter(m_feature.table().currentGame())) {
        // In dollars the meter is per credit times five credits times the credit value: 1,760 at
        // 25 cents is 1,760 × 5 × 0.25 = $2,200.
        spnMeter->setValue(unit.dollars ? meter->credits() * 5.0 * static_cast<double>(unit.creditCents) / 100.0
                                        : meter->credits());
    }

    // Stores the new unit on the feature and resets the spin box's decimals, prefix and range
    // before the meter is written in the new unit.
    connect(cboMeterUnit, &QComboBox::currentIndexChanged, this, [this] {
        // The same meter in the other unit.
        const analysis::RoyalMeter meter = typedMeter();
        cPayTablesFeature::MeterUnit unit = m_feature.meterUnit();
        const bool dollars = cboMeterUnit->currentIndex() == 1;
        unit.dollars = dollars;
        m_feature.setMeterUnit(unit);
        showMeterUnit();
        spnMeter->setValue(dollars ? meter.credits() * 5.0 * spnCreditValue->value() : meter.credits());
    });
    connect(spnCreditValue, &QDoubleSpinBox::valueChanged, this, [this] {
        cPayTablesFeature::MeterUnit unit = m_feature.meterUnit();
        // Kept in whole cents: $0.25 is stored as 25.
        unit.creditCents = std::llround(spnCreditValue->value() * 100.0);
        m_feature.setMeterUnit(unit);
    });
    connect(spnCashBack, &QDoubleSpinBox::valueChanged, this, [this] {
        // Percent to millionths: 0.25 % × 10,000 gives 2,500. Every row whose figures are known
        // (denominator not 0) is redrawn with the new rate; rows still being worked out keep "…".
        m_feature.setCashBack(analysis::CashBack{std::llround(spnCashBack->value() * 1e4)});
        for (std::size_t i = 0; i < m_figures.size(); ++i) {
            if (m_figures[i].denominator != 0)
                showFigures(static_cast<int>(i), m_figures[i]);
            if (m_belowFive[i].denominator != 0)
                showBelowFive(static_cast<int>(i), m_belowFive[i]);
        }
        // The meter's return and break-even depend on the cash-back, so they are worked out again.
        figureMeter();
    });
    connect(cmdSetMeter, &QPushButton::clicked, this, &frmPayTables::setMeter);
    connect(cmdClearMeter, &QPushButton::clicked, this, &frmPayTables::clearMeter);
    return panel;
}

void frmPayTables::showMeterUnit()
{
    const bool dollars = cboMeterUnit->currentIndex() == 1;
    lblCreditValue->setVisible(dollars);
    spnCreditValue->setVisible(dollars);
    spnMeter->setDecimals(dollars ? 2 : 1);
    spnMeter->setPrefix(dollars ? QStringLiteral("$") : QString());
    // In dollars the upper limit is the largest meter at five credits at the largest credit value
    // the credit box allows, so the cap per credit is reachable at any credit value.
    spnMeter->setRange(0.0, dollars ? analysis::kMaxRoyalMeter.credits() * 5.0 * spnCreditValue->maximum()
                                    : analysis::kMaxRoyalMeter.credits());
    spnMeter->setSingleStep(dollars ? 1.0 : 10.0);
}

analysis::RoyalMeter frmPayTables::typedMeter() const
{
    // Per credit the typed value is rounded to tenths: 1,760.46 becomes 17,605 tenths.
    if (cboMeterUnit->currentIndex() != 1)
        return analysis::RoyalMeter{std::llround(spnMeter->value() * 10.0)};
    // Dollars over the five credits' worth, in whole cents: $2,200 at $0.25
    // a credit is 1,760 per credit.
    const std::int64_t cents = std::llround(spnMeter->value() * 100.0);
    // The credit value is taken as at least one cent so the division below never divides by zero.
    const std::int64_t creditCents = std::max<std::int64_t>(1, std::llround(spnCreditValue->value() * 100.0));
    // Integer division rounds down to a tenth: 220,000 cents × 10 / (25 × 5) = 17,600 tenths,
    // 1,760 per credit.
    return analysis::RoyalMeter{cents * 10 / (creditCents * 5)};
}

bool frmPayTables::setMeter()
{
    const analysis::RoyalMeter meter = typedMeter();
    // The cap and the hand in progress are checked here first, so a false from the feature after
    // that is reported as a table without a royal flush.
    if (meter > analysis::kMaxRoyalMeter) {
        lblMeterFigures->setText(QStringLiteral("A meter pays at most %1 per credit.")
                                     .arg(meterText(analysis::kMaxRoyalMeter)));
        return false;
    }
    if (!m_feature.table().playState().betweenHands()) {
        lblMeterFigures->setText(QStringLiteral("Finish the hand first: the meter is set between hands."));
        return false;
    }
    if (!m_feature.setRoyalMeter(meter)) {
        lblMeterFigures->setText(QStringLiteral("This table has no royal flush for a meter to pay."));
        return false;
    }
    // The figures are worked out again for the meter now in play.
    figureMeter();
    return true;
}

bool frmPayTables::clearMeter()
{
    if (!m_feature.table().playState().betweenHands()) {
        lblMeterFigures->setText(QStringLiteral("Finish the hand first: the meter is cleared between hands."));
        return false;
    }
    // A refusal from the feature after the hand check leaves the label as it was.
    if (!m_feature.setRoyalMeter(std::nullopt))
        return false;
    figureMeter();
    return true;
}

void frmPayTables::figureMeter()
{
    // The figures start from the table as it is, without the meter it may be played at.
    const cGame game = m_feature.tableWithoutMeter();
    // The meter in play, as the table holds it, converted to a meter per credit; none when the
    // table is played as it is.
    const std::optional<analysis::RoyalMeter> set = m_feature.table().royalMeter()
        ? std::optional<analysis::RoyalMeter>(analysis::RoyalMeter::perCredit(*m_feature.table().royalMeter()))
        : std::nullopt;
    const analysis::CashBack cashBack = m_feature.cashBack();
    // Clearing is offered only when a meter is in play; stale figures are dropped at once.
    cmdClearMeter->setEnabled(set.has_value());
    m_meterFigures.reset();
    // A table without a royal line gets no job and cannot take a meter.
    if (game.payTable.royalRow() < 0) {
        lblMeterFigures->setText(QStringLiteral("This table has no royal flush: no meter pays it."));
        cmdSetMeter->setEnabled(false);
        return;
    }
    cmdSetMeter->setEnabled(true);
    lblMeterFigures->setText(QStringLiteral("Working out the return at the meter…"));
    // The job gets copies of the game, the meter and the cash-back, so its thread reads no feature
    // state.
    m_meterJob.start([this, game, set, cashBack](const cBackgroundJob::cRun& run) {
        MeterFigures figures;
        figures.game = game;
        try {
            const std::shared_ptr<const analysis::cRoyalMeterModel> model =
                analysis::royalMeterModel(game, run.cancelFlag());
            // Without a meter the figures are those of the table's own royal, the model's base
            // meter.
            figures.meter = set ? *set : model->baseMeter();
            figures.figures = model->returnAt(figures.meter, cashBack);
            figures.breakEven = model->breakEven(cashBack);
        } catch (...) {
            // Nothing is delivered, so the label keeps its "Working out" text.
            return;  // cancelled, or a table the analysis cannot take
        }
        run.deliver([this, figures = std::move(figures)]() mutable { showMeterFigures(std::move(figures)); });
    });
}

void frmPayTables::showMeterFigures(MeterFigures figures)
{
    const analysis::CashBack cashBack = m_feature.cashBack();
    // The cash-back phrase is added only for a nonzero rate, shown in percent: 2,500 millionths
    // give " with 0.25 % cash-back".
    const QString withCash = cashBack.millionths != 0
        ? QStringLiteral(" with %1 % cash-back").arg(static_cast<double>(cashBack.millionths) / 1e4, 0, 'f', 2)
        : QString();
    QString text;
    // With a meter both returns are shown: play re-optimised for the meter, and the table's own
    // perfect strategy at that meter. The <b> tags rely on the label's default automatic text
    // format.
    if (m_feature.table().royalMeter()) {
        text = QStringLiteral("At a royal meter of %1 per credit (%2 at five credits)%3: <b>%4</b> with play "
                              "re-optimised for the meter, %5 with the table's own perfect strategy.")
                   .arg(meterText(figures.meter), meterText(analysis::RoyalMeter{figures.meter.tenths * 5}), withCash,
                        percentOf(figures.figures.value), percentOf(figures.figures.baseStrategyValue));
    } else {
        text = QStringLiteral("No meter: the royal pays %1 per credit at five credits%2, and perfect play returns "
                              "<b>%3</b>.")
                   .arg(meterText(figures.meter), withCash, percentOf(figures.figures.value));
    }
    if (figures.breakEven) {
        text += QStringLiteral(" Break-even meter%1: <b>%2</b> per credit (%3 at five credits")
                    .arg(withCash, meterText(*figures.breakEven),
                         meterText(analysis::RoyalMeter{figures.breakEven->tenths * 5}));
        const cPayTablesFeature::MeterUnit unit = m_feature.meterUnit();
        if (unit.dollars) {
            // The break-even in dollars, as the machine shows it: per credit × 5 × the credit
            // value.
            const double dollars = figures.breakEven->credits() * 5.0 * static_cast<double>(unit.creditCents) / 100.0;
            text += QStringLiteral(", $%1 at $%2 a credit")
                        .arg(QLocale(QLocale::English).toString(dollars, 'f', 2))
                        .arg(static_cast<double>(unit.creditCents) / 100.0, 0, 'f', 2);
        }
        // A break-even of 0 means even a royal paying nothing reaches 100 %.
        text += figures.breakEven->tenths == 0 ? QStringLiteral("): the table returns 100 % whatever the royal pays.")
                                              : QStringLiteral(").");
    } else {
        // Without a break-even, no meter up to the cap reaches 100 %.
        text += QStringLiteral(" No meter up to %1 per credit brings it to 100 %.").arg(meterText(analysis::kMaxRoyalMeter));
    }
    lblMeterFigures->setText(text);
    // Stored before the signal so a listener sees the figures just shown.
    m_meterFigures = std::move(figures);
    emit meterFiguresShown();
}

frmPayTables::~frmPayTables() = default;

void frmPayTables::done(int result)
{
    // The survey stops with the window: cancelled, its thread joined.
    m_survey->cancel();
    // Both background jobs are stopped before the dialog closes, so neither delivers into a closed
    // window.
    m_meterJob.stop();
    QDialog::done(result);
}

void frmPayTables::fill()
{
    // The row marked as playing is found by the table's listed name, built from the unmetered
    // game's code and the table's name.
    const std::int32_t code = m_feature.table().currentGame();
    // The table in play as listed: without the meter it may be played at.
    const cGame played = m_feature.tableWithoutMeter();
    const QString playing = cPayTablesFeature::listedName(played.rules.code, m_feature.table().payTableName());
    // Spans are cleared with the rows, as heading lines span every column.
    lstTables->clearSpans();
    lstTables->setRowCount(0);
    m_games.clear();
    m_rows.clear();
    auto addHeading = [&](std::int32_t game) {
        // A family's tables under its name, as a line of its own that is
        // not a table to choose.
        const int row = lstTables->rowCount();
        // Heading lines are not pushed into m_rows or m_games, so they never count as tables.
        lstTables->insertRow(row);
        auto* heading = new QTableWidgetItem(fromView(constants::nameOfGame(game)));
        // Enabled but not selectable, so a heading can never be the selected table.
        heading->setFlags(Qt::ItemIsEnabled);
        QFont bold = heading->font();
        bold.setBold(true);
        heading->setFont(bold);
        heading->setToolTip(QStringLiteral("Played with the cards of %1, by its own hands and pays")
                                .arg(fromView(constants::gameName(code))));
        lstTables->setItem(row, NameColumn, heading);
        lstTables->setSpan(row, 0, 1, ColumnCount);
    };
    auto addRow = [&](std::int32_t game, const QString& name, const cGame& value, const QString& tip) {
        const int row = lstTables->rowCount();
        lstTables->insertRow(row);
        const QString listed = cPayTablesFeature::listedName(game, name);
        // A row of a family is indented under its heading; its listed name carries the family's
        // name so two families' tables of the same name stay apart.
        const bool family = game != code;
        auto* nameItem = new QTableWidgetItem(family ? QStringLiteral("   ") + name : name);
        // The listed name kept in UserRole is what names(), select and play use.
        nameItem->setData(Qt::UserRole, listed);
        // Marked as playing only when the name matches, ignoring case, and the value is equal too,
        // so a same-named table with other pays is not marked.
        if (listed.compare(playing, Qt::CaseInsensitive) == 0 && value == played) {
            nameItem->setText(nameItem->text() + QStringLiteral("  (playing)"));
            QFont bold = nameItem->font();
            bold.setBold(true);
            nameItem->setFont(bold);
        }
        nameItem->setToolTip(tip);
        // Screen readers hear the family with a family's table.
        if (family)
            nameItem->setData(Qt::AccessibleTextRole, listed);
        lstTables->setItem(row, NameColumn, nameItem);
        lstTables->setItem(row, PaysColumn, new QTableWidgetItem(paysText(game, value.payTable)));
        for (int column : {ReturnColumn, VarianceColumn, BelowFiveColumn}) {
            auto* item = new QTableWidgetItem(QStringLiteral("…"));
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            item->setToolTip(QStringLiteral("Being worked out"));
            lstTables->setItem(row, column, item);
        }
        // The game pushed here and the row pushed below share one index, the index the survey
        // reports by.
        m_games.push_back(value);
        m_rows.push_back(row);
    };
    for (std::int32_t game : cPayTablesFeature::gamesAt(code)) {
        if (game != code)
            addHeading(game);
        for (const paytables::PayVariant* variant : paytables::variantsOf(game))
            addRow(game, fromView(variant->name), paytables::gameOf(*variant),
                   variant->designed ? QStringLiteral("The game's own table") : fromView(variant->note));
        for (const paytables::PlayerTable& table : m_feature.playerTablesOf(game))
            addRow(game, QString::fromStdString(table.name), table.game(), QStringLiteral("Your own table"));
    }
    lstTables->resizeColumnToContents(NameColumn);

    lblNote->setText(m_feature.notes().join(QLatin1Char('\n')));
    lblNote->setVisible(!m_feature.notes().isEmpty());
    // Selects the table in play before the buttons are updated, so Play and New start enabled when
    // it is listed.
    select(playing);
    updateButtons();
    // A denominator of 0 marks figures not yet known; the cash-back handler skips those rows.
    m_figures.assign(m_games.size(), analysis::GameReturn{});
    for (analysis::GameReturn& unknown : m_figures)
        unknown.denominator = 0;
    m_belowFive = m_figures;
    // The survey gets m_games in row order, so its index i is m_rows[i] here.
    m_survey->start(m_games);
}

void frmPayTables::showFigures(int index, const analysis::GameReturn& figures)
{
    // An index outside the rows is dropped.
    if (index < 0 || index >= static_cast<int>(m_rows.size()))
        return;
    const int row = m_rows[static_cast<std::size_t>(index)];
    // Kept so a change of cash-back can redraw the row without working it out again.
    m_figures[static_cast<std::size_t>(index)] = figures;
    const analysis::CashBack cashBack = m_feature.cashBack();
    QTableWidgetItem* ret = lstTables->item(row, ReturnColumn);
    ret->setText(percentText(figures, 2, cashBack));
    ret->setToolTip(cashBack.millionths == 0
                        ? QStringLiteral("%1 of the credits bet come back with perfect play").arg(percentText(figures, 4))
                        : QStringLiteral("%1 of the credits bet come back with perfect play and the cash-back (%2 "
                                         "without it)")
                              .arg(percentText(figures, 4, cashBack), percentText(figures, 4)));
    QTableWidgetItem* variance = lstTables->item(row, VarianceColumn);
    variance->setText(QString::number(figures.variance, 'f', 2));
    variance->setToolTip(QStringLiteral("Variance per credit bet %1 (standard deviation %2): the higher, the wider "
                                        "the swings of the balance")
                        .arg(figures.variance, 0, 'f', 4)
                        .arg(figures.standardDeviation, 0, 'f', 4));
    // A table that pays alike at every bet returns as much below five credits.
    if (!m_games[static_cast<std::size_t>(index)].payTable.fiveCreditRoyal()) {
        QTableWidgetItem* below = lstTables->item(row, BelowFiveColumn);
        below->setText(percentText(figures, 2, cashBack));
        below->setToolTip(QStringLiteral("This table pays alike at every bet"));
    }
}

void frmPayTables::showBelowFive(int index, const analysis::GameReturn& figures)
{
    if (index < 0 || index >= static_cast<int>(m_rows.size()))
        return;
    // Kept for redrawing on a change of cash-back, like the five-credit figures.
    m_belowFive[static_cast<std::size_t>(index)] = figures;
    QTableWidgetItem* below = lstTables->item(m_rows[static_cast<std::size_t>(index)], BelowFiveColumn);
    below->setText(percentText(figures, 2, m_feature.cashBack()));
    below->setToolTip(QStringLiteral("%1 of the credits bet come back at one to four credits, where the royal "
                                     "flush pays 250 a credit")
                          .arg(percentText(figures, 4, m_feature.cashBack())));
}

// The listed names in m_games order, so the position of a name is the survey index of its table.
QStringList frmPayTables::names() const
{
    QStringList all;
    for (int row : m_rows)
        all << lstTables->item(row, NameColumn)->data(Qt::UserRole).toString();
    return all;
}

int frmPayTables::selectedTable() const
{
    const QList<QTableWidgetItem*> selected = lstTables->selectedItems();
    if (selected.isEmpty())
        return -1;
    // The selected row is looked up in m_rows; no selection, or a row that is not a table, gives
    // -1.
    const auto at = std::find(m_rows.begin(), m_rows.end(), selected.first()->row());
    return at == m_rows.end() ? -1 : static_cast<int>(at - m_rows.begin());
}

bool frmPayTables::select(const QString& name)
{
    // An exact match on the listed name; false when no row has it, leaving the selection as it
    // was.
    const int index = static_cast<int>(names().indexOf(name));
    if (index < 0)
        return false;
    lstTables->selectRow(m_rows[static_cast<std::size_t>(index)]);
    return true;
}

void frmPayTables::updateButtons()
{
    // Playing needs a chosen table between hands; a new table needs only a chosen one.
    const bool chosen = selectedTable() >= 0;
    const bool between = m_feature.table().playState().betweenHands();
    cmdPlay->setEnabled(chosen && between);
    cmdPlay->setToolTip(between ? QString() : QStringLiteral("A table is chosen between hands"));
    cmdNew->setEnabled(chosen);
}

bool frmPayTables::playSelected()
{
    const int index = selectedTable();
    if (index < 0)
        return false;
    // The name is taken before the hand check so the feature is given the row's listed name,
    // family included.
    const QString name = names().at(index);
    if (!m_feature.table().playState().betweenHands()) {
        lblNote->setText(QStringLiteral("Finish the hand first: a table is chosen between hands."));
        lblNote->show();
        return false;
    }
    // False here, with no message, when the feature has no table of that name.
    return m_feature.play(name);
}

void frmPayTables::newFromSelected()
{
    const int selected = selectedTable();
    // Without a selection the new table starts from the first listed one; with no tables at all
    // nothing opens.
    const int index = selected < 0 ? 0 : selected;
    if (index >= static_cast<int>(m_games.size()))
        return;
    const cGame start = m_games[static_cast<std::size_t>(index)];
    frmPayTableEditor editor(m_feature, start, this);
    // Emitted before exec so a listener can reach the modal editor.
    emit editorOpening(&editor);
    if (editor.exec() == QDialog::Accepted) {
        // After a save the old survey's results no longer match the rows, so it is cancelled
        // before the list is rebuilt and surveyed again.
        m_survey->cancel();
        fill();
        // The new table is selected by the listed name built from the start's game code and the
        // name it was saved under.
        select(cPayTablesFeature::listedName(start.rules.code, editor.savedName()));
    }
}
