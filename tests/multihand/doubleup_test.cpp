#include "multihand/cDoubleUp.h"

#include "cards/Deck.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <memory>
#include <random>
#include <set>
#include <stdexcept>
#include <vector>

using Outcome = cDoubleUp::Outcome;

namespace {

std::int16_t pos(std::int16_t value, std::int16_t suit) { return constants::deckPosition(value, suit); }

// Draws given in advance, in turn.
constants::RandomSource scripted(std::vector<std::int16_t> draws)
{
    auto left = std::make_shared<std::deque<std::int16_t>>(draws.begin(), draws.end());
    return [left](std::int16_t) {
        const std::int16_t d = left->front();
        left->pop_front();
        return d;
    };
}

constants::RandomSource seededSource(std::uint64_t seed)
{
    auto engine = std::make_shared<std::mt19937_64>(seed);
    return [engine](std::int16_t n) {
        return static_cast<std::int16_t>(std::uniform_int_distribution<int>(0, n)(*engine));
    };
}

// The rank a player reads off the card, aces above kings.
int faceRank(std::int16_t position)
{
    const int value = constants::kNaturalCards[static_cast<std::size_t>(position)].getValue();
    return value == 1 ? 14 : value;
}

}  // namespace

TEST(DoubleUp, ComparesRanksWithAcesHighAndSuitsIgnored)
{
    struct Case {
        std::int16_t picked;
        std::int16_t dealer;
        Outcome outcome;
    };
    const std::vector<Case> cases{
        {pos(1, 1), pos(13, 2), Outcome::Higher},  // ace over king
        {pos(13, 2), pos(1, 1), Outcome::Lower},
        {pos(2, 3), pos(1, 4), Outcome::Lower},    // the deuce is the lowest card, never wild
        {pos(3, 1), pos(2, 1), Outcome::Higher},
        {pos(1, 3), pos(1, 2), Outcome::Equal},
        {pos(7, 1), pos(7, 4), Outcome::Equal},
        {pos(12, 4), pos(11, 4), Outcome::Higher},
        {pos(10, 1), pos(11, 2), Outcome::Lower},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cDoubleUp::compare(c.picked, c.dealer), c.outcome) << c.picked << " vs " << c.dealer;
    EXPECT_THROW(cDoubleUp::rank(52), std::out_of_range);  // no jokers
    EXPECT_THROW(cDoubleUp::rank(-1), std::out_of_range);
}

TEST(DoubleUp, HigherDoublesEqualReturnsLowerLoses)
{
    // Scripts that deal the dealer's card and the four face down. Each draw
    // picks among the cards still in the deck, so a script is read with the
    // cards it yields checked below, not trusted.
    struct Case {
        std::vector<std::int16_t> draws;
        int place;
        Outcome outcome;
        std::int32_t stakeAfter;
        cDoubleUp::Phase phase;
    };
    const std::vector<Case> cases{
        {{0, 0, 0, 0, 0}, 2, Outcome::Higher, 80, cDoubleUp::Phase::Offered},   // a three against higher cards
        {{44, 44, 0, 0, 0}, 0, Outcome::Equal, 40, cDoubleUp::Phase::Offered},  // ace against ace
        {{44, 44, 0, 0, 0}, 3, Outcome::Lower, 0, cDoubleUp::Phase::Lost},      // ace against a seven
        {{10, 43, 0, 0, 0}, 0, Outcome::Higher, 80, cDoubleUp::Phase::Offered}, // ace over the dealer's king
    };
    for (const Case& c : cases) {
        cDoubleUp doubleUp(40);
        const std::int16_t dealer = doubleUp.startRound(scripted(c.draws));
        EXPECT_EQ(doubleUp.phase(), cDoubleUp::Phase::Showing);
        EXPECT_EQ(doubleUp.dealerCard(), dealer);
        const cDoubleUp::Round round = doubleUp.pick(c.place);
        EXPECT_EQ(round.stake, 40);
        EXPECT_EQ(round.dealerCard, dealer);
        EXPECT_EQ(round.pickedPlace, c.place);
        EXPECT_EQ(round.pickedCard, round.faceDown[static_cast<std::size_t>(c.place)]);
        const int picked = faceRank(round.pickedCard);
        const int shown = faceRank(dealer);
        EXPECT_EQ(round.outcome, picked > shown ? Outcome::Higher : picked == shown ? Outcome::Equal : Outcome::Lower);
        EXPECT_EQ(round.outcome, c.outcome);
        EXPECT_EQ(round.stakeAfter, c.stakeAfter);
        EXPECT_EQ(doubleUp.stake(), c.stakeAfter);
        EXPECT_EQ(doubleUp.phase(), c.phase);
        ASSERT_EQ(doubleUp.rounds().size(), 1u);
        EXPECT_EQ(doubleUp.rounds()[0], round);
    }
}

TEST(DoubleUp, StopsAfterFiveRoundsOrALoss)
{
    // Always the first card left: the dealer shows a three and every card
    // face down is higher, so each round doubles.
    const auto lowDealer = [](std::int16_t) { return std::int16_t{0}; };
    cDoubleUp doubleUp(15);
    for (int r = 0; r < cDoubleUp::kMaxRounds; ++r) {
        ASSERT_TRUE(doubleUp.canDouble());
        doubleUp.startRound(lowDealer);
        EXPECT_THROW(doubleUp.take(), std::logic_error);  // a round once started is played out
        EXPECT_THROW(doubleUp.startRound(lowDealer), std::logic_error);
        doubleUp.pick(r % 4);
    }
    EXPECT_FALSE(doubleUp.canDouble());
    EXPECT_THROW(doubleUp.startRound(lowDealer), std::logic_error);
    EXPECT_EQ(doubleUp.stake(), 15 * 32);
    EXPECT_EQ(doubleUp.rounds().size(), 5u);
    for (std::size_t r = 1; r < doubleUp.rounds().size(); ++r)
        EXPECT_EQ(doubleUp.rounds()[r].stake, doubleUp.rounds()[r - 1].stakeAfter);
    EXPECT_EQ(doubleUp.take(), 480);
    EXPECT_TRUE(doubleUp.finished());
    EXPECT_THROW(doubleUp.take(), std::logic_error);

    cDoubleUp lost(15);
    lost.startRound(scripted({44, 44, 0, 0, 0}));
    lost.pick(1);
    EXPECT_TRUE(lost.finished());
    EXPECT_FALSE(lost.canDouble());
    EXPECT_THROW(lost.take(), std::logic_error);
    EXPECT_THROW(lost.pick(0), std::logic_error);
}

TEST(DoubleUp, RefusesWhatIsNotAWinOrAPlace)
{
    EXPECT_THROW(cDoubleUp(0), std::invalid_argument);
    EXPECT_THROW(cDoubleUp(-3), std::invalid_argument);
    cDoubleUp doubleUp(10);
    EXPECT_THROW(doubleUp.pick(0), std::logic_error);
    EXPECT_EQ(doubleUp.dealerCard(), -1);
    doubleUp.startRound(seededSource(1));
    EXPECT_THROW(doubleUp.pick(4), std::out_of_range);
    EXPECT_THROW(doubleUp.pick(-1), std::out_of_range);
    EXPECT_THROW(cDoubleUp(10).startRound([](std::int16_t n) { return static_cast<std::int16_t>(n + 1); }),
                 std::out_of_range);
}

TEST(DoubleUp, RoundsUsePlainCardsAndBreakEven)
{
    // Over many random rounds: five different cards of the 52, never a
    // joker; and, picking any place, the stake is returned on average (a
    // double-up has no house edge: higher and lower are equally likely, and
    // a tie, 3 chances in 51, returns the stake).
    constexpr int kRounds = 20000;
    auto source = seededSource(52);
    int higher = 0, equal = 0, lower = 0;
    for (int r = 0; r < kRounds; ++r) {
        cDoubleUp doubleUp(100);
        doubleUp.startRound(source);
        const cDoubleUp::Round& round = doubleUp.pick(r % 4);
        std::set<std::int16_t> cards(round.faceDown.begin(), round.faceDown.end());
        cards.insert(round.dealerCard);
        ASSERT_EQ(cards.size(), 5u);
        ASSERT_GE(*cards.begin(), 0);
        ASSERT_LE(*cards.rbegin(), 51);
        higher += round.outcome == Outcome::Higher;
        equal += round.outcome == Outcome::Equal;
        lower += round.outcome == Outcome::Lower;
    }
    const double tie = 3.0 / 51.0;
    EXPECT_NEAR(equal, kRounds * tie, 0.2 * kRounds * tie);
    EXPECT_NEAR(higher, kRounds * (1 - tie) / 2, 0.05 * kRounds * (1 - tie) / 2);
    EXPECT_NEAR(lower, kRounds * (1 - tie) / 2, 0.05 * kRounds * (1 - tie) / 2);
    const double returned = (2.0 * higher + equal) / kRounds;
    EXPECT_NEAR(returned, 1.0, 0.03);
}
