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

std::optional<cGame> cPayTablesFeature::tableNamed(std::int32_t gameCode, const QString& name) const
{
    // The catalogue's names come first: a later catalogue may take a name a
    // player gave an own table.
    if (const paytables::PayVariant* variant = paytables::findVariant(gameCode, name.toStdString()))
        return paytables::gameOf(*variant);
    for (const paytables::PlayerTable& t : m_playerTables) {
        if (t.gameCode == gameCode && sameName(t.name, name))
            return t.game();
    }
    return std::nullopt;
}

void cPayTablesFeature::restoreChoices()
{
    for (const constants::GameInfo& info : constants::kGames) {
        const std::optional<QString> name = cPayTableStore::chosen(info.code);
        if (!name)
            continue;
        if (const std::optional<cGame> game = tableNamed(info.code, *name)) {
            m_table.choosePayTable(info.code, *game, *name);
        } else {
            m_notes << QStringLiteral("The table \"%1\" chosen for %2 is no longer there; %2 plays its designed table.")
                           .arg(*name, QString::fromLatin1(info.name.data(), static_cast<qsizetype>(info.name.size())));
        }
    }
}

bool cPayTablesFeature::play(const QString& name)
{
    const std::int32_t code = m_table.currentGame();
    const std::optional<cGame> game = tableNamed(code, name);
    if (!game || !m_table.playState().betweenHands())
        return false;
    // The name as the list shows it.
    QString shown = name.trimmed();
    if (const paytables::PayVariant* variant = paytables::findVariant(code, name.toStdString()))
        shown = QString::fromLatin1(variant->name.data(), static_cast<qsizetype>(variant->name.size()));
    if (!m_table.choosePayTable(code, *game, shown))
        return false;
    try {
        cPayTableStore::setChosen(code, shown);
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
