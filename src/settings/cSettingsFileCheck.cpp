/*
 * Scans the settings file's bytes once, line by line, to find the first rule a clean file breaks
 * and to collect the entries of section REGQTR as the lines show them. The constructor does all
 * the work, with headerName, storeKey and plainValue reading headers, keys and values, noteProblem
 * keeping only the first problem, and validValue choosing among repeated lines; the getters only
 * read what it stored.
 */
#include "settings/cSettingsFileCheck.h"

#include "payouts/BalanceText.h"

#include <QByteArrayView>
#include <QSet>

#include <optional>

namespace {

constexpr char kSection[] = "REGQTR";
constexpr QByteArrayView kByteOrderMark("\xEF\xBB\xBF");

// A key as the INI file writes it ("startup%5C") as the store names it
// ("startup\"); nothing for a key QSettings would read as something else.
std::optional<QString> storeKey(QByteArrayView written)
{
    // Each %XX becomes one byte, so "startup%5C" becomes "startup\". A key is unusable, and left
    // out, when it has a percent sign without two characters after it, a code that is not
    // hexadecimal, a raw backslash, quote or slash, or nothing left at the end.
    QByteArray key;
    for (qsizetype i = 0; i < written.size(); ++i) {
        const char c = written[i];
        if (c == '%' && i + 2 < written.size()) {
            bool ok = false;
            const int code = written.sliced(i + 1, 2).toByteArray().toInt(&ok, 16);
            if (!ok)
                return std::nullopt;
            key.append(static_cast<char>(code));
            i += 2;
        } else if (c == '%' || c == '\\' || c == '"' || c == '/') {
            return std::nullopt;
        } else {
            key.append(c);
        }
    }
    if (key.isEmpty())
        return std::nullopt;
    return QString::fromUtf8(key);
}

// A value as written, without the blanks around it and without quotes that
// enclose all of it.
QString plainValue(QByteArrayView written)
{
    // Quotes come off only when they enclose a value with no other quote and no backslash:
    // "\"120\"" gives 120, while "\"a\"b\"" stays as written.
    QByteArrayView value = written.trimmed();
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"'
        && !value.sliced(1, value.size() - 2).contains('"') && !value.contains('\\'))
        value = value.sliced(1, value.size() - 2);
    return QString::fromUtf8(value);
}

// The name of a section header line ("[ REGQTR ]" is "REGQTR"); nothing
// when the line is not a header.
std::optional<QByteArrayView> headerName(QByteArrayView line)
{
    if (!line.startsWith('['))
        return std::nullopt;
    // A header without "]" still names a section, from the rest of the line, so the entries under
    // it are sorted correctly while the constructor reports the missing bracket.
    const qsizetype close = line.indexOf(']');
    if (close < 0)
        return line.sliced(1).trimmed();
    return line.sliced(1, close - 1).trimmed();
}

}  // namespace

cSettingsFileCheck::cSettingsFileCheck(const QByteArray& bytes)
{
    QByteArrayView text(bytes);
    if (text.startsWith(kByteOrderMark)) {
        noteProblem(1, QStringLiteral("a byte-order mark"));
        text = text.sliced(kByteOrderMark.size());
    }
    if (text.contains('\0'))
        noteProblem(text.first(text.indexOf('\0')).count('\n') + 1, QStringLiteral("a NUL byte"));

    // Each line read on its own: the clean-file rules, and the entries of
    // the section REGQTR.
    QSet<QByteArray> sections;
    QSet<QByteArray> keysOfSection;
    QByteArray section;
    bool inGameSection = false;
    int number = 0;
    qsizetype start = 0;
    // The test is <= so that the text after the last line end is read as a line too, even when it
    // is empty: "a\n" gives the lines "a" and "".
    while (start <= text.size()) {
        qsizetype end = text.indexOf('\n', start);
        if (end < 0)
            end = text.size();
        QByteArrayView line = text.sliced(start, end - start);
        start = end + 1;
        ++number;
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.contains('\r'))
            noteProblem(number, QStringLiteral("a carriage return inside the line"));
        const QByteArrayView trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(';'))
            continue;

        if (const auto name = headerName(trimmed)) {
            const qsizetype close = trimmed.indexOf(']');
            if (close < 0)
                noteProblem(number, QStringLiteral("a section header without \"]\""));
            else if (!trimmed.sliced(close + 1).trimmed().isEmpty())
                noteProblem(number, QStringLiteral("text after a section header"));
            section = name->toByteArray();
            if (sections.contains(section))
                noteProblem(number, QStringLiteral("the section [%1] a second time").arg(QString::fromUtf8(section)));
            sections.insert(section);
            // Repeated keys are checked only within one header's block; a key repeated under a
            // second [REGQTR] is not reported, because the repeated section already is.
            keysOfSection.clear();
            inGameSection = section == kSection;
            m_gameSection = m_gameSection || inGameSection;
            continue;
        }

        // An entry. QSettings reads quotes and backslashes over the whole
        // line, and across the line end when one is left open.
        bool quoted = false;
        bool escaped = false;
        // The scan covers the whole line, key included. A backslash makes the next character
        // inert, so an escaped quote does not toggle quoting, and a lone backslash at the end
        // leaves escaped set.
        for (const char c : line) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                quoted = !quoted;
        }
        if (quoted)
            noteProblem(number, QStringLiteral("a quote that is not closed"));
        else if (escaped)
            noteProblem(number, QStringLiteral("a backslash at the end of the line"));
        const qsizetype equals = line.indexOf('=');
        if (equals < 0) {
            noteProblem(number, QStringLiteral("a line that is neither a section nor an entry"));
            continue;
        }
        const QByteArrayView writtenKey = line.first(equals).trimmed();
        if (writtenKey.isEmpty())
            noteProblem(number, QStringLiteral("an entry without a key"));
        else if (keysOfSection.contains(writtenKey.toByteArray()))
            noteProblem(number, QStringLiteral("the key %1 a second time").arg(QString::fromUtf8(writtenKey)));
        keysOfSection.insert(writtenKey.toByteArray());

        // Entries before the first header, or in other sections, are checked against the rules but
        // not collected.
        if (!inGameSection)
            continue;
        const std::optional<QString> key = storeKey(writtenKey);
        if (!key)
            continue;
        const QString value = plainValue(line.sliced(equals + 1));
        // A later line wins, unless it spoils a valid value read before.
        const auto known = m_entries.constFind(*key);
        // Kept when the key has no earlier line, when this value is valid, or when the earlier one
        // was not: QTR=120 then QTR=abc keeps 120, and QTR=abc then QTR=xyz keeps xyz.
        if (known == m_entries.cend() || validValue(*key, value) || !validValue(*key, *known))
            m_entries.insert(*key, value);
    }
}

void cSettingsFileCheck::noteProblem(int line, const QString& what)
{
    // Only the first problem noted is kept: the byte-order mark, then a NUL, then the lines in
    // order.
    if (m_problem.isEmpty())
        m_problem = QStringLiteral("line %1: %2").arg(line).arg(what);
}

std::optional<QString> cSettingsFileCheck::entry(const QString& key) const
{
    const auto it = m_entries.constFind(key);
    if (it == m_entries.cend())
        return std::nullopt;
    return *it;
}

bool cSettingsFileCheck::validValue(const QString& key, const QString& value)
{
    const std::string text = value.toStdString();
    if (key == QLatin1String("QTR") || key == QLatin1String("startup\\") || key == QLatin1String("quitting\\"))
        return balance::readInt16(text).has_value();
    if (key == QLatin1String("Fsound")) {
        const std::optional<std::int16_t> level = balance::readInt16(text);
        // The level must also lie in 0 to 5: "7" reads as a number but is refused.
        return level && *level >= 0 && *level <= 5;
    }
    if (key == QLatin1String("Trainer"))
        return value == QLatin1String("true") || value == QLatin1String("false");
    return true;
}
