#include "history/cAdvisorAnalyst.h"

#include "analysis/Analysis.h"

#include <stdexcept>

std::optional<analysis::HoldAdvice> cAdvisorAnalyst::adviseHold(const cGame& game,
                                                                const std::array<std::int16_t, 5>& dealt,
                                                                const std::array<bool, 5>& held)
{
    try {
        return analysis::adviseHold(game, dealt, analysis::holdMask(held));
    } catch (const std::exception&) {
        return std::nullopt;  // rules the advisor cannot take, or cards outside the game's deck
    }
}

namespace {

// A game's return under perfect play, with how often each hand ends a deal.
cHandAnalyst::GameFigures figuresOf(const analysis::GameReturn& r)
{
    cHandAnalyst::GameFigures figures;
    figures.returnPerCredit = r.value;
    for (const analysis::HandChance& hand : r.hands)
        figures.handChance[hand.name] += hand.probability;
    return figures;
}

}  // namespace

std::optional<cHandAnalyst::GameFigures> cAdvisorAnalyst::perfectPlay(std::int32_t gameCode,
                                                                      const std::atomic<bool>* cancel)
{
    try {
        return figuresOf(analysis::gameReturn(constants::designedGame(gameCode), cancel));
    } catch (const std::exception&) {
        return std::nullopt;  // cancelled, or a game the advisor does not know
    }
}

std::optional<cHandAnalyst::GameFigures> cAdvisorAnalyst::perfectPlayOf(const cGame& game,
                                                                        const std::atomic<bool>* cancel)
{
    try {
        return figuresOf(analysis::gameReturnKeepingNoTables(game, cancel));
    } catch (const std::exception&) {
        return std::nullopt;  // cancelled, or rules the advisor cannot take
    }
}
