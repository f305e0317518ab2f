#pragma once

#include <string>
#include <string_view>

// The help page that the About box opens: a hand-written page whose
// placeholders are filled from the game catalogue and the cashier's own pay
// tables, so that the page can never disagree with a payout.
namespace helppage {

// The marker in the page that the games' summary replaces.
inline constexpr std::string_view kGamesMarker = "<!-- GAMES -->";
// The marker in the page that the pay tables replace.
inline constexpr std::string_view kPayTablesMarker = "<!-- PAY TABLES -->";

// An HTML list of the eight games: deck, wild cards, lowest paying hand.
std::string gamesHtml();

// One HTML table per game: a row per paying hand, a column per bet 1..5.
std::string payTablesHtml();

// The page with both markers replaced. A marker missing from the page is
// an error (std::invalid_argument), so that a broken page never ships.
std::string fillPage(std::string_view page);

}  // namespace helppage
