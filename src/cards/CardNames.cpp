/*
 * Turns cards into the three name forms and parses the written form back into a deck position.
 * Every form goes through naturalValue first, so a deuce carrying the wild value is named as a
 * deuce. The position overload names from the fixed natural layout, not the program-wide deck, so
 * the selected game never changes a name.
 */
#include "cards/CardNames.h"

#include "cards/Deck.h"

#include <array>
#include <cctype>

namespace constants {
namespace {

bool isNaturalSuit(std::int16_t suit)
{
    return suit >= 1 && suit <= 4;
}

// The value the card stands for in its natural form: a wild deuce is a deuce.
std::int16_t naturalValue(const cCard& card)
{
    if (card.getValue() == cCard::kWildValue && isNaturalSuit(card.getSuit()))
        return cCard::kDeuce;
    return card.getValue();
}

std::string written(const cCard& card)
{
    std::string text = std::to_string(naturalValue(card));
    text.push_back(cCard::suitLetter(card.getSuit()));
    return text;
}

std::string label(const cCard& card)
{
    if (card.getSuit() == cCard::kJokerSuit)
        return "Joker";
    std::string text;
    switch (const std::int16_t value = naturalValue(card)) {
    case cCard::kAce: text = "A"; break;
    case 11: text = "J"; break;
    case 12: text = "Q"; break;
    case cCard::kKing: text = "K"; break;
    default: text = std::to_string(value); break;
    }
    // Entry 0 is empty so the suit number indexes the table directly; cards outside suits 1..4 get
    // no symbol.
    static constexpr std::array<const char*, 5> kSuitSymbols{"", "\u2660", "\u2665", "\u2666", "\u2663"};
    if (isNaturalSuit(card.getSuit()))
        text += kSuitSymbols[static_cast<std::size_t>(card.getSuit())];
    return text;
}

std::string spoken(const cCard& card)
{
    if (card.getSuit() == cCard::kJokerSuit)
        return card.getValue() == cCard::kFirstJoker ? "red joker" : "black joker";
    // Indexed by value, with an empty entry 0, so ace (1) through king (13) index directly.
    static constexpr std::array<const char*, 14> kValues{"",      "ace",   "two",  "three", "four",
                                                         "five",  "six",   "seven", "eight", "nine",
                                                         "ten",   "jack",  "queen", "king"};
    static constexpr std::array<const char*, 5> kSuits{"", "spades", "hearts", "diamonds", "clubs"};
    const std::int16_t value = naturalValue(card);
    std::string text = value >= cCard::kAce && value <= cCard::kKing ? kValues[static_cast<std::size_t>(value)]
                                                                    : "card " + std::to_string(value);
    text += " of ";
    text += isNaturalSuit(card.getSuit()) ? std::string(kSuits[static_cast<std::size_t>(card.getSuit())])
                                          : "suit " + std::to_string(card.getSuit());
    // The values differ only for a wild-value card of a natural suit, which naturalValue turned
    // into a deuce.
    if (value != card.getValue())
        text += ", wild";
    return text;
}

}  // namespace

std::string cardName(const cCard& card, CardNameForm form)
{
    switch (form) {
    case CardNameForm::Written: return written(card);
    case CardNameForm::Label: return label(card);
    case CardNameForm::Spoken: return spoken(card);
    }
    return written(card);
}

std::string cardName(long position, CardNameForm form)
{
    return cardName(naturalCard(position), form);
}

std::optional<std::int16_t> cardPosition(std::string_view text)
{
    // Two or three characters (one or two digits, then the suit letter); a leading zero is
    // refused, so "05s" names nothing.
    if (text.size() < 2 || text.size() > 3 || text[0] == '0')
        return std::nullopt;
    int value = 0;
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(text[i])))
            return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    // The letter is lowered before it is compared, so either case matches.
    const char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(text.back())));
    for (const std::int16_t suit : {std::int16_t{1}, std::int16_t{2}, std::int16_t{3}, std::int16_t{4}}) {
        if (cCard::suitLetter(suit) == letter) {
            // deckPosition refuses values outside 1..13, so the wild value with a natural suit, as
            // in "16s", yields nothing.
            const std::int16_t position = deckPosition(static_cast<std::int16_t>(value), suit);
            return position < 0 ? std::nullopt : std::optional<std::int16_t>(position);
        }
    }
    // The first joker's value maps to 52 and the wild value to 53; any other number with the joker
    // letter is no card.
    if (letter == cCard::suitLetter(cCard::kJokerSuit)) {
        if (value == cCard::kFirstJoker)
            return kFirstJokerIndex;
        if (value == cCard::kWildValue)
            return static_cast<std::int16_t>(kFirstJokerIndex + 1);
    }
    return std::nullopt;
}

}  // namespace constants
