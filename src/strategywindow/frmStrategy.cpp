/*
 * The Strategy window shows a game's short or full chart, marks the line that decides the hand at
 * the table, and prints or exports the chart. Its own cChartWorker supplies the charts.
 * requestCharts clears the view and asks for the charted game, which is the table's game valued at
 * the current bet. The worker's chartsReady and playersReady signals then come in through
 * showCharts, which fills the table on the first set and only refreshes the marks after that. The
 * table's signals keep m_hand, m_handOut and m_bet current, and each one ends in updateHighlight,
 * or in a new request when the charted game changes. Printing and both exports lay out the same
 * page from charttext::html.
 */
#include "strategywindow/frmStrategy.h"

#include "analysis/HoldAdvice.h"
#include "strategy/StrategyGame.h"
#include "strategywindow/ChartText.h"
#include "strategywindow/cChartWorker.h"
#include "table/cPlayState.h"
#include "table/cTableInterface.h"

#include <QButtonGroup>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSaveFile>
#include <QShortcut>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTextDocument>
#include <QVBoxLayout>

namespace {

// The background of the marked line; its text is set to black, so it stays readable on this colour
// whatever the palette.
const QColor kMarked(255, 204, 0);

// The default file question; an empty result means the player cancelled, and the callers then do
// nothing.
QString askSaveFile(QWidget* parent, const QString& suggestion, const QString& filter)
{
    return QFileDialog::getSaveFileName(parent, QStringLiteral("Export the chart"), suggestion, filter);
}

// The chart of the table laid out on the printer's pages.
void printChart(const strategy::cStrategyChart& chart, const cChartTable& table, QPrinter& printer)
{
    QTextDocument document;
    document.setHtml(charttext::html(chart, table));
    // Laid out on the printable part of the page, the printer's margins
    // being the only ones.
    document.setDocumentMargin(0);
    // The page size is the printable rectangle in points, so the document breaks its pages where
    // the printer's pages end.
    document.setPageSize(printer.pageRect(QPrinter::Point).size());
    document.print(&printer);
}

}  // namespace

frmStrategy::frmStrategy(cTableInterface& table, QWidget* parent, const QString& cacheFolder)
    // A tool window of the table: it stays above the table, and the table's
    // keys and access keys work while it has the focus (so its own access
    // keys are none of the table's).
    : QWidget(parent, Qt::Tool), m_table(table), m_askSaveFile(askSaveFile)
{
    setObjectName(QStringLiteral("frmStrategy"));
    setWindowTitle(QStringLiteral("Strategy"));
    // A child of the window, so it is destroyed with it; its destructor cancels any run and joins
    // its thread.
    m_worker = new cChartWorker(cacheFolder, this);
    buildControls();

    connect(m_worker, &cChartWorker::chartsReady, this, [this](std::shared_ptr<const cChartSet> charts) {
        // Results can arrive for a game that is no longer charted, for example when a signal was
        // already queued before the bet or the game changed. Those are ignored.
        if (charts->game == chartedGame())
            showCharts(std::move(charts));
    });
    connect(m_worker, &cChartWorker::playersReady, this, [this](std::shared_ptr<const cChartSet> charts) {
        if (charts->game == chartedGame())
            showCharts(std::move(charts));
    });
    // A failure carries no game, so it replaces the status whatever is on show.
    connect(m_worker, &cChartWorker::failed, this, [this](const QString& problem) {
        setStatus(QStringLiteral("No chart for this game: %1").arg(problem));
    });
    connect(&table, &cTableInterface::handDealt, this, &frmStrategy::onDealt);
    connect(&table, &cTableInterface::holdsChanged, this, &frmStrategy::onHoldsChanged);
    connect(&table, &cTableInterface::handSettled, this, &frmStrategy::onSettled);
    connect(&table, &cTableInterface::gameChanged, this, &frmStrategy::onGameChanged);

    // A hand may be out already.
    const cPlayState& state = table.playState();
    // The bet comes from the play state before the first request, so the charts asked for are
    // those of the current bet.
    m_bet = state.bet();
    // A hand dealt before the window opened gets marked at once, instead of waiting for the next
    // deal.
    if (state.phase() == cPlayState::Phase::Dealt) {
        m_hand = state.handSnapshot(state.bet());
        m_handOut = true;
    }
    requestCharts();
}

frmStrategy::~frmStrategy() = default;

QString frmStrategy::defaultCacheFolder()
{
    return cChartWorker::defaultCacheFolder();
}

void frmStrategy::buildControls()
{
    lblTitle = new QLabel(this);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    QFont titleFont = lblTitle->font();
    // The title is 1.3 times the label's normal size, in bold.
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.3);
    titleFont.setBold(true);
    lblTitle->setFont(titleFont);

    optShort = new QRadioButton(QStringLiteral("&Short chart"), this);
    optShort->setObjectName(QStringLiteral("optShort"));
    optShort->setToolTip(QStringLiteral("A few lines to learn first"));
    optFull = new QRadioButton(QStringLiteral("&Full chart"), this);
    optFull->setObjectName(QStringLiteral("optFull"));
    optFull->setToolTip(QStringLiteral("Every line that matters: close to perfect play"));
    // This is checked before the toggled connection below is made, so it causes no setTier call.
    optShort->setChecked(true);
    auto* tiers = new QButtonGroup(this);
    tiers->addButton(optShort);
    tiers->addButton(optFull);
    // Only the short button is connected. The group makes the two buttons exclusive, so choosing
    // Full unchecks Short, and toggled(false) gives Tier::Full.
    connect(optShort, &QRadioButton::toggled, this, [this](bool on) {
        setTier(on ? strategy::Tier::Short : strategy::Tier::Full);
    });

    lblSummary = new QLabel(this);
    lblSummary->setObjectName(QStringLiteral("lblSummary"));
    lblSummary->setWordWrap(true);

    tblChart = new QTableWidget(0, 3, this);
    tblChart->setObjectName(QStringLiteral("tblChart"));
    tblChart->setHorizontalHeaderLabels(
        {QStringLiteral("Line"), QStringLiteral("Hold"), QStringLiteral("Decides the hand")});
    tblChart->verticalHeader()->hide();
    tblChart->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tblChart->setSelectionMode(QAbstractItemView::NoSelection);
    tblChart->setWordWrap(true);
    tblChart->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    tblChart->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    tblChart->horizontalHeader()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    tblChart->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    tblChart->setAccessibleName(QStringLiteral("Strategy chart"));

    lblStatus = new QLabel(this);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    lblStatus->setWordWrap(true);

    cmdPrint = new QPushButton(QStringLiteral("Pr&int..."), this);
    cmdPrint->setObjectName(QStringLiteral("cmdPrint"));
    cmdExportPdf = new QPushButton(QStringLiteral("&Export PDF..."), this);
    cmdExportPdf->setObjectName(QStringLiteral("cmdExportPdf"));
    cmdExportHtml = new QPushButton(QStringLiteral("Export HTM&L..."), this);
    cmdExportHtml->setObjectName(QStringLiteral("cmdExportHtml"));
    cmdClose = new QPushButton(QStringLiteral("Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    connect(cmdPrint, &QPushButton::clicked, this, &frmStrategy::print);
    connect(cmdExportPdf, &QPushButton::clicked, this, &frmStrategy::exportPdfAsked);
    connect(cmdExportHtml, &QPushButton::clicked, this, &frmStrategy::exportHtmlAsked);
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);

    auto* tierRow = new QHBoxLayout;
    tierRow->addWidget(optShort);
    tierRow->addWidget(optFull);
    tierRow->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdPrint);
    buttons->addWidget(cmdExportPdf);
    buttons->addWidget(cmdExportHtml);
    buttons->addStretch();
    buttons->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblTitle);
    layout->addLayout(tierRow);
    layout->addWidget(lblSummary);
    layout->addWidget(tblChart, 1);
    layout->addWidget(lblStatus);
    layout->addLayout(buttons);
    resize(640, 620);
    // Every export button starts disabled, because no chart is shown yet.
    updateButtons();
}

void frmStrategy::setTier(strategy::Tier tier)
{
    // Returning early also ends the loop that starts when the setChecked below fires toggled and
    // calls setTier again with the same tier.
    if (tier == m_tier)
        return;
    m_tier = tier;
    (tier == strategy::Tier::Short ? optShort : optFull)->setChecked(true);
    fillChart();
}

const strategy::cStrategyChart* frmStrategy::chart() const
{
    if (!m_charts)
        return nullptr;
    // The tier's value is used as the index: [0] short, [1] full, as cChartSet keeps them.
    return &m_charts->charts[static_cast<std::size_t>(m_tier)];
}

bool frmStrategy::working() const
{
    // True until the set of the charted game has its players, so also while only the charts are
    // known.
    return !m_charts || !m_charts->playable();
}

QString frmStrategy::statusText() const
{
    return lblStatus->text();
}

void frmStrategy::showTableName()
{
    // The table is named at the current bet, so the title says "at 1 to 4 credits" whenever the
    // charts are those of a lower bet.
    m_chartTable = cChartTable::ofBet(m_table.game(), m_table.payTableName(), m_bet, m_table.royalMeter());
    lblTitle->setText(m_chartTable.title());
    setWindowTitle(QStringLiteral("Strategy: %1").arg(m_chartTable.title()));
}

void frmStrategy::requestCharts()
{
    showTableName();
    lblSummary->clear();
    // Clearing the set makes the next showCharts count as the first one, which refills the table;
    // updateButtons then disables printing and export.
    m_charts.reset();
    tblChart->setRowCount(0);
    setStatus(QStringLiteral("Working out the strategy charts of %1...").arg(m_chartTable.title()));
    updateButtons();
    m_worker->request(chartedGame());
}

cGame frmStrategy::chartedGame() const
{
    return m_table.game().valuedAt(m_bet);
}

void frmStrategy::showCharts(std::shared_ptr<const cChartSet> charts)
{
    // The first set of a game fills the table. The later set with players has the same lines, so
    // only the marks and the status need refreshing.
    const bool first = !m_charts;
    m_charts = std::move(charts);
    if (first)
        fillChart();
    else
        updateHighlight();
    updateButtons();
    // chartsShown is emitted only once the players exist, because only then can a hand be marked.
    if (m_charts->playable())
        emit chartsShown();
}

void frmStrategy::fillChart()
{
    const strategy::cStrategyChart* shown = chart();
    tblChart->setRowCount(0);
    // The rows are rebuilt, so no row is marked until updateHighlight below works it out again.
    m_highlight = -1;
    if (!shown) {
        lblSummary->clear();
        return;
    }
    lblSummary->setText(QStringLiteral("%1, %2 lines. %3")
                            .arg(charttext::tierTitle(shown->tier))
                            .arg(shown->lines.size())
                            .arg(charttext::summary(*shown)));
    const int rows = static_cast<int>(shown->lines.size());
    tblChart->setRowCount(rows);
    for (int r = 0; r < rows; ++r) {
        const auto& line = shown->lines[static_cast<std::size_t>(r)];
        auto* number = new QTableWidgetItem(QString::number(r + 1));
        number->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto* words = new QTableWidgetItem(QString::fromStdString(line.name));
        // Shows how often this line decides the hand, as a share turned into a percentage with a
        // "1 hand in N" part.
        auto* often = new QTableWidgetItem(charttext::howOften(shown->frequency(static_cast<std::size_t>(r))));
        often->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        tblChart->setItem(r, 0, number);
        tblChart->setItem(r, 1, words);
        tblChart->setItem(r, 2, often);
    }
    updateHighlight();
}

void frmStrategy::updateHighlight()
{
    int line = -1;
    int playerLine = -1;
    const cChartSet* set = m_charts.get();
    const std::size_t t = static_cast<std::size_t>(m_tier);
    bool ready = set && set->playable();
    if (ready && m_handOut) {
        try {
            // line is the line that decides the dealt cards. playerLine is the line the player's
            // current holds follow, and it stays negative when the holds follow none.
            line = set->players[t]->choose(m_hand.dealt).line;
            playerLine = set->players[t]->lineOf(m_hand.dealt, analysis::holdMask(m_hand.held));
        } catch (const std::exception&) {
            line = -1;  // cards of another deck: nothing to mark
        }
    }
    const int rows = tblChart->rowCount();
    // Every cell is restyled, so the previous mark is cleared as the new one is set.
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < 3; ++c) {
            QTableWidgetItem* item = tblChart->item(r, c);
            if (!item)
                continue;
            QFont font = item->font();
            font.setBold(r == line);
            item->setFont(font);
            item->setBackground(r == line ? QBrush(kMarked) : QBrush());
            item->setForeground(r == line ? QBrush(Qt::black) : QBrush());
        }
    }
    // The marked row is scrolled into the middle of the view, so a line far down the full chart
    // can be seen.
    if (line >= 0 && line < rows)
        tblChart->scrollToItem(tblChart->item(line, 0), QAbstractItemView::PositionAtCenter);

    // The status depends, in turn, on whether charts are known, whether they have players, whether
    // a hand is out, and whether any line matches it.
    if (!set) {
        // The status says the charts are being worked out.
    } else if (!ready) {
        setStatus(QStringLiteral("Preparing the chart for the hands at the table..."));
    } else if (!m_handOut) {
        setStatus(QStringLiteral("Deal a hand: the line that decides it is marked."));
    } else if (line < 0) {
        setStatus(QStringLiteral("No line describes this hand: draw five new cards."));
    } else {
        const auto& lines = set->charts[t].lines;
        QString text = QStringLiteral("This hand: line %1, %2.")
                           .arg(line + 1)
                           .arg(QString::fromStdString(lines[static_cast<std::size_t>(line)].name));
        // Nothing is said about the player's holds when nothing is held and holding nothing
        // follows no line of the chart.
        if (analysis::holdMask(m_hand.held) != 0 || playerLine >= 0) {
            if (playerLine == line)
                text += QStringLiteral(" Your holds follow it.");
            else if (playerLine >= 0)
                text += QStringLiteral(" Your holds follow line %1, %2.")
                            .arg(playerLine + 1)
                            .arg(QString::fromStdString(lines[static_cast<std::size_t>(playerLine)].name));
            else
                text += QStringLiteral(" Your holds follow no line of the chart.");
        }
        setStatus(text);
    }
    // highlightChanged is emitted only when the marked line actually changes, and -1 means none.
    if (line != m_highlight) {
        m_highlight = line;
        emit highlightChanged(line);
    }
}

void frmStrategy::updateButtons()
{
    const bool shown = chart() != nullptr;
    cmdPrint->setEnabled(shown);
    cmdExportPdf->setEnabled(shown);
    cmdExportHtml->setEnabled(shown);
}

void frmStrategy::setStatus(const QString& text)
{
    lblStatus->setText(text);
}

void frmStrategy::onDealt(const cHandSnapshot& hand)
{
    m_hand = hand;
    m_handOut = true;
    // A bet that pays otherwise (a five-credit royal below five credits)
    // has charts of its own; other bets keep the charts on show.
    const cGame before = chartedGame();
    m_bet = hand.bet;
    if (!(chartedGame() == before)) {
        requestCharts();
        return;
    }
    updateHighlight();
}

void frmStrategy::onHoldsChanged(const cHandSnapshot& hand)
{
    // Changing holds leaves the bet and the deal as they are, so only the comparison with the
    // player's line changes.
    m_hand = hand;
    updateHighlight();
}

void frmStrategy::onSettled(const cHandSnapshot& hand)
{
    m_hand = hand;
    // A settled hand is no longer marked; the status goes back to asking for a deal.
    m_handOut = false;
    updateHighlight();
}

void frmStrategy::onGameChanged()
{
    m_handOut = false;
    // The charts are kept when the new game has the same value at this bet, and only the title
    // changes.
    if (m_charts && m_charts->game == chartedGame()) {
        showTableName();  // the same pays under another name
        return;
    }
    requestCharts();
}

QString frmStrategy::exportSuggestion(const QString& extension) const
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // If the system gives no documents folder, or it does not exist, the home folder is used
    // instead.
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QDir::homePath();
    return QDir(folder).filePath(m_chartTable.fileName(m_tier, extension));
}

bool frmStrategy::exportHtml(const QString& path)
{
    const strategy::cStrategyChart* shown = chart();
    if (!shown)
        return false;
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves any existing file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(charttext::html(*shown, m_chartTable).toUtf8());
    return file.commit();
}

bool frmStrategy::exportPdf(const QString& path)
{
    const strategy::cStrategyChart* shown = chart();
    if (!shown)
        return false;
    // PDF export uses A4 with 15 mm margins on every side, whatever printer settings the player
    // has.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
    printer.setDocName(charttext::pageTitle(*shown, m_chartTable));
    printer.setCreator(QStringLiteral("Quintara"));
    printer.setOutputFileName(path);
    printChart(*shown, m_chartTable, printer);
    // Printing returns no result, so success is judged by a non-empty file at the path.
    QFile written(path);
    return written.exists() && written.size() > 0;
}

void frmStrategy::print()
{
    const strategy::cStrategyChart* shown = chart();
    if (!shown)
        return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(charttext::pageTitle(*shown, m_chartTable));
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(QStringLiteral("Print the chart"));
    // The chart is printed only if the player accepts the dialog, with the printer as the dialog
    // set it up.
    if (dialog.exec() == QDialog::Accepted)
        printChart(*shown, m_chartTable, printer);
}

void frmStrategy::exportHtmlAsked()
{
    const QString path = m_askSaveFile(this, exportSuggestion(QStringLiteral("html")),
                                       QStringLiteral("Web pages (*.html *.htm)"));
    // An empty path means the question was cancelled, so the status is left as it is.
    if (path.isEmpty())
        return;
    // The path is shown with the platform's own separators.
    setStatus(exportHtml(path) ? QStringLiteral("The chart is saved in %1.").arg(QDir::toNativeSeparators(path))
                               : QStringLiteral("The chart could not be saved in %1.").arg(QDir::toNativeSeparators(path)));
}

void frmStrategy::exportPdfAsked()
{
    const QString path = m_askSaveFile(this, exportSuggestion(QStringLiteral("pdf")),
                                       QStringLiteral("PDF documents (*.pdf)"));
    if (path.isEmpty())
        return;
    // The same outcome message as the HTML export, for the PDF path.
    setStatus(exportPdf(path) ? QStringLiteral("The chart is saved in %1.").arg(QDir::toNativeSeparators(path))
                              : QStringLiteral("The chart could not be saved in %1.").arg(QDir::toNativeSeparators(path)));
}
