#pragma once

#include "payouts/cGame.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The pay tables found on real machines for each game, as data.
//
// A game is a designed game or a game family (GameCatalogue.h); a game code
// below is either's. A designed game's lines are the rows of its designed
// table, in their order; a family's are the hands its published tables list
// (payLines). A variant, like a player's own table, is one pay per credit for
// each of those lines, the pays of a bet of five credits: a royal flush at
// 800 pays 4000 at five credits. The first variant of every designed game is
// its designed table, so a player who never chooses plays exactly the
// designed game; it pays every line alike at every bet. Every other variant
// pays the royal as casinos do, 250 per credit below five credits
// (cPayTable::fiveCreditRoyal). A family has no designed table: its first
// variant is the one it is played with until the player chooses.
namespace paytables {

// One known table of a game.
struct PayVariant {
    std::int32_t gameCode = 0;
    std::string_view name;                 // "9/6", "not so ugly", "as designed"
    std::span<const std::int16_t> pays;    // per credit at five credits, one per line of payLines(gameCode)
    bool designed = false;                 // the game's designed table (its first variant)
    std::string_view note;                 // what sets it apart, for lists ("" for none)

    // Whether the royal pays in full only at five credits: every variant but
    // a designed table.
    bool fiveCreditRoyal() const { return !designed; }
};

// The hand names of a game's pay-table lines, top to bottom; empty for an
// unknown game code.
std::vector<std::string_view> payLines(std::int32_t gameCode);

// Every variant: the designed games in the order of the selector row, each
// game's designed table first, then the families in the order of kFamilies.
std::span<const PayVariant> catalogue();

// The variants of one game, designed first; empty for an unknown code.
std::vector<const PayVariant*> variantsOf(std::int32_t gameCode);

// The table a game is played with until the player chooses one: the designed
// table of a designed game, the first variant of a family. Throws
// std::invalid_argument for an unknown code.
const PayVariant& defaultVariant(std::int32_t gameCode);

// The variant of a game with this name, compared without regard to capitals
// and blanks around it; nullptr for none.
const PayVariant* findVariant(std::int32_t gameCode, std::string_view name);

// The designed variant of a game; throws std::invalid_argument for an unknown
// code.
const PayVariant& designedVariant(std::int32_t gameCode);

// The game's rules with a table of the given pays, one per line, the royal
// paid in full at every bet or only at five credits. Throws
// std::invalid_argument for an unknown game, the wrong number of pays or a
// pay outside 0..kMaxPay.
cPayTable payTableWith(std::int32_t gameCode, std::span<const std::int16_t> pays, bool fiveCreditRoyal = false);
cGame gameWith(std::int32_t gameCode, std::span<const std::int16_t> pays, bool fiveCreditRoyal = false);
cGame gameOf(const PayVariant& variant);

// The catalogue variant whose game value equals game; nullptr for a table
// the catalogue does not have (a player's own, say).
const PayVariant* variantOf(std::int32_t gameCode, const cGame& game);

// The largest pay per credit of one line.
inline constexpr std::int16_t kMaxPay = 10000;

// The pays of a game value's table, one per line of payLines(gameCode): a
// line the table does not pay is 0.
std::vector<std::int16_t> paysOf(std::int32_t gameCode, const cPayTable& table);

}  // namespace paytables
