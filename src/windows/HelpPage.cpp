/*
 * Builds the HTML parts of the help page from the game catalogue and the pay tables, and splices
 * them into a hand-written page at three markers. gamesHtml summarises each game, handsHtml
 * describes each paying hand with an example, and payTablesHtml writes each table for bets kMinBet
 * to kMaxBet; the three link to one another through shared anchors. Each example hand is parsed
 * from short text into deck indexes. It is kept only if every card is in the game's deck and the
 * game's own nameHand gives it the paying hand's name. Otherwise generation throws and no page is
 * produced.
 */
#include "windows/HelpPage.h"

#include "cards/Deck.h"
#include "evaluation/GameCatalogue.h"
#include "evaluation/HandNames.h"
#include "evaluation/NameHand.h"
#include "payouts/PayTables.h"

#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace helppage {
namespace {

// Only &, < and > are escaped, which is enough for text between tags; quotes pass through
// unchanged.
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

// The one id of a game's pay table: payTablesHtml sets it on the heading, and the summary and the
// hands section link to it.
std::string anchor(std::string_view selectorPicture)
{
    return "game-" + std::string(selectorPicture);
}

// Jokers are the cards past index 51: lastCardIndex 52 gives one joker and 53 gives two. A 53-card
// game with wild deuces reads "the four deuces and the joker".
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
    // Only the first occurrence of the marker is replaced.
    const std::size_t at = page.find(marker);
    if (at == std::string::npos)
        throw std::invalid_argument("the help page lacks the marker " + std::string(marker));
    page.replace(at, marker.size(), content);
}

// ------------------------------------------------------------ example hands

// A card written as on the page's examples: value then suit letter
// ("10h", "Ac", "2d"), or "Jk" and "Jk2" for the first and second joker.
struct ExampleCard {
    // The card's index in the deck, checked against the game's lastCardIndex and passed to
    // nameHand.
    std::int16_t deckIndex;
    std::string html;
    // Set for a joker, and for a deuce when the game's deuces are wild; the html then carries the
    // wild class.
    bool wild;
};

// Suits count 0 to 3 in the order s, h, d, c. Aces and deuces sit at their own first index plus
// the suit, and each suit's 3 to K take 11 consecutive indexes: "10h" gives 1*11 + 7 = 18, and
// "Kc" gives 3*11 + 10 = 43.
std::int16_t deckIndexOf(std::string_view value, char suitLetter)
{
    const std::string_view suits = "shdc";
    const std::size_t suit = suits.find(suitLetter);
    if (suit == std::string_view::npos)
        throw std::logic_error("no suit " + std::string(1, suitLetter));
    const auto s = static_cast<std::int16_t>(suit);  // 0..3
    if (value == "A")
        return static_cast<std::int16_t>(constants::kFirstAceIndex + s);
    if (value == "2")
        return static_cast<std::int16_t>(constants::kFirstDeuceIndex + s);
    const std::string_view faces[] = {"J", "Q", "K"};
    int number = 0;
    for (int f = 0; f < 3; ++f) {
        if (value == faces[f])
            number = 11 + f;
    }
    // Any value other than A, 2, J, Q or K goes to std::stoi, which throws for text that is not a
    // number; a number outside 3..13, such as "1" or "14", throws logic_error.
    if (number == 0)
        number = std::stoi(std::string(value));
    if (number < 3 || number > 13)
        throw std::logic_error("no card value " + std::string(value));
    return static_cast<std::int16_t>(s * 11 + (number - 3));
}

ExampleCard parseCard(std::string_view text, const constants::GameInfo& game)
{
    // "Jk" is the first joker index and "Jk2" the next; a joker is always marked wild.
    if (text == "Jk" || text == "Jk2") {
        const auto index = static_cast<std::int16_t>(constants::kFirstJokerIndex + (text == "Jk2" ? 1 : 0));
        return {index, "<span class=\"card joker\">Joker</span>", true};
    }
    // The last character is the suit and everything before it the value, so "10h" splits into "10"
    // and 'h'.
    const std::string_view value = text.substr(0, text.size() - 1);
    const char suit = text.back();
    const std::int16_t index = deckIndexOf(value, suit);
    static const char* const symbols[] = {"&#9824;", "&#9829;", "&#9830;", "&#9827;"};
    // The suit was already checked by deckIndexOf, so s indexes symbols in the same "shdc" order.
    const std::size_t s = std::string_view("shdc").find(suit);
    const bool red = suit == 'h' || suit == 'd';
    const bool wild = game.wildDeuces && value == "2";
    std::string html = "<span class=\"card";
    html += red ? " red" : "";
    html += wild ? " wild" : "";
    html += "\">" + std::string(value) + symbols[s] + "</span>";
    return {index, html, wild};
}

std::vector<ExampleCard> parseHand(std::string_view text, const constants::GameInfo& game)
{
    std::vector<ExampleCard> cards;
    std::istringstream words{std::string(text)};
    std::string word;
    // Words are split on whitespace, and exactly five are required; four or six words throw,
    // quoting the text.
    while (words >> word)
        cards.push_back(parseCard(word, game));
    if (cards.size() != 5)
        throw std::logic_error("an example hand of " + std::to_string(cards.size()) + " cards: " + std::string(text));
    return cards;
}

// What a paying hand is, in plain words, and example hands to choose from:
// the first example that the game deals (no card beyond its deck) and
// names as this hand is shown. Examples with wild cards come first, so that
// a wild game shows how its wild cards count.
struct HandWords {
    std::string_view name;
    std::string_view words;
    std::initializer_list<std::string_view> examples;
};

// Looked up by the hand names of the pay rows, so a paying hand missing here makes wordsFor throw.
// Examples are tried in order until one passes both the deck check and the naming check.
const std::array<HandWords, 19> kHandWords{{
    {handname::kRoyalFlush, "The ten, jack, queen, king and ace of one suit.", {"10h Jh Qh Kh Ah"}},
    {handname::kNaturalRoyalFlush, "The ten, jack, queen, king and ace of one suit, without a wild card.",
     {"10s Js Qs Ks As"}},
    {handname::kWildRoyalFlush,
     "The ten, jack, queen, king and ace of one suit, with one or more of them made by wild cards.",
     {"10h Jh Qh Ah 2c", "10h Jh Qh Ah Jk"}},
    {handname::kFiveWild, "Five wild cards: the four deuces and the joker.", {"2s 2h 2d 2c Jk"}},
    {handname::kFourDeuces, "All four deuces, with any natural card as the fifth.", {"2s 2h 2d 2c 7d"}},
    {handname::kFiveOfAKind, "Five cards of one value; only wild cards make it possible.",
     {"9s 9h 9d 2c 2h", "9s 9h 9d 9c Jk"}},
    {handname::kStraightFlush,
     "Five cards of one suit in sequence, such as 5-6-7-8-9 of clubs. The ace can begin a sequence "
     "(A-2-3-4-5) or end it, but no sequence runs on from the king to the two.",
     {"5c 6c 8c 9c 2d", "5c 6c 8c 9c Jk", "5c 6c 7c 8c 9c"}},
    {handname::kFourOfAKind, "Four cards of one value.", {"Qs Qh Qd 2c 7h", "Qs Qh Qd Jk 7h", "Qs Qh Qd Qc 7h"}},
    {handname::kFourAces, "All four aces.", {"As Ah Ad Ac 9s"}},
    {handname::kFourTwoThreeFour, "Four twos, four threes or four fours.", {"3s 3h 3d 3c Kh"}},
    {handname::kFourFiveToKing, "Four cards of one value from fives to kings.", {"8s 8h 8d 8c 4h"}},
    {handname::kFullHouse, "Three cards of one value and two of another.",
     {"7s 7h 4d 4c 2h", "7s 7h 4d 4c Jk", "7s 7h 7d 4c 4h"}},
    {handname::kFlush, "Five cards of one suit that are not in sequence.",
     {"3d 7d 9d Qd 2s", "3d 7d 9d Qd Jk", "3d 7d 9d Qd Kd"}},
    {handname::kStraight,
     "Five cards in sequence, of more than one suit. The ace counts high (10-J-Q-K-A) or low (A-2-3-4-5), "
     "but Q-K-A-2-3 is no straight.",
     {"6s 7h 8d 10s 2c", "6s 7h 8d 10s Jk", "6s 7h 8d 9c 10s"}},
    {handname::kThreeOfAKind, "Three cards of one value.", {"Js Jh 5d 9s 2c", "Js Jh 5d 9s Jk", "Js Jh Jd 5c 9s"}},
    {handname::kTwoPair, "Two cards of one value and two of another.", {"9s 9h 4d 4c Ks"}},
    {handname::kKingsOrBetter, "A pair of kings or a pair of aces; the joker with a king or an ace makes the pair.",
     {"Ks Kh 4d 7c 9s", "Kd 4s 7h 9c Jk"}},
    {handname::kJacksOrBetter, "A pair of jacks, queens, kings or aces. A lower pair pays nothing.",
     {"Js Jh 4d 7c 9s"}},
    {handname::kTensOrBetter, "A pair of tens, jacks, queens, kings or aces. A lower pair pays nothing.",
     {"10s 10h 4d 7c Qs"}},
}};

const HandWords& wordsFor(std::string_view handName)
{
    // A linear search by name; the first entry with the name wins.
    for (const HandWords& words : kHandWords) {
        if (words.name == handName)
            return words;
    }
    throw std::logic_error("no plain words for the hand " + std::string(handName));
}

// The name the game's own evaluation gives five example cards.
std::string_view nameOf(const constants::GameInfo& game, const std::vector<ExampleCard>& cards)
{
    std::array<std::int16_t, 5> hand{};
    // parseHand has already guaranteed exactly five cards, so cards[i] stays in range.
    for (std::size_t i = 0; i < hand.size(); ++i)
        hand[i] = cards[i].deckIndex;
    return constants::nameHand(game.rules(), hand);
}

std::string exampleFor(const constants::GameInfo& game, const HandWords& words)
{
    for (std::string_view text : words.examples) {
        const std::vector<ExampleCard> cards = parseHand(text, game);
        bool inDeck = true;
        // Any card beyond the game's last index, such as a joker in a game without one, rules out
        // the whole example.
        for (const ExampleCard& card : cards)
            inDeck = inDeck && card.deckIndex <= game.lastCardIndex;
        if (!inDeck || nameOf(game, cards) != words.name)
            continue;
        std::string html;
        for (const ExampleCard& card : cards)
            html += card.html + " ";
        // Removes the trailing space left by the join.
        html.pop_back();
        return html;
    }
    // Reached only when no example passes, which stops the whole page from being built.
    throw std::logic_error("no example hand that " + std::string(game.name) + " names " + std::string(words.name));
}

}  // namespace

std::string gamesHtml()
{
    std::string html = "<table class=\"games\">\n<tr><th>Game</th><th>Cards</th><th>Wild cards</th>"
                       "<th>Lowest paying hand</th></tr>\n";
    for (const constants::GameInfo& game : constants::kGames) {
        const constants::PayTable* table = constants::findPayTable(game.code);
        // The lowest paying hand is taken as the table's last row; a game with no table or an
        // empty one gets an empty cell.
        const std::string lowest = table && !table->rows.empty() ? escape(table->rows.back().handName) : "";
        // The cards column is lastCardIndex + 1, for example 53 for a deck with one joker.
        html += "<tr><td><a href=\"#" + anchor(game.selectorPicture) + "\">" + escape(game.name) + "</a></td><td>"
                + std::to_string(game.lastCardIndex + 1) + "</td><td>" + wildCards(game) + "</td><td>" + lowest
                + "</td></tr>\n";
    }
    html += "</table>\n";
    return html;
}

std::string handsHtml()
{
    std::string html;
    for (const constants::GameInfo& game : constants::kGames) {
        const constants::PayTable* table = constants::findPayTable(game.code);
        // A game without a pay table gets no section, and no link target in payTablesHtml.
        if (!table)
            continue;
        html += "<h3 id=\"hands-" + std::string(game.selectorPicture) + "\">" + escape(game.name) + "</h3>\n";
        html += "<p>" + std::to_string(game.lastCardIndex + 1) + " cards; wild: " + wildCards(game)
                + ". <a href=\"#" + anchor(game.selectorPicture) + "\">Pay table</a></p>\n";
        html += "<table class=\"hands\">\n<tr><th>Hand</th><th>What it is</th><th>For example</th></tr>\n";
        for (const constants::PayRow& row : table->rows) {
            // Every paying row needs plain words and a matching example, or this throws and the
            // whole hands section fails.
            const HandWords& words = wordsFor(row.handName);
            html += "<tr><td>" + escape(row.handName) + "</td><td>" + escape(words.words) + "</td><td class=\"example\">"
                    + exampleFor(game, words) + "</td></tr>\n";
        }
        html += "</table>\n";
    }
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
    // The markers are replaced in turn; a missing one throws before any page is returned, so a
    // partly filled page never comes back.
    replaceMarker(filled, kGamesMarker, gamesHtml());
    replaceMarker(filled, kHandsMarker, handsHtml());
    replaceMarker(filled, kPayTablesMarker, payTablesHtml());
    return filled;
}

}  // namespace helppage
