// Strategy charts in the small: what a hold pattern says in plain words,
// which holds it fits (penalty cards, wild cards, made hands), what a chart
// keeps at the table and which line says so, and the chart file: read back
// whole, and refused in every way it can be damaged or stale.

#include "AnalysisTestSupport.h"

#include "analysis/Analysis.h"
#include "analysis/Combinatorics.h"
#include "cards/Deck.h"
#include "evaluation/GameCatalogue.h"
#include "paytables/PayVariants.h"
#include "strategy/ChartFile.h"
#include "strategy/Strategy.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using namespace constants;
using strategy::decodePattern;
using strategy::HoldPattern;
using strategy::RankMask;

namespace {

// The fixture builds the deck once for the suite and offers helpers that turn pattern text into a
// HoldPattern, name it in a game's words, and find which chart line a hold fits. Each helper works
// from the designed game of the code it is given.
class Strategy : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // buildDeck runs here, once before any test of the suite, so every test's deal and hold
        // texts are read against a deck already built.
        buildDeck();
    }

    // Throws rather than returning an empty optional, so a mistyped pattern in a test's own table
    // stops that test with the bad text in the message instead of being compared as a missing
    // value.
    static HoldPattern pattern(std::string_view text)
    {
        const auto p = decodePattern(text);
        // decodePattern gives an empty optional for text it refuses; see the refused texts in the
        // first test.
        if (!p)
            throw std::invalid_argument("not a pattern: " + std::string(text));
        return *p;
    }

    static std::string nameIn(std::int32_t game, std::string_view text)
    {
        // A fresh vocabulary is built on each call from the pay classes of the designed game's
        // tables. For example, nameIn(kJacksOrBetter, "to-royal cards=4") gives "4 to a Royal
        // Flush".
        const strategy::cGameVocabulary vocabulary(analysis::gameTables(constants::designedGame(game))->classes());
        return vocabulary.name(pattern(text));
    }

    // The first line of a chart (pattern texts) that a hold of a deal fits; -1 for none.
    static int lineOf(std::int32_t game, std::string_view deal, std::string_view held,
                      const std::vector<std::string>& chart)
    {
        // Texts are decoded in order, so index i of the chart vector is the line number i the
        // player reports.
        std::vector<HoldPattern> lines;
        for (const std::string& text : chart)
            lines.push_back(pattern(text));
        const strategy::cChartPlayer player(analysis::gameTables(constants::designedGame(game)), lines);
        // dealOf and holdOf turn card texts into a deal and a hold of it. The held cards must be
        // cards of the deal, such as "1s 13s" out of "1s 13s 12s 11s 3h".
        return player.lineOf(dealOf(game, deal), holdOf(game, deal, held));
    }
};

TEST_F(Strategy, PatternsReadBackFromTheirTextAndBadTextIsRefused)
{
    // Each text is already in the form encodePattern writes, keys in its order, so decoding then
    // encoding must give back the very same string.
    for (const char* text : {"draw-five cards=0", "made-hand wild=1 hands=0,1,2", "kind cards=2 ranks=1,13,12,11",
                             "two-pair cards=4", "to-royal cards=2 wild=0 ranks=12,11 without=straight-flush",
                             "to-straight-flush cards=3 straights=2 high=1 without=straight-flush",
                             "to-flush cards=4 high=0", "to-straight cards=4 straights=1 high=3 without=straight",
                             "high-cards cards=2 wild=0 suited=0 ranks=13,12", "wild-only cards=2 wild=2"}) {
        EXPECT_EQ(strategy::encodePattern(pattern(text)), text);
    }
    // Refused: empty text, an unknown kind, six cards, a key given twice, a negative count, rank
    // 14, a repeated rank, an unknown penalty, a key with no value, a doubled space, hand index 16
    // and an unknown key.
    for (const char* bad : {"", "royal cards=4", "to-royal cards=6", "to-royal cards=4 cards=4", "to-royal cards=-1",
                            "kind ranks=14", "kind ranks=1,1", "to-royal without=pair", "to-royal cards", "to-royal  cards=4",
                            "made-hand hands=16", "to-royal cards=4 colour=red"}) {
        // The empty optional converts to false, so this checks only that decoding failed.
        EXPECT_FALSE(decodePattern(bad)) << bad;
    }
}

TEST_F(Strategy, PatternsAreNamedInPlainWordsForEachGame)
{
    struct Case {
        std::int32_t game;
        const char* pattern;
        const char* name;
    };
    // Names depend on the game. "kind cards=2 ranks=1,13" is "High Pair" in Joker Poker, while
    // Bonus Poker names pairs by their ranks, and wild games prefix a count such as "No deuce:" or
    // "1 wild:". Ranks are numbered with 1 for the ace and 13 for the king.
    const std::vector<Case> cases{
        {kJacksOrBetter, "to-royal cards=4", "4 to a Royal Flush"},
        {kJacksOrBetter, "to-straight-flush cards=4", "4 to a Straight Flush"},
        {kJacksOrBetter, "to-flush cards=4", "4 to a Flush"},
        {kJacksOrBetter, "kind cards=3", "Three of a Kind"},
        {kJacksOrBetter, "two-pair cards=4", "Two Pair"},
        {kJacksOrBetter, "kind cards=2 ranks=1,13,12,11", "High Pair"},
        {kJacksOrBetter, "kind cards=2 ranks=10,9,8,7,6,5,4,3,2", "Low Pair"},
        {kJacksOrBetter, "to-royal cards=3", "3 to a Royal Flush"},
        {kJacksOrBetter, "to-straight cards=4 straights=2", "4 to an Outside Straight"},
        {kJacksOrBetter, "to-straight cards=4 straights=1 high=3", "4 to an Inside Straight, 3 high cards"},
        {kJacksOrBetter, "to-royal cards=2 ranks=12,11 without=straight-flush", "Q J suited, no straight flush penalty"},
        {kJacksOrBetter, "to-royal cards=2 ranks=13,1 without=straight", "A K suited, no straight penalty"},
        {kJacksOrBetter, "high-cards cards=3 wild=0 suited=0 ranks=1,13,12 without=straight", "A K Q unsuited, no T or J penalty"},
        {kJacksOrBetter, "high-cards cards=2 wild=0 suited=0 ranks=13,11 without=straight", "K J unsuited, no straight penalty"},
        {kJacksOrBetter, "to-straight-flush cards=3 straights=2 high=1", "3 to a Straight Flush, 2 ways, 1 high card"},
        {kJacksOrBetter, "high-cards cards=2 wild=0 suited=1", "2 High Cards suited"},
        {kJacksOrBetter, "high-cards cards=1 wild=0", "Single High Card"},
        {kJacksOrBetter, "made-hand hands=3,4,5,6,7", "Full House down to Two Pair"},
        {kTensOrBetter, "high-cards cards=2 wild=0 suited=0 ranks=1,10", "A T unsuited"},
        {kTensOrBetter, "kind cards=2 ranks=10", "Pair of Tens"},
        {kJacksOrBetter, "to-royal cards=2 ranks=12,11 without=flush", "Q J suited, no flush penalty"},
        {kJacksOrBetter, "high-cards cards=3 wild=0 suited=0 ranks=13,12,11", "K Q J unsuited"},
        {kJacksOrBetter, "high-cards cards=1 wild=0 ranks=1", "Single Ace"},
        {kJacksOrBetter, "made-hand hands=3,4,5,6", "Full House, Flush, Straight or Three of a Kind"},
        {kJacksOrBetter, "draw-five cards=0", "Draw five new cards"},
        {kTensOrBetter, "kind cards=2 ranks=1,13,12,11,10", "High Pair"},
        {kBonusPoker, "kind cards=4 ranks=1", "Four Aces"},
        {kBonusPoker, "kind cards=2 ranks=1", "Pair of Aces"},
        {kBonusPoker, "kind cards=3 ranks=4,3,2", "Three of a Kind (2s to 4s)"},
        {kBonusPoker, "kind cards=2 ranks=13,12,11", "High Pair (Jacks to Kings)"},
        {kBonusPoker, "kind cards=2 ranks=10,9,8,7,6,5", "Low Pair (5s to Tens)"},
        {kJokerPoker, "kind cards=2 ranks=1,13", "High Pair"},
        {kJokerPoker, "to-royal cards=4 wild=1", "Joker: 4 to a Royal Flush"},
        {kJokerPoker, "to-straight-flush cards=2 wild=0 straights=5 high=0 without=straight-flush", "No joker: 2 to a SF, 5 ways, 0 high, no SF penalty"},
        {kDoubleJokerPoker, "wild-only cards=2 wild=2", "Both Jokers"},
        {kDeucesWild, "wild-only cards=2 wild=2", "Two Deuces"},
        {kDeucesWild, "to-royal cards=4 wild=0", "No deuce: 4 to a Royal Flush"},
        {kDeucesWild, "to-straight-flush cards=4 wild=1", "1 deuce: 4 to a Straight Flush"},
        {kDeucesWild, "kind cards=3 wild=1", "1 deuce: Three of a Kind"},
        {kDeucesWild, "made-hand hands=0,1", "Natural Royal Flush or Four Deuces"},
        {kDeucesAndJoker, "wild-only cards=3 wild=3", "Three Wild Cards"},
        {kDeucesAndJoker, "to-straight cards=4 wild=1 straights=3 without=straight", "1 wild: 4 to a Str., 3 ways, no straight penalty"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(nameIn(c.game, c.pattern), c.name) << c.game << " " << c.pattern;
        // The same bound that the goals test applies to every chart line, checked here on each
        // name one pattern at a time.
        EXPECT_LE(nameIn(c.game, c.pattern).size(), strategy::cGameVocabulary::kLongestName) << c.pattern;
    }
}

TEST_F(Strategy, HoldsFitThePatternsThatDescribeThem)
{
    struct Case {
        std::int32_t game;
        const char* deal;
        const char* held;
        const char* pattern;
        bool fits;
    };
    const std::vector<Case> cases{
        // Four to a royal is also four to a straight flush and to a flush.
        {kJacksOrBetter, "1s 13s 12s 11s 3h", "1s 13s 12s 11s", "to-royal cards=4", true},
        {kJacksOrBetter, "1s 13s 12s 11s 3h", "1s 13s 12s 11s", "to-straight-flush cards=4 straights=1", true},
        {kJacksOrBetter, "1s 13s 12s 11s 3h", "1s 13s 12s 11s", "to-flush cards=4 high=4", true},
        {kJacksOrBetter, "1s 13s 12s 11s 3h", "1s 13s 12s", "to-royal cards=4", false},
        // Open at both ends or not; the ace plays low and high.
        {kJacksOrBetter, "5s 6h 7d 8c 13s", "5s 6h 7d 8c", "to-straight cards=4 straights=2 high=0", true},
        {kJacksOrBetter, "11s 12h 13d 1c 4s", "11s 12h 13d 1c", "to-straight cards=4 straights=1 high=4", true},
        {kJacksOrBetter, "1s 2h 3d 4c 9s", "1s 2h 3d 4c", "to-straight cards=4 straights=1 high=1", true},
        // Penalty cards: a nine of the suit thrown away hurts Q J suited.
        {kJacksOrBetter, "12h 11h 9h 5c 3d", "12h 11h", "to-royal cards=2 ranks=12,11 without=straight-flush", false},
        {kJacksOrBetter, "12h 11h 9h 5c 3d", "12h 11h", "to-royal cards=2 ranks=12,11 without=straight", false},
        {kJacksOrBetter, "12h 11h 9c 5c 3d", "12h 11h", "to-royal cards=2 ranks=12,11 without=straight-flush", true},
        {kJacksOrBetter, "12h 11h 9c 5c 3d", "12h 11h", "to-royal cards=2 ranks=12,11 without=straight", false},
        {kJacksOrBetter, "12h 11h 4h 5c 3d", "12h 11h", "to-royal cards=2 ranks=12,11 without=flush", false},
        {kJacksOrBetter, "12h 11h 4h 5c 3d", "12h 11h", "to-royal cards=2 ranks=12,11 without=straight-flush", true},
        // Pairs by the ranks the table pays alike.
        {kJacksOrBetter, "11h 11s 4h 5c 3d", "11h 11s", "kind cards=2 ranks=1,13,12,11", true},
        {kJacksOrBetter, "10h 10s 4h 5c 3d", "10h 10s", "kind cards=2 ranks=1,13,12,11", false},
        {kTensOrBetter, "10h 10s 4h 5c 3d", "10h 10s", "kind cards=2 ranks=1,13,12,11,10", true},
        // Made hands: the cards that pay, and only those.
        {kJacksOrBetter, "7h 7s 7d 5c 3d", "7h 7s 7d", "made-hand hands=6", true},
        {kJacksOrBetter, "7h 7s 7d 5c 3d", "7h 7s 7d 5c 3d", "made-hand hands=6", false},
        {kJacksOrBetter, "7h 7s 7d 5c 5d", "7h 7s 7d 5c 5d", "made-hand hands=3", true},
        {kJacksOrBetter, "7h 7s 5d 5c 3d", "7h 7s 5d 5c", "made-hand hands=7", true},
        {kDeucesWild, "2h 2s 9d 9c 3d", "2h 2s 9d 9c", "made-hand hands=5", true},
        {kDeucesWild, "2h 2s 2d 2c 3d", "2h 2s 2d 2c", "made-hand hands=1", true},
        // Wild cards count towards a draw and are counted.
        {kDeucesWild, "2h 13s 12s 11s 4d", "2h 13s 12s 11s", "to-royal cards=4 wild=1", true},
        {kDeucesWild, "2h 13s 12s 11s 4d", "2h 13s 12s 11s", "to-royal cards=4 wild=0", false},
        {kDeucesWild, "2h 2d 7c 8c 13d", "2h 2d", "wild-only cards=2 wild=2", true},
        {kJokerPoker, "15j 13s 12h 5c 4d", "15j 13s", "kind cards=2 wild=1 ranks=1,13", true},
    };
    // The case's pattern becomes the whole chart, so fits maps to 0 and not fitting to -1.
    for (const Case& c : cases) {
        EXPECT_EQ(lineOf(c.game, c.deal, c.held, {c.pattern}), c.fits ? 0 : -1)
            << c.deal << " holding " << c.held << ": " << c.pattern;
    }
}

TEST_F(Strategy, TheChartKeepsWhatItsFirstFittingLineSaysWithTheLowerCardsFirst)
{
    // Order matters: the player keeps the hold of the first line that any hold of the deal fits. A
    // high pair is therefore listed before four to a flush and beats it on a deal that has both.
    const std::vector<HoldPattern> chart{pattern("kind cards=2 ranks=1,13,12,11"), pattern("to-flush cards=4"),
                                         pattern("high-cards cards=2 wild=0"), pattern("high-cards cards=1 wild=0"),
                                         pattern("draw-five cards=0")};
    const strategy::cChartPlayer player(analysis::gameTables(constants::designedGame(kJacksOrBetter)), chart);
    struct Case {
        const char* deal;
        const char* kept;
        int line;
    };
    const std::vector<Case> cases{
        {"11h 11s 5h 8h 2h", "11h 11s", 0},   // a high pair before four to a flush
        {"5h 8h 2h 9h 13c", "5h 8h 2h 9h", 1},
        {"1s 13h 12c 4d 6s", "13h 12c", 2},    // of three high cards, the two lower
        {"13s 2h 4c 6d 8s", "13s", 3},
        {"3s 5h 7c 9d 10h", "", 4},
    };
    for (const Case& c : cases) {
        // choose returns the held cards and the index of the line that chose them.
        const auto choice = player.choose(dealOf(kJacksOrBetter, c.deal));
        // Both holds go through describeHold, so the comparison and any failure message are in
        // card text.
        EXPECT_EQ(describeHold(kJacksOrBetter, dealOf(kJacksOrBetter, c.deal), choice.held),
                  describeHold(kJacksOrBetter, dealOf(kJacksOrBetter, c.deal), holdOf(kJacksOrBetter, c.deal, c.kept)))
            << c.deal;
        EXPECT_EQ(choice.line, c.line) << c.deal;
    }
    // A chart that describes no hold of the deal keeps nothing, and says so.
    const strategy::cChartPlayer flushesOnly(analysis::gameTables(constants::designedGame(kJacksOrBetter)), {pattern("to-flush cards=4")});
    // No hold of this deal is four to a flush. The result keeps no cards (held 0) and reports line
    // -1, the same value lineOf gives for no fit.
    const auto none = flushesOnly.choose(dealOf(kJacksOrBetter, "3s 5h 7c 9d 10h"));
    EXPECT_EQ(none.held, 0);
    EXPECT_EQ(none.line, -1);
}

// A chart of a game with made-up but consistent figures, for the file tests.
strategy::cStrategyChart sampleChart(std::int32_t game)
{
    // Built from the designed game's tables so that the fingerprint and names match what the file
    // tests hand to readChart.
    const auto tables = analysis::gameTables(constants::designedGame(game));
    const strategy::cGameVocabulary vocabulary(tables->classes());
    strategy::cStrategyChart chart;
    chart.tier = strategy::Tier::Short;
    chart.game = std::string(findGame(game)->name);
    chart.fingerprint = strategy::fingerprintOf(tables->classes());
    // The number of five-card deals from the cards in play; with 52 cards this is 2,598,960.
    chart.deals = analysis::choose(tables->cardsInPlay(), 5);
    // Totals are counted over every deal times every hold denominator, so perfectTotal equal to
    // denominator is a full return.
    chart.denominator = chart.deals * tables->holdDenominator();
    chart.perfectTotal = chart.denominator;
    // Kept 12345 below perfectTotal, so the chart is never better than perfect play, which
    // readChart refuses.
    chart.total = chart.denominator - 12345;
    for (const char* text : {"to-royal cards=4", "kind cards=2 ranks=1,13,12,11", "draw-five cards=0"}) {
        strategy::ChartLine line;
        line.pattern = decodePattern(text).value();
        line.name = vocabulary.name(line.pattern);
        // The first two lines each decide 1000 deals.
        line.decides = 1000;
        chart.lines.push_back(line);
    }
    // The last line takes the rest, deals − 2000, so the three lines add up to exactly deals, a
    // sum readChart checks.
    chart.lines.back().decides = chart.deals - 2000;
    return chart;
}

TEST_F(Strategy, AChartFileReadsBackWholeAndEveryDamageIsRefused)
{
    const strategy::cStrategyChart chart = sampleChart(kJacksOrBetter);
    const auto& classes = analysis::gameTables(constants::designedGame(kJacksOrBetter))->classes();
    const strategy::cGameVocabulary vocabulary(classes);
    const std::string text = strategy::writeChart(chart);

    // Reading needs the vocabulary to check names, and the fingerprint and tier that were asked
    // for; any mismatch yields an empty result.
    const auto read = strategy::readChart(text, vocabulary, chart.fingerprint, chart.tier);
    ASSERT_TRUE(read);
    // Writing the read chart again gives identical text, so nothing is lost or reformatted in the
    // round trip.
    EXPECT_EQ(strategy::writeChart(*read), text);
    EXPECT_EQ(read->lines.size(), 3u);
    EXPECT_EQ(read->lines[0].name, "4 to a Royal Flush");
    EXPECT_EQ(read->total, chart.total);

    // Replaces only the first occurrence of from. The EXPECT_NE reports a from string missing from
    // the text, where replace at npos would throw out_of_range instead.
    const auto replaced = [&](std::string from, std::string to) {
        std::string changed = text;
        const std::size_t at = changed.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        changed.replace(at, from.size(), to);
        return changed;
    };
    // Each damaged text keeps the old checksum line, except the last case, where inserting 0 after
    // "crc32 " makes the sum one digit longer.
    std::vector<std::pair<std::string, std::string>> damaged{
        {"empty", ""},
        {"cut short", text.substr(0, text.size() / 2)},
        {"last newline missing", text.substr(0, text.size() - 1)},
        {"one byte changed", replaced("lines 3", "lines 4")},
        {"a line more at the end", text + "line 1 draw-five cards=0 | Draw five new cards\n"},
        {"checksum changed", replaced("crc32 ", "crc32 0")},
    };
    for (const auto& [what, bad] : damaged)
        EXPECT_FALSE(strategy::readChart(bad, vocabulary, chart.fingerprint, chart.tier)) << what;

    // Sound texts that are not what was asked for, or do not add up.
    EXPECT_FALSE(strategy::readChart(text, vocabulary, chart.fingerprint + 1, chart.tier)) << "another game";
    EXPECT_FALSE(strategy::readChart(text, vocabulary, chart.fingerprint, strategy::Tier::Full)) << "another tier";
    // Writes a changed chart with a fresh, matching checksum, so only the reader's checks on
    // content can refuse it.
    const auto sealedChart = [&](auto change) {
        strategy::cStrategyChart other = chart;
        change(other);
        return strategy::writeChart(other);
    };
    EXPECT_FALSE(strategy::readChart(sealedChart([](auto& c) { c.lines[1].decides += 1; }), vocabulary,
                                     chart.fingerprint, chart.tier))
        << "deals that do not add up";
    EXPECT_FALSE(strategy::readChart(sealedChart([](auto& c) { c.total = c.perfectTotal + 1; }), vocabulary,
                                     chart.fingerprint, chart.tier))
        << "better than perfect play";
    // The name no longer matches what the vocabulary gives for the pattern, so the text is refused
    // though well formed.
    EXPECT_FALSE(strategy::readChart(sealedChart([](auto& c) { c.lines[0].name = "Four to a Royal"; }), vocabulary,
                                     chart.fingerprint, chart.tier))
        << "a name of another version";
    // Another version's text, sealed with a checksum that matches.
    std::string otherVersion = text.substr(0, text.rfind("crc32 "));
    // Replaces the first line, the header, with a different one; everything after it is unchanged.
    otherVersion.replace(0, otherVersion.find('\n'), "quintara-strategy-chart 1");
    // Eight hex digits plus the terminating zero fit with room to spare.
    char sum[16];
    // crc32(0L, Z_NULL, 0) gives zlib's starting value, then the sum runs over every byte of the
    // text; %08lx writes it as eight zero-padded lowercase hex digits.
    std::snprintf(sum, sizeof sum, "%08lx",
                  crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(otherVersion.data()),
                        static_cast<uInt>(otherVersion.size())));
    // The checksum is right, so this is refused by the header check alone.
    EXPECT_FALSE(strategy::readChart(otherVersion + "crc32 " + sum + "\n", vocabulary, chart.fingerprint, chart.tier))
        << "the version before lines were named in players' words";
    std::string sameVersion = text.substr(0, text.rfind("crc32 "));
    std::snprintf(sum, sizeof sum, "%08lx",
                  crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(sameVersion.data()),
                        static_cast<uInt>(sameVersion.size())));
    // Resealing the unchanged text is accepted, which shows the sum covers exactly the text before
    // the "crc32 " line.
    EXPECT_TRUE(strategy::readChart(sameVersion + "crc32 " + sum + "\n", vocabulary, chart.fingerprint, chart.tier))
        << "the checksum is a CRC-32 of the text above it";
}

TEST_F(Strategy, TheCacheKeepsChartsAndReadsNothingFromADamagedFile)
{
    // The folder name mixes the test run's random seed with a hash of rand(), so separate runs are
    // unlikely to share a folder.
    const auto folder = std::filesystem::temp_directory_path() /
                        ("quintara-strategy-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                         "-" + std::to_string(std::hash<std::string>{}(std::to_string(std::rand()))));
    // Cleared first, so anything left under the same name cannot be loaded by the first check.
    std::filesystem::remove_all(folder);
    const strategy::cChartCache cache(folder / "charts");
    const strategy::cStrategyChart chart = sampleChart(kDeucesWild);
    const strategy::cGameVocabulary vocabulary(analysis::gameTables(constants::designedGame(kDeucesWild))->classes());

    // An empty cache loads nothing rather than failing some other way.
    EXPECT_FALSE(cache.load(vocabulary, chart.fingerprint, chart.tier)) << "nothing stored yet";
    ASSERT_TRUE(cache.store(chart));
    const auto loaded = cache.load(vocabulary, chart.fingerprint, chart.tier);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(strategy::writeChart(*loaded), strategy::writeChart(chart));
    // Charts are kept per fingerprint and tier, so storing the short chart leaves the full one
    // absent.
    EXPECT_FALSE(cache.load(vocabulary, chart.fingerprint, strategy::Tier::Full)) << "only the short chart is stored";

    // One byte of the file changed on disk.
    const auto file = cache.fileOf(chart.fingerprint, chart.tier);
    {
        // Opened for reading and writing in binary, so one byte is overwritten in place without
        // truncating the file.
        std::fstream io(file, std::ios::in | std::ios::out | std::ios::binary);
        io.seekp(40);
        // Writes '#' over the byte at offset 40. The block closes the stream so the change is on
        // disk before the next load.
        io.put('#');
    }
    EXPECT_FALSE(cache.load(vocabulary, chart.fingerprint, chart.tier));
    // Storing again puts a sound file in its place.
    ASSERT_TRUE(cache.store(chart));
    EXPECT_TRUE(cache.load(vocabulary, chart.fingerprint, chart.tier));
    // A folder where the file should be reads as nothing, and cannot be written over.
    std::filesystem::remove(file);
    // A directory now sits at the chart's own path.
    std::filesystem::create_directories(file);
    EXPECT_FALSE(cache.load(vocabulary, chart.fingerprint, chart.tier));
    // Storing fails rather than replacing the directory.
    EXPECT_FALSE(cache.store(chart));
    // Removes everything the test made under the temporary folder.
    std::filesystem::remove_all(folder);
}

}  // namespace

namespace {

cGame familyGame(std::int32_t code)
{
    // Builds the game from the default pay variant of a family code, where designedGame gives the
    // game as designed.
    return paytables::gameOf(paytables::defaultVariant(code));
}

}  // namespace

// The games that pay a kicker beside four of a kind: which kickers, the holds
// of a kind with a kicker, and their names; the other games have none.
TEST_F(Strategy, KickerHoldsWhereTheGamePaysAKicker)
{
    // Bit r − 1 stands for rank r, so the ace is bit 0 and the 4 is bit 3.
    constexpr RankMask kA = 1u << 0, k2 = 1u << 1, k3 = 1u << 2, k4 = 1u << 3;
    for (std::int32_t code : {kDoubleDoubleBonusPoker, kTripleDoubleBonusPoker}) {
        const auto tables = analysis::gameTables(familyGame(code));
        const strategy::cGameVocabulary vocabulary(tables->classes());
        EXPECT_TRUE(vocabulary.paysKickers());
        // Aces pay with a 2, 3 or 4 beside them, and a kicker of the quad's own rank is left out:
        // 2s take A, 3 or 4. Ranks 5 and up have no kickers.
        EXPECT_EQ(vocabulary.kickersOf(1), k2 | k3 | k4);
        EXPECT_EQ(vocabulary.kickersOf(2), kA | k3 | k4);
        EXPECT_EQ(vocabulary.kickersOf(4), kA | k2 | k3);
        EXPECT_EQ(vocabulary.kickersOf(5), 0);
        EXPECT_EQ(vocabulary.kickersOf(13), 0);
        // Pattern cards count the kicker, so cards=4 names three of a kind plus a kicker and
        // cards=3 a pair plus a kicker.
        EXPECT_EQ(vocabulary.name(pattern("kind-kicker cards=4 ranks=1 kickers=4,3,2")), "Three Aces with a 2, 3 or 4");
        EXPECT_EQ(vocabulary.name(pattern("kind-kicker cards=4 ranks=4,3,2 kickers=1,4,3,2")),
                  "Three 2s, 3s or 4s with an A, 2, 3 or 4");
        EXPECT_EQ(vocabulary.name(pattern("kind-kicker cards=3 ranks=1 kickers=4,3,2")), "Pair of Aces with a 2, 3 or 4");

        // Three aces and a 3 fit; three aces and a 5 do not, nor three 3s
        // and a 3's own rank; three 3s and an ace do.
        const std::vector<HoldPattern> chart{pattern("kind-kicker cards=4 ranks=1,4,3,2 kickers=1,4,3,2"),
                                             pattern("draw-five cards=0")};
        const strategy::cChartPlayer player(tables, chart);
        // The deal and hold texts are read with kBonusPoker's code, while the player judges them
        // with this game's tables.
        const auto line = [&](std::string_view deal, std::string_view held) {
            return player.lineOf(dealOf(kBonusPoker, deal), holdOf(kBonusPoker, deal, held));
        };
        // Three aces with a 3 fit; a 5 is no kicker for aces.
        EXPECT_EQ(line("1s 1h 1d 3c 13d", "1s 1h 1d 3c"), 0);
        EXPECT_EQ(line("1s 1h 1d 5c 13d", "1s 1h 1d 5c"), -1);
        EXPECT_EQ(line("3s 3h 3d 1c 13d", "3s 3h 3d 1c"), 0);
        // Three 7s are not among the pattern's ranks, so the ace beside them does not help.
        EXPECT_EQ(line("7s 7h 7d 1c 13d", "7s 7h 7d 1c"), -1);
    }
    // Games that pay no kicker, both designed and family games.
    for (const cGame& game : {designedGame(kJacksOrBetter), designedGame(kDoubleBonusPoker), familyGame(kAcesAndFaces),
                              familyGame(kBonusPokerDeluxe), familyGame(kLooseDeuces)}) {
        // Naming the hands is enough to know (no hold tables needed).
        const analysis::cPayClasses classes(game);
        // Only the pay classes are built; the vocabulary answers paysKickers without hold tables.
        EXPECT_FALSE(strategy::cGameVocabulary(classes).paysKickers()) << strategy::titleOf(game);
    }
    // The pattern's text reads back.
    const HoldPattern kicker = pattern("kind-kicker cards=4 ranks=1 kickers=4,3,2");
    EXPECT_EQ(strategy::encodePattern(kicker), "kind-kicker cards=4 ranks=1 kickers=4,3,2");
    // A repeated kicker rank and a rank of 14 are refused, as for ranks.
    EXPECT_FALSE(decodePattern("kind-kicker cards=4 ranks=1 kickers=4,4").has_value());
    EXPECT_FALSE(decodePattern("kind-kicker cards=4 ranks=1 kickers=14").has_value());
}

// Every game's charts are titled with its own name, also where two games
// name every hand alike.
TEST_F(Strategy, EveryGameIsTitledWithItsOwnName)
{
    // Every designed game and every family default must be titled with its catalogue name.
    for (const GameInfo& game : kGames)
        EXPECT_EQ(strategy::titleOf(designedGame(game.code)), game.name);
    for (const FamilyInfo& family : kFamilies)
        EXPECT_EQ(strategy::titleOf(familyGame(family.code)), family.name);
    cGame handMade = designedGame(kJacksOrBetter);
    // With the code cleared the hand names are unchanged, yet titleOf throws invalid_argument, so
    // the title is found from the game code and not from its hands.
    handMade.rules.code = 0;
    EXPECT_THROW(strategy::titleOf(handMade), std::invalid_argument);
}
