#include "payouts/cCashier.h"

#include "evaluation/GameCatalogue.h"
#include "payouts/PayTables.h"

std::int16_t cCashier::payout(std::string_view handName, std::int16_t bet) const
{
    const constants::GameInfo* game = constants::findGame(constants::gameType);
    return game ? payout(*game, handName, bet) : std::int16_t{0};
}

std::int16_t cCashier::payout(const constants::GameInfo& game, std::string_view handName, std::int16_t bet) const
{
    const constants::PayTable* table = constants::findPayTable(game.code);
    return table ? constants::payFromTable(*table, handName, bet) : std::int16_t{0};
}
