/*
 * Keeps the program-wide deck of owned cards beside the constant layouts. buildDeck must run
 * first: until then every slot is null and cardAt throws. setDeucesWild rewrites values in place,
 * so cardAt and deckFaces follow the current game, while naturalCard reads the fixed natural
 * layout.
 */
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
    // Fills positions 0..53 only; slot 54 stays null.
    for (std::size_t p = 0; p < kNaturalCards.size(); ++p)
        deck[p] = std::make_unique<cCard>(kNaturalCards[p]);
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

const cCard& naturalCard(long position)
{
    if (position < 0 || position > kLastDeckIndex)
        throw cCardIndexError(position);
    return kNaturalCards[static_cast<std::size_t>(position)];
}

CardFaces deckFaces()
{
    CardFaces faces{};
    for (std::size_t p = 0; p < faces.size(); ++p) {
        if (deck[p])
            faces[p] = *deck[p];
    }
    return faces;
}

void setDeucesWild(bool wild, std::int16_t lastIndex)
{
    // lastIndex is clamped to 53, and a negative one changes nothing.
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
