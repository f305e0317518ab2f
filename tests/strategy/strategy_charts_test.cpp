// Whole charts of 9/6 Jacks or Better: the returns they are made to reach,
// their return played out deal by deal through the 32-hold engine from
// their own hold table, a chart that keeps nothing, the chart at the table
// against the chart over every deal, and cache files that went bad or whose
// figures are false.

#include "AnalysisTestSupport.h"

#include "analysis/Analysis.h"
#include "cards/CardNames.h"
#include "analysis/Combinatorics.h"
#include "cards/Deck.h"
#include "evaluation/GameCatalogue.h"
#include "paytables/PayVariants.h"
#include "strategy/ChartFile.h"
#include "strategy/ChartPlay.h"
#include "strategy/HoldTable.h"
#include "strategy/Strategy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <functional>
#include <numeric>
#include <random>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

using namespace constants;

namespace {

class JacksOrBetterCharts : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        buildDeck();
        s_tables = analysis::gameTables(constants::designedGame(kJacksOrBetter));
        s_deals = std::make_unique<strategy::cDealSet>(s_tables);
        s_charts = strategy::generateCharts(*s_deals, "Jacks or Better");
    }
    static void TearDownTestSuite()
    {
        s_deals.reset();
        s_tables.reset();
    }

    static const strategy::cStrategyChart& shortChart() { return s_charts[0]; }
    static const strategy::cStrategyChart& fullChart() { return s_charts[1]; }

    static inline std::shared_ptr<const analysis::cGameTables> s_tables;
    static inline std::unique_ptr<strategy::cDealSet> s_deals;
    static inline std::array<strategy::cStrategyChart, 2> s_charts;
};

TEST_F(JacksOrBetterCharts, ReachTheReturnsTheyAreMadeFor)
{
    // Perfect play is the published 99.5439 %, the same figure the advisor gives.
    const analysis::GameReturn perfect = analysis::gameReturn(constants::designedGame(kJacksOrBetter));
    for (const strategy::cStrategyChart& chart : s_charts) {
        const auto reduced = [](std::int64_t n, std::int64_t d) {
            const std::int64_t g = std::gcd(n, d);
            return std::pair{n / g, d / g};
        };
        EXPECT_EQ(reduced(chart.perfectTotal, chart.denominator), reduced(perfect.numerator, perfect.denominator));
        EXPECT_NEAR(chart.perfectRate() * 100, 99.5439, 0.00005);
        EXPECT_EQ(chart.deals, 2598960);
        EXPECT_EQ(chart.undecided, 0);
        std::int64_t decided = 0;
        for (const strategy::ChartLine& line : chart.lines)
            decided += line.decides;
        EXPECT_EQ(decided, chart.deals);
        EXPECT_EQ(chart.lines.back().name, "Draw five new cards");
    }
    EXPECT_LE(fullChart().lines.size(), 40u);
    EXPECT_GE(fullChart().returnRate() * 100, 99.53);
    EXPECT_LE(fullChart().costPoints(), 0.02);
    EXPECT_LE(shortChart().lines.size(), 15u);
    EXPECT_GE(shortChart().returnRate() * 100, 99.45);
    EXPECT_GT(fullChart().returnRate(), shortChart().returnRate());
    // Both begin where every chart of the game begins.
    for (const strategy::cStrategyChart& chart : s_charts) {
        std::vector<std::string> names;
        for (const strategy::ChartLine& line : chart.lines)
            names.push_back(line.name);
        const auto at = [&](const std::string& name) { return std::find(names.begin(), names.end(), name) - names.begin(); };
        EXPECT_LT(at("4 to a Royal Flush"), at("High Pair"));
        EXPECT_LT(at("High Pair"), at("4 to a Flush"));
        EXPECT_LT(at("4 to a Flush"), static_cast<std::ptrdiff_t>(names.size()));
    }
}

TEST_F(JacksOrBetterCharts, ReturnEqualsItsHoldTablePlayedThroughTheHoldEngine)
{
    const strategy::cStrategyChart& chart = shortChart();
    std::stringstream table;
    const std::int64_t written = strategy::writeHoldTable(table, *s_deals, chart.patterns());
    ASSERT_EQ(written, chart.deals);

    // Every deal once, each hold valued by the engine on its own.
    const analysis::cPayClasses& classes = s_tables->classes();
    std::vector<bool> seen(static_cast<std::size_t>(chart.deals), false);
    std::int64_t total = 0;
    std::int64_t lines = 0;
    for (std::string line; std::getline(table, line);) {
        // "C1 C2 C3 C4 C5 MASK"
        std::array<std::string_view, 6> words{};
        std::size_t at = 0;
        for (std::size_t w = 0; w < 6; ++w) {
            const std::size_t end = w < 5 ? line.find(' ', at) : line.size();
            ASSERT_NE(end, std::string::npos) << line;
            words[w] = std::string_view(line).substr(at, end - at);
            at = end + 1;
        }
        std::array<std::int16_t, 5> cards{};
        for (std::size_t i = 0; i < 5; ++i) {
            const auto position = constants::cardPosition(words[i]);
            ASSERT_TRUE(position) << line;
            ASSERT_LT(*position, classes.cardsInPlay()) << line;
            ASSERT_EQ(constants::cardName(*position, constants::CardNameForm::Written), words[i]) << line;
            cards[i] = *position;
        }
        int mask = -1;
        std::from_chars(words[5].data(), words[5].data() + words[5].size(), mask);
        ASSERT_GE(mask, 0) << line;
        ASSERT_LE(mask, 31) << line;
        const analysis::cGameTables::Deal deal = s_tables->readDeal(cards);
        const auto rank = static_cast<std::size_t>(deal.rank[31]);
        ASSERT_FALSE(seen[rank]) << "a deal twice: " << line;
        seen[rank] = true;
        unsigned ascending = 0;
        for (std::size_t k = 0; k < 5; ++k) {
            if (mask & (1 << deal.from[k]))
                ascending |= 1u << k;
        }
        total += s_tables->holdTotals(deal)[ascending];
        ++lines;
    }
    EXPECT_TRUE(table.eof());
    EXPECT_EQ(lines, chart.deals);
    EXPECT_EQ(total, chart.total);
    EXPECT_EQ(chart.denominator, chart.deals * s_tables->holdDenominator());
}

TEST_F(JacksOrBetterCharts, AChartThatKeepsNothingMeasuresFarBelowPerfectPlay)
{
    const std::vector<strategy::HoldPattern> nothing{*strategy::decodePattern("draw-five cards=0")};
    const strategy::cStrategyChart chart = strategy::measureChart(*s_deals, nothing, strategy::Tier::Short);
    EXPECT_LT(chart.returnRate(), 0.40);
    EXPECT_GT(chart.costPoints(), 59.0);
    EXPECT_EQ(chart.lines[0].decides, chart.deals);
    // Drawing five to every deal returns what five fresh cards return.
    const strategy::cChartPlayer player(s_tables, nothing);
    EXPECT_EQ(player.choose(dealOf(kJacksOrBetter, "1s 13s 12s 11s 10s")).held, 0);
}

TEST_F(JacksOrBetterCharts, TheChartAtTheTableKeepsWhatItKeepsOverEveryDeal)
{
    // Deal by deal the player's hold is worth what the hold of its class is.
    const strategy::cStrategyChart& chart = fullChart();
    const strategy::cChartPlayer player(s_tables, chart.patterns());
    std::mt19937 random(20261213);
    std::vector<std::int16_t> pool(52);
    for (int i = 0; i < 52; ++i)
        pool[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(i);
    const auto first = strategy::firstLineOfCells(*s_deals, chart.patterns());
    for (int n = 0; n < 3000; ++n) {
        std::shuffle(pool.begin(), pool.end(), random);
        const std::array<std::int16_t, 5> cards{pool[0], pool[1], pool[2], pool[3], pool[4]};
        const auto choice = player.choose(cards);
        const analysis::cGameTables::Deal deal = s_tables->readDeal(cards);
        unsigned ascending = 0;
        for (std::size_t k = 0; k < 5; ++k) {
            if (choice.held & (1u << deal.from[k]))
                ascending |= 1u << k;
        }
        const auto placement = s_deals->place(cards);
        const auto& classDeal = s_deals->deals()[placement.deal];
        const auto pick = strategy::pickHold(*s_deals, first, chart.lines.size(), classDeal);
        EXPECT_EQ(s_tables->holdTotals(deal)[ascending], s_deals->holdsOf(classDeal)[pick.hold].total);
        EXPECT_EQ(choice.line, pick.line);
        EXPECT_EQ(player.lineOf(cards, choice.held), choice.line);
    }
}

TEST_F(JacksOrBetterCharts, ADamagedCacheFileIsMadeAgain)
{
    const auto folder = std::filesystem::temp_directory_path() /
                        ("quintara-charts-test-" + std::to_string(std::random_device{}()));
    std::filesystem::remove_all(folder);
    const strategy::cChartCache cache(folder);
    const auto first = strategy::chartsFor(designedGame(kJacksOrBetter), &cache);
    const auto file = cache.fileOf(first[1].fingerprint, strategy::Tier::Full);
    ASSERT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(strategy::writeChart(first[1]), strategy::writeChart(fullChart()));

    // A chart file with a line taken out: read as no chart, made and written again.
    std::string text;
    {
        std::ifstream in(file, std::ios::binary);
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    const std::size_t line = text.find("\nline ");
    const std::size_t next = text.find('\n', line + 1);
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << text.substr(0, line) << text.substr(next);
    }
    const auto again = strategy::chartsFor(designedGame(kJacksOrBetter), &cache);
    EXPECT_EQ(strategy::writeChart(again[1]), strategy::writeChart(fullChart()));
    std::string rewritten;
    {
        std::ifstream in(file, std::ios::binary);
        rewritten.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    EXPECT_EQ(rewritten, text);
    std::filesystem::remove_all(folder);
}

std::string readFile(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(JacksOrBetterCharts, ACachedChartWhoseFiguresDoNotHoldIsMadeAgain)
{
    // Files a checksum cannot tell from the game's own: each is a sound
    // text, written as the game writes its charts, but its figures are not
    // what its lines return.
    const auto reversed = [](strategy::cStrategyChart chart) {
        std::reverse(chart.lines.begin(), chart.lines.end());
        chart.total = chart.perfectTotal;  // perfect play, it claims
        return chart;
    };
    const auto perfect = [](strategy::cStrategyChart chart) {
        chart.total = chart.perfectTotal;
        return chart;
    };
    const auto swappedShares = [](strategy::cStrategyChart chart) {
        std::swap(chart.lines[0].decides, chart.lines[1].decides);
        return chart;
    };
    const auto otherPerfect = [](strategy::cStrategyChart chart) {
        chart.perfectTotal += chart.deals;
        return chart;
    };
    const auto retitled = [](strategy::cStrategyChart chart) {
        chart.game = "Deuces Wild";
        return chart;
    };
    using Craft = std::function<strategy::cStrategyChart(strategy::cStrategyChart)>;
    const std::pair<const char*, Craft> falseFigures[] = {{"lines reversed, return of perfect play", reversed},
                                                          {"return of perfect play", perfect},
                                                          {"two lines' shares swapped", swappedShares},
                                                          {"perfect play better", otherPerfect}};
    for (const auto& [what, craft] : falseFigures) {
        for (const strategy::cStrategyChart& sound : s_charts) {
            SCOPED_TRACE(std::string(what) + ", " + std::string(strategy::tierName(sound.tier)) + " chart");
            EXPECT_FALSE(strategy::figuresHold(*s_deals, craft(sound)));
        }
    }
    // The game's own charts hold.
    EXPECT_TRUE(strategy::figuresHold(*s_deals, shortChart()));
    EXPECT_TRUE(strategy::figuresHold(*s_deals, fullChart()));

    // In the cache, such a file is read as a sound chart, played again, and
    // made again. (A chart is made in seconds: two cases.)
    const auto folder = std::filesystem::temp_directory_path() /
                        ("quintara-charts-test-" + std::to_string(std::random_device{}()));
    const strategy::cChartCache cache(folder);
    // Games that name and pay every hand alike share their charts, each
    // showing its own title: a file under another game's title is shown
    // with the game's own and left as it is.
    const std::tuple<const char*, Craft, strategy::Tier, bool> cached[] = {
        {"lines reversed, return of perfect play", reversed, strategy::Tier::Full, true},
        {"another game's title", retitled, strategy::Tier::Short, false}};
    for (const auto& [what, craft, tier, rewritten] : cached) {
        SCOPED_TRACE(std::string(what) + ", " + std::string(strategy::tierName(tier)) + " chart");
        std::filesystem::remove_all(folder);
        ASSERT_TRUE(cache.store(shortChart()));
        ASSERT_TRUE(cache.store(fullChart()));
        const strategy::cStrategyChart& sound = tier == strategy::Tier::Short ? shortChart() : fullChart();
        ASSERT_TRUE(cache.store(craft(sound)));
        // The file reads back as a chart: only playing it again shows it false.
        const auto read = cache.load(s_deals->vocabulary(), sound.fingerprint, tier);
        ASSERT_TRUE(read);
        EXPECT_NE(strategy::writeChart(*read), strategy::writeChart(sound));

        const auto charts = strategy::chartsFor(designedGame(kJacksOrBetter), &cache);
        EXPECT_EQ(strategy::writeChart(charts[0]), strategy::writeChart(shortChart()));
        EXPECT_EQ(strategy::writeChart(charts[1]), strategy::writeChart(fullChart()));
        // And the cache holds the game's own charts again.
        if (rewritten) {
            EXPECT_EQ(readFile(cache.fileOf(sound.fingerprint, tier)), strategy::writeChart(sound));
        }
    }
    std::filesystem::remove_all(folder);
}

TEST(PayTableCharts, AGameWithAPayTableOfItsOwnGetsChartsOfItsOwn)
{
    // 8/5 Jacks or Better, published at 97.30 % under optimal play: its own
    // fingerprint, its own cache files and charts as close to its own
    // perfect play as the designed table's are to theirs.
    buildDeck();
    cGame eightFive = designedGame(kJacksOrBetter);
    eightFive.payTable = cPayTable{{"Royal Flush", 800}, {"Straight Flush", 50}, {"Four of a Kind", 25},
                                   {"Full House", 8},    {"Flush", 5},           {"Straight", 4},
                                   {"Three of a Kind", 3}, {"Two Pair", 2},      {"Jacks or Better", 1}};
    const auto tables = strategy::tablesOf(eightFive);
    const std::uint64_t own = strategy::fingerprintOf(tables->classes());
    EXPECT_NE(own, strategy::fingerprintOf(strategy::tablesOf(designedGame(kJacksOrBetter))->classes()));
    EXPECT_EQ(strategy::titleOf(eightFive), "Jacks or Better");

    const auto folder = std::filesystem::temp_directory_path() /
                        ("quintara-charts-test-" + std::to_string(std::random_device{}()));
    const strategy::cChartCache cache(folder);
    const auto charts = strategy::chartsFor(eightFive, &cache);
    EXPECT_TRUE(std::filesystem::exists(cache.fileOf(own, strategy::Tier::Short)));
    EXPECT_TRUE(std::filesystem::exists(cache.fileOf(own, strategy::Tier::Full)));
    EXPECT_NEAR(charts[1].perfectRate() * 100, 97.30, 0.005);
    EXPECT_LE(charts[1].lines.size(), 40u);
    EXPECT_LE(charts[1].costPoints(), 0.02);
    EXPECT_LE(charts[0].lines.size(), 15u);
    EXPECT_EQ(charts[1].fingerprint, own);
    std::filesystem::remove_all(folder);
}

}  // namespace

// Triple Double Bonus Poker pays four aces with a 2, 3 or 4 as much as a
// royal: its charts keep three aces with such a kicker, and play close to
// perfect play only so.
TEST(FamilyCharts, TripleDoubleBonusKeepsTheKicker)
{
    buildDeck();
    const cGame game = paytables::gameOf(*paytables::findVariant(kTripleDoubleBonusPoker, "9/7"));
    const auto charts = strategy::chartsFor(game);
    EXPECT_EQ(charts[1].game, "Triple Double Bonus Poker");
    EXPECT_NEAR(charts[1].perfectRate() * 100, 99.58, 0.005);
    EXPECT_LE(charts[1].costPoints(), 0.01);
    const auto hasLine = [](const strategy::cStrategyChart& chart, std::string_view name) {
        return std::any_of(chart.lines.begin(), chart.lines.end(), [&](const auto& line) { return line.name == name; });
    };
    EXPECT_TRUE(hasLine(charts[1], "Three Aces with a 2, 3 or 4"));
    EXPECT_TRUE(hasLine(charts[0], "Three Aces with a 2, 3 or 4"));
}
