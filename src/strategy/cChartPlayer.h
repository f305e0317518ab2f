#pragma once

#include "analysis/cGameTables.h"
#include "strategy/HoldPattern.h"
#include "strategy/cGameVocabulary.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace strategy {

// A chart at the table: for one deal, what the chart keeps and which line
// says so, and which line a player's own hold follows. Holds that fit the
// deciding line alike are told apart as everywhere else: the lower cards
// first, then the more valuable hold. Immutable once made; any thread may
// ask it.
class cChartPlayer {
public:
    cChartPlayer(std::shared_ptr<const analysis::cGameTables> tables, std::vector<HoldPattern> lines);

    struct Choice {
        std::uint8_t held = 0;  // bit i: cards[i] is kept
        int line = -1;          // index of the deciding line; -1 when no line describes the deal
    };
    // Cards are deck indices of the game; throws std::invalid_argument for
    // a card outside the game's deck or a card given twice.
    Choice choose(std::span<const std::int16_t, 5> cards) const;

    // The first line the hold fits (bit i: cards[i] kept); -1 for none.
    int lineOf(std::span<const std::int16_t, 5> cards, std::uint8_t held) const;

    const std::vector<HoldPattern>& lines() const { return m_lines; }
    const cGameVocabulary& vocabulary() const { return m_vocabulary; }

private:
    std::shared_ptr<const analysis::cGameTables> m_tables;
    cGameVocabulary m_vocabulary;
    std::vector<HoldPattern> m_lines;
};

}  // namespace strategy
