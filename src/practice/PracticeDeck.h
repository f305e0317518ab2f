#pragma once

#include "cards/Random.h"
#include "practice/Grade.h"
#include "strategy/cChartPlayer.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

// The deals a player practises: the player's own costly holds (the journal)
// and fresh deals of the chart lines the player holds wrong most, each
// weighted by what getting it wrong cost. Every deal is of one game (one
// set of rules and one pay table); cards are deck positions of that game.
namespace practice {

// A hand the player held, with the analysis's values of its holds.
struct PlayedHold {
    std::int64_t id = 0;                    // the hand's id in the history; 0 for none
    std::array<std::int16_t, 5> dealt{};
    std::uint8_t held = 0;                  // bit i: dealt[i] kept
    double best = 0.0;                      // the best hold's value, credits per credit bet
    double value = 0.0;                     // the value of the hold made
    std::int64_t bet = 1;

    // What the hold gave up per credit bet.
    double cost() const { return best - value; }
};

// A chart line and what holding its deals wrong cost the player.
struct LineMisses {
    int line = -1;              // index into the chart's lines
    std::int64_t errors = 0;    // hands it decided that were held wrong
    double cost = 0.0;          // their cost added up, credits per credit bet

    double meanCost() const { return errors > 0 ? cost / static_cast<double>(errors) : 0.0; }
};

// The lines that decide the deals the player held wrong (errorKind not
// None), dearest first (then the more errors, then the earlier line).
// Deals that no line describes are left out.
std::vector<LineMisses> linesMissed(const strategy::cChartPlayer& chart, std::span<const PlayedHold> hands,
                                    const GradeThresholds& thresholds = {});

// A deal to practise.
struct PracticeDeal {
    std::array<std::int16_t, 5> dealt{};
    double weight = 0.0;       // what holding it wrong costs, credits per credit bet
    int line = -1;             // the chart line that decides it; -1 when unknown or none
    std::int64_t fromHand = 0; // the history's hand it is, 0 for a deal drawn for its line
};

struct DeckOptions {
    std::size_t fromJournal = 20;   // the dearest distinct deals of the journal
    std::size_t lines = 3;          // the lines missed most ...
    std::size_t dealsPerLine = 3;   // ... each with this many fresh deals
    int attemptsPerLine = 20000;    // random deals tried to find a line's deals
    GradeThresholds thresholds;
};

// The deck: the journal's dearest distinct deals held wrong (by cost per
// credit bet, dearest first), then for each of the lines missed most
// (linesMissed over played) fresh random deals that line decides, weighted
// by the line's mean cost, none dealt twice. chart may be null (then no
// lines: the journal alone, with lines unknown). lastCardIndex is the
// game's last deck position; random draws the fresh deals.
std::vector<PracticeDeal> buildDeck(std::span<const PlayedHold> journal, std::span<const PlayedHold> played,
                                    const strategy::cChartPlayer* chart, std::int16_t lastCardIndex,
                                    const constants::RandomSource& random, const DeckOptions& options = {});

// Five different deck positions 0..lastCardIndex drawn with random. Throws
// std::out_of_range for a draw outside the deck, std::runtime_error for a
// source that keeps drawing cards already dealt.
std::array<std::int16_t, 5> randomDeal(std::int16_t lastCardIndex, const constants::RandomSource& random);

// Whether two deals hold the same cards, in any order.
bool sameCards(const std::array<std::int16_t, 5>& a, const std::array<std::int16_t, 5>& b);

}  // namespace practice
