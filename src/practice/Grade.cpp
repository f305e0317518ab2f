/*
 * Grades analysed hands by rounding each hold's value once to whole units and summing value times
 * bet in 128-bit integers, so the totals stay exact. Grade::add checks a hand, classifies its cost
 * through errorKind and adds to the counts and sums. gradeOf runs a sequence through add, and the
 * ratios are divided out only when read.
 */
#include "practice/Grade.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace practice {

namespace {

std::int64_t unitsOf(double value)
{
    // The bound also caps the product at 1e6 × 1e12 = 1e18 units, within int64, so llround cannot
    // overflow; NaN fails isfinite.
    if (!std::isfinite(value) || value < 0.0 || value > kMostValue)
        throw std::invalid_argument("a hold's value of " + std::to_string(value) + " credits per credit bet is no game's");
    return std::llround(value * static_cast<double>(kUnitsPerCredit));
}

double ratio(cUnits numerator, cUnits denominator)
{
    // An empty grade has zero denominators, so its ratios read 0.
    if (denominator == 0)
        return 0.0;
    // Both exact integers; the quotient is rounded once, as long double.
    return static_cast<double>(static_cast<long double>(numerator) / static_cast<long double>(denominator));
}

}  // namespace

ErrorKind errorKind(double best, double held, const GradeThresholds& thresholds)
{
    const double given = best - held;
    // Example with the defaults: best 1.0, held 0.9 gives about 0.1 less a rounding, and adding
    // 1e-9 reaches 0.1, so Major.
    if (!(given > thresholds.tie))
        return ErrorKind::None;
    // A cost of exactly the threshold, as a difference of two values, may
    // come out a rounding below it: the tie threshold allows for that too.
    return given + thresholds.tie >= thresholds.major ? ErrorKind::Major : ErrorKind::Minor;
}

void Grade::add(const GradedHand& hand, const GradeThresholds& thresholds)
{
    // All checks run before any count changes, so a refused hand leaves the grade unchanged.
    const std::int64_t best = unitsOf(hand.best);
    const std::int64_t held = unitsOf(hand.held);
    if (hand.bet < 1 || hand.bet > kMostBet)
        throw std::invalid_argument("a bet of " + std::to_string(hand.bet) + " credits is no hand's");
    if (hand.held - hand.best > thresholds.tie)
        throw std::invalid_argument("a hold worth more than the best hold");
    ++hands;
    switch (errorKind(hand.best, hand.held, thresholds)) {
    case ErrorKind::None: break;
    case ErrorKind::Minor: ++errors, ++minorErrors; break;
    case ErrorKind::Major: ++errors, ++majorErrors; break;
    }
    bet += hand.bet;
    perfect += cUnits{best} * hand.bet;
    achieved += cUnits{held} * hand.bet;
    // lost comes from the rounded units, so achieved + lost equals perfect exactly; 1e18 × 1e6
    // fits in 128 bits.
    lost += cUnits{best - held} * hand.bet;
}

Grade& Grade::operator+=(const Grade& other)
{
    hands += other.hands;
    errors += other.errors;
    majorErrors += other.majorErrors;
    minorErrors += other.minorErrors;
    bet += other.bet;
    perfect += other.perfect;
    achieved += other.achieved;
    lost += other.lost;
    return *this;
}

double credits(cUnits units)
{
    return ratio(units, kUnitsPerCredit);
}

double Grade::creditsLost() const { return credits(lost); }
double Grade::perfectCredits() const { return credits(perfect); }
double Grade::achievedCredits() const { return credits(achieved); }
double Grade::errorRate() const { return ratio(lost, perfect); }
// One hand with best 0.99 and bet 5 gives 4.95e12 / 5e12 = 0.99.
double Grade::perfectReturn() const { return ratio(perfect, bet * kUnitsPerCredit); }
double Grade::returnAchieved() const { return ratio(achieved, bet * kUnitsPerCredit); }
double Grade::costOfErrors() const { return ratio(lost, bet * kUnitsPerCredit); }

Grade gradeOf(std::span<const GradedHand> hands, const GradeThresholds& thresholds)
{
    Grade grade;
    for (const GradedHand& hand : hands)
        grade.add(hand, thresholds);
    return grade;
}

}  // namespace practice
