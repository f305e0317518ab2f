#pragma once

#include "history/StatisticsRecords.h"
#include "history/cJournalLines.h"
#include "history/cStatisticsLoader.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class QChart;
class QChartView;
class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QTimer;
class cHandAnalyst;
class cHistoryRecorder;
class cJournalLines;

// The Statistics window: per game and in total, for this session and all
// time, the hands, credits bet and won (what the balance got, double-ups
// included, and the double-ups' part of it), the return beside the return
// under perfect play and the cost of mistakes (these two on the pay table
// alone); the balance over the hands with
// the events marked; how often each paying hand came against perfect play;
// the journal of costly holds with the cards; export to CSV and clearing.
//
// The figures are read on a worker thread the window owns; the window shows
// at once and fills in when they arrive, and reads again when the recorder
// stores something new.
class frmStatistics : public QWidget {
    Q_OBJECT
public:
    // Asks where to export; an empty answer cancels.
    using SaveFileAsker = std::function<QString(QWidget* parent)>;
    // Asks the player to confirm a question.
    using Confirmer = std::function<bool(QWidget* parent, const QString& question)>;

    frmStatistics(const QString& historyPath, cHistoryRecorder* recorder, std::shared_ptr<cHandAnalyst> analyst,
                  QWidget* parent = nullptr);
    ~frmStatistics() override;

    void setSaveFileAsker(SaveFileAsker asker) { m_askSaveFile = std::move(asker); }
    void setConfirmer(Confirmer confirmer) { m_confirm = std::move(confirmer); }

    // Where the CSV export suggests to write: quintara-history.csv in the
    // player's documents folder, or in the home folder when there is none.
    static QString exportSuggestion();

    // Reads the figures again.
    void reload();
    const cStatisticsReport& report() const { return m_report; }

    static inline const QString kClearQuestion = QStringLiteral(
        "Delete every hand and event of the history?\n\nThis cannot be undone.");

signals:
    // The figures of a read are on show.
    void loaded();
    // The perfect-play figures are on show.
    void perfectPlayShown();
    // The chart's lines of the costly holds are on show.
    void journalLinesShown();
    void exportFinished(bool ok);
    void clearFinished(bool ok);

private:
    void buildControls();
    void showReport(const cStatisticsReport& report, const QString& problem, const QString& detail, bool readOnly);
    void showPerfectPlay(const cStatisticsLoader::PerfectPlay& figures);
    void fillFigures();
    void fillFigureTable(QTableWidget* table, const std::vector<cGameTotals>& totals);
    void fillBalanceChart();
    // The proficiency tests' error rate and cost, test by test.
    void fillProgressChart();
    void fillHandsChart();
    void fillJournal();
    void showJournalLines(const std::vector<cJournalLines::Lines>& lines);
    // The columns of the costly holds: the date and the game over two
    // lines, the values under two-line headers, the chart's lines wrapped in
    // what is left. Answers the width the window needs for them all.
    int fitJournalColumns();
    void fillGameList();
    void exportHistory();
    void clearHistory();
    // The status line; detail (SQLite's or the system's own words) goes in
    // its tool tip.
    void setStatus(const QString& text, const QString& detail = {});

    QString m_path;
    QPointer<cHistoryRecorder> m_recorder;  // may go before the window does
    std::unique_ptr<cStatisticsLoader> m_loader;
    cJournalLines* m_journalLines = nullptr;  // the chart's lines of the costly holds
    cStatisticsReport m_report;
    cStatisticsLoader::PerfectPlay m_perfect;
    SaveFileAsker m_askSaveFile;
    Confirmer m_confirm;
    QTimer* m_reloadTimer = nullptr;

    QTabWidget* tabs = nullptr;
    QTableWidget* tblSession = nullptr;
    QLabel* lblSessionGrade = nullptr;
    QTableWidget* tblAllTime = nullptr;
    QChartView* chartBalance = nullptr;
    QChartView* chartHands = nullptr;
    QComboBox* cboHandsGame = nullptr;
    QTableWidget* tblHands = nullptr;
    QTableWidget* tblJournal = nullptr;
    QChartView* chartProgress = nullptr;
    QLabel* lblProgress = nullptr;
    QLabel* lblStatus = nullptr;
    QPushButton* cmdExport = nullptr;
    QPushButton* cmdClear = nullptr;
    QPushButton* cmdClose = nullptr;
};
