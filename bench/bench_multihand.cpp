// What settling a ten-hand deal costs: the deal is known, the held cards are
// copied to ten hands, each draws its replacements, and every hand is named
// and paid. This is the work done before the reveal starts, so it must stay
// far below the 30 ms the reveal may wait for it.

#include "evaluation/GameCatalogue.h"
#include "multihand/CreditSettlement.h"
#include "multihand/cMultiHandDeal.h"
#include "payouts/cGame.h"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace {

void settleTenHands(benchmark::State& state, std::int32_t code, std::array<bool, 5> held)
{
    cMultiHandDeal deal(constants::designedGame(code), 10, 5);
    const cMultiHandDeal::Cards cards{constants::deckPosition(11, 1), constants::deckPosition(11, 2),
                                      constants::deckPosition(4, 3), constants::deckPosition(7, 4),
                                      constants::deckPosition(2, 1)};
    for (auto _ : state) {
        deal.placeDeal(cards);
        deal.setHeld(held);
        deal.draw();
        const multihand::Settlement settled = multihand::settleWin(30000, deal.totalWin());
        benchmark::DoNotOptimize(settled);
    }
    state.SetItemsProcessed(state.iterations() * 10);  // hands
}

}  // namespace

BENCHMARK_CAPTURE(settleTenHands, JacksOrBetterHoldPair, constants::kJacksOrBetter,
                  std::array<bool, 5>{true, true, false, false, false})->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(settleTenHands, JacksOrBetterDrawFive, constants::kJacksOrBetter,
                  std::array<bool, 5>{})->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(settleTenHands, DeucesAndJokerDrawFive, constants::kDeucesAndJoker,
                  std::array<bool, 5>{})->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
