/*
 * Converts between the history's stored text and the values the game uses: card names in their
 * written and short forms, hold masks, UTC timestamps, wide whole numbers, game names and codes,
 * pay strings rebuilt into a playable game, and the grade summary. cMonotonicClock hands out
 * microsecond stamps that keep rising, which timestamp turns into text.
 */
#include "history/HistoryText.h"

#include "cards/CardNames.h"
#include "evaluation/GameCatalogue.h"
#include "paytables/PayVariants.h"

#include <QDateTime>
#include <QStringList>
#include <QTimeZone>

#include <chrono>

#include <stdexcept>
#include <string>

namespace history {

QString naturalCardName(std::int16_t position)
{
    return QString::fromStdString(constants::cardName(position, constants::CardNameForm::Written));
}

QString cardsText(const std::array<std::int16_t, 5>& positions)
{
    QStringList names;
    for (std::int16_t p : positions)
        names << naturalCardName(p);
    return names.join(QLatin1Char(' '));
}

// Unknown names come back unchanged. A known card is reread from its natural form, whose last
// character is the suit and the rest the value: a natural "12s" gives "Qs". A 'j' suit is a joker,
// and value 15 gives "Jk", any other "Jk2".
QString playerCardName(const QString& written)
{
    const std::optional<std::int16_t> position = constants::cardPosition(written.toStdString());
    if (!position)
        return written;
    // The natural form of that card: its value in digits, then its suit.
    const QString natural = naturalCardName(*position);
    const QChar suit = natural.back();
    const int value = natural.chopped(1).toInt();
    if (suit == QLatin1Char('j'))
        return value == 15 ? QStringLiteral("Jk") : QStringLiteral("Jk2");
    // The empty first entry lets a value of 1..13 index its rank directly; 10 is written "T".
    static const char* const kRanks[] = {"", "A", "2", "3", "4", "5", "6", "7", "8", "9", "T", "J", "Q", "K"};
    if (value < 1 || value > 13)
        return written;
    return QLatin1String(kRanks[value]) + suit;
}

QString playerCardsText(const QString& written)
{
    QStringList names;
    for (const QString& card : written.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        names << playerCardName(card);
    return names.join(QLatin1Char(' '));
}

QString heldCardsText(const QString& written, const QString& hold)
{
    std::array<bool, 5> held{};
    const QStringList cards = written.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // Without exactly five cards or a valid hold mask the result is empty; a mask of "00000" gives
    // "none".
    if (cards.size() != 5 || !parseHoldText(hold, held))
        return {};
    QStringList kept;
    for (int i = 0; i < 5; ++i) {
        if (held[static_cast<std::size_t>(i)])
            kept << playerCardName(cards[i]);
    }
    return kept.isEmpty() ? QStringLiteral("none") : kept.join(QLatin1Char(' '));
}

QString holdText(const std::array<bool, 5>& held)
{
    QString text;
    for (bool h : held)
        text += h ? QLatin1Char('1') : QLatin1Char('0');
    return text;
}

// Only five characters, each '0' or '1', are accepted. On a bad character, the entries before it
// are already written to held.
bool parseHoldText(const QString& text, std::array<bool, 5>& held)
{
    if (text.size() != 5)
        return false;
    for (int i = 0; i < 5; ++i) {
        const QChar c = text[i];
        if (c != QLatin1Char('0') && c != QLatin1Char('1'))
            return false;
        held[static_cast<std::size_t>(i)] = c == QLatin1Char('1');
    }
    return true;
}

QString timestamp(std::int64_t microsecondsSinceEpoch)
{
    // Division truncates toward zero, so a negative remainder borrows a second: -1 µs gives
    // seconds -1 and micro 999999.
    std::int64_t seconds = microsecondsSinceEpoch / 1000000;
    std::int64_t micro = microsecondsSinceEpoch % 1000000;
    if (micro < 0) {
        micro += 1000000;
        --seconds;
    }
    const QDateTime utc = QDateTime::fromSecsSinceEpoch(seconds, QTimeZone::utc());
    return utc.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) + QLatin1Char('.')
           + QStringLiteral("%1").arg(micro, 6, 10, QLatin1Char('0')) + QLatin1Char('Z');
}

std::int64_t cMonotonicClock::next()
{
    const std::int64_t now = std::chrono::duration_cast<std::chrono::microseconds>(
                                 std::chrono::system_clock::now().time_since_epoch())
                                 .count();
    // When the system clock has not moved on, or has gone back, the last stamp plus one is
    // returned, so stamps never repeat.
    m_last = now > m_last ? now : m_last + 1;
    return m_last;
}

QString wholeNumberText(cWideSum number)
{
    // Digit by digit from the right; the magnitude as unsigned, so that the
    // most negative number has one too.
    __extension__ typedef unsigned __int128 Magnitude;
    Magnitude magnitude = number < 0 ? -static_cast<Magnitude>(number) : static_cast<Magnitude>(number);
    QString digits;
    // The do-while writes a "0" for zero.
    do {
        digits.prepend(QLatin1Char(static_cast<char>('0' + static_cast<int>(magnitude % 10))));
        magnitude /= 10;
    } while (magnitude != 0);
    if (number < 0)
        digits.prepend(QLatin1Char('-'));
    return digits;
}

QString gameName(std::int32_t gameCode)
{
    const std::string_view name = constants::nameOfGame(gameCode);
    // The view's length is passed because the name is not read up to a terminator.
    return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

std::int32_t gameCode(const QString& name)
{
    return constants::codeOfGameNamed(name.toStdString());
}

}  // namespace history

std::optional<cGame> history::gameWithPays(std::int32_t code, const QString& pays)
{
    const cGame* designed = constants::findDesignedGame(code);
    if (!designed) {
        // A family's table, one pay per line of its published tables.
        if (!constants::findFamily(code))
            return std::nullopt;
        std::vector<std::int16_t> perCredit;
        // An empty pays string splits into one empty part, which fails toInt and gives no game.
        // Any count of pays is passed on, and gameWith's exceptions turn into no game.
        for (const QString& part : pays.split(QLatin1Char(','))) {
            bool ok = false;
            const int pay = part.toInt(&ok);
            if (!ok || pay < 0 || pay > 32767)
                return std::nullopt;
            perCredit.push_back(static_cast<std::int16_t>(pay));
        }
        try {
            return paytables::gameWith(code, perCredit);
        } catch (const std::exception&) {
            return std::nullopt;
        }
    }
    const QStringList parts = pays.split(QLatin1Char(','));
    const std::span<const constants::PayRow> lines = designed->payTable.rows();
    // A designed game's pays must match its rows one for one; the rows keep the designed hand
    // names and rules, and each pay must fit in int16 (0..32767).
    if (parts.size() != static_cast<qsizetype>(lines.size()))
        return std::nullopt;
    std::vector<constants::PayRow> rows;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        bool ok = false;
        const int pay = parts[static_cast<qsizetype>(i)].toInt(&ok);
        if (!ok || pay < 0 || pay > 32767)
            return std::nullopt;
        rows.push_back({lines[i].handName, static_cast<std::int16_t>(pay)});
    }
    try {
        return cGame{designed->rules, cPayTable(rows)};
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

namespace history {

QString gradeText(const practice::Grade& grade)
{
    // With no hands, a fixed sentence replaces the figures.
    if (grade.hands == 0)
        return QStringLiteral("No analysed hands.");
    const auto plural = [](std::int64_t n, const char* one, const char* many) {
        return QStringLiteral("%1 %2").arg(wholeNumberText(n), QLatin1String(n == 1 ? one : many));
    };
    // Fractions are shown as percentages with two decimals: 0.0123 gives "1.23 %".
    const auto percentText = [](double fraction) { return QString::number(fraction * 100.0, 'f', 2) + QStringLiteral(" %"); };
    return QStringLiteral("%1, %2 (%3 major, %4 minor); %5 credits lost to errors, an error rate of %6 of what "
                          "perfect play returns.\nReturn achieved %7 = perfect play %8 \u2212 errors %9.")
        .arg(plural(grade.hands, "hand", "hands"), plural(grade.errors, "error", "errors"),
             wholeNumberText(grade.majorErrors), wholeNumberText(grade.minorErrors),
             QString::number(grade.creditsLost(), 'f', 2), percentText(grade.errorRate()),
             percentText(grade.returnAchieved()), percentText(grade.perfectReturn()),
             percentText(grade.costOfErrors()));
}

}  // namespace history
