#include "history/cHistoryStore.h"

#include "history/HistoryText.h"
#include "history/cHistorySchema.h"

#include <QAtomicInteger>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QStandardPaths>
#include <QUrl>
#include <QVariant>

#include <sys/stat.h>

#include <stdexcept>

namespace {

constexpr int kBusyTimeoutMs = 1000;

QString nextConnectionName()
{
    static QAtomicInteger<quint64> counter;
    return QStringLiteral("quintara-history-%1").arg(counter.fetchAndAddRelaxed(1));
}

// The SQLite result code of a driver error (extended codes folded to their
// primary code); -1 when the driver gave none.
int sqliteCode(const QSqlError& error)
{
    bool ok = false;
    const int code = error.nativeErrorCode().toInt(&ok);
    return ok ? (code & 0xff) : -1;
}

// What PRAGMA quick_check finds wrong with the pages of db (read-only is
// enough); empty when every page is sound.
QString pageDamage(const QSqlDatabase& db)
{
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("PRAGMA quick_check")))
        return query.lastError().text();
    QStringList found;
    while (query.next() && found.size() < 5)
        found << query.value(0).toString();
    if (query.lastError().isValid())
        found << query.lastError().text();
    if (found == QStringList{QStringLiteral("ok")})
        return {};
    return found.isEmpty() ? QStringLiteral("quick_check gave no answer") : found.join(QStringLiteral("; "));
}

QString now()
{
    thread_local history::cMonotonicClock clock;
    return history::timestamp(clock.next());
}

}  // namespace

cHistoryStore::cHistoryStore() : m_connection(nextConnectionName()) {}

cHistoryStore::~cHistoryStore()
{
    close();
}

QString cHistoryStore::defaultPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
           + QStringLiteral("/Quintara/history.sqlite3");
}

QString cHistoryStore::offReason() const
{
    switch (m_failure) {
    case Failure::None: return {};
    case Failure::CannotOpen: return QStringLiteral("History is off: the history file cannot be opened.");
    case Failure::NotAFile:
        return QStringLiteral("History is off: a folder, pipe or device stands where the history file should be "
                              "(it is left as it is).");
    case Failure::Damaged: return QStringLiteral("History is off: the history file is damaged (it is left as it is).");
    case Failure::Foreign:
        return QStringLiteral("History is off: the history file is not a Quintara history (it is left as it is).");
    case Failure::NewerVersion: return QStringLiteral("History is off: the history file is from a newer Quintara.");
    case Failure::InUse: return QStringLiteral("History is off: another copy of Quintara is recording it.");
    case Failure::Locked: return QStringLiteral("History is off: another program has locked the history file.");
    case Failure::Full: return QStringLiteral("History is off: the disk is full.");
    case Failure::ReadOnly: return QStringLiteral("History is off: the history file is read-only.");
    case Failure::Other: return QStringLiteral("History is off: the history file cannot be written.");
    }
    return {};
}

bool cHistoryStore::fail(Failure failure, const QString& detail)
{
    if (m_failure == Failure::None) {
        m_failure = failure;
        m_detail = detail;
    }
    close();
    return false;
}

bool cHistoryStore::failWith(const QSqlError& error)
{
    const Failure failure = failureOf(error);
    // A write that fails half-way leaves the transaction open: undo it.
    if (m_db.isOpen())
        QSqlQuery(m_db).exec(QStringLiteral("ROLLBACK"));
    return fail(failure, error.text());
}

bool cHistoryStore::acceptSchema(const cHistorySchema::Check& check)
{
    switch (check.verdict) {
    case cHistorySchema::Verdict::Empty:
    case cHistorySchema::Verdict::Older:
    case cHistorySchema::Verdict::Current:
        return true;
    case cHistorySchema::Verdict::Newer:
        return fail(Failure::NewerVersion, QStringLiteral("schema version %1").arg(check.version));
    case cHistorySchema::Verdict::Foreign:
        return fail(Failure::Foreign, check.detail);
    case cHistorySchema::Verdict::Unread:
        return failWith(check.error);
    }
    return false;
}

bool cHistoryStore::hasJournal(const QString& path)
{
    for (const char* suffix : {"-wal", "-journal"}) {
        const QFileInfo journal(path + QLatin1String(suffix));
        if (journal.exists() && journal.size() > 0)
            return true;
    }
    return false;
}

namespace {

// The history's own file and the journals SQLite keeps beside it.
constexpr const char* kSqliteFiles[] = {"", "-wal", "-shm", "-journal"};

// The type bits of what stands at file (a link counts as what it leads to);
// 0 when nothing is there.
mode_t typeAt(const QString& file)
{
    struct stat info {};
    if (::stat(QFile::encodeName(file).constData(), &info) != 0)
        return 0;
    return info.st_mode & S_IFMT;
}

// What stands at file when it is there but not a regular file ("a named
// pipe at ..."); empty otherwise.
QString nonFileAt(const QString& file)
{
    const mode_t type = typeAt(file);
    if (type == 0 || type == S_IFREG)
        return {};
    const char* kind = type == S_IFDIR                       ? "a folder"
                       : type == S_IFIFO                     ? "a named pipe"
                       : type == S_IFCHR || type == S_IFBLK ? "a device"
                                                             : "not a regular file";
    return QStringLiteral("%1 at %2").arg(QLatin1String(kind), file);
}

}  // namespace

QString cHistoryStore::notAFile(const QString& path)
{
    for (const char* suffix : kSqliteFiles) {
        if (QString what = nonFileAt(path + QLatin1String(suffix)); !what.isEmpty())
            return what;
    }
    return {};
}

QSqlDatabase cHistoryStore::openReadOnly(const QString& connection, const QString& path, bool unchanging)
{
    // As a URI, so that SQLite can be told the file will not change while it
    // is read: then it reads the file alone, and makes no -shm or -wal file
    // beside it (a folder it cannot write is no obstacle). Only right when
    // no journal holds changes that are not in the file yet.
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
    QString uri = QStringLiteral("file:") + QString::fromLatin1(QUrl::toPercentEncoding(path, "/"))
                  + QStringLiteral("?mode=ro");
    if (unchanging)
        uri += QStringLiteral("&immutable=1");
    db.setDatabaseName(uri);
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=%1")
                             .arg(kBusyTimeoutMs));
    // SQLite would wait for ever on a named pipe, and read a device as if
    // it were a database; a folder it refuses by itself, with its reason.
    bool streams = false;
    for (const char* suffix : kSqliteFiles) {
        const mode_t type = typeAt(path + QLatin1String(suffix));
        streams = streams || (type != 0 && type != S_IFREG && type != S_IFDIR);
    }
    if (!streams)
        db.open();
    return db;
}

cHistoryStore::Failure cHistoryStore::failureOf(const QSqlError& error)
{
    switch (sqliteCode(error)) {
    case 5:   // SQLITE_BUSY
    case 6:   // SQLITE_LOCKED
        return Failure::Locked;
    case 8:   // SQLITE_READONLY
    case 3:   // SQLITE_PERM
        return Failure::ReadOnly;
    case 13:  // SQLITE_FULL
        return Failure::Full;
    case 11:  // SQLITE_CORRUPT
    case 26:  // SQLITE_NOTADB
        return Failure::Damaged;
    case 14:  // SQLITE_CANTOPEN
        return Failure::CannotOpen;
    default: return Failure::Other;
    }
}

bool cHistoryStore::exec(const QString& sql)
{
    QSqlQuery query(m_db);
    if (!query.exec(sql))
        return failWith(query.lastError());
    return true;
}

bool cHistoryStore::open(const QString& path)
{
    close();
    m_failure = Failure::None;
    m_detail.clear();
    m_path = path;

    const QFileInfo info(path);
    if (!QDir().mkpath(info.absolutePath()))
        return fail(Failure::CannotOpen, QStringLiteral("cannot make the folder %1").arg(info.absolutePath()));
    // Nothing but a regular file is opened: a named pipe would keep the open
    // (or the lock's read) waiting for ever, a device would be read as a
    // database.
    for (const QString& what : {notAFile(path), nonFileAt(path + QStringLiteral(".lock"))}) {
        if (!what.isEmpty())
            return fail(Failure::NotAFile, what);
    }

    // One copy of the game records at a time; the lock file names its owner
    // and is taken over when that copy died without removing it.
    m_lock = std::make_unique<QLockFile>(path + QStringLiteral(".lock"));
    m_lock->setStaleLockTime(0);
    if (!m_lock->tryLock(0)) {
        const QLockFile::LockError error = m_lock->error();
        m_lock.reset();
        if (error == QLockFile::LockFailedError)
            return fail(Failure::InUse, QStringLiteral("the lock file is held"));
        if (error == QLockFile::PermissionError)
            return fail(Failure::ReadOnly, QStringLiteral("cannot write the lock file"));
        return fail(Failure::CannotOpen, QStringLiteral("cannot take the lock file"));
    }

    // A file that is there but does not start like an SQLite database is
    // never handed to SQLite, which could take it for an empty one.
    if (info.exists() && info.size() > 0) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return fail(Failure::CannotOpen, file.errorString());
        const QByteArray header = file.read(16);
        if (header != QByteArray("SQLite format 3\0", 16))
            return fail(Failure::Damaged, QStringLiteral("not an SQLite database"));
    }

    // Read-only first: a file that is not exactly the game's history (a
    // foreign, newer or damaged one) is never opened for writing, so that
    // nothing of it changes, its journal mode included. Every page of a
    // file with the game's schema, of any version, is checked here too: a
    // page that was overwritten shows no sooner than a write reaches it,
    // and by then the journal mode would have been changed.
    if (info.exists() && info.size() > 0) {
        const QString probe = m_connection + QStringLiteral("-check");
        cHistorySchema::Check check;
        QString damage;
        {
            QSqlDatabase db = openReadOnly(probe, path, !hasJournal(path));
            check = db.isOpen() ? cHistorySchema::check(db) : cHistorySchema::Check{};
            if (!db.isOpen())
                check.error = db.lastError();
            else if (check.verdict != cHistorySchema::Verdict::Unread && check.verdict != cHistorySchema::Verdict::Foreign
                     && check.verdict != cHistorySchema::Verdict::Newer)
                damage = pageDamage(db);
            db.close();
        }
        QSqlDatabase::removeDatabase(probe);
        if (!acceptSchema(check))
            return false;
        if (!damage.isEmpty())
            return fail(Failure::Damaged, damage);
    }

    m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
    if (!m_db.isValid())
        return fail(Failure::CannotOpen, QStringLiteral("the QSQLITE driver is missing"));
    m_db.setDatabaseName(path);
    m_db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(kBusyTimeoutMs));
    if (!m_db.open())
        return failWith(m_db.lastError());

    // Once more through the connection that writes, before it writes: the
    // file may have been made or changed since.
    const cHistorySchema::Check check = cHistorySchema::check(m_db);
    if (!acceptSchema(check))
        return false;
    const int version = check.version;

    QSqlQuery query(m_db);
    if (!query.exec(QStringLiteral("PRAGMA journal_mode=WAL")) || !query.next())
        return failWith(query.lastError());
    if (query.value(0).toString().compare(QLatin1String("wal"), Qt::CaseInsensitive) != 0) {
        // SQLite keeps the old journal when it cannot write the file.
        return fail(QFileInfo(path).isWritable() ? Failure::Other : Failure::ReadOnly,
                    QStringLiteral("journal mode stays %1").arg(query.value(0).toString()));
    }
    query.finish();
    if (!exec(QStringLiteral("PRAGMA synchronous=NORMAL")))
        return false;
    if (version < kSchemaVersion && !migrate(version))
        return false;
    // Find out now, not at the first hand, whether the file can be written:
    // a write that is rolled back (taking the lock alone does not tell).
    if (!exec(QStringLiteral("BEGIN IMMEDIATE"))
        || !exec(QStringLiteral("PRAGMA user_version = %1").arg(kSchemaVersion)) || !exec(QStringLiteral("ROLLBACK")))
        return false;
    return prepareStatements();
}

bool cHistoryStore::migrate(int fromVersion)
{
    if (!exec(QStringLiteral("BEGIN IMMEDIATE")))
        return false;
    for (int v = fromVersion; v < kSchemaVersion; ++v) {
        for (const QString& statement : cHistorySchema::migration(v)) {
            if (!exec(statement))
                return false;
        }
    }
    if (!exec(QStringLiteral("PRAGMA user_version = %1").arg(kSchemaVersion)))
        return false;
    return exec(QStringLiteral("COMMIT"));
}

bool cHistoryStore::prepareStatements()
{
    m_insertHand.emplace(m_db);
    m_insertDeal.emplace(m_db);
    m_insertDoubleUp.emplace(m_db);
    m_insertEvent.emplace(m_db);
    m_updateAdvice.emplace(m_db);
    if (!m_insertHand->prepare(QStringLiteral(
            "INSERT INTO hands(played_at, game, bet, dealt, held, final, result, payout, balance, pay_table, pays, "
            "paid_beyond, deal_id, deal_place, royal_meter) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")))
        return failWith(m_insertHand->lastError());
    if (!m_insertDeal->prepare(QStringLiteral(
            "INSERT INTO deals(played_at, game, hands, bet, balance_before, won, paid_beyond, balance) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?)")))
        return failWith(m_insertDeal->lastError());
    if (!m_insertDoubleUp->prepare(QStringLiteral(
            "INSERT INTO double_ups(hand_id, round, stake, dealer, face_down, picked, outcome, stake_after) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?)")))
        return failWith(m_insertDoubleUp->lastError());
    if (!m_insertEvent->prepare(QStringLiteral("INSERT INTO events(at, kind, balance) VALUES (?, ?, ?)")))
        return failWith(m_insertEvent->lastError());
    if (!m_updateAdvice->prepare(QStringLiteral(
            "UPDATE hands SET best_held = ?, ev_held = ?, ev_best = ? WHERE id = ?")))
        return failWith(m_updateAdvice->lastError());
    return true;
}

void cHistoryStore::close()
{
    m_insertHand.reset();
    m_insertDeal.reset();
    m_insertDoubleUp.reset();
    m_insertEvent.reset();
    m_updateAdvice.reset();
    if (m_db.isValid()) {
        m_db.close();
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_connection);
    }
    if (m_lock)
        m_lock->unlock();
    m_lock.reset();
}

bool cHistoryStore::runInTransaction(QSqlQuery& query)
{
    if (!exec(QStringLiteral("BEGIN IMMEDIATE")))
        return false;
    if (!query.exec())
        return failWith(query.lastError());
    query.finish();
    return exec(QStringLiteral("COMMIT"));
}

namespace {

void bindHand(QSqlQuery& q, const cPlayedHand& hand, const QString& at, const QString& dealt, const QString& final,
              const QVariant& dealId, const QVariant& place)
{
    q.bindValue(0, at);
    q.bindValue(1, history::gameName(hand.gameCode));
    q.bindValue(2, static_cast<int>(hand.bet));
    q.bindValue(3, dealt);
    q.bindValue(4, history::holdText(hand.held));
    q.bindValue(5, final);
    q.bindValue(6, hand.result.isNull() ? QString(QLatin1String("")) : hand.result);
    q.bindValue(7, static_cast<int>(hand.payout));
    q.bindValue(8, static_cast<int>(hand.balance));
    q.bindValue(9, hand.payTable.isNull() ? QString(QLatin1String("")) : hand.payTable);
    q.bindValue(10, hand.pays.isNull() ? QString(QLatin1String("")) : hand.pays);
    q.bindValue(11, static_cast<int>(hand.paidBeyond));
    q.bindValue(12, dealId);
    q.bindValue(13, place);
    q.bindValue(14, hand.royalMeter ? QVariant(static_cast<int>(*hand.royalMeter)) : QVariant(QMetaType(QMetaType::Int)));
}

}  // namespace

std::optional<qint64> cHistoryStore::recordHand(const cPlayedHand& hand)
{
    if (!isOn())
        return std::nullopt;
    QString dealt;
    QString final;
    try {
        dealt = history::cardsText(hand.dealt);
        final = history::cardsText(hand.final);
    } catch (const std::out_of_range&) {
        return std::nullopt;  // not a hand of the deck; nothing to keep
    }
    QSqlQuery& q = *m_insertHand;
    bindHand(q, hand, hand.playedAt.isEmpty() ? now() : hand.playedAt, dealt, final, QVariant(QMetaType::fromType<qint64>()),
             QVariant(QMetaType::fromType<int>()));
    if (!exec(QStringLiteral("BEGIN IMMEDIATE")))
        return std::nullopt;
    if (!q.exec()) {
        failWith(q.lastError());
        return std::nullopt;
    }
    const qint64 id = q.lastInsertId().toLongLong();
    q.finish();
    if (!insertDoubleUps(id, hand.doubleUps)) {
        exec(QStringLiteral("ROLLBACK"));
        return std::nullopt;
    }
    if (!exec(QStringLiteral("COMMIT")))
        return std::nullopt;
    return id;
}

bool cHistoryStore::insertDoubleUps(qint64 handId, const std::vector<cDoubleUpRecord>& rounds)
{
    QSqlQuery& q = *m_insertDoubleUp;
    for (std::size_t r = 0; r < rounds.size(); ++r) {
        const cDoubleUpRecord& round = rounds[r];
        QString faceDown;
        try {
            faceDown = history::cardsText(std::array<std::int16_t, 5>{round.faceDown[0], round.faceDown[1],
                                                                       round.faceDown[2], round.faceDown[3], round.dealer})
                           .section(QLatin1Char(' '), 0, 3);
            q.bindValue(3, history::cardsText(std::array<std::int16_t, 5>{round.dealer, round.dealer, round.dealer,
                                                                         round.dealer, round.dealer})
                               .section(QLatin1Char(' '), 0, 0));
        } catch (const std::out_of_range&) {
            continue;
        }
        q.bindValue(0, handId);
        q.bindValue(1, static_cast<int>(r) + 1);
        q.bindValue(2, round.stake);
        q.bindValue(4, faceDown);
        q.bindValue(5, round.picked);
        q.bindValue(6, round.outcome);
        q.bindValue(7, round.stakeAfter);
        if (!q.exec()) {
            failWith(q.lastError());
            return false;
        }
        q.finish();
    }
    return true;
}

std::optional<qint64> cHistoryStore::recordDeal(const cPlayedDeal& deal)
{
    if (!isOn() || deal.hands.empty())
        return std::nullopt;
    std::vector<std::pair<QString, QString>> cards;
    try {
        for (const cPlayedHand& hand : deal.hands)
            cards.emplace_back(history::cardsText(hand.dealt), history::cardsText(hand.final));
    } catch (const std::out_of_range&) {
        return std::nullopt;
    }
    const QString at = deal.playedAt.isEmpty() ? now() : deal.playedAt;
    if (!exec(QStringLiteral("BEGIN IMMEDIATE")))
        return std::nullopt;
    const auto fail = [this](const QSqlQuery& q) -> std::optional<qint64> {
        const QSqlError error = q.lastError();
        exec(QStringLiteral("ROLLBACK"));
        failWith(error);
        return std::nullopt;
    };
    QSqlQuery& d = *m_insertDeal;
    d.bindValue(0, at);
    d.bindValue(1, history::gameName(deal.gameCode));
    d.bindValue(2, static_cast<int>(deal.hands.size()));
    d.bindValue(3, static_cast<int>(deal.bet));
    d.bindValue(4, static_cast<int>(deal.balanceBefore));
    d.bindValue(5, deal.won);
    d.bindValue(6, deal.paidBeyond);
    d.bindValue(7, static_cast<int>(deal.balance));
    if (!d.exec())
        return fail(d);
    const qint64 dealId = d.lastInsertId().toLongLong();
    d.finish();
    qint64 mainId = 0;
    QSqlQuery& q = *m_insertHand;
    for (std::size_t i = 0; i < deal.hands.size(); ++i) {
        bindHand(q, deal.hands[i], at, cards[i].first, cards[i].second, dealId, static_cast<int>(i) + 1);
        if (!q.exec())
            return fail(q);
        if (i == 0)
            mainId = q.lastInsertId().toLongLong();
        q.finish();
    }
    if (!insertDoubleUps(mainId, deal.hands.front().doubleUps)) {
        exec(QStringLiteral("ROLLBACK"));
        return std::nullopt;
    }
    if (!exec(QStringLiteral("COMMIT")))
        return std::nullopt;
    return mainId;
}

bool cHistoryStore::recordEvent(const cTableEvent& event)
{
    if (!isOn())
        return false;
    QSqlQuery& q = *m_insertEvent;
    q.bindValue(0, event.at.isEmpty() ? now() : event.at);
    q.bindValue(1, event.kind);
    q.bindValue(2, static_cast<int>(event.balance));
    return runInTransaction(q);
}

bool cHistoryStore::recordAdvice(qint64 handId, const std::array<bool, 5>& bestHeld, double evHeld, double evBest)
{
    if (!isOn())
        return false;
    QSqlQuery& q = *m_updateAdvice;
    q.bindValue(0, history::holdText(bestHeld));
    q.bindValue(1, evHeld);
    q.bindValue(2, evBest);
    q.bindValue(3, handId);
    return runInTransaction(q);
}

bool cHistoryStore::recordPracticeAnswer(const cPracticeAnswer& answer)
{
    if (!isOn())
        return false;
    QSqlQuery q(m_db);
    if (!q.prepare(QStringLiteral(
            "INSERT INTO practice_answers(answered_at, mode, game, pay_table, dealt, held, best_held, ev_held, ev_best,"
            " line, from_hand) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")))
        return failWith(q.lastError());
    q.bindValue(0, answer.answeredAt.isEmpty() ? now() : answer.answeredAt);
    q.bindValue(1, answer.test ? QStringLiteral("test") : QStringLiteral("practice"));
    q.bindValue(2, answer.game);
    q.bindValue(3, answer.payTable.isNull() ? QString(QLatin1String("")) : answer.payTable);
    q.bindValue(4, history::cardsText(answer.dealt));
    q.bindValue(5, history::holdText(answer.held));
    q.bindValue(6, history::holdText(answer.bestHeld));
    q.bindValue(7, answer.evHeld);
    q.bindValue(8, answer.evBest);
    q.bindValue(9, answer.line >= 0 ? QVariant(answer.line) : QVariant(QMetaType::fromType<int>()));
    q.bindValue(10, answer.fromHand > 0 ? QVariant(static_cast<qint64>(answer.fromHand))
                                        : QVariant(QMetaType::fromType<qint64>()));
    return runInTransaction(q);
}

bool cHistoryStore::recordTest(const cTestRecord& test)
{
    if (!isOn())
        return false;
    QSqlQuery q(m_db);
    if (!q.prepare(QStringLiteral(
            "INSERT INTO proficiency_tests(taken_at, game, pay_table, deals, errors, major_errors, minor_errors,"
            " error_rate, credits_per_1000) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)")))
        return failWith(q.lastError());
    q.bindValue(0, test.takenAt.isEmpty() ? now() : test.takenAt);
    q.bindValue(1, test.game);
    q.bindValue(2, test.payTable.isNull() ? QString(QLatin1String("")) : test.payTable);
    q.bindValue(3, static_cast<qint64>(test.deals));
    q.bindValue(4, static_cast<qint64>(test.errors));
    q.bindValue(5, static_cast<qint64>(test.majorErrors));
    q.bindValue(6, static_cast<qint64>(test.minorErrors));
    q.bindValue(7, test.errorRate);
    q.bindValue(8, test.creditsPerThousand);
    return runInTransaction(q);
}

bool cHistoryStore::clear()
{
    if (!isOn())
        return false;
    // The running totals go with the hands; without the delete trigger
    // SQLite empties the table at once instead of row by row. The deals
    // and double-ups go too: rounds left behind would count for the next
    // hand given the same id.
    return exec(QStringLiteral("BEGIN IMMEDIATE")) && exec(QStringLiteral("DROP TRIGGER hands_count_delete"))
           && exec(QStringLiteral("DELETE FROM hands")) && exec(QStringLiteral("DELETE FROM events"))
           && exec(QStringLiteral("DELETE FROM double_ups")) && exec(QStringLiteral("DELETE FROM deals"))
           && exec(QStringLiteral("DELETE FROM game_totals")) && exec(QStringLiteral("DELETE FROM result_totals"))
           && exec(cHistorySchema::deleteTrigger())
           && exec(QStringLiteral("COMMIT"));
}

bool cHistoryStore::limitToPresentSize()
{
    if (!isOn())
        return false;
    QSqlQuery query(m_db);
    if (!query.exec(QStringLiteral("PRAGMA page_count")) || !query.next())
        return false;
    const qint64 pages = query.value(0).toLongLong();
    query.finish();
    return exec(QStringLiteral("PRAGMA max_page_count = %1").arg(pages));
}
