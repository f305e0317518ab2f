#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// What every hand of one deal ended with, when a deal is played on several
// hands: the main hand (the one the deal was shown in) first, then the
// others in the order they are shown. Cards are deck positions, left to
// right as on the screen.
struct cDealOutcome {
    struct Hand {
        std::array<std::int16_t, 5> cards{-1, -1, -1, -1, -1};
        std::string result;       // the hand name paid; empty for a loss
        std::int32_t win = 0;     // credits won by the hand at the deal's bet
        bool operator==(const Hand&) const = default;
    };
    std::vector<Hand> hands;
    std::int32_t totalWin = 0;    // what the hands win together

    bool operator==(const cDealOutcome&) const = default;
};
