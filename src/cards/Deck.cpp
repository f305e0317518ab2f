#include "cards/Deck.h"

#include <string>

namespace constants {

std::array<std::unique_ptr<cCard>, kDeckSlots> deck;

void buildDeck()
{
    deck = freshDeck();
}

std::array<std::unique_ptr<cCard>, kDeckSlots> freshDeck()
{
    std::array<std::unique_ptr<cCard>, kDeckSlots> deck;
    std::int16_t index = 0;
    for (std::int16_t suit = 1; suit <= 4; ++suit) {
        for (std::int16_t value = 3; value <= 13; ++value)
            deck[index++] = std::make_unique<cCard>(value, suit);
        deck[43 + suit] = std::make_unique<cCard>(cCard::kAce, suit);
        deck[47 + suit] = std::make_unique<cCard>(cCard::kDeuce, suit);
    }
    deck[52] = std::make_unique<cCard>(cCard::kFirstJoker, cCard::kJokerSuit);
    deck[53] = std::make_unique<cCard>(cCard::kWildValue, cCard::kJokerSuit);
    return deck;
}

cCardIndexError::cCardIndexError(long index)
    : std::out_of_range("hand entry " + std::to_string(index) + " does not index a card of the deck"),
      m_index(index)
{
}

const cCard& cardAt(long index)
{
    if (index < 0 || index > kLastDeckIndex || !deck[static_cast<std::size_t>(index)])
        throw cCardIndexError(index);
    return *deck[static_cast<std::size_t>(index)];
}

void setDeucesWild(bool wild, std::int16_t lastIndex)
{
    for (long p = 0; p <= lastIndex && p <= kLastDeckIndex; ++p) {
        cCard* card = deck[static_cast<std::size_t>(p)].get();
        if (!card)
            continue;
        if (wild) {
            if (card->getValue() == cCard::kDeuce)
                card->setValue(cCard::kWildValue);
        } else if (card->getValue() == cCard::kWildValue && card->getSuit() >= 1 && card->getSuit() <= 4) {
            card->setValue(cCard::kDeuce);
        }
    }
}

}  // namespace constants
