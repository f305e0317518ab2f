// Bankroll figures: the published figures of 9/6 Jacks or Better under
// their own conditions, the distributions and chains against play dealt
// card by card and against the deals drawn at random, certain ruin, and the
// bankroll a risk asks for being the least that does.

#include "analysis/Analysis.h"
#include "bankroll/Bankroll.h"
#include "evaluation/GameCatalogue.h"
#include "paytables/PayVariants.h"
#include "strategy/ChartPlay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <numeric>
#include <random>
#include <vector>

namespace {

cGame jacks(std::string_view variant)
{
    return paytables::gameOf(*paytables::findVariant(constants::kJacksOrBetter, variant));
}

// A shared fixture: the one- and three-hand results of 9/6 Jacks or Better.
class Bankroll : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_one = std::make_unique<bankroll::DealResults>(bankroll::perfectPlay(jacks("9/6"), 1));
        s_three = std::make_unique<bankroll::DealResults>(bankroll::perfectPlay(jacks("9/6"), 3));
    }
    static const bankroll::DealResults& one() { return *s_one; }
    static const bankroll::DealResults& three() { return *s_three; }

private:
    static inline std::unique_ptr<bankroll::DealResults> s_one;
    static inline std::unique_ptr<bankroll::DealResults> s_three;
};

// Draws a deal's result at random from a distribution.
class cSampler {
public:
    explicit cSampler(const bankroll::Distribution& d) : m_lowest(d.lowest)
    {
        double sum = 0;
        for (double p : d.probability)
            m_upTo.push_back(sum += p);
    }
    std::int64_t operator()(std::mt19937_64& random) const
    {
        const double u = std::uniform_real_distribution<double>(0, m_upTo.back())(random);
        const auto at = std::upper_bound(m_upTo.begin(), m_upTo.end(), u) - m_upTo.begin();
        return m_lowest + std::min<std::int64_t>(at, static_cast<std::int64_t>(m_upTo.size()) - 1);
    }

private:
    std::int64_t m_lowest;
    std::vector<double> m_upTo;
};

// Whether a share seen in `trials` agrees with p within four standard errors.
void expectWithin(double seen, double p, int trials, const char* what)
{
    const double error = std::sqrt(std::max(p * (1 - p), 1e-6) / trials);
    EXPECT_NEAR(seen, p, 4 * error) << what;
}

// The published figures of 9/6 Jacks or Better, one unit a bet of five
// credits, to the precision they are published with.
TEST_F(Bankroll, PublishedFiguresOfNineSixJacks)
{
    const auto& play = one();
    EXPECT_NEAR(play.returnRate(), 0.995439, 5e-7);
    // With 1 % cash-back: 1,092 bets for a 50 % lifetime risk, 7,256 for 1 %.
    const double r = bankroll::ruinRoot(play, 0.01);
    EXPECT_EQ(std::lround(std::log(0.5) / std::log(r)), 1092);
    EXPECT_EQ(std::lround(std::log(0.01) / std::log(r)), 7256);
    // As whole bets, the least bankroll that keeps within the risk.
    EXPECT_EQ(bankroll::bankrollForLifetimeRisk(play, 0.01, 0.5), 1093);
    EXPECT_EQ(bankroll::bankrollForLifetimeRisk(play, 0.01, 0.01), 7256);
    EXPECT_NEAR(bankroll::lifetimeRuin(play, 0.01, 1092).probability, 0.5, 1e-4);
    EXPECT_NEAR(bankroll::lifetimeRuin(play, 0.01, 7256).probability, 0.01, 1e-5);

    // A single hand loses 54 %, pushes 21 % and wins the rest (published as
    // 25 %, the remainder of the other two as whole percents).
    const double lose = play.results.at(-1);
    const double push = play.results.at(0);
    EXPECT_EQ(std::floor(lose * 100), 54);
    EXPECT_EQ(std::floor(push * 100), 21);
    // The rest, 24.0 %, is published as 100 - 54 - 21: within the two
    // roundings of those.
    EXPECT_NEAR(1 - lose - push, 0.25, 0.02);
    EXPECT_NEAR(play.results.total(), 1.0, 1e-12);

    // 600 hands without cash-back end behind about 62 % of the time and
    // ahead about 37 %.
    const bankroll::SessionOutcome session = bankroll::sessionOutcome(play, 0, 600);
    EXPECT_NEAR(session.lose, 0.62, 0.01);
    EXPECT_NEAR(session.win, 0.37, 0.01);
    EXPECT_NEAR(session.lose + session.push + session.win, 1.0, 1e-9);
    EXPECT_NEAR(session.mean, 600 * (play.returnRate() - 1), 1e-6);
    EXPECT_TRUE(std::is_sorted(session.percentiles.begin(), session.percentiles.end()));
    EXPECT_LT(session.percentiles[2], 0);  // the median session loses
}

// The per-deal results add up to the game's return and spread, and several
// hands of a deal are tied through their shared hold: the variance of a
// deal is N x variance + N(N-1) x covariance, not N x variance.
TEST_F(Bankroll, DealResultsMatchTheGamesReturnAndSpread)
{
    const analysis::GameReturn r = analysis::gameReturn(jacks("9/6"));
    for (const bankroll::DealResults* play : {&one(), &three()}) {
        const int n = play->hands;
        EXPECT_EQ(play->results.lowest, -n);
        EXPECT_NEAR(play->results.total(), 1.0, 1e-12) << n;
        EXPECT_NEAR(play->results.mean(), n * (r.value - 1), 1e-9) << n;
        EXPECT_NEAR(play->results.variance(), analysis::varianceOfDeal(r, n), 1e-6) << n;
    }
    EXPECT_GT(three().results.variance(), 3 * one().results.variance() + 1);
}

// Play dealt card by card: random deals, the best hold, hands drawn apart
// from the rest of the deck; the shares of results the distribution gives
// agree within their confidence interval, for one and three hands a deal.
TEST_F(Bankroll, DealResultsAgreeWithDealtPlay)
{
    const cGame game = jacks("9/6");
    const auto tables = analysis::gameTables(game);
    const analysis::cPayClasses& classes = tables->classes();
    std::mt19937_64 random(20240519);
    constexpr int kDeals = 40000;
    int lost3 = 0, behind3 = 0, ahead3 = 0, loss1 = 0, push1 = 0;
    std::array<std::int16_t, 52> deck{};
    std::iota(deck.begin(), deck.end(), std::int16_t{0});
    for (int d = 0; d < kDeals; ++d) {
        std::shuffle(deck.begin(), deck.end(), random);
        std::array<std::int16_t, 5> dealt{};
        std::copy_n(deck.begin(), 5, dealt.begin());
        const std::uint8_t held = analysis::holdValues(game, dealt).front().held;
        const auto pay = [&] {
            // Replacements from the 47 cards left, apart for every hand.
            std::array<std::int16_t, 47> rest{};
            std::copy(deck.begin() + 5, deck.end(), rest.begin());
            std::shuffle(rest.begin(), rest.end(), random);
            std::array<std::int16_t, 5> final = dealt;
            std::size_t next = 0;
            for (std::size_t i = 0; i < 5; ++i) {
                if (!(held & (1u << i)))
                    final[i] = rest[next++];
            }
            return classes.classPay(classes.classOf(final)) / analysis::cPayClasses::kPayBet;
        };
        const std::int64_t first = pay();
        loss1 += first == 0;
        push1 += first == 1;
        const std::int64_t total = first + pay() + pay() - 3;
        lost3 += total == -3;
        behind3 += total < 0;
        ahead3 += total > 0;
    }
    expectWithin(static_cast<double>(loss1) / kDeals, one().results.at(-1), kDeals, "one hand loses");
    expectWithin(static_cast<double>(push1) / kDeals, one().results.at(0), kDeals, "one hand pushes");
    const auto& d3 = three().results;
    double behind = 0, ahead = 0;
    for (std::int64_t x = d3.lowest; x <= d3.highest(); ++x) {
        if (x < 0)
            behind += d3.at(x);
        else if (x > 0)
            ahead += d3.at(x);
    }
    expectWithin(static_cast<double>(lost3) / kDeals, d3.at(-3), kDeals, "three hands all lose");
    expectWithin(static_cast<double>(behind3) / kDeals, behind, kDeals, "three hands end behind");
    expectWithin(static_cast<double>(ahead3) / kDeals, ahead, kDeals, "three hands end ahead");
    // Hands drawn independently of the deal would lose all three far less
    // often: the shared hold matters.
    EXPECT_GT(d3.at(-3), std::pow(one().results.at(-1), 3) * 1.1);
}

// The chains against deals drawn at random from the same results: trip
// ruin, the stop-loss and win goal, for one and three hands a deal with
// cash-back.
TEST_F(Bankroll, ChainsAgreeWithRandomTrips)
{
    struct Case {
        const bankroll::DealResults* play;
        double cashback;
        double bankroll;
        int deals;
    };
    std::mt19937_64 random(77);
    for (const Case& c : {Case{&one(), 0.01, 25.5, 300}, Case{&three(), 0.005, 40.0, 150}}) {
        const bankroll::TripRuin trip = bankroll::tripRuin(*c.play, c.cashback, c.bankroll, c.deals);
        const bankroll::LimitedSession limits = bankroll::limitedSession(*c.play, c.cashback, c.deals, 20, 30);
        const cSampler sample(c.play->results);
        const double perDeal = c.play->hands * c.cashback;
        constexpr int kTrials = 20000;
        int ruined = 0, ruinedHalfway = 0, stopped = 0, reached = 0;
        for (int n = 0; n < kTrials; ++n) {
            double bank = c.bankroll;
            double result = 0;
            bool ruin = false;
            bool limitDone = false;
            for (int t = 1; t <= c.deals; ++t) {
                const double y = static_cast<double>(sample(random)) + perDeal;
                if (!ruin) {
                    bank += y;
                    if (bank < c.play->hands) {
                        ruin = true;
                        ++ruined;
                        ruinedHalfway += t <= c.deals / 2;
                    }
                }
                if (!limitDone) {
                    result += y;
                    if (result <= -20) {
                        ++stopped;
                        limitDone = true;
                    } else if (result >= 30) {
                        ++reached;
                        limitDone = true;
                    }
                }
                if (ruin && limitDone)
                    break;
            }
        }
        expectWithin(static_cast<double>(ruined) / kTrials, trip.probability, kTrials, "trip ruin");
        expectWithin(static_cast<double>(ruinedHalfway) / kTrials, trip.ruinedBy[c.deals / 2 - 1], kTrials,
                     "ruin by halfway");
        expectWithin(static_cast<double>(stopped) / kTrials, limits.stopLoss, kTrials, "stop-loss first");
        expectWithin(static_cast<double>(reached) / kTrials, limits.winGoal, kTrials, "win goal first");
        EXPECT_NEAR(limits.stopLoss + limits.winGoal + limits.neither, 1.0, 1e-9);
        EXPECT_TRUE(std::is_sorted(trip.ruinedBy.begin(), trip.ruinedBy.end()));
    }
}

// The lifetime figure for several hands a deal against the same risk by
// deals drawn at random until ruin or a bankroll the risk has no hold on,
// in play that gains fast enough to settle within a few thousand deals.
TEST_F(Bankroll, LifetimeOfSeveralHandsAgreesWithRandomPlay)
{
    const double cashback = 0.2;
    const double start = 40;
    const bankroll::LifetimeRuin ruin = bankroll::lifetimeRuin(three(), cashback, start);
    ASSERT_FALSE(ruin.certain);
    // Between the two bounds the bankroll left at ruin allows.
    EXPECT_LE(ruin.probability, std::pow(ruin.root, start - 3) + 1e-12);
    EXPECT_GE(ruin.probability, std::pow(ruin.root, start - 3 * cashback) - 1e-12);
    const double safe = start + std::log(1e-7) / std::log(ruin.root);
    const cSampler sample(three().results);
    std::mt19937_64 random(5);
    constexpr int kTrials = 6000;
    int ruined = 0;
    for (int n = 0; n < kTrials; ++n) {
        double bank = start;
        while (bank >= 3 && bank < safe)
            bank += static_cast<double>(sample(random)) + 3 * cashback;
        ruined += bank < 3;
    }
    expectWithin(static_cast<double>(ruined) / kTrials, ruin.probability, kTrials, "lifetime ruin, three hands");
}

// One hand a deal: the lifetime figure is what a trip long enough tends to.
// Without cash-back a bankroll is ruined exactly at zero, and r^B is exact:
// a table paying two pairs 3 and jacks 2 (134 %) settles within a few hundred
// hands.
// With cash-back the chain's ruin, below one bet, may leave up to a bet
// less the cash-back behind: it lies between r^(B - cashback) and
// r^(B - 1), beside the classical r^B.
TEST_F(Bankroll, LongTripsTendToTheLifetimeRisk)
{
    const std::array<std::int16_t, 9> generous{800, 50, 25, 9, 6, 4, 3, 3, 2};
    const auto rich = bankroll::perfectPlay(paytables::gameWith(constants::kJacksOrBetter, generous), 1);
    ASSERT_GT(rich.returnRate(), 1.3);
    const double lifetime = bankroll::lifetimeRuin(rich, 0, 20).probability;
    const double shortTrip = bankroll::tripRuin(rich, 0, 20, 100).probability;
    const double longTrip = bankroll::tripRuin(rich, 0, 20, 3000).probability;
    EXPECT_LT(shortTrip, longTrip - 1e-4);
    EXPECT_LE(longTrip, lifetime * (1 + 1e-9));
    EXPECT_NEAR(longTrip, lifetime, lifetime * 1e-6);

    const double cashback = 0.2;
    const double root = bankroll::ruinRoot(one(), cashback);
    const double trip = bankroll::tripRuin(one(), cashback, 30, 3000).probability;
    EXPECT_LE(trip, std::pow(root, 30 - 1) * (1 + 1e-9));
    EXPECT_GE(trip, std::pow(root, 30 - cashback) * 0.999);
    EXPECT_NEAR(bankroll::lifetimeRuin(one(), cashback, 30).probability, std::pow(root, 30), 1e-15);
}

// Play that returns 100 % or less with its cash-back is ruined for
// certain, and says so rather than giving a figure near 1.
TEST_F(Bankroll, CertainRuin)
{
    const auto eightFive = bankroll::perfectPlay(jacks("8/5"), 1);  // 97.30 %
    for (double cashback : {0.0, 0.01, 0.02}) {
        const bankroll::LifetimeRuin ruin = bankroll::lifetimeRuin(eightFive, cashback, 1e6);
        EXPECT_TRUE(ruin.certain) << cashback;
        EXPECT_EQ(ruin.probability, 1.0);
        EXPECT_FALSE(bankroll::bankrollForLifetimeRisk(eightFive, cashback, 0.5).has_value());
    }
    // 3 % more makes 100.30 %: a figure again, and a trip still ends.
    const bankroll::LifetimeRuin ruin = bankroll::lifetimeRuin(eightFive, 0.03, 1000);
    EXPECT_FALSE(ruin.certain);
    EXPECT_GT(ruin.probability, 0.5);
    EXPECT_LT(ruin.probability, 1.0);
    EXPECT_LT(bankroll::tripRuin(eightFive, 0.0, 1000, 1000).probability, 0.1);
    // 9/6 Jacks or Better itself is certain ruin without cash-back.
    EXPECT_TRUE(bankroll::lifetimeRuin(one(), 0, 1e9).certain);
    EXPECT_TRUE(bankroll::lifetimeRuin(three(), 0.004, 1e9).certain);
    EXPECT_FALSE(bankroll::lifetimeRuin(three(), 0.005, 100).certain);
}

// The bankroll for a risk is the least whole number of bets within it: the
// risk at B is at most R, at B - 1 above it; lifetime and trip, one hand
// and three.
TEST_F(Bankroll, BankrollForRiskIsTheLeast)
{
    const std::vector<double> risks{0.5, 0.2, 0.05, 0.01};
    for (const bankroll::DealResults* play : {&one(), &three()}) {
        for (double risk : risks) {
            const auto b = bankroll::bankrollForLifetimeRisk(*play, 0.01, risk);
            ASSERT_TRUE(b.has_value());
            EXPECT_LE(bankroll::lifetimeRuin(*play, 0.01, static_cast<double>(*b)).probability, risk);
            EXPECT_GT(bankroll::lifetimeRuin(*play, 0.01, static_cast<double>(*b - 1)).probability, risk);
        }
        const std::int64_t deals = play->hands == 1 ? 2000 : 300;
        const auto found = bankroll::bankrollsForTripRisk(*play, 0.01, deals, risks);
        ASSERT_EQ(found.size(), risks.size());
        for (std::size_t i = 0; i < risks.size(); ++i) {
            const double at = bankroll::tripRuin(*play, 0.01, static_cast<double>(found[i]), deals).probability;
            const double below = bankroll::tripRuin(*play, 0.01, static_cast<double>(found[i] - 1), deals).probability;
            EXPECT_LE(at, risks[i]) << play->hands << " hands, risk " << risks[i];
            EXPECT_GT(below, risks[i]) << play->hands << " hands, risk " << risks[i];
        }
        EXPECT_TRUE(std::is_sorted(found.begin(), found.end()));
    }
    // The backward chain and the forward one agree bankroll by bankroll.
    const auto byBankroll = bankroll::tripRiskByBankroll(one(), 0.01, 500);
    for (std::int64_t b : {0, 1, 2, 17, 60, 200})
        EXPECT_NEAR(byBankroll[static_cast<std::size_t>(b)],
                    bankroll::tripRuin(one(), 0.01, static_cast<double>(b), 500).probability, 1e-12) << b;
    EXPECT_EQ(byBankroll.back(), 0.0);
}

// Session percentiles and the even share are read off the exact
// distribution: a one-deal session is the deal itself.
TEST_F(Bankroll, SessionOfOneDealIsTheDeal)
{
    const bankroll::SessionOutcome s = bankroll::sessionOutcome(one(), 0, 1);
    EXPECT_DOUBLE_EQ(s.lose, one().results.at(-1));
    EXPECT_DOUBLE_EQ(s.push, one().results.at(0));
    EXPECT_EQ(s.percentiles[0], -1);   // more than 5 % lose
    EXPECT_EQ(s.percentiles[2], -1);   // 54.5 % lose
    EXPECT_EQ(s.percentiles[1], -1);
    EXPECT_EQ(s.percentiles[3], 0);    // 76 % lose or push
    EXPECT_EQ(s.percentiles[4], 2);    // a pair pays 1, two pairs 2 ...
    // With cash-back the push is gone: 0.01 more on every hand.
    const bankroll::SessionOutcome c = bankroll::sessionOutcome(one(), 0.01, 1);
    EXPECT_EQ(c.push, 0.0);
    EXPECT_DOUBLE_EQ(c.win, one().results.at(0) + s.win);
    EXPECT_DOUBLE_EQ(c.percentiles[0], -0.99);
}

// A chart played on every deal: with no line at all every deal draws five
// new cards, whose final hands come as often as five cards from a full
// deck.
TEST(BankrollChart, DrawingFiveEveryDeal)
{
    const auto tables = analysis::gameTables(jacks("9/6"));
    const strategy::cDealSet deals(tables);
    const bankroll::DealResults play = bankroll::chartPlay(deals, {}, 1);
    const strategy::ChartPlay measured = strategy::playChart(deals, {});
    EXPECT_EQ(play.returnNumerator, measured.total);
    EXPECT_EQ(play.returnDenominator, measured.denominator);
    EXPECT_NEAR(play.results.at(799), 4.0 / 2598960, 1e-15);         // royal flush
    EXPECT_NEAR(play.results.at(49), 36.0 / 2598960, 1e-15);         // straight flush
    EXPECT_NEAR(play.results.at(24), 624.0 / 2598960, 1e-15);        // four of a kind
    EXPECT_NEAR(play.results.mean(), play.returnRate() - 1, 1e-12);
    EXPECT_TRUE(bankroll::lifetimeRuin(play, 0.05, 1e6).certain);
}

}  // namespace
