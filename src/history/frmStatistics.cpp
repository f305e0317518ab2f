/*
 * Shows the recorded play history in a window with five tabs: figure tables for this session and
 * for all time, a balance chart, a per-game chart and table of how often each paying hand came, a
 * table of costly holds, and a chart of proficiency tests. The constructor builds the controls,
 * sizes the window and connects the loader's and recorder's signals, then calls reload. The loader
 * answers with showReport, which stores the report in m_report, refills every tab and then asks
 * for perfect-play figures. Their arrival in showPerfectPlay refills the figures and the hands
 * chart. The costly holds' chart-line columns are filled later still, by showJournalLines. Export
 * and clear disable their buttons until the matching signal reports back.
 */
#include "history/frmStatistics.h"

#include "history/GradeSettings.h"
#include "history/HistoryText.h"
#include "history/cBalanceChartScale.h"
#include "history/cHandAnalyst.h"
#include "history/cHistoryRecorder.h"
#include "history/cHoldPicturesDelegate.h"
#include "history/cStatisticsSummary.h"
#include "strategywindow/cChartWorker.h"
#include "evaluation/GameCatalogue.h"

#include <QAreaSeries>
#include <QBarCategoryAxis>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHorizontalBarSeries>
#include <QLabel>
#include <QLegendMarker>
#include <QLineSeries>
#include <QLogValueAxis>
#include <QMessageBox>
#include <QPushButton>
#include <QScatterSeries>
#include <QScreen>
#include <QShortcut>
#include <QStyle>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace {

// A chart line of 50 characters, as long as the charts' lines get.
constexpr const char* kLongChartLine = "Four to an Inside Straight, Four High Cards, No 10";

// Eight columns, written by index 0 to 7 in fillFigureTable; kFigureTips gives their header tips
// in the same order, and makeTable takes the column count from this list.
const QStringList kFigureColumns{
    QStringLiteral("Game"),        QStringLiteral("Hands"),     QStringLiteral("Credits bet"),
    QStringLiteral("Credits won"), QStringLiteral("Double-up"), QStringLiteral("Return"),
    QStringLiteral("Perfect play"), QStringLiteral("Mistakes (credits)"),
};

// What the figures' columns count, in their headers' tool tips.
const QStringList kFigureTips{
    QString(),
    QString(),
    QString(),
    QStringLiteral("What the hands paid, with what the double-ups made of the wins: a win doubled twice "
                   "counts four times, a lost double-up nothing, an equal card keeps it"),
    QStringLiteral("What the double-ups added to the wins they staked (less than 0 when they lost); "
                   "already in Credits won"),
    QStringLiteral("Credits won per credit bet, double-ups included"),
    QStringLiteral("The return of the pay table under perfect play. A double-up is an even bet: it does not "
                   "change the return to expect"),
    QStringLiteral("Credits of expected return given up by holds that were not the best, valued on the pay "
                   "table's pays alone, without the double-up"),
};

// Only a positive number gets a leading plus; zero and negatives are left as wholeNumberText
// renders them. For example, 12 becomes "+" followed by the text for 12.
QString signedNumberText(cWideSum number)
{
    return number > 0 ? QLatin1Char('+') + history::wholeNumberText(number) : history::wholeNumberText(number);
}

QString percent(const std::optional<double>& value)
{
    return value ? QString::number(*value, 'f', 2) + QStringLiteral(" %") : QStringLiteral("\u2013");
}

// Turns a probability into odds. Example: 0.25 is above 0.1, so it gets one decimal and reads "1
// in 4.0"; 0.002 gets none and reads "1 in 500". Zero or less reads "never" and skips the division
// by zero. An absent chance is a dash.
QString chanceText(const std::optional<double>& chance)
{
    if (!chance)
        return QStringLiteral("\u2013");
    if (*chance <= 0.0)
        return QStringLiteral("never");
    return QStringLiteral("1 in %1").arg(QString::number(1.0 / *chance, 'f', *chance > 0.1 ? 1 : 0));
}

// Every table cell is built here: selectable but never editable, with numbers right-aligned and
// text left-aligned. The table takes ownership once setItem is called.
QTableWidgetItem* cell(const QString& text, bool number)
{
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    item->setTextAlignment(number ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter);
    return item;
}

// The table starts with no rows. The first column stretches over the spare width and the others
// fit their content. Whole rows are selected, and the row-number header is hidden.
QTableWidget* makeTable(QWidget* parent, const char* name, const QStringList& columns)
{
    auto* table = new QTableWidget(0, static_cast<int>(columns.size()), parent);
    table->setObjectName(QLatin1String(name));
    table->setHorizontalHeaderLabels(columns);
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    return table;
}

// A figures table tall enough for a row per game and the "All games" row,
// with rows as tight as their text allows.
void showAllGameRows(QTableWidget* table)
{
    // One row per game plus the "All games" row. For example, with 10 games, rows of 24 pixels, a
    // 30-pixel header and a 1-pixel frame, the minimum height is 30 + 11 × 24 + 2 = 296.
    const int rows = static_cast<int>(constants::kGames.size()) + 1;
    // Rows are fixed at the text height plus 8, so the height computed below matches the rows as
    // they are drawn.
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 8);
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table->setMinimumHeight(table->horizontalHeader()->sizeHint().height()
                            + rows * table->verticalHeader()->defaultSectionSize() + 2 * table->frameWidth());
}

// Gives the legend captions for the balance marks. Any other kind is returned unchanged as its own
// caption.
QString kindCaption(const QString& kind)
{
    if (kind == QLatin1String("start"))
        return QStringLiteral("Start");
    if (kind == QLatin1String("reset"))
        return QStringLiteral("Reset Balance");
    if (kind == QLatin1String("cash-out"))
        return QStringLiteral("Cash Out");
    return kind;
}

}  // namespace

frmStatistics::frmStatistics(const QString& historyPath, cHistoryRecorder* recorder,
                             std::shared_ptr<cHandAnalyst> analyst, QWidget* parent)
    : QWidget(parent, Qt::Window), m_path(historyPath), m_recorder(recorder),
      m_loader(std::make_unique<cStatisticsLoader>(historyPath, std::move(analyst)))
{
    setObjectName(QStringLiteral("frmStatistics"));
    setWindowTitle(QStringLiteral("Quintara Statistics"));
    // The save dialog and the yes/no question are kept as callables, so exportHistory and
    // clearHistory go through these members rather than calling the dialogs directly.
    m_askSaveFile = [](QWidget* parent) {
        return QFileDialog::getSaveFileName(parent, QStringLiteral("Export History"), exportSuggestion(),
                                            QStringLiteral("CSV files (*.csv)"));
    };
    m_confirm = [](QWidget* parent, const QString& question) {
        // No is the default button, so the history is cleared only when Yes is chosen explicitly.
        return QMessageBox::question(parent, QStringLiteral("Quintara"), question,
                                     QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
               == QMessageBox::Yes;
    };
    // Set before buildControls and the reload at the end, because the first load already grades
    // the session.
    m_loader->setGradeThresholds(history::gradeThresholds());
    // Must come before the sizing below, which reads the built widgets' size hints and header
    // sections.
    buildControls();
    // At first as large as the figures of every game need, within the
    // screen; the player may make it smaller and scroll.
    const int fitting = std::max(640, sizeHint().height());
    // Example: a size hint of 900 on a screen with 800 available pixels gives 760. Without a
    // screen, the height is just the larger of 640 and the hint.
    resize(940, screen() ? std::min(fitting, screen()->availableGeometry().height() - 40) : fitting);
    // As wide as every column of the costly holds needs, within the screen.
    const int journalWidth = fitJournalColumns();
    // The window never becomes narrower than the 940 set above; it only widens toward the costly
    // holds' width, capped 40 pixels short of the screen.
    resize(std::max(width(), screen() ? std::min(journalWidth, screen()->availableGeometry().width() - 40) : journalWidth),
           height());
    // Lowered after the window has been sized from the larger minimums that showAllGameRows set.
    // The window can then shrink to a header and three rows per table, and the tables scroll.
    for (QTableWidget* table : {tblSession, tblAllTime})
        table->setMinimumHeight(table->horizontalHeader()->sizeHint().height()
                                + 3 * table->verticalHeader()->defaultSectionSize());

    // Parented to the window. fillJournal sends it requests, and ready brings the answers to
    // showJournalLines.
    m_journalLines = new cJournalLines(cChartWorker::defaultCacheFolder(), this);
    connect(m_journalLines, &cJournalLines::ready, this, &frmStatistics::showJournalLines);
    connect(m_loader.get(), &cStatisticsLoader::loaded, this, &frmStatistics::showReport);
    connect(m_loader.get(), &cStatisticsLoader::perfectPlayReady, this, &frmStatistics::showPerfectPlay);
    // Turns back on the Export button that exportHistory disabled. A failure's detail goes to the
    // status tool tip, and exportFinished reports the outcome either way.
    connect(m_loader.get(), &cStatisticsLoader::exported, this,
            [this](bool ok, const QString& file, const QString& problem, const QString& detail, qint64 rows) {
                cmdExport->setEnabled(true);
                if (ok)
                    setStatus(QStringLiteral("Exported %1 rows to \"%2\".").arg(rows).arg(file));
                else
                    setStatus(QStringLiteral("The history could not be exported to \"%1\". %2").arg(file, problem),
                              detail);
                emit exportFinished(ok);
            });
    // Each change of the recorder restarts this single-shot timer, so a burst of changes causes
    // one reload, 400 ms after the last of them.
    m_reloadTimer = new QTimer(this);
    m_reloadTimer->setSingleShot(true);
    m_reloadTimer->setInterval(400);
    connect(m_reloadTimer, &QTimer::timeout, this, &frmStatistics::reload);
    // Without a recorder there is no session, nothing to clear and nothing to watch. The session
    // table then stays empty.
    if (m_recorder) {
        connect(m_recorder.data(), &cHistoryRecorder::changed, m_reloadTimer, qOverload<>(&QTimer::start));
        // Re-enables Clear. On failure it shows the recorder's off reason, read only while
        // m_recorder is still set. It reloads either way, so the tables show what the history now
        // holds.
        connect(m_recorder.data(), &cHistoryRecorder::cleared, this, [this](bool ok) {
            cmdClear->setEnabled(true);
            setStatus(ok ? QStringLiteral("The history was cleared.")
                         : (m_recorder ? m_recorder->offReason() : QString()));
            emit clearFinished(ok);
            reload();
        });
        connect(m_recorder.data(), &cHistoryRecorder::historyOff, this,
                [this](const QString& reason) { setStatus(reason); });
    }
    // The first load. The "Reading the history..." status set in buildControls stays until
    // showReport replaces it.
    reload();
}

frmStatistics::~frmStatistics() = default;

QString frmStatistics::exportSuggestion()
{
    // The game runs in its own folder: a folder that does not exist would
    // leave the dialog there. The documents folder when there is one, else
    // home.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The documents folder is used only when the platform names one and it exists on disk.
    const QString folder = !documents.isEmpty() && QDir(documents).exists() ? documents : QDir::homePath();
    return QDir(folder).filePath(QStringLiteral("quintara-history.csv"));
}

// Builds the tabs in the order Figures, Balance, Hands, Costly holds and Progress, then the status
// line and buttons. Every chart view starts with an empty QChart that the fill methods replace.
void frmStatistics::buildControls()
{
    auto* layout = new QVBoxLayout(this);
    tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("tabs"));
    layout->addWidget(tabs);

    // Figures.
    auto* figures = new QWidget(tabs);
    auto* figuresLayout = new QVBoxLayout(figures);
    auto* sessionTitle = new QLabel(QStringLiteral("<b>This session</b>"), figures);
    tblSession = makeTable(figures, "tblSession", kFigureColumns);
    // The session's grade: its analysed hands' errors and what they cost.
    lblSessionGrade = new QLabel(figures);
    lblSessionGrade->setObjectName(QStringLiteral("lblSessionGrade"));
    lblSessionGrade->setWordWrap(true);
    lblSessionGrade->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // The threshold is read once, when the controls are built, and put into the tool tip.
    lblSessionGrade->setToolTip(QStringLiteral(
        "An error is a hold worth less than the best hold of its deal; a major error gives up at least %1 credits "
        "per credit bet. The error rate is what the errors cost as a share of what perfect play would have "
        "returned.").arg(history::gradeThresholds().major));
    auto* allTimeTitle = new QLabel(QStringLiteral("<b>All time</b>"), figures);
    tblAllTime = makeTable(figures, "tblAllTime", kFigureColumns);
    // Every game and the "All games" row show without scrolling.
    for (QTableWidget* table : {tblSession, tblAllTime}) {
        showAllGameRows(table);
        // Tips are matched to columns by index. The first three entries are empty, so those
        // headers show no tip.
        for (int c = 0; c < static_cast<int>(kFigureTips.size()); ++c)
            table->horizontalHeaderItem(c)->setToolTip(kFigureTips[c]);
    }
    auto* note = new QLabel(QStringLiteral(
        "Credits won are what the hands paid, with what the double-ups made of the wins (a win doubled twice "
        "counts four times, a lost double-up nothing); return is credits won per credit bet. Perfect play is "
        "what the game returns when every deal is held the best way. Mistakes are the credits of expected "
        "return given up by holds that were not the best, valued on the pay table alone: a double-up is an "
        "even bet that changes neither."), figures);
    note->setWordWrap(true);
    figuresLayout->addWidget(sessionTitle);
    // Both tables have stretch factor 1, so they share any extra height equally.
    figuresLayout->addWidget(tblSession, 1);
    figuresLayout->addWidget(lblSessionGrade);
    figuresLayout->addWidget(allTimeTitle);
    figuresLayout->addWidget(tblAllTime, 1);
    figuresLayout->addWidget(note);
    tabs->addTab(figures, QStringLiteral("&Figures"));

    // Balance.
    chartBalance = new QChartView(new QChart, tabs);
    chartBalance->setObjectName(QStringLiteral("chartBalance"));
    chartBalance->setRenderHint(QPainter::Antialiasing);
    tabs->addTab(chartBalance, QStringLiteral("&Balance"));

    // Hands.
    auto* hands = new QWidget(tabs);
    auto* handsLayout = new QVBoxLayout(hands);
    auto* handsTop = new QHBoxLayout;
    auto* gameLabel = new QLabel(QStringLiteral("&Game:"), hands);
    cboHandsGame = new QComboBox(hands);
    cboHandsGame->setObjectName(QStringLiteral("cboHandsGame"));
    gameLabel->setBuddy(cboHandsGame);
    handsTop->addWidget(gameLabel);
    handsTop->addWidget(cboHandsGame);
    handsTop->addStretch(1);
    auto* handsBody = new QHBoxLayout;
    chartHands = new QChartView(new QChart, hands);
    chartHands->setObjectName(QStringLiteral("chartHands"));
    chartHands->setRenderHint(QPainter::Antialiasing);
    tblHands = makeTable(hands, "tblHands",
                         {QStringLiteral("Hand"), QStringLiteral("Came"), QStringLiteral("You"),
                          QStringLiteral("Perfect play")});
    // Keeps the four columns of the hands table readable beside the chart, which takes three
    // fifths of the width.
    tblHands->setMinimumWidth(330);
    handsBody->addWidget(chartHands, 3);
    handsBody->addWidget(tblHands, 2);
    handsLayout->addLayout(handsTop);
    handsLayout->addLayout(handsBody, 1);
    tabs->addTab(hands, QStringLiteral("&Hands"));
    // Picking a game redraws the chart and table. fillGameList blocks this signal while it
    // rebuilds the list.
    connect(cboHandsGame, &QComboBox::currentIndexChanged, this, &frmStatistics::fillHandsChart);

    // Costly holds.
    // Each value says what it is for: the holds' values per credit bet, the
    // cost in credits for the bet the hand was played for.
    tblJournal = makeTable(tabs, "tblJournal",
                           {QStringLiteral("Played"), QStringLiteral("Game"), QStringLiteral("Bet"),
                            QStringLiteral("Your hold"), QStringLiteral("Best hold"),
                            QStringLiteral("Your value\nper credit"), QStringLiteral("Best value\nper credit"),
                            QStringLiteral("Cost\nfor the bet"), QStringLiteral("Your hold's line"),
                            QStringLiteral("The chart's line")});
    // Tips are set by index 5 to 9, so they must follow the column order of the labels above.
    tblJournal->horizontalHeaderItem(5)->setToolTip(
        QStringLiteral("What your hold returns on average, in credits per credit bet"));
    tblJournal->horizontalHeaderItem(6)->setToolTip(
        QStringLiteral("What the best hold returns on average, in credits per credit bet"));
    tblJournal->horizontalHeaderItem(7)->setToolTip(
        QStringLiteral("What your hold gave up, in credits for the bet the hand was played for: the difference of "
                       "the values times the bet"));
    tblJournal->horizontalHeaderItem(8)->setToolTip(
        QStringLiteral("The line of the game's full strategy chart that your hold follows"));
    tblJournal->horizontalHeaderItem(9)->setToolTip(
        QStringLiteral("The line of the game's full strategy chart that decides the deal"));
    // One delegate, owned by the table, draws the cards of both hold columns. Rows are made as
    // tall as its pictures.
    auto* pictures = new cHoldPicturesDelegate(tblJournal);
    tblJournal->setItemDelegateForColumn(3, pictures);
    tblJournal->setItemDelegateForColumn(4, pictures);
    tblJournal->verticalHeader()->setDefaultSectionSize(pictures->sizeHint({}, {}).height());
    tblJournal->setWordWrap(true);
    tabs->addTab(tblJournal, QStringLiteral("&Costly holds"));

    // Progress: the proficiency tests taken.
    auto* progress = new QWidget(tabs);
    auto* progressLayout = new QVBoxLayout(progress);
    chartProgress = new QChartView(new QChart, progress);
    chartProgress->setObjectName(QStringLiteral("chartProgress"));
    chartProgress->setRenderHint(QPainter::Antialiasing);
    lblProgress = new QLabel(progress);
    lblProgress->setObjectName(QStringLiteral("lblProgress"));
    lblProgress->setWordWrap(true);
    progressLayout->addWidget(chartProgress, 1);
    progressLayout->addWidget(lblProgress);
    tabs->addTab(progress, QStringLiteral("&Progress"));

    // Status and commands.
    auto* bottom = new QHBoxLayout;
    lblStatus = new QLabel(this);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    lblStatus->setWordWrap(true);
    cmdExport = new QPushButton(QStringLiteral("&Export CSV..."), this);
    cmdExport->setObjectName(QStringLiteral("cmdExport"));
    cmdClear = new QPushButton(QStringLiteral("C&lear History..."), this);
    cmdClear->setObjectName(QStringLiteral("cmdClear"));
    cmdClose = new QPushButton(QStringLiteral("Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    // Close is the default button, so Enter closes the window.
    cmdClose->setDefault(true);
    bottom->addWidget(lblStatus, 1);
    bottom->addWidget(cmdExport);
    bottom->addWidget(cmdClear);
    bottom->addWidget(cmdClose);
    layout->addLayout(bottom);
    connect(cmdExport, &QPushButton::clicked, this, &frmStatistics::exportHistory);
    connect(cmdClear, &QPushButton::clicked, this, &frmStatistics::clearHistory);
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
    // The window is a plain QWidget rather than a dialog, so Escape is wired to close it here.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
    // Disabled without a recorder. clearHistory checks this again before doing anything.
    cmdClear->setEnabled(m_recorder != nullptr);
    setStatus(QStringLiteral("Reading the history..."));
}

void frmStatistics::setStatus(const QString& text, const QString& detail)
{
    lblStatus->setText(text);
    // An empty detail also clears the tool tip, so an earlier failure's details do not stay on a
    // later status.
    lblStatus->setToolTip(detail.isEmpty() ? QString() : QStringLiteral("Details: %1").arg(detail));
}

void frmStatistics::reload()
{
    // This session is the hands this copy recorded.
    m_loader->load(m_recorder ? m_recorder->sessionHands().ranges() : std::vector<cSessionHands::Range>{});
}

void frmStatistics::showReport(const cStatisticsReport& report, const QString& problem, const QString& detail,
                               bool readOnly)
{
    // fillGameList must run before fillHandsChart, because the chart reads the combo box's current
    // game. Until the perfect-play figures arrive, the tables use the previous m_perfect, which is
    // empty on the first load.
    m_report = report;
    fillFigures();
    fillBalanceChart();
    fillGameList();
    fillHandsChart();
    fillJournal();
    fillProgressChart();
    // Appended only when there are hands to show.
    const QString shown = m_report.allTime.empty()
                              ? QString()
                              : QStringLiteral(" The figures are those of the hands already in it.");
    // The first match wins: a loading problem, then the recorder being off, then a read-only file,
    // then an empty history. Otherwise the status is cleared.
    if (!problem.isEmpty())
        setStatus(problem, detail);
    else if (m_recorder && m_recorder->isOff())
        setStatus(m_recorder->offReason() + shown);
    else if (readOnly)
        setStatus(QStringLiteral("The history file is read-only: new hands are not recorded.") + shown);
    else if (m_report.allTime.empty())
        setStatus(QStringLiteral("No hands in the history yet."));
    else
        setStatus(QString());
    QStringList games;
    for (const cGameTotals& t : m_report.allTime)
        games << t.game;
    // Asks for the pay tables' perfect-play figures for the games in the all-time totals. The
    // answer arrives in showPerfectPlay.
    m_loader->loadPerfectPlay(games);
    emit loaded();
}

void frmStatistics::showPerfectPlay(const cStatisticsLoader::PerfectPlay& figures)
{
    // Only the views that read m_perfect are refilled.
    m_perfect = figures;
    fillFigures();
    fillHandsChart();
    emit perfectPlayShown();
}

void frmStatistics::fillFigures()
{
    fillFigureTable(tblSession, m_report.session);
    lblSessionGrade->setText(QStringLiteral("Grade of this session: ") + history::gradeText(m_report.sessionGrade));
    fillFigureTable(tblAllTime, m_report.allTime);
}

void frmStatistics::fillFigureTable(QTableWidget* table, const std::vector<cGameTotals>& totals)
{
    // The summary's rows merge the totals with the perfect returns. The row count is set first,
    // and setItem then replaces each row's previous items.
    const auto rows = cStatisticsSummary::rows(totals, m_perfect.returnPerCredit);
    table->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        const cStatisticsSummary::Row& row = rows[static_cast<std::size_t>(r)];
        table->setItem(r, 0, cell(row.game, false));
        // Hands played several to a deal are also counted by deal.
        table->setItem(r, 1, cell(row.deals == row.hands || row.deals == 0
                                      ? history::wholeNumberText(row.hands)
                                      : QStringLiteral("%1 (%2 deals)")
                                            .arg(history::wholeNumberText(row.hands), history::wholeNumberText(row.deals)),
                                  true));
        table->setItem(r, 2, cell(history::wholeNumberText(row.bet), true));
        table->setItem(r, 3, cell(history::wholeNumberText(row.won), true));
        table->setItem(r, 4, cell(signedNumberText(row.doubled), true));
        table->setItem(r, 5, cell(percent(row.returnPercent), true));
        table->setItem(r, 6, cell(percent(row.perfectPercent), true));
        table->setItem(r, 7, cell(QString::number(row.cost, 'f', 2), true));
        // The "All games" row is recognised by name. All eight of its cells were set just above,
        // so item() finds each one to make it bold.
        if (row.game == cStatisticsSummary::kAllGames) {
            for (int c = 0; c < table->columnCount(); ++c) {
                QFont font = table->item(r, c)->font();
                font.setBold(true);
                table->item(r, c)->setFont(font);
            }
        }
    }
}

// Each test's error rate and credits lost are plotted against its number, 1 to n. Each series has
// its own y axis, left and right.
void frmStatistics::fillProgressChart()
{
    auto* chart = new QChart;
    chart->setTitle(QStringLiteral("Proficiency tests, oldest first"));
    const std::vector<cTestRecord>& tests = m_report.tests;
    auto* rate = new QLineSeries;
    rate->setObjectName(QStringLiteral("errorRate"));
    rate->setName(QStringLiteral("Error rate (% of what perfect play returns)"));
    rate->setPointsVisible(true);
    auto* cost = new QLineSeries;
    cost->setObjectName(QStringLiteral("creditsPerThousand"));
    cost->setName(QStringLiteral("Credits lost per 1,000 hands"));
    cost->setPointsVisible(true);
    // These floors give the axes a usable range when there are no tests or every value is zero.
    // The highest value then gets 10% headroom.
    double highestRate = 1.0;
    double highestCost = 10.0;
    for (std::size_t i = 0; i < tests.size(); ++i) {
        const double n = static_cast<double>(i + 1);
        rate->append(n, tests[i].errorRate * 100.0);
        cost->append(n, tests[i].creditsPerThousand);
        highestRate = std::max(highestRate, tests[i].errorRate * 100.0);
        highestCost = std::max(highestCost, tests[i].creditsPerThousand);
    }
    chart->addSeries(rate);
    chart->addSeries(cost);
    auto* x = new QValueAxis;
    x->setTitleText(QStringLiteral("Test"));
    x->setLabelFormat(QStringLiteral("%d"));
    // At least two test slots wide, with half a unit of margin on each side. One test gives 0.5 to
    // 2.5, and 30 tests give 0.5 to 30.5.
    x->setRange(0.5, std::max<double>(2.0, static_cast<double>(tests.size())) + 0.5);
    x->setTickType(QValueAxis::TicksDynamic);
    x->setTickAnchor(1);
    // Keeps to about ten labels at most: 25 tests gives ceil(2.5) = 3, so the ticks fall on 1, 4,
    // 7 and so on.
    x->setTickInterval(std::max(1.0, std::ceil(static_cast<double>(tests.size()) / 10.0)));
    auto* yRate = new QValueAxis;
    yRate->setTitleText(QStringLiteral("Error rate, %"));
    yRate->setRange(0, highestRate * 1.1);
    auto* yCost = new QValueAxis;
    yCost->setTitleText(QStringLiteral("Credits per 1,000 hands"));
    yCost->setRange(0, highestCost * 1.1);
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(yRate, Qt::AlignLeft);
    chart->addAxis(yCost, Qt::AlignRight);
    rate->attachAxis(x);
    rate->attachAxis(yRate);
    cost->attachAxis(x);
    cost->attachAxis(yCost);
    chart->legend()->setAlignment(Qt::AlignBottom);
    chartProgress->setChart(chart);
    // The empty chart with its axes is already shown before the early return.
    if (tests.empty()) {
        lblProgress->setText(QStringLiteral(
            "No proficiency test taken yet: Practice... at the table (key R) offers one of 50 deals of the game in play."));
        return;
    }
    const cTestRecord& last = tests.back();
    // Uses the first ten characters of takenAt, and adds the pay table after the game only when
    // there is one. The deals held the best way are the deals minus the errors.
    lblProgress->setText(
        QStringLiteral("%1 tests. The latest, %2 (%3): %4 of %5 deals held the best way, error rate %6 %, %7 credits "
                       "lost per 1,000 hands.")
            .arg(tests.size())
            .arg(last.takenAt.left(10),
                 last.payTable.isEmpty() ? last.game : last.game + QStringLiteral(", ") + last.payTable)
            .arg(last.deals - last.errors)
            .arg(last.deals)
            .arg(QString::number(last.errorRate * 100.0, 'f', 2), QString::number(last.creditsPerThousand, 'f', 1)));
}

void frmStatistics::fillBalanceChart()
{
    auto* chart = new QChart;
    // The stored balance of a hand is the one after its double-up.
    chart->setTitle(QStringLiteral("Balance after each hand and its double-up"));
    // The axis fits the balances played; a reset far away gets a band of
    // its own instead of flattening the line.
    const cBalanceChartScale scale(m_report.balance, m_report.marks);
    // Each run becomes its own line series, so the line is never drawn across a skipped band of
    // credits.
    for (const std::vector<QPointF>& run : scale.runs()) {
        auto* line = new QLineSeries;
        line->setName(QStringLiteral("Balance"));
        line->setColor(QColor(32, 159, 223));
        for (const QPointF& p : run)
            line->append(p);
        chart->addSeries(line);
    }
    struct Kind {
        const char* kind;
        QColor colour;
        QScatterSeries::MarkerShape shape;
    };
    // Only these three kinds are drawn. A mark of any other kind has no series.
    const Kind kinds[] = {{"start", QColor(40, 160, 60), QScatterSeries::MarkerShapeCircle},
                          {"reset", QColor(230, 140, 20), QScatterSeries::MarkerShapeRectangle},
                          {"cash-out", QColor(200, 40, 40), QScatterSeries::MarkerShapeTriangle}};
    for (const Kind& k : kinds) {
        auto* marks = new QScatterSeries;
        marks->setObjectName(QLatin1String(k.kind));
        marks->setName(kindCaption(QLatin1String(k.kind)));
        marks->setColor(k.colour);
        marks->setMarkerShape(k.shape);
        marks->setMarkerSize(11);
        for (const cBalanceMark& m : m_report.marks) {
            if (m.kind == QLatin1String(k.kind))
                marks->append(static_cast<double>(m.afterHand), scale.toChart(m.balance));
        }
        chart->addSeries(marks);
    }
    // Whole hand numbers, each once.
    auto* x = new QValueAxis;
    x->setTitleText(QStringLiteral("Hand"));
    x->setLabelFormat(QStringLiteral("%d"));
    // At least 0 to 1, so an empty history still has a valid range.
    x->setRange(0, std::max<double>(1.0, static_cast<double>(m_report.lastHand)));
    x->setTickType(QValueAxis::TicksDynamic);
    x->setTickAnchor(0);
    x->setTickInterval(static_cast<double>(cBalanceChartScale::handInterval(m_report.lastHand)));
    auto* y = new QCategoryAxis;
    y->setObjectName(QStringLiteral("balanceAxis"));
    y->setTitleText(QStringLiteral("Credits"));
    y->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    // The lowest tick sits on the axis' end; its category needs a start
    // just below it.
    // (never below the lowest balance a player can have).
    const double below = std::max(scale.low() - (scale.high() - scale.low()) * 1e-6, -32768.0);
    y->setRange(below, scale.high());
    y->setStartValue(below);
    std::vector<std::pair<double, QString>> labels;
    for (const cBalanceChartScale::Tick& t : scale.ticks())
        labels.emplace_back(t.value, t.label);
    // A skipped stretch of credits shows as a wavy sign on the axis (each
    // label of the axis must differ: the signs differ by invisible marks).
    QString skipped = QStringLiteral("\u2248");
    for (const cBalanceChartScale::Gap& gap : scale.breaks()) {
        labels.emplace_back((gap.low + gap.high) / 2.0, skipped);
        skipped += QChar(0x200B);
    }
    // Ticks and gap labels are merged and sorted, because the category axis takes its categories
    // in rising order of value.
    std::sort(labels.begin(), labels.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [value, label] : labels)
        y->append(label, value);
    // The skipped credits as a grey band across the chart.
    for (const cBalanceChartScale::Gap& gap : scale.breaks()) {
        auto* top = new QLineSeries(chart);
        auto* bottom = new QLineSeries(chart);
        top->append({{x->min(), gap.high}, {x->max(), gap.high}});
        bottom->append({{x->min(), gap.low}, {x->max(), gap.low}});
        auto* band = new QAreaSeries(top, bottom);
        band->setObjectName(QStringLiteral("skippedCredits"));
        band->setName(QStringLiteral("Credits skipped"));
        band->setColor(QColor(225, 225, 225));
        band->setBorderColor(QColor(190, 190, 190));
        chart->addSeries(band);
    }
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    // Attached only after both axes are added to the chart. This includes the bands, so they scale
    // with the line.
    for (QAbstractSeries* s : chart->series()) {
        s->attachAxis(x);
        s->attachAxis(y);
    }
    chart->legend()->setAlignment(Qt::AlignBottom);
    // One legend entry for the line, however many pieces it has; none for
    // the grey band, which the axis explains.
    const QList<QAbstractSeries*> series = chart->series();
    for (qsizetype i = 0; i < series.size(); ++i) {
        const bool morePieces = i > 0 && qobject_cast<QLineSeries*>(series[i]) && !qobject_cast<QScatterSeries*>(series[i]);
        if (morePieces || qobject_cast<QAreaSeries*>(series[i])) {
            for (QLegendMarker* marker : chart->legend()->markers(series[i]))
                marker->setVisible(false);
        }
    }
    // setChart releases the previous chart without deleting it, so it is deleted here after the
    // swap.
    QChart* old = chartBalance->chart();
    chartBalance->setChart(chart);
    delete old;
}

void frmStatistics::fillGameList()
{
    const QString current = cboHandsGame->currentText();
    QStringList games;
    // The game names are taken from the summary rows, without perfect figures, and the "All games"
    // row is dropped.
    for (const auto& row : cStatisticsSummary::rows(m_report.allTime, {})) {
        if (row.game != cStatisticsSummary::kAllGames)
            games << row.game;
    }
    // Blocks the signal so clearing and refilling the list do not redraw the hands chart at every
    // step. showReport calls fillHandsChart itself afterwards.
    QSignalBlocker block(cboHandsGame);
    cboHandsGame->clear();
    cboHandsGame->addItems(games);
    const int keep = static_cast<int>(games.indexOf(current));
    // Keeps the game shown before when it is still listed. Otherwise it picks the first game, or
    // none when the list is empty.
    cboHandsGame->setCurrentIndex(keep >= 0 ? keep : (games.isEmpty() ? -1 : 0));
}

void frmStatistics::fillHandsChart()
{
    const QString game = cboHandsGame->currentText();
    std::map<QString, qint64> counts;
    // A game missing from the report, or an empty selection, leaves the maps empty.
    if (const auto it = m_report.resultCounts.find(game); it != m_report.resultCounts.end())
        counts = it->second;
    std::map<QString, double> perfect;
    if (const auto it = m_perfect.handChance.find(game); it != m_perfect.handChance.end())
        perfect = it->second;
    const auto rows = cStatisticsSummary::frequencies(game, counts, perfect);

    tblHands->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        const auto& f = rows[static_cast<std::size_t>(r)];
        tblHands->setItem(r, 0, cell(f.hand, false));
        tblHands->setItem(r, 1, cell(QString::number(f.count), true));
        // A hand that never came shows a dash in the "You" column, not "never".
        tblHands->setItem(r, 2, cell(f.count > 0 ? chanceText(f.observed) : QStringLiteral("\u2013"), true));
        tblHands->setItem(r, 3, cell(chanceText(f.perfect), true));
    }

    // Chances span five powers of ten: a logarithmic axis shows the rare
    // hands beside the common ones. Hands that never came stay empty.
    auto* chart = new QChart;
    chart->setTitle(game.isEmpty() ? QStringLiteral("How often each paying hand came")
                                   : QStringLiteral("How often each paying hand came: %1").arg(game));
    auto* you = new QBarSet(QStringLiteral("You"));
    auto* best = new QBarSet(QStringLiteral("Perfect play"));
    you->setColor(QColor(40, 110, 200));
    best->setColor(QColor(240, 190, 40));
    QStringList categories;
    constexpr double kFloor = 1e-4;  // per cent
    // The rows are walked in reverse, because a horizontal bar chart lists its first category at
    // the bottom. Values are in per cent and never below kFloor, since a log axis cannot show
    // zero: an observed 0.25 becomes 25, and an absent or zero chance sits at the floor.
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        categories << it->hand;
        *you << (it->observed && it->count > 0 ? std::max(kFloor, 100.0 * *it->observed) : kFloor);
        *best << (it->perfect ? std::max(kFloor, 100.0 * *it->perfect) : kFloor);
    }
    auto* series = new QHorizontalBarSeries;
    series->append(you);
    series->append(best);
    chart->addSeries(series);
    auto* names = new QBarCategoryAxis;
    names->append(categories);
    auto* scale = new QLogValueAxis;
    scale->setBase(10.0);
    scale->setLabelFormat(QStringLiteral("%g %"));
    scale->setTitleText(QStringLiteral("per cent of hands"));
    // The range runs from the floor to 100 per cent, the range the bars are clamped to.
    scale->setRange(kFloor, 100.0);
    chart->addAxis(names, Qt::AlignLeft);
    chart->addAxis(scale, Qt::AlignBottom);
    series->attachAxis(names);
    series->attachAxis(scale);
    chart->legend()->setAlignment(Qt::AlignBottom);
    // Swapped and deleted in the same way as the balance chart.
    QChart* old = chartHands->chart();
    chartHands->setChart(chart);
    delete old;
}

void frmStatistics::fillJournal()
{
    const auto& journal = m_report.journal;
    tblJournal->setRowCount(static_cast<int>(journal.size()));
    for (int r = 0; r < static_cast<int>(journal.size()); ++r) {
        const cCostlyHold& h = journal[static_cast<std::size_t>(r)];
        // Keeps the first 16 characters and turns 'T' into a space.
        QString played = h.playedAt.left(16);
        played.replace(QLatin1Char('T'), QLatin1Char(' '));
        tblJournal->setItem(r, 0, cell(played, false));
        tblJournal->setItem(r, 1, cell(h.game, false));
        tblJournal->setItem(r, 2, cell(QString::number(h.bet), true));
        // The hold columns carry no text. The delegate draws them from the dealt cards and the
        // hold stored in its roles, and the tool tip gives the same facts as text.
        for (int c : {3, 4}) {
            auto* item = cell(QString(), false);
            item->setData(cHoldPicturesDelegate::kCardsRole, h.dealt);
            item->setData(cHoldPicturesDelegate::kHoldRole, c == 3 ? h.held : h.bestHeld);
            item->setToolTip(h.dealt.join(QLatin1Char(' ')) + QStringLiteral(", held ")
                             + (c == 3 ? h.held : h.bestHeld));
            tblJournal->setItem(r, c, item);
        }
        // Values per credit get four decimals. The cost for the bet gets two.
        tblJournal->setItem(r, 5, cell(QString::number(h.evHeld, 'f', 4), true));
        tblJournal->setItem(r, 6, cell(QString::number(h.evBest, 'f', 4), true));
        tblJournal->setItem(r, 7, cell(QString::number(h.cost(), 'f', 2), true));
        // Placeholders until showJournalLines fills these columns from the whole journal sent
        // below.
        for (int c : {8, 9})
            tblJournal->setItem(r, c, cell(QStringLiteral("\u2026"), false));  // worked out below
    }
    m_journalLines->request(journal);
}

int frmStatistics::fitJournalColumns()
{
    QHeaderView* header = tblJournal->horizontalHeader();
    const QFontMetrics metrics(tblJournal->font());
    // The focus frame's margin plus one on each side, plus 8 pixels of slack.
    const int padding = 2 * (tblJournal->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, tblJournal) + 1) + 8;
    const auto fixed = [&](int column, int width) {
        header->setSectionResizeMode(column, QHeaderView::Fixed);
        // A section is never narrower than its header's own size hint.
        header->resizeSection(column, std::max(width, header->sectionSizeHint(column)));
    };
    // "2026-12-13" over "18:15"; "Double Bonus" over "Poker".
    fixed(0, metrics.horizontalAdvance(QStringLiteral("2026-12-13")) + padding);
    fixed(1, metrics.horizontalAdvance(QStringLiteral("Double Bonus")) + padding);
    // A throwaway delegate supplies the picture width. It is the same size hint the table's
    // delegate gave for the row height.
    const int pictures = cHoldPicturesDelegate().sizeHint({}, {}).width();
    fixed(3, pictures);
    fixed(4, pictures);
    for (int column : {2, 5, 6, 7})
        header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    // The chart's lines share what is left, each wide enough for a line of
    // up to 50 characters after its number on two lines of the row, the
    // words wrapping where they may (a row has room for three).
    header->setSectionResizeMode(8, QHeaderView::Stretch);
    header->setSectionResizeMode(9, QHeaderView::Stretch);
    // Half the long line's width, because it wraps over two lines, plus one word. Wrapping only at
    // word breaks can leave a line longer than exactly half.
    const int lineWidth =
        metrics.horizontalAdvance(QStringLiteral("Line 20: ") + QLatin1String(kLongChartLine)) / 2
        + metrics.horizontalAdvance(QStringLiteral("Straight")) + padding;

    // The values are narrower than their headers.
    int columns = 0;
    for (int column = 0; column < 8; ++column) {
        // The table has no rows yet, so content-sized columns are measured by their headers'
        // hints. Fixed columns use the widths set above.
        columns += header->sectionResizeMode(column) == QHeaderView::ResizeToContents ? header->sectionSizeHint(column)
                                                                                      : header->sectionSize(column);
    }
    columns += 2 * lineWidth;
    // The table's frame and scroll bar, the tab's frame and the window's margins.
    const int scrollBar = tblJournal->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, tblJournal);
    const QMargins margins = layout() ? layout()->contentsMargins() : QMargins();
    // Adds both chart-line columns, the scroll bar, the table's frames and the window's margins,
    // plus 8 pixels.
    return columns + scrollBar + 2 * tblJournal->frameWidth() + margins.left() + margins.right() + 2 * 4;
}

void frmStatistics::showJournalLines(const std::vector<cJournalLines::Lines>& lines)
{
    // An answer whose length no longer matches the table's rows, such as one for a journal a
    // reload has since replaced, is dropped.
    if (static_cast<int>(lines.size()) != tblJournal->rowCount())
        return;
    for (int r = 0; r < tblJournal->rowCount(); ++r) {
        const cJournalLines::Lines& line = lines[static_cast<std::size_t>(r)];
        tblJournal->setItem(r, 8, cell(line.yours, false));
        tblJournal->setItem(r, 9, cell(line.chart, false));
    }
    emit journalLinesShown();
}

void frmStatistics::exportHistory()
{
    // An empty name means the dialog was cancelled, and nothing is exported.
    const QString file = m_askSaveFile(this);
    if (file.isEmpty())
        return;
    // Stays disabled until the loader's exported signal turns it back on.
    cmdExport->setEnabled(false);
    setStatus(QStringLiteral("Exporting..."));
    m_loader->exportCsv(file);
}

void frmStatistics::clearHistory()
{
    // Does nothing without a recorder or when the player does not answer Yes.
    if (!m_recorder || !m_confirm(this, kClearQuestion))
        return;
    // The recorder's cleared signal turns the button back on and reloads.
    cmdClear->setEnabled(false);
    setStatus(QStringLiteral("Clearing the history..."));
    m_recorder->clear();
}
