/*
 * Builds every catalogue game once, pairing its rules with its designed pay table, and looks games
 * up by code.
 */
#include "payouts/cGame.h"

#include "evaluation/GameCatalogue.h"
#include "evaluation/NameHand.h"

#include <array>
#include <stdexcept>
#include <string>

std::string_view cGame::nameHand(std::span<const std::int16_t, 5> cards) const
{
    return constants::nameHand(rules, cards);
}

namespace constants {
namespace {

const std::array<cGame, kGames.size()>& designedGames()
{
    // The games are built on first use in a function-local static, whose initialisation C++ runs
    // once even across threads. They are kept for the program's life, so returned pointers stay
    // valid.
    static const std::array<cGame, kGames.size()> games = [] {
        std::array<cGame, kGames.size()> made;
        for (std::size_t g = 0; g < kGames.size(); ++g) {
            const PayTable* table = findPayTable(kGames[g].code);
            // A catalogue game without a designed table gets a default cPayTable instead of
            // failing.
            made[g] = cGame{kGames[g].rules(), table ? cPayTable(table->rows) : cPayTable()};
        }
        return made;
    }();
    return games;
}

}  // namespace

const cGame* findDesignedGame(std::int32_t code)
{
    for (std::size_t g = 0; g < kGames.size(); ++g) {
        if (kGames[g].code == code)
            return &designedGames()[g];
    }
    return nullptr;
}

const cGame& designedGame(std::int32_t code)
{
    const cGame* game = findDesignedGame(code);
    // The exception message carries the unknown code.
    if (!game)
        throw std::invalid_argument("unknown game code " + std::to_string(code));
    return *game;
}

}  // namespace constants
