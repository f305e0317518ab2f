#pragma once

#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <QStringList>

// The history's schema: the statements that make each version of it, and the
// check that a database holds exactly the schema the game made, and nothing
// else, before the game reads or writes it.
//
// A database is the game's history when its user_version is a version of
// the schema and its tables, their columns with their declared types and
// constraints, its indexes and its triggers are exactly those the game made
// for that version (compared statement by statement, blanks aside). SQLite's
// own statistics tables (sqlite_stat1 ..., written by ANALYZE) do not count.
// An empty database at user_version 0 is a history not yet made.
class cHistorySchema {
public:
    static constexpr int kVersion = 6;

    enum class Verdict {
        Empty,    // user_version 0 and no schema: a history not yet made
        Older,    // the game's schema of an earlier version
        Current,  // the game's schema, this version
        Newer,    // a user_version above this game's
        Foreign,  // anything else: not a Quintara history
        Unread,   // the schema could not be read (see error)
    };

    struct Check {
        Verdict verdict = Verdict::Unread;
        int version = 0;
        QString detail;  // what differs, for a foreign file
        QSqlError error; // for Unread
    };

    // Reads user_version and the schema through db (read-only is enough).
    static Check check(const QSqlDatabase& db);

    // The statements that bring the schema from fromVersion to fromVersion + 1.
    static QStringList migration(int fromVersion);
    // The trigger that keeps the running totals when hands are deleted (the
    // latest version's).
    static QString deleteTrigger();
    // Every statement that makes the current schema at once (what the
    // migrations leave), in an order that runs.
    static QStringList statements();

    // The statements of an SQL script, one per entry (triggers whole).
    static QStringList split(const QString& script);

    // A statement as the comparison sees it: blanks collapsed to one space.
    static QString normalized(const QString& sql);
};
