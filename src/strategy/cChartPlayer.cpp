/*
 * Plays a chart against one deal. Each call reads the deal through the game tables, works out the
 * facts of all 32 holds in ascending card order, and finds for each hold the first chart line it
 * fits. choose keeps the hold whose line comes earliest, and lineOf turns a player's hold from the
 * caller's card order into ascending order before looking it up. Neither call changes the player.
 */
#include "strategy/cChartPlayer.h"

#include "strategy/HoldFacts.h"

#include <stdexcept>
#include <tuple>

namespace strategy {
namespace {

// Earlier lines win: the scan stops at the first line the hold fits, so the result is that line's
// index, or -1 when none fits.
int firstLine(const std::vector<HoldPattern>& lines, const HoldFacts& facts, const cGameVocabulary& game)
{
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (fits(lines[i], facts, game))
            return static_cast<int>(i);
    }
    return -1;
}

}  // namespace

// The null check sits in the initializer because m_vocabulary is built from the tables right after
// m_tables, which is declared first; a null pointer throws before anything is read.
cChartPlayer::cChartPlayer(std::shared_ptr<const analysis::cGameTables> tables, std::vector<HoldPattern> lines)
    : m_tables(std::move(tables)), m_vocabulary(m_tables ? m_tables->classes() : throw std::invalid_argument("no tables")),
      m_lines(std::move(lines))
{
}

cChartPlayer::Choice cChartPlayer::choose(std::span<const std::int16_t, 5> cards) const
{
    const analysis::cGameTables::Deal deal = m_tables->readDeal(cards);
    std::array<HoldFacts, 32> facts;
    readHolds(m_vocabulary, deal.card, deal.handClass, facts);
    const auto totals = m_tables->holdTotals(deal);

    unsigned best = 0;
    int bestLine = -1;
    std::tuple<int, unsigned, std::int64_t> bestKey{};
    for (unsigned held = 0; held < 32; ++held) {
        const int line = firstLine(m_lines, facts[held], m_vocabulary);
        if (line < 0)
            continue;
        // The deciding line first, then the chart's tie order.
        const std::tuple<int, unsigned, std::int64_t> key{line, tieRanks(m_vocabulary, deal.card, held), -totals[held]};
        // The bestLine test takes the first fitting hold outright, since bestKey starts zeroed and
        // would otherwise beat it; the negated total makes the larger total the smaller key.
        if (bestLine < 0 || key < bestKey) {
            best = held;
            bestLine = line;
            bestKey = key;
        }
    }
    Choice choice;
    choice.line = bestLine;
    // held is in ascending order here and givenOrder turns it back into bits of the caller's
    // cards; with no fitting line nothing is kept.
    choice.held = bestLine < 0 ? 0 : static_cast<std::uint8_t>(analysis::cGameTables::givenOrder(deal, best));
    return choice;
}

int cChartPlayer::lineOf(std::span<const std::int16_t, 5> cards, std::uint8_t held) const
{
    if (held > 31)
        throw std::invalid_argument("a hold names five cards at most");
    const analysis::cGameTables::Deal deal = m_tables->readDeal(cards);
    // deal.from[k] is the caller's index of ascending card k, so a held bit there becomes bit k,
    // the index facts uses.
    unsigned ascending = 0;
    for (std::size_t k = 0; k < 5; ++k) {
        if (held & (1u << deal.from[k]))
            ascending |= 1u << k;
    }
    std::array<HoldFacts, 32> facts;
    readHolds(m_vocabulary, deal.card, deal.handClass, facts);
    return firstLine(m_lines, facts[ascending], m_vocabulary);
}

}  // namespace strategy
