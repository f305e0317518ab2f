/*
 * Helpers for tests that work on a history file directly. cRawConnection gives a test its own
 * named Qt SQLite connection, so it can query or change the file beside the store under test and
 * read the file back afterwards. fileBytes and writeFile snapshot and rewrite a file's raw bytes,
 * for damaging a file or comparing it byte for byte. jacksHand fills in a Jacks or Better hand
 * record.
 */
#include "HistoryTestSupport.h"

#include "evaluation/GameCatalogue.h"

#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtGlobal>

cRawConnection::cRawConnection(const QString& path, bool readOnly)
{
    // A process-wide counter gives each object its own connection name. Qt keeps connections in a
    // global registry by name, so two objects that are alive at once, even on the same file, must
    // not share a name.
    static int counter = 0;
    m_name = QStringLiteral("test-raw-%1").arg(++counter);
    m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
    m_db.setDatabaseName(path);
    // The busy timeout makes a statement wait up to 2000 ms for another connection's lock before
    // it fails.
    m_db.setConnectOptions(readOnly ? QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=2000")
                                    : QStringLiteral("QSQLITE_BUSY_TIMEOUT=2000"));
    // A failed open only gives a warning; the queries that follow then fail and return empty
    // results.
    if (!m_db.open())
        qWarning("cannot open %s: %s", qPrintable(path), qPrintable(m_db.lastError().text()));
}

cRawConnection::~cRawConnection()
{
    m_db.close();
    // The handle is dropped before removeDatabase, which otherwise warns that the connection is
    // still in use.
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_name);
}

std::vector<std::vector<QVariant>> cRawConnection::rows(const QString& sql, const QVariantList& args)
{
    std::vector<std::vector<QVariant>> out;
    QSqlQuery q(m_db);
    q.prepare(sql);
    for (const QVariant& a : args)
        q.addBindValue(a);
    if (!q.exec()) {
        qWarning("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
        return out;
    }
    while (q.next()) {
        std::vector<QVariant> row;
        // record() describes the current result row, so each row is cut to the columns of the
        // select.
        for (int c = 0; c < q.record().count(); ++c)
            row.push_back(q.value(c));
        out.push_back(row);
    }
    return out;
}

QVariant cRawConnection::value(const QString& sql, const QVariantList& args)
{
    const auto r = rows(sql, args);
    // Gives a null QVariant when the query fails or yields no row, so callers read 0 or an empty
    // string.
    return r.empty() || r.front().empty() ? QVariant() : r.front().front();
}

bool cRawConnection::exec(const QString& sql)
{
    QSqlQuery q(m_db);
    if (!q.exec(sql)) {
        qWarning("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
        return false;
    }
    return true;
}

QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    // False if the file cannot be opened or fewer bytes were written; Truncate drops any longer
    // old content.
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

cPlayedHand jacksHand(const QString& at, std::int16_t bet, std::array<std::int16_t, 5> dealt, const char* held,
                      std::array<std::int16_t, 5> final, const QString& result, std::int16_t payout,
                      std::int16_t balance)
{
    cPlayedHand h;
    h.playedAt = at;
    h.gameCode = constants::kJacksOrBetter;
    h.bet = bet;
    h.dealt = dealt;
    for (int i = 0; i < 5; ++i)
        h.held[static_cast<std::size_t>(i)] = held[i] == '1';
    h.final = final;
    h.result = result;
    h.payout = payout;
    h.balance = balance;
    return h;
}
