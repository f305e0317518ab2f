#include "multihand/CreditSettlement.h"
#include "multihand/cMultiHandDeal.h"

#include "cards/Deck.h"
#include "evaluation/GameCatalogue.h"
#include "payouts/cGame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <random>
#include <set>
#include <stdexcept>
#include <vector>

using constants::designedGame;
using Cards = cMultiHandDeal::Cards;

namespace {

// A source of draws from a seeded generator: the same seed, the same deals.
constants::RandomSource seededSource(std::uint64_t seed)
{
    auto engine = std::make_shared<std::mt19937_64>(seed);
    return [engine](std::int16_t n) {
        return static_cast<std::int16_t>(std::uniform_int_distribution<int>(0, n)(*engine));
    };
}

// Always the first card still in play.
std::int16_t firstLeft(std::int16_t) { return 0; }

std::int16_t pos(std::int16_t value, std::int16_t suit) { return constants::deckPosition(value, suit); }

// Everything that must hold of a drawn deal, whatever the cards: each hand
// keeps the held cards in place, replaces the others with cards of its own
// remainder (never a card of the deal, never a card twice), and is named and
// paid by the game.
void expectSoundDraw(const cMultiHandDeal& deal)
{
    const cGame& game = deal.game();
    const Cards& dealt = deal.dealt();
    ASSERT_EQ(deal.results().size(), static_cast<std::size_t>(deal.hands()));
    std::int32_t total = 0;
    for (const cMultiHandDeal::HandResult& hand : deal.results()) {
        std::set<std::int16_t> distinct(hand.cards.begin(), hand.cards.end());
        EXPECT_EQ(distinct.size(), 5u) << "a card twice within a hand";
        for (std::size_t i = 0; i < 5; ++i) {
            EXPECT_GE(hand.cards[i], 0);
            EXPECT_LE(hand.cards[i], game.rules.lastCardIndex);
            if (deal.held()[i]) {
                EXPECT_EQ(hand.cards[i], dealt[i]) << "held card moved or changed at " << i;
            } else {
                EXPECT_EQ(std::count(dealt.begin(), dealt.end(), hand.cards[i]), 0)
                    << "replacement " << hand.cards[i] << " is a card of the deal";
            }
        }
        EXPECT_EQ(hand.handName, game.nameHand(hand.cards));
        EXPECT_EQ(hand.win, game.payout(hand.handName, deal.bet()));
        total += hand.win;
    }
    EXPECT_EQ(deal.totalWin(), total);
}

}  // namespace

TEST(MultiHandDeal, TakesOnlyTheHandCountsAndBetsItPlays)
{
    const cGame& game = designedGame(constants::kJacksOrBetter);
    struct Case {
        int hands;
        std::int16_t bet;
        bool plays;
    };
    const std::vector<Case> cases{{1, 1, true},  {3, 5, true},  {5, 3, true},  {10, 5, true}, {0, 1, false},
                                  {2, 1, false}, {4, 1, false}, {11, 1, false}, {10, 0, false}, {1, 6, false},
                                  {3, -1, false}};
    for (const Case& c : cases) {
        if (c.plays) {
            const cMultiHandDeal deal(game, c.hands, c.bet);
            EXPECT_EQ(deal.stake(), c.hands * c.bet);
            EXPECT_EQ(deal.phase(), cMultiHandDeal::Phase::Ready);
        } else {
            EXPECT_THROW(cMultiHandDeal(game, c.hands, c.bet), std::invalid_argument) << c.hands << " x " << c.bet;
        }
    }
}

TEST(MultiHandDeal, EveryHandDrawsFromItsOwnFullRemainder)
{
    // Drawing always the first card left: the deal is 3s..7s, and every hand,
    // having its own copy of the cards not dealt, draws the same lowest ones.
    // Hands sharing one remainder would draw different cards.
    cMultiHandDeal deal(designedGame(constants::kJacksOrBetter), 10, 1);
    deal.deal(firstLeft);
    EXPECT_EQ(deal.dealt(), (Cards{0, 1, 2, 3, 4}));
    EXPECT_EQ(deal.remainder().size(), 47u);
    deal.setHeld({true, false, true, false, false});
    deal.draw(firstLeft);
    for (const auto& hand : deal.results())
        EXPECT_EQ(hand.cards, (Cards{0, 5, 2, 6, 7}));
    expectSoundDraw(deal);
}

TEST(MultiHandDeal, RemainderIsEveryCardInPlayButTheDeal)
{
    for (const auto& [code, left] : std::vector<std::pair<std::int32_t, std::size_t>>{
             {constants::kJacksOrBetter, 47}, {constants::kJokerPoker, 48}, {constants::kDoubleJokerPoker, 49}}) {
        cMultiHandDeal deal(designedGame(code), 3, 1);
        deal.deal(seededSource(static_cast<std::uint64_t>(code)));
        const std::vector<std::int16_t> rest = deal.remainder();
        EXPECT_EQ(rest.size(), left);
        for (std::int16_t card : deal.dealt())
            EXPECT_FALSE(std::binary_search(rest.begin(), rest.end(), card));
    }
}

TEST(MultiHandDeal, RandomDealsKeepTheRulesInEveryGameAndHandCount)
{
    auto source = seededSource(22);
    std::mt19937 holds(7);
    std::set<std::int16_t> seenJokers;
    for (const constants::GameInfo& info : constants::kGames) {
        for (int hands : cMultiHandDeal::kHandCounts) {
            for (int round = 0; round < 150; ++round) {
                cMultiHandDeal deal(designedGame(info.code), hands, static_cast<std::int16_t>(1 + round % 5));
                deal.deal(source);
                std::array<bool, 5> held{};
                for (bool& h : held)
                    h = (holds() & 1u) != 0;
                deal.setHeld(held);
                deal.draw(source);
                expectSoundDraw(deal);
                for (const auto& hand : deal.results())
                    for (std::int16_t c : hand.cards)
                        if (c >= constants::kFirstJokerIndex)
                            seenJokers.insert(c);
                if (testing::Test::HasFailure())
                    return;
            }
        }
    }
    // Both jokers come up in the games that play them.
    EXPECT_EQ(seenJokers, (std::set<std::int16_t>{52, 53}));
}

TEST(MultiHandDeal, GamesWithoutJokersNeverDealOrDrawThem)
{
    auto source = seededSource(5);
    cMultiHandDeal deal(designedGame(constants::kDeucesWild), 10, 5);
    for (int round = 0; round < 300; ++round) {
        deal.deal(source);
        deal.draw(source);  // nothing held: all five replaced in every hand
        for (const auto& hand : deal.results())
            for (std::int16_t c : hand.cards)
                ASSERT_LE(c, 51);
    }
}

TEST(MultiHandDeal, HandsPayWhatTheGamePaysTimesTheHandCount)
{
    // Every card held: all hands end as the deal, so the deal pays one
    // hand's pay times the hands.
    struct Case {
        std::int32_t game;
        Cards cards;
    };
    const std::vector<Case> cases{
        {constants::kJacksOrBetter, {pos(10, 1), pos(11, 1), pos(12, 1), pos(13, 1), pos(1, 1)}},   // royal flush
        {constants::kJacksOrBetter, {pos(11, 2), pos(11, 3), pos(4, 1), pos(7, 4), pos(9, 2)}},    // jacks
        {constants::kJacksOrBetter, {pos(10, 2), pos(10, 3), pos(4, 1), pos(7, 4), pos(9, 2)}},    // tens: nothing
        {constants::kTensOrBetter, {pos(10, 2), pos(10, 3), pos(4, 1), pos(7, 4), pos(9, 2)}},
        {constants::kDoubleBonusPoker, {pos(1, 1), pos(1, 2), pos(1, 3), pos(1, 4), pos(9, 2)}},
        {constants::kDeucesWild, {pos(2, 1), pos(2, 2), pos(2, 3), pos(2, 4), pos(9, 2)}},
        {constants::kDeucesAndJoker, {pos(2, 1), pos(2, 2), pos(2, 3), pos(2, 4), 52}},
        {constants::kJokerPoker, {52, pos(13, 1), pos(13, 2), pos(5, 3), pos(8, 4)}},
    };
    for (const Case& c : cases) {
        const cGame& game = designedGame(c.game);
        for (int hands : cMultiHandDeal::kHandCounts) {
            for (std::int16_t bet = 1; bet <= 5; ++bet) {
                cMultiHandDeal deal(game, hands, bet);
                deal.placeDeal(c.cards);
                deal.setHeld({true, true, true, true, true});
                deal.draw(firstLeft);
                const std::int32_t one = game.payout(game.nameHand(c.cards), bet);
                EXPECT_EQ(deal.totalWin(), one * hands) << c.game << " " << hands << " x " << bet;
                expectSoundDraw(deal);
            }
        }
    }
}

// Each hand is paid what the game pays at the bet: a five-credit royal pays
// 250 per credit below five credits on every hand, 4,000 at five; a family
// pays four of a kind by its kicker.
TEST(MultiHandDeal, HandsPayAtTheBetTheFiveCreditRoyalAndTheKicker)
{
    cGame casino = designedGame(constants::kJacksOrBetter);
    casino.payTable = casino.payTable.withFiveCreditRoyal(true);
    const cGame doubleDouble{*constants::rulesOf(constants::kDoubleDoubleBonusPoker),
                             cPayTable{{"Royal Flush", 800}, {"Four Aces with 2, 3 or 4", 400}, {"Four Aces", 160}}
                                 .withFiveCreditRoyal(true)};
    for (std::int16_t bet = 1; bet <= 5; ++bet) {
        cMultiHandDeal royal(casino, 3, bet);
        royal.placeDeal({pos(10, 1), pos(11, 1), pos(12, 1), pos(13, 1), pos(1, 1)});
        royal.setHeld({true, true, true, true, true});
        royal.draw(firstLeft);
        EXPECT_EQ(royal.totalWin(), 3 * (bet == 5 ? 4000 : 250 * bet)) << bet << " credits";

        // Four aces held with a 3 and drawn without it.
        cMultiHandDeal aces(doubleDouble, 3, bet);
        aces.placeDeal({pos(1, 1), pos(1, 2), pos(1, 3), pos(1, 4), pos(3, 2)});
        aces.setHeld({true, true, true, true, true});
        aces.draw(firstLeft);
        EXPECT_EQ(aces.results()[0].handName, "Four Aces with 2, 3 or 4");
        EXPECT_EQ(aces.totalWin(), 3 * 400 * bet) << bet << " credits";
    }
}

TEST(MultiHandDeal, TenRoyalFlushesAtFiveCreditsWinMoreThanABalanceHolds)
{
    cMultiHandDeal deal(designedGame(constants::kJacksOrBetter), 10, 5);
    deal.placeDeal({pos(10, 3), pos(11, 3), pos(12, 3), pos(13, 3), pos(1, 3)});
    deal.setHeld({true, true, true, true, true});
    deal.draw();
    ASSERT_EQ(deal.results().size(), 10u);
    for (const auto& hand : deal.results()) {
        EXPECT_EQ(hand.handName, "Royal Flush");
        EXPECT_EQ(hand.win, 4000);  // 800 per credit, the published Jacks or Better top award
    }
    EXPECT_EQ(deal.totalWin(), 40000);
    const multihand::Settlement settled = multihand::settleWin(1000, deal.totalWin());
    EXPECT_EQ(settled.balance, 32767);
    EXPECT_EQ(settled.paidBeyond, 1000 + 40000 - 32767);
}

TEST(MultiHandDeal, PaysInThirtyTwoBitsWhereOneHandsPayOutgrowsSixteen)
{
    // A player's table paying 10000 per credit: at five credits one hand wins
    // 50000, which the 16-bit payout cannot express; the deal still pays it.
    cGame game = designedGame(constants::kJacksOrBetter);
    game.payTable = cPayTable{{"Royal Flush", 10000}, {"Jacks or Better", 1}};
    cMultiHandDeal deal(game, 3, 5);
    deal.placeDeal({pos(10, 4), pos(11, 4), pos(12, 4), pos(13, 4), pos(1, 4)});
    deal.setHeld({true, true, true, true, true});
    deal.draw();
    for (const auto& hand : deal.results())
        EXPECT_EQ(hand.win, 50000);
    EXPECT_EQ(deal.totalWin(), 150000);
}

TEST(MultiHandDeal, RefusesStepsOutOfOrderAndCardsNotInPlay)
{
    cMultiHandDeal deal(designedGame(constants::kJacksOrBetter), 5, 1);
    EXPECT_THROW(deal.draw(), std::logic_error);
    EXPECT_THROW(deal.toggleHold(0), std::logic_error);
    EXPECT_THROW(deal.placeDeal({0, 1, 2, 3, 52}), std::invalid_argument);  // a joker in Jacks or Better
    EXPECT_THROW(deal.placeDeal({0, 1, 2, 3, -1}), std::invalid_argument);
    EXPECT_THROW(deal.placeDeal({0, 1, 2, 3, 0}), std::invalid_argument);
    deal.placeDeal({0, 1, 2, 3, 4});
    EXPECT_THROW(deal.toggleHold(5), std::out_of_range);
    deal.toggleHold(4);
    deal.toggleHold(4);
    deal.toggleHold(1);
    EXPECT_EQ(deal.held(), (std::array<bool, 5>{false, true, false, false, false}));
    deal.draw();
    EXPECT_EQ(deal.phase(), cMultiHandDeal::Phase::Drawn);
    EXPECT_THROW(deal.draw(), std::logic_error);
    EXPECT_THROW(deal.toggleHold(0), std::logic_error);
    // A source answering outside its range is refused, not trusted.
    EXPECT_THROW(deal.deal([](std::int16_t n) { return static_cast<std::int16_t>(n + 1); }), std::out_of_range);
}

TEST(MultiHandDeal, DrawsAreUniformAndIndependentAcrossHands)
{
    // 20,000 ten-hand draws from one held pair (three cards drawn per hand).
    // Each card of the remainder should end in each hand 20000 x 3/47 times;
    // and the first replacements of two hands should agree 1 time in 47, as
    // independent draws do (one shared remainder would never agree, one
    // shared draw always would).
    constexpr int kDraws = 20000;
    const Cards dealtCards{pos(11, 1), pos(11, 2), pos(4, 3), pos(7, 4), pos(9, 1)};
    cMultiHandDeal deal(designedGame(constants::kJacksOrBetter), 10, 1);
    auto source = seededSource(20000);
    std::vector<std::array<int, 52>> counts(10, std::array<int, 52>{});
    int firstAgree = 0;
    for (int d = 0; d < kDraws; ++d) {
        deal.placeDeal(dealtCards);
        deal.setHeld({true, true, false, false, false});
        deal.draw(source);
        const auto results = deal.results();
        for (std::size_t h = 0; h < results.size(); ++h)
            for (std::size_t i = 2; i < 5; ++i)
                ++counts[h][static_cast<std::size_t>(results[h].cards[i])];
        firstAgree += results[0].cards[2] == results[1].cards[2];
    }
    const double expected = kDraws * 3.0 / 47.0;  // about 1277; one standard deviation is about 35
    for (std::size_t h = 0; h < counts.size(); ++h) {
        for (std::int16_t card = 0; card < 52; ++card) {
            const int seen = counts[h][static_cast<std::size_t>(card)];
            if (std::count(dealtCards.begin(), dealtCards.end(), card)) {
                EXPECT_EQ(seen, 0);
            } else {
                EXPECT_NEAR(seen, expected, 0.15 * expected) << "hand " << h << " card " << card;
            }
        }
    }
    EXPECT_NEAR(firstAgree, kDraws / 47.0, 0.3 * kDraws / 47.0);
}

TEST(CreditSettlement, KeepsWhatTheBalanceCannotHold)
{
    struct Case {
        std::int16_t balance;
        std::int32_t win;
        std::int16_t after;
        std::int32_t beyond;
    };
    const std::vector<Case> cases{
        {0, 0, 0, 0},
        {1000, 250, 1250, 0},
        {32000, 767, 32767, 0},
        {32000, 768, 32767, 1},
        {32767, 1, 32767, 1},
        {32767, 0, 32767, 0},
        {-32768, 40000, 7232, 0},
        {-5, 3, -2, 0},
        {1000, 40000, 32767, 8233},
        {32767, std::numeric_limits<std::int32_t>::max(), 32767, std::numeric_limits<std::int32_t>::max()},
    };
    for (const Case& c : cases) {
        const multihand::Settlement s = multihand::settleWin(c.balance, c.win);
        EXPECT_EQ(s, (multihand::Settlement{c.after, c.beyond})) << c.balance << " + " << c.win;
        EXPECT_EQ(std::int64_t{s.balance} + s.paidBeyond, std::int64_t{c.balance} + c.win) << "credits lost";
    }
    EXPECT_THROW(multihand::settleWin(100, -1), std::invalid_argument);
}
