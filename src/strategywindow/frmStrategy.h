#pragma once

#include "snapshots/cHandSnapshot.h"
#include "strategy/cStrategyChart.h"
#include "strategywindow/cChartSet.h"
#include "strategywindow/cChartTable.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class QLabel;
class QPushButton;
class QRadioButton;
class QTableWidget;
class cChartWorker;
class cTableInterface;

// The Strategy window: the chart of the game and pay table in play, as it
// pays at the bet of the hand dealt (a five-credit royal pays less below
// five credits: named in its title, its pages and its file names), short or
// full, each
// line with its number, its words and how often it decides the hand, and
// the chart's exact return and cost against perfect play. While a hand is
// out, the line that decides it is marked. Charts are read from the cache
// or made on a worker the window owns; the window says so meanwhile. It
// prints, and exports the chart as PDF and HTML.
class frmStrategy : public QWidget {
    Q_OBJECT
public:
    // Asks where to save (suggested path, file filter); empty cancels.
    using SaveFileAsker = std::function<QString(QWidget* parent, const QString& suggestion, const QString& filter)>;

    frmStrategy(cTableInterface& table, QWidget* parent = nullptr, const QString& cacheFolder = defaultCacheFolder());
    ~frmStrategy() override;

    static QString defaultCacheFolder();

    strategy::Tier tier() const { return m_tier; }
    void setTier(strategy::Tier tier);

    // The charts on show; null while they are being found.
    const cChartSet* charts() const { return m_charts.get(); }
    const strategy::cStrategyChart* chart() const;
    // The marked line (0-based), -1 for none.
    int highlightedLine() const { return m_highlight; }
    // True while the charts of the game in play are being read or made.
    bool working() const;
    QString statusText() const;

    void setSaveFileAsker(SaveFileAsker asker) { m_askSaveFile = std::move(asker); }
    // Where an export suggests to write: the chart's file name, after the
    // game, the pay table and the chart's length (cChartTable::fileName), in
    // the player's documents folder, or in the home folder when there is none.
    QString exportSuggestion(const QString& extension) const;

    // The table whose charts are on show, as the window names it.
    const cChartTable& chartTable() const { return m_chartTable; }

    // The chart on show, written as a page or printed into a PDF file.
    bool exportHtml(const QString& path);
    bool exportPdf(const QString& path);

public slots:
    void print();
    void exportHtmlAsked();
    void exportPdfAsked();

signals:
    // The charts of the game in play are on show.
    void chartsShown();
    // The marked line changed (-1: none).
    void highlightChanged(int line);

private:
    void buildControls();
    void requestCharts();
    // Names the game and the pay table in play in the title.
    void showTableName();
    void showCharts(std::shared_ptr<const cChartSet> charts);
    void fillChart();
    void updateHighlight();
    void updateButtons();
    void setStatus(const QString& text);
    void onDealt(const cHandSnapshot& hand);
    void onHoldsChanged(const cHandSnapshot& hand);
    void onSettled(const cHandSnapshot& hand);
    void onGameChanged();
    // The game the charts are of: the game in play as it pays at the bet of
    // the last hand dealt (cGame::valuedAt).
    cGame chartedGame() const;

    cTableInterface& m_table;
    cChartWorker* m_worker = nullptr;
    std::shared_ptr<const cChartSet> m_charts;
    cChartTable m_chartTable;
    strategy::Tier m_tier = strategy::Tier::Short;
    cHandSnapshot m_hand;
    bool m_handOut = false;
    std::int16_t m_bet = 0;  // the bet of the last hand dealt; 0 before any
    int m_highlight = -1;
    SaveFileAsker m_askSaveFile;

    QLabel* lblTitle = nullptr;
    QLabel* lblSummary = nullptr;
    QLabel* lblStatus = nullptr;
    QRadioButton* optShort = nullptr;
    QRadioButton* optFull = nullptr;
    QTableWidget* tblChart = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdExportPdf = nullptr;
    QPushButton* cmdExportHtml = nullptr;
    QPushButton* cmdClose = nullptr;
};
