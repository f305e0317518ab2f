// How fast the strategy advisor works, one benchmark family per game:
//   HoldValuesWarm     the 32 ranked holds of one deal, the game's tables built
//   FirstAnalysisCold  naming the game's hands, building its tables and
//                      ranking the holds of one deal, from nothing
//   GameReturnCold     the game's exact return, variance and covariance
//                      under optimal play from nothing
//   GameReturnWarm     the same with the tables built
//   VariantReturnCold  the return, variance and covariance of every table of
//                      the catalogue of known variants (the game families'
//                      tables among them), from nothing
//   MeterReturnCold    the return of a table at a royal meter, re-optimised
//                      and with the table's own strategy, from nothing (its
//                      tables and the pieces of its return by meter)
//   MeterReturnWarm    the same once a game's pieces are made
//   BreakEvenCold      the break-even royal meter with 0.5 % cash-back,
//                      from nothing
//   TurningPointsWarm  the holds that change up to 2,000 per credit, the
//                      tables built
// Every run is on the calling thread only.

#include "analysis/Analysis.h"
#include "cards/Deck.h"
#include "evaluation/GameCatalogue.h"
#include "paytables/PayVariants.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

// Each deal reshuffles the whole pool of 0..cardsInPlay-1 and takes its first five entries, so a
// deal's five cards are always distinct. Each shuffle starts from the previous permutation.
std::vector<std::array<std::int16_t, 5>> randomDeals(int cardsInPlay, std::size_t count)
{
    // A fixed seed gives every run and every game the same deal sequence.
    std::mt19937 random(12345);
    std::vector<std::int16_t> pool(static_cast<std::size_t>(cardsInPlay));
    for (int i = 0; i < cardsInPlay; ++i)
        pool[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(i);
    std::vector<std::array<std::int16_t, 5>> deals;
    for (std::size_t i = 0; i < count; ++i) {
        std::shuffle(pool.begin(), pool.end(), random);
        deals.push_back({pool[0], pool[1], pool[2], pool[3], pool[4]});
    }
    return deals;
}

void holdValuesWarm(benchmark::State& state, std::int32_t code)
{
    // The game's tables are built before the timed loop, so the loop times only holdValues.
    const auto tables = analysis::gameTables(constants::designedGame(code));
    const auto deals = randomDeals(tables->cardsInPlay(), 4096);
    std::size_t next = 0;
    for (auto _ : state) {
        const auto values = analysis::holdValues(constants::designedGame(code), deals[next]);
        benchmark::DoNotOptimize(values.data());
        // Wraps through the 4,096 deals, so deal 4096 reuses deal 0.
        next = (next + 1) % deals.size();
    }
    // One item per iteration, so the report reads in deals per second.
    state.SetItemsProcessed(state.iterations());
}

void firstAnalysisCold(benchmark::State& state, std::int32_t code)
{
    // No tables exist before the loop, so the deck size comes from the game's lastCardIndex + 1.
    const auto deals = randomDeals(constants::findGame(code)->lastCardIndex + 1, 64);
    std::size_t next = 0;
    for (auto _ : state) {
        // The pay classes and tables are rebuilt every iteration, so each iteration times the
        // whole first analysis.
        const auto classes = std::make_shared<const analysis::cPayClasses>(code);
        const analysis::cGameTables tables(classes);
        const auto ranked = analysis::rankHolds(tables, tables.readDeal(deals[next]));
        benchmark::DoNotOptimize(ranked.data());
        next = (next + 1) % deals.size();
    }
}

void gameReturnCold(benchmark::State& state, std::int32_t code)
{
    double value = 0;
    for (auto _ : state) {
        const auto classes = std::make_shared<const analysis::cPayClasses>(code);
        const analysis::cGameTables tables(classes);
        value = analysis::computeGameReturn(tables).value;
        benchmark::DoNotOptimize(value);
    }
    // Reports the last iteration's return as a percentage; a return of 0.9954 shows as 99.54.
    state.counters["return%"] = value * 100;
}

void variantReturnCold(benchmark::State& state, const paytables::PayVariant* variant)
{
    // The variant is turned into a game outside the loop, so that conversion is not timed.
    const cGame game = paytables::gameOf(*variant);
    analysis::GameReturn result;
    for (auto _ : state) {
        const auto classes = std::make_shared<const analysis::cPayClasses>(game);
        const analysis::cGameTables tables(classes);
        result = analysis::computeGameReturn(tables);
        benchmark::DoNotOptimize(result.variance);
    }
    // Both counters come from the last iteration's result.
    state.counters["return%"] = result.value * 100;
    state.counters["variance"] = result.variance;
}

void gameReturnWarm(benchmark::State& state, std::int32_t code)
{
    // Tables come from gameTables before the loop, unlike gameReturnCold, which builds them every
    // iteration.
    const auto tables = analysis::gameTables(constants::designedGame(code));
    double value = 0;
    for (auto _ : state) {
        value = analysis::computeGameReturn(*tables).value;
        benchmark::DoNotOptimize(value);
    }
    state.counters["return%"] = value * 100;
}

const cGame& eightFive()
{
    // A function-local static built on its first call and shared by meterReturnWarm and
    // turningPointsWarm.
    static const cGame game = paytables::gameOf(*paytables::findVariant(constants::kJacksOrBetter, "8/5"));
    return game;
}

void meterReturnCold(benchmark::State& state, const paytables::PayVariant* variant)
{
    const cGame game = paytables::gameOf(*variant);
    analysis::MeterReturn result;
    for (auto _ : state) {
        // The tables and the meter model are rebuilt every iteration, so a cold result includes
        // building both.
        const analysis::cGameTables tables(std::make_shared<const analysis::cPayClasses>(game));
        const analysis::cRoyalMeterModel model(tables);
        result = model.returnAt(analysis::RoyalMeter::perCredit(1760));
        benchmark::DoNotOptimize(result);
    }
    state.counters["return%"] = result.value * 100;
    // base% is the baseStrategyValue of the same result, beside the re-optimised return.
    state.counters["base%"] = result.baseStrategyValue * 100;
}

void meterReturnWarm(benchmark::State& state)
{
    // The model is built once before timing; the loop only queries it.
    const auto model = analysis::royalMeterModel(eightFive());
    std::int64_t tenths = 8000;
    for (auto _ : state) {
        analysis::MeterReturn result = model->returnAt(analysis::RoyalMeter{tenths});
        benchmark::DoNotOptimize(result);
        // The meter steps by 7 from 8000 until it passes 40000, then starts again. Following 8000
        // + 7k, the largest value used is 40004, after which it resets to 8000.
        tenths = tenths < 40000 ? tenths + 7 : 8000;
    }
    // Reports how many pieces the model's return is made of, through breakpoints().
    state.counters["pieces"] = static_cast<double>(model->breakpoints());
}

void breakEvenCold(benchmark::State& state, const paytables::PayVariant* variant)
{
    const cGame game = paytables::gameOf(*variant);
    std::optional<analysis::RoyalMeter> meter;
    for (auto _ : state) {
        const analysis::cGameTables tables(std::make_shared<const analysis::cPayClasses>(game));
        // A new model is built from fresh tables every iteration before breakEven is asked.
        meter = analysis::cRoyalMeterModel(tables).breakEven(analysis::CashBack{5000});
        benchmark::DoNotOptimize(meter);
    }
    // -1 marks the case where breakEven returned no meter.
    state.counters["meter"] = meter ? meter->credits() : -1;
}

void turningPointsWarm(benchmark::State& state)
{
    const auto tables = analysis::gameTables(eightFive());
    std::size_t points = 0;
    for (auto _ : state) {
        // Only the number of turning points is kept and reported.
        points = analysis::turningPoints(*tables, analysis::RoyalMeter::perCredit(2000)).size();
        benchmark::DoNotOptimize(points);
    }
    state.counters["points"] = static_cast<double>(points);
}

}  // namespace

int main(int argc, char** argv)
{
    // The deck is built and a game selected once, before any benchmark is registered or run.
    constants::buildDeck();
    constants::selectGame(constants::kJacksOrBetter);
    for (const constants::GameInfo& game : constants::kGames) {
        // Builds names such as "HoldValuesWarm/<code>/<game name>" from the game's code and name.
        const auto name = [&](const char* family) {
            std::string text(family);
            text.append("/").append(std::to_string(game.code)).append("/").append(game.name);
            return text;
        };
        benchmark::RegisterBenchmark(name("HoldValuesWarm").c_str(), holdValuesWarm, game.code)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(name("FirstAnalysisCold").c_str(), firstAnalysisCold, game.code)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(name("GameReturnCold").c_str(), gameReturnCold, game.code)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(name("GameReturnWarm").c_str(), gameReturnWarm, game.code)
            ->Unit(benchmark::kMillisecond);
    }
    // Registers one cold return benchmark for each entry of the variant catalogue, passing the
    // entry's address.
    for (const paytables::PayVariant& variant : paytables::catalogue()) {
        std::string name = "VariantReturnCold/";
        name.append(constants::nameOfGame(variant.gameCode)).append("/").append(variant.name);
        benchmark::RegisterBenchmark(name.c_str(), variantReturnCold, &variant)->Unit(benchmark::kMillisecond);
    }
    // The meter and break-even benchmarks cover these four named variants only, and each lookup
    // result is dereferenced as found.
    for (const paytables::PayVariant* variant :
         {paytables::findVariant(constants::kJacksOrBetter, "8/5"), paytables::findVariant(constants::kJokerPoker, "20/7/5"),
          paytables::findVariant(constants::kDoubleJokerPoker, "9/5"),
          paytables::findVariant(constants::kDeucesWild, "not so ugly")}) {
        std::string name = std::string(constants::nameOfGame(variant->gameCode)) + "/" + std::string(variant->name);
        benchmark::RegisterBenchmark(("MeterReturnCold/" + name).c_str(), meterReturnCold, variant)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BreakEvenCold/" + name).c_str(), breakEvenCold, variant)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark("MeterReturnWarm/Jacks or Better/8/5", meterReturnWarm)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("TurningPointsWarm/Jacks or Better/8/5", turningPointsWarm)
        ->Unit(benchmark::kMillisecond);
    // Initialize runs after registration; leftover arguments it does not recognise end the program
    // with status 1.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
