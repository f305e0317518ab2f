/*
 * Names the pay table a strategy chart belongs to. of() finds the game's name by its rule code or,
 * failing that, by the first catalogue game with equal rules, builds the pays text, and then
 * decides whether the name and the pays together match a catalogue variant; anything else becomes
 * the player's own table, marked with a short hash. ofBet builds on of() and swaps in the pays at
 * the bet, while title, fileName and safeName only read the fields it sets.
 */
#include "strategywindow/cChartTable.h"

#include "evaluation/GameCatalogue.h"
#include "paytables/PayVariants.h"
#include "paytables/RoyalMeterTable.h"

#include <QCryptographicHash>
#include <QLocale>
#include <QStringList>

namespace {

QString fromView(std::string_view text)
{
    // Converts with an explicit length, so the view does not need a terminating zero.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

cChartTable cChartTable::of(const cGame& game, const QString& name, std::optional<std::int16_t> royalMeter)
{
    cChartTable table;
    table.m_name = name.trimmed();
    table.m_meter = royalMeter;
    // Zero means no game found yet; it stays zero, and m_game stays empty, when neither the rule
    // code nor any catalogue entry matches.
    std::int32_t code = 0;
    // A designed game or a game family, by the code its rules carry.
    if (const std::optional<constants::GameRules> rules = constants::rulesOf(game.rules.code);
        rules && *rules == game.rules) {
        code = game.rules.code;
        table.m_game = fromView(constants::nameOfGame(code));
    }
    // Reached only when the rule code did not give the game; the first catalogue entry with equal
    // rules wins.
    for (const constants::GameInfo& info : constants::kGames) {
        if (code == 0 && info.rules() == game.rules) {
            code = info.code;
            table.m_game = fromView(info.name);
            break;
        }
    }
    QStringList pays;
    for (const constants::PayRow& row : game.payTable.rows())
        pays << QStringLiteral("%1 %2").arg(fromView(row.handName)).arg(row.perCredit);
    table.m_pays = pays.join(QStringLiteral(", "));

    // The catalogue lookup is by game code plus the trimmed name; with no game code there is
    // nothing to look up.
    const paytables::PayVariant* named = code != 0 ? paytables::findVariant(code, table.m_name.toStdString()) : nullptr;
    const paytables::PayVariant* variant = nullptr;
    if (royalMeter) {
        // A table of the catalogue at a meter is still that table.
        try {
            // At a meter the name alone is not enough: the named variant, with its royal set to
            // the meter, must give exactly this game. A variant that cannot take the meter throws,
            // and the table then counts as the player's own.
            if (named && paytables::withRoyalMeter(paytables::gameOf(*named), *royalMeter) == game)
                variant = named;
        } catch (const std::exception&) {
        }
    } else if (code != 0) {
        variant = paytables::variantOf(code, game);
    }
    // Without a meter, variantOf matches by pays alone, so an unnamed table with catalogue pays
    // takes the catalogue name; a named table must have its name match that same variant, or it
    // counts as the player's own.
    if (variant && (variant == named || table.m_name.isEmpty())) {
        table.m_kind = variant->designed ? Kind::Designed : Kind::Catalogue;
        table.m_name = fromView(variant->name);
    } else {
        table.m_kind = Kind::Own;
        // What tells the player's tables apart: the name as it is, and
        // what each line pays.
        const QByteArray identity = table.m_name.toUtf8() + '\n' + table.m_pays.toUtf8();
        // Uses the first 8 hex digits of SHA-256 over the name, a newline and the pays. Two tables
        // with the same safe file name but different names or pays then get different marks. ofBet
        // later replaces m_pays but not m_mark, so the mark always comes from the five-credit
        // pays.
        table.m_mark = QString::fromLatin1(QCryptographicHash::hash(identity, QCryptographicHash::Sha256).toHex().left(8));
    }
    return table;
}

cChartTable cChartTable::ofBet(const cGame& game, const QString& name, std::int16_t bet,
                               std::optional<std::int16_t> royalMeter)
{
    cChartTable table = of(game, name, royalMeter);
    // Starts from the five-credit table; it changes only when the game's value at this bet
    // differs.
    const cGame valued = game.valuedAt(bet);
    if (valued == game)
        return table;
    table.m_belowFive = true;
    QStringList pays;
    for (const constants::PayRow& row : valued.payTable.rows())
        pays << QStringLiteral("%1 %2").arg(fromView(row.handName)).arg(row.perCredit);
    table.m_pays = pays.join(QStringLiteral(", "));
    return table;
}

QString cChartTable::title() const
{
    // The English locale groups digits, so a meter of 1760 reads "1,760".
    const QString meter = m_meter ? QStringLiteral(", royal meter %1").arg(QLocale(QLocale::English).toString(*m_meter))
                                  : QString();
    const QString below = m_belowFive ? QStringLiteral(" at 1 to 4 credits") : QString();
    if (m_kind == Kind::Own)
        return QStringLiteral("%1, own table \u201c%2\u201d%3%4").arg(m_game, m_name, meter, below);
    return QStringLiteral("%1 %2%3%4").arg(m_game, m_name, meter, below);
}

QString cChartTable::fileName(strategy::Tier tier, const QString& extension) const
{
    // An unknown game gives "table" here, because safeName turns the empty string into that.
    QStringList parts{QStringLiteral("strategy"), safeName(m_game)};
    if (m_kind == Kind::Own)
        parts << QStringLiteral("own") << safeName(m_name) << m_mark;
    else
        parts << safeName(m_name);
    if (m_meter)
        parts << QStringLiteral("meter") << QString::number(*m_meter);
    if (m_belowFive)
        parts << QStringLiteral("1-4-credits");
    parts << fromView(strategy::tierName(tier));
    return parts.join(QLatin1Char('-')) + QLatin1Char('.') + extension;
}

QString cChartTable::safeName(const QString& text)
{
    QString safe;
    bool gap = false;
    // Lower-casing first means "A" and "a" give the same name; letters outside a to z, accented
    // ones included, count as a gap.
    for (const QChar c : text.toLower()) {
        if ((c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('0') && c <= QLatin1Char('9'))) {
            // A hyphen is added only just before the next kept character, and never at the start,
            // so no hyphen ends up at either end. For example, "  9/6 " gives "9-6".
            if (gap && !safe.isEmpty())
                safe += QLatin1Char('-');
            safe += c;
            gap = false;
        } else {
            gap = true;
        }
    }
    return safe.isEmpty() ? QStringLiteral("table") : safe;
}
