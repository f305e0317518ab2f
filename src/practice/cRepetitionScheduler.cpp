/*
 * Runs the Leitner schedule of a practice deck on a clock that counts answers. answer moves a card
 * between boxes and sets the clock value at which it is due. next reads those cards to choose what
 * to show. Only answer advances the clock, so a deal falls due only as other deals are answered.
 */
#include "practice/cRepetitionScheduler.h"

#include <algorithm>
#include <stdexcept>

namespace practice {

cRepetitionScheduler::cRepetitionScheduler(const std::vector<double>& weights, constants::RandomSource random,
                                           Spacing spacing)
    : m_random(std::move(random)), m_spacing(std::move(spacing))
{
    for (double weight : weights)
        m_cards.push_back(Card{std::max(weight, 0.0), 0, 0, false, false});
}

cRepetitionScheduler::cRepetitionScheduler(std::vector<Card> cards, std::int64_t answered,
                                           constants::RandomSource random, Spacing spacing)
    : m_cards(std::move(cards)), m_clock(answered), m_random(std::move(random)), m_spacing(std::move(spacing))
{
}

std::optional<std::size_t> cRepetitionScheduler::next()
{
    // The seen deal due first: earliest, then lower box, then dearer, then first.
    const auto sooner = [this](std::size_t a, std::size_t b) {
        const Card& x = m_cards[a];
        const Card& y = m_cards[b];
        if (x.due != y.due)
            return x.due < y.due;
        if (x.box != y.box)
            return x.box < y.box;
        if (x.weight != y.weight)
            return x.weight > y.weight;
        return a < b;
    };
    std::optional<std::size_t> first;
    std::vector<std::size_t> unseen;
    for (std::size_t i = 0; i < m_cards.size(); ++i) {
        const Card& card = m_cards[i];
        if (card.learned)
            continue;
        if (!card.seen)
            unseen.push_back(i);
        else if (!first || sooner(i, *first))
            first = i;
    }
    // A seen deal wins only once the clock has reached its due value. With wrongGap 2, a deal
    // answered wrong at clock 5 is due at 7, after two more answers.
    if (first && m_cards[*first].due <= m_clock)
        return first;
    // With nothing unseen, this returns the seen deal due soonest, or nothing when every deal is
    // learned.
    if (unseen.empty())
        return first;

    // An unseen deal, the dearer the likelier; alike when none has a weight.
    double total = 0.0;
    for (std::size_t i : unseen)
        total += m_cards[i].weight;
    // Without a random source, the first unseen deal in deck order is shown.
    if (!m_random)
        return unseen.front();
    // A fraction in [0, 1) from two draws of 15 bits.
    const double fraction =
        (static_cast<double>(m_random(32767)) * 32768.0 + static_cast<double>(m_random(32767))) / (32768.0 * 32768.0);
    // Without weights, each unseen deal is equally likely. min keeps the index in range if the
    // product rounds up to the size.
    if (total <= 0.0)
        return unseen[std::min(unseen.size() - 1, static_cast<std::size_t>(fraction * static_cast<double>(unseen.size())))];
    // Walks the unseen deals, subtracting each weight. Example: weights 2, 0 and 1 with fraction
    // 0.8 give a point of 2.4, then 0.4, 0.4 and -0.6, so the third deal is picked. A deal of zero
    // weight is never picked here.
    double point = fraction * total;
    for (std::size_t i : unseen) {
        point -= m_cards[i].weight;
        if (point < 0.0 && m_cards[i].weight > 0.0)
            return i;
    }
    // Rounding left the point at the very end: the last deal with a weight.
    for (auto it = unseen.rbegin(); it != unseen.rend(); ++it) {
        if (m_cards[*it].weight > 0.0)
            return *it;
    }
    return unseen.back();
}

void cRepetitionScheduler::answer(std::size_t deal, bool right)
{
    Card& card = m_cards.at(deal);
    // The clock advances before due is set, so every gap counts from this answer.
    ++m_clock;
    card.seen = true;
    if (!right) {
        card.box = 0;
        card.due = m_clock + m_spacing.wrongGap;
        return;
    }
    const std::size_t box = static_cast<std::size_t>(card.box);
    // A right answer when box equals the number of gaps ends the card's schedule; no due value is
    // set.
    if (box >= m_spacing.rightGaps.size()) {
        card.learned = true;
        return;
    }
    // Example with gaps 4, 10 and 25: a right answer in box 0 at clock 7 sets due to 11 and box to
    // 1.
    card.due = m_clock + m_spacing.rightGaps[box];
    ++card.box;
}

std::size_t cRepetitionScheduler::learnedCount() const
{
    return static_cast<std::size_t>(std::count_if(m_cards.begin(), m_cards.end(), [](const Card& c) { return c.learned; }));
}

}  // namespace practice
