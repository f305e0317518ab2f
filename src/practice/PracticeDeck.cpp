/*
 * Builds the practice deck from graded holds. linesMissed groups the hands held wrong by the chart
 * line that decides each one. buildDeck first takes the journal's dearest distinct mistakes, then
 * asks randomDeal for fresh deals that the most-missed lines decide. sameCards compares deals in
 * any card order, and it is what keeps every deal in the deck distinct. Without a chart the deck
 * holds the journal's mistakes alone.
 */
#include "practice/PracticeDeck.h"

#include <algorithm>
#include <map>
#include <stdexcept>

namespace practice {

std::vector<LineMisses> linesMissed(const strategy::cChartPlayer& chart, std::span<const PlayedHold> hands,
                                    const GradeThresholds& thresholds)
{
    // An ordered map keys the totals by line, so the vector built from it starts in line order,
    // and the stable sort below keeps the earlier line first when cost and errors are equal.
    std::map<int, LineMisses> byLine;
    for (const PlayedHold& hand : hands) {
        if (errorKind(hand.best, hand.value, thresholds) == ErrorKind::None)
            continue;
        const int line = chart.choose(hand.dealt).line;
        // A hand that no chart line describes comes back with a negative line and is left out of
        // every total.
        if (line < 0)
            continue;
        LineMisses& misses = byLine[line];
        misses.line = line;
        ++misses.errors;
        misses.cost += hand.cost();
    }
    std::vector<LineMisses> out;
    for (const auto& [line, misses] : byLine)
        out.push_back(misses);
    std::stable_sort(out.begin(), out.end(), [](const LineMisses& a, const LineMisses& b) {
        if (a.cost != b.cost)
            return a.cost > b.cost;
        return a.errors > b.errors;
    });
    return out;
}

std::array<std::int16_t, 5> randomDeal(std::int16_t lastCardIndex, const constants::RandomSource& random)
{
    // Five distinct positions need at least positions 0..4, so lastCardIndex must be 4 or more.
    if (lastCardIndex < 4)
        throw std::invalid_argument("a deck of fewer than five cards");
    std::array<std::int16_t, 5> dealt{};
    for (std::size_t i = 0; i < dealt.size(); ++i) {
        std::int16_t card = 0;
        int draws = 0;
        do {
            // A source that keeps drawing the same cards would never end.
            if (++draws > 10000)
                throw std::runtime_error("the random source draws no five different cards");
            // The source returns a position in 0..lastCardIndex. The loop draws again while the
            // card is already among the i cards dealt so far, and the limit of 10000 draws applies
            // to each card separately.
            card = random(lastCardIndex);
            if (card < 0 || card > lastCardIndex)
                throw std::out_of_range("the random source drew outside the deck");
        } while (std::find(dealt.begin(), dealt.begin() + static_cast<std::ptrdiff_t>(i), card) !=
                 dealt.begin() + static_cast<std::ptrdiff_t>(i));
        dealt[i] = card;
    }
    return dealt;
}

bool sameCards(const std::array<std::int16_t, 5>& a, const std::array<std::int16_t, 5>& b)
{
    // Sorting copies makes the order of the five cards irrelevant without touching the callers'
    // arrays.
    std::array<std::int16_t, 5> x = a;
    std::array<std::int16_t, 5> y = b;
    std::sort(x.begin(), x.end());
    std::sort(y.begin(), y.end());
    return x == y;
}

std::vector<PracticeDeal> buildDeck(std::span<const PlayedHold> journal, std::span<const PlayedHold> played,
                                    const strategy::cChartPlayer* chart, std::int16_t lastCardIndex,
                                    const constants::RandomSource& random, const DeckOptions& options)
{
    std::vector<PracticeDeal> deck;
    // The lambda captures deck by reference, so it also sees the deals pushed below. Each check
    // scans the whole deck and sorts two copies for every comparison.
    const auto dealt = [&deck](const std::array<std::int16_t, 5>& cards) {
        return std::any_of(deck.begin(), deck.end(), [&](const PracticeDeal& d) { return sameCards(d.dealt, cards); });
    };

    // The journal's holds held wrong, dearest per credit bet first.
    std::vector<const PlayedHold*> costly;
    for (const PlayedHold& hold : journal) {
        if (errorKind(hold.best, hold.value, options.thresholds) != ErrorKind::None)
            costly.push_back(&hold);
    }
    // The sort is stable, so journal holds of equal cost keep their journal order.
    std::stable_sort(costly.begin(), costly.end(),
                     [](const PlayedHold* a, const PlayedHold* b) { return a->cost() > b->cost(); });
    for (const PlayedHold* hold : costly) {
        // Only journal deals are in the deck at this point, so this caps them at fromJournal.
        if (deck.size() >= options.fromJournal)
            break;
        if (dealt(hold->dealt))
            continue;
        // Without a chart the line is -1, and the function returns right after this loop.
        const int line = chart ? chart->choose(hold->dealt).line : -1;
        deck.push_back({hold->dealt, hold->cost(), line, hold->id});
    }
    if (!chart)
        return deck;

    // Fresh deals of the lines missed most.
    const std::vector<LineMisses> misses = linesMissed(*chart, played, options.thresholds);
    for (std::size_t m = 0; m < misses.size() && m < options.lines; ++m) {
        std::size_t found = 0;
        // attemptsPerLine bounds the random search, so a line that is rarely dealt can end with
        // fewer than dealsPerLine deals, or with none.
        for (int attempt = 0; attempt < options.attemptsPerLine && found < options.dealsPerLine; ++attempt) {
            const std::array<std::int16_t, 5> cards = randomDeal(lastCardIndex, random);
            if (chart->choose(cards).line != misses[m].line || dealt(cards))
                continue;
            // Fresh deals take the line's mean cost as their weight and 0 as fromHand.
            deck.push_back({cards, misses[m].meanCost(), misses[m].line, 0});
            ++found;
        }
    }
    return deck;
}

}  // namespace practice
