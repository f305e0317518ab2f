/*
 * Pays a hand by finding the designed cGame for a game code and passing the name and bet to its
 * payout. An unknown code pays 0.
 */
#include "payouts/cCashier.h"

#include "evaluation/GameCatalogue.h"
#include "payouts/cGame.h"

std::int16_t cCashier::payout(std::string_view handName, std::int16_t bet) const
{
    const cGame* game = constants::findDesignedGame(constants::gameType);
    return game ? game->payout(handName, bet) : std::int16_t{0};
}

std::int16_t cCashier::payout(const constants::GameInfo& game, std::string_view handName, std::int16_t bet) const
{
    const cGame* designed = constants::findDesignedGame(game.code);
    return designed ? designed->payout(handName, bet) : std::int16_t{0};
}
