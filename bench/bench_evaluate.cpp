// How fast the dispatcher names hands: one benchmark per game, each iteration
// names every possible five-card hand of that game's deck once. Items
// processed are hands, so the report reads in hands per second.
//
// The hands are handed over in one of the 120 orders of their five cards in
// turn, as the table hands over cards in screen order, so the sort that opens
// every evaluation does real work.

#include "cards/Deck.h"
#include "evaluation/GameCatalogue.h"
#include "evaluation/cHandEvaluator.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

namespace {

std::array<std::array<int, 5>, 120> allOrders()
{
    std::array<std::array<int, 5>, 120> orders{};
    std::array<int, 5> order{0, 1, 2, 3, 4};
    for (auto& o : orders) {
        o = order;
        std::next_permutation(order.begin(), order.end());
    }
    return orders;
}

void evaluateEveryHand(benchmark::State& state, std::int32_t code)
{
    constants::buildDeck();
    if (!constants::selectGame(code)) {
        state.SkipWithError("unknown game");
        return;
    }
    cHandEvaluator evaluator;
    evaluator.HE_Initialize();
    const auto orders = allOrders();
    const auto n = static_cast<std::int16_t>(constants::lastCardIndex + 1);

    std::int64_t handsPerPass = 0;
    std::int64_t paying = 0;
    std::array<std::int16_t, 10> hand{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    std::array<std::int16_t, 5> cards{};
    for (auto _ : state) {
        std::int64_t hands = 0;
        for (cards[0] = 0; cards[0] < n; ++cards[0])
        for (cards[1] = static_cast<std::int16_t>(cards[0] + 1); cards[1] < n; ++cards[1])
        for (cards[2] = static_cast<std::int16_t>(cards[1] + 1); cards[2] < n; ++cards[2])
        for (cards[3] = static_cast<std::int16_t>(cards[2] + 1); cards[3] < n; ++cards[3])
        for (cards[4] = static_cast<std::int16_t>(cards[3] + 1); cards[4] < n; ++cards[4]) {
            const auto& order = orders[static_cast<std::size_t>(hands % 120)];
            for (std::size_t k = 0; k < 5; ++k)
                hand[k] = cards[static_cast<std::size_t>(order[k])];
            const std::string_view name = evaluator.evaluateHand(hand);
            benchmark::DoNotOptimize(name);
            paying += name.empty() ? 0 : 1;
            ++hands;
        }
        handsPerPass = hands;
    }
    benchmark::DoNotOptimize(paying);
    state.SetItemsProcessed(state.iterations() * handsPerPass);
    state.counters["hands"] = static_cast<double>(handsPerPass);
}

}  // namespace

int main(int argc, char** argv)
{
    for (const constants::GameInfo& game : constants::kGames) {
        const std::string name = "EvaluateEveryHand/" + std::to_string(game.code) + "/" + std::string(game.name);
        benchmark::RegisterBenchmark(name.c_str(), evaluateEveryHand, game.code)->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
