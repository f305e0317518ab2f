#pragma once

#include "analysis/Analysis.h"
#include "cards/Random.h"
#include "payouts/cGame.h"
#include "practice/Grade.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

// The proficiency test: a number of deals of one game drawn at random but
// weighted toward the decisions that matter, answered without hints, and
// its result.
namespace practice {

// What kind of decision a deal asks for.
enum class DealKind {
    // The best hold keeps all five cards: a made hand played as dealt.
    Pat,
    // The dealt cards pay nothing as dealt, and the best hold is worth at
    // least TestOptions::obviousGap more than every hold of lower value: no
    // made hand tempts the player away from it, and nothing else comes close.
    Obvious,
    // Anything else: a decision the test asks.
    Decision,
};

struct TestOptions {
    int deals = 50;
    // Credits per credit bet by which the best hold beats every other for
    // a deal that pays nothing to be obvious.
    double obviousGap = 1.0;
    // A decision whose best hold beats the next by at least this much
    // (credits per credit bet, a major error's cost) is always taken; a
    // closer one is taken with the chance gap / fullWeightGap, but at
    // least leastWeight, so close calls still come up, less often.
    double fullWeightGap = 0.1;
    double leastWeight = 0.1;
    // Random deals tried before the test makes do with fewer deals.
    int attempts = 100000;
};

// What a deal asks.
struct DealFacts {
    DealKind kind = DealKind::Decision;
    double best = 0.0;   // the best hold's value, credits per credit bet
    double gap = 0.0;    // by how much it beats the best hold of lower value (0 when every hold ties)
    bool pays = false;   // whether the five cards pay as dealt
};

// The facts of a deal of game (holds: analysis::holdValues of the deal,
// best first).
DealFacts dealFacts(const cGame& game, std::span<const std::int16_t, 5> dealt,
                    std::span<const analysis::HoldValue> holds, const TestOptions& options = {});
DealFacts dealFacts(const cGame& game, std::span<const std::int16_t, 5> dealt, const TestOptions& options = {});

// A deal of the test.
struct TestDeal {
    std::array<std::int16_t, 5> dealt{};
    DealFacts facts;
};

// The test's deals: random deals of game (random draws the cards and the
// chances), none pat or obvious, none dealt twice, each taken with the
// chance of its weight. options.deals of them, or fewer when
// options.attempts deals were tried first.
std::vector<TestDeal> drawTest(const cGame& game, const constants::RandomSource& random,
                               const TestOptions& options = {});

// The result of a test taken.
struct TestResult {
    std::chrono::sys_seconds takenAt{};  // when it was taken, UTC
    std::string game;                    // the game's name
    std::string payTable;                // the pay table's name; empty for the designed one
    std::int64_t deals = 0;              // deals answered
    std::int64_t errors = 0;
    std::int64_t majorErrors = 0;
    std::int64_t minorErrors = 0;
    double errorRate = 0.0;              // credits lost over what perfect play returns, a fraction
    double creditsPerThousandHands = 0.0;  // what the holds would cost over 1,000 hands at the test's bet
};

// The result of answers (the best hold's value and the answer's, with the
// bet the test is played at, the same for every deal), taken at takenAt.
// Throws as Grade::add does.
TestResult scoreTest(std::span<const GradedHand> answers, std::chrono::sys_seconds takenAt,
                     const GradeThresholds& thresholds = {});

}  // namespace practice
