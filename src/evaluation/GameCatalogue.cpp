/*
 * Looks games and families up by code or name in the constant catalogues, and keeps the current
 * game's code and last card index, which selectGame updates together.
 */
#include "evaluation/GameCatalogue.h"

#include "cards/Deck.h"

namespace constants {

// Start-up state: Jacks or Better with last card index 51.
std::int32_t gameType = kJacksOrBetter;
std::int16_t lastCardIndex = 51;

const GameInfo* findGame(std::int32_t code)
{
    // A linear scan over eight entries; the first match wins.
    for (const GameInfo& game : kGames) {
        if (game.code == code)
            return &game;
    }
    return nullptr;
}

std::string_view gameName(std::int32_t code)
{
    const GameInfo* game = findGame(code);
    return game ? game->name : std::string_view();
}

const GameInfo* findGameNamed(std::string_view name)
{
    for (const GameInfo& game : kGames) {
        if (game.name == name)
            return &game;
    }
    return nullptr;
}

const FamilyInfo* findFamily(std::int32_t code)
{
    for (const FamilyInfo& family : kFamilies) {
        if (family.code == code)
            return &family;
    }
    return nullptr;
}

const FamilyInfo* findFamilyNamed(std::string_view name)
{
    for (const FamilyInfo& family : kFamilies) {
        if (family.name == name)
            return &family;
    }
    return nullptr;
}

// Families are checked first, then designed games; the two tables' codes do not overlap, so this
// order changes no result.
std::string_view nameOfGame(std::int32_t code)
{
    if (const FamilyInfo* family = findFamily(code))
        return family->name;
    return gameName(code);
}

std::int32_t codeOfGameNamed(std::string_view name)
{
    if (const GameInfo* game = findGameNamed(name))
        return game->code;
    if (const FamilyInfo* family = findFamilyNamed(name))
        return family->code;
    // 0 is no game's code, so it marks a miss.
    return 0;
}

std::optional<GameRules> rulesOf(std::int32_t code)
{
    if (const GameInfo* game = findGame(code))
        return game->rules();
    if (const FamilyInfo* family = findFamily(code))
        return family->rules();
    return std::nullopt;
}

std::int32_t baseGameOf(std::int32_t code)
{
    if (findGame(code))
        return code;
    if (const FamilyInfo* family = findFamily(code))
        return family->baseGame;
    return 0;
}

std::string selectorPictureFile(const GameInfo& game, bool pressed)
{
    return std::string(game.selectorPicture) + (pressed ? "-down.gif" : ".gif");
}

// Deuces go natural with the outgoing last card index before it is replaced, and go wild with the
// incoming one afterwards; between two wild games, such as 338 to 340, they are only made wild
// again.
bool selectGame(std::int32_t code)
{
    const GameInfo* game = findGame(code);
    if (!game)
        return false;
    if (!game->wildDeuces)
        setDeucesWild(false, lastCardIndex);  // with the size of the game being left
    gameType = game->code;
    lastCardIndex = game->lastCardIndex;
    if (game->wildDeuces)
        setDeucesWild(true, lastCardIndex);
    return true;
}

}  // namespace constants
