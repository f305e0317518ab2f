// The catalogue of known pay tables, the checks of a table the player types
// in, and the stored text of a player's table.

#include "evaluation/GameCatalogue.h"
#include "evaluation/HandNames.h"
#include "payouts/cGame.h"
#include "paytables/PayTableCheck.h"
#include "paytables/PayVariants.h"
#include "paytables/PlayerTableText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

using namespace paytables;
using namespace constants;

namespace {

// Copies each 16-bit pay into a 64-bit vector, the element type checkPays takes, keeping the order
// of the lines.
std::vector<std::int64_t> wide(std::span<const std::int16_t> pays)
{
    return {pays.begin(), pays.end()};
}

// The designed variant's pays of a game, ready for checkPays; like designedVariant it throws
// std::invalid_argument for a family's code or for 0, as the tests below show.
std::vector<std::int64_t> designedPays(std::int32_t code)
{
    return wide(designedVariant(code).pays);
}

// Finds the place of a named hand among a game's pay lines, which is also its index in a table's
// pays; a name not among the lines throws std::logic_error, so a misspelt case stops the test
// instead of indexing past the end of the pays.
std::size_t lineOf(std::int32_t code, std::string_view hand)
{
    const auto lines = payLines(code);
    const auto at = std::find(lines.begin(), lines.end(), hand);
    if (at == lines.end())
        throw std::logic_error("no such line");
    // The distance from the first line is the index: in Jacks or Better, whose lines run Royal
    // Flush, Straight Flush, Four of a Kind, Full House and on down, "Full House" gives 3.
    return static_cast<std::size_t>(at - lines.begin());
}

}  // namespace

// Walks the catalogue with one running index, games first in kGames order and then families in
// kFamilies order, so the catalogue must be exactly each game's variants followed by each
// family's, with nothing between or after them.
TEST(PayVariants, EachGameStartsWithItsDesignedTableAndHasKnownVariantsBeside)
{
    // Where the next game's variants must start in the catalogue; after a game with six variants
    // it has moved on by six.
    std::size_t at = 0;
    const auto all = catalogue();
    for (const GameInfo& game : kGames) {
        const auto variants = variantsOf(game.code);
        // Every game has its designed table and at least one other; the assertion ends the test at
        // once, since front() below needs a variant.
        ASSERT_GE(variants.size(), 2u) << game.name;
        // The catalogue lists the games in the order of the selector row.
        EXPECT_EQ(variants.front(), &all[at]) << game.name;
        at += variants.size();

        EXPECT_TRUE(variants.front()->designed) << game.name;
        EXPECT_EQ(&designedVariant(game.code), variants.front());
        // gameOf turns a variant into a playable game; for the designed variant it gives back the
        // designed game, and paysOf on the next check turns that game's table back into the same
        // per-line pays, so the two directions agree.
        EXPECT_EQ(gameOf(*variants.front()), designedGame(game.code))
            << game.name << ": the designed variant plays exactly the designed game";
        EXPECT_EQ(paysOf(game.code, designedGame(game.code).payTable),
                  std::vector<std::int16_t>(variants.front()->pays.begin(), variants.front()->pays.end()));

        // Both sets catch a repeat within one game: insert's second member is false when the name,
        // or the whole list of pays, was seen before.
        std::set<std::string> names;
        std::set<std::vector<std::int16_t>> tables;
        for (const PayVariant* v : variants) {
            // Only the first variant is marked designed.
            EXPECT_EQ(v->designed, v == variants.front()) << game.name << " " << v->name;
            EXPECT_EQ(v->pays.size(), payLines(game.code).size()) << game.name << " " << v->name;
            EXPECT_TRUE(names.insert(std::string(v->name)).second) << game.name << " repeats " << v->name;
            EXPECT_TRUE(tables.insert({v->pays.begin(), v->pays.end()}).second) << game.name << " " << v->name;
            // Looking a variant up by its name, or by the game it makes, must give back the same
            // catalogue entry.
            EXPECT_EQ(findVariant(game.code, v->name), v);
            EXPECT_EQ(variantOf(game.code, gameOf(*v)), v) << game.name << " " << v->name;
            // The trade's own tables pass the player's checks without a word.
            const auto messages = checkPays(game.code, wide(v->pays));
            // The text after << is built only when the expectation fails, that is when messages is
            // not empty, so front() is never taken on an empty list.
            EXPECT_TRUE(messages.empty()) << game.name << " " << v->name << ": " << messages.front().text;
        }
    }
    // Then the families, each with its own lines and no designed table.
    for (const FamilyInfo& family : kFamilies) {
        const auto variants = variantsOf(family.code);
        // A family may have a single table but never none; it has no designed table, so
        // designedVariant refuses its code while defaultVariant gives its first table.
        ASSERT_FALSE(variants.empty()) << family.name;
        EXPECT_EQ(variants.front(), &all[at]) << family.name;
        EXPECT_EQ(&defaultVariant(family.code), variants.front());
        EXPECT_THROW(designedVariant(family.code), std::invalid_argument) << family.name;
        at += variants.size();
        for (const PayVariant* v : variants) {
            EXPECT_FALSE(v->designed) << family.name << " " << v->name;
            // Each family table pays the royal by the five-credit rule and plays by the family's
            // own rules, not those of the game it is chosen at.
            EXPECT_TRUE(v->fiveCreditRoyal()) << family.name << " " << v->name;
            ASSERT_EQ(v->pays.size(), payLines(family.code).size()) << family.name << " " << v->name;
            const cGame game = gameOf(*v);
            EXPECT_EQ(game.rules, family.rules());
            EXPECT_EQ(variantOf(family.code, game), v) << family.name << " " << v->name;
            // variantOf matches the whole game, rules included, so the same table looked up under
            // the base game's code finds nothing.
            EXPECT_EQ(variantOf(family.baseGame, game), nullptr) << "a family's table is no table of its base game";
            const auto messages = checkPays(family.code, wide(v->pays));
            EXPECT_TRUE(messages.empty()) << family.name << " " << v->name << ": " << messages.front().text;
        }
    }
    // Every catalogue entry has been met exactly once.
    EXPECT_EQ(at, all.size());
}

// Pins the pays of named tables; each list is in the order of the game's pay lines, so in Jacks or
// Better "9/6" has Full House 9 at index 3 and Flush 6 at index 4.
TEST(PayVariants, TheTablesOfTheTrade)
{
    struct Case {
        std::int32_t game;
        std::string_view name;
        std::vector<std::int16_t> pays;
    };
    // The Tens or Better name is written with spaces around it, so findVariant must trim a name
    // before matching it.
    const std::vector<Case> cases{
        {kJacksOrBetter, "9/6", {800, 50, 25, 9, 6, 4, 3, 2, 1}},
        {kJacksOrBetter, "9/5", {800, 50, 25, 9, 5, 4, 3, 2, 1}},
        {kJacksOrBetter, "8/6", {800, 50, 25, 8, 6, 4, 3, 2, 1}},
        {kJacksOrBetter, "8/5", {800, 50, 25, 8, 5, 4, 3, 2, 1}},
        {kJacksOrBetter, "7/5", {800, 50, 25, 7, 5, 4, 3, 2, 1}},
        {kJacksOrBetter, "6/5", {800, 50, 25, 6, 5, 4, 3, 2, 1}},
        {kBonusPoker, "8/5", {800, 50, 80, 40, 25, 8, 5, 4, 3, 2, 1}},
        {kBonusPoker, "7/5", {800, 50, 80, 40, 25, 7, 5, 4, 3, 2, 1}},
        {kBonusPoker, "6/5", {800, 50, 80, 40, 25, 6, 5, 4, 3, 2, 1}},
        {kDoubleBonusPoker, "10/7", {800, 50, 160, 80, 50, 10, 7, 5, 3, 1, 1}},
        {kDoubleBonusPoker, "9/7", {800, 50, 160, 80, 50, 9, 7, 5, 3, 1, 1}},
        {kDoubleBonusPoker, "9/6", {800, 50, 160, 80, 50, 9, 6, 5, 3, 1, 1}},
        {kDeucesWild, "full pay", {800, 200, 25, 15, 9, 5, 3, 2, 2, 1}},
        {kDeucesWild, "Not So Ugly", {800, 200, 25, 16, 10, 4, 4, 3, 2, 1}},
        {kTensOrBetter, " 6/5 ", {800, 50, 25, 6, 5, 4, 3, 2, 1}},
        {kJokerPoker, "20/7/5", {800, 200, 100, 50, 20, 7, 5, 3, 2, 1, 1}},
        {kDoubleJokerPoker, "8/5", {800, 100, 50, 25, 8, 5, 4, 3, 2, 1}},
        // The families' published tables, pays in the order of their lines.
        {kDoubleDoubleBonusPoker, "10/6", {800, 50, 400, 160, 160, 80, 50, 10, 6, 4, 3, 1, 1}},
        {kDoubleDoubleBonusPoker, "9/6", {800, 50, 400, 160, 160, 80, 50, 9, 6, 4, 3, 1, 1}},
        {kDoubleDoubleBonusPoker, "9/5", {800, 50, 400, 160, 160, 80, 50, 9, 5, 4, 3, 1, 1}},
        {kTripleDoubleBonusPoker, "9/7", {800, 50, 800, 400, 160, 80, 50, 9, 7, 4, 2, 1, 1}},
        {kBonusPokerDeluxe, "9/6", {800, 50, 80, 9, 6, 4, 3, 1, 1}},
        {kBonusPokerDeluxe, "8/6", {800, 50, 80, 8, 6, 4, 3, 1, 1}},
        {kAcesAndFaces, "8/5", {800, 50, 80, 40, 25, 8, 5, 4, 3, 2, 1}},
        {kLooseDeuces, "17/10", {800, 500, 25, 17, 10, 4, 3, 2, 2, 1}},
    };
    for (const Case& c : cases) {
        // ASSERT ends the test on a missing table, as the next line reads through v.
        const PayVariant* v = findVariant(c.game, c.name);
        ASSERT_NE(v, nullptr) << gameName(c.game) << " " << c.name;
        EXPECT_EQ(std::vector<std::int16_t>(v->pays.begin(), v->pays.end()), c.pays) << gameName(c.game) << " " << c.name;
    }
    // A name missing from a game gives a null pointer, and so does one that exists only in another
    // game.
    EXPECT_EQ(findVariant(kJacksOrBetter, "10/7"), nullptr);
    EXPECT_EQ(findVariant(kBonusPoker, "9/6"), nullptr) << "a name is looked up in its own game only";
    // Code 0 is no game: it has no variants and no designed table.
    EXPECT_TRUE(variantsOf(0).empty());
    EXPECT_THROW(designedVariant(0), std::invalid_argument);
}

// gameWith builds a game from the designed game's rules and the given pays; the third argument
// asks for the five-credit royal. At five credits Full House pays 8 × 5 = 40 and the royal 800 × 5
// = 4000.
TEST(PayVariants, AGameWithOtherPaysKeepsTheRulesAndPaysPerCreditAtEveryBet)
{
    const std::vector<std::int16_t> pays{800, 50, 25, 8, 5, 4, 3, 2, 1};
    const cGame game = gameWith(kJacksOrBetter, pays, true);
    EXPECT_EQ(game.rules, designedGame(kJacksOrBetter).rules);
    EXPECT_EQ(game.payout(handname::kFullHouse, 5), 40);
    EXPECT_EQ(game.payout(handname::kRoyalFlush, 5), 4000);
    // With the five-credit royal the pays are exactly the catalogue's 8/5, so variantOf finds it;
    // the same pays without it make another game and find nothing.
    EXPECT_EQ(variantOf(kJacksOrBetter, game), findVariant(kJacksOrBetter, "8/5"));
    EXPECT_EQ(variantOf(kJacksOrBetter, gameWith(kJacksOrBetter, pays)), nullptr)
        << "the same pays with the royal paid alike at every bet are a table of one's own";
    EXPECT_EQ(variantOf(kTensOrBetter, game), nullptr) << "the rules of another game";

    const std::vector<std::int16_t> own{800, 50, 25, 9, 7, 4, 3, 2, 1};
    EXPECT_EQ(variantOf(kJacksOrBetter, gameWith(kJacksOrBetter, own)), nullptr);

    // Eight pays for nine lines, a pay above 10,000 and game 0 are each refused by a throw rather
    // than turned into a game.
    EXPECT_THROW(gameWith(kJacksOrBetter, std::vector<std::int16_t>(8, 1)), std::invalid_argument);
    EXPECT_THROW(gameWith(kJacksOrBetter, std::vector<std::int16_t>{10001, 50, 25, 9, 6, 4, 3, 2, 1}),
                 std::invalid_argument);
    EXPECT_THROW(gameWith(0, pays), std::invalid_argument);
}

// readPay trims spaces around the text, accepts leading zeros ("007" reads as 7) and whole numbers
// from 0 to 10,000, and refuses a plus sign, digit groups, a fraction or letters; a number too big
// for any integer type is still reported as more than 10,000, not as unreadable.
TEST(PayTableCheck, ReadsWholeNumbersFromZeroToTenThousand)
{
    struct Case {
        std::string_view typed;
        std::optional<std::int16_t> pay;
        std::string_view saying;  // part of the message when refused
    };
    const std::vector<Case> cases{
        {"0", 0, ""},          {"800", 800, ""},      {" 25 ", 25, ""},       {"10000", 10000, ""},
        {"007", 7, ""},        {"10001", {}, "more than 10,000"},             {"99999999999", {}, "more than 10,000"},
        {"-1", {}, "below 0"}, {"", {}, "Type what Flush pays"},             {"   ", {}, "Type what Flush pays"},
        {"2.5", {}, "not a whole number"}, {"1,000", {}, "not a whole number"}, {"+5", {}, "not a whole number"},
        {"five", {}, "not a whole number"}, {"5x", {}, "not a whole number"},
    };
    for (const Case& c : cases) {
        // The hand name only goes into the messages, as in "Type what Flush pays".
        const PayReading r = readPay("Flush", c.typed);
        EXPECT_EQ(r.pay, c.pay) << "\"" << c.typed << "\"";
        // An accepted reading carries no message; a refused one carries no pay and a message
        // holding the expected words.
        if (c.pay) {
            EXPECT_TRUE(r.message.empty()) << r.message;
        } else {
            EXPECT_NE(r.message.find(c.saying), std::string::npos) << "\"" << c.typed << "\": " << r.message;
        }
    }
}

// Each case starts from the designed table, changes one line, and expects one message or none. The
// message lands on the better hand of the pair now out of order: a Jacks or Better pair paying 3
// against Two Pair's 2 is reported on Two Pair, while a royal of 40 under a straight flush's 50 is
// reported on Royal Flush.
TEST(PayTableCheck, RefusesAHandPayingLessThanOneItBeatsAndWarnsWhereMachinesDiffer)
{
    struct Case {
        std::int32_t game;
        std::string_view line;   // the line whose pay changes
        std::int64_t pay;
        std::optional<Severity> expected;  // the message on that line or a line above it; none expected
        std::string_view about;  // the hand the message is about
    };
    const std::vector<Case> cases{
        // Plain orders that every machine keeps.
        {kJacksOrBetter, "Royal Flush", 40, Severity::Refusal, "Royal Flush"},
        {kJacksOrBetter, "Four of a Kind", 60, Severity::Refusal, "Straight Flush"},
        {kJacksOrBetter, "Jacks or Better", 3, Severity::Refusal, "Two Pair"},
        {kJacksOrBetter, "Three of a Kind", 5, Severity::Refusal, "Straight"},
        {kBonusPoker, "Full House", 30, Severity::Refusal, "Four of a Kind - 5 to K"},
        {kDeucesWild, "Four Deuces", 1000, Severity::Refusal, "Natural Royal Flush"},
        // Flush against full house and straight: real tables differ.
        {kJacksOrBetter, "Flush", 10, Severity::Warning, "Full House"},
        {kDeucesWild, "Straight", 3, Severity::Warning, "Flush"},
        // The top of the wild and bonus tables.
        {kDoubleJokerPoker, "Five of a Kind", 150, Severity::Warning, "Wild Royal Flush"},
        {kJokerPoker, "Wild Royal Flush", 300, Severity::Warning, "Five of a Kind"},
        {kDeucesWild, "Five of a Kind", 30, Severity::Warning, "Wild Royal Flush"},
        {kDeucesAndJoker, "Natural Royal Flush", 4000, Severity::Warning, "Five Wild"},
        // What the game's own machines do needs no word: four aces above a
        // straight flush in every bonus table.
        {kDoubleBonusPoker, "Four Aces", 400, {}, ""},
        // But Bonus Poker's machines pay 2s, 3s and 4s below a straight flush.
        {kBonusPoker, "Four of a Kind - 2,3,4", 75, Severity::Warning, "Straight Flush"},
        // Equal pays are never out of order.
        {kJacksOrBetter, "Full House", 6, {}, ""},
        {kJacksOrBetter, "Royal Flush", 10000, {}, ""},
        {kJacksOrBetter, "Royal Flush", 0, Severity::Refusal, "Royal Flush"},
        // Out of range, royal lines included.
        {kDeucesAndJoker, "Five Wild", 10001, Severity::Refusal, "Five Wild"},
        {kJacksOrBetter, "Jacks or Better", -1, Severity::Refusal, "Jacks or Better"},
    };
    for (const Case& c : cases) {
        // The designed pays are in order, so the changed line is the only one that can disagree
        // with its neighbours.
        std::vector<std::int64_t> pays = designedPays(c.game);
        pays[lineOf(c.game, c.line)] = c.pay;
        const auto messages = checkPays(c.game, pays);
        const std::string label = std::string(gameName(c.game)) + ", " + std::string(c.line) + " " + std::to_string(c.pay);
        if (!c.expected) {
            EXPECT_TRUE(messages.empty()) << label << ": " << messages.front().text;
            continue;
        }
        // Exactly one message: the assertion ends the test before messages[0] is read from an
        // empty list.
        ASSERT_EQ(messages.size(), 1u) << label;
        EXPECT_EQ(messages[0].severity, *c.expected) << label << ": " << messages[0].text;
        // The message's line is an int index into the pay lines, compared with the place of the
        // hand the case names.
        EXPECT_EQ(messages[0].line, static_cast<int>(lineOf(c.game, c.about))) << label << ": " << messages[0].text;
        // With a single message, refused is true exactly when that message is a refusal.
        EXPECT_EQ(refused(messages), *c.expected == Severity::Refusal) << label;
        EXPECT_NE(messages[0].text.find(std::string(c.about)), std::string::npos) << messages[0].text;
    }

    // A table that pays nothing is allowed, with a word.
    const std::vector<std::int64_t> nothing(payLines(kJacksOrBetter).size(), 0);
    // All lines paying 0 are equal, so no order is broken; the one message is a warning, not a
    // refusal.
    const auto messages = checkPays(kJacksOrBetter, nothing);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].severity, Severity::Warning);

    // A count of pays that is not the game's number of lines, or an unknown game, throws instead
    // of returning messages.
    EXPECT_THROW(checkPays(kJacksOrBetter, std::vector<std::int64_t>(3, 1)), std::invalid_argument);
    EXPECT_THROW(checkPays(0, nothing), std::invalid_argument);
}

// checkName trims the name, compares it with the catalogue's names of the same game and, ignoring
// capitals, with the player's own names, and also refuses an empty name, a line break, and more
// than 40 characters, counted as characters rather than bytes.
TEST(PayTableCheck, ANameIsOneLineOfFortyCharactersAtMostThatNoOtherTableOfTheGameHas)
{
    // The names of the tables the player already has, handed in by the caller.
    const std::vector<std::string> mine{"Riverside 9/6", "My Table"};
    struct Case {
        std::int32_t game;
        std::string name;
        bool accepted;
    };
    const std::vector<Case> cases{
        {kJacksOrBetter, "Golden Nugget", true},
        {kJacksOrBetter, "", false},
        {kJacksOrBetter, "   ", false},
        {kJacksOrBetter, "9/6", false},           // the catalogue's
        {kJacksOrBetter, " 8/5 ", false},
        {kTensOrBetter, "9/6", true},             // a name of another game's catalogue
        {kJacksOrBetter, "my table", false},      // one of mine, in other capitals
        {kJacksOrBetter, "  My Table ", false},
        {kJacksOrBetter, "two\nlines", false},
        {kJacksOrBetter, std::string(40, 'x'), true},
        {kJacksOrBetter, std::string(41, 'x'), false},
        {kJacksOrBetter, "Casino \xc3\xa0 " + std::string(30, 'e'), true},  // 40 characters, 41 bytes
    };
    for (const Case& c : cases) {
        const auto messages = checkName(c.game, c.name, mine);
        // A name is accepted exactly when no message comes back, and any message for a refused
        // name makes refused() true.
        EXPECT_EQ(messages.empty(), c.accepted) << "\"" << c.name << "\"";
        EXPECT_EQ(refused(messages), !c.accepted) << "\"" << c.name << "\"";
    }
    // Both checks together.
    const auto both = checkTable(kJacksOrBetter, "", std::vector<std::int64_t>{40, 50, 25, 9, 6, 4, 3, 2, 1}, mine);
    EXPECT_EQ(both.size(), 2u);
    // Only the ends are trimmed; the space inside stays.
    EXPECT_EQ(trimmedName("  a b  "), "a b");
}

// Writes each game's designed table with its first pay raised to kMaxPay and a name ending in a
// multi-byte UTF-8 character, then reads it back; the read table must equal the written one and
// its game must pay kMaxPay on the first line at one credit.
TEST(PlayerTableText, EveryGamesTableReadsBackAsItWasWritten)
{
    for (const GameInfo& game : kGames) {
        PlayerTable table;
        table.gameCode = game.code;
        table.name = "Mine: " + std::string(game.name) + " \xe2\x99\xa0";
        const PayVariant& designed = designedVariant(game.code);
        table.pays.assign(designed.pays.begin(), designed.pays.end());
        // The top of the allowed range, so the round trip must carry the largest pay.
        table.pays[0] = kMaxPay;
        const std::string text = writePlayerTable(table);
        const PlayerTableReading back = readPlayerTable(text);
        ASSERT_TRUE(back.table.has_value()) << text << back.problem;
        EXPECT_EQ(*back.table, table);
        EXPECT_EQ(back.table->game().payout(payLines(game.code)[0], 1), kMaxPay);

        // Written on Windows, the same.
        std::string crlf;
        // Rebuilds the text with every "\n" turned into "\r\n", as a file saved with Windows line
        // ends holds it; the reader must take it as the same table.
        for (char ch : text)
            crlf += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
        EXPECT_EQ(readPlayerTable(crlf).table, table) << readPlayerTable(crlf).problem;
    }
    // Two pays for a nine-line game cannot be written: the writer throws rather than produce text.
    EXPECT_THROW(writePlayerTable(PlayerTable{kJacksOrBetter, "short", {800, 50}}), std::invalid_argument);
}

// A table that a program knowing only format 1 can read is written so; a
// family's table, or one with the five-credit royal, in format 2.
TEST(PlayerTableText, FamiliesAndTheFiveCreditRoyalReadBackInTheSecondFormat)
{
    // header is the text the written table must begin with, including its line end.
    struct Case {
        std::int32_t game;
        bool fiveCreditRoyal;
        std::string_view header;
    };
    const std::vector<Case> cases{
        {kJacksOrBetter, false, "Quintara pay table 1\n"},
        {kJacksOrBetter, true, "Quintara pay table 2\n"},
        {kDeucesWild, true, "Quintara pay table 2\n"},
        {kDoubleDoubleBonusPoker, false, "Quintara pay table 2\n"},
        {kDoubleDoubleBonusPoker, true, "Quintara pay table 2\n"},
        {kLooseDeuces, true, "Quintara pay table 2\n"},
        {kAcesAndFaces, false, "Quintara pay table 2\n"},
    };
    for (const Case& c : cases) {
        const PayVariant& first = defaultVariant(c.game);
        PlayerTable table{c.game, "downtown", {first.pays.begin(), first.pays.end()}, c.fiveCreditRoyal};
        table.pays[1] = 60;  // a straight flush of its own
        const std::string text = writePlayerTable(table);
        // The game line names the table's own game, family or base, by its name.
        EXPECT_EQ(text.substr(0, c.header.size()), c.header) << text;
        EXPECT_NE(text.find("game: " + std::string(nameOfGame(c.game)) + "\n"), std::string::npos) << text;
        const PlayerTableReading back = readPlayerTable(text);
        ASSERT_TRUE(back.table.has_value()) << text << back.problem;
        EXPECT_EQ(*back.table, table);
        const cGame game = back.table->game();
        EXPECT_EQ(game.rules, *rulesOf(c.game));
        const std::string_view royal = payLines(c.game)[0];
        // At five credits the royal pays 800 × 5 = 4000 either way; at four, the five-credit royal
        // gives 250 × 4 = 1000 and the flat royal 800 × 4 = 3200.
        EXPECT_EQ(game.win(royal, 5), 4000);
        EXPECT_EQ(game.win(royal, 4), c.fiveCreditRoyal ? 1000 : 3200) << text;
    }
    // A family named in the first format is no game that format knows.
    std::string text = writePlayerTable({kBonusPokerDeluxe, "x", {800, 50, 80, 9, 6, 4, 3, 1, 1}, false});
    text.replace(text.find("table 2"), 7, "table 1");
    text.erase(text.find("five-credit royal: no\n"), 22);
    const PlayerTableReading old = readPlayerTable(text);
    // Format 1 knows no families, so the game line of this text names no game that format can
    // read.
    EXPECT_FALSE(old.table.has_value()) << text;
    EXPECT_NE(old.problem.find("names no game"), std::string::npos) << old.problem;
}

TEST(PlayerTableText, ADamagedEntryIsReportedNeverRead)
{
    const PlayerTable table{kJacksOrBetter, "Riverside", {800, 50, 25, 9, 7, 4, 3, 2, 1}};
    const std::string text = writePlayerTable(table);
    // The exact text of format 1: header, game, name, then one "hand: pay" line per pay line in
    // order, each ending in "\n", the last one included.
    ASSERT_EQ(text,
              "Quintara pay table 1\ngame: Jacks or Better\nname: Riverside\nRoyal Flush: 800\nStraight Flush: 50\n"
              "Four of a Kind: 25\nFull House: 9\nFlush: 7\nStraight: 4\nThree of a Kind: 3\nTwo Pair: 2\n"
              "Jacks or Better: 1\n");

    // Cut short anywhere.
    for (std::size_t length = 0; length < text.size(); ++length) {
        // Every prefix shorter than the whole text, down to the empty one, is refused with a
        // reason, so an entry cut off mid-write is never read as a table.
        const PlayerTableReading r = readPlayerTable(text.substr(0, length));
        EXPECT_FALSE(r.table.has_value()) << "cut at " << length;
        EXPECT_FALSE(r.problem.empty());
    }

    // Changes only the first place where from occurs, and each from below occurs in text. For
    // "Jacks or Better\n" the first place is the game line, not the last pay line, which is why
    // that case is about the game.
    const auto replaced = [&](std::string_view from, std::string_view to) {
        std::string changed = text;
        changed.replace(changed.find(from), from.size(), to);
        return changed;
    };
    const std::vector<std::pair<std::string, std::string_view>> damaged{
        {replaced("table 1", "table 3"), "newer format"},
        {replaced("table 1", "table 2"), "five-credit royal"},
        {replaced("name: Riverside", "name: Riverside\nfive-credit royal: yes"), "10 pay lines"},
        {replaced("Quintara pay table 1", "[REGQTR]"), "not a pay table"},
        {replaced("Jacks or Better\n", "Jacks or Worse\n"), "names no game"},
        {replaced("game: ", "game:"), "does not name its game"},
        {replaced("name: Riverside", "name: "), "name"},
        {replaced("name: Riverside", "name: two\rlines"), "one line"},
        {replaced("Flush: 7", "Flush: 7.5"), "not a whole number"},
        {replaced("Flush: 7", "Flush: 10001"), "more than 10,000"},
        {replaced("Royal Flush: 800", "Royal Flush: 20"), "less than"},
        {replaced("Straight: 4\n", ""), "8 pay lines"},
        {replaced("Two Pair: 2\n", "Two Pair: 2\nFour Aces: 80\n"), "10 pay lines"},
        {replaced("Full House: 9\nFlush: 7", "Flush: 7\nFull House: 9"), "should be Full House"},
        {replaced("Straight: 4", "Straight 4"), "should be Straight"},
        {std::string(text.size(), '\0'), "not a pay table"},
        {"", "empty"},
    };
    // Each damaged entry is refused with the given words in the problem; in format 1 an added
    // five-credit line is counted as a tenth pay line, and a swapped pair of lines is named by the
    // line expected.
    for (const auto& [entry, saying] : damaged) {
        const PlayerTableReading r = readPlayerTable(entry);
        EXPECT_FALSE(r.table.has_value()) << entry;
        EXPECT_NE(r.problem.find(saying), std::string::npos) << r.problem << " for\n" << entry;
    }

    // A name the catalogue has too is no damage: a later catalogue may add
    // the name a player chose; the caller tells the two apart.
    const PlayerTableReading clash = readPlayerTable(replaced("name: Riverside", "name: 9/6"));
    ASSERT_TRUE(clash.table.has_value()) << clash.problem;
    EXPECT_EQ(clash.table->name, "9/6");
}
