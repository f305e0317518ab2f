#pragma once

#include <string>
#include <string_view>

// The help page that the About box opens: a hand-written page whose
// placeholders are filled from the game catalogue, the evaluators and the
// cashier's own pay tables, so that the page can never disagree with a
// payout or with the name the game gives a hand.
namespace helppage {

// The marker in the page that the games' summary replaces.
inline constexpr std::string_view kGamesMarker = "<!-- GAMES -->";
// The marker in the page that the paying hands of each game replace.
inline constexpr std::string_view kHandsMarker = "<!-- HANDS -->";
// The marker in the page that the pay tables replace.
inline constexpr std::string_view kPayTablesMarker = "<!-- PAY TABLES -->";

// An HTML list of the eight games: deck, wild cards, lowest paying hand.
std::string gamesHtml();

// For each game, every hand its pay table pays, in plain words, with an
// example hand that the game's own evaluation names so. Throws
// std::logic_error when no example of a paying hand is named as it should
// be, so that a page with a wrong example is never written.
std::string handsHtml();

// One HTML table per game: a row per paying hand, a column per bet 1..5.
std::string payTablesHtml();

// The page with every marker replaced. A marker missing from the page is
// an error (std::invalid_argument), so that a broken page never ships.
std::string fillPage(std::string_view page);

}  // namespace helppage
