// How fast the bankroll figures come, for 9/6 Jacks or Better with 1 %
// cash-back, every run on the calling thread only, the game's tables and
// return worked out beforehand (as the analysis keeps them):
//   LifetimeRuin            the lifetime risk of a bankroll and the bankroll
//                           for a 1, 5 and 50 % risk, one hand per deal
//   TripRuin5000            the risk within 5,000 deals from 400 bets
//   TripBankrolls5000       the least bankroll for a 1, 5 and 50 % risk
//                           within 5,000 deals (every bankroll at once)
//   Session1000             how 1,000 deals end: behind, even, ahead and the
//                           percentiles
//   FiveHandsDealResults    the result of a deal on five hands: every deal's
//                           best hold and its draws, then five hands drawn
//                           apart from each
//   FiveHandsFigures        with those: the lifetime risk and bankroll for
//                           each risk, a trip of 1,000 deals and a session
//                           of 1,000 deals

#include "analysis/Analysis.h"
#include "bankroll/Bankroll.h"
#include "evaluation/GameCatalogue.h"
#include "paytables/PayVariants.h"

#include <benchmark/benchmark.h>

#include <array>

namespace {

const cGame& jacks()
{
    static const cGame game = paytables::gameOf(*paytables::findVariant(constants::kJacksOrBetter, "9/6"));
    return game;
}

const bankroll::DealResults& oneHand()
{
    static const bankroll::DealResults play = [] {
        analysis::gameReturn(jacks());
        return bankroll::perfectPlay(jacks(), 1);
    }();
    return play;
}

const bankroll::DealResults& fiveHands()
{
    static const bankroll::DealResults play = bankroll::perfectPlay(jacks(), 5);
    return play;
}

constexpr std::array<double, 3> kRisks{0.01, 0.05, 0.5};

void LifetimeRuin(benchmark::State& state)
{
    const auto& play = oneHand();
    for (auto _ : state) {
        benchmark::DoNotOptimize(bankroll::lifetimeRuin(play, 0.01, 1092));
        for (double risk : kRisks)
            benchmark::DoNotOptimize(bankroll::bankrollForLifetimeRisk(play, 0.01, risk));
    }
}
BENCHMARK(LifetimeRuin)->Unit(benchmark::kMillisecond);

void TripRuin5000(benchmark::State& state)
{
    const auto& play = oneHand();
    for (auto _ : state)
        state.counters["risk"] = bankroll::tripRuin(play, 0.01, 400, 5000).probability;
}
BENCHMARK(TripRuin5000)->Unit(benchmark::kMillisecond);

void TripBankrolls5000(benchmark::State& state)
{
    const auto& play = oneHand();
    for (auto _ : state)
        state.counters["bets for 5 %"] =
            static_cast<double>(bankroll::bankrollsForTripRisk(play, 0.01, 5000, kRisks)[1]);
}
BENCHMARK(TripBankrolls5000)->Unit(benchmark::kMillisecond);

void Session1000(benchmark::State& state)
{
    const auto& play = oneHand();
    for (auto _ : state)
        state.counters["behind"] = bankroll::sessionOutcome(play, 0.01, 1000).lose;
}
BENCHMARK(Session1000)->Unit(benchmark::kMillisecond);

void FiveHandsDealResults(benchmark::State& state)
{
    const auto tables = analysis::gameTables(jacks());
    for (auto _ : state) {
        const auto outcomes = analysis::bestHoldOutcomes(*tables);
        const bankroll::Distribution d =
            bankroll::dealResultsOf(tables->classes(), outcomes, tables->countDenominator(), 5);
        state.counters["outcomes"] = static_cast<double>(outcomes.size());
        benchmark::DoNotOptimize(d.probability.data());
    }
}
BENCHMARK(FiveHandsDealResults)->Unit(benchmark::kMillisecond);

void FiveHandsFigures(benchmark::State& state)
{
    const auto& play = fiveHands();
    for (auto _ : state) {
        benchmark::DoNotOptimize(bankroll::lifetimeRuin(play, 0.01, 1092));
        for (double risk : kRisks)
            benchmark::DoNotOptimize(bankroll::bankrollForLifetimeRisk(play, 0.01, risk));
        benchmark::DoNotOptimize(bankroll::tripRuin(play, 0.01, 1092, 1000));
        benchmark::DoNotOptimize(bankroll::sessionOutcome(play, 0.01, 1000));
    }
}
BENCHMARK(FiveHandsFigures)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
