#pragma once

// The strategy advisor: exact values of holds and exact game returns.
//
//   const cGame& game = constants::designedGame(code);  // or any game value
//   auto holds = analysis::holdValues(game, cards);     // 32 holds, best first
//   auto rate  = analysis::gameReturn(game).value;      // e.g. 0.99543904...
//   auto var   = analysis::gameReturn(game).variance;   // e.g. 19.5147...
//
// A game is a value (cGame: its rules and its pay table). Cards are deck
// positions (0 .. the game's last card index), as the table keeps its hand.
// Hands are named and paid by the game value itself, with the same pure
// functions the table's dispatcher and cashier use, so advice and payment
// cannot disagree. Values are expected credits returned per credit bet at
// the maximum bet.
//
// Tables are built once per distinct game value, on first use by whichever
// thread asks first, and kept for the life of the process (about 6 MB per
// game): a game with a pay table of its own gets tables of its own. Nothing
// here reads or changes the table's current game or the program-wide deck;
// every function may be called from any number of threads at once.
//
// A game of the catalogue as designed is constants::designedGame(code).

#include "analysis/GameReturn.h"
#include "analysis/HoldAdvice.h"
#include "analysis/HoldRanking.h"
#include "analysis/RoyalMeter.h"
#include "analysis/cGameTables.h"
#include "analysis/cPayClasses.h"
#include "payouts/cGame.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace analysis {

// The game's tables, built on first use (tens of milliseconds). Throws
// cCancelled when cancel becomes true before the tables are done (nothing
// is kept then; a later call starts again), std::invalid_argument for rules
// the analysis cannot take.
std::shared_ptr<const cGameTables> gameTables(const cGame& game, const std::atomic<bool>* cancel = nullptr);

// The value of one hold.
struct HoldValue {
    std::uint8_t held = 0;          // bit i set: cards[i] is held
    std::int64_t total = 0;         // expected return = total / denominator
    std::int64_t denominator = 1;   // the same for every hold of a game
    int rank = 0;                   // 1 for the best; holds of equal value share a rank
    double ev() const { return static_cast<double>(total) / static_cast<double>(denominator); }
};

// The 32 holds of five dealt cards, best first (HoldRanking.h orders holds of
// equal value). Throws std::invalid_argument for a card outside the game's
// deck or a card given twice.
std::vector<HoldValue> holdValues(const cGame& game, std::span<const std::int16_t, 5> cards);

// The value of one hold of a deal (held: bit i for cards[i]).
HoldValue holdValue(const cGame& game, std::span<const std::int16_t, 5> cards, std::uint8_t held);

// The best hold of a deal and what it and the player's hold are worth
// (HoldAdvice.h). Throws as holdValues does.
HoldAdvice adviseHold(const cGame& game, std::span<const std::int16_t, 5> dealt, std::uint8_t held);

// The game's return under optimal play, with the variance and standard
// deviation of one hand and the covariance of two hands of one deal
// (GameReturn.h), worked out once and kept (under a tenth of a second the
// first time on one core). Throws cCancelled when cancel becomes
// true before it is done.
GameReturn gameReturn(const cGame& game, const std::atomic<bool>* cancel = nullptr);

// The same, without keeping the game's tables once the return is worked
// out (tables already kept stay kept): for surveying many tables, such as
// every variant of a game, where keeping 6 MB for each would add up. The
// return itself is kept as gameReturn keeps it.
GameReturn gameReturnKeepingNoTables(const cGame& game, const std::atomic<bool>* cancel = nullptr);

// Lets go of a game value's tables (callers holding them keep their copy);
// the next question about its holds builds them again. Its return stays
// known.
void releaseTables(const cGame& game);

// The game's return if it has been worked out already; never computes.
std::optional<GameReturn> knownGameReturn(const cGame& game);

// The game's return as a function of its royal meter (RoyalMeter.h), made
// on the game's tables (kept as gameTables keeps them) once per game value
// and kept. Throws cCancelled when cancel becomes true before it is done,
// std::invalid_argument for a table without a royal flush line.
std::shared_ptr<const cRoyalMeterModel> royalMeterModel(const cGame& game, const std::atomic<bool>* cancel = nullptr);

// The return at a meter, re-optimised and with the base table's play, the
// cash-back added; also throws std::invalid_argument for a meter outside 0
// .. kMaxRoyalMeter.
MeterReturn returnAtRoyalMeter(const cGame& game, RoyalMeter meter, CashBack cashBack = {},
                               const std::atomic<bool>* cancel = nullptr);

// The least meter at which perfect play returns 100 % less the cash-back;
// nothing when none up to kMaxRoyalMeter does.
std::optional<RoyalMeter> breakEvenRoyalMeter(const cGame& game, CashBack cashBack = {},
                                              const std::atomic<bool>* cancel = nullptr);

// The holds that change between the table's royal pay and the meter, in
// order of meter (turningPoints in RoyalMeter.h: a pass over every deal).
std::vector<TurningPoint> royalTurningPoints(const cGame& game, RoyalMeter meter,
                                             const std::atomic<bool>* cancel = nullptr);

}  // namespace analysis
