#include "cMultiHandDeal.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>
#include <string>

namespace {

// One draw of 0..n from the source, checked: a source that answers outside
// the range would otherwise pick a card that is not there.
std::int16_t drawIndex(const constants::RandomSource& source, std::size_t n)
{
    const auto bound = static_cast<std::int16_t>(n);
    const std::int16_t drawn = source(bound);
    if (drawn < 0 || drawn > bound)
        throw std::out_of_range("random source returned " + std::to_string(drawn) + " for 0.." + std::to_string(bound));
    return drawn;
}

// Takes the next card at random from the untaken end of a pool: pool[0..taken)
// are the cards taken so far, the rest are still in play. Every untaken card
// is equally likely, and no card is taken twice.
std::int16_t takeCard(const constants::RandomSource& source, std::span<std::int16_t> pool, std::size_t taken)
{
    const std::size_t left = pool.size() - taken;
    const std::size_t pick = taken + static_cast<std::size_t>(drawIndex(source, left - 1));
    std::swap(pool[taken], pool[pick]);
    return pool[taken];
}

}  // namespace

bool cMultiHandDeal::isHandCount(int hands)
{
    return std::find(kHandCounts.begin(), kHandCounts.end(), hands) != kHandCounts.end();
}

cMultiHandDeal::cMultiHandDeal(cGame game, int hands, std::int16_t bet)
    : m_game(std::move(game)), m_hands(hands), m_bet(bet)
{
    if (!isHandCount(hands))
        throw std::invalid_argument("a deal is played on 1, 3, 5 or 10 hands, not " + std::to_string(hands));
    if (bet < constants::kMinBet || bet > constants::kMaxBet)
        throw std::invalid_argument("a bet per hand is 1 to 5 credits, not " + std::to_string(bet));
    m_results.reserve(static_cast<std::size_t>(hands));
}

void cMultiHandDeal::deal(const constants::RandomSource& source)
{
    std::vector<std::int16_t> pool(static_cast<std::size_t>(m_game.rules.cardsInPlay()));
    std::iota(pool.begin(), pool.end(), std::int16_t{0});
    Cards cards{};
    for (std::size_t i = 0; i < cards.size(); ++i)
        cards[i] = takeCard(source, pool, i);
    placeDeal(cards);
}

void cMultiHandDeal::placeDeal(const Cards& cards)
{
    for (std::size_t i = 0; i < cards.size(); ++i) {
        if (cards[i] < 0 || cards[i] > m_game.rules.lastCardIndex)
            throw std::invalid_argument("card " + std::to_string(cards[i]) + " is not in play in this game");
        if (std::find(cards.begin(), cards.begin() + static_cast<std::ptrdiff_t>(i), cards[i]) !=
            cards.begin() + static_cast<std::ptrdiff_t>(i))
            throw std::invalid_argument("card " + std::to_string(cards[i]) + " is dealt twice");
    }
    m_dealt = cards;
    m_held.fill(false);
    m_results.clear();
    m_totalWin = 0;
    m_phase = Phase::Dealt;
}

void cMultiHandDeal::setHeld(const std::array<bool, 5>& held)
{
    requirePhase(Phase::Dealt, "holds change");
    m_held = held;
}

void cMultiHandDeal::toggleHold(int position)
{
    requirePhase(Phase::Dealt, "holds change");
    if (position < 0 || position > 4)
        throw std::out_of_range("no card position " + std::to_string(position));
    bool& held = m_held[static_cast<std::size_t>(position)];
    held = !held;
}

std::vector<std::int16_t> cMultiHandDeal::remainder() const
{
    std::vector<std::int16_t> cards;
    cards.reserve(static_cast<std::size_t>(m_game.rules.cardsInPlay()));
    for (std::int16_t c = 0; c <= m_game.rules.lastCardIndex; ++c) {
        if (m_phase == Phase::Ready || std::find(m_dealt.begin(), m_dealt.end(), c) == m_dealt.end())
            cards.push_back(c);
    }
    return cards;
}

void cMultiHandDeal::draw(const constants::RandomSource& source)
{
    requirePhase(Phase::Dealt, "the hands draw");
    const std::vector<std::int16_t> rest = remainder();
    m_results.clear();
    m_totalWin = 0;
    for (int h = 0; h < m_hands; ++h) {
        m_results.push_back(playHand(source, rest));
        m_totalWin += m_results.back().win;
    }
    m_phase = Phase::Drawn;
}

cMultiHandDeal::HandResult cMultiHandDeal::playHand(const constants::RandomSource& source,
                                                    std::span<const std::int16_t> remainder) const
{
    // Each hand has its own copy of the remainder: what one hand draws is no
    // concern of the next.
    std::array<std::int16_t, 49> pool{};
    std::copy(remainder.begin(), remainder.end(), pool.begin());
    const std::span<std::int16_t> inPlay(pool.data(), remainder.size());

    HandResult result;
    result.cards = m_dealt;
    std::size_t taken = 0;
    for (std::size_t i = 0; i < result.cards.size(); ++i) {
        if (!m_held[i])
            result.cards[i] = takeCard(source, inPlay, taken++);
    }
    result.handName = m_game.nameHand(result.cards);
    // What the table pays per credit at the bet (a five-credit royal pays
    // less below five), times the bet in 32 bits: a player's own table may
    // pay more per credit than fits 16 bits once multiplied.
    result.win = m_game.win(result.handName, m_bet);
    return result;
}

void cMultiHandDeal::requirePhase(Phase phase, const char* what) const
{
    if (m_phase != phase)
        throw std::logic_error(std::string("not the moment: ") + what + (phase == Phase::Dealt
                                                                             ? " only between the deal and the draw"
                                                                             : ""));
}
