#pragma once

#include <QSqlDatabase>
#include <QString>

// Writes the whole history to a CSV file (RFC 4180: comma separated, CRLF
// line ends, a field quoted when it holds a comma, a quote, a line break or
// outer spaces, quotes inside doubled; text that a spreadsheet would take
// for a formula or a number is kept text, see field()). One row per hand or
// event in the order they happened; the first column tells which it is. The
// columns of the stored hands come first as they are stored, then what a
// player needs to follow a session hand by hand: the pay table and its pays,
// the deal, the part paid by hand, the cards as players write them ("As Kh
// Td") and the double-up's rounds (README, "Hand history and statistics").
class cHistoryExport {
public:
    explicit cHistoryExport(QSqlDatabase db) : m_db(std::move(db)) {}

    // Writes the file whole or not at all (an existing file is replaced only
    // once the new one is complete). False with error() on failure.
    bool write(const QString& path);
    // Why the file was not written, in plain words; error() is the detail.
    const QString& problem() const { return m_problem; }
    const QString& error() const { return m_error; }
    qint64 rowsWritten() const { return m_rows; }

    // A text field. One that begins with =, +, -, @, a tab or a carriage
    // return gets an apostrophe in front, so that a spreadsheet shows it as
    // text instead of running it as a formula; so does one a spreadsheet
    // would turn into a number or a date (a hold "01000", a pay table
    // "9/6"). Numbers are written as they are and never pass through here.
    static QString field(const QString& text);
    // Whether a spreadsheet would read text as a number, a date, a time, a
    // fraction or a percentage.
    static bool readsAsNumber(const QString& text);
    static const QStringList& header();

private:
    QSqlDatabase m_db;
    QString m_problem;
    QString m_error;
    qint64 m_rows = 0;
};
