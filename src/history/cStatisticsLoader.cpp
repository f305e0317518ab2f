/*
 * Serves the statistics window on one worker thread with a named read-only SQLite connection of
 * its own. load reads the report, loadPerfectPlay values games through the analyst, and exportCsv
 * writes a CSV file. Each answers with a signal queued back to this object's thread.
 * openConnection opens lazily and closes on failure, or after use when the file was read as it
 * stands, so a later request reopens it. m_generation is raised by each load and by the
 * destructor: a queued job that finds it changed drops its result, and m_stopping lets the valuing
 * end early while the destructor waits.
 */
#include "history/cStatisticsLoader.h"

#include "history/HistoryText.h"
#include "history/cHistoryExport.h"
#include "history/cHistoryReader.h"
#include "history/cHistorySchema.h"
#include "history/cHistoryStore.h"

#include <QAtomicInteger>
#include <QFileInfo>
#include <QMetaObject>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace {

QString nextConnectionName()
{
    // Qt keeps connections by name for the whole process, so each loader takes a name of its own
    // from this counter, which any thread may bump.
    static QAtomicInteger<quint64> counter;
    return QStringLiteral("quintara-statistics-%1").arg(counter.fetchAndAddRelaxed(1));
}

}  // namespace

cStatisticsLoader::cStatisticsLoader(const QString& path, std::shared_ptr<cHandAnalyst> analyst, QObject* parent)
    : QObject(parent), m_path(path), m_connection(nextConnectionName()), m_analyst(std::move(analyst))
{
    m_thread.setObjectName(QStringLiteral("statistics"));
    // The worker has no parent, since it is moved to m_thread; it is deleted once that thread has
    // finished.
    auto* worker = new QObject;
    worker->moveToThread(&m_thread);
    connect(&m_thread, &QThread::finished, worker, &QObject::deleteLater);
    m_worker = worker;
    m_thread.start();
}

cStatisticsLoader::~cStatisticsLoader()
{
    // Raising the generation makes load and perfect-play jobs that still run return without
    // emitting, and m_stopping ends the perfect-play loops; wait() blocks until the worker thread
    // has ended.
    m_stopping = true;
    ++m_generation;
    runOnWorker([this] { closeConnection(); });
    m_thread.quit();
    m_thread.wait();
}

void cStatisticsLoader::runOnWorker(std::function<void()> job)
{
    // Queued to the worker, so job runs on the worker thread after the jobs posted before it.
    QMetaObject::invokeMethod(m_worker, std::move(job), Qt::QueuedConnection);
}

namespace {

// Why a history cannot be read, as the player is told it.
QString readingProblem(cHistoryStore::Failure failure)
{
    // ReadOnly and CannotOpen share one message; any other failure gets the general one.
    switch (failure) {
    case cHistoryStore::Failure::Damaged:
        return QStringLiteral("The history file is damaged, so there is nothing to show (the file is left as it is).");
    case cHistoryStore::Failure::Locked:
        return QStringLiteral("Another program has locked the history file; try again in a moment.");
    case cHistoryStore::Failure::ReadOnly:
    case cHistoryStore::Failure::CannotOpen:
        return QStringLiteral("The history file cannot be opened.");
    default:
        return QStringLiteral("The history file cannot be read.");
    }
}

// Whether the game could write the file: the file and its folder writable.
bool writable(const QString& path)
{
    const QFileInfo file(path);
    return file.isWritable() && QFileInfo(file.absolutePath()).isWritable();
}

}  // namespace

void cStatisticsLoader::closeConnection()
{
    if (QSqlDatabase::contains(m_connection)) {
        QSqlDatabase::database(m_connection, false).close();
        QSqlDatabase::removeDatabase(m_connection);
    }
}

bool cStatisticsLoader::openConnection(QString& problem, QString& detail)
{
    // Worker side. A missing file is an empty history, not a failure, and
    // is not created by looking at it.
    problem.clear();
    detail.clear();
    // An open connection is kept between requests unless a read closed it.
    if (QSqlDatabase::contains(m_connection) && QSqlDatabase::database(m_connection, false).isOpen())
        return true;
    // problem and detail stay empty here, which callers take as there being no history yet.
    if (!QFileInfo::exists(m_path))
        return false;
    m_readOnly = !writable(m_path);
    m_readAsItStands = false;
    cHistorySchema::Check check;
    // The first pass is the normal read-only open; the second, reading the file as it stands,
    // follows only when the first was Unread through ReadOnly or CannotOpen.
    for (bool asItStands : {false, true}) {
        closeConnection();
        // With a journal beside the file no second pass is made, and the first pass's check
        // decides.
        if (asItStands && cHistoryStore::hasJournal(m_path))
            break;  // the file alone is not the whole history
        QSqlDatabase db = cHistoryStore::openReadOnly(m_connection, m_path, asItStands);
        if (db.isOpen()) {
            check = cHistorySchema::check(db);
        } else {
            check = {};
            check.error = db.lastError();
        }
        // Set on each pass, so after the loop it tells how the last connection was opened; the
        // jobs close such a connection after use.
        m_readAsItStands = asItStands;
        const cHistoryStore::Failure failure = cHistoryStore::failureOf(check.error);
        // A reader of a WAL file needs to make its shared memory file beside
        // it; in a folder it cannot write, read the file as it stands.
        if (check.verdict != cHistorySchema::Verdict::Unread
            || (failure != cHistoryStore::Failure::ReadOnly && failure != cHistoryStore::Failure::CannotOpen))
            break;
    }
    // Current and Older keep the connection and return true. Empty closes it and returns false
    // with no problem, as a missing file does. Newer, Foreign and Unread fill problem and detail,
    // then close.
    switch (check.verdict) {
    case cHistorySchema::Verdict::Current:
    case cHistorySchema::Verdict::Older:
        return true;
    case cHistorySchema::Verdict::Empty:
        closeConnection();
        return false;
    case cHistorySchema::Verdict::Newer:
        problem = QStringLiteral("The history file is from a newer Quintara, so there is nothing to show.");
        detail = QStringLiteral("schema version %1").arg(check.version);
        break;
    case cHistorySchema::Verdict::Foreign:
        problem = QStringLiteral(
            "The history file is not a Quintara history, so there is nothing to show (the file is left as it is).");
        detail = check.detail;
        break;
    case cHistorySchema::Verdict::Unread:
        problem = readingProblem(cHistoryStore::failureOf(check.error));
        detail = check.error.text();
        break;
    }
    closeConnection();
    return false;
}

void cStatisticsLoader::load(const std::vector<cSessionHands::Range>& session)
{
    // Each load takes the next generation. If two loads queue as 1 and 2, job 1 finds 2 and
    // returns without reading.
    const int generation = ++m_generation;
    // session and the thresholds of this moment are copied into the job, so a later
    // setGradeThresholds does not change a queued read.
    runOnWorker([this, generation, session, thresholds = m_thresholds] {
        if (generation != m_generation)
            return;  // a newer request is queued
        cStatisticsReport report;
        QString problem;
        QString detail;
        if (openConnection(problem, detail)) {
            cHistoryReader reader(QSqlDatabase::database(m_connection, false));
            report = reader.report(session, 2000, 500, 200, thresholds);
            if (!reader.error().isEmpty()) {
                problem = readingProblem(cHistoryStore::failureOf(reader.lastError()));
                detail = reader.error();
            }
        }
        // A file read as it stands may change under a connection that
        // believes it cannot: each read opens it afresh.
        if (m_readAsItStands || !problem.isEmpty())
            closeConnection();
        // Checked again after the read, which may take long: a newer load or the destructor may
        // have raised it meanwhile.
        if (generation != m_generation)
            return;
        // m_readOnly is copied on the worker before posting; the emit itself runs on this object's
        // thread.
        const bool readOnly = m_readOnly;
        QMetaObject::invokeMethod(
            this, [this, report, problem, detail, readOnly] { emit loaded(report, problem, detail, readOnly); },
            Qt::QueuedConnection);
    });
}

void cStatisticsLoader::loadPerfectPlay(const QStringList& games)
{
    if (!m_analyst)
        return;
    std::vector<std::pair<QString, std::int32_t>> codes;
    std::vector<std::pair<QString, QString>> ownTables;  // "Jacks or Better (8/5)" -> "8/5"
    for (const QString& game : games) {
        // A name with a code of its own is valued by that code. Otherwise a name ending in a
        // bracketed table, whose part before " (" has a code, is valued from that table's pays.
        if (const std::int32_t code = history::gameCode(game)) {
            codes.emplace_back(game, code);
            continue;
        }
        const qsizetype open = game.indexOf(QStringLiteral(" ("));
        // For "Jacks or Better (8/5)", open is 15 and the size 21, so mid(17, 3) takes "8/5".
        if (open > 0 && game.endsWith(QLatin1Char(')')) && history::gameCode(game.left(open)))
            ownTables.emplace_back(game, game.mid(open + 2, game.size() - open - 3));
    }
    // Read, not raised: a perfect-play request does not cancel a queued load, but a later load or
    // the destructor cancels it.
    const int generation = m_generation;
    runOnWorker([this, generation, codes, ownTables] {
        PerfectPlay figures;
        // A game's own table is valued from the pays its latest hand was paid by.
        std::vector<std::pair<QString, cGame>> games;
        QString problem;
        QString detail;
        // The history is opened only when some game has its own table; if it cannot be opened,
        // those games are left out and no problem is reported.
        if (!ownTables.empty() && openConnection(problem, detail)) {
            QSqlQuery query(QSqlDatabase::database(m_connection, false));
            // The latest hand of that game and table with pays recorded gives the pays; a game
            // with no such hand is left out.
            if (query.prepare(QStringLiteral("SELECT pays FROM hands WHERE game = ? AND pay_table = ? AND pays <> ''"
                                             " ORDER BY id DESC LIMIT 1"))) {
                for (const auto& [key, table] : ownTables) {
                    const QString gameName = key.left(key.indexOf(QStringLiteral(" (")));
                    query.bindValue(0, gameName);
                    query.bindValue(1, table);
                    if (query.exec() && query.next()) {
                        if (const std::optional<cGame> game =
                                history::gameWithPays(history::gameCode(gameName), query.value(0).toString()))
                            games.emplace_back(key, *game);
                    }
                    // finish frees the result so that the prepared query can be bound and run
                    // again for the next table.
                    query.finish();
                }
            }
            if (m_readAsItStands)
                closeConnection();
        }
        const auto keep = [&figures](const QString& game, const cHandAnalyst::GameFigures& values) {
            figures.returnPerCredit[game] = values.returnPerCredit;
            auto& chances = figures.handChance[game];
            for (const auto& [hand, chance] : values.handChance)
                chances[QString::fromStdString(hand)] = chance;
        };
        for (const auto& [key, game] : games) {
            // Checked before each game; m_stopping is also passed to the analyst.
            if (generation != m_generation || m_stopping)
                return;
            if (const auto values = m_analyst->perfectPlayOf(game, &m_stopping))
                keep(key, *values);
        }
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
        // A set of figures cut short by a stop or a newer load is never emitted.
        if (generation != m_generation || m_stopping)
            return;
        QMetaObject::invokeMethod(
            this, [this, figures] { emit perfectPlayReady(figures); }, Qt::QueuedConnection);
    });
}

void cStatisticsLoader::exportCsv(const QString& file)
{
    // Not tied to the generation: an export runs and reports even when a load comes after it.
    runOnWorker([this, file] {
        QString problem;
        QString detail;
        bool ok = false;
        qint64 rows = 0;
        if (openConnection(problem, detail)) {
            cHistoryExport exporter(QSqlDatabase::database(m_connection, false));
            ok = exporter.write(file);
            problem = exporter.problem();
            detail = exporter.error();
            rows = exporter.rowsWritten();
            if (m_readAsItStands)
                closeConnection();
        } else if (problem.isEmpty()) {
            problem = QStringLiteral("There are no hands in the history yet.");
        }
        QMetaObject::invokeMethod(
            this, [this, ok, file, problem, detail, rows] { emit exported(ok, file, problem, detail, rows); },
            Qt::QueuedConnection);
    });
}
