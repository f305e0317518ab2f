// How fast strategy charts are made, measured and read back, one benchmark
// family per game, every run on the calling thread only:
//   GenerateBothTiersCold  naming the game's hands, building its hold tables
//                          and its deal set, and generating and measuring the
//                          short and the full chart, from nothing
//   MeasureChartCold       the exact return of a chart (the full one), from
//                          nothing: hands named, tables and deal set built
//   MeasureChartWarm       the same with the deal set built
//   ReadCachedCharts       both charts read back from a cache folder, the
//                          game's hands named to check the files against
//   CheckCachedCharts      what chartsFor costs with both charts in the cache:
//                          read back, the deal set built and each chart
//                          played on every deal again (the hold tables built
//                          already, as the table's trainer has them)
// The counters give each chart's lines, return and cost against perfect play
// (points of return), the figures of the closing table.

#include "analysis/Analysis.h"
#include "cards/Deck.h"
#include "evaluation/GameCatalogue.h"
#include "paytables/PayVariants.h"
#include "strategy/Strategy.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The game of a code: a designed game as designed, a family with its first
// table (the published full-pay one).
const cGame& gameFor(std::int32_t code)
{
    static std::map<std::int32_t, cGame> games;
    auto found = games.find(code);
    if (found == games.end()) {
        const cGame* designed = constants::findDesignedGame(code);
        found = games.emplace(code, designed ? *designed : paytables::gameOf(paytables::defaultVariant(code))).first;
    }
    return found->second;
}

std::shared_ptr<const analysis::cGameTables> freshTables(std::int32_t code)
{
    const auto classes = std::make_shared<const analysis::cPayClasses>(gameFor(code));
    return std::make_shared<const analysis::cGameTables>(classes);
}

// The full chart of each game, made once for the measuring benchmarks.
const strategy::cStrategyChart& fullChartOf(std::int32_t code)
{
    static std::map<std::int32_t, strategy::cStrategyChart> charts;
    auto found = charts.find(code);
    if (found == charts.end())
        found = charts.emplace(code, strategy::chartsFor(gameFor(code))[1]).first;
    return found->second;
}

void generateBothTiersCold(benchmark::State& state, std::int32_t code)
{
    std::array<strategy::cStrategyChart, 2> charts;
    for (auto _ : state) {
        const strategy::cDealSet deals(freshTables(code));
        charts = strategy::generateCharts(deals);
        benchmark::DoNotOptimize(charts.data());
    }
    for (const strategy::cStrategyChart& chart : charts) {
        const std::string tier(strategy::tierName(chart.tier));
        state.counters[tier + " lines"] = static_cast<double>(chart.lines.size());
        state.counters[tier + " return%"] = chart.returnRate() * 100;
        state.counters[tier + " cost"] = chart.costPoints();
    }
    state.counters["perfect%"] = charts[1].perfectRate() * 100;
}

void measureChartCold(benchmark::State& state, std::int32_t code)
{
    const auto lines = fullChartOf(code).patterns();
    double rate = 0;
    for (auto _ : state) {
        const strategy::cDealSet deals(freshTables(code));
        rate = strategy::measureChart(deals, lines, strategy::Tier::Full).returnRate();
        benchmark::DoNotOptimize(rate);
    }
    state.counters["return%"] = rate * 100;
}

void measureChartWarm(benchmark::State& state, std::int32_t code)
{
    const auto lines = fullChartOf(code).patterns();
    const strategy::cDealSet deals(analysis::gameTables(gameFor(code)));
    double rate = 0;
    for (auto _ : state) {
        rate = strategy::measureChart(deals, lines, strategy::Tier::Full).returnRate();
        benchmark::DoNotOptimize(rate);
    }
    state.counters["return%"] = rate * 100;
}

void readCachedCharts(benchmark::State& state, std::int32_t code)
{
    const auto folder = std::filesystem::temp_directory_path() /
                        ("quintara-bench-charts-" + std::to_string(std::random_device{}()));
    const strategy::cChartCache cache(folder);
    strategy::chartsFor(gameFor(code), &cache);
    std::size_t lines = 0;
    for (auto _ : state) {
        const analysis::cPayClasses classes(gameFor(code));
        const strategy::cGameVocabulary vocabulary(classes);
        const std::uint64_t fingerprint = strategy::fingerprintOf(classes);
        const auto shortChart = cache.load(vocabulary, fingerprint, strategy::Tier::Short);
        const auto fullChart = cache.load(vocabulary, fingerprint, strategy::Tier::Full);
        if (!shortChart || !fullChart) {
            state.SkipWithError("the cached charts do not read back");
            break;
        }
        lines = fullChart->lines.size();
        benchmark::DoNotOptimize(lines);
    }
    std::filesystem::remove_all(folder);
}

void checkCachedCharts(benchmark::State& state, std::int32_t code)
{
    const auto folder = std::filesystem::temp_directory_path() /
                        ("quintara-bench-charts-" + std::to_string(std::random_device{}()));
    const strategy::cChartCache cache(folder);
    const auto made = strategy::chartsFor(constants::designedGame(code), &cache);
    const auto written = std::filesystem::last_write_time(cache.fileOf(made[1].fingerprint, strategy::Tier::Full));
    for (auto _ : state) {
        const auto charts = strategy::chartsFor(constants::designedGame(code), &cache);
        benchmark::DoNotOptimize(charts.data());
    }
    // Read, never made again.
    if (std::filesystem::last_write_time(cache.fileOf(made[1].fingerprint, strategy::Tier::Full)) != written)
        state.SkipWithError("the cached charts were made again");
    std::filesystem::remove_all(folder);
}

}  // namespace

int main(int argc, char** argv)
{
    constants::buildDeck();
    std::vector<std::int32_t> codes;
    for (const constants::GameInfo& game : constants::kGames)
        codes.push_back(game.code);
    for (const constants::FamilyInfo& family : constants::kFamilies)
        codes.push_back(family.code);
    for (const std::int32_t code : codes) {
        const struct {
            std::int32_t code;
            std::string_view name;
        } game{code, constants::nameOfGame(code)};
        const auto name = [&](const char* family) {
            std::string text(family);
            text.append("/").append(std::to_string(game.code)).append("/").append(game.name);
            return text;
        };
        benchmark::RegisterBenchmark(name("GenerateBothTiersCold").c_str(), generateBothTiersCold, game.code)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(2);
        benchmark::RegisterBenchmark(name("MeasureChartCold").c_str(), measureChartCold, game.code)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(2);
        benchmark::RegisterBenchmark(name("MeasureChartWarm").c_str(), measureChartWarm, game.code)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(name("ReadCachedCharts").c_str(), readCachedCharts, game.code)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(name("CheckCachedCharts").c_str(), checkCachedCharts, game.code)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
