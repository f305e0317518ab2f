/*
 * Replaces the program's random source with a closure over a shared State, which sends deck-range
 * draws and other draws to separate queues.
 */
#include "cScriptedDraws.h"

#include "cards/Random.h"

cScriptedDraws::cScriptedDraws()
{
    std::shared_ptr<State> state = m_state;
    constants::setRandomSource([state](std::int16_t n) -> std::int16_t {
        const bool card = n >= 51 && n <= 53;
        std::deque<std::int16_t>& queue = card ? state->cards : state->chances;
        // Counts every deck draw, queued or from the fallback.
        if (card)
            ++state->cardDraws;
        if (!queue.empty()) {
            const std::int16_t pick = queue.front();
            queue.pop_front();
            return pick;
        }
        // Inclusive range: n of 52 gives 0 to 52.
        return static_cast<std::int16_t>(std::uniform_int_distribution<int>(0, n)(state->fallback));
    });
}

cScriptedDraws::~cScriptedDraws()
{
    constants::setRandomSource({});
}

void cScriptedDraws::cards(std::initializer_list<std::int16_t> picks)
{
    m_state->cards.insert(m_state->cards.end(), picks);
}

void cScriptedDraws::chances(std::initializer_list<std::int16_t> picks)
{
    m_state->chances.insert(m_state->chances.end(), picks);
}

std::int16_t deckIndex(int value, int suit)
{
    if (value == 15)
        return 52;
    if (value == 16 && suit == 14)
        return 53;
    if (value == 1)
        return static_cast<std::int16_t>(43 + suit);
    if (value == 2)
        return static_cast<std::int16_t>(47 + suit);
    // Jack of spades (11, 1) gives 8; ace of spades gives 44, two of clubs 51, value 15 gives 52.
    return static_cast<std::int16_t>((suit - 1) * 11 + (value - 3));
}
