#include "evaluation/GameCatalogue.h"
#include "evaluation/HandNames.h"
#include "payouts/PayTables.h"
#include "payouts/cCashier.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

using namespace constants;

namespace {

std::int16_t pay(std::int32_t game, std::string_view name, std::int16_t bet)
{
    gameType = game;
    return cCashier{}.payout(name, bet);
}

}  // namespace

TEST(Cashier, PaysTheAmountsThatSetTablesApart)
{
    struct Case {
        std::int32_t game;
        std::string_view name;
        std::int16_t bet;
        std::int16_t expected;
    };
    const std::vector<Case> cases{
        {kJacksOrBetter, "Royal Flush", 1, 800},     {kJacksOrBetter, "Royal Flush", 2, 1600},
        {kJacksOrBetter, "Royal Flush", 3, 2400},    {kJacksOrBetter, "Royal Flush", 4, 3200},
        {kJacksOrBetter, "Royal Flush", 5, 4000},    {kJokerPoker, "Natural Royal Flush", 5, 4700},
        {kDoubleJokerPoker, "Natural Royal Flush", 5, 4000}, {kDeucesWild, "Natural Royal Flush", 5, 4000},
        {kDeucesAndJoker, "Natural Royal Flush", 5, 4000},   {kDeucesAndJoker, "Five Wild", 5, 10000},
        {kDeucesWild, "Five Wild", 5, 0},            {kDeucesWild, "Four Deuces", 5, 1000},
        {kDeucesAndJoker, "Four Deuces", 5, 125},    {kJacksOrBetter, "Jacks or Better", 1, 1},
        {kBonusPoker, "Jacks or Better", 1, 1},      {kDoubleBonusPoker, "Jacks or Better", 1, 1},
        {kTensOrBetter, "Jacks or Better", 1, 0},    {kJokerPoker, "Jacks or Better", 1, 0},
        {kDeucesWild, "Jacks or Better", 1, 0},      {kJokerPoker, "Kings or Better", 3, 3},
        {kDoubleJokerPoker, "Kings or Better", 1, 0}, {kBonusPoker, "Four of a Kind", 1, 0},
        {kDoubleBonusPoker, "Four of a Kind", 1, 0}, {kJacksOrBetter, "Four Aces", 1, 0},
        {kDeucesWild, "Two Pair", 1, 0},             {kDeucesAndJoker, "Two Pair", 1, 0},
        {kTensOrBetter, "Full House", 1, 5},         {kTensOrBetter, "Flush", 1, 5},
        {kTensOrBetter, "Four of a Kind", 1, 20},    {kDoubleBonusPoker, "Two Pair", 1, 1},
        {kDoubleBonusPoker, "Four of a Kind - 5 to K", 1, 50}, {kJokerPoker, "Five of a Kind", 1, 200},
        {kDoubleJokerPoker, "Five of a Kind", 1, 50}, {kDeucesAndJoker, "Flush", 1, 3},
        {kDeucesWild, "Flush", 1, 2},                {kBonusPoker, "Four of a Kind - 2,3,4", 5, 200},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pay(c.game, c.name, c.bet), c.expected) << c.game << " " << c.name << " x" << c.bet;
}

TEST(Cashier, MatchesNamesExactlyAndPaysNothingOutsideTheContract)
{
    for (const GameInfo& game : kGames) {
        for (std::string_view name : {"full house", "Full House ", "", " Full House", "FULL HOUSE"})
            EXPECT_EQ(pay(game.code, name, 1), 0) << game.name << " '" << name << "'";
        EXPECT_GT(pay(game.code, "Full House", 1), 0) << game.name;
        for (std::int16_t bet : {std::int16_t{0}, std::int16_t{-1}, std::int16_t{6}, std::int16_t{32767}})
            EXPECT_EQ(pay(game.code, "Straight", bet), 0) << game.name << " bet " << bet;
    }
    for (std::string_view name : handname::kAll)
        EXPECT_EQ(pay(0, name, 1), 0) << name;
}

TEST(Cashier, EveryRowPaysBetTimesItsValueAndUsesTheVocabulary)
{
    ASSERT_EQ(payTables().size(), kGames.size());
    for (const PayTable& table : payTables()) {
        ASSERT_NE(findGame(table.gameCode), nullptr);
        EXPECT_EQ(findGame(table.gameCode)->name, table.gameName);
        std::set<std::string_view> names;
        for (const PayRow& row : table.rows) {
            EXPECT_TRUE(names.insert(row.handName).second) << "duplicate row " << row.handName;
            EXPECT_NE(std::find(handname::kAll.begin(), handname::kAll.end(), row.handName), handname::kAll.end())
                << row.handName;
            for (std::int16_t bet = kMinBet; bet <= kMaxBet; ++bet)
                EXPECT_EQ(pay(table.gameCode, row.handName, bet), row.perCredit * bet);
        }
    }
}

TEST(Cashier, PaysTheGivenGameWhicheverGameIsCurrent)
{
    const cCashier cashier;
    for (std::size_t g = 0; g < kGames.size(); ++g) {
        const GameInfo& game = kGames[g];
        const std::int32_t other = kGames[(g + 1) % kGames.size()].code;
        for (std::string_view name : handname::kAll) {
            for (std::int16_t bet = 0; bet <= kMaxBet + 1; ++bet) {
                const std::int16_t expected = pay(game.code, name, bet);
                gameType = other;
                EXPECT_EQ(cashier.payout(game, name, bet), expected) << game.name << " " << name << " x" << bet;
                EXPECT_EQ(gameType, other);
            }
        }
    }
    gameType = kJacksOrBetter;
    EXPECT_EQ(cashier.payout(*findGame(kDeucesAndJoker), "Five Wild", 5), 10000);
    EXPECT_EQ(cashier.payout("Five Wild", 5), 0);
}

TEST(Cashier, JacksOrBetterAtFiveCreditsGivesTheStakeBack)
{
    std::int16_t balance = 100;
    const std::int16_t bet = 5;
    balance = static_cast<std::int16_t>(balance - bet);
    balance = static_cast<std::int16_t>(balance + pay(kJacksOrBetter, "Jacks or Better", bet));
    EXPECT_EQ(balance, 100);
}
