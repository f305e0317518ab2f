#pragma once

#include <cstdint>
#include <string_view>

namespace constants {
struct GameInfo;
}

// Turns the name of the final hand and the bet into the credits won, from the
// designed pay table of a game (the designed games' cGame values, cGame.h).
class cCashier {
public:
    // Pays from the table of the current game (constants::gameType, read at
    // every call): bet times the game's pay value for handName; 0 for a name
    // the game does not pay, an unknown game, or a bet outside 1..5.
    std::int16_t payout(std::string_view handName, std::int16_t bet) const;

    // The same from the table of the given game, whichever game is current.
    std::int16_t payout(const constants::GameInfo& game, std::string_view handName, std::int16_t bet) const;
};
