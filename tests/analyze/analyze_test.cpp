// The quintara-analyze command line, run in-process: messages and exit
// statuses for every kind of bad input, the ranking of a deal, the returns.

#include "analyze/cAnalyzeCommand.h"
#include "cards/Deck.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

struct Outcome {
    int status;
    std::string out;
    std::string err;
};

Outcome run(const std::vector<std::string>& args)
{
    constants::buildDeck();
    std::ostringstream out;
    std::ostringstream err;
    cAnalyzeCommand command;
    const int status = command.run(args, out, err);
    return {status, out.str(), err.str()};
}

std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        out.push_back(line);
    return out;
}

TEST(AnalyzeCommand, RefusesBadInputWithAMessageAndStatusTwo)
{
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    const std::vector<Case> cases{
        {{"Texas Holdem", "1s", "2s", "3s", "4s", "5s"}, "unknown game \"Texas Holdem\"; the games are \"Jacks or Better\""},
        {{"--game", "Blackjack"}, "unknown game \"Blackjack\""},
        {{"--game"}, "--game needs the name of a game"},
        {{"--game", "Deuces Wild", "--game", "Joker Poker"}, "--game is given twice"},
        {{"--game", "Deuces Wild", "2s", "3s", "4s", "5s", "6s"}, "takes no cards"},
        {{"--verbose"}, "unknown option \"--verbose\""},
        {{"Jacks or Better", "1s", "13s", "12s", "11s"}, "five cards after the game name; 4 cards are given"},
        {{"Jacks or Better", "1s", "13s", "12s", "11s", "10s", "9s"}, "6 cards are given"},
        {{"Jacks or Better"}, "0 cards are given"},
        {{"Jacks or Better", "1s", "13s", "12s", "11s", "1x"}, "\"1x\" is not a card"},
        {{"Jacks or Better", "1s", "13s", "12s", "11s", "As"}, "\"As\" is not a card"},
        {{"Deuces Wild", "16s", "13s", "12s", "11s", "10s"}, "\"16s\" is not a card"},
        {{"Jacks or Better", "14s", "13s", "12s", "11s", "10s"}, "\"14s\" is not a card"},
        {{"Jacks or Better", "1s", "13s", "1s", "11s", "10s"}, "card 1s is given twice"},
        {{"Joker Poker", "15j", "13s", "12s", "11s", "15J"}, "card 15j is given twice"},
        {{"Jacks or Better", "15j", "13s", "12s", "11s", "10s"}, "there is no 15j in the deck of Jacks or Better"},
        {{"Joker Poker", "16j", "13s", "12s", "11s", "10s"}, "there is no 16j in the deck of Joker Poker"},
        {{"Deuces Wild", "15j", "13s", "12s", "11s", "10s"}, "there is no 15j in the deck of Deuces Wild"},
        {{"--strategy"}, "--strategy needs --game GAME"},
        {{"--strategy", "--game", "Poker"}, "unknown game \"Poker\""},
        {{"--strategy", "--game", "Deuces Wild", "2s"}, "takes no cards"},
        {{"--strategy", "--game", "Deuces Wild", "--tier", "long"}, "--tier is short or full, not \"long\""},
        {{"--strategy", "--game", "Deuces Wild", "--tier"}, "--tier needs short or full"},
        {{"--strategy", "--tier=short", "--tier=full", "--game", "Deuces Wild"}, "--tier is given twice"},
        {{"--game", "Deuces Wild", "--tier", "short"}, "--tier goes with --strategy"},
        {{"--game", "Deuces Wild", "--hold-table", "t.txt"}, "--hold-table goes with --strategy"},
        {{"--strategy", "--game", "Deuces Wild", "--hold-table"}, "--hold-table needs the name of the file to write"},
        {{"--strategy", "--game", "Deuces Wild", "--hold-table="}, "--hold-table needs the name of the file to write"},
    };
    for (const Case& c : cases) {
        const Outcome o = run(c.args);
        std::string shown;
        for (const auto& a : c.args)
            shown += "[" + a + "]";
        EXPECT_EQ(o.status, cAnalyzeCommand::kBadInput) << shown;
        EXPECT_EQ(o.err.rfind("quintara-analyze: ", 0), 0u) << shown << ": " << o.err;
        EXPECT_NE(o.err.find(c.message), std::string::npos) << shown << ": " << o.err;
        EXPECT_EQ(o.out, "") << shown;
    }
}

TEST(AnalyzeCommand, HelpExplainsTheFormsTheCardsAndTheGames)
{
    for (const char* flag : {"--help", "-h"}) {
        const Outcome o = run({flag});
        EXPECT_EQ(o.status, 0);
        EXPECT_EQ(o.err, "");
        for (const char* part : {"quintara-analyze [--json] [--game GAME]", "quintara-analyze [--json] GAME C1 C2 C3 C4 C5",
                                 "Jacks or Better", "Tens or Better", "Bonus Poker", "Double Bonus Poker",
                                 "Joker Poker", "Double Joker Poker", "Deuces Wild", "Deuces and Joker", "15j", "16j",
                                 "2s, 2h, 2d, 2c", "--json", "Exit status", "--strategy", "--tier TIER",
                                 "--hold-table FILE", "C1 C2 C3 C4 C5 MASK"})
            EXPECT_NE(o.out.find(part), std::string::npos) << part;
    }
}

TEST(AnalyzeCommand, RanksTheHoldsOfADealBestFirst)
{
    const Outcome o = run({"Jacks or Better", "1s", "13s", "12s", "11s", "3s"});
    ASSERT_EQ(o.status, 0) << o.err;
    const auto text = lines(o.out);
    ASSERT_EQ(text.size(), 35u) << o.out;
    EXPECT_EQ(text[0], "Jacks or Better: 1s 13s 12s 11s 3s");
    // Four to the royal: 866/47.
    EXPECT_EQ(text[2], "    1        18.425532  1s 13s 12s 11s");
    EXPECT_EQ(text[3], "    2         6.000000  1s 13s 12s 11s 3s");
    double previousValue = 1e9;
    int previousRank = 0;
    int drawFive = 0;
    for (std::size_t i = 2; i < 34; ++i) {
        std::istringstream row(text[i]);
        int rank = 0;
        double value = 0;
        row >> rank >> value;
        EXPECT_LE(value, previousValue) << text[i];
        EXPECT_GE(rank, previousRank) << text[i];
        previousValue = value;
        previousRank = rank;
        drawFive += text[i].find("(draw five)") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(drawFive, 1);
}

TEST(AnalyzeCommand, ReadsGameNamesInAnyCapitalsAndInSeparateWords)
{
    const Outcome quoted = run({"deuces WILD", "2s", "2h", "7c", "8c", "13d"});
    const Outcome words = run({"Deuces", "Wild", "2s", "2h", "7c", "8c", "13d"});
    ASSERT_EQ(quoted.status, 0) << quoted.err;
    EXPECT_EQ(quoted.out, words.out);
    EXPECT_EQ(lines(quoted.out)[0], "Deuces Wild: 2s 2h 7c 8c 13d");
}

TEST(AnalyzeCommand, TiesShareARank)
{
    const Outcome o = run({"Deuces Wild", "2s", "2h", "2d", "2c", "5h"});
    ASSERT_EQ(o.status, 0) << o.err;
    const auto text = lines(o.out);
    EXPECT_EQ(text[2], "    1       200.000000  2s 2h 2d 2c 5h");
    EXPECT_EQ(text[3], "    1       200.000000  2s 2h 2d 2c");
    EXPECT_EQ(text[4].substr(0, 5), "    3");
}

TEST(AnalyzeCommand, WritesADealAsJson)
{
    const Outcome o = run({"--json", "Joker Poker", "15j", "1h", "13h", "12h", "3c"});
    ASSERT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(o.out.rfind("{\"game\": \"Joker Poker\", \"cards\": [\"15j\", \"1h\", \"13h\", \"12h\", \"3c\"], \"holds\": "
                          "[{\"hold\": [\"15j\", \"1h\", \"13h\", \"12h\"], \"ev\": 6.229166667, \"exact\": \"299/48\", "
                          "\"rank\": 1}, ",
                          0),
              0u)
        << o.out;
    std::size_t holds = 0;
    for (std::size_t at = o.out.find("{\"hold\""); at != std::string::npos; at = o.out.find("{\"hold\"", at + 1))
        ++holds;
    EXPECT_EQ(holds, 32u);
    EXPECT_NE(o.out.find("{\"hold\": [], \"ev\": "), std::string::npos);
    EXPECT_EQ(o.out.substr(o.out.size() - 3), "]}\n");
}

TEST(AnalyzeCommand, PrintsAGamesReturnAndFinalHands)
{
    const Outcome o = run({"--game", "JACKS OR BETTER"});
    ASSERT_EQ(o.status, 0) << o.err;
    const auto text = lines(o.out);
    ASSERT_EQ(text.size(), 11u) << o.out;
    EXPECT_EQ(text[0], "Jacks or Better  99.5439 %");
    EXPECT_EQ(text[1].substr(0, 41), "  Royal Flush                0.0000247583");
    EXPECT_EQ(text[10].substr(0, 16), "  No paying hand");

    const Outcome json = run({"--game", "Deuces Wild", "--json"});
    ASSERT_EQ(json.status, 0) << json.err;
    EXPECT_EQ(json.out.rfind("{\"games\": [{\"game\": \"Deuces Wild\", \"return\": 1.0076", 0), 0u) << json.out;
    EXPECT_NE(json.out.find("\"probabilities\": {\"Natural Royal Flush\": 0.0000220"), std::string::npos) << json.out;
    EXPECT_NE(json.out.find("\"no paying hand\": 0.54"), std::string::npos) << json.out;
}

TEST(AnalyzeCommand, PrintsAStrategyChartWithItsReturnAndCost)
{
    const Outcome o = run({"--strategy", "--tier", "short", "--game", "jacks or better"});
    ASSERT_EQ(o.status, 0) << o.err;
    const auto text = lines(o.out);
    ASSERT_GE(text.size(), 8u) << o.out;
    EXPECT_EQ(text[0].rfind("Jacks or Better, short chart: ", 0), 0u) << text[0];
    EXPECT_NE(text[1].find("% with the chart, 99.5439 % with perfect play: the chart costs "), std::string::npos)
        << text[1];
    EXPECT_NE(o.out.find("  High Pair  "), std::string::npos) << o.out;
    EXPECT_NE(o.out.find("  Draw five new cards  "), std::string::npos) << o.out;

    // A hold table that cannot be written is refused before anything is printed.
    const Outcome unwritable = run({"--strategy", "--game", "Jacks or Better", "--hold-table", "/nonexistent-folder/t.txt"});
    EXPECT_EQ(unwritable.status, cAnalyzeCommand::kBadInput);
    EXPECT_NE(unwritable.err.find("cannot write the hold table to \"/nonexistent-folder/t.txt\""), std::string::npos)
        << unwritable.err;
    EXPECT_EQ(unwritable.out, "");
}

}  // namespace
