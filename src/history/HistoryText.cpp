#include "history/HistoryText.h"

#include "evaluation/GameCatalogue.h"

#include <QDateTime>
#include <QStringList>
#include <QTimeZone>

#include <chrono>

#include <stdexcept>
#include <string>

namespace history {

namespace {

constexpr char kSuits[] = {'s', 'h', 'd', 'c'};

}  // namespace

QString naturalCardName(std::int16_t position)
{
    // The deck's fixed layout: values 3..13 suit by suit at 0..43, aces at
    // 44..47, deuces at 48..51, the jokers at 52 and 53.
    if (position < 0 || position > 53)
        throw std::out_of_range("deck position " + std::to_string(position) + " names no card");
    if (position == 52)
        return QStringLiteral("15j");
    if (position == 53)
        return QStringLiteral("16j");
    int value = 0;
    int suit = 0;
    if (position < 44) {
        value = 3 + position % 11;
        suit = position / 11;
    } else if (position < 48) {
        value = 1;
        suit = position - 44;
    } else {
        value = 2;
        suit = position - 48;
    }
    return QString::number(value) + QLatin1Char(kSuits[suit]);
}

QString cardsText(const std::array<std::int16_t, 5>& positions)
{
    QStringList names;
    for (std::int16_t p : positions)
        names << naturalCardName(p);
    return names.join(QLatin1Char(' '));
}

QString holdText(const std::array<bool, 5>& held)
{
    QString text;
    for (bool h : held)
        text += h ? QLatin1Char('1') : QLatin1Char('0');
    return text;
}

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
    const constants::GameInfo* game = constants::findGame(gameCode);
    if (!game)
        return {};
    return QString::fromLatin1(game->name.data(), static_cast<qsizetype>(game->name.size()));
}

std::int32_t gameCode(const QString& name)
{
    for (const constants::GameInfo& game : constants::kGames) {
        if (name == QLatin1String(game.name.data(), static_cast<qsizetype>(game.name.size())))
            return game.code;
    }
    return 0;
}

}  // namespace history
