#include "windows/HelpPage.h"

#include "evaluation/GameCatalogue.h"
#include "payouts/PayTables.h"

#include <stdexcept>
#include <string>

namespace helppage {
namespace {

std::string escape(std::string_view text)
{
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        default: out.push_back(c);
        }
    }
    return out;
}

std::string anchor(std::string_view selectorPicture)
{
    return "game-" + std::string(selectorPicture);
}

std::string wildCards(const constants::GameInfo& game)
{
    const int jokers = game.lastCardIndex - 51;
    std::string jokerText = jokers == 0 ? "" : jokers == 1 ? "the joker" : "both jokers";
    if (game.wildDeuces)
        return jokers == 0 ? "the four deuces" : "the four deuces and " + jokerText;
    return jokers == 0 ? "none" : jokerText;
}

void replaceMarker(std::string& page, std::string_view marker, const std::string& content)
{
    const std::size_t at = page.find(marker);
    if (at == std::string::npos)
        throw std::invalid_argument("the help page lacks the marker " + std::string(marker));
    page.replace(at, marker.size(), content);
}

}  // namespace

std::string gamesHtml()
{
    std::string html = "<table class=\"games\">\n<tr><th>Game</th><th>Cards</th><th>Wild cards</th>"
                       "<th>Lowest paying hand</th></tr>\n";
    for (const constants::GameInfo& game : constants::kGames) {
        const constants::PayTable* table = constants::findPayTable(game.code);
        const std::string lowest = table && !table->rows.empty() ? escape(table->rows.back().handName) : "";
        html += "<tr><td><a href=\"#" + anchor(game.selectorPicture) + "\">" + escape(game.name) + "</a></td><td>"
                + std::to_string(game.lastCardIndex + 1) + "</td><td>" + wildCards(game) + "</td><td>" + lowest
                + "</td></tr>\n";
    }
    html += "</table>\n";
    return html;
}

std::string payTablesHtml()
{
    std::string html;
    for (const constants::GameInfo& game : constants::kGames) {
        const constants::PayTable* table = constants::findPayTable(game.code);
        if (!table)
            continue;
        html += "<h3 id=\"" + anchor(game.selectorPicture) + "\">" + escape(game.name) + "</h3>\n";
        html += "<table class=\"pays\">\n<tr><th>Hand</th>";
        for (std::int16_t bet = constants::kMinBet; bet <= constants::kMaxBet; ++bet)
            html += "<th>" + std::to_string(bet) + (bet == 1 ? " credit" : " credits") + "</th>";
        html += "</tr>\n";
        for (const constants::PayRow& row : table->rows) {
            html += "<tr><td>" + escape(row.handName) + "</td>";
            for (std::int16_t bet = constants::kMinBet; bet <= constants::kMaxBet; ++bet)
                html += "<td>" + std::to_string(constants::payFromTable(*table, row.handName, bet)) + "</td>";
            html += "</tr>\n";
        }
        html += "</table>\n";
    }
    return html;
}

std::string fillPage(std::string_view page)
{
    std::string filled(page);
    replaceMarker(filled, kGamesMarker, gamesHtml());
    replaceMarker(filled, kPayTablesMarker, payTablesHtml());
    return filled;
}

}  // namespace helppage
