/*
 * Builds the title, bet caption and per-hand amounts that a pay-table picture shows, and finds the
 * longest table, which sets the pictures' height.
 */
#include "drawing/PayTableContent.h"

#include "payouts/PayTables.h"
#include "payouts/cGame.h"

#include <algorithm>
#include <stdexcept>

namespace drawing {

PayTableContent payTableContent(const constants::GameInfo& game, std::int16_t bet)
{
    const cGame* designed = constants::findDesignedGame(game.code);
    if (designed == nullptr)
        throw std::invalid_argument("no pay table for game " + std::to_string(game.code));
    return payTableContent(std::string(game.name), designed->payTable, bet);
}

PayTableContent payTableContent(std::string title, const cPayTable& table, std::int16_t bet)
{
    if (bet < constants::kMinBet || bet > constants::kMaxBet)
        throw std::invalid_argument("bet outside 1..5: " + std::to_string(bet));
    PayTableContent content;
    content.title = std::move(title);
    // Bet 1 takes the singular, "BET 1 CREDIT"; bet 3 gives "BET 3 CREDITS".
    content.betCaption = bet == 1 ? "BET 1 CREDIT" : "BET " + std::to_string(bet) + " CREDITS";
    content.lines.reserve(table.rows().size());
    for (const constants::PayRow& row : table.rows())
        content.lines.push_back({std::string(row.handName), std::int32_t{table.perCreditAt(row.handName, bet)} * bet});
    return content;
}

std::size_t maxPayTableLines()
{
    std::size_t most = 0;
    for (const constants::PayTable& table : constants::payTables())
        most = std::max(most, table.rows.size());
    return most;
}

}  // namespace drawing
