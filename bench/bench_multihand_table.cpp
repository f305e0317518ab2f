// What a ten-hand draw costs the table before its reveal starts: the hand as
// the table hands it over (dealt and held), every hand drawn from its own
// remainder, named and paid into the outcome the table shows, and the total
// settled into the balance. The goal is at most 30 ms.

#include "evaluation/GameCatalogue.h"
#include "multihand/CreditSettlement.h"
#include "multihandview/cHandsFeature.h"
#include "payouts/cGame.h"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace {

void tableSettlesTenHands(benchmark::State& state, std::int32_t code, std::array<bool, 5> held)
{
    cHandSnapshot hand;
    hand.gameCode = code;
    hand.bet = 5;
    hand.dealt = {constants::deckPosition(11, 1), constants::deckPosition(11, 2), constants::deckPosition(4, 3),
                  constants::deckPosition(7, 4), constants::deckPosition(2, 1)};
    hand.held = held;
    hand.final = hand.dealt;
    for (auto _ : state) {
        const cDealOutcome outcome = cHandsFeature::settleDeal(constants::designedGame(code), 10, hand);
        const multihand::Settlement settled = multihand::settleWin(30000, outcome.totalWin);
        benchmark::DoNotOptimize(settled);
    }
    state.SetItemsProcessed(state.iterations() * 10);  // hands
}

}  // namespace

BENCHMARK_CAPTURE(tableSettlesTenHands, JacksOrBetterHoldPair, constants::kJacksOrBetter,
                  std::array<bool, 5>{true, true, false, false, false})->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(tableSettlesTenHands, JacksOrBetterDrawFive, constants::kJacksOrBetter,
                  std::array<bool, 5>{})->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(tableSettlesTenHands, DeucesAndJokerDrawFive, constants::kDeucesAndJoker,
                  std::array<bool, 5>{})->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
