// The quintara-analyze command line, run in-process: messages and exit
// statuses for every kind of bad input, the ranking of a deal, the returns.

#include "analyze/cAnalyzeCommand.h"
#include "cards/Deck.h"
#include "evaluation/GameCatalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Status and the two captured streams of one run.
struct Outcome {
    int status;
    std::string out;
    std::string err;
};

Outcome run(const std::vector<std::string>& args)
{
    // The deck is built at the start of each run, so any test can call run without building it
    // first.
    constants::buildDeck();
    std::ostringstream out;
    std::ostringstream err;
    // No player-table source or history reader is given here; the last bad-input case shows
    // --grade refused for that reason.
    cAnalyzeCommand command;
    const int status = command.run(args, out, err);
    return {status, out.str(), err.str()};
}

// Splits on newlines; a final newline yields no empty last entry, so sizes count printed lines.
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
    // Each case gives arguments and a piece of the expected message; only that piece has to
    // appear, so the words around it can change without breaking the test.
    const std::vector<Case> cases{
        {{"Texas Holdem", "1s", "2s", "3s", "4s", "5s"}, "unknown game \"Texas Holdem\"; the games are \"Jacks or Better\""},
        {{"--game", "Blackjack"}, "unknown game \"Blackjack\""},
        {{"--game"}, "--game needs the name of a game"},
        {{"--game", "Deuces Wild", "--game", "Joker Poker"}, "--game is given twice"},
        {{"--game", "Deuces Wild", "2s", "3s", "4s", "5s"}, "4 cards are given"},
        // A name the shell split into words: the message says to quote it.
        {{"--game", "Jacks", "or", "Better"}, "put it in quotes, as in --game \"Jacks or Better\""},
        {{"--game=double", "JOKER", "poker"}, "put it in quotes, as in --game \"Double Joker Poker\""},
        {{"--json", "--game", "Deuces", "and", "Joker"}, "as in --game \"Deuces and Joker\""},
        {{"--game", "Jacks", "or", "Better", "As", "Ks", "Qs", "Js", "Ts"}, "as in --game \"Jacks or Better\""},
        {{"--list-variants", "--game", "Deuces", "Wild"}, "as in --game \"Deuces Wild\""},
        {{"--verbose"}, "unknown option \"--verbose\""},
        {{"Jacks or Better", "1s", "13s", "12s", "11s"}, "five cards after the game name; 4 cards are given"},
        {{"Jacks or Better", "1s", "13s", "12s", "11s", "10s", "9s"}, "6 cards are given"},
        {{"Jacks or Better"}, "0 cards are given"},
        {{"Jacks or Better", "1s", "13s", "12s", "11s", "1x"}, "\"1x\" is not a card"},
        {{"Jacks or Better", "1s", "13s", "12s", "11s", "Ax"}, "\"Ax\" is not a card: write the rank A, K, Q, J, T"},
        {{"Jacks or Better", "As", "Ks", "Qs", "Js", "1s"}, "card 1s is given twice"},
        {{"Jacks or Better", "Jk", "Ks", "Qs", "Js", "Ts"}, "there is no Jk (15j) in the deck of Jacks or Better"},
        {{"Joker Poker", "Jk2", "Ks", "Qs", "Js", "Ts"}, "there is no Jk2 (16j) in the deck of Joker Poker"},
        {{"--game", "Jacks or Better", "--variant", "10/7"}, "Jacks or Better has no pay table named \"10/7\"; its tables are \"9/6\", \"9/5\""},
        {{"--game", "Jacks or Better", "--pays", "800,50,25,9,6,4,3,2"}, "--pays gives 8 pays, but Jacks or Better pays 9 lines: Royal Flush,"},
        {{"--game", "Jacks or Better", "--pays", "800,50,25,9,6,4,3,2,1,1"}, "--pays gives 10 pays"},
        {{"--game", "Jacks or Better", "--pays", "800,50,25,9,6,4,3,2,"}, "Type what Jacks or Better pays"},
        {{"--game", "Jacks or Better", "--pays", "800,50,25,9,6.5,4,3,2,1"}, "\"6.5\" is not a whole number"},
        {{"--game", "Jacks or Better", "--pays", "80000,50,25,9,6,4,3,2,1"}, "cannot be more than 10,000"},
        {{"--game", "Jacks or Better", "--pays", "40,50,25,9,6,4,3,2,1"}, "Royal Flush pays 40, less than Straight Flush (50)"},
        {{"--game", "Jacks or Better", "--pays"}, "--pays needs the pays per credit"},
        {{"--credits", "6", "--game", "Jacks or Better"}, "--credits is 1, 2, 3, 4 or 5, not \"6\""},
        {{"--credits", "0", "--game", "Jacks or Better"}, "--credits is 1, 2, 3, 4 or 5"},
        {{"--credits", "2", "--list-variants"}, "--list-variants takes only --game and --json"},
        {{"--game", "Double", "Double", "Bonus", "Poker"}, "as in --game \"Double Double Bonus Poker\""},
        {{"--game", "Loose Deuces", "--variant", "full pay"}, "Loose Deuces has no pay table named \"full pay\"; its tables are \"17/10\""},
        {{"--game", "Bonus Poker Deluxe", "--pays", "800,50,80,9,6,4,3,1"}, "but Bonus Poker Deluxe pays 9 lines"},
        {{"--game", "Jacks or Better", "--variant", "9/6", "--pays", "800,50,25,9,6,4,3,2,1"}, "either --variant or --pays"},
        {{"--variant", "9/6"}, "--variant needs a game"},
        {{"--pays", "1,2,3"}, "--pays needs a game"},
        {{"--variant", "9/6", "--variant", "9/5", "Jacks or Better"}, "--variant is given twice"},
        {{"--list-variants", "Jacks or Better"}, "--list-variants takes only --game and --json"},
        {{"--list-variants", "--game", "Poker"}, "unknown game \"Poker\""},
        {{"Deuces Wild", "16s", "13s", "12s", "11s", "10s"}, "\"16s\" is not a card"},
        {{"Jacks or Better", "14s", "13s", "12s", "11s", "10s"}, "\"14s\" is not a card"},
        {{"Jacks or Better", "1s", "13s", "1s", "11s", "10s"}, "card 1s is given twice"},
        {{"Joker Poker", "15j", "13s", "12s", "11s", "15J"}, "card 15J is given twice (as 15j before)"},
        {{"Jacks or Better", "As", "Ks", "Qs", "Js", "1s"}, "card 1s is given twice (as As before)"},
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
        {{"--strategy", "--game", "Jacks", "or", "Better"}, "as in --game \"Jacks or Better\""},
        {{"--strategy", "--game", "Jacks or Better", "--variant", "10/7"}, "has no pay table named \"10/7\""},
        {{"--strategy", "--game", "Jacks or Better", "--pays", "40,50,25,9,6,4,3,2,1"}, "Royal Flush pays 40, less than"},
        {{"--strategy", "--list-variants"}, "--list-variants takes only --game and --json"},
        {{"--royal-meter", "10000.1"}, "--royal-meter is the royal's pay per credit at five credits, 0 to 10000"},
        {{"--royal-meter", "1760.25"}, "not \"1760.25\""},
        {{"--royal-meter", "-5"}, "not \"-5\""},
        {{"--royal-meter", "1,760"}, "not \"1,760\""},
        {{"--royal-meter", ".5"}, "not \".5\""},
        {{"--royal-meter"}, "--royal-meter needs the royal's pay"},
        {{"--royal-meter=1760", "--royal-meter=1800"}, "--royal-meter is given twice"},
        {{"--cashback", "100.5"}, "--cashback is a percent of the money played from 0 to 100"},
        {{"--cashback", "0.12345"}, "not \"0.12345\""},
        {{"--cashback", "half"}, "not \"half\""},
        {{"--cashback", "1%"}, "not \"1%\""},
        {{"--royal-meter", "1760", "Jacks or Better", "As", "Ks", "Qs", "Js", "3c"}, "--royal-meter goes with a game's return"},
        {{"--break-even", "--strategy", "--game", "Jacks or Better"}, "--break-even goes with a game's return"},
        {{"--turning-points", "--list-variants"}, "--turning-points goes with a game's return"},
        {{"--cashback", "0.5", "--credits", "4", "--game", "Jacks or Better"}, "--cashback values the table at five credits"},
        // --grade: its options, and a build that cannot read the history.
        {{"--grade"}, "--grade needs the game's history file"},
        {{"--grade="}, "--grade needs the game's history file"},
        {{"--since", "2026-05-01"}, "--since goes with --grade"},
        {{"--grade", "h.sqlite3", "--game", "Deuces Wild"}, "--grade takes only --since and --json"},
        {{"--grade", "h.sqlite3", "--strategy"}, "--grade takes only --since and --json"},
        {{"--grade", "h.sqlite3", "Jacks or Better", "As", "Ks", "Qs", "Js", "Ts"}, "--grade takes only"},
        {{"--grade", "h.sqlite3", "--since", "1 May"}, "--since is a date written year-month-day, as in 2026-05-01"},
        {{"--grade", "h.sqlite3", "--since", "2026-5-1"}, "--since is a date written year-month-day"},
        {{"--grade", "h.sqlite3", "--since", "2026-02-30"}, "--since: there is no day 2026-02-30"},
        {{"--grade", "h.sqlite3", "--since", "2026-13-01"}, "--since: there is no day 2026-13-01"},
        {{"--grade", "a", "--grade", "b"}, "--grade is given twice"},
        {{"--grade", "h.sqlite3"}, "which this build of quintara-analyze (the core's alone, without Qt) cannot read"},
    };
    // Every case must give status 2, a message starting with the program's prefix, and nothing on
    // standard output. shown puts each argument in brackets, so arguments holding spaces stay
    // visible in a failure message.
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
    // -h behaves as --help: status 0 and nothing on standard error.
    for (const char* flag : {"--help", "-h"}) {
        const Outcome o = run({flag});
        EXPECT_EQ(o.status, 0);
        EXPECT_EQ(o.err, "");
        // Each piece has to appear somewhere in the help text, in any order.
        for (const char* part : {"quintara-analyze [--json] [--game GAME [--variant NAME | --pays P1,P2,...]]",
                                 "GAME C1 C2 C3 C4 C5", "--list-variants", "As Kh Td 9c 2s", "Jk2", "10,000",
                                 "Jacks or Better", "Tens or Better", "Bonus Poker", "Double Bonus Poker",
                                 "Joker Poker", "Double Joker Poker", "Deuces Wild", "Deuces and Joker", "15j", "16j",
                                 "2s, 2h, 2d, 2c", "--json", "Exit status", "--strategy", "--tier TIER",
                                 "--hold-table FILE", "C1 C2 C3 C4 C5 MASK", "--royal-meter M",
                                 "--cashback PERCENT", "--break-even", "--turning-points", "4,000 per credit",
                                 "quintara-analyze [--json] --grade HISTORY_FILE [--since DATE]",
                                 "~/.local/share/Quintara/history.sqlite3", "--since DATE"})
            EXPECT_NE(o.out.find(part), std::string::npos) << part;
        // Every bet pays the same per credit: no figure is "at the maximum bet".
        EXPECT_EQ(o.out.find("maximum bet"), std::string::npos);
    }
}

TEST(AnalyzeCommand, RanksTheHoldsOfADealBestFirst)
{
    // Four spades to the royal with a low spade.
    const Outcome o = run({"Jacks or Better", "1s", "13s", "12s", "11s", "3s"});
    ASSERT_EQ(o.status, 0) << o.err;
    const auto text = lines(o.out);
    // 35 lines: the title, one line before the rows, 32 rows for the 2^5 = 32 possible holds, and
    // one line after them.
    ASSERT_EQ(text.size(), 35u) << o.out;
    EXPECT_EQ(text[0], "Jacks or Better (9/6): 1s 13s 12s 11s 3s");
    // Four to the royal: 866/47.
    EXPECT_EQ(text[2], "    1        18.425532  1s 13s 12s 11s");
    // Keeping all five is a pat flush in spades, which pays 6 per credit at 9/6.
    EXPECT_EQ(text[3], "    2         6.000000  1s 13s 12s 11s 3s");
    EXPECT_EQ(o.out.find("maximum bet"), std::string::npos);
    // Starts above any value, so the first row passes.
    double previousValue = 1e9;
    int previousRank = 0;
    int drawFive = 0;
    // Rows 2 to 33 are the 32 holds: down the table, values must never rise and ranks never fall,
    // and exactly one row, the hold of nothing, is marked "(draw five)".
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
    // The same deal with the game name in odd capitals as one argument and as two words; both
    // outputs must match byte for byte.
    const Outcome quoted = run({"deuces WILD", "2s", "2h", "7c", "8c", "13d"});
    const Outcome words = run({"Deuces", "Wild", "2s", "2h", "7c", "8c", "13d"});
    ASSERT_EQ(quoted.status, 0) << quoted.err;
    EXPECT_EQ(quoted.out, words.out);
    // Without --variant, Deuces Wild is titled with its full pay table, and the cards echo as
    // written.
    EXPECT_EQ(lines(quoted.out)[0], "Deuces Wild (full pay): 2s 2h 7c 8c 13d");
}

TEST(AnalyzeCommand, TiesShareARank)
{
    // Four deuces pay 200 whatever is drawn, so keeping or dropping the 5h has the same value.
    const Outcome o = run({"Deuces Wild", "2s", "2h", "2d", "2c", "5h"});
    ASSERT_EQ(o.status, 0) << o.err;
    const auto text = lines(o.out);
    // The two tied holds share rank 1 and the next takes rank 3, as the tie fills two places.
    EXPECT_EQ(text[2], "    1       200.000000  2s 2h 2d 2c 5h");
    EXPECT_EQ(text[3], "    1       200.000000  2s 2h 2d 2c");
    EXPECT_EQ(text[4].substr(0, 5), "    3");
}

TEST(AnalyzeCommand, WritesADealAsJson)
{
    // Joker Poker with the joker written 15j.
    const Outcome o = run({"--json", "Joker Poker", "15j", "1h", "13h", "12h", "3c"});
    ASSERT_EQ(o.status, 0) << o.err;
    // The output must begin with this text; the best hold's value is given both as a decimal and
    // as an exact fraction, 299/48 = 6.229166667.
    EXPECT_EQ(o.out.rfind("{\"game\": \"Joker Poker\", \"variant\": \"as designed\", \"pays\": {\"Natural Royal Flush\": 940, "
                          "\"Five of a Kind\": 200, \"Wild Royal Flush\": 100, \"Straight Flush\": 50, \"Four of a Kind\": 20, "
                          "\"Full House\": 7, \"Flush\": 5, \"Straight\": 3, \"Three of a Kind\": 2, \"Two Pair\": 1, "
                          "\"Kings or Better\": 1}, \"cards\": [\"15j\", \"1h\", \"13h\", \"12h\", \"3c\"], \"holds\": "
                          "[{\"hold\": [\"15j\", \"1h\", \"13h\", \"12h\"], \"ev\": 6.229166667, \"exact\": \"299/48\", "
                          "\"rank\": 1}, ",
                          0),
              0u)
        << o.out;
    std::size_t holds = 0;
    // Counts hold objects by searching on from just past each match; 32 means every subset of the
    // five cards is listed.
    for (std::size_t at = o.out.find("{\"hold\""); at != std::string::npos; at = o.out.find("{\"hold\"", at + 1))
        ++holds;
    EXPECT_EQ(holds, 32u);
    // The hold of nothing is among them, written as an empty array.
    EXPECT_NE(o.out.find("{\"hold\": [], \"ev\": "), std::string::npos);
    EXPECT_EQ(o.out.substr(o.out.size() - 3), "]}\n");
}

TEST(AnalyzeCommand, PrintsAGamesReturnAndFinalHands)
{
    // A game name in capitals is accepted.
    const Outcome o = run({"--game", "JACKS OR BETTER"});
    ASSERT_EQ(o.status, 0) << o.err;
    const auto text = lines(o.out);
    // 12 lines: the title, the variance line, nine pay lines from Royal Flush down to Jacks or
    // Better, and "No paying hand".
    ASSERT_EQ(text.size(), 12u) << o.out;
    EXPECT_EQ(text[0], "Jacks or Better (9/6)  99.5439 %");
    EXPECT_EQ(text[1], "  variance 19.5147, standard deviation 4.4175 per credit bet; covariance of two hands of one deal 1.9664");
    EXPECT_EQ(text[2].substr(0, 52), "  Royal Flush                pays 800   0.0000247583");
    EXPECT_EQ(text[11].substr(0, 16), "  No paying hand");

    // The JSON form wraps even a single game in a "games" array.
    const Outcome json = run({"--game", "Deuces Wild", "--json"});
    ASSERT_EQ(json.status, 0) << json.err;
    EXPECT_EQ(json.out.rfind("{\"games\": [{\"game\": \"Deuces Wild\", \"variant\": \"full pay\", \"pays\": {", 0), 0u)
        << json.out;
    // Figures are matched as prefixes, so they are checked only to the digits shown.
    EXPECT_NE(json.out.find("\"return\": 1.0076"), std::string::npos) << json.out;
    EXPECT_NE(json.out.find("\"variance\": 25.83"), std::string::npos) << json.out;
    EXPECT_NE(json.out.find("\"probabilities\": {\"Natural Royal Flush\": 0.0000220"), std::string::npos) << json.out;
    EXPECT_NE(json.out.find("\"no paying hand\": 0.54"), std::string::npos) << json.out;
}

// A deal on N hands shares its held cards: its variance is N V + N (N - 1) C,
// with V = 19.5147 and C = 1.9664 for 9/6 Jacks or Better (published figures).
TEST(AnalyzeCommand, PrintsTheVariancePerDealOnSeveralHands)
{
    struct Case {
        int hands;
        double perDeal;
    };
    // Expected variance per deal from the formula above: for 3 hands 3 x 19.5147 + 6 x 1.9664 =
    // 70.3425; for 10 hands 195.147 + 90 x 1.9664 = 372.123.
    for (const Case c : {Case{1, 19.5147}, Case{3, 3 * 19.5147 + 6 * 1.9664}, Case{5, 5 * 19.5147 + 20 * 1.9664},
                         Case{10, 10 * 19.5147 + 90 * 1.9664}}) {
        const std::string n = std::to_string(c.hands);
        const Outcome o = run({"--hands", n, "--game", "Jacks or Better", "--variant", "9/6"});
        ASSERT_EQ(o.status, 0) << o.err;
        const auto text = lines(o.out);
        ASSERT_GE(text.size(), 3u) << o.out;
        // The third line begins with the count and "hand" or "hands"; the number after it is
        // compared within 0.002 per hand, since V and C are rounded.
        const std::string prefix = "  " + n + (c.hands == 1 ? " hand" : " hands") + " per deal: variance per deal ";
        ASSERT_EQ(text[2].rfind(prefix, 0), 0u) << text[2];
        EXPECT_NEAR(std::stod(text[2].substr(prefix.size())), c.perDeal, 0.002 * c.hands) << text[2];

        // --hands=N works as well as --hands N.
        const Outcome json = run({"--json", "--hands=" + n, "--game", "Jacks or Better"});
        ASSERT_EQ(json.status, 0) << json.err;
        EXPECT_NE(json.out.find("\"covariance\": 1.96638"), std::string::npos) << json.out;
        EXPECT_NE(json.out.find("\"hands\": " + n + ", \"variance per deal\": "), std::string::npos) << json.out;
        // 21 is the length of "\"variance per deal\": ", so the number starts right after it.
        const std::size_t at = json.out.find("\"variance per deal\": ") + 21;
        EXPECT_NEAR(std::stod(json.out.substr(at)), c.perDeal, 0.002 * c.hands) << json.out;
    }
    // Bad uses of --hands: a count outside 1, 3, 5 and 10, a word, with --strategy, and with a
    // deal; each gives status 2 and a message naming --hands.
    for (const std::vector<std::string>& bad :
         {std::vector<std::string>{"--hands", "4"}, {"--hands", "ten"}, {"--hands", "3", "--strategy", "--game", "Jacks or Better"},
          {"--hands", "3", "Jacks or Better", "As", "Ks", "Qs", "Js", "Ts"}}) {
        const Outcome o = run(bad);
        EXPECT_EQ(o.status, 2) << bad[1];
        EXPECT_NE(o.err.find("--hands"), std::string::npos) << o.err;
    }
}

TEST(AnalyzeCommand, AVariantAndTheSamePaysGiveTheSameAnswer)
{
    // 8/5 Jacks or Better, published at 97.2984 %.
    const Outcome byName = run({"--game", "Jacks or Better", "--variant", "8/5"});
    // Pays may have spaces after the commas and the name any capitals; with 8/5's pays the output
    // equals that of --variant 8/5, title included.
    const Outcome byPays = run({"--game", "jacks or better", "--pays", "800, 50,25,8,5,4,3,2,1"});
    ASSERT_EQ(byName.status, 0) << byName.err;
    ASSERT_EQ(byPays.status, 0) << byPays.err;
    EXPECT_EQ(byName.out, byPays.out);
    EXPECT_EQ(lines(byName.out)[0], "Jacks or Better (8/5)  97.2984 %");
    EXPECT_EQ(lines(byName.out)[5].substr(0, 38), "  Full House                 pays 8   ");

    // A table of one's own: a deal's holds are valued by it. A pat flush
    // pays 7 here.
    const Outcome own = run({"--pays=800,50,25,9,7,4,3,2,1", "Jacks or Better", "2h", "5h", "9h", "Jh", "Kh"});
    ASSERT_EQ(own.status, 0) << own.err;
    EXPECT_EQ(own.err, "");
    // A table given by its pays alone is titled as the player's own, and the pat flush ranks first
    // at 7.
    EXPECT_EQ(lines(own.out)[0], "Jacks or Better (own pay table): 2h 5h 9h Jh Kh");
    EXPECT_EQ(lines(own.out)[2], "    1         7.000000  2h 5h 9h Jh Kh");

    // Orders that real machines have draw a warning, and the answer.
    const Outcome warned = run({"--json", "--game", "Jacks or Better", "--pays", "800,50,25,8,9,4,3,2,1"});
    EXPECT_EQ(warned.status, 0) << warned.err;
    // The warning is written first on standard error, and the run still succeeds.
    EXPECT_EQ(warned.err.rfind("quintara-analyze: warning: Full House pays 8, less than Flush (9)", 0), 0u) << warned.err;
    // Pays that match no known table give a null variant.
    EXPECT_NE(warned.out.find("\"variant\": null"), std::string::npos) << warned.out;
}

// The ranking of a deal with each card written as it was given, in place.
std::string inPictureNames(std::string text, const std::vector<std::pair<std::string, std::string>>& names)
{
    // Replaces every occurrence of each written name; the search resumes after the inserted text,
    // so a name mapped to itself, as 9c to 9c, is not found again forever. The pairs are applied
    // in the order given.
    for (const auto& [written, picture] : names) {
        for (std::size_t at = 0; (at = text.find(written, at)) != std::string::npos; at += picture.size())
            text.replace(at, written.size(), picture);
    }
    return text;
}

TEST(AnalyzeCommand, AnswersInTheNotationThePlayerWrote)
{
    struct Case {
        std::vector<std::string> args;
        std::string first;  // the title line
        std::vector<std::pair<std::string, std::string>> pictures;  // each card as written and its picture name
    };
    // Each case pairs the cards as written with their numbered picture names: A is 1, K 13, T 10,
    // and Jk and JK2 are 15j and 16j, in any capitals.
    const std::vector<Case> cases{
        {{"Jacks or Better", "As", "Kh", "Td", "9c", "2s"}, "Jacks or Better (9/6): As Kh Td 9c 2s",
         {{"As", "1s"}, {"Kh", "13h"}, {"Td", "10d"}, {"9c", "9c"}, {"2s", "2s"}}},
        {{"Jacks or Better", "as", "kh", "10d", "9C", "2S"}, "Jacks or Better (9/6): as kh 10d 9C 2S",
         {{"as", "1s"}, {"kh", "13h"}, {"10d", "10d"}, {"9C", "9c"}, {"2S", "2s"}}},
        {{"--game", "Double Joker Poker", "Jk", "JK2", "as", "Td", "10C"}, "Double Joker Poker (9/5): Jk JK2 as Td 10C",
         {{"JK2", "16j"}, {"Jk", "15j"}, {"as", "1s"}, {"Td", "10d"}, {"10C", "10c"}}},
    };
    for (const Case& c : cases) {
        const Outcome written = run(c.args);
        ASSERT_EQ(written.status, 0) << written.err;
        // The title repeats the cards exactly as written.
        EXPECT_EQ(lines(written.out)[0], c.first);
        // The same figures as the picture names give, card for card.
        std::vector<std::string> pictureArgs = c.args;
        // Only arguments equal to a written card are swapped, so the game name is left alone.
        for (std::string& arg : pictureArgs) {
            for (const auto& [as, picture] : c.pictures) {
                if (arg == as)
                    arg = picture;
            }
        }
        const Outcome pictures = run(pictureArgs);
        ASSERT_EQ(pictures.status, 0) << pictures.err;
        // Turning the written run's output into picture names must give exactly the picture run's
        // output: the same values, ranks and order.
        EXPECT_EQ(inPictureNames(written.out, c.pictures), pictures.out);
    }
    // The best hold of the example in the help, in its own letters.
    const Outcome example = run({"Jacks or Better", "As", "Kh", "Td", "9c", "2s"});
    // The best hold of the help's example deal is ace and king, printed in the letters given.
    EXPECT_NE(example.out.find("  As Kh\n"), std::string::npos) << example.out;
    const Outcome json = run({"--json", "Jacks or Better", "As", "Kh", "Td", "9c", "2s"});
    EXPECT_NE(json.out.find("\"cards\": [\"As\", \"Kh\", \"Td\", \"9c\", \"2s\"]"), std::string::npos) << json.out;
    EXPECT_NE(json.out.find("{\"hold\": [\"As\", \"Kh\"]"), std::string::npos) << json.out;
}

// A table the player made in the game, as the game's store gives it.
cAnalyzeCommand::PlayerTables riverside()
{
    // Two tables share one name for different games, and the third pays exactly as 9/6; the note
    // and the file are what the store is taken to report.
    cAnalyzeCommand::PlayerTables stored;
    stored.tables.push_back({constants::kJacksOrBetter, "Riverside 9/7", {800, 50, 25, 9, 7, 4, 3, 2, 1}});
    stored.tables.push_back({constants::kDeucesWild, "Riverside 9/7", {900, 200, 25, 15, 10, 4, 4, 3, 2, 1}});
    stored.tables.push_back({constants::kJacksOrBetter, "Same as 9/6", {800, 50, 25, 9, 6, 4, 3, 2, 1}});
    stored.notes.push_back("Stored table 4 was skipped: it holds no table text.");
    stored.file = "/home/player/.config/Quintara/Daravu16 Runtime Certificate.ini";
    return stored;
}

// Like run, but gives the command a source of player tables. The wrapper counts each call through
// asked, when given, so a test can see whether and how often the source was read.
Outcome runWith(const std::vector<std::string>& args, cAnalyzeCommand::PlayerTablesSource source, int* asked = nullptr)
{
    constants::buildDeck();
    std::ostringstream out;
    std::ostringstream err;
    cAnalyzeCommand command;
    // The source is moved into the lambda, so it lives as long as the command holds the lambda.
    command.setPlayerTables([source = std::move(source), asked] {
        if (asked)
            ++*asked;
        return source();
    });
    const int status = command.run(args, out, err);
    return {status, out.str(), err.str()};
}

TEST(AnalyzeCommand, VariantFindsThePlayersOwnTables)
{
    // By its name in any capitals: its pays, the title and the JSON say whose it is.
    int asked = 0;
    // Spaces around the name and other capitals still find the stored table, and the source is
    // read only once.
    const Outcome own = runWith({"--game", "Jacks or Better", "--variant", "  riverside 9/7 "}, riverside, &asked);
    ASSERT_EQ(own.status, 0) << own.err;
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(lines(own.out)[0].rfind("Jacks or Better (Riverside 9/7, your own table)  ", 0), 0u) << own.out;
    const std::string byPays = run({"--game", "Jacks or Better", "--pays", "800,50,25,9,7,4,3,2,1"}).out;
    // Everything after the title equals the --pays run with the same nine pays, so the own table
    // is valued by its pays alone.
    EXPECT_EQ(own.out.substr(own.out.find('\n')), byPays.substr(byPays.find('\n')));
    // What the store could not read is told, once.
    EXPECT_EQ(own.err, "quintara-analyze: note: Stored table 4 was skipped: it holds no table text.\n");

    // The game of the deal picks among tables of one name; a deal and a chart play it.
    const Outcome deal = runWith({"--variant", "Riverside 9/7", "Jacks or Better", "2h", "5h", "9h", "Jh", "Kh"}, riverside);
    ASSERT_EQ(deal.status, 0) << deal.err;
    // The deal's game, Jacks or Better, picks its own table of that name, whose flush pays 7.
    EXPECT_EQ(lines(deal.out)[0], "Jacks or Better (Riverside 9/7, your own table): 2h 5h 9h Jh Kh");
    EXPECT_EQ(lines(deal.out)[2], "    1         7.000000  2h 5h 9h Jh Kh");
    const Outcome wild = runWith({"--json", "--variant", "riverside 9/7", "--game", "Deuces Wild"}, riverside);
    ASSERT_EQ(wild.status, 0) << wild.err;
    // For Deuces Wild the same name picks the other stored table, with a royal of 900.
    EXPECT_NE(wild.out.find("\"variant\": null, \"own table\": \"Riverside 9/7\", \"pays\": {\"Natural Royal Flush\": 900"),
              std::string::npos) << wild.out;
    // An own table that pays as a known one is also named by it.
    const Outcome same = runWith({"--json", "--variant", "same as 9/6", "--game", "Jacks or Better"}, riverside);
    // The own table that pays as 9/6 reports both names.
    EXPECT_NE(same.out.find("\"variant\": \"9/6\", \"own table\": \"Same as 9/6\""), std::string::npos) << same.out;

    // The catalogue's names come first, and the store is not even read for them.
    asked = 0;
    const Outcome known = runWith({"--game", "Jacks or Better", "--variant", "8/5"}, riverside, &asked);
    // A catalogue name never calls the source.
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(lines(known.out)[0].rfind("Jacks or Better (8/5)  97.2984 %", 0), 0u) << known.out;

    // A name neither has: the message lists the game's own tables too, or
    // says where none were found.
    const Outcome missing = runWith({"--game", "Jacks or Better", "--variant", "Lakeside"}, riverside);
    EXPECT_EQ(missing.status, cAnalyzeCommand::kBadInput);
    // The catalogue's tables, ending with "6/5", are followed by the player's tables for the game.
    EXPECT_NE(missing.err.find("\"6/5\", and your own \"Riverside 9/7\", \"Same as 9/6\" (or give the pays"),
              std::string::npos) << missing.err;
    const Outcome none = runWith({"--game", "Bonus Poker", "--variant", "Riverside 9/7"}, riverside);
    EXPECT_EQ(none.status, cAnalyzeCommand::kBadInput);
    // Bonus Poker has no stored table, so the message points to the file the source named.
    EXPECT_NE(none.err.find("and none of your own in \"/home/player/.config/Quintara/Daravu16 Runtime Certificate.ini\""),
              std::string::npos) << none.err;

    // The list of tables shows them under their game.
    const Outcome listed = runWith({"--list-variants", "--game", "Jacks or Better"}, riverside);
    ASSERT_EQ(listed.status, 0) << listed.err;
    // Own tables appear under their game with their pays and a note that they are the player's.
    EXPECT_NE(listed.out.find("\n  Riverside 9/7 800,50,25,9,7,4,3,2,1              your own table\n"), std::string::npos)
        << listed.out;
    const Outcome listedJson = runWith({"--json", "--list-variants", "--game", "Deuces Wild"}, riverside);
    // For Deuces Wild only its one own table is listed, with all ten pays.
    EXPECT_NE(listedJson.out.find("\"own tables\": [{\"name\": \"Riverside 9/7\", \"pays\": [900, 200, 25, 15, 10, 4, 4, 3, 2, 1]}]"),
              std::string::npos) << listedJson.out;
}

TEST(AnalyzeCommand, ListsTheKnownTablesOfEveryGameWithTheirPays)
{
    const Outcome all = run({"--list-variants"});
    ASSERT_EQ(all.status, 0) << all.err;
    const auto text = lines(all.out);
    // The first line names Jacks or Better and its nine pay lines; each table row follows with its
    // name and pays in fixed columns.
    EXPECT_EQ(text[0], "Jacks or Better: Royal Flush, Straight Flush, Four of a Kind, Full House, Flush, Straight, "
                       "Three of a Kind, Two Pair, Jacks or Better");
    EXPECT_EQ(text[1].substr(0, 51), "  9/6           800,50,25,9,6,4,3,2,1              ");
    EXPECT_NE(all.out.find("  not so ugly   800,200,25,16,10,4,4,3,2,1"), std::string::npos) << all.out;
    // Every game in the catalogue has a heading.
    for (const constants::GameInfo& game : constants::kGames)
        EXPECT_NE(all.out.find(std::string(game.name) + ": "), std::string::npos) << game.name;

    const Outcome one = run({"--list-variants", "--json", "--game", "Deuces Wild"});
    ASSERT_EQ(one.status, 0) << one.err;
    EXPECT_EQ(one.out.rfind("{\"games\": [{\"game\": \"Deuces Wild\", \"lines\": [\"Natural Royal Flush\", ", 0), 0u) << one.out;
    EXPECT_NE(one.out.find("{\"name\": \"full pay\", \"designed\": true, \"pays\": [800, 200, 25, 15, 9, 5, 3, 2, 2, 1]"),
              std::string::npos)
        << one.out;
    // With --game, no other game is listed.
    EXPECT_EQ(one.out.find("Jacks or Better"), std::string::npos);
}

TEST(AnalyzeCommand, PrintsAStrategyChartWithItsReturnAndCost)
{
    const Outcome o = run({"--strategy", "--tier", "short", "--game", "jacks or better"});
    ASSERT_EQ(o.status, 0) << o.err;
    const auto text = lines(o.out);
    ASSERT_GE(text.size(), 8u) << o.out;
    EXPECT_EQ(text[0].rfind("Jacks or Better (9/6), short chart: ", 0), 0u) << text[0];
    // The second line sets the chart's return beside perfect play's 99.5439 % and states the cost.
    EXPECT_NE(text[1].find("% with the chart, 99.5439 % with perfect play: the chart costs "), std::string::npos)
        << text[1];
    EXPECT_NE(o.out.find("  High Pair  "), std::string::npos) << o.out;
    EXPECT_NE(o.out.find("  Draw five new cards  "), std::string::npos) << o.out;

    // A hold table that cannot be written is refused before anything is printed.
    const Outcome unwritable = run({"--strategy", "--game", "Jacks or Better", "--hold-table", "/nonexistent-folder/t.txt"});
    // The path is tried before anything is printed, so a refused path leaves standard output
    // empty.
    EXPECT_EQ(unwritable.status, cAnalyzeCommand::kBadInput);
    EXPECT_NE(unwritable.err.find("cannot write the hold table to \"/nonexistent-folder/t.txt\""), std::string::npos)
        << unwritable.err;
    EXPECT_EQ(unwritable.out, "");

    // A chart for a known table of the game: 8/5 Jacks or Better (97.2984 %
    // with perfect play) has a full chart within 0.02 points of it.
    const Outcome variant = run({"--strategy", "--game", "Jacks or Better", "--variant", "8/5", "--json"});
    ASSERT_EQ(variant.status, 0) << variant.err;
    EXPECT_EQ(variant.out.rfind("{\"game\": \"Jacks or Better\", \"variant\": \"8/5\", \"pays\": {\"Royal Flush\": 800, ", 0),
              0u)
        << variant.out;
    EXPECT_NE(variant.out.find("\"tier\": \"full\""), std::string::npos) << variant.out;
    EXPECT_NE(variant.out.find("\"perfect return\": 0.972984"), std::string::npos) << variant.out;
    // 15 is the length of "\"cost points\": ", so the number starts right after it.
    const std::size_t cost = variant.out.find("\"cost points\": ");
    ASSERT_NE(cost, std::string::npos) << variant.out;
    EXPECT_LT(std::stod(variant.out.substr(cost + 15)), 0.02) << variant.out;
}

}  // namespace

// The game families by name, with their tables, and a table valued at a bet
// below five credits, where the catalogue's tables pay the royal 250 per
// credit and the designed tables pay it as at five.
TEST(AnalyzeCommand, AnalysesTheFamiliesAndATableAtEveryBet)
{
    const Outcome ddb = run({"--game", "double double bonus poker", "--variant", "9/6"});
    ASSERT_EQ(ddb.status, 0) << ddb.err;
    EXPECT_EQ(lines(ddb.out)[0], "Double Double Bonus Poker (9/6)  98.9808 %");
    EXPECT_NE(ddb.out.find("  Four 2s, 3s or 4s with A, 2, 3 or 4 pays 160 "), std::string::npos) << ddb.out;

    // Giving the 9/6 table's thirteen pays gives exactly the same output as naming it.
    const Outcome byPays = run({"--game", "Double Double Bonus Poker", "--pays", "800,50,400,160,160,80,50,9,6,4,3,1,1"});
    ASSERT_EQ(byPays.status, 0) << byPays.err;
    EXPECT_EQ(byPays.out, ddb.out) << "the pays of a known table are that table";

    const Outcome atOne = run({"--credits", "1", "--game", "Double Double Bonus Poker", "--variant", "9/6"});
    ASSERT_EQ(atOne.status, 0) << atOne.err;
    EXPECT_EQ(lines(atOne.out)[0].rfind("Double Double Bonus Poker (9/6) at 1 credit  97.", 0), 0u) << atOne.out;
    // At 1 credit this table pays the royal 250, and its return drops to 97 % and some.
    EXPECT_NE(atOne.out.find("Royal Flush                         pays 250 "), std::string::npos) << atOne.out;

    const Outcome designed = run({"--credits", "1", "--game", "Jacks or Better"});
    ASSERT_EQ(designed.status, 0) << designed.err;
    // A designed table keeps the 99.5439 % it has at five credits.
    EXPECT_EQ(lines(designed.out)[0], "Jacks or Better (9/6) at 1 credit  99.5439 %");

    // A deal: four aces with a king are worth more without the king.
    const Outcome deal = run({"Double Double Bonus Poker", "As", "Ah", "Ad", "Ac", "Kd"});
    ASSERT_EQ(deal.status, 0) << deal.err;
    // Holding the four aces is worth 221.276596 per credit, more than keeping the king.
    EXPECT_NE(deal.out.find("    1       221.276596  As Ah Ad Ac\n"), std::string::npos) << deal.out;

    const Outcome listed = run({"--list-variants"});
    // Every family in kFamilies has a heading in the list.
    for (const constants::FamilyInfo& family : constants::kFamilies) {
        std::string heading(family.name);
        heading.append(": ");
        EXPECT_NE(listed.out.find(heading), std::string::npos) << family.name;
    }
    EXPECT_NE(listed.out.find("  17/10         800,500,25,17,10,4,3,2,2,1"), std::string::npos) << listed.out;

    const Outcome help = run({"--help"});
    // The help lists the family's pay lines across wrapped lines.
    EXPECT_NE(help.out.find("    Royal Flush / Straight Flush / Four Aces with 2, 3 or 4 /\n"
                            "    Four 2s, 3s or 4s with A, 2, 3 or 4 / Four Aces / Four 2s, 3s or 4s /\n"),
              std::string::npos)
        << help.out;
}

TEST(AnalyzeCommand, BankrollOptionsAreCheckedWithAMessage)
{
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    const std::vector<Case> cases{
        {{"--game", "Jacks or Better", "--session", "600"}, "go with --bankroll"},
        {{"--bankroll", "--cashback", "101"}, "--cashback is a percent of the money played from 0 to 100"},
        {{"--bankroll", "--cashback", "-1"}, "--cashback is a percent"},
        {{"--bankroll", "--cashback", "1%"}, "--cashback is a percent"},
        {{"--bankroll", "--royal-meter", "1760"}, "--bankroll works on the table as it pays"},
        {{"--bankroll", "--ruin-bankroll", "0"}, "--ruin-bankroll is a bankroll in bets above 0"},
        {{"--bankroll", "--trip", "2.5"}, "--trip is a number of deals from 1 to 1,000,000, not \"2.5\""},
        {{"--bankroll", "--session", "0"}, "--session is a number of deals"},
        {{"--bankroll", "--risk", "5,100"}, "--risk takes risks in percent above 0 and below 100"},
        {{"--bankroll", "--risk", "5,"}, "--risk takes risks in percent"},
        {{"--bankroll", "--risk", "5", "--risk", "1"}, "--risk is given twice"},
        {{"--bankroll", "--hands", "4"}, "--hands is 1, 3, 5 or 10"},
        {{"--bankroll", "--session", "10", "--stop-loss", "5"}, "--stop-loss and --win-goal go together"},
        {{"--bankroll", "--stop-loss", "5", "--win-goal", "5"}, "go with --session"},
        {{"--bankroll", "Jacks or Better", "1s", "13s", "12s", "11s", "3s"}, "without cards"},
        {{"--bankroll", "--strategy", "--game", "Jacks or Better"}, "without cards, --strategy or --list-variants"},
        {{"--bankroll", "--variant", "9/6"}, "--variant needs --game GAME"},
        {{"--bankroll", "--game", "Jacks or Better", "--hold-table", "t.txt"}, "--hold-table goes with --strategy"},
    };
    // Each case must fail with status 2 and print nothing on standard output.
    for (const Case& c : cases) {
        const Outcome o = run(c.args);
        std::string shown;
        for (const auto& a : c.args)
            shown += "[" + a + "]";
        EXPECT_EQ(o.status, cAnalyzeCommand::kBadInput) << shown;
        EXPECT_NE(o.err.find(c.message), std::string::npos) << shown << ": " << o.err;
        EXPECT_EQ(o.out, "") << shown;
    }
}

TEST(AnalyzeCommand, PrintsBankrollFiguresAsAPlayerReadsThem)
{
    const Outcome o = run({"--bankroll", "--game", "Jacks or Better", "--cashback", "1", "--ruin-bankroll", "1092",
                           "--trip", "500", "--risk", "50,1", "--session", "600"});
    ASSERT_EQ(o.status, cAnalyzeCommand::kOk) << o.err;
    EXPECT_NE(o.out.find("Jacks or Better (9/6), one hand per deal"), std::string::npos) << o.out;
    EXPECT_NE(o.out.find("Return 99.5439 % + 1 % cash-back = 100.5439 %"), std::string::npos) << o.out;
    // With 1,092 bets the lifetime risk is 50.00 %, and 1,093 bets are asked for a 50 % risk, so
    // the two figures agree to within one bet.
    EXPECT_NE(o.out.find("Lifetime risk of ruin with 1,092 bets: 50.00 %"), std::string::npos) << o.out;
    EXPECT_NE(o.out.find("Bankroll for a lifetime risk of 50 %: 1,093 bets; 1 %: 7,256 bets"), std::string::npos)
        << o.out;
    EXPECT_NE(o.out.find("Risk of ruin within 500 deals with 1,092 bets: "), std::string::npos) << o.out;
    EXPECT_NE(o.out.find("A session of 600 deals ends behind "), std::string::npos) << o.out;

    // Play that returns 100 % or less is certain ruin, said in words.
    const Outcome certain = run({"--bankroll", "--game", "Jacks or Better", "--variant", "8/5", "--ruin-bankroll", "500"});
    ASSERT_EQ(certain.status, cAnalyzeCommand::kOk) << certain.err;
    // 8/5 returns 97.2984 %, below 100 %, so ruin is certain and no bankroll for a chosen risk is
    // printed.
    EXPECT_NE(certain.out.find("Lifetime risk of ruin: certain."), std::string::npos) << certain.out;
    EXPECT_EQ(certain.out.find("Bankroll for a lifetime risk"), std::string::npos) << certain.out;
}

// The published check at a royal meter, the break-even meter with and
// without cash-back, and the turning points, in text and in JSON.
TEST(AnalyzeCommand, ValuesATableAtARoyalMeter)
{
    const Outcome o = run({"--game", "Jacks or Better", "--variant", "8/5", "--royal-meter", "1760", "--break-even"});
    ASSERT_EQ(o.status, 0) << o.err;
    const auto text = lines(o.out);
    ASSERT_GE(text.size(), 4u) << o.out;
    EXPECT_EQ(text[0], "Jacks or Better (8/5)  97.2984 %");
    // The meter line gives the return with play re-chosen for the meter and with the strategy for
    // the table's own royal of 800.
    EXPECT_EQ(text[1], "  at a royal meter of 1,760 per credit: 100.0825 % with play re-optimised for it, 99.6883 % "
                       "with the table's own strategy (royal 800)");
    EXPECT_EQ(text[2].rfind("  break-even royal meter: ", 0), 0u) << text[2];
    EXPECT_EQ(text[3].rfind("  variance ", 0), 0u) << text[3];

    // Cash-back lowers the break-even meter and adds to both returns.
    const Outcome back =
        run({"--game", "Jacks or Better", "--variant", "8/5", "--royal-meter=1760.5", "--cashback=0.5", "--break-even"});
    ASSERT_EQ(back.status, 0) << back.err;
    const auto withBack = lines(back.out);
    ASSERT_GE(withBack.size(), 3u) << back.out;
    // A meter with a fraction is shown with a thousands comma, and cash-back is named in the line.
    EXPECT_EQ(withBack[1].rfind("  at a royal meter of 1,760.5 per credit with 0.5 % cash-back: 100.58", 0), 0u)
        << withBack[1];
    EXPECT_EQ(withBack[2].rfind("  break-even royal meter with 0.5 % cash-back: ", 0), 0u) << withBack[2];
    // Takes the number between ": " and " per credit" and drops thousands commas before parsing,
    // so "1,760.5" reads as 1760.5.
    const auto meterOf = [](const std::string& line) {
        const auto colon = line.find(": ");
        std::string number = line.substr(colon + 2, line.find(" per credit", colon) - colon - 2);
        number.erase(std::remove(number.begin(), number.end(), ','), number.end());
        return std::stod(number);
    };
    // Cash-back lowers the break-even meter, which lies between the table's own royal of 800 and
    // the given 1,760.
    EXPECT_LT(meterOf(withBack[2]), meterOf(text[2]));
    EXPECT_GT(meterOf(text[2]), 800);
    EXPECT_LT(meterOf(text[2]), 1760);

    const Outcome turning =
        run({"--game", "Jacks or Better", "--variant", "8/5", "--turning-points", "--royal-meter", "900"});
    ASSERT_EQ(turning.status, 0) << turning.err;
    // Turning points are listed between the table's royal of 800 and the meter given.
    EXPECT_NE(turning.out.find("holds that change between royal meters of 800 and 900 per credit: "), std::string::npos)
        << turning.out;
    EXPECT_NE(turning.out.find("Q T suited over A Q"), std::string::npos) << turning.out;
    // Without --break-even, no break-even line is printed.
    EXPECT_EQ(turning.out.find("break-even"), std::string::npos) << turning.out;
}

TEST(AnalyzeCommand, WritesAMeterAsJson)
{
    const Outcome o = run({"--json", "--game", "Jacks or Better", "--variant", "8/5", "--royal-meter", "1000",
                           "--cashback", "0.25"});
    ASSERT_EQ(o.status, 0) << o.err;
    for (const char* part :
         {"\"royal meter\": 1000, \"cash-back\": 0.25, \"return\": 0.9", "\"return with base strategy\": 0.9",
          "\"break-even royal\": ", "\"turning points up to\": 1000, \"turning points\": [{\"meter\": 806.1, ",
          "\"description\": \"Q\u2660 T\u2660 with A", "\"turning point changes\": [{\"change\": "})
        EXPECT_NE(o.out.find(part), std::string::npos) << part << "\n" << o.out.substr(0, 2000);
    // Without the meter's options the object stays as it was.
    const Outcome plain = run({"--json", "--game", "Jacks or Better", "--variant", "8/5"});
    // Without the meter's options the JSON has no meter fields, and 0.9729843 is 8/5's return.
    EXPECT_EQ(plain.out.find("royal meter"), std::string::npos);
    EXPECT_NE(plain.out.find("\"return\": 0.9729843"), std::string::npos) << plain.out;
}
