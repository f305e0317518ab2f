#pragma once

// What a progressive royal meter and a slot club's cash-back make of a game.
//
// A progressive machine pays the royal flush, at five credits, what its meter
// shows instead of the table's pay. For one hold of one deal the expected
// return is linear in that pay M: a + b·M, b being how likely the hold is to
// end in a royal flush. The best hold of the deal follows the upper envelope
// of its 32 lines, so the game's return under play re-optimised for M, the
// sum of those envelopes over every deal, is a convex, piecewise-linear,
// non-decreasing function of M. cRoyalMeterModel works out its pieces once
// per game, from the game's tables (a single pass over the deals, as for the
// return); after that the return at any meter and the least meter at which
// the game breaks even are exact and take microseconds.
//
// Meters are the royal's pay per credit at five credits in tenths of a
// credit (a 4,400-credit royal at five credits is 880.0 per credit, 8800
// tenths); cash-back is a share of the money played given back, in
// millionths, added to every return.

#include "analysis/cGameTables.h"

#include <array>
#include <atomic>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace analysis {

// The royal flush's pay per credit bet at five credits, in tenths of a credit.
struct RoyalMeter {
    std::int64_t tenths = 0;

    static constexpr RoyalMeter perCredit(std::int64_t credits) { return RoyalMeter{credits * 10}; }
    double credits() const { return static_cast<double>(tenths) / 10.0; }
    auto operator<=>(const RoyalMeter&) const = default;
};

// The meters the model answers for: 0 to 10,000 per credit, the largest pay
// a line of a table may have.
inline constexpr RoyalMeter kMaxRoyalMeter = RoyalMeter::perCredit(10000);

// A slot club's cash-back: the share of the money played that comes back,
// in millionths (0.5 % is 5,000).
struct CashBack {
    std::int64_t millionths = 0;

    double rate() const { return static_cast<double>(millionths) / 1e6; }
    auto operator<=>(const CashBack&) const = default;
};

// The return of a game at a royal meter.
struct MeterReturn {
    RoyalMeter meter;
    CashBack cashBack;
    // Credits back per credit bet at five credits before the cash-back,
    // exactly: numerator / denominator, in lowest terms together.
    std::int64_t numerator = 0;              // play re-optimised for the meter
    std::int64_t baseStrategyNumerator = 0;  // the holds that are best at the table's own royal pay
    std::int64_t denominator = 1;
    // The same with the cash-back added.
    double value = 0;
    double baseStrategyValue = 0;
};

// A deal whose best hold changes as the meter rises: from `meter` up (until
// a later turning point of the same deal), `hold` is worth more than `over`,
// below it `over` is played. Every deal that differs from `cards` only by a
// permutation of the suits turns alike.
struct TurningPoint {
    RoyalMeter meter;
    // One deal of the class, deck positions: the cards of `hold` first, then
    // the others, each part from the highest rank down.
    std::array<std::int16_t, 5> cards{};
    std::uint8_t hold = 0;  // bit i: cards[i] is held
    std::uint8_t over = 0;
    std::int64_t deals = 0;  // how many deals the class has
    // As a player reads it: "Q♥ T♥ with A♣ 6♠ 3♥: Q T suited over A Q";
    // change is its part after the colon, the same for every deal that
    // changes alike: "Q T suited over A Q".
    std::string description;
    std::string change;
};

// The turning points of one kind of change ("Q T suited over A Q"), from
// the first meter at which one of its deals changes to the last.
struct TurningChange {
    std::string change;
    RoyalMeter first;
    RoyalMeter last;
    std::int64_t classes = 0;  // turning points
    std::int64_t deals = 0;    // the deals of their classes
};

// The return of one game as a function of its royal meter, made from its
// tables. Immutable once made; any number of threads may ask at once.
class cRoyalMeterModel {
public:
    // One pass over every deal of the game (about as long as the game's
    // return). Throws std::invalid_argument for a table without a royal
    // flush line (cPayTable::royalRow), cCancelled when cancel becomes true
    // before it is done.
    explicit cRoyalMeterModel(const cGameTables& tables, const std::atomic<bool>* cancel = nullptr);

    // The table's own royal pay at five credits.
    RoyalMeter baseMeter() const { return m_baseMeter; }

    // The return at a meter, with the play re-optimised for it and with the
    // base table's perfect play. Throws std::invalid_argument for a meter
    // below 0 or above kMaxRoyalMeter.
    MeterReturn returnAt(RoyalMeter meter, CashBack cashBack = {}) const;

    // The least meter, to a tenth of a credit, at which perfect play returns
    // at least 100 % less the cash-back; 0 when even a royal paying nothing
    // does, nothing when no meter up to kMaxRoyalMeter does.
    std::optional<RoyalMeter> breakEven(CashBack cashBack = {}) const;

    // The places between 0 and kMaxRoyalMeter where the return's slope
    // changes (some deal's best hold changes).
    std::size_t breakpoints() const { return m_pieces.size(); }

private:
    // From the meter p/q per credit on (up to the next piece), the return is
    // (sumA + sumB · M) / (dealCount · holdDenominator).
    struct Piece {
        std::int64_t p = 0;
        std::int64_t q = 1;
        std::int64_t sumA = 0;
        std::int64_t sumB = 0;
    };
    // The piece that holds the meter (tenths); -1 for the one from 0.
    std::ptrdiff_t pieceAt(std::int64_t tenths) const;

    RoyalMeter m_baseMeter;
    std::int64_t m_denominator = 1;  // dealCount · holdDenominator
    std::int64_t m_startA = 0;       // the sums from a meter of 0
    std::int64_t m_startB = 0;
    std::int64_t m_baseA = 0;        // the sums of the base table's best holds
    std::int64_t m_baseB = 0;
    std::vector<Piece> m_pieces;     // by meter
};

// The deals whose best hold changes between the table's own royal pay and
// the given meter (on either side of it), with the meter at which each
// changes, in order of meter, then of description. Holds are chosen as
// everywhere (HoldRanking.h): at a meter where two are worth the same, the
// one kept by the ranking's further rules is played. One pass over every
// deal. Throws as cRoyalMeterModel does, and std::invalid_argument for a
// meter outside 0 .. kMaxRoyalMeter.
std::vector<TurningPoint> turningPoints(const cGameTables& tables, RoyalMeter meter,
                                        const std::atomic<bool>* cancel = nullptr);

// The turning points grouped by their change, in order of first meter, then
// of change.
std::vector<TurningChange> groupByChange(const std::vector<TurningPoint>& points);

// The class of the pay table's royal flush line; throws
// std::invalid_argument for a table without one.
int royalClass(const cPayClasses& classes);

}  // namespace analysis
