#pragma once

#include "history/StatisticsRecords.h"
#include "jobs/cBackgroundJob.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <vector>

// The strategy chart's word on the holds of the journal of costly holds: for
// each, the line of the game's full chart the player's hold follows and the
// line the chart plays on that deal, worked out from the recorded deal and
// holds on a thread of its own (charts come from the chart cache, or are
// made once). A newer request cancels an older one, whose lines are never
// shown; the destructor joins.
class cJournalLines : public QObject {
    Q_OBJECT
public:
    // A line as the journal shows it: "Line 12: Low Pair"; "no line".
    struct Lines {
        QString yours;
        QString chart;
    };

    explicit cJournalLines(QString cacheFolder, QObject* parent = nullptr);
    ~cJournalLines() override;

    void request(std::vector<cCostlyHold> journal);
    void stop();

    // The lines of one hold in its game's full chart, as ready() gives them;
    // empty texts for a game or cards the charts cannot read. Any thread.
    static std::vector<Lines> linesOf(const std::vector<cCostlyHold>& journal, const QString& cacheFolder,
                                      const std::atomic<bool>* cancel = nullptr);

signals:
    // The lines of the journal last asked for, in its order.
    void ready(const std::vector<cJournalLines::Lines>& lines);

private:
    QString m_cacheFolder;
    cBackgroundJob m_job{this};
};
