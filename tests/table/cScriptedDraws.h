#pragma once

#include <cstdint>
#include <deque>
#include <initializer_list>
#include <memory>
#include <random>

// Takes over constants::randomInt while it lives, so that a test knows the
// deal in advance. Draws over a deck range (n of 51, 52 or 53) take the
// queued cards in turn; other draws (the result-sound chances) take the
// queued chances in turn. An empty queue falls back to a seeded generator.
class cScriptedDraws {
public:
    cScriptedDraws();
    ~cScriptedDraws();
    cScriptedDraws(const cScriptedDraws&) = delete;
    cScriptedDraws& operator=(const cScriptedDraws&) = delete;

    void cards(std::initializer_list<std::int16_t> picks);
    void chances(std::initializer_list<std::int16_t> picks);
    std::size_t cardsLeft() const { return m_state->cards.size(); }
    std::size_t chancesLeft() const { return m_state->chances.size(); }
    int cardDraws() const { return m_state->cardDraws; }

private:
    struct State {
        std::deque<std::int16_t> cards;
        std::deque<std::int16_t> chances;
        std::mt19937 fallback{20070301};
        int cardDraws = 0;
    };
    std::shared_ptr<State> m_state = std::make_shared<State>();
};

// The deck index of a card: values 3..13 suit by suit, aces, deuces, jokers.
// Suits 1 spades, 2 hearts, 3 diamonds, 4 clubs; value 1 is the ace.
std::int16_t deckIndex(int value, int suit);
