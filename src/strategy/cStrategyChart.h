#pragma once

#include "strategy/HoldPattern.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace strategy {

// The two lengths of chart made for every game and pay table: a short one
// to learn first and a full one that plays close to perfectly.
enum class Tier : std::uint8_t { Short, Full };
std::string_view tierName(Tier tier);  // "short", "full"
std::optional<Tier> tierNamed(std::string_view name);

// One line of a chart.
struct ChartLine {
    HoldPattern pattern;
    std::string name;          // in plain words, for the game it was made for
    std::int64_t decides = 0;  // deals (of cStrategyChart::deals) on which this line decides the hold
};

// A strategy chart of one game and pay table with its exact return: every
// possible deal played by the chart, each line's share of the deals, and
// the same figures for perfect play beside them. A value: copy it freely,
// share it between threads.
class cStrategyChart {
public:
    Tier tier = Tier::Full;
    std::string game;                 // the game's name as the player sees it
    std::uint64_t fingerprint = 0;    // of the game's hands and pays (strategy::fingerprintOf)
    std::vector<ChartLine> lines;     // in order; the first that fits decides
    std::int64_t undecided = 0;       // deals no line describes (drawn to from nothing)

    // Credits returned per credit bet (the same at every bet), as exact fractions
    // over one denominator (every deal times the hold values' denominator).
    std::int64_t total = 0;
    std::int64_t perfectTotal = 0;
    std::int64_t denominator = 1;
    std::int64_t deals = 0;           // every possible deal, counted one by one

    double returnRate() const;        // e.g. 0.99543...
    double perfectRate() const;
    // What playing the chart instead of perfectly costs: points of return
    // (0.0009 means 99.5430 % instead of 99.5439 %), and credits per 1,000
    // hands bet at 5 credits.
    double costPoints() const;
    double costPer1000Hands() const;
    // How often a line decides the hand (0..1).
    double frequency(std::size_t line) const;

    std::vector<HoldPattern> patterns() const;
};

}  // namespace strategy
