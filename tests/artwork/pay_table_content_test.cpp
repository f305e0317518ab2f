// The pay-table pictures show each game's own rows, in order, with what the
// cashier pays for them at the picture's bet.

#include "drawing/PayTableContent.h"
#include "evaluation/GameCatalogue.h"
#include "evaluation/HandNames.h"
#include "payouts/PayTables.h"
#include "payouts/cCashier.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>

namespace {

class PayTableContentTest : public ::testing::Test {
protected:
    void TearDown() override { constants::gameType = constants::kJacksOrBetter; }
};

}  // namespace

TEST_F(PayTableContentTest, LinesAreTheGamesRowsPaidAsTheCashierPays)
{
    const cCashier cashier;
    for (const constants::GameInfo& game : constants::kGames) {
        const constants::PayTable* table = constants::findPayTable(game.code);
        ASSERT_NE(table, nullptr) << game.name;
        constants::gameType = game.code;
        for (std::int16_t bet = 1; bet <= 5; ++bet) {
            SCOPED_TRACE(std::string(game.name) + " at bet " + std::to_string(bet));
            const drawing::PayTableContent content = drawing::payTableContent(game, bet);
            EXPECT_EQ(content.title, game.name);
            EXPECT_NE(content.betCaption.find(std::to_string(bet)), std::string::npos) << content.betCaption;
            ASSERT_EQ(content.lines.size(), table->rows.size());
            for (std::size_t i = 0; i < content.lines.size(); ++i) {
                EXPECT_EQ(content.lines[i].handName, table->rows[i].handName) << "line " << i;
                EXPECT_EQ(content.lines[i].amount, cashier.payout(content.lines[i].handName, bet)) << "line " << i;
                EXPECT_GT(content.lines[i].amount, 0) << "line " << i;
            }
        }
    }
}

TEST_F(PayTableContentTest, FiveCreditsShowFiveTimesOneCredit)
{
    // Deuces and Joker pays 2000 per credit for Five Wild: 10000 at five.
    const constants::GameInfo* game = constants::findGame(constants::kDeucesAndJoker);
    ASSERT_NE(game, nullptr);
    const drawing::PayTableContent one = drawing::payTableContent(*game, 1);
    const drawing::PayTableContent five = drawing::payTableContent(*game, 5);
    ASSERT_EQ(one.lines.size(), five.lines.size());
    EXPECT_EQ(five.lines.front().handName, "Five Wild");
    EXPECT_EQ(five.lines.front().amount, 10000);
    for (std::size_t i = 0; i < one.lines.size(); ++i)
        EXPECT_EQ(five.lines[i].amount, 5 * one.lines[i].amount) << one.lines[i].handName;
}

TEST_F(PayTableContentTest, EveryPaidHandHasABanner)
{
    // The banners are drawn for the hand-name vocabulary; a pay-table row
    // outside it would win without a banner to show.
    for (const constants::GameInfo& game : constants::kGames) {
        for (const drawing::PayTableLine& line : drawing::payTableContent(game, 1).lines)
            EXPECT_NE(std::find(handname::kAll.begin(), handname::kAll.end(), line.handName), handname::kAll.end())
                << game.name << ": " << line.handName;
    }
}

TEST_F(PayTableContentTest, LongestTableFitsThePicture)
{
    std::size_t most = 0;
    for (const constants::GameInfo& game : constants::kGames)
        most = std::max(most, drawing::payTableContent(game, 1).lines.size());
    EXPECT_EQ(drawing::maxPayTableLines(), most);
}

TEST_F(PayTableContentTest, BetsOutsideOneToFiveAndUnknownGamesAreRefused)
{
    const constants::GameInfo& jacks = constants::kGames.front();
    EXPECT_THROW(drawing::payTableContent(jacks, 0), std::invalid_argument);
    EXPECT_THROW(drawing::payTableContent(jacks, 6), std::invalid_argument);
    constants::GameInfo unknown = jacks;
    unknown.code = 999;
    EXPECT_THROW(drawing::payTableContent(unknown, 1), std::invalid_argument);
}

// A table with the five-credit royal shows at each bet what it pays there:
// the royal's 250 per credit below five, 800 per credit (4,000) at five; the
// other lines times the bet.
TEST(PayTableContentRoyal, AFiveCreditRoyalTableShowsWhatItPaysAtEachBet)
{
    cPayTable table({{"Royal Flush", 800}, {"Straight Flush", 50}, {"Four of a Kind", 25}, {"Full House", 8},
                     {"Flush", 5}, {"Straight", 4}, {"Three of a Kind", 3}, {"Two Pair", 2}, {"Jacks or Better", 1}});
    table = table.withFiveCreditRoyal(true);
    for (std::int16_t bet = 1; bet <= 5; ++bet) {
        const drawing::PayTableContent content = drawing::payTableContent("Jacks or Better 8/5", table, bet);
        ASSERT_EQ(content.lines.size(), 9U);
        EXPECT_EQ(content.lines[0].handName, "Royal Flush");
        EXPECT_EQ(content.lines[0].amount, bet == 5 ? 4000 : 250 * bet) << "bet " << bet;
        EXPECT_EQ(content.lines[3].amount, 8 * bet) << "bet " << bet;
        // What the picture shows is what the cashier's pure pay gives.
        EXPECT_EQ(content.lines[0].amount, table.perCreditAt("Royal Flush", bet) * bet);
    }
}
