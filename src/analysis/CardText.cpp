/*
 * Converts between picture names such as "13h" and a game's deck indices. parseCardName checks the
 * text's shape and value ranges and returns a CardName. deckIndexOf finds that card in a
 * cPayClasses deck, and cardText turns a deck index back into a name through cCard::toString. In
 * the deck, the two jokers show as rank 0 with symbol 13 or 14.
 */
#include "analysis/CardText.h"

#include "cards/cCard.h"

#include <cctype>

namespace analysis {

std::optional<CardName> parseCardName(std::string_view text)
{
    // Only one or two digits followed by a suit letter fit, so "1s" and "13h" pass, while "s" and
    // "100s" are turned away at once.
    if (text.size() < 2 || text.size() > 3)
        return std::nullopt;
    int value = 0;
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(text[i])))
            return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    // A leading zero is refused, so "01s" and "0s" name no card.
    if (text[0] == '0')
        return std::nullopt;
    const char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(text.back())));
    int suit = 0;
    // A letter that matches none of the five suits leaves suit at 0, which the next check turns
    // into no card.
    for (std::int16_t s : {std::int16_t{1}, std::int16_t{2}, std::int16_t{3}, std::int16_t{4}, cCard::kJokerSuit}) {
        if (cCard::suitLetter(s) == letter)
            suit = s;
    }
    if (suit == 0)
        return std::nullopt;
    // A joker takes only the two joker values, and a natural suit only ace to king, so "14s" and
    // "2j" are both refused.
    if (suit == cCard::kJokerSuit) {
        if (value != cCard::kFirstJoker && value != cCard::kWildValue)
            return std::nullopt;
    } else if (value < cCard::kAce || value > cCard::kKing) {
        return std::nullopt;
    }
    return CardName{value, suit};
}

int deckIndexOf(const cPayClasses& game, CardName card)
{
    if (card.suit == cCard::kJokerSuit) {
        // Jokers have no natural slot, so the deck is searched for a rank-0 card with the matching
        // symbol; a deck without that joker gives -1.
        const int symbol = card.value == cCard::kFirstJoker ? 13 : 14;
        for (int c = 0; c < game.cardsInPlay(); ++c) {
            if (game.rank(c) == 0 && game.symbol(c) == symbol)
                return c;
        }
        return -1;
    }
    return game.naturalCard(card.value, card.suit);
}

std::string cardText(const cPayClasses& game, int deckIndex)
{
    // This is the inverse of the mapping in deckIndexOf: rank 0 with symbol 13 becomes
    // kFirstJoker, and any other rank-0 card becomes kWildValue.
    const int value = game.rank(deckIndex) == 0 ? (game.symbol(deckIndex) == 13 ? cCard::kFirstJoker : cCard::kWildValue)
                                                : game.rank(deckIndex);
    return cCard(static_cast<std::int16_t>(value), static_cast<std::int16_t>(game.suit(deckIndex))).toString();
}

}  // namespace analysis
