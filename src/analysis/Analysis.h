#pragma once

// The strategy advisor: exact values of holds and exact game returns.
//
//   analysis::prepareGame(code);                      // on the thread that plays
//   auto holds = analysis::holdValues(code, cards);   // 32 holds, best first
//   auto rate  = analysis::gameReturn(code).value;    // e.g. 0.99543904...
//
// Cards are deck indices (constants::deck), as the table keeps its hand;
// only the cards of the game's deck (indices 0 .. lastCardIndex of the game)
// may be given. Hands are named by the game's own evaluator and paid by its
// cashier (through cPayClasses), so advice and payment cannot disagree.
// Values are expected credits returned per credit bet at the maximum bet.
//
// Tables are built once per game and kept for the life of the process
// (about 6 MB per game). Naming a game's hands (prepareGame, a few
// milliseconds) selects that game for a moment through the program-wide
// game selection, so it must run on the thread that plays; every later step
// is pure and thread-safe: once a game is prepared, any thread may ask for
// its hold values or its return, at the same time as others.

#include "analysis/GameReturn.h"
#include "analysis/HoldRanking.h"
#include "analysis/cGameTables.h"
#include "analysis/cPayClasses.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace analysis {

// Names the hands of a game (once; later calls return at once). Call it on
// the thread that plays, with the deck built. Throws std::invalid_argument
// for an unknown game code.
void prepareGame(std::int32_t gameCode);
bool isPrepared(std::int32_t gameCode);

// From now on only the calling thread names games: a call from another
// thread about a game that is not prepared throws std::logic_error instead
// of touching the game selection under the feet of the thread that plays.
// The window calls it at start; programs with one thread need not.
void keepNamingOnThisThread();

// The game's tables, built on first use (tens of milliseconds). A game that
// has not been prepared is prepared here first, on the calling thread.
// Throws cCancelled when cancel becomes true before the tables are done
// (nothing is kept then; a later call starts again).
std::shared_ptr<const cGameTables> gameTables(std::int32_t gameCode, const std::atomic<bool>* cancel = nullptr);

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
std::vector<HoldValue> holdValues(std::int32_t gameCode, std::span<const std::int16_t, 5> cards);

// The value of one hold of a deal (held: bit i for cards[i]).
HoldValue holdValue(std::int32_t gameCode, std::span<const std::int16_t, 5> cards, std::uint8_t held);

// The game's return under optimal play, worked out once and kept (some
// tenths of a second the first time). Throws cCancelled when cancel becomes
// true before it is done.
GameReturn gameReturn(std::int32_t gameCode, const std::atomic<bool>* cancel = nullptr);

// The game's return if it has been worked out already; never computes.
std::optional<GameReturn> knownGameReturn(std::int32_t gameCode);

}  // namespace analysis
