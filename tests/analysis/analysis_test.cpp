// Hold values worked out by hand, textbook best holds, ties, the return of
// each game under optimal play, and a check of hold values against the plain
// enumeration of every draw through cHandEvaluator and cCashier.

#include "AnalysisTestSupport.h"

#include "analysis/Analysis.h"
#include "analysis/Combinatorics.h"
#include "analysis/DrawOutcomes.h"
#include "analysis/SuitClasses.h"
#include "cards/Deck.h"
#include "evaluation/GameCatalogue.h"
#include "evaluation/HandNames.h"
#include "payouts/PayTables.h"
#include "paytables/PayVariants.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <atomic>
#include <cmath>
#include <latch>
#include <map>
#include <random>
#include <set>
#include <thread>

using namespace constants;

namespace {

class Analysis : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        buildDeck();
        selectGame(kJacksOrBetter);
    }
};

const analysis::HoldValue& valueOf(const std::vector<analysis::HoldValue>& values, std::uint8_t held)
{
    for (const auto& v : values) {
        if (v.held == held)
            return v;
    }
    throw std::logic_error("hold missing");
}

TEST_F(Analysis, HoldValuesWorkedOutByHand)
{
    struct Case {
        std::int32_t game;
        const char* deal;
        const char* held;
        std::int64_t numerator;
        std::int64_t denominator;
    };
    const std::vector<Case> cases{
        // A dealt royal pays 800 per credit at the maximum bet.
        {kJacksOrBetter, "1s 13s 12s 11s 10s", "1s 13s 12s 11s 10s", 800, 1},
        // Four to the royal, one card from 47: the ten of spades makes the
        // royal, seven more spades a flush (6), three tens a straight (4),
        // twelve aces to jacks a high pair (1): 800 + 42 + 12 + 12.
        {kJacksOrBetter, "1s 13s 12s 11s 3s", "1s 13s 12s 11s", 866, 47},
        {kJacksOrBetter, "1s 13s 12s 11s 3s", "1s 13s 12s 11s 3s", 6, 1},
        // A pat full house in Tens or Better pays 5.
        {kTensOrBetter, "10s 10h 10d 4c 4s", "10s 10h 10d 4c 4s", 5, 1},
        // Joker with ace, king, queen of hearts, one card from 48: jack or ten
        // of hearts a wild royal (100), eight hearts a flush (5), six jacks
        // and tens a straight (3), nine aces, kings, queens three of a kind
        // (2), the 23 others a pair of aces with the joker (1).
        {kJokerPoker, "15j 1h 13h 12h 3c", "15j 1h 13h 12h", 200 + 40 + 18 + 18 + 23, 48},
        // Four deuces pay 200 whatever comes with them.
        {kDeucesWild, "2s 2h 2d 2c 5h", "2s 2h 2d 2c", 200, 1},
        {kDeucesWild, "2s 2h 2d 2c 5h", "2s 2h 2d 2c 5h", 200, 1},
        // Four deuces and the joker: Five Wild.
        {kDeucesAndJoker, "2s 2h 2d 2c 15j", "2s 2h 2d 2c 15j", 2000, 1},
        // Four aces in Double Bonus Poker, the fifth card drawn: always Four Aces.
        {kDoubleBonusPoker, "1s 1h 1d 1c 7h", "1s 1h 1d 1c", 160, 1},
    };
    for (const Case& c : cases) {
        const auto deal = dealOf(c.game, c.deal);
        const auto values = analysis::holdValues(constants::designedGame(c.game), deal);
        const auto& v = valueOf(values, holdOf(c.game, c.deal, c.held));
        EXPECT_TRUE(valueIs(v, c.numerator, c.denominator))
            << c.game << " [" << c.deal << "] holding [" << c.held << "]: " << v.total << "/" << v.denominator
            << " = " << v.ev() << ", expected " << c.numerator << "/" << c.denominator;
    }
}

TEST_F(Analysis, TextbookBestHolds)
{
    struct Case {
        std::int32_t game;
        const char* deal;
        const char* best;
    };
    const std::vector<Case> cases{
        // Break a pat flush for four to the royal.
        {kJacksOrBetter, "1s 13s 12s 11s 3s", "1s 13s 12s 11s"},
        // A low pair beats three to a straight and two unsuited high cards.
        {kJacksOrBetter, "5h 5c 12d 11s 9h", "5h 5c"},
        // A high pair beats four to an outside straight.
        {kJacksOrBetter, "11h 11c 10d 9s 8h", "11h 11c"},
        // Keep the joker with three to the royal.
        {kJokerPoker, "15j 1h 13h 12h 3c", "15j 1h 13h 12h"},
        // Four of a kind with the joker: draw to it for five of a kind
        // ((200 + 47 * 20) / 48 against 20 for standing pat).
        {kJokerPoker, "15j 9s 9h 9d 4c", "15j 9s 9h 9d"},
        // Three deuces: keep only the deuces, even over a pat straight flush.
        {kDeucesWild, "2s 2h 2d 7c 8c", "2s 2h 2d"},
        // Two deuces and nothing else: keep the deuces.
        {kDeucesWild, "2s 2h 5c 9d 13h", "2s 2h"},
        // A wild royal is kept whole.
        {kDeucesWild, "2s 1h 13h 12h 10h", "2s 1h 13h 12h 10h"},
    };
    for (const Case& c : cases) {
        const auto deal = dealOf(c.game, c.deal);
        const auto values = analysis::holdValues(constants::designedGame(c.game), deal);
        ASSERT_EQ(values.size(), 32u);
        EXPECT_EQ(describeHold(c.game, deal, values[0].held), c.best)
            << c.game << " [" << c.deal << "]: best " << values[0].ev() << ", textbook hold "
            << valueOf(values, holdOf(c.game, c.deal, c.best)).ev();
        EXPECT_EQ(values[0].rank, 1);
        EXPECT_LT(values[1].total, values[0].total) << "the textbook hold should be the only best one";
    }
}

TEST_F(Analysis, HoldsAreRankedBestFirstWithTiesSharingARank)
{
    // Four deuces: keeping the fifth card or drawing to the deuces both pay
    // 200. They tie; the hold that keeps more cards comes first.
    const char* dealt = "2s 2h 2d 2c 5h";
    const auto values = analysis::holdValues(constants::designedGame(kDeucesWild), dealOf(kDeucesWild, dealt));
    EXPECT_EQ(values[0].held, holdOf(kDeucesWild, dealt, "2s 2h 2d 2c 5h"));
    EXPECT_EQ(values[1].held, holdOf(kDeucesWild, dealt, "2s 2h 2d 2c"));
    EXPECT_EQ(values[0].total, values[1].total);
    EXPECT_EQ(values[0].rank, 1);
    EXPECT_EQ(values[1].rank, 1);
    EXPECT_EQ(values[2].rank, 3);

    std::set<std::uint8_t> seen;
    for (std::size_t i = 0; i < values.size(); ++i) {
        seen.insert(values[i].held);
        if (i > 0) {
            EXPECT_LE(values[i].total, values[i - 1].total);
            EXPECT_EQ(values[i].rank, values[i].total == values[i - 1].total ? values[i - 1].rank : static_cast<int>(i) + 1);
        }
    }
    EXPECT_EQ(seen.size(), 32u);

    // Holding the three of spades or the three of hearts is the same hold
    // with spades and hearts swapped: equal values, equal ranks, and the card
    // given first goes first.
    const char* threes = "3s 3h 7d 9c 12d";
    const auto low = analysis::holdValues(constants::designedGame(kJacksOrBetter), dealOf(kJacksOrBetter, threes));
    const auto spade = std::find_if(low.begin(), low.end(),
                                    [&](const auto& v) { return v.held == holdOf(kJacksOrBetter, threes, "3s"); });
    const auto heart = std::find_if(low.begin(), low.end(),
                                    [&](const auto& v) { return v.held == holdOf(kJacksOrBetter, threes, "3h"); });
    ASSERT_TRUE(spade != low.end() && heart != low.end());
    EXPECT_EQ(spade->total, heart->total);
    EXPECT_EQ(spade->rank, heart->rank);
    EXPECT_EQ(heart - spade, 1);
}

TEST_F(Analysis, ValuesDoNotDependOnTheOrderOfTheCards)
{
    std::mt19937 random(7);
    for (const GameInfo& game : kGames) {
        const int n = game.lastCardIndex + 1;
        std::vector<std::int16_t> pool(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i)
            pool[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(i);
        std::shuffle(pool.begin(), pool.end(), random);
        std::array<std::int16_t, 5> deal{pool[0], pool[1], pool[2], pool[3], pool[4]};
        std::array<std::int16_t, 5> reversed{pool[4], pool[3], pool[2], pool[1], pool[0]};
        const auto a = analysis::holdValues(constants::designedGame(game.code), deal);
        const auto b = analysis::holdValues(constants::designedGame(game.code), reversed);
        for (const auto& v : a) {
            std::uint8_t mirrored = 0;
            for (int i = 0; i < 5; ++i) {
                if (v.held & (1u << i))
                    mirrored = static_cast<std::uint8_t>(mirrored | (1u << (4 - i)));
            }
            EXPECT_EQ(valueOf(b, mirrored).total, v.total) << game.name;
        }
    }
}

TEST_F(Analysis, RefusesCardsOutsideTheGameAndRepeatedCards)
{
    const std::array<std::int16_t, 5> joker{0, 1, 2, 3, kFirstJokerIndex};
    EXPECT_THROW(analysis::holdValues(constants::designedGame(kJacksOrBetter), joker), std::invalid_argument);
    const std::array<std::int16_t, 5> secondJoker{0, 1, 2, 3, 53};
    EXPECT_THROW(analysis::holdValues(constants::designedGame(kJokerPoker), secondJoker), std::invalid_argument);
    EXPECT_NO_THROW(analysis::holdValues(constants::designedGame(kDoubleJokerPoker), secondJoker));
    const std::array<std::int16_t, 5> twice{0, 1, 2, 3, 3};
    EXPECT_THROW(analysis::holdValues(constants::designedGame(kJacksOrBetter), twice), std::invalid_argument);
    const std::array<std::int16_t, 5> negative{-1, 1, 2, 3, 4};
    EXPECT_THROW(analysis::holdValues(constants::designedGame(kJacksOrBetter), negative), std::invalid_argument);
    const std::array<std::int16_t, 5> fine{0, 1, 2, 3, 4};
    EXPECT_THROW(analysis::holdValues(constants::designedGame(999), fine), std::invalid_argument);
    EXPECT_THROW(analysis::gameTables(constants::designedGame(0)), std::invalid_argument);
}

TEST_F(Analysis, NamingAGameLeavesTheSelectionAlone)
{
    selectGame(kDeucesWild);
    { const analysis::cPayClasses jacks(kJacksOrBetter); }
    EXPECT_EQ(gameType, kDeucesWild);
    EXPECT_EQ(lastCardIndex, 51);
    EXPECT_EQ(cardAt(kFirstDeuceIndex).getValue(), cCard::kWildValue);

    selectGame(kDoubleJokerPoker);
    { const analysis::cPayClasses deuces(kDeucesAndJoker); }
    EXPECT_EQ(gameType, kDoubleJokerPoker);
    EXPECT_EQ(lastCardIndex, 53);
    EXPECT_EQ(cardAt(kFirstDeuceIndex).getValue(), cCard::kDeuce);
    selectGame(kJacksOrBetter);
}

TEST_F(Analysis, HoldValuesAgreeWithEveryDrawNamedByTheEvaluator)
{
    // Holds of three or more cards of random deals (a few thousand draws
    // each); the exhaustive suite checks all 32 holds of many more deals.
    std::mt19937 random(2024);
    for (const GameInfo& game : kGames) {
        const int n = game.lastCardIndex + 1;
        for (int round = 0; round < 12; ++round) {
            std::vector<std::int16_t> pool(static_cast<std::size_t>(n));
            for (int i = 0; i < n; ++i)
                pool[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(i);
            std::shuffle(pool.begin(), pool.end(), random);
            const std::array<std::int16_t, 5> deal{pool[0], pool[1], pool[2], pool[3], pool[4]};
            const auto values = analysis::holdValues(constants::designedGame(game.code), deal);
            for (const auto& v : values) {
                if (analysis::kSubsetSize[v.held] < 3)
                    continue;
                const PlainHoldTotal plain = plainHoldTotal(game.code, deal, v.held);
                EXPECT_EQ(v.total * plain.draws * kMaxBet, plain.payTotal * v.denominator)
                    << game.name << " holding " << describeHold(game.code, deal, v.held);
            }
        }
    }
}

TEST_F(Analysis, JacksOrBetterReturnsTheWellKnownFigure)
{
    const analysis::GameReturn r = analysis::gameReturn(constants::designedGame(kJacksOrBetter));
    // 9/6 Jacks or Better: 99.5439 % under optimal play.
    EXPECT_EQ(std::llround(r.value * 1e6), 995439) << r.value;
    EXPECT_EQ(r.deals, analysis::choose(52, 5));
    EXPECT_EQ(r.dealClasses, 134459);
}

// The best hold's draws of every deal, grouped: they cover every deal once
// and add up to the return's final-hand counts, in a game without wild
// cards and in one with two jokers; the hold of a pat royal flush ends in a
// royal flush on every draw.
TEST_F(Analysis, BestHoldOutcomesAddUpToTheReturn)
{
    for (const std::int32_t code : {kJacksOrBetter, kDoubleJokerPoker}) {
        const auto tables = analysis::gameTables(constants::designedGame(code));
        const analysis::GameReturn r = analysis::gameReturn(constants::designedGame(code));
        const auto outcomes = analysis::bestHoldOutcomes(*tables);
        std::vector<std::int64_t> counts(r.hands.size(), 0);
        std::int64_t deals = 0;
        std::set<std::vector<std::int64_t>> distinct;
        for (const analysis::DrawOutcome& outcome : outcomes) {
            ASSERT_EQ(outcome.counts.size(), counts.size());
            std::int64_t draws = 0;
            for (std::size_t c = 0; c < counts.size(); ++c) {
                counts[c] += outcome.counts[c] * outcome.deals;
                draws += outcome.counts[c];
            }
            EXPECT_EQ(draws, tables->countDenominator());
            EXPECT_GT(outcome.deals, 0);
            deals += outcome.deals;
            distinct.insert(outcome.counts);
        }
        EXPECT_EQ(deals, tables->dealCount()) << code;
        EXPECT_EQ(distinct.size(), outcomes.size()) << code;
        for (std::size_t c = 0; c < counts.size(); ++c)
            EXPECT_EQ(counts[c], r.hands[c].numerator) << code << " " << r.hands[c].name;
        if (code == kJacksOrBetter) {
            std::vector<std::int64_t> royal(counts.size(), 0);
            royal[0] = tables->countDenominator();  // the table's top line
            const auto pat = std::find_if(outcomes.begin(), outcomes.end(),
                                          [&](const analysis::DrawOutcome& o) { return o.counts == royal; });
            ASSERT_NE(pat, outcomes.end());
            EXPECT_EQ(pat->deals, 4);
        }
    }
}

TEST_F(Analysis, EveryGamesReturnIsConsistentAndMatchesPublishedFigures)
{
    // Published returns under optimal play, rounded as they are quoted.
    const std::map<std::int32_t, double> published{
        {kBonusPoker, 99.17}, {kDoubleBonusPoker, 100.17}, {kDoubleJokerPoker, 99.97},
        {kDeucesWild, 100.76}, {kDeucesAndJoker, 99.07},
    };
    for (const GameInfo& game : kGames) {
        const analysis::GameReturn r = analysis::gameReturn(constants::designedGame(game.code));
        const auto tables = analysis::gameTables(constants::designedGame(game.code));
        const analysis::cPayClasses& classes = tables->classes();
        EXPECT_EQ(r.deals, analysis::choose(game.lastCardIndex + 1, 5)) << game.name;
        ASSERT_EQ(r.hands.size(), static_cast<std::size_t>(classes.classCount()));

        // The final hands account for every deal, and what they pay is the return.
        std::int64_t chances = 0;
        std::int64_t paid = 0;
        for (std::size_t c = 0; c < r.hands.size(); ++c) {
            EXPECT_GE(r.hands[c].numerator, 0) << game.name << " " << r.hands[c].name;
            chances += r.hands[c].numerator;
            paid += r.hands[c].numerator * classes.classPay(static_cast<int>(c));
        }
        EXPECT_EQ(chances, r.chanceDenominator) << game.name;
        EXPECT_EQ(paid, r.numerator) << game.name;
        EXPECT_EQ(r.hands.back().name, "") << game.name;

        if (const auto it = published.find(game.code); it != published.end()) {
            EXPECT_NEAR(r.value * 100, it->second, 0.005) << game.name;
        }
        EXPECT_GT(r.value, 0.9) << game.name;
        EXPECT_LT(r.value, 1.1) << game.name;

        const auto known = analysis::knownGameReturn(constants::designedGame(game.code));
        ASSERT_TRUE(known.has_value());
        EXPECT_EQ(known->numerator, r.numerator);
    }
}

TEST_F(Analysis, ReturnsAndVariancesOfTheTradesTablesMatchPublishedFigures)
{
    // Published figures under optimal play, to the decimals they are quoted
    // with: the return in per cent, then the variance per credit bet (0 where
    // none is checked).
    struct Case {
        std::int32_t game;
        std::string_view variant;
        double returnPercent;
        double returnTolerance;
        double variance;
        double varianceTolerance;
    };
    const std::vector<Case> cases{
        {kJacksOrBetter, "9/6", 99.5439, 0.00005, 19.51, 0.005},
        {kJacksOrBetter, "9/5", 98.4498, 0.00005, 0, 0},
        {kJacksOrBetter, "8/6", 98.3927, 0.00005, 0, 0},
        {kJacksOrBetter, "7/5", 96.1472, 0.00005, 0, 0},
        {kTensOrBetter, "6/5", 99.14, 0.005, 0, 0},
        {kBonusPoker, "7/5", 98.01, 0.005, 0, 0},
        {kBonusPoker, "6/5", 96.87, 0.005, 0, 0},
        {kDoubleBonusPoker, "10/7", 100.17, 0.005, 0, 0},
        {kDoubleBonusPoker, "9/7", 99.11, 0.005, 0, 0},
        {kJokerPoker, "20/7/5", 100.65, 0.005, 0, 0},
        {kDoubleJokerPoker, "9/5", 99.97, 0.005, 0, 0},
        {kDeucesWild, "full pay", 100.7620, 0.00005, 25.83, 0.005},
        {kDeucesWild, "not so ugly", 99.73, 0.005, 0, 0},
        // The families: four of a kind by rank and kicker, and Loose Deuces.
        {kDoubleDoubleBonusPoker, "10/6", 100.07, 0.005, 0, 0},
        {kDoubleDoubleBonusPoker, "9/6", 98.98, 0.005, 0, 0},
        {kDoubleDoubleBonusPoker, "9/5", 97.87, 0.005, 0, 0},
        {kTripleDoubleBonusPoker, "9/7", 99.58, 0.005, 0, 0},
        {kBonusPokerDeluxe, "9/6", 99.64, 0.005, 0, 0},
        {kBonusPokerDeluxe, "8/6", 98.49, 0.005, 0, 0},
        {kAcesAndFaces, "8/5", 99.26, 0.005, 0, 0},
        {kLooseDeuces, "17/10", 101.60, 0.005, 0, 0},
    };
    for (const Case& c : cases) {
        const paytables::PayVariant* variant = paytables::findVariant(c.game, c.variant);
        ASSERT_NE(variant, nullptr) << c.variant;
        const analysis::GameReturn r = analysis::gameReturn(paytables::gameOf(*variant));
        const std::string label = std::string(nameOfGame(c.game)) + " " + std::string(c.variant);
        EXPECT_NEAR(r.value * 100, c.returnPercent, c.returnTolerance) << label;
        if (c.variance > 0) {
            EXPECT_NEAR(r.variance, c.variance, c.varianceTolerance) << label;
        }
        EXPECT_DOUBLE_EQ(r.standardDeviation * r.standardDeviation, r.variance) << label;
        // Two hands of one deal vary together, but less than one hand with itself.
        EXPECT_GT(r.covariance, 0) << label;
        EXPECT_LT(r.covariance, r.variance) << label;
    }
}

// Below five credits a five-credit royal pays 250 per credit: the game at
// one to four credits is the same game with its royal line at 250, and
// returns less; a designed table returns the same at every bet.
TEST_F(Analysis, TheFiveCreditRoyalIsValuedAtTheBet)
{
    const paytables::PayVariant& ddb = *paytables::findVariant(kDoubleDoubleBonusPoker, "10/6");
    const cGame game = paytables::gameOf(ddb);
    std::vector<std::int16_t> low(ddb.pays.begin(), ddb.pays.end());
    low[0] = 250;
    const cGame royal250 = paytables::gameWith(kDoubleDoubleBonusPoker, low);
    const double atFive = analysis::gameReturn(game.atBet(5)).value;
    EXPECT_NEAR(atFive, analysis::gameReturn(game).value, 1e-12);
    for (std::int16_t bet = 1; bet <= 4; ++bet) {
        EXPECT_EQ(game.atBet(bet), royal250) << bet << " credits";
        EXPECT_EQ(game.win(handname::kRoyalFlush, bet), 250 * bet);
    }
    const double below = analysis::gameReturn(royal250).value;
    // The royal comes about once in 40,000 hands and pays 550 per credit
    // less: at most 1.35 points, less since the play changes too (fewer
    // draws to the royal), but more than a point.
    EXPECT_LT(below, atFive - 0.010);
    EXPECT_GT(below, atFive - 0.0135);

    const cGame& designed = designedGame(kJacksOrBetter);
    for (std::int16_t bet = 1; bet <= 5; ++bet)
        EXPECT_EQ(designed.atBet(bet), designed) << bet << " credits";
}

TEST_F(Analysis, VarianceAndCovarianceAgreeWithEachDealWorkedOutOnItsOwn)
{
    // 9/5 Jacks or Better through the ranked holds of every suit class of
    // deals: the best hold's value m and its final hands, one deal at a time.
    const cGame game = paytables::gameOf(*paytables::findVariant(kJacksOrBetter, "9/5"));
    const auto tables = analysis::gameTables(game);
    const analysis::cPayClasses& classes = tables->classes();
    const auto K = static_cast<std::size_t>(classes.classCount());
    std::vector<long double> chance(K, 0);
    long double sum = 0;
    long double squares = 0;
    long double deals = 0;
    std::vector<std::int64_t> counts(K);
    analysis::forEachSuitClass(5, [&](const analysis::SuitMasks& masks, int members) {
        std::array<int, 5> cards{};
        std::size_t k = 0;
        for (std::size_t suit = 0; suit < 4; ++suit) {
            for (unsigned bits = masks[suit]; bits; bits &= bits - 1)
                cards[k++] = classes.naturalCard(std::countr_zero(bits) + 1, static_cast<int>(suit) + 1);
        }
        std::sort(cards.begin(), cards.end());
        const auto deal = tables->readAscending(cards);
        const analysis::RankedHold best = analysis::rankHolds(*tables, deal).front();
        const long double m = static_cast<long double>(best.total) / tables->holdDenominator();
        sum += members * m;
        squares += members * m * m;
        deals += members;
        tables->holdClassCounts(deal, best.held, counts);
        for (std::size_t c = 0; c < K; ++c)
            chance[c] += members * static_cast<long double>(counts[c]) / tables->countDenominator();
        return true;
    });
    const long double rate = sum / deals;
    long double paySquares = 0;
    for (std::size_t c = 0; c < K; ++c) {
        const long double pay = static_cast<long double>(classes.classPay(static_cast<int>(c))) / analysis::cPayClasses::kPayBet;
        paySquares += chance[c] / deals * pay * pay;
    }

    const analysis::GameReturn r = analysis::gameReturn(game);
    EXPECT_NEAR(r.value, static_cast<double>(rate), 1e-12);
    EXPECT_NEAR(r.variance, static_cast<double>(paySquares - rate * rate), 1e-9);
    EXPECT_NEAR(r.covariance, static_cast<double>(squares / deals - rate * rate), 1e-9);
    for (std::size_t c = 0; c < K; ++c) {
        EXPECT_NEAR(r.hands[c].probability, static_cast<double>(chance[c] / deals), 1e-15) << r.hands[c].name;
    }
}

TEST_F(Analysis, PaysThatLeaveSixteenBitsAtFiveCreditsCountInFull)
{
    // A royal at 10,000 per credit pays 50,000 at five credits.
    std::vector<std::int16_t> pays{10000, 50, 25, 9, 6, 4, 3, 2, 1};
    const cGame game = paytables::gameWith(kJacksOrBetter, pays);
    const auto royal = dealOf(kJacksOrBetter, "1s 13s 12s 11s 10s");
    EXPECT_TRUE(valueIs(analysis::holdValue(game, royal, 31), 10000, 1));
    const analysis::GameReturn r = analysis::gameReturn(game);
    const analysis::GameReturn designed = analysis::gameReturn(constants::designedGame(kJacksOrBetter));
    // At least the royals the designed play already makes, paid 9,200 more.
    EXPECT_GT(r.value, designed.value + designed.hands.front().probability * 9200);
}

TEST_F(Analysis, SurveyingTablesKeepsTheirReturnsButNotTheirTables)
{
    const cGame game = paytables::gameOf(*paytables::findVariant(kBonusPoker, "6/5"));
    const analysis::GameReturn surveyed = analysis::gameReturnKeepingNoTables(game);
    EXPECT_NEAR(surveyed.value * 100, 96.87, 0.005);
    ASSERT_TRUE(analysis::knownGameReturn(game).has_value());
    EXPECT_EQ(analysis::knownGameReturn(game)->numerator, surveyed.numerator);
    EXPECT_EQ(analysis::gameReturn(game).numerator, surveyed.numerator) << "the kept return, not a new one";

    // Tables asked for are kept until released; then built afresh, alike.
    const auto tables = analysis::gameTables(game);
    EXPECT_EQ(analysis::gameTables(game).get(), tables.get());
    analysis::releaseTables(game);
    const auto again = analysis::gameTables(game);
    EXPECT_NE(again.get(), tables.get());
    const auto deal = dealOf(kBonusPoker, "1s 1h 1d 5c 9c");
    EXPECT_EQ(analysis::rankHolds(*again, again->readDeal(deal)).front().total,
              analysis::rankHolds(*tables, tables->readDeal(deal)).front().total);
}

TEST_F(Analysis, SuitClassesCoverEveryHandOnce)
{
    for (int k = 0; k <= 5; ++k) {
        std::int64_t members = 0;
        std::int64_t classes = 0;
        std::set<analysis::SuitMasks> seen;
        analysis::forEachSuitClass(k, [&](const analysis::SuitMasks& m, int size) {
            members += size;
            ++classes;
            EXPECT_TRUE(m[0] >= m[1] && m[1] >= m[2] && m[2] >= m[3]);
            int cards = 0;
            for (unsigned mask : m)
                cards += std::popcount(mask);
            EXPECT_EQ(cards, k);
            EXPECT_TRUE(seen.insert(m).second);
            return true;
        });
        EXPECT_EQ(members, analysis::choose(52, k)) << k << " cards";
        if (k == 5) {
            EXPECT_EQ(classes, 134459);
        }
    }
}

TEST_F(Analysis, CancellingStopsTheWork)
{
    const auto classes = std::make_shared<const analysis::cPayClasses>(kDeucesWild);
    std::atomic<bool> cancel{true};
    EXPECT_THROW(analysis::cGameTables(classes, &cancel), analysis::cCancelled);
    const analysis::cGameTables tables(classes);
    EXPECT_THROW(analysis::computeGameReturn(tables, &cancel), analysis::cCancelled);
}

TEST_F(Analysis, ThreadsAskingAtOnceGetTheSameValues)
{
    std::vector<std::array<std::int16_t, 5>> deals;
    std::mt19937 random(99);
    std::uniform_int_distribution<int> pick(0, 52);
    while (deals.size() < 40) {
        std::set<std::int16_t> cards;
        while (cards.size() < 5)
            cards.insert(static_cast<std::int16_t>(pick(random)));
        std::array<std::int16_t, 5> deal{};
        std::copy(cards.begin(), cards.end(), deal.begin());
        deals.push_back(deal);
    }
    std::vector<std::int64_t> expected;
    for (const auto& deal : deals)
        expected.push_back(analysis::holdValues(constants::designedGame(kDeucesAndJoker), deal)[0].total);

    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            for (std::size_t i = 0; i < deals.size(); ++i) {
                if (analysis::holdValues(constants::designedGame(kDeucesAndJoker), deals[i])[0].total != expected[i])
                    ++wrong;
            }
        });
    }
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(wrong.load(), 0);
}

TEST_F(Analysis, TwoGamesWorkOutTheirReturnsOnTwoThreadsAtOnce)
{
    // Jacks or Better and Deuces Wild, each on a thread of its own, started
    // together, while this thread keeps switching the table's game: each
    // thread names and pays its own game's hands, from the game value alone.
    struct Run {
        std::int32_t code;
        std::int64_t expectedMillionths;  // the published return, 4 decimals of a percent
        analysis::GameReturn fresh;       // worked out here, from nothing
        analysis::GameReturn kept;        // through the advisor's store
    };
    std::array<Run, 2> runs{{{kJacksOrBetter, 995439, {}, {}}, {kDeucesWild, 1007620, {}, {}}}};
    std::latch start(static_cast<std::ptrdiff_t>(runs.size()));
    std::atomic<bool> done{false};
    std::vector<std::thread> threads;
    for (Run& run : runs) {
        threads.emplace_back([&run, &start] {
            const cGame game = designedGame(run.code);
            start.arrive_and_wait();
            const analysis::cGameTables tables(std::make_shared<const analysis::cPayClasses>(game));
            run.fresh = analysis::computeGameReturn(tables);
            run.kept = analysis::gameReturn(game);
        });
    }
    std::thread selector([&] {
        while (!done) {
            for (const GameInfo& game : kGames)
                selectGame(game.code);
        }
    });
    for (std::thread& thread : threads)
        thread.join();
    done = true;
    selector.join();
    selectGame(kJacksOrBetter);

    for (const Run& run : runs) {
        EXPECT_EQ(std::llround(run.fresh.value * 1e6), run.expectedMillionths) << run.code << ": " << run.fresh.value;
        EXPECT_EQ(run.kept.numerator, run.fresh.numerator) << run.code;
        EXPECT_EQ(run.kept.denominator, run.fresh.denominator) << run.code;
    }
}

TEST_F(Analysis, AGameWithAPayTableOfItsOwnGetsTablesOfItsOwn)
{
    // 8/5 Jacks or Better: the designed rules with Full House 8 and Flush 5,
    // published at 97.2984 % under optimal play.
    cGame eightFive = designedGame(kJacksOrBetter);
    eightFive.payTable = cPayTable{{"Royal Flush", 800}, {"Straight Flush", 50}, {"Four of a Kind", 25},
                                   {"Full House", 8},    {"Flush", 5},           {"Straight", 4},
                                   {"Three of a Kind", 3}, {"Two Pair", 2},      {"Jacks or Better", 1}};
    EXPECT_FALSE(analysis::knownGameReturn(eightFive).has_value());
    const auto designedTables = analysis::gameTables(constants::designedGame(kJacksOrBetter));
    const auto ownTables = analysis::gameTables(eightFive);
    EXPECT_NE(ownTables.get(), designedTables.get());
    EXPECT_EQ(analysis::gameTables(designedGame(kJacksOrBetter)).get(), designedTables.get())
        << "an equal game value shares the designed game's tables";
    EXPECT_EQ(analysis::gameTables(cGame(eightFive)).get(), ownTables.get());

    const analysis::GameReturn r = analysis::gameReturn(eightFive);
    EXPECT_NEAR(r.value * 100, 97.2984, 0.00005) << r.value;
    EXPECT_LT(r.value, analysis::gameReturn(constants::designedGame(kJacksOrBetter)).value);
    ASSERT_TRUE(analysis::knownGameReturn(eightFive).has_value());
    EXPECT_EQ(analysis::knownGameReturn(eightFive)->numerator, r.numerator);

    // A pat full house is worth 8 in the table of its own, 9 in the designed one.
    const auto deal = dealOf(kJacksOrBetter, "10s 10h 10d 4c 4s");
    EXPECT_TRUE(valueIs(analysis::holdValue(eightFive, deal, 31), 8, 1));
    EXPECT_TRUE(valueIs(analysis::holdValue(constants::designedGame(kJacksOrBetter), deal, 31), 9, 1));
}

TEST_F(Analysis, AdviceNamesTheBestHoldAndValuesThePlayersHold)
{
    // Four to the royal in Jacks or Better against the pat flush and against
    // the pair-less drawing of five.
    const auto deal = dealOf(kJacksOrBetter, "1s 13s 12s 11s 3s");
    const std::uint8_t royal = holdOf(kJacksOrBetter, "1s 13s 12s 11s 3s", "1s 13s 12s 11s");
    for (const std::uint8_t held : {std::uint8_t{31}, std::uint8_t{0}, royal}) {
        const analysis::HoldAdvice advice = analysis::adviseHold(constants::designedGame(kJacksOrBetter), deal, held);
        EXPECT_EQ(advice.best, royal);
        EXPECT_EQ(advice.held, held);
        EXPECT_EQ(advice.bestTotal, analysis::holdValue(constants::designedGame(kJacksOrBetter), deal, royal).total);
        EXPECT_EQ(advice.playerTotal, analysis::holdValue(constants::designedGame(kJacksOrBetter), deal, held).total);
        EXPECT_EQ(advice.playerIsBest(), held == royal);
        EXPECT_EQ(advice.evPlayer() == advice.evBest(), held == royal);
    }
    EXPECT_THROW(analysis::adviseHold(constants::designedGame(kJacksOrBetter), deal, 32), std::invalid_argument);

    // Hold masks and held positions are each other's inverse.
    for (unsigned mask = 0; mask < 32; ++mask)
        EXPECT_EQ(analysis::holdMask(analysis::heldPositions(static_cast<std::uint8_t>(mask))), mask);
    EXPECT_EQ(analysis::holdMask({true, false, false, true, true}), 0b11001);
}

}  // namespace
