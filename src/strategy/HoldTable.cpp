/*
 * Writes every five-card deal of the game's deck once, each with the chart's hold as a bitmask
 * over that line's own cards. holdTableCards fixes the card order: the 52 natural cards by suit
 * and then by rank, then any jokers. writeHoldTable first finds the held bits of the chart's pick
 * for each class of deals. It then walks five-index combinations of that order in lexicographic
 * order. place maps each deal to its class, and the class's held bits are moved onto the positions
 * of the same cards in the line.
 */
#include "strategy/HoldTable.h"

#include "cards/CardNames.h"
#include "cards/Deck.h"
#include "strategy/ChartPlay.h"

#include <string>

namespace strategy {

std::vector<std::int16_t> holdTableCards(const analysis::cPayClasses& game)
{
    std::vector<std::int16_t> cards;
    for (std::int16_t suit = 1; suit <= 4; ++suit) {
        for (std::int16_t rank = 1; rank <= 13; ++rank)
            cards.push_back(constants::deckPosition(rank, suit));
    }
    // Jokers are the indices from kFirstJokerIndex up to, but not including, cardsInPlay. None are
    // added when cardsInPlay does not exceed that index.
    for (std::int16_t joker = constants::kFirstJokerIndex; joker < game.cardsInPlay(); ++joker)
        cards.push_back(joker);
    return cards;
}

std::int64_t writeHoldTable(std::ostream& out, const cDealSet& deals, std::span<const HoldPattern> lines,
                            const std::atomic<bool>* cancel)
{
    const analysis::cPayClasses& game = deals.tables().classes();
    // What the chart keeps in each class of deals, as the class's own cards.
    const auto first = firstLineOfCells(deals, lines);
    std::vector<std::uint8_t> kept;
    kept.reserve(deals.deals().size());
    for (const cDealSet::Deal& deal : deals.deals())
        kept.push_back(deals.holdsOf(deal)[pickHold(deals, first, lines.size(), deal).hold].held);

    const std::vector<std::int16_t> order = holdTableCards(game);
    const auto n = static_cast<int>(order.size());
    std::vector<std::string> names;
    for (std::int16_t card : order)
        names.push_back(constants::cardName(card, constants::CardNameForm::Written));

    std::string buffer;
    buffer.reserve(1 << 20);
    std::int64_t written = 0;
    // The indices stay strictly increasing, so each set of five cards is met exactly once,
    // starting from the first five cards of the order.
    std::array<int, 5> at{0, 1, 2, 3, 4};
    std::array<std::int16_t, 5> cards{};
    while (true) {
        // Cancellation is checked only when the low 16 bits of written are zero: before the first
        // line and then every 65536 lines.
        if ((written & 0xFFFF) == 0 && cancel && cancel->load(std::memory_order_relaxed))
            throw analysis::cCancelled();
        for (std::size_t k = 0; k < 5; ++k)
            cards[k] = order[static_cast<std::size_t>(at[k])];
        const cDealSet::Placement placement = deals.place(cards);
        const std::uint8_t classHold = kept[placement.deal];
        unsigned mask = 0;
        // Bit k of the class hold is moved to the line position i that holds the same card. For
        // example, if bits 0 and 2 are kept and those class cards sit at positions 1 and 4 of the
        // line, the mask is 2 + 16 = 18.
        for (std::size_t k = 0; k < 5; ++k) {
            if (!(classHold & (1u << k)))
                continue;
            for (std::size_t i = 0; i < 5; ++i) {
                if (cards[i] == placement.classCard[k])
                    mask |= 1u << i;
            }
        }
        for (std::size_t k = 0; k < 5; ++k)
            buffer.append(names[static_cast<std::size_t>(at[k])]).push_back(' ');
        buffer.append(std::to_string(mask)).push_back('\n');
        ++written;
        // Flushing near the reserved 1 MiB keeps memory bounded. Whatever is left is written after
        // the loop.
        if (buffer.size() > (1u << 20) - 64) {
            out.write(buffer.data(), static_cast<std::streamsize>(buffer.size()));
            buffer.clear();
        }
        // The next five of the n cards in order.
        int i = 4;
        // This finds the rightmost index that can still grow; index i can reach at most n-5+i.
        // With n = 54, {0,1,2,3,53} gives i = 3 and becomes {0,1,2,4,5}. When every index is at
        // its maximum, the last deal has been written.
        while (i >= 0 && at[static_cast<std::size_t>(i)] == n - 5 + i)
            --i;
        if (i < 0)
            break;
        ++at[static_cast<std::size_t>(i)];
        for (int j = i + 1; j < 5; ++j)
            at[static_cast<std::size_t>(j)] = at[static_cast<std::size_t>(j - 1)] + 1;
    }
    out.write(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    return written;
}

}  // namespace strategy
