#pragma once

#include "cards/Random.h"

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace practice {

// When each deal of a practice deck comes back: spaced repetition counted
// in deals answered (Leitner boxes).
//
// Every deal starts unseen, in box 0. A wrong answer puts it back in box 0
// and brings it back after wrongGap other deals; a right answer moves it up
// a box and brings it back after the gap of the box it left (rightGaps[0]
// after the first right answer in a row, rightGaps[1] after the second,
// ...), later and later; a right answer after the last gap climbs out of
// the last box: the deal is learned and does not come back (with three gaps,
// four right answers in a row). A wrong answer on the way starts it over.
//
// next() shows, in this order: the deal most overdue (the earliest due; of
// those the lower box, then the dearer, then the first in the deck); when
// none is due, an unseen deal, picked at random weighted by its weight; when
// every deal has been seen and none is due, the one due soonest. Nothing
// once every deal is learned. The random source is the only chance in it,
// so a seeded source repeats a session exactly.
class cRepetitionScheduler {
public:
    struct Spacing {
        int wrongGap = 2;                    // other deals before a wrong one returns
        std::vector<int> rightGaps{4, 10, 25};  // the same after each right answer in a row
    };

    // Where one deal stands.
    struct Card {
        double weight = 0.0;
        int box = 0;               // right answers in a row
        std::int64_t due = 0;      // the deal number it comes back at
        bool seen = false;
        bool learned = false;
    };

    // One card per deal of the deck, weights as the deck gives them.
    cRepetitionScheduler(const std::vector<double>& weights, constants::RandomSource random, Spacing spacing);
    explicit cRepetitionScheduler(const std::vector<double>& weights, constants::RandomSource random)
        : cRepetitionScheduler(weights, std::move(random), Spacing{}) {}
    // Carries on from cards and a count of answers kept from before.
    cRepetitionScheduler(std::vector<Card> cards, std::int64_t answered, constants::RandomSource random,
                         Spacing spacing);

    // The index of the deal to show now; nothing when every deal is learned.
    std::optional<std::size_t> next();
    // Records the answer to a deal and counts it. Throws std::out_of_range
    // for an index outside the deck.
    void answer(std::size_t deal, bool right);

    const std::vector<Card>& cards() const { return m_cards; }
    std::int64_t answered() const { return m_clock; }
    std::size_t learnedCount() const;
    bool allLearned() const { return learnedCount() == m_cards.size(); }

private:
    std::vector<Card> m_cards;
    std::int64_t m_clock = 0;
    constants::RandomSource m_random;
    Spacing m_spacing;
};

}  // namespace practice
