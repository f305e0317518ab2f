/*
 * Keeps a map from a selector code to the player's chosen game, name and royal meter. Every query
 * falls back to the catalogue's designed game and variant when the code has no entry, so an empty
 * map means every game plays its designed table.
 */
#include "table/cPayTableChoice.h"

#include "evaluation/GameCatalogue.h"
#include "paytables/PayVariants.h"

#include <stdexcept>

const cGame& cPayTableChoice::game(std::int32_t code) const
{
    // With no entry the catalogue answers, and it throws for an unknown code.
    if (const auto it = m_chosen.find(code); it != m_chosen.end())
        return it->second.game;
    return constants::designedGame(code);
}

std::int32_t cPayTableChoice::playedGame(std::int32_t code) const
{
    return game(code).rules.code;
}

std::string cPayTableChoice::title(std::int32_t code) const
{
    // The played game's name, a space and the table's name, with the meter appended when there is
    // one: "Jacks or Better 8/5, royal meter 1760".
    std::string title = std::string(constants::nameOfGame(playedGame(code))) + ' ' + name(code);
    if (const std::optional<std::int16_t> meter = royalMeter(code))
        title += ", royal meter " + std::to_string(*meter);
    return title;
}

std::string cPayTableChoice::name(std::int32_t code) const
{
    if (const auto it = m_chosen.find(code); it != m_chosen.end())
        return it->second.name;
    return std::string(paytables::designedVariant(code).name);
}

bool cPayTableChoice::designed(std::int32_t code) const
{
    // Only a missing entry counts as designed. The designed table chosen under another name, or
    // with a meter, is kept as an entry and so is not designed.
    return m_chosen.find(code) == m_chosen.end();
}

std::optional<std::int16_t> cPayTableChoice::royalMeter(std::int32_t code) const
{
    if (const auto it = m_chosen.find(code); it != m_chosen.end())
        return it->second.royalMeter;
    return std::nullopt;
}

void cPayTableChoice::choose(std::int32_t code, const cGame& game, const std::string& name,
                             std::optional<std::int16_t> royalMeter)
{
    const cGame& designedGame = constants::designedGame(code);
    // A family plays with this game's deck and wild cards, by rules of its own.
    const constants::FamilyInfo* family = constants::findFamily(game.rules.code);
    // A family is accepted only when its base game is code and the given rules equal the family's
    // own rules.
    const bool familyOfCode = family && family->baseGame == code && game.rules == family->rules();
    if (!(game.rules == designedGame.rules) && !familyOfCode)
        throw std::invalid_argument("a pay table for another game's rules");
    // The designed table under its own name is no choice at all: the
    // generated pictures show it.
    if (!royalMeter && game == designedGame && name == paytables::designedVariant(code).name) {
        m_chosen.erase(code);
        return;
    }
    // A later choice for the same code replaces the earlier one.
    m_chosen.insert_or_assign(code, Entry{game, name, royalMeter});
}
