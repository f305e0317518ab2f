/*
 * Lists every deal of the game once per suit class. For each set of jokers and each suit class of
 * the remaining natural cards, it builds one ascending representative, weights it by the class's
 * member count and stores its holds. Holds are grouped into cells by their packed facts. Holds no
 * pattern describes are left out, and the rest are stored in tie order with their totals. A key of
 * suit masks and jokers maps each class to its deal, so place can later find any five cards' class
 * and give their cards in the class's suits.
 */
#include "strategy/cDealSet.h"

#include "analysis/Combinatorics.h"
#include "analysis/SuitClasses.h"

#include <algorithm>
#include <bit>
#include <stdexcept>
#include <string>

namespace strategy {

cDealSet::cDealSet(std::shared_ptr<const analysis::cGameTables> tables, const std::atomic<bool>* cancel)
    : m_tables(std::move(tables)), m_vocabulary(m_tables->classes())
{
    const analysis::cPayClasses& pc = m_tables->classes();
    for (int c = 0; c < pc.cardsInPlay(); ++c) {
        if (pc.rank(c) == 0)
            m_jokers.push_back(c);
        else
            m_cardOf[static_cast<std::size_t>(pc.rank(c))][static_cast<std::size_t>(pc.suit(c) - 1)] = c;
    }

    std::unordered_map<std::uint64_t, std::uint32_t> cellOfKey;
    std::vector<bool> describable;
    std::array<HoldFacts, 32> facts;
    std::vector<std::pair<unsigned, Hold>> kept;
    kept.reserve(32);

    // Each bit of js picks one joker; with two jokers there are four sets, and js = 3 leaves three
    // naturals.
    const unsigned jokerSets = 1u << m_jokers.size();
    for (unsigned js = 0; js < jokerSets; ++js) {
        const int naturals = analysis::kHandSize - std::popcount(js);
        if (naturals < 0)
            continue;
        analysis::forEachSuitClass(naturals, [&](const analysis::SuitMasks& masks, int members) {
            // Cancel is only checked when the deal count is a multiple of 1024, which keeps the
            // atomic load off most classes.
            if ((m_deals.size() & 1023) == 0 && cancel && cancel->load(std::memory_order_relaxed))
                throw analysis::cCancelled();
            std::array<int, 5> cards{};
            std::size_t k = 0;
            for (std::size_t suit = 0; suit < 4; ++suit) {
                // Bit r-1 of a mask stands for rank r, so countr_zero + 1 gives the rank; bits &=
                // bits - 1 clears the lowest bit.
                for (unsigned bits = masks[suit]; bits; bits &= bits - 1)
                    cards[k++] = m_cardOf[static_cast<std::size_t>(std::countr_zero(bits) + 1)][suit];
            }
            for (std::size_t j = 0; j < m_jokers.size(); ++j) {
                if (js & (1u << j))
                    cards[k++] = m_jokers[j];
            }
            // The sort makes hold bits, totals and facts all refer to ascending card positions.
            std::sort(cards.begin(), cards.end());
            const analysis::cGameTables::Deal read = m_tables->readAscending(cards);
            const auto totals = m_tables->holdTotals(read);
            readHolds(m_vocabulary, cards, read.handClass, facts);

            Deal deal;
            for (std::size_t i = 0; i < 5; ++i)
                deal.cards[i] = static_cast<std::int8_t>(cards[i]);
            deal.members = members;
            deal.best = *std::max_element(totals.begin(), totals.end());
            deal.firstHold = static_cast<std::uint32_t>(m_holds.size());
            kept.clear();
            for (unsigned held = 0; held < 32; ++held) {
                const std::uint64_t key = packFacts(facts[held]);
                // try_emplace hands out the next cell index only when a key is new, so each cell's
                // describability is worked out once.
                auto [at, isNew] = cellOfKey.try_emplace(key, static_cast<std::uint32_t>(m_cells.size()));
                if (isNew) {
                    m_cells.push_back(facts[held]);
                    describable.push_back(!patternsFor(facts[held], m_vocabulary).empty());
                }
                if (!describable[at->second])
                    continue;
                Hold hold;
                hold.total = totals[held];
                hold.cell = at->second;
                hold.held = static_cast<std::uint8_t>(held);
                kept.emplace_back(tieRanks(m_vocabulary, cards, held), hold);
            }
            // Lower tie ranks come first, then the larger total, then the lower hold bits, so the
            // order is total and the same on every run.
            std::sort(kept.begin(), kept.end(), [](const auto& a, const auto& b) {
                if (a.first != b.first)
                    return a.first < b.first;
                if (a.second.total != b.second.total)
                    return a.second.total > b.second.total;
                return a.second.held < b.second.held;
            });
            for (const auto& entry : kept)
                m_holds.push_back(entry.second);
            deal.holdCount = static_cast<std::uint32_t>(kept.size());
            m_classOfKey.emplace(classKey(masks, js), static_cast<std::uint32_t>(m_deals.size()));
            m_deals.push_back(deal);
            m_dealCount += members;
            // perfectTotal weights each class's best hold by how many deals it stands for.
            m_perfectTotal += members * deal.best;
            return true;
        });
    }
    // A shortfall here means some deals fell into no class, or into more than one.
    if (m_dealCount != m_tables->dealCount())
        throw std::logic_error("the suit classes do not cover every deal");
}

std::uint64_t cDealSet::classKey(const std::array<unsigned, 4>& suitMasks, unsigned jokers) const
{
    // Jokers go to the high bits and each suit mask takes 13 bits: jokers 1 with masks {1,0,0,0}
    // gives ((1 << 13) | 1) << 39.
    std::uint64_t key = jokers;
    for (unsigned mask : suitMasks)
        key = (key << 13) | mask;
    return key;
}

cDealSet::Placement cDealSet::place(std::span<const std::int16_t, 5> cards) const
{
    const analysis::cPayClasses& pc = m_tables->classes();
    std::array<unsigned, 4> masks{};
    unsigned jokers = 0;
    for (std::int16_t c : cards) {
        if (c < 0 || c >= pc.cardsInPlay())
            throw std::invalid_argument("card " + std::to_string(c) + " is not in the game's deck");
        if (pc.rank(c) == 0) {
            for (std::size_t j = 0; j < m_jokers.size(); ++j) {
                if (m_jokers[j] == c)
                    jokers |= 1u << j;
            }
        } else {
            // A card given twice sets the same bit again, so the masks then hold fewer than five
            // cards and no class key matches.
            masks[static_cast<std::size_t>(pc.suit(c) - 1)] |= 1u << (pc.rank(c) - 1);
        }
    }
    // Suits by their masks, largest first: the class's suit j is the deal's suit order[j].
    std::array<int, 4> order{0, 1, 2, 3};
    // Putting the masks in falling order makes deals that differ only by which suit is which reach
    // the same key; stable_sort keeps equal masks in suit order.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return masks[static_cast<std::size_t>(a)] > masks[static_cast<std::size_t>(b)];
    });
    std::array<unsigned, 4> sorted{};
    for (std::size_t j = 0; j < 4; ++j)
        sorted[j] = masks[static_cast<std::size_t>(order[j])];
    const auto found = m_classOfKey.find(classKey(sorted, jokers));
    if (found == m_classOfKey.end())
        throw std::invalid_argument("five distinct cards of the game were not given");
    Placement placement;
    placement.deal = found->second;
    const Deal& deal = m_deals[found->second];
    for (std::size_t k = 0; k < 5; ++k) {
        const int c = deal.cards[k];
        // A natural card of the class keeps its rank and moves to the deal's suit order[class
        // suit]; jokers stay as they are.
        placement.classCard[k] =
            static_cast<std::int16_t>(pc.rank(c) == 0 ? c
                                                      : m_cardOf[static_cast<std::size_t>(pc.rank(c))]
                                                                [static_cast<std::size_t>(order[static_cast<std::size_t>(pc.suit(c) - 1)])]);
    }
    return placement;
}

}  // namespace strategy
