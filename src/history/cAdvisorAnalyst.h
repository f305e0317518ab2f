#pragma once

#include "history/cHandAnalyst.h"

// The history's values from the game's strategy advisor: the exact value
// of every hold of a deal, in the game as it was paid, and each game's
// return under optimal play, on whichever thread asks.
class cAdvisorAnalyst : public cHandAnalyst {
public:
    std::optional<analysis::HoldAdvice> adviseHold(const cGame& game, const std::array<std::int16_t, 5>& dealt,
                                                   const std::array<bool, 5>& held) override;
    std::optional<GameFigures> perfectPlay(std::int32_t gameCode, const std::atomic<bool>* cancel) override;
    std::optional<GameFigures> perfectPlayOf(const cGame& game, const std::atomic<bool>* cancel) override;
};
