#pragma once

#include "history/StatisticsRecords.h"
#include "history/cSessionHands.h"
#include "history/cHandAnalyst.h"

#include <QObject>
#include <QString>
#include <QThread>

#include <atomic>
#include <functional>
#include <map>
#include <memory>

// Reads the statistics of a history file on a worker thread of its own,
// through a read-only connection, so that the window that owns it never
// waits for the disk. A newer request makes an older one give up; the
// destructor waits for the worker.
//
// Only a file whose schema is the game's is read (cHistorySchema). A history
// in a folder the game cannot write (where SQLite cannot make the shared
// memory file a reader needs) is read as it stands on disk when no journal
// lies beside it. What goes wrong is told in plain words, with SQLite's own
// text only as the detail.
class cStatisticsLoader : public QObject {
    Q_OBJECT
public:
    // The perfect-play figures of the games that have hands, by game name.
    struct PerfectPlay {
        std::map<QString, double> returnPerCredit;
        std::map<QString, std::map<QString, double>> handChance;
    };

    cStatisticsLoader(const QString& path, std::shared_ptr<cHandAnalyst> analyst, QObject* parent = nullptr);
    ~cStatisticsLoader() override;

    // Reads everything, with the session's totals and grade of the hands
    // `session`; loaded() follows.
    void load(const std::vector<cSessionHands::Range>& session);
    // Where the session's grade counts an error, and a major one.
    void setGradeThresholds(const practice::GradeThresholds& thresholds) { m_thresholds = thresholds; }
    // Values the games on the worker; perfectPlayReady() follows, not at
    // all without an analyst.
    void loadPerfectPlay(const QStringList& games);
    // Writes the history to a CSV file; exported() follows.
    void exportCsv(const QString& file);

signals:
    // problem: empty, or why the history could not be read, in plain words;
    // detail: SQLite's words on it. readOnly: the file cannot be written here.
    void loaded(const cStatisticsReport& report, const QString& problem, const QString& detail, bool readOnly);
    void perfectPlayReady(const cStatisticsLoader::PerfectPlay& figures);
    // The file named; on failure the reason in plain words and the detail.
    void exported(bool ok, const QString& file, const QString& problem, const QString& detail, qint64 rows);

private:
    void runOnWorker(std::function<void()> job);
    // Worker side: false with problem and detail set when the history cannot
    // be read, or with both empty when there is none yet.
    bool openConnection(QString& problem, QString& detail);
    void closeConnection();

    QString m_path;
    QString m_connection;
    practice::GradeThresholds m_thresholds;
    std::shared_ptr<cHandAnalyst> m_analyst;
    QThread m_thread;
    QObject* m_worker = nullptr;
    std::atomic<int> m_generation{0};
    std::atomic<bool> m_stopping{false};
    bool m_readAsItStands = false;  // worker side: the connection reads the file alone
    bool m_readOnly = false;        // worker side: the file cannot be written here
};
