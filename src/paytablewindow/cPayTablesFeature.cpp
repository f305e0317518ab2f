/*
 * Ties the Pay Tables command to the table. At construction it registers the command, loads the
 * player's stored tables, restores the royal-meter settings and replays each game's stored choice.
 * tableNamed finds a table by name, trying catalogue variants before the player's tables, and
 * finds a family's tables by their listed name with the family's name in front. playAtMeter hands
 * the table to the table interface, first putting the game's meter on its royal line when a meter
 * is set. m_withoutMeter keeps each table as found, so a meter that is changed or cleared is
 * applied to the unmetered table, not on top of an earlier meter.
 */
#include "paytablewindow/cPayTablesFeature.h"

#include "evaluation/GameCatalogue.h"
#include "paytables/PayVariants.h"
#include "paytables/RoyalMeterTable.h"
#include "paytablestore/cPayTableStore.h"
#include "paytablewindow/frmPayTables.h"
#include "table/cPlayState.h"
#include "table/cTableInterface.h"
#include "settings/GameSettings.h"

#include <QPushButton>

namespace {

// The settings of the meters: one key per selector's code, the meter in
// tenths of a credit per credit ("" or no key: none); the cash-back in
// millionths of the money played; how a meter is typed in.
constexpr char kMeterGroup[] = "RoyalMeter";
constexpr char kCashBackKey[] = "cashBackMillionths";
constexpr char kUnitKey[] = "unit";
constexpr char kCreditCentsKey[] = "creditCents";

bool sameName(const std::string& a, const QString& b)
{
    // Only b is trimmed; a is a stored table name, which readPlayerTable has already trimmed.
    return QString::fromStdString(a).compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

QString fromView(std::string_view text)
{
    // The size is passed because a string_view need not end in a null.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

cPayTablesFeature::cPayTablesFeature(cTableInterface& table) : QObject(table.controls().window), m_table(table)
{
    setObjectName(QStringLiteral("payTables"));
    cmdPayTables = table.addCommand(QStringLiteral("&Pay Tables..."), QStringLiteral("cmdPayTables"),
                                    cTableArea::UnderPayTable,
                                    QStringLiteral("Choose the pay table you play, or make your own (P)"), Qt::Key_P,
                                    this, [this] { openChoice(); });

    // Tables that could not be read reach m_notes. The meters are restored before the choices,
    // because restoreChoices plays each choice through playAtMeter, which reads m_meters.
    const cPayTableStore::Reading stored = cPayTableStore::readTables();
    m_playerTables = stored.tables;
    m_notes = stored.notes;
    restoreMeterSettings();
    restoreChoices();
}

cPayTablesFeature::~cPayTablesFeature() = default;

std::vector<paytables::PlayerTable> cPayTablesFeature::playerTablesOf(std::int32_t gameCode) const
{
    std::vector<paytables::PlayerTable> tables;
    for (const paytables::PlayerTable& t : m_playerTables) {
        if (t.gameCode == gameCode)
            tables.push_back(t);
    }
    return tables;
}

std::vector<std::int32_t> cPayTablesFeature::gamesAt(std::int32_t code)
{
    // The selector's own code first, then each family based on it, in kFamilies order.
    std::vector<std::int32_t> games{code};
    for (const constants::FamilyInfo& family : constants::kFamilies) {
        if (family.baseGame == code)
            games.push_back(family.code);
    }
    return games;
}

QString cPayTablesFeature::listedName(std::int32_t game, const QString& name)
{
    // A family's table is listed after the family's name: a family "Double Double Bonus Poker"
    // with a table "10/6" lists it as "Double Double Bonus Poker 10/6". A designed game's tables
    // keep their own names.
    if (!constants::findFamily(game))
        return name;
    return fromView(constants::nameOfGame(game)) + QLatin1Char(' ') + name;
}

std::optional<cPayTablesFeature::Found> cPayTablesFeature::tableOfGame(std::int32_t game, const QString& name) const
{
    // The catalogue's names come first: a later catalogue may take a name a
    // player gave an own table.
    if (const paytables::PayVariant* variant = paytables::findVariant(game, name.toStdString())) {
        const QString own = fromView(variant->name);
        return Found{paytables::gameOf(*variant), own, listedName(game, own)};
    }
    // The player's tables are searched only when no catalogue variant of the game has the name.
    for (const paytables::PlayerTable& t : m_playerTables) {
        if (t.gameCode == game && sameName(t.name, name)) {
            const QString own = QString::fromStdString(t.name);
            return Found{t.game(), own, listedName(game, own)};
        }
    }
    return std::nullopt;
}

std::optional<cPayTablesFeature::Found> cPayTablesFeature::tableNamed(std::int32_t code, const QString& name) const
{
    if (std::optional<Found> found = tableOfGame(code, name))
        return found;
    // A family's table, after the family's name.
    const QString trimmed = name.trimmed();
    // The selector's own code was already tried above, so only its families are tried here.
    for (std::int32_t game : gamesAt(code)) {
        if (game == code)
            continue;
        const QString prefix = fromView(constants::nameOfGame(game)) + QLatin1Char(' ');
        // The prefix ends in a space and matches without regard to capitals; the rest of the name
        // is then looked up among that family's tables only.
        if (trimmed.startsWith(prefix, Qt::CaseInsensitive)) {
            if (std::optional<Found> found = tableOfGame(game, trimmed.mid(prefix.size())))
                return found;
        }
    }
    return std::nullopt;
}

void cPayTablesFeature::restoreMeterSettings()
{
    const QString group = QLatin1String(kMeterGroup);
    for (const constants::GameInfo& info : constants::kGames) {
        // One key per designed game's code. An empty or missing value fails toLongLong, so that
        // game has no meter.
        const QString text = readFeatureValue(group, QString::number(info.code), QString()).toString();
        bool ok = false;
        const qlonglong tenths = text.toLongLong(&ok);
        if (ok && tenths >= 0 && tenths <= analysis::kMaxRoyalMeter.tenths)
            m_meters[info.code] = analysis::RoyalMeter{tenths};
    }
    bool ok = false;
    const qlonglong cashBack = readFeatureValue(group, QLatin1String(kCashBackKey), 0).toLongLong(&ok);
    // The cash-back must be under 1,000,000 millionths, less than all the money played; any other
    // value keeps the current m_cashBack.
    if (ok && cashBack >= 0 && cashBack < 1'000'000)
        m_cashBack = analysis::CashBack{cashBack};
    // Any text other than "dollars", the empty default included, means credits.
    m_meterUnit.dollars = readFeatureValue(group, QLatin1String(kUnitKey), QString()).toString() == QLatin1String("dollars");
    // With the default of 25 cents, a missing key sets 25; a stored value outside 1..100,000 keeps
    // what m_meterUnit held.
    const qlonglong cents = readFeatureValue(group, QLatin1String(kCreditCentsKey), 25).toLongLong(&ok);
    if (ok && cents > 0 && cents <= 100'000)
        m_meterUnit.creditCents = cents;
}

void cPayTablesFeature::restoreChoices()
{
    for (const constants::GameInfo& info : constants::kGames) {
        const std::optional<QString> name = cPayTableStore::chosen(info.code);
        if (!name) {
            // A game with a meter but no choice plays its designed table at the meter, so the
            // meter takes effect; with neither, the game is left as it is.
            if (m_meters.count(info.code)) {
                const paytables::PayVariant& designed = paytables::designedVariant(info.code);
                playAtMeter(info.code, Found{paytables::gameOf(designed), fromView(designed.name),
                                             fromView(designed.name)});
            }
            continue;
        }
        if (const std::optional<Found> found = tableNamed(info.code, *name)) {
            playAtMeter(info.code, *found);
        } else {
            // Nothing is played for a choice that cannot be found; the note tells the player
            // instead.
            m_notes << QStringLiteral("The table \"%1\" chosen for %2 is no longer there; %2 plays its designed table.")
                           .arg(*name, QString::fromLatin1(info.name.data(), static_cast<qsizetype>(info.name.size())));
        }
    }
}

bool cPayTablesFeature::play(const QString& name)
{
    const std::int32_t code = m_table.currentGame();
    const std::optional<Found> found = tableNamed(code, name);
    // Nothing changes when no table has the name or a hand is under way.
    if (!found || !m_table.playState().betweenHands())
        return false;
    if (!playAtMeter(code, *found))
        return false;
    try {
        // The listed name is stored, so that tableNamed finds a family's table again at the next
        // start-up.
        cPayTableStore::setChosen(code, found->listed);
    } catch (const std::exception&) {
        // Played now; the next start-up plays what the store still holds.
    }
    return true;
}

bool cPayTablesFeature::playAtMeter(std::int32_t code, const Found& base)
{
    const auto meter = m_meters.find(code);
    // A game with no meter, or a table with no royal line, is played as found.
    if (meter == m_meters.end() || base.game.payTable.royalRow() < 0) {
        if (!m_table.choosePayTable(code, base.game, base.name))
            return false;
    } else {
        // The meter in tenths rounded down to whole credits: 17608 tenths pays 1760 per credit.
        const std::int16_t paid = paytables::paidMeter(meter->second.tenths);
        if (!m_table.choosePayTable(code, paytables::withRoyalMeter(base.game, paid), base.name, paid))
            return false;
    }
    // The table as found is remembered only once the table interface has taken it.
    m_withoutMeter.insert_or_assign(code, base);
    return true;
}

std::optional<analysis::RoyalMeter> cPayTablesFeature::royalMeter(std::int32_t code) const
{
    if (const auto it = m_meters.find(code); it != m_meters.end())
        return it->second;
    return std::nullopt;
}

cGame cPayTablesFeature::tableWithoutMeter() const
{
    // The table the meter was put on, while it is the one in play; any
    // other table is played as it is.
    if (m_table.royalMeter()) {
        if (const auto it = m_withoutMeter.find(m_table.currentGame()); it != m_withoutMeter.end())
            return it->second.game;
    }
    return m_table.game();
}

QString cPayTablesFeature::tableWithoutMeterName() const
{
    return m_table.payTableName();
}

bool cPayTablesFeature::setRoyalMeter(std::optional<analysis::RoyalMeter> meter)
{
    if (!m_table.playState().betweenHands())
        return false;
    // A meter outside 0..kMaxRoyalMeter is refused before anything changes.
    if (meter && (meter->tenths < 0 || meter->tenths > analysis::kMaxRoyalMeter.tenths))
        return false;
    const std::int32_t code = m_table.currentGame();
    // The new meter is put on the unmetered table, so it replaces the old meter rather than adding
    // to it.
    const cGame base = tableWithoutMeter();
    if (meter && base.payTable.royalRow() < 0)
        return false;
    // The earlier meter is kept so that it can be put back if the table interface refuses the new
    // table.
    const std::optional<analysis::RoyalMeter> before = royalMeter(code);
    if (meter)
        m_meters[code] = *meter;
    else
        m_meters.erase(code);
    const QString name = m_table.payTableName();
    // The table in play is played again under its current name, now with the new meter or with
    // none.
    if (!playAtMeter(code, Found{base, name, listedName(base.rules.code, name)})) {
        if (before)
            m_meters[code] = *before;
        else
            m_meters.erase(code);
        return false;
    }
    // An empty string clears the stored meter; restoreMeterSettings reads it as no meter.
    writeFeatureValue(QLatin1String(kMeterGroup), QString::number(code),
                      meter ? QVariant(QString::number(meter->tenths)) : QVariant(QString()));
    return true;
}

bool cPayTablesFeature::setCashBack(analysis::CashBack cashBack)
{
    m_cashBack = cashBack;
    // m_cashBack changes even when the write fails; only the return value reports the failure.
    return writeFeatureValue(QLatin1String(kMeterGroup), QLatin1String(kCashBackKey),
                             QVariant(static_cast<qlonglong>(cashBack.millionths)));
}

void cPayTablesFeature::setMeterUnit(MeterUnit unit)
{
    m_meterUnit = unit;
    writeFeatureValue(QLatin1String(kMeterGroup), QLatin1String(kUnitKey),
                      unit.dollars ? QStringLiteral("dollars") : QStringLiteral("credits"));
    writeFeatureValue(QLatin1String(kMeterGroup), QLatin1String(kCreditCentsKey),
                      QVariant(static_cast<qlonglong>(unit.creditCents)));
}

void cPayTablesFeature::addPlayerTable(const paytables::PlayerTable& table)
{
    // The new list is written before m_playerTables changes, so if writeTables throws, the tables
    // held in memory stay as they were.
    std::vector<paytables::PlayerTable> tables = m_playerTables;
    tables.push_back(table);
    cPayTableStore::writeTables(tables);
    m_playerTables = std::move(tables);
}

void cPayTablesFeature::openChoice()
{
    frmPayTables dialog(*this, m_table.controls().window);
    // Emitted before exec, so that listeners can act on the dialog before it runs modally.
    emit choiceOpening(&dialog);
    dialog.exec();
}
