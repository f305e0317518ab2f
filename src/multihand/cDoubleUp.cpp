/*
 * Runs the double-up as a small state machine. startRound moves Offered to Showing and deals the
 * cards. pick settles the round into Lost or Offered and appends it to the history. take moves
 * Offered to Taken. m_stake carries across rounds, and each round copies it in as its own stake.
 */
#include "cDoubleUp.h"

#include "cards/Deck.h"

#include <numeric>
#include <stdexcept>
#include <string>

namespace {

constexpr std::int16_t kLastPlainCard = 51;  // the 52 natural cards

}  // namespace

cDoubleUp::cDoubleUp(std::int32_t win)
    : m_stake(win)
{
    if (win <= 0)
        throw std::invalid_argument("only a win can be doubled, not " + std::to_string(win));
    // At most kMaxRounds are pushed, so reserving keeps the references returned by pick from
    // moving.
    m_rounds.reserve(kMaxRounds);
}

bool cDoubleUp::canDouble() const
{
    return m_phase == Phase::Offered && static_cast<int>(m_rounds.size()) < kMaxRounds;
}

std::int16_t cDoubleUp::startRound(const constants::RandomSource& source)
{
    if (!canDouble())
        throw std::logic_error("no double-up round can start now");
    std::array<std::int16_t, kLastPlainCard + 1> pool{};
    std::iota(pool.begin(), pool.end(), std::int16_t{0});
    // Five different cards: the first is the dealer's, the next four lie face
    // down in their places.
    std::array<std::int16_t, 5> cards{};
    // This is a partial Fisher–Yates shuffle: draw i picks from pool[i..51], the cards not yet
    // used, so the five cards differ. For example, at i = 0 the bound is 51 and a draw of 7 swaps
    // pool[0] with pool[7], giving card 7; at i = 1 the bound is 50.
    for (std::size_t i = 0; i < cards.size(); ++i) {
        const auto bound = static_cast<std::int16_t>(pool.size() - 1 - i);
        const std::int16_t drawn = source(bound);
        // An out-of-range draw would index past the pool, so it is refused.
        if (drawn < 0 || drawn > bound)
            throw std::out_of_range("random source returned " + std::to_string(drawn) + " for 0.." +
                                    std::to_string(bound));
        std::swap(pool[i], pool[i + static_cast<std::size_t>(drawn)]);
        cards[i] = pool[i];
    }
    m_current = Round{};
    m_current.stake = m_stake;
    m_current.dealerCard = cards[0];
    std::copy(cards.begin() + 1, cards.end(), m_current.faceDown.begin());
    m_phase = Phase::Showing;
    return m_current.dealerCard;
}

const cDoubleUp::Round& cDoubleUp::pick(int place)
{
    if (m_phase != Phase::Showing)
        throw std::logic_error("no double-up card to pick now");
    if (place < 0 || place > 3)
        throw std::out_of_range("no face-down card at place " + std::to_string(place));
    m_current.pickedPlace = place;
    m_current.pickedCard = m_current.faceDown[static_cast<std::size_t>(place)];
    m_current.outcome = compare(m_current.pickedCard, m_current.dealerCard);
    switch (m_current.outcome) {
    case Outcome::Higher: m_current.stakeAfter = 2 * m_current.stake; break;
    case Outcome::Equal: m_current.stakeAfter = m_current.stake; break;
    case Outcome::Lower: m_current.stakeAfter = 0; break;
    }
    // The next round risks stakeAfter. For example, a win of 10 that goes Higher, Equal, Higher
    // ends at 40.
    m_stake = m_current.stakeAfter;
    m_phase = m_current.outcome == Outcome::Lower ? Phase::Lost : Phase::Offered;
    m_rounds.push_back(m_current);
    return m_rounds.back();
}

std::int32_t cDoubleUp::take()
{
    if (m_phase != Phase::Offered)
        throw std::logic_error("no double-up stake to take now");
    m_phase = Phase::Taken;
    return m_stake;
}

int cDoubleUp::rank(std::int16_t position)
{
    if (position < 0 || position > kLastPlainCard)
        throw std::out_of_range("card " + std::to_string(position) + " is not in the double-up deck");
    const std::int16_t value = constants::kNaturalCards[static_cast<std::size_t>(position)].getValue();
    // The ace becomes 14 so it ranks above every other card; every other value is used as it is.
    return value == cCard::kAce ? 14 : value;
}

cDoubleUp::Outcome cDoubleUp::compare(std::int16_t picked, std::int16_t dealer)
{
    const int p = rank(picked);
    const int d = rank(dealer);
    return p > d ? Outcome::Higher : p == d ? Outcome::Equal : Outcome::Lower;
}
