#pragma once

#include <QSqlDatabase>
#include <QString>

// Writes the whole history to a CSV file (RFC 4180: comma separated, CRLF
// line ends, a field quoted when it holds a comma, a quote, a line break or
// outer spaces, quotes inside doubled). One row per hand or event in the
// order they happened; the first column tells which it is.
class cHistoryExport {
public:
    explicit cHistoryExport(QSqlDatabase db) : m_db(std::move(db)) {}

    // Writes the file whole or not at all (an existing file is replaced only
    // once the new one is complete). False with error() on failure.
    bool write(const QString& path);
    const QString& error() const { return m_error; }
    qint64 rowsWritten() const { return m_rows; }

    static QString field(const QString& text);
    static const QStringList& header();

private:
    QSqlDatabase m_db;
    QString m_error;
    qint64 m_rows = 0;
};
