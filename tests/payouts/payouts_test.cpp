/*
 * Tests how hands are paid and named: through a cCashier that reads the global gameType, through
 * cGame values that carry their own rules and cPayTable, and through the family games. The pay
 * helper writes gameType before every call, so that global is state shared by every test here.
 * Tests that set it to another game put it back to kJacksOrBetter before they end. The cPayTable
 * tests cover which rows a table accepts, how the order of rows and the five-credit royal rule
 * count toward equality, and the 16-bit limit on a payout.
 */
#include "evaluation/GameCatalogue.h"
#include "evaluation/HandNames.h"
#include "payouts/PayTables.h"
#include "payouts/cCashier.h"
#include "payouts/cGame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <vector>

using namespace constants;

namespace {

// Sets the global gameType and then pays through a fresh cCashier, so each call leaves that game
// current; a caller that needs another game current must set gameType after calling this.
std::int16_t pay(std::int32_t game, std::string_view name, std::int16_t bet)
{
    gameType = game;
    return cCashier{}.payout(name, bet);
}

}  // namespace

// A bet pays the row's per-credit amount times the bet: a royal in Jacks or Better is 800 at one
// credit and 5 x 800 = 4000 at five. A name missing from a game's table pays 0, as Jacks or Better
// does in Tens or Better or Joker Poker.
TEST(Cashier, PaysTheAmountsThatSetTablesApart)
{
    struct Case {
        std::int32_t game;
        std::string_view name;
        std::int16_t bet;
        std::int16_t expected;
    };
    // Some names pay differently from game to game: at five credits Four Deuces is 1000 in Deuces
    // Wild and 125 in Deuces and Joker, and Five Wild is 10000 in one and 0 in the other.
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

// Names must match exactly, so a change of case, an extra space or an empty name pays nothing, and
// so does any bet outside 1 to 5.
TEST(Cashier, MatchesNamesExactlyAndPaysNothingOutsideTheContract)
{
    for (const GameInfo& game : kGames) {
        for (std::string_view name : {"full house", "Full House ", "", " Full House", "FULL HOUSE"})
            EXPECT_EQ(pay(game.code, name, 1), 0) << game.name << " '" << name << "'";
        EXPECT_GT(pay(game.code, "Full House", 1), 0) << game.name;
        // 32767 credits times any row would overflow 16 bits, but the bet itself is out of range,
        // so it pays 0.
        for (std::int16_t bet : {std::int16_t{0}, std::int16_t{-1}, std::int16_t{6}, std::int16_t{32767}})
            EXPECT_EQ(pay(game.code, "Straight", bet), 0) << game.name << " bet " << bet;
    }
    // Code 0 names no game, so every name in the vocabulary pays nothing under it.
    for (std::string_view name : handname::kAll)
        EXPECT_EQ(pay(0, name, 1), 0) << name;
}

// For each game's table: its code must belong to a known game, no name may repeat, every name must
// be in handname::kAll, and the pay at each bet from kMinBet to kMaxBet must equal perCredit times
// the bet.
TEST(Cashier, EveryRowPaysBetTimesItsValueAndUsesTheVocabulary)
{
    ASSERT_EQ(payTables().size(), kGames.size());
    for (const PayTable& table : payTables()) {
        ASSERT_NE(findGame(table.gameCode), nullptr);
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

// The overload that takes a GameInfo must pay that game and leave gameType alone, whatever game is
// current.
TEST(Cashier, PaysTheGivenGameWhicheverGameIsCurrent)
{
    const cCashier cashier;
    for (std::size_t g = 0; g < kGames.size(); ++g) {
        const GameInfo& game = kGames[g];
        const std::int32_t other = kGames[(g + 1) % kGames.size()].code;
        for (std::string_view name : handname::kAll) {
            for (std::int16_t bet = 0; bet <= kMaxBet + 1; ++bet) {
                // The expected amount is computed first, because pay() overwrites gameType; only
                // after that is another game made current.
                const std::int16_t expected = pay(game.code, name, bet);
                gameType = other;
                EXPECT_EQ(cashier.payout(game, name, bet), expected) << game.name << " " << name << " x" << bet;
                EXPECT_EQ(gameType, other);
            }
        }
    }
    // With Jacks or Better current, the overload that takes a game still pays Five Wild at 10000
    // for Deuces and Joker, while the global overload pays it 0.
    gameType = kJacksOrBetter;
    EXPECT_EQ(cashier.payout(*findGame(kDeucesAndJoker), "Five Wild", 5), 10000);
    EXPECT_EQ(cashier.payout("Five Wild", 5), 0);
}

// Jacks or Better pays one per credit, so a five-credit bet on the lowest winning hand gives the
// stake back: 100 - 5 + 5 = 100.
TEST(Cashier, JacksOrBetterAtFiveCreditsGivesTheStakeBack)
{
    std::int16_t balance = 100;
    const std::int16_t bet = 5;
    balance = static_cast<std::int16_t>(balance - bet);
    balance = static_cast<std::int16_t>(balance + pay(kJacksOrBetter, "Jacks or Better", bet));
    EXPECT_EQ(balance, 100);
}

// Each designed game is one shared object, because findDesignedGame returns the same address. Its
// rules equal the catalogue's rules and its rows copy the pay table in the same order. Its payouts
// agree with the cashier for bets from -1 to kMaxBet + 1.
TEST(GameValue, DesignedGamesPayAsTheCashierAndKeepTheirRules)
{
    const cCashier cashier;
    for (const GameInfo& game : kGames) {
        const cGame& value = designedGame(game.code);
        EXPECT_EQ(findDesignedGame(game.code), &value);
        EXPECT_TRUE(value.rules == game.rules()) << game.name;
        const PayTable& table = *findPayTable(game.code);
        ASSERT_EQ(value.payTable.rows().size(), table.rows.size()) << game.name;
        for (std::size_t r = 0; r < table.rows.size(); ++r) {
            EXPECT_EQ(value.payTable.rows()[r].handName, table.rows[r].handName);
            EXPECT_EQ(value.payTable.rows()[r].perCredit, table.rows[r].perCredit);
        }
        // Makes the game three places on in the list current; a cGame that read the global would
        // then pay that game's amounts.
        gameType = kGames[(gameIndex(game.code) + 3) % kGames.size()].code;  // the game value ignores it
        for (std::string_view name : handname::kAll) {
            for (std::int16_t bet = -1; bet <= kMaxBet + 1; ++bet)
                EXPECT_EQ(value.payout(name, bet), cashier.payout(game, name, bet)) << game.name << " " << name;
        }
        EXPECT_EQ(value.payout("", kMaxBet), 0);
    }
    // Restores the default current game; an unknown code gives a null pointer from
    // findDesignedGame but an exception from designedGame.
    gameType = kJacksOrBetter;
    EXPECT_EQ(findDesignedGame(0), nullptr);
    EXPECT_THROW(designedGame(999), std::invalid_argument);
}

// designedGame returns a reference, so assigning it to a cGame makes a copy; changing that copy's
// table leaves the catalogue entry as it was.
TEST(GameValue, APayTableOfItsOwnIsAValueOfItsOwn)
{
    // 8/5 Jacks or Better: the same rules, a different table, a different game.
    cGame eightFive = designedGame(kJacksOrBetter);
    eightFive.payTable = cPayTable{{"Royal Flush", 800}, {"Straight Flush", 50}, {"Four of a Kind", 25},
                                   {"Full House", 8},    {"Flush", 5},           {"Straight", 4},
                                   {"Three of a Kind", 3}, {"Two Pair", 2},      {"Jacks or Better", 1}};
    EXPECT_FALSE(eightFive == designedGame(kJacksOrBetter));
    // Full House at 8 per credit pays 8 x 5 = 40, where the designed table's 9 pays 45.
    EXPECT_EQ(eightFive.payout("Full House", 5), 40);
    EXPECT_EQ(designedGame(kJacksOrBetter).payout("Full House", 5), 45) << "the designed game is untouched";
    EXPECT_EQ(eightFive.payout("Four Aces", 1), 0) << "a name the table lacks pays nothing";

    const cGame copy = eightFive;
    EXPECT_TRUE(copy == eightFive);
    // A table rebuilt from another table's rows compares equal to it.
    EXPECT_TRUE(cPayTable(designedGame(kBonusPoker).payTable.rows()) == designedGame(kBonusPoker).payTable);
    // Comparison goes row by row, so the same rows in a different order make a different table.
    EXPECT_FALSE(cPayTable({{"Flush", 5}, {"Straight", 4}}) == cPayTable({{"Straight", 4}, {"Flush", 5}}))
        << "the order of the rows is part of the table";

    // Amounts beyond 16 bits pay nothing, as in the designed tables.
    const cPayTable huge{{"Five Wild", 10000}};
    EXPECT_EQ(huge.payout("Five Wild", 3), 30000);
    EXPECT_EQ(huge.payout("Five Wild", 4), 0);
    EXPECT_EQ(cPayTable().payout("Royal Flush", 5), 0);
}

// A table stores the vocabulary's own string_view, so the row's data pointer is the vocabulary
// entry's and not that of the string passed in.
TEST(GameValue, PayTablesTakeOnlyTheNamesOfHandsOnceEach)
{
    // The name a table keeps is the vocabulary's own text, not the caller's.
    const std::string name = "Full House";
    const cPayTable table{{name, 9}};
    // (Compared with the vocabulary's entry, not with the constant: a
    // sanitized build keeps a copy of the same literal in each file.)
    const auto entry = std::find(handname::kEvery.begin(), handname::kEvery.end(), handname::kFullHouse);
    ASSERT_NE(entry, handname::kEvery.end());
    EXPECT_EQ(table.rows()[0].handName.data(), entry->data());
    EXPECT_NE(table.rows()[0].handName.data(), name.data());

    // Each of these is refused: a change of case, a trailing space, an empty name, a name given
    // twice, and a negative pay.
    const std::vector<std::vector<PayRow>> refused{
        {{"Full house", 9}},
        {{"Full House ", 9}},
        {{"", 1}},
        {{"Royal Flush", 800}, {"Royal Flush", 250}},
        {{"Flush", -1}},
    };
    for (const auto& rows : refused)
        EXPECT_THROW(cPayTable{rows}, std::invalid_argument) << rows.front().handName;
}

// A table may pay the royal as casinos do: in full only at five credits, 250
// per credit (or its own pay, where less) below; every other line, and a
// table without the rule, pays alike at every bet.
TEST(GameValue, TheFiveCreditRoyalPaysInFullOnlyAtFiveCredits)
{
    // Three tables with the rule on: one with an ordinary royal, one with a natural royal beside a
    // wild one, and one whose royal pays less than 250.
    const cPayTable natural = cPayTable{{"Royal Flush", 800}, {"Straight Flush", 50}, {"Four of a Kind", 80},
                                        {"Full House", 9}}.withFiveCreditRoyal(true);
    const cPayTable wild = cPayTable{{"Natural Royal Flush", 800}, {"Four Deuces", 500},
                                     {"Wild Royal Flush", 25}}.withFiveCreditRoyal(true);
    const cPayTable small = cPayTable{{"Royal Flush", 200}, {"Flush", 6}}.withFiveCreditRoyal(true);
    for (std::int16_t bet = 1; bet <= 5; ++bet) {
        // Under the rule the royal pays 250 per credit below five credits and the table's 800 at
        // five: three credits pay 750, five pay 4000.
        const std::int16_t royal = bet == 5 ? 800 : 250;
        EXPECT_EQ(natural.perCreditAt("Royal Flush", bet), royal) << bet;
        EXPECT_EQ(natural.payout("Royal Flush", bet), royal * bet) << bet;
        EXPECT_EQ(wild.payout("Natural Royal Flush", bet), royal * bet) << bet;
        EXPECT_EQ(wild.payout("Wild Royal Flush", bet), 25 * bet) << "a wild royal is no royal of the rule";
        EXPECT_EQ(wild.payout("Four Deuces", bet), 500 * bet);
        EXPECT_EQ(natural.payout("Straight Flush", bet), 50 * bet);
        // Here the royal pays 200 per credit, below 250, so it pays its own 200 at every bet.
        EXPECT_EQ(small.payout("Royal Flush", bet), 200 * bet) << "the rule never raises a pay";
        // atBet(bet) turns the game into a copy that pays the royal at that bet's per-credit
        // amount and has the rule switched off, so that copy's one-credit win is the per-credit
        // royal.
        const cGame game{rulesOf(kBonusPokerDeluxe).value(), natural};
        EXPECT_EQ(game.win("Royal Flush", bet), royal * bet);
        EXPECT_EQ(game.atBet(bet).win("Royal Flush", 1), royal);
        EXPECT_FALSE(game.atBet(bet).payTable.fiveCreditRoyal());
    }
    // perCredit gives the table's own row, the five-credit amount. payout gives 0 outside 1 to 5,
    // where atBet throws instead. royalRow is the royal's row index, or -1 when the table has no
    // royal.
    EXPECT_EQ(natural.perCredit("Royal Flush"), 800) << "the table's own pay is the one at five credits";
    EXPECT_EQ(natural.payout("Royal Flush", 0), 0);
    EXPECT_EQ(natural.payout("Royal Flush", 6), 0);
    EXPECT_THROW(natural.atBet(0), std::invalid_argument);
    EXPECT_THROW(natural.atBet(6), std::invalid_argument);
    EXPECT_EQ(natural.royalRow(), 0);
    EXPECT_EQ(cPayTable({{"Flush", 6}}).royalRow(), -1);

    // The rule flag is part of equality; with the rule off, a one-credit royal pays the full 800.
    EXPECT_FALSE(natural == natural.withFiveCreditRoyal(false)) << "the rule is part of the table";
    EXPECT_EQ(natural.withFiveCreditRoyal(false).payout("Royal Flush", 1), 800);
    // No designed game has the rule on, so atBet at any legal bet returns a game equal to the
    // designed one.
    for (const GameInfo& game : kGames) {
        EXPECT_FALSE(designedGame(game.code).payTable.fiveCreditRoyal()) << game.name << " keeps its designed pays";
        for (std::int16_t bet = 1; bet <= 5; ++bet)
            EXPECT_EQ(designedGame(game.code).atBet(bet), designedGame(game.code)) << game.name;
    }
}

// The codes of games and families must all differ. Each family keeps its base game's deck size and
// wild deuces but has rules and a code of its own. findGame does not select a family, but the name
// and code lookups resolve it.
TEST(GameValue, FamiliesPlayTheirBaseGamesDeckUnderRulesOfTheirOwn)
{
    std::set<std::int32_t> codes;
    for (const GameInfo& game : kGames) {
        EXPECT_EQ(designedGame(game.code).rules.code, game.code);
        EXPECT_TRUE(codes.insert(game.code).second);
    }
    EXPECT_NE(designedGame(kBonusPoker).rules, designedGame(kDoubleBonusPoker).rules)
        << "two games that name every hand alike are still two games";
    for (const FamilyInfo& family : kFamilies) {
        EXPECT_TRUE(codes.insert(family.code).second) << family.name;
        const GameInfo* base = findGame(family.baseGame);
        ASSERT_NE(base, nullptr) << family.name;
        EXPECT_EQ(findGame(family.code), nullptr) << family.name << " has no selector of its own";
        const GameRules rules = family.rules();
        EXPECT_EQ(rules.code, family.code);
        EXPECT_EQ(rules.lastCardIndex, base->lastCardIndex) << family.name;
        EXPECT_EQ(rules.wildDeuces, base->wildDeuces) << family.name;
        EXPECT_EQ(rulesOf(family.code), rules);
        EXPECT_EQ(baseGameOf(family.code), family.baseGame);
        EXPECT_EQ(nameOfGame(family.code), family.name);
        EXPECT_EQ(codeOfGameNamed(family.name), family.code);
        EXPECT_EQ(findFamilyNamed(family.name), &family);
    }
    EXPECT_EQ(baseGameOf(kDeucesWild), kDeucesWild);
    EXPECT_EQ(nameOfGame(kDeucesWild), "Deuces Wild");
    EXPECT_EQ(codeOfGameNamed("Deuces Wild"), kDeucesWild);
    // Name lookup is exact, so a lower-case name finds no game and returns 0.
    EXPECT_EQ(codeOfGameNamed("double double bonus poker"), 0) << "names compare exactly";
    EXPECT_FALSE(rulesOf(0).has_value());
    EXPECT_EQ(baseGameOf(0), 0);
    EXPECT_EQ(nameOfGame(0), "");
    // gameName covers only the designed games, so a family code gives an empty name.
    EXPECT_EQ(gameName(kLooseDeuces), "") << "the designed entry points know the designed games only";
}

// The names of four of a kind by rank and kicker, hand by hand.
TEST(GameValue, FamiliesNameFourOfAKindByRankAndKicker)
{
    buildDeck();
    // Deck positions: 3s to Ks suit by suit at 0..43, aces 44..47, deuces 48..51.
    const auto at = [](int rank, int suit) -> std::int16_t {
        if (rank == 1)
            return static_cast<std::int16_t>(43 + suit);
        if (rank == 2)
            return static_cast<std::int16_t>(47 + suit);
        return static_cast<std::int16_t>((suit - 1) * 11 + rank - 3);
    };
    // Builds the kicker first, then the four cards of the rank in suits 1 to 4; four(1, 2) gives
    // {48, 44, 45, 46, 47}.
    const auto four = [&](int rank, int kicker) {
        return std::array<std::int16_t, 5>{at(kicker, rank == kicker ? 2 : 1), at(rank, 1), at(rank, 2), at(rank, 3),
                                           at(rank, 4)};
    };
    struct Case {
        std::int32_t game;
        int rank;
        int kicker;
        std::string_view name;
    };
    // With aces, a kicker of 2 to 4 gets its own name and any other kicker names plain four aces.
    // Quads of 2 to 4 with a kicker of A to 4 name the low kicker hand; with another kicker they
    // name twos to fours.
    const std::vector<Case> cases{
        {kDoubleDoubleBonusPoker, 1, 2, handname::kFourAcesWithKicker},
        {kDoubleDoubleBonusPoker, 1, 4, handname::kFourAcesWithKicker},
        {kDoubleDoubleBonusPoker, 1, 5, handname::kFourAces},
        {kDoubleDoubleBonusPoker, 1, 13, handname::kFourAces},
        {kDoubleDoubleBonusPoker, 2, 1, handname::kFourLowWithKicker},
        {kDoubleDoubleBonusPoker, 3, 2, handname::kFourLowWithKicker},
        {kDoubleDoubleBonusPoker, 4, 3, handname::kFourLowWithKicker},
        {kDoubleDoubleBonusPoker, 4, 5, handname::kFourTwosToFours},
        {kDoubleDoubleBonusPoker, 2, 12, handname::kFourTwosToFours},
        {kDoubleDoubleBonusPoker, 5, 1, handname::kFourFivesToKings},
        {kDoubleDoubleBonusPoker, 13, 2, handname::kFourFivesToKings},
        {kTripleDoubleBonusPoker, 1, 3, handname::kFourAcesWithKicker},
        {kTripleDoubleBonusPoker, 3, 1, handname::kFourLowWithKicker},
        {kAcesAndFaces, 1, 2, handname::kFourAces},
        {kAcesAndFaces, 11, 1, handname::kFourFaces},
        {kAcesAndFaces, 13, 5, handname::kFourFaces},
        {kAcesAndFaces, 10, 11, handname::kFourTwosToTens},
        {kAcesAndFaces, 2, 3, handname::kFourTwosToTens},
        {kBonusPokerDeluxe, 1, 2, handname::kFourOfAKind},
        {kBonusPokerDeluxe, 7, 8, handname::kFourOfAKind},
        {kLooseDeuces, 7, 8, handname::kFiveOfAKind},  // the deuce is wild: it is the fifth seven
        {kLooseDeuces, 2, 9, handname::kFourDeuces},
        {kDoubleBonusPoker, 1, 2, handname::kFourAces},  // the designed game pays no kicker
    };
    for (const Case& c : cases) {
        // The table is empty because only the hand's name is checked here, not its pay.
        const cGame game{rulesOf(c.game).value(), cPayTable()};
        // For the Loose Deuces sevens the kicker is replaced by the deuce of suit 1, so the case's
        // kicker of 8 goes unused and the wild deuce makes five sevens.
        const auto hand = c.rank == 7 && c.game == kLooseDeuces
                              ? std::array<std::int16_t, 5>{at(2, 1), at(7, 1), at(7, 2), at(7, 3), at(7, 4)}
                              : four(c.rank, c.kicker);
        EXPECT_EQ(game.nameHand(hand), c.name) << nameOfGame(c.game) << ": four " << c.rank << "s with " << c.kicker;
    }
}
