#include "paytablewindow/cPayTablesFeature.h"

#include "evaluation/GameCatalogue.h"
#include "paytables/PayVariants.h"
#include "paytablestore/cPayTableStore.h"
#include "paytablewindow/frmPayTables.h"
#include "table/cPlayState.h"
#include "table/cTableInterface.h"

#include <QPushButton>

namespace {

bool sameName(const std::string& a, const QString& b)
{
    return QString::fromStdString(a).compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

QString fromView(std::string_view text)
{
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

    const cPayTableStore::Reading stored = cPayTableStore::readTables();
    m_playerTables = stored.tables;
    m_notes = stored.notes;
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
    std::vector<std::int32_t> games{code};
    for (const constants::FamilyInfo& family : constants::kFamilies) {
        if (family.baseGame == code)
            games.push_back(family.code);
    }
    return games;
}

QString cPayTablesFeature::listedName(std::int32_t game, const QString& name)
{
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
    for (std::int32_t game : gamesAt(code)) {
        if (game == code)
            continue;
        const QString prefix = fromView(constants::nameOfGame(game)) + QLatin1Char(' ');
        if (trimmed.startsWith(prefix, Qt::CaseInsensitive)) {
            if (std::optional<Found> found = tableOfGame(game, trimmed.mid(prefix.size())))
                return found;
        }
    }
    return std::nullopt;
}

void cPayTablesFeature::restoreChoices()
{
    for (const constants::GameInfo& info : constants::kGames) {
        const std::optional<QString> name = cPayTableStore::chosen(info.code);
        if (!name)
            continue;
        if (const std::optional<Found> found = tableNamed(info.code, *name)) {
            m_table.choosePayTable(info.code, found->game, found->name);
        } else {
            m_notes << QStringLiteral("The table \"%1\" chosen for %2 is no longer there; %2 plays its designed table.")
                           .arg(*name, QString::fromLatin1(info.name.data(), static_cast<qsizetype>(info.name.size())));
        }
    }
}

bool cPayTablesFeature::play(const QString& name)
{
    const std::int32_t code = m_table.currentGame();
    const std::optional<Found> found = tableNamed(code, name);
    if (!found || !m_table.playState().betweenHands())
        return false;
    if (!m_table.choosePayTable(code, found->game, found->name))
        return false;
    try {
        cPayTableStore::setChosen(code, found->listed);
    } catch (const std::exception&) {
        // Played now; the next start-up plays what the store still holds.
    }
    return true;
}

void cPayTablesFeature::addPlayerTable(const paytables::PlayerTable& table)
{
    std::vector<paytables::PlayerTable> tables = m_playerTables;
    tables.push_back(table);
    cPayTableStore::writeTables(tables);
    m_playerTables = std::move(tables);
}

void cPayTablesFeature::openChoice()
{
    frmPayTables dialog(*this, m_table.controls().window);
    emit choiceOpening(&dialog);
    dialog.exec();
}
