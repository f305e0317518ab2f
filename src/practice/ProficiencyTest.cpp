/*
 * Classifies deals by the spread of their hold values and draws the proficiency test from random
 * deals. dealFacts marks a deal as pat, obvious or a decision. drawTest keeps only distinct
 * decisions and thins out the close ones by chance. scoreTest turns the graded answers into a
 * result.
 */
#include "practice/ProficiencyTest.h"

#include "practice/PracticeDeck.h"

#include <algorithm>

namespace practice {

DealFacts dealFacts(const cGame& game, std::span<const std::int16_t, 5> dealt,
                    std::span<const analysis::HoldValue> holds, const TestOptions& options)
{
    DealFacts facts;
    const std::string_view name = game.nameHand(dealt);
    // A hand pays as dealt only if the game names it and the pay table gives that name more than
    // zero per credit.
    facts.pays = !name.empty() && game.payTable.perCredit(name) > 0;
    if (holds.empty())
        return facts;
    const analysis::HoldValue& best = holds.front();
    facts.best = best.ev();
    // The values are exact fractions over one denominator: a tie is a tie.
    const auto lower = std::find_if(holds.begin(), holds.end(),
                                    [&](const analysis::HoldValue& h) { return h.total < best.total; });
    // Example: totals 300, 300 and 240 over 600 give a gap of 60 / 600 = 0.1. When every total is
    // equal there is no lower hold, and gap stays 0.
    if (lower != holds.end())
        facts.gap = static_cast<double>(best.total - lower->total) / static_cast<double>(best.denominator);
    // 0x1f keeps all five positions. Pat is tested first, so it takes precedence over Obvious.
    if (best.held == 0x1f)
        facts.kind = DealKind::Pat;
    else if (!facts.pays && facts.gap >= options.obviousGap)
        facts.kind = DealKind::Obvious;
    return facts;
}

DealFacts dealFacts(const cGame& game, std::span<const std::int16_t, 5> dealt, const TestOptions& options)
{
    const std::vector<analysis::HoldValue> holds = analysis::holdValues(game, dealt);
    return dealFacts(game, dealt, holds, options);
}

std::vector<TestDeal> drawTest(const cGame& game, const constants::RandomSource& random, const TestOptions& options)
{
    std::vector<TestDeal> deals;
    // Every random deal counts as an attempt, including duplicates and deals the chance below
    // turns away.
    for (int attempt = 0; attempt < options.attempts && static_cast<int>(deals.size()) < options.deals; ++attempt) {
        const std::array<std::int16_t, 5> cards = randomDeal(game.rules.lastCardIndex, random);
        if (std::any_of(deals.begin(), deals.end(), [&](const TestDeal& d) { return sameCards(d.dealt, cards); }))
            continue;
        const DealFacts facts = dealFacts(game, cards, options);
        if (facts.kind != DealKind::Decision)
            continue;
        // Example: a gap of 0.03 with fullWeightGap 0.1 gives a weight of 0.3, and the deal is
        // kept when the draw in 0..999 falls below 300. A gap of 0.005 is raised to leastWeight
        // 0.1.
        const double weight =
            options.fullWeightGap > 0 ? std::clamp(facts.gap / options.fullWeightGap, options.leastWeight, 1.0) : 1.0;
        // Taken with the chance of its weight, in thousandths.
        if (weight < 1.0 && static_cast<double>(random(999)) >= weight * 1000.0)
            continue;
        deals.push_back({cards, facts});
    }
    return deals;
}

TestResult scoreTest(std::span<const GradedHand> answers, std::chrono::sys_seconds takenAt,
                     const GradeThresholds& thresholds)
{
    const Grade grade = gradeOf(answers, thresholds);
    TestResult result;
    result.takenAt = takenAt;
    result.deals = grade.hands;
    result.errors = grade.errors;
    result.majorErrors = grade.majorErrors;
    result.minorErrors = grade.minorErrors;
    result.errorRate = grade.errorRate();
    // With no hands, the cost per thousand hands stays 0 instead of dividing by zero.
    if (grade.hands > 0)
        result.creditsPerThousandHands = grade.creditsLost() * 1000.0 / static_cast<double>(grade.hands);
    return result;
}

}  // namespace practice
