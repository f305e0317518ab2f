#include "history/cStatisticsLoader.h"

#include "history/HistoryText.h"
#include "history/cHistoryExport.h"
#include "history/cHistoryReader.h"

#include <QAtomicInteger>
#include <QFileInfo>
#include <QMetaObject>
#include <QSqlDatabase>
#include <QSqlError>

namespace {

QString nextConnectionName()
{
    static QAtomicInteger<quint64> counter;
    return QStringLiteral("quintara-statistics-%1").arg(counter.fetchAndAddRelaxed(1));
}

}  // namespace

cStatisticsLoader::cStatisticsLoader(const QString& path, std::shared_ptr<cHandAnalyst> analyst, QObject* parent)
    : QObject(parent), m_path(path), m_connection(nextConnectionName()), m_analyst(std::move(analyst))
{
    m_thread.setObjectName(QStringLiteral("statistics"));
    auto* worker = new QObject;
    worker->moveToThread(&m_thread);
    connect(&m_thread, &QThread::finished, worker, &QObject::deleteLater);
    m_worker = worker;
    m_thread.start();
}

cStatisticsLoader::~cStatisticsLoader()
{
    m_stopping = true;
    ++m_generation;
    runOnWorker([this] {
        if (QSqlDatabase::contains(m_connection)) {
            QSqlDatabase::database(m_connection, false).close();
            QSqlDatabase::removeDatabase(m_connection);
        }
    });
    m_thread.quit();
    m_thread.wait();
}

void cStatisticsLoader::runOnWorker(std::function<void()> job)
{
    QMetaObject::invokeMethod(m_worker, std::move(job), Qt::QueuedConnection);
}

bool cStatisticsLoader::openConnection(QString& error)
{
    // Worker side. A missing file is an empty history, not a failure, and
    // is not created by looking at it.
    if (QSqlDatabase::contains(m_connection) && QSqlDatabase::database(m_connection, false).isOpen())
        return true;
    if (!QFileInfo::exists(m_path)) {
        error.clear();
        return false;
    }
    QSqlDatabase db = QSqlDatabase::contains(m_connection) ? QSqlDatabase::database(m_connection, false)
                                                           : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"),
                                                                                       m_connection);
    db.setDatabaseName(m_path);
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=1000"));
    if (!db.open()) {
        error = db.lastError().text();
        return false;
    }
    return true;
}

void cStatisticsLoader::load(const QString& sessionStart)
{
    const int generation = ++m_generation;
    runOnWorker([this, generation, sessionStart] {
        if (generation != m_generation)
            return;  // a newer request is queued
        cStatisticsReport report;
        QString error;
        if (openConnection(error)) {
            cHistoryReader reader(QSqlDatabase::database(m_connection, false));
            report = reader.report(sessionStart);
            error = reader.error();
        }
        if (generation != m_generation)
            return;
        QMetaObject::invokeMethod(
            this, [this, report, error] { emit loaded(report, error); }, Qt::QueuedConnection);

    });
}

void cStatisticsLoader::loadPerfectPlay(const QStringList& games)
{
    if (!m_analyst)
        return;
    std::vector<std::pair<QString, std::int32_t>> codes;
    for (const QString& game : games) {
        if (const std::int32_t code = history::gameCode(game))
            codes.emplace_back(game, code);
    }
    const int generation = m_generation;
    runOnWorker([this, generation, codes] {
        PerfectPlay figures;
        for (const auto& [game, code] : codes) {
            if (generation != m_generation || m_stopping)
                return;
            if (const auto values = m_analyst->perfectPlay(code, &m_stopping)) {
                figures.returnPerCredit[game] = values->returnPerCredit;
                auto& chances = figures.handChance[game];
                for (const auto& [hand, chance] : values->handChance)
                    chances[QString::fromStdString(hand)] = chance;
            }
        }
        if (generation != m_generation || m_stopping)
            return;
        QMetaObject::invokeMethod(
            this, [this, figures] { emit perfectPlayReady(figures); }, Qt::QueuedConnection);
    });
}

void cStatisticsLoader::exportCsv(const QString& file)
{
    runOnWorker([this, file] {
        QString error;
        bool ok = false;
        qint64 rows = 0;
        if (openConnection(error)) {
            cHistoryExport exporter(QSqlDatabase::database(m_connection, false));
            ok = exporter.write(file);
            error = exporter.error();
            rows = exporter.rowsWritten();
        } else if (error.isEmpty()) {
            error = QStringLiteral("There is no history yet.");
        }
        QMetaObject::invokeMethod(
            this, [this, ok, error, rows] { emit exported(ok, error, rows); }, Qt::QueuedConnection);
    });
}
