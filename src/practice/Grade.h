#pragma once

#include <cstdint>
#include <span>

// The grade of a set of analysed hands: how many holds gave up value, how
// much, and what the play returned against perfect play.
//
// A hand is graded by the values the analysis gives its holds: the value of
// the best hold and of the hold made, in credits back per credit bet, and
// the credits bet on it. Its cost is (best - held) x bet credits.
//
// The sums are kept exactly, in whole units of kUnitsPerCredit: each value
// is rounded once to the unit, so that
//     achieved + lost = perfect
// holds to the unit however many hands are added, in any order.
namespace practice {

__extension__ typedef __int128 cUnits;

// Units of a credit the grade counts in: a trillionth of a credit.
inline constexpr std::int64_t kUnitsPerCredit = 1'000'000'000'000;

// The largest value of a hold, and the largest bet, a hand may have (a
// value beyond them is no game's and is refused).
inline constexpr double kMostValue = 1'000'000.0;
inline constexpr std::int64_t kMostBet = 1'000'000;

// Where a hold counts as an error and as a major one, in credits per credit
// bet given up against the best hold.
struct GradeThresholds {
    // A hold worth less than the best by no more than this is the best
    // (values read back from a file may differ in the last digits).
    double tie = 1e-9;
    // A hold that gives up at least this much (less the tie threshold) is a
    // major error; an error that gives up less is a minor one.
    double major = 0.1;
};

enum class ErrorKind { None, Minor, Major };

// What a hold worth held is, where the best is worth best (per credit bet).
ErrorKind errorKind(double best, double held, const GradeThresholds& thresholds = {});

// One analysed hand.
struct GradedHand {
    double best = 0.0;    // the best hold's value, credits per credit bet
    double held = 0.0;    // the value of the hold made
    std::int64_t bet = 1; // credits bet on the hand
};

struct Grade {
    std::int64_t hands = 0;
    std::int64_t errors = 0;
    std::int64_t majorErrors = 0;
    std::int64_t minorErrors = 0;
    cUnits bet = 0;       // credits bet (whole credits)
    cUnits perfect = 0;   // sum of best x bet, in units
    cUnits achieved = 0;  // sum of held x bet, in units
    cUnits lost = 0;      // sum of (best - held) x bet, in units; achieved + lost == perfect

    // Adds a hand. Throws std::invalid_argument for a value that is not a
    // number, negative or above kMostValue, a bet outside 1..kMostBet, or a
    // hold worth more than the best beyond the tie threshold.
    void add(const GradedHand& hand, const GradeThresholds& thresholds = {});
    // Adds another grade's hands.
    Grade& operator+=(const Grade& other);

    // In credits.
    double creditsLost() const;
    double perfectCredits() const;
    double achievedCredits() const;

    // What the errors cost as a share of what perfect play would have
    // returned (credits lost / perfect credits); 0 without hands.
    double errorRate() const;
    // Per credit bet: what perfect play would have returned, what the holds
    // made did, and what the errors cost (returnAchieved + costOfErrors ==
    // perfectReturn, up to the rounding of the division). 0 without hands.
    double perfectReturn() const;
    double returnAchieved() const;
    double costOfErrors() const;
};

Grade gradeOf(std::span<const GradedHand> hands, const GradeThresholds& thresholds = {});

// A value in units as credits.
double credits(cUnits units);

}  // namespace practice
