// Returns at a progressive royal meter, the break-even meter and the holds
// that change as the meter rises: against a published figure, against the
// same game built with the meter as its royal's pay, and against the shape
// every such return must have (non-decreasing, convex).

#include "analysis/Analysis.h"
#include "analysis/RoyalMeter.h"
#include "analysis/SuitClasses.h"
#include "cards/Deck.h"
#include "evaluation/GameCatalogue.h"
#include "paytables/PayVariants.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <set>

using namespace constants;

namespace {

__extension__ typedef __int128 Wide;

cGame variantGame(std::int32_t code, std::string_view name)
{
    const paytables::PayVariant* variant = paytables::findVariant(code, name);
    if (!variant)
        throw std::logic_error("no variant " + std::string(name));
    return paytables::gameOf(*variant);
}

// The same table with another royal pay per credit.
cGame withRoyal(std::int32_t code, std::string_view name, std::int16_t royal)
{
    const paytables::PayVariant* variant = paytables::findVariant(code, name);
    std::vector<std::int16_t> pays(variant->pays.begin(), variant->pays.end());
    pays[0] = royal;
    return paytables::gameWith(code, pays, variant->fiveCreditRoyal());
}

// n1/d1 compared with n2/d2 (positive denominators).
int compare(std::int64_t n1, std::int64_t d1, std::int64_t n2, std::int64_t d2)
{
    const Wide left = static_cast<Wide>(n1) * d2;
    const Wide right = static_cast<Wide>(n2) * d1;
    return left < right ? -1 : (left > right ? 1 : 0);
}

Wide lcm(Wide a, Wide b)
{
    Wide x = a, y = b;
    while (y != 0) {
        const Wide r = x % y;
        x = y;
        y = r;
    }
    return a / x * b;
}

// True when the return at a meter, cash-back included, is at least 100 %.
bool breaksEven(const analysis::MeterReturn& r)
{
    return static_cast<Wide>(r.numerator) * 1'000'000 >=
           static_cast<Wide>(1'000'000 - r.cashBack.millionths) * r.denominator;
}

class RoyalMeter : public ::testing::Test {
protected:
    static void SetUpTestSuite() { buildDeck(); }

    static const cGame& eightFive()
    {
        static const cGame game = variantGame(kJacksOrBetter, "8/5");
        return game;
    }
};

// A quarter machine's $2,200 royal is 8,800 credits at five credits, 1,760
// per credit: the usual 8/5 strategy returns 99.68 %, the strategy
// re-optimised for the meter 100.08 %. The figures are cut to two decimals:
// perfect 8/5 play returns 99.6883 % there, the re-optimised play 100.0825 %.
TEST_F(RoyalMeter, PublishedEightFiveJacksAtAMeterOf1760)
{
    const auto model = analysis::royalMeterModel(eightFive());
    EXPECT_EQ(model->baseMeter(), analysis::RoyalMeter::perCredit(800));
    const analysis::MeterReturn r = model->returnAt(analysis::RoyalMeter::perCredit(1760));
    EXPECT_EQ(std::floor(r.value * 10000), 10008);
    EXPECT_EQ(std::floor(r.baseStrategyValue * 10000), 9968);
    EXPECT_EQ(r.value, analysis::returnAtRoyalMeter(eightFive(), analysis::RoyalMeter::perCredit(1760)).value);
}

// At a whole meter the re-optimised return is exactly the return of the game
// whose table pays the meter for the royal; at the table's own pay both
// returns are the game's return.
TEST_F(RoyalMeter, ExactlyTheGameThatPaysTheMeter)
{
    struct Case {
        std::int32_t game;
        std::string_view variant;
        std::int16_t meter;
    };
    const std::vector<Case> cases{
        {kJacksOrBetter, "8/5", 1760},
        {kJacksOrBetter, "8/5", 4000},
        {kJacksOrBetter, "9/6", 250},
        {kDeucesWild, "not so ugly", 1200},
        {kJokerPoker, "20/7/5", 2500},
        {kDoubleJokerPoker, "9/5", 1500},
    };
    for (const Case& c : cases) {
        const std::string label = std::string(nameOfGame(c.game)) + " " + std::string(c.variant) + " at " +
                                  std::to_string(c.meter);
        const cGame base = variantGame(c.game, c.variant);
        const auto model = analysis::royalMeterModel(base);
        const analysis::GameReturn own = analysis::gameReturn(base);
        const analysis::MeterReturn atBase = model->returnAt(model->baseMeter());
        EXPECT_EQ(compare(atBase.numerator, atBase.denominator, own.numerator, own.denominator), 0) << label;
        EXPECT_EQ(atBase.baseStrategyNumerator, atBase.numerator) << label;

        const cGame raised = withRoyal(c.game, c.variant, c.meter);
        const analysis::GameReturn direct = analysis::gameReturnKeepingNoTables(raised);
        const analysis::MeterReturn r = model->returnAt(analysis::RoyalMeter::perCredit(c.meter));
        EXPECT_EQ(compare(r.numerator, r.denominator, direct.numerator, direct.denominator), 0) << label;
        EXPECT_LE(compare(r.baseStrategyNumerator, r.denominator, r.numerator, r.denominator), 0) << label;
    }
}

// The base strategy at a meter, worked out the plain way: each deal's best
// hold at the table's own pay, valued with the tables of the game that pays
// the meter.
TEST_F(RoyalMeter, BaseStrategyPlayedAtTheMeter)
{
    const cGame raised = withRoyal(kJacksOrBetter, "8/5", 2000);
    const analysis::cGameTables baseTables(std::make_shared<const analysis::cPayClasses>(eightFive()));
    const analysis::cGameTables raisedTables(std::make_shared<const analysis::cPayClasses>(raised));
    std::int64_t total = 0;
    analysis::forEachDealClass(baseTables.classes(), [&](const std::array<int, 5>& cards, int members) {
        const auto deal = baseTables.readAscending(cards);
        const unsigned held = analysis::bestHold(baseTables, deal, baseTables.holdTotals(deal), {});
        total += members * raisedTables.holdTotals(raisedTables.readAscending(cards))[held];
    });
    const analysis::MeterReturn r =
        analysis::royalMeterModel(eightFive())->returnAt(analysis::RoyalMeter::perCredit(2000));
    EXPECT_EQ(compare(r.baseStrategyNumerator, r.denominator, total,
                      raisedTables.dealCount() * raisedTables.holdDenominator()),
              0);
}

// The re-optimised return never falls as the meter rises, and rises ever
// faster (convex); the base strategy's return is a line under it that
// touches it at the table's own pay.
TEST_F(RoyalMeter, ReturnIsNonDecreasingAndConvexInTheMeter)
{
    for (const auto& [code, name] : std::vector<std::pair<std::int32_t, std::string_view>>{
             {kJacksOrBetter, "8/5"}, {kDeucesWild, "full pay"}, {kDoubleJokerPoker, "9/5"}}) {
        const auto model = analysis::royalMeterModel(variantGame(code, name));
        // Steps of 13.7 credits from 0 to 10,000, and the fine steps around
        // the published meter.
        std::vector<std::int64_t> meters;
        for (std::int64_t t = 0; t <= analysis::kMaxRoyalMeter.tenths; t += 137)
            meters.push_back(t);
        for (std::int64_t t = 17550; t <= 17650; ++t)
            meters.push_back(t);
        std::sort(meters.begin(), meters.end());
        std::vector<analysis::MeterReturn> r;
        for (std::int64_t t : meters)
            r.push_back(model->returnAt(analysis::RoyalMeter{t}));
        for (std::size_t i = 0; i < r.size(); ++i) {
            EXPECT_LE(compare(r[i].baseStrategyNumerator, r[i].denominator, r[i].numerator, r[i].denominator), 0)
                << name << " at " << meters[i];
            if (i == 0)
                continue;
            EXPECT_LE(compare(r[i - 1].numerator, r[i - 1].denominator, r[i].numerator, r[i].denominator), 0)
                << name << " at " << meters[i];
            if (i + 1 == r.size())
                continue;
            // The slope before a meter is at most the slope after it:
            // (F1 - F0) / (m1 - m0) <= (F2 - F1) / (m2 - m1).
            const Wide m0 = meters[i - 1], m1 = meters[i], m2 = meters[i + 1];
            // Exactly: over the common denominator of the three fractions.
            const Wide lcd = lcm(lcm(r[i - 1].denominator, r[i].denominator), r[i + 1].denominator);
            const Wide f0 = static_cast<Wide>(r[i - 1].numerator) * (lcd / r[i - 1].denominator);
            const Wide f1 = static_cast<Wide>(r[i].numerator) * (lcd / r[i].denominator);
            const Wide f2 = static_cast<Wide>(r[i + 1].numerator) * (lcd / r[i + 1].denominator);
            EXPECT_LE((f1 - f0) * (m2 - m1), (f2 - f1) * (m1 - m0)) << name << " at " << meters[i];
        }
    }
}

// The break-even meter is the least tenth of a credit at which the return,
// cash-back included, reaches 100 %.
TEST_F(RoyalMeter, BreakEvenIsTheLeastMeterThatReaches100Percent)
{
    const std::vector<std::pair<std::int32_t, std::string_view>> tables{
        {kJacksOrBetter, "8/5"},  {kJacksOrBetter, "9/6"},     {kJacksOrBetter, "7/5"},
        {kBonusPoker, "6/5"},     {kDeucesWild, "full pay"},   {kDeucesWild, "not so ugly"},
        {kJokerPoker, "20/7/5"},  {kDoubleJokerPoker, "9/5"},
    };
    for (const auto& [code, name] : tables) {
        const auto model = analysis::royalMeterModel(variantGame(code, name));
        std::optional<analysis::RoyalMeter> previous;
        for (const std::int64_t millionths : {0, 2'500, 5'000, 10'000}) {
            const analysis::CashBack cashBack{millionths};
            const std::string label = std::string(nameOfGame(code)) + " " + std::string(name) + " cash-back " +
                                      std::to_string(millionths);
            const std::optional<analysis::RoyalMeter> meter = model->breakEven(cashBack);
            ASSERT_TRUE(meter) << label;
            EXPECT_TRUE(breaksEven(model->returnAt(*meter, cashBack))) << label;
            if (meter->tenths > 0) {
                EXPECT_FALSE(breaksEven(model->returnAt(analysis::RoyalMeter{meter->tenths - 1}, cashBack))) << label;
            }
            // More cash-back never asks for a higher meter.
            if (previous) {
                EXPECT_LE(*meter, *previous) << label;
            }
            previous = meter;
        }
    }
    // A game past 100 % at its own pay breaks even below it; 8/5 needs more,
    // and less than the 1,760 where it returns 100.08 %.
    EXPECT_LT(*analysis::breakEvenRoyalMeter(variantGame(kDeucesWild, "full pay")),
              analysis::RoyalMeter::perCredit(800));
    EXPECT_GT(*analysis::breakEvenRoyalMeter(eightFive()), analysis::RoyalMeter::perCredit(800));
    EXPECT_LT(*analysis::breakEvenRoyalMeter(eightFive()), analysis::RoyalMeter::perCredit(1760));
    // Everything back: any meter will do.
    EXPECT_EQ(analysis::breakEvenRoyalMeter(eightFive(), analysis::CashBack{1'000'000}), analysis::RoyalMeter{0});
}

// Every turning point of 8/5 up to a meter of 2,000: the new hold is worth at
// least as much as the old at its meter and no more a tenth below, the
// values taken from the games that pay 800 and 2,000 for the royal through
// the library's own hold values.
TEST_F(RoyalMeter, TurningPointsOfEightFiveUpTo2000)
{
    const auto points = analysis::royalTurningPoints(eightFive(), analysis::RoyalMeter::perCredit(2000));
    ASSERT_FALSE(points.empty());
    const cGame high = withRoyal(kJacksOrBetter, "8/5", 2000);
    std::set<std::pair<std::string, std::int64_t>> seen;
    std::int64_t last = 8000;
    bool suitedOverHigh = false;
    for (const analysis::TurningPoint& point : points) {
        EXPECT_GT(point.meter.tenths, 8000) << point.description;
        EXPECT_LE(point.meter.tenths, 20000) << point.description;
        EXPECT_GE(point.meter.tenths, last) << point.description;
        last = point.meter.tenths;
        EXPECT_TRUE(seen.insert({point.description, point.meter.tenths}).second) << point.description;
        EXPECT_NE(point.hold, point.over);
        EXPECT_GT(point.deals, 0);
        const auto low = analysis::holdValues(eightFive(), point.cards);
        const auto top = analysis::holdValues(high, point.cards);
        // The value at a meter in tenths, times 12,000 and over the common
        // denominator: 800 and 2,000 are 8,000 and 20,000 tenths.
        const auto value = [&](std::uint8_t held, std::int64_t tenths) {
            Wide lo = 0, hi = 0;
            for (const auto& v : low)
                lo = v.held == held ? v.total : lo;
            for (const auto& v : top)
                hi = v.held == held ? v.total : hi;
            return lo * (20000 - tenths) + hi * (tenths - 8000);
        };
        EXPECT_GE(value(point.hold, point.meter.tenths), value(point.over, point.meter.tenths)) << point.description;
        EXPECT_LE(value(point.hold, point.meter.tenths - 1), value(point.over, point.meter.tenths - 1))
            << point.description;
        suitedOverHigh = suitedOverHigh || point.description.find("suited over") != std::string::npos;
    }
    EXPECT_TRUE(suitedOverHigh) << "suited high cards gain on the royal";
    // A meter below the table's pay lists the same kind of change the other
    // way round: holds played above the meter that the table's pay prefers.
    const auto below = analysis::royalTurningPoints(eightFive(), analysis::RoyalMeter::perCredit(500));
    for (const analysis::TurningPoint& point : below) {
        EXPECT_GT(point.meter.tenths, 5000);
        EXPECT_LE(point.meter.tenths, 8000);
    }
}

TEST_F(RoyalMeter, DescribesAClassAsAPlayerReadsIt)
{
    const auto points = analysis::royalTurningPoints(eightFive(), analysis::RoyalMeter::perCredit(4000));
    // Every description names the new hold's cards, then the others, then
    // the two holds.
    for (const analysis::TurningPoint& point : points) {
        const auto colon = point.description.find(": ");
        ASSERT_NE(colon, std::string::npos) << point.description;
        EXPECT_NE(point.description.find(" over ", colon), std::string::npos) << point.description;
    }
    const auto found = std::find_if(points.begin(), points.end(), [](const analysis::TurningPoint& p) {
        return p.description.find(": Q T suited over A Q") != std::string::npos;
    });
    ASSERT_NE(found, points.end());
    EXPECT_EQ(found->description.substr(0, 1), "Q");
    EXPECT_NE(found->description.find(" with A"), std::string::npos) << found->description;
}

TEST_F(RoyalMeter, RefusesWhatItCannotAnswer)
{
    const auto model = analysis::royalMeterModel(eightFive());
    EXPECT_THROW(model->returnAt(analysis::RoyalMeter{-1}), std::invalid_argument);
    EXPECT_THROW(model->returnAt(analysis::RoyalMeter{analysis::kMaxRoyalMeter.tenths + 1}), std::invalid_argument);
    EXPECT_NO_THROW(model->returnAt(analysis::kMaxRoyalMeter));
    const cGame noRoyal{eightFive().rules, cPayTable{{"Four of a Kind", 25}, {"Full House", 8}}};
    EXPECT_THROW(analysis::royalMeterModel(noRoyal), std::invalid_argument);

    std::atomic<bool> cancel{true};
    const analysis::cGameTables tables(std::make_shared<const analysis::cPayClasses>(eightFive()));
    EXPECT_THROW(analysis::cRoyalMeterModel(tables, &cancel), analysis::cCancelled);
    EXPECT_THROW(analysis::turningPoints(tables, analysis::RoyalMeter::perCredit(2000), &cancel),
                 analysis::cCancelled);
}

}  // namespace
