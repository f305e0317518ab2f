#include "evaluation/GameCatalogue.h"

#include "cards/Deck.h"

namespace constants {

std::int32_t gameType = kJacksOrBetter;
std::int16_t lastCardIndex = 51;

const GameInfo* findGame(std::int32_t code)
{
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

std::string selectorPictureFile(const GameInfo& game, bool pressed)
{
    return std::string(game.selectorPicture) + (pressed ? "-down.gif" : ".gif");
}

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
