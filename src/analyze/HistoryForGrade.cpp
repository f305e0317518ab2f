/*
 * Reads, for grading, the hands stored in the game's history database since a given time. The
 * public function checks the path and makes sure a Qt application object exists so the SQL drivers
 * load, restoring the C locale afterwards. It opens a read-only connection under a unique name and
 * hands it to readHands. readHands checks the schema verdict and page integrity, reads every hand
 * that has both values, and counts the hands still missing values per game and pay table. Every
 * failure comes back as text in the reading's error, prefixed with the file.
 */
#include "analyze/HistoryForGrade.h"

#include "history/cHistorySchema.h"
#include "history/cHistoryStore.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <atomic>
#include <clocale>
#include <memory>
#include <optional>

namespace {

// What SQLite said ("file is not a database"), or else what the driver did.
std::string said(const QSqlError& error)
{
    // SQLite's own message is preferred. The driver's text is used only when that is blank, and a
    // fixed phrase when both are blank.
    QString text = error.databaseText().trimmed();
    if (text.isEmpty())
        text = error.text().trimmed();
    return text.isEmpty() ? std::string("no reason given") : text.toStdString();
}

// What PRAGMA quick_check finds wrong with the pages; empty when nothing.
std::string pageDamage(const QSqlDatabase& db)
{
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("PRAGMA quick_check")))
        return said(query.lastError());
    QStringList found;
    // next() runs before the size test, so at most three problem rows are collected.
    while (query.next() && found.size() < 3)
        found << query.value(0).toString();
    if (query.lastError().isValid())
        found << query.lastError().text();
    // A healthy database answers with a single row saying "ok".
    if (found == QStringList{QStringLiteral("ok")})
        return {};
    return found.isEmpty() ? std::string("the check gave no answer") : found.join(QStringLiteral("; ")).toStdString();
}

// Reads the hands through an open connection; the reading's error says
// what went wrong.
cAnalyzeCommand::HistoryReading readHands(const QSqlDatabase& db, const std::string& file, const std::string& since)
{
    cAnalyzeCommand::HistoryReading reading;
    // Clearing the reading first means a failure never returns the hands read before it, only the
    // error.
    const auto fail = [&](const std::string& why) {
        reading = {};
        reading.error = file + " " + why;
        return reading;
    };
    const cHistorySchema::Check check = cHistorySchema::check(db);
    switch (check.verdict) {
    case cHistorySchema::Verdict::Empty:
        // An empty file gives no hands and no error.
        return reading;  // a history not made yet: no hands
    case cHistorySchema::Verdict::Unread:
        return fail("cannot be read as the game's history: " + said(check.error));
    case cHistorySchema::Verdict::Foreign:
        return fail("is not the game's history (" + check.detail.toStdString() + ")");
    case cHistorySchema::Verdict::Newer:
        return fail("was written by a newer version of the game (history version " + std::to_string(check.version) +
                    "; this program reads up to " + std::to_string(cHistorySchema::kVersion) + ")");
    case cHistorySchema::Verdict::Older:
    case cHistorySchema::Verdict::Current:
        break;
    }
    // Damaged pages are reported before any rows are read.
    if (const std::string damage = pageDamage(db); !damage.empty())
        return fail("is damaged: " + damage);

    // The first version kept no pay table: every hand was the designed table's.
    const QString payTable = check.version >= 2 ? QStringLiteral("pay_table") : QStringLiteral("''");
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.prepare(QStringLiteral("SELECT id, game, %1, bet, ev_best, ev_held FROM hands"
                                      " WHERE ev_best IS NOT NULL AND ev_held IS NOT NULL AND played_at >= ?"
                                      " ORDER BY id")
                           .arg(payTable)))
        return fail("cannot be read: " + said(query.lastError()));
    query.addBindValue(QString::fromStdString(since));
    if (!query.exec())
        return fail("cannot be read: " + said(query.lastError()));
    // Any hand whose id, bet or values do not convert to numbers fails the whole reading. The
    // message names the raw id.
    while (query.next()) {
        cAnalyzeCommand::HistoryHand hand;
        bool idOk = false;
        bool betOk = false;
        bool bestOk = false;
        bool heldOk = false;
        hand.id = query.value(0).toLongLong(&idOk);
        hand.game = query.value(1).toString().toStdString();
        hand.payTable = query.value(2).toString().toStdString();
        hand.bet = query.value(3).toLongLong(&betOk);
        hand.best = query.value(4).toDouble(&bestOk);
        hand.held = query.value(5).toDouble(&heldOk);
        if (!idOk || !betOk || !bestOk || !heldOk)
            return fail("holds a hand whose bet or values are not numbers (hand " + query.value(0).toString().toStdString() + ")");
        reading.hands.push_back(std::move(hand));
    }
    // next() returning false does not tell apart the end of the rows from an error, so the error
    // is checked here.
    if (query.lastError().isValid())
        return fail("cannot be read to the end: " + said(query.lastError()));
    // Releases the first statement before the second query runs on the same connection.
    query.finish();

    QSqlQuery rest(db);
    rest.setForwardOnly(true);
    if (!rest.prepare(QStringLiteral("SELECT game, %1, count(*) FROM hands"
                                     " WHERE (ev_best IS NULL OR ev_held IS NULL) AND played_at >= ? GROUP BY 1, 2")
                          .arg(payTable)))
        return fail("cannot be read: " + said(rest.lastError()));
    rest.addBindValue(QString::fromStdString(since));
    if (!rest.exec())
        return fail("cannot be read: " + said(rest.lastError()));
    // Adds each group's count under the pair of game and pay table. A hand missing either value is
    // counted here and never appears in the hands list.
    while (rest.next())
        reading.unanalysed[{rest.value(0).toString().toStdString(), rest.value(1).toString().toStdString()}] +=
            rest.value(2).toLongLong();
    if (rest.lastError().isValid())
        return fail("cannot be read to the end: " + said(rest.lastError()));
    return reading;
}

}  // namespace

cAnalyzeCommand::HistoryReading readHistoryForGrade(const std::string& file, const std::string& since)
{
    const QString path = QString::fromStdString(file);
    const QFileInfo info(path);
    cAnalyzeCommand::HistoryReading failed;
    if (!info.exists()) {
        failed.error = "there is no file " + file;
        return failed;
    }
    if (const QString what = cHistoryStore::notAFile(path); !what.isEmpty()) {
        failed.error = "the history is not a file: " + what.toStdString();
        return failed;
    }

    // Qt loads its SQL drivers only with an application object; one made
    // here must not leave the program's locale changed (numbers are written
    // with a decimal point).
    std::optional<QCoreApplication> application;
    std::string locale;
    if (!QCoreApplication::instance()) {
        if (const char* current = std::setlocale(LC_ALL, nullptr))
            locale = current;
        // QCoreApplication keeps references to argc and argv, so they must outlive it; making them
        // static guarantees that.
        static int argc = 1;
        static char name[] = "quintara-analyze";
        static char* argv[] = {name, nullptr};
        application.emplace(argc, argv);
    }

    static std::atomic<int> count{0};
    // A connection name taken from a shared counter keeps repeated or concurrent calls from
    // reusing a name in Qt's connection registry.
    const QString connection = QStringLiteral("quintara-analyze-grade-%1").arg(count.fetch_add(1));
    cAnalyzeCommand::HistoryReading reading;
    {
        // The database handle lives only inside this block, so it is destroyed before
        // removeDatabase is called; otherwise Qt would still see the connection in use.
        QSqlDatabase db = cHistoryStore::openReadOnly(connection, path, !cHistoryStore::hasJournal(path));
        if (!db.isOpen())
            reading.error = file + " cannot be opened: " + said(db.lastError());
        else
            reading = readHands(db, file, since);
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
    // Destroys the temporary application first, then puts back the locale saved before it was
    // made, but only if one was read.
    if (application) {
        application.reset();
        if (!locale.empty())
            std::setlocale(LC_ALL, locale.c_str());
    }
    return reading;
}
