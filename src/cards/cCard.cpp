/*
 * Writes a card as its decimal value followed by one suit letter, so the ace of spades is "1s".
 */
#include "cards/cCard.h"

std::string cCard::toString() const
{
    std::string text = std::to_string(m_value);
    text.push_back(suitLetter(m_suit));
    return text;
}

char cCard::suitLetter(std::int16_t suit)
{
    switch (suit) {
    case 1: return 's';
    case 2: return 'h';
    case 3: return 'd';
    case 4: return 'c';
    case cCard::kJokerSuit: return 'j';
    default: return '?';
    }
}
