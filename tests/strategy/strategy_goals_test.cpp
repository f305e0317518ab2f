// Every designed table and catalogue variant: its short and full chart
// made and played on every deal, checked against the goals charts are
// made for, and against the best each table's charts have reached where a
// goal is still out of reach (so a change that makes a chart worse fails).
// About a minute in an optimized build: labelled exhaustive.

#include "cards/Deck.h"
#include "evaluation/GameCatalogue.h"
#include "paytables/PayVariants.h"
#include "strategy/Strategy.h"

#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>

using namespace constants;

namespace {

// Cost against perfect play, points of return: a natural game's full chart
// within 0.01 and its short chart (at most 15 lines) within 0.08; a wild
// game's within 0.02 and 0.10 (at most 20 lines).
constexpr double kFullNatural = 0.01, kShortNatural = 0.08, kFullWild = 0.02, kShortWild = 0.10;

struct Case {
    std::int32_t game;
    const char* table;
    // The most each chart may cost: the goal, or where the charts do not
    // reach it yet the best they reached (a little above, for rounding).
    double shortCeiling;
    double fullCeiling;
};

void PrintTo(const Case& c, std::ostream* out)
{
    *out << nameOfGame(c.game) << " " << c.table;
}

// 0 stands for the goal.
const Case kCases[] = {
    {kJacksOrBetter, "9/6", 0, 0},
    {kJacksOrBetter, "9/5", 0.0870, 0},
    {kJacksOrBetter, "8/6", 0, 0.0204},
    {kJacksOrBetter, "8/5", 0.0901, 0},
    {kJacksOrBetter, "7/5", 0.0932, 0},
    {kJacksOrBetter, "6/5", 0.0922, 0},
    {kTensOrBetter, "as designed", 0.0999, 0},
    {kTensOrBetter, "6/5", 0.0944, 0.0104},
    {kBonusPoker, "8/5", 0.1139, 0},
    {kBonusPoker, "7/5", 0.1150, 0},
    {kBonusPoker, "6/5", 0.1213, 0},
    {kDoubleBonusPoker, "10/7", 0.2794, 0.0117},
    {kDoubleBonusPoker, "9/7", 0.3364, 0.0106},
    {kDoubleBonusPoker, "9/6", 0.2689, 0.0191},
    {kJokerPoker, "as designed", 0.2441, 0},
    {kJokerPoker, "20/7/5", 0.2173, 0},
    {kJokerPoker, "17/7/5", 0.2303, 0},
    {kDoubleJokerPoker, "9/5", 0.4092, 0.0277},
    {kDoubleJokerPoker, "8/5", 0.4100, 0.0301},
    {kDeucesWild, "full pay", 0.1294, 0.0425},
    {kDeucesWild, "not so ugly", 0.3167, 0.0442},
    {kDeucesAndJoker, "full pay", 0.2879, 0.0477},
    {kDeucesAndJoker, "3/3/2", 0.3308, 0.0505},
    {kBonusPokerDeluxe, "9/6", 0.1105, 0.0228},
    {kBonusPokerDeluxe, "8/6", 0.1131, 0.0220},
    {kAcesAndFaces, "8/5", 0.1108, 0},
    {kDoubleDoubleBonusPoker, "10/6", 0.2838, 0.0297},
    {kDoubleDoubleBonusPoker, "9/6", 0.2936, 0.0298},
    {kDoubleDoubleBonusPoker, "9/5", 0.3339, 0},
    {kTripleDoubleBonusPoker, "9/7", 0.7779, 0},
    {kLooseDeuces, "17/10", 0.2102, 0.0407},
};

TEST(ChartGoals, EveryCatalogueTableHasACase)
{
    std::set<std::pair<std::int32_t, std::string>> cases;
    for (const Case& c : kCases) {
        EXPECT_NE(paytables::findVariant(c.game, c.table), nullptr) << c.game << " " << c.table;
        cases.emplace(c.game, c.table);
    }
    for (const paytables::PayVariant& variant : paytables::catalogue())
        EXPECT_TRUE(cases.contains({variant.gameCode, std::string(variant.name)})) << variant.gameCode << " " << variant.name;
}

class ChartGoalsOf : public ::testing::TestWithParam<Case> {};

TEST_P(ChartGoalsOf, ChartsPlayCloseToPerfect)
{
    buildDeck();
    const Case& c = GetParam();
    const cGame game = paytables::gameOf(*paytables::findVariant(c.game, c.table));
    const strategy::cDealSet deals(strategy::tablesOf(game));
    const bool wild = deals.vocabulary().hasWildCards();
    const auto charts = strategy::generateCharts(deals, strategy::titleOf(game));
    const strategy::cStrategyChart& shortChart = charts[0];
    const strategy::cStrategyChart& fullChart = charts[1];

    EXPECT_LE(shortChart.lines.size(), wild ? 20u : 15u);
    const double shortGoal = wild ? kShortWild : kShortNatural;
    const double fullGoal = wild ? kFullWild : kFullNatural;
    // A ceiling above the goal is a goal not reached yet, never a looser goal.
    if (c.shortCeiling != 0)
        EXPECT_GT(c.shortCeiling, shortGoal);
    if (c.fullCeiling != 0)
        EXPECT_GT(c.fullCeiling, fullGoal);
    EXPECT_LE(shortChart.costPoints(), c.shortCeiling != 0 ? c.shortCeiling : shortGoal);
    EXPECT_LE(fullChart.costPoints(), c.fullCeiling != 0 ? c.fullCeiling : fullGoal);
    EXPECT_GE(fullChart.returnRate(), shortChart.returnRate());
    for (const strategy::cStrategyChart* chart : {&shortChart, &fullChart}) {
        EXPECT_EQ(chart->undecided, 0);
        EXPECT_EQ(chart->lines.back().name, "Draw five new cards");
        std::set<std::string> names;
        for (const strategy::ChartLine& line : chart->lines) {
            EXPECT_LE(line.name.size(), strategy::cGameVocabulary::kLongestName) << line.name;
            EXPECT_TRUE(names.insert(line.name).second) << "two lines read alike: " << line.name;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Catalogue, ChartGoalsOf, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             std::string name = std::string(nameOfGame(info.param.game)) + "_" + info.param.table;
                             for (char& ch : name) {
                                 if (!std::isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             }
                             return name;
                         });

}  // namespace
