#pragma once

#include <cstdint>
#include <string_view>

// Turns the name of the final hand and the bet into the credits won, from the
// pay table of the current game (constants::gameType, read at every call).
class cCashier {
public:
    // bet times the game's pay value for handName; 0 for a name the game does
    // not pay, an unknown game, or a bet outside 1..5.
    std::int16_t payout(std::string_view handName, std::int16_t bet) const;

private:
    std::int16_t payJacksOrBetter(std::string_view handName, std::int16_t bet) const;
    std::int16_t payTensOrBetter(std::string_view handName, std::int16_t bet) const;
    std::int16_t payBonusPoker(std::string_view handName, std::int16_t bet) const;
    std::int16_t payDoubleBonusPoker(std::string_view handName, std::int16_t bet) const;
    std::int16_t payJokerPoker(std::string_view handName, std::int16_t bet) const;
    std::int16_t payDoubleJokerPoker(std::string_view handName, std::int16_t bet) const;
    std::int16_t payDeucesWild(std::string_view handName, std::int16_t bet) const;
    std::int16_t payDeucesAndJoker(std::string_view handName, std::int16_t bet) const;
};
