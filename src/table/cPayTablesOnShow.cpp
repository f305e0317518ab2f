/*
 * Ties the pay-table choice to the display. picture() asks the display's pictures for the
 * generated file in m_folder at the bet on show, or for the drawn picture of a table without
 * generated ones. A change of game goes in two steps: read() loads every file before selectGame
 * and setGame change anything, then apply() installs the folder, deuce pictures and pay-table
 * picture. The state's selector code decides which table is on show, and m_drawn is parented to
 * the window, which owns it.
 */
#include "table/cPayTablesOnShow.h"

#include "cards/Deck.h"
#include "evaluation/GameCatalogue.h"
#include "table/cDrawnPayTables.h"
#include "table/cPlayState.h"
#include "table/cTableDisplay.h"

#include <QWidget>

#include <utility>

cPayTablesOnShow::cPayTablesOnShow(QWidget& window, cTableDisplay& display, cPlayState& state)
    : m_window(window), m_display(display), m_state(state), m_drawn(new cDrawnPayTables(&window))
{
}

QString cPayTablesOnShow::folderOf(const constants::GameInfo& game)
{
    // Converted with the folder's explicit length, so the name needs no terminating null.
    return QString::fromLatin1(game.payTableFolder.data(), static_cast<int>(game.payTableFolder.size()));
}

QString cPayTablesOnShow::startupFile()
{
    // Start-up shows the Jacks or Better folder's file at 0, where other calls pass the bet on
    // show.
    return cTablePictures::payTableFile(folderOf(*constants::findGame(constants::kJacksOrBetter)), 0);
}

QImage cPayTablesOnShow::picture() const
{
    return m_display.pictures().payTablePicture(m_tables, m_state.selectorCode(), m_folder, m_state.shownBet(), *m_drawn,
                                                m_window.devicePixelRatioF());
}

void cPayTablesOnShow::show() const
{
    m_display.showCounters();
    m_display.showPayTable(picture());
}

bool cPayTablesOnShow::matchDensity()
{
    // The generated file at the current density is read again; a table drawn at run time has no
    // such file to match, so true tells the caller to request it again.
    m_display.matchDensity(m_window.devicePixelRatioF(), cTablePictures::payTableFile(m_folder, m_state.shownBet()));
    return !m_tables.designed(m_state.selectorCode());
}

cPayTablesOnShow::GameSwitch cPayTablesOnShow::read(const constants::GameInfo& game, bool deckBuilt) const
{
    GameSwitch next;
    next.folder = folderOf(game);
    const cTablePictures& pictures = m_display.pictures();
    // Deuce pictures are loaded only when there is a card cache and the deck is built; otherwise
    // next.deuces stays empty.
    if (pictures.cards() && deckBuilt)
        next.deuces = cCardManager::loadDeuces(constants::deck, game.wildDeuces, pictures.density());
    // A table without generated pictures leaves payTable null; apply() shows the drawn picture
    // instead.
    if (m_tables.designed(game.code))
        next.payTable = pictures.read(cTablePictures::payTableFile(next.folder, m_state.shownBet()));
    return next;
}

void cPayTablesOnShow::apply(GameSwitch next)
{
    m_folder = next.folder;
    if (cCardManager* cards = m_display.pictures().cards())
        cards->setDeuces(std::move(next.deuces));
    m_display.showCounters();
    // A table without generated pictures shows its drawn one, or none
    // until it is drawn.
    m_display.showPayTable(m_tables.designed(m_state.selectorCode()) ? next.payTable : picture());
}

bool cPayTablesOnShow::switchTo(const constants::GameInfo& game, bool deckBuilt)
{
    GameSwitch next = read(game, deckBuilt);
    // Reading comes first, so a cPictureLoadError leaves everything as it was; a game the
    // catalogue refuses answers false before the state or display change.
    if (!constants::selectGame(game.code))
        return false;
    m_state.setGame(m_tables.game(game.code));
    apply(std::move(next));
    m_display.showChosenGame();
    return true;
}

bool cPayTablesOnShow::choose(std::int32_t code, const cGame& game, const std::string& name,
                              std::optional<std::int16_t> royalMeter)
{
    m_tables.choose(code, game, name, royalMeter);
    // A choice for a game not in play is only remembered: the state keeps its current game and
    // false is answered.
    if (code != m_state.selectorCode())
        return false;
    m_state.setGame(m_tables.game(code));
    return true;
}

cTableSnapshot cPayTablesOnShow::readersSnapshot() const
{
    cTableSnapshot shown = m_display.snapshot();
    if (!m_tables.designed(m_state.selectorCode())) {
        // Per credit as the picture on show pays them: at its bet (one
        // credit before the first), the five-credit royal followed.
        const cPayTable atShownBet = m_tables.game(m_state.selectorCode()).payTable.atBet(shown.bet >= 1 ? shown.bet : 1);
        // The picture is drawn per bet, so readers get the rows paid at the shown bet; a shown bet
        // of 0 reads the table at bet 1.
        const auto rows = atShownBet.rows();
        shown.payRows.assign(rows.begin(), rows.end());
        shown.payTableName = m_tables.name(m_state.selectorCode());
        // The played game is named only when a family is played at this selector.
        if (const std::int32_t played = m_tables.playedGame(m_state.selectorCode()); played != m_state.selectorCode())
            shown.payTableGame = played;
    }
    return shown;
}
