#include "history/cAdvisorAnalyst.h"

#include "analysis/Analysis.h"

#include <stdexcept>

void cAdvisorAnalyst::prepare(std::int32_t gameCode)
{
    try {
        analysis::prepareGame(gameCode);
    } catch (const std::exception&) {
        // An unknown game stays unprepared; its hands keep no values.
    }
}

std::optional<cHoldAdvice> cAdvisorAnalyst::adviseHold(std::int32_t gameCode, const std::array<std::int16_t, 5>& dealt,
                                                       const std::array<bool, 5>& held)
{
    if (!analysis::isPrepared(gameCode))
        return std::nullopt;
    std::uint8_t mask = 0;
    for (int i = 0; i < 5; ++i) {
        if (held[static_cast<std::size_t>(i)])
            mask = static_cast<std::uint8_t>(mask | (1u << i));
    }
    try {
        const std::vector<analysis::HoldValue> holds =
            analysis::holdValues(gameCode, std::span<const std::int16_t, 5>(dealt));
        if (holds.empty())
            return std::nullopt;
        cHoldAdvice advice;
        const analysis::HoldValue& best = holds.front();
        for (int i = 0; i < 5; ++i)
            advice.bestHeld[static_cast<std::size_t>(i)] = (best.held >> i) & 1u;
        advice.evBest = best.ev();
        for (const analysis::HoldValue& h : holds) {
            if (h.held == mask) {
                // Equal totals give equal values, so the best hold costs nothing.
                advice.evHeld = h.total == best.total ? advice.evBest : h.ev();
                return advice;
            }
        }
        return std::nullopt;
    } catch (const std::exception&) {
        return std::nullopt;  // cards outside the game's deck
    }
}

std::optional<cHandAnalyst::GameFigures> cAdvisorAnalyst::perfectPlay(std::int32_t gameCode,
                                                                      const std::atomic<bool>* cancel)
{
    if (!analysis::isPrepared(gameCode))
        return std::nullopt;
    try {
        const analysis::GameReturn r = analysis::gameReturn(gameCode, cancel);
        GameFigures figures;
        figures.returnPerCredit = r.value;
        for (const analysis::HandChance& hand : r.hands)
            figures.handChance[hand.name] += hand.probability;
        return figures;
    } catch (const std::exception&) {
        return std::nullopt;  // cancelled, or a game the advisor does not know
    }
}
