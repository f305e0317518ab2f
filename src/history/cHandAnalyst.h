#pragma once

#include "analysis/HoldAdvice.h"
#include "payouts/cGame.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <map>
#include <optional>
#include <string>

// Where the history gets the values of holds and the figures of perfect
// play. Implementations are called from worker threads and must be safe to
// call from several at once.
class cHandAnalyst {
public:
    // How a game pays when every deal is held the best way.
    struct GameFigures {
        double returnPerCredit = 0.0;                  // 0.9954 for 99.54 %
        std::map<std::string, double> handChance;      // final hand name -> chance per hand
    };

    virtual ~cHandAnalyst() = default;

    // The best hold of a deal and the expected return per credit of the
    // player's hold and of the best one; nothing when it cannot tell.
    virtual std::optional<analysis::HoldAdvice> adviseHold(std::int32_t gameCode, const std::array<std::int16_t, 5>& dealt,
                                                  const std::array<bool, 5>& held) = 0;

    // The same for a hand paid from game (the rules of gameCode with a pay
    // table of its own); game null is the game as designed. Analysts that
    // know only the designed games answer for those alone.
    virtual std::optional<analysis::HoldAdvice> adviseHoldIn(std::int32_t gameCode, const cGame* game,
                                                             const std::array<std::int16_t, 5>& dealt,
                                                             const std::array<bool, 5>& held)
    {
        if (game) {
            const cGame* designed = constants::findDesignedGame(gameCode);
            if (!designed || !(*game == *designed))
                return std::nullopt;
        }
        return adviseHold(gameCode, dealt, held);
    }

    // The game's return and final-hand chances under perfect play; nothing
    // when it cannot tell, or when cancel became true on the way.
    virtual std::optional<GameFigures> perfectPlay(std::int32_t gameCode, const std::atomic<bool>* cancel) = 0;
    // The same for a game with a pay table of its own; analysts that know
    // only the designed games cannot tell.
    virtual std::optional<GameFigures> perfectPlayOf(const cGame& game, const std::atomic<bool>* cancel)
    {
        (void)game;
        (void)cancel;
        return std::nullopt;
    }
};
