#pragma once

#include "history/StatisticsRecords.h"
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

    // Reads everything; loaded() follows.
    void load(const QString& sessionStart);
    // Values the games on the worker; perfectPlayReady() follows, not at
    // all without an analyst.
    void loadPerfectPlay(const QStringList& games);
    // Writes the history to a CSV file; exported() follows.
    void exportCsv(const QString& file);

signals:
    void loaded(const cStatisticsReport& report, const QString& error);
    void perfectPlayReady(const cStatisticsLoader::PerfectPlay& figures);
    void exported(bool ok, const QString& message, qint64 rows);

private:
    void runOnWorker(std::function<void()> job);
    bool openConnection(QString& error);

    QString m_path;
    QString m_connection;
    std::shared_ptr<cHandAnalyst> m_analyst;
    QThread m_thread;
    QObject* m_worker = nullptr;
    std::atomic<int> m_generation{0};
    std::atomic<bool> m_stopping{false};
};
