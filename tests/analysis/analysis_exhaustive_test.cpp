// Every hand of every game: the naming tables against cHandEvaluator and
// cCashier. Then all 32 holds of random deals of every game against the plain
// count of every draw: a hold ends in exactly the five-card hands whose
// overlap with the deal is the held cards, so one pass over every hand of the
// deck, each paid as the evaluator names it, adds up the draws of all 32 holds.

#include "AnalysisTestSupport.h"

#include "analysis/Analysis.h"
#include "analysis/Combinatorics.h"
#include "cards/Deck.h"
#include "evaluation/GameCatalogue.h"
#include "payouts/PayTables.h"
#include "evaluation/cHandEvaluator.h"
#include "payouts/cCashier.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

using namespace constants;

namespace {

constexpr int kRandomDeals = 200;
constexpr int kReportLimit = 20;

class ExhaustiveAnalysis : public ::testing::TestWithParam<std::int32_t> {};

TEST_P(ExhaustiveAnalysis, TablesAgreeWithTheEvaluatorForEveryHandAndEveryDraw)
{
    const std::int32_t code = GetParam();
    buildDeck();
    selectGame(kJacksOrBetter);
    const auto tables = analysis::gameTables(constants::designedGame(code));
    const analysis::cPayClasses& classes = tables->classes();

    // Pays at the maximum bet of every hand, by colex rank, as the evaluator
    // names it and the cashier pays it with the game selected.
    selectGame(code);
    const int n = lastCardIndex + 1;
    ASSERT_EQ(classes.cardsInPlay(), n);
    cHandEvaluator evaluator;
    evaluator.HE_Initialize();
    const cCashier cashier;
    std::vector<std::int16_t> pays;
    pays.reserve(static_cast<std::size_t>(analysis::choose(n, 5)));
    int wrong = 0;
    std::array<std::int16_t, 5> c{};
    for (c[4] = 4; c[4] < n; ++c[4])
    for (c[3] = 3; c[3] < c[4]; ++c[3])
    for (c[2] = 2; c[2] < c[3]; ++c[2])
    for (c[1] = 1; c[1] < c[2]; ++c[1])
    for (c[0] = 0; c[0] < c[1]; ++c[0]) {
        std::array<std::int16_t, 5> hand = c;
        const std::string_view name = evaluator.evaluateHand(hand);
        const std::int16_t pay = cashier.payout(name, kMaxBet);
        const int cls = classes.classOf(c);
        if ((classes.className(cls) != name || classes.classPay(cls) != pay) && ++wrong <= kReportLimit) {
            ADD_FAILURE() << "hand " << describeHold(code, c, 31) << ": evaluator \"" << name << "\" pays " << pay
                          << ", table \"" << classes.className(cls) << "\" pays " << classes.classPay(cls);
        }
        pays.push_back(pay);
    }
    selectGame(kJacksOrBetter);
    EXPECT_EQ(wrong, 0);
    ASSERT_EQ(static_cast<std::int64_t>(pays.size()), analysis::choose(n, 5));

    std::mt19937 random(static_cast<unsigned>(code));
    std::vector<std::int16_t> pool(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        pool[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(i);
    const int left = n - 5;
    for (int round = 0; round < kRandomDeals; ++round) {
        std::shuffle(pool.begin(), pool.end(), random);
        const std::array<std::int16_t, 5> deal{pool[0], pool[1], pool[2], pool[3], pool[4]};
        std::array<unsigned, 54> bit{};
        for (std::size_t i = 0; i < 5; ++i)
            bit[static_cast<std::size_t>(deal[i])] = 1u << i;

        std::array<std::int64_t, 32> total{};
        std::array<std::int64_t, 32> draws{};
        std::size_t rank = 0;
        for (int e = 4; e < n; ++e)
        for (int d = 3; d < e; ++d)
        for (int cc = 2; cc < d; ++cc)
        for (int b = 1; b < cc; ++b) {
            const unsigned upper = bit[static_cast<std::size_t>(e)] | bit[static_cast<std::size_t>(d)] |
                                   bit[static_cast<std::size_t>(cc)] | bit[static_cast<std::size_t>(b)];
            for (int a = 0; a < b; ++a, ++rank) {
                const unsigned held = upper | bit[static_cast<std::size_t>(a)];
                total[held] += pays[rank];
                ++draws[held];
            }
        }

        const auto values = analysis::holdValues(constants::designedGame(code), deal);
        for (const auto& v : values) {
            const int drawn = 5 - analysis::kSubsetSize[v.held];
            ASSERT_EQ(draws[v.held], analysis::choose(left, drawn));
            EXPECT_EQ(v.total * draws[v.held] * kMaxBet, total[v.held] * v.denominator)
                << "deal " << describeHold(code, deal, 31) << " holding " << describeHold(code, deal, v.held);
        }
    }
}

std::string gameLabel(const ::testing::TestParamInfo<std::int32_t>& info)
{
    std::string label;
    for (char ch : findGame(info.param)->name) {
        if (ch != ' ')
            label.push_back(ch);
    }
    return label;
}

INSTANTIATE_TEST_SUITE_P(AllGames, ExhaustiveAnalysis,
                         ::testing::Values(kJacksOrBetter, kTensOrBetter, kBonusPoker, kDoubleBonusPoker, kJokerPoker,
                                           kDoubleJokerPoker, kDeucesWild, kDeucesAndJoker),
                         gameLabel);

}  // namespace
