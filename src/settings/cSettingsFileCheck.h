#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>

#include <optional>

// Reads the bytes of the settings file line by line, without QSettings, and
// tells whether QSettings can be trusted with it.
//
// A file is clean when every line is blank, a comment (";"), a section
// header "[name]" or one entry "key=value" whose quotes are closed and
// which does not end in a backslash, with no NUL byte, no byte-order mark,
// no lone carriage return (CR LF line ends are fine), and no section or key
// twice. Those are the files QSettings reads as they look. Anything else can
// make QSettings read a different file than the lines show: an open quote
// or a line that ends in a backslash swallows the lines after it (and the
// section header among them) into one value, and a NUL byte cuts a value
// short.
//
// For a file that is not clean, entries() are the entries of the section
// "REGQTR" as the lines show them, whatever comes before: the lines after a
// "[REGQTR]" header, up to the next header. Where a key has several lines
// (a key or the section repeated), the last line whose value is valid for
// the key wins; when none is valid, the last line. Keys are given as the
// store names them ("startup%5C" in the file is "startup\"), values with
// blanks around them and enclosing quotes taken off.
class cSettingsFileCheck {
public:
    explicit cSettingsFileCheck(const QByteArray& bytes);

    bool clean() const { return m_problem.isEmpty(); }
    // The first thing found that makes the file not clean ("line 3: ..."),
    // empty for a clean file.
    const QString& problem() const { return m_problem; }

    // Whether a section header "[REGQTR]" stands in the file: the mark of
    // the game's own settings, which every balance stored puts there.
    bool hasGameSection() const { return m_gameSection; }

    // The entries of the section REGQTR, read line by line.
    const QMap<QString, QString>& entries() const { return m_entries; }
    std::optional<QString> entry(const QString& key) const;

    // Whether a stored text is a value the game uses for the key: a 16-bit
    // number for "QTR", "startup\" and "quitting\", a level 0 to 5 for
    // "Fsound", true or false for "Trainer"; any text for other keys.
    static bool validValue(const QString& key, const QString& value);

private:
    void noteProblem(int line, const QString& what);

    QString m_problem;
    bool m_gameSection = false;
    QMap<QString, QString> m_entries;
};
