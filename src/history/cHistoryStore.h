#pragma once

#include "history/HistoryRecords.h"
#include "history/cHistorySchema.h"

#include <QLockFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>

#include <memory>
#include <optional>

class QSqlError;

// The hand history: an SQLite database (Qt SQL's QSQLITE driver) in WAL
// mode, one transaction per record. The schema carries its version in
// PRAGMA user_version and is brought up to date when the store opens.
//
// A file is used only when it is a regular file (so are its journals and
// lock, where they are there) and its schema is exactly the one the game
// made (cHistorySchema); it is read through a read-only connection first,
// where its schema is compared and its pages checked (PRAGMA quick_check),
// so that a foreign, newer or damaged file is never opened for writing,
// whatever its version: no statement that writes runs on it, the journal
// mode included.
//
// A store that meets a failure (a file it cannot open, a damaged or foreign
// file, a lock held by another program or another copy of the game, a full
// or read-only disk) turns itself off for good: it writes nothing more, says
// why in offReason(), and never deletes, recreates or repairs the file.
//
// Not thread-safe: use one store from one thread.
class cHistoryStore {
public:
    static constexpr int kSchemaVersion = cHistorySchema::kVersion;

    enum class Failure {
        None,
        CannotOpen,    // the folder or file cannot be made or opened
        NotAFile,      // a folder, named pipe, device or socket stands at its path (or a journal's or the lock's)
        Damaged,       // not an SQLite file, or a malformed one
        Foreign,       // an SQLite file whose schema is not exactly the game's
        NewerVersion,  // written by a later version of the game
        InUse,         // another copy of the game records into it
        Locked,        // another program holds a lock on it
        Full,          // the disk (or the file's page limit) is full
        ReadOnly,      // the file or its folder cannot be written
        Other,
    };

    explicit cHistoryStore();
    ~cHistoryStore();
    cHistoryStore(const cHistoryStore&) = delete;
    cHistoryStore& operator=(const cHistoryStore&) = delete;

    // Where the game keeps its history:
    // $XDG_DATA_HOME/Quintara/history.sqlite3 (~/.local/share/... by default).
    static QString defaultPath();

    // Opens (or creates) the history at path and brings its schema up to
    // date. False, with the store off, on any failure.
    bool open(const QString& path);
    void close();

    bool isOn() const { return m_failure == Failure::None && m_db.isOpen(); }
    Failure failure() const { return m_failure; }
    // One sentence for the player on why history is off; empty while on.
    QString offReason() const;
    // The driver's own words on the failure, for a log or a test.
    const QString& failureDetail() const { return m_detail; }
    const QString& path() const { return m_path; }

    // Each record is one transaction. The id of the stored hand, or nothing
    // when it was not stored (the store is then off).
    std::optional<qint64> recordHand(const cPlayedHand& hand);
    // Stores a deal and its hands in one transaction; answers the id of
    // the main hand's row (place 1), nothing when nothing was stored.
    std::optional<qint64> recordDeal(const cPlayedDeal& deal);
    bool recordEvent(const cTableEvent& event);
    // Fills in the analysis of a stored hand's hold.
    bool recordAdvice(qint64 handId, const std::array<bool, 5>& bestHeld, double evHeld, double evBest);
    // Practice, apart from play: a deal answered, a proficiency test taken.
    bool recordPracticeAnswer(const cPracticeAnswer& answer);
    bool recordTest(const cTestRecord& test);
    // Deletes every hand, deal, double-up, event and running total, in one
    // transaction.
    bool clear();

    // The open connection, for readers on the same thread.
    QSqlDatabase database() const { return m_db; }

    // Tests: limits the file to its present size, as a full disk would.
    bool limitToPresentSize();

    // What kind of failure an SQLite error is.
    static Failure failureOf(const QSqlError& error);
    // Opens a read-only connection of the given name to the history at path
    // (check isOpen()). unchanging: the file is read as it is on disk, with
    // no -shm or -wal file made beside it; right only when hasJournal() is
    // false. Nothing is opened (the connection stays closed) when a named
    // pipe, device or socket stands at the path or at a journal beside it.
    static QSqlDatabase openReadOnly(const QString& connection, const QString& path, bool unchanging);
    // Whether a write-ahead log or rollback journal with content lies beside the file.
    static bool hasJournal(const QString& path);
    // What stands at path, or at a journal SQLite keeps beside it, that is
    // there but not a regular file ("a named pipe at ..."); empty when each
    // is a regular file or missing. A symbolic link counts as what it leads
    // to.
    static QString notAFile(const QString& path);

private:
    bool fail(Failure failure, const QString& detail);
    bool failWith(const QSqlError& error);
    bool acceptSchema(const cHistorySchema::Check& check);
    bool exec(const QString& sql);
    bool migrate(int fromVersion);
    bool prepareStatements();
    bool runInTransaction(QSqlQuery& query);

    QString m_path;
    QString m_connection;
    QSqlDatabase m_db;
    std::unique_ptr<QLockFile> m_lock;
    std::optional<QSqlQuery> m_insertHand;
    std::optional<QSqlQuery> m_insertDeal;
    std::optional<QSqlQuery> m_insertDoubleUp;
    // Within a transaction: the double-up rounds of the hand stored as handId.
    bool insertDoubleUps(qint64 handId, const std::vector<cDoubleUpRecord>& rounds);
    std::optional<QSqlQuery> m_insertEvent;
    std::optional<QSqlQuery> m_updateAdvice;
    Failure m_failure = Failure::None;
    QString m_detail;
};
