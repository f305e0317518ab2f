#pragma once

#include "evaluation/GameCatalogue.h"
#include "payouts/cPayTable.h"

#include <cstdint>
#include <string>
#include <vector>

namespace drawing {

// One line of a pay-table picture: a hand and what it pays at the picture's bet.
struct PayTableLine {
    std::string handName;
    std::int32_t amount = 0;

    bool operator==(const PayTableLine&) const = default;
};

// Everything a pay-table picture shows, in drawing order: the game's name,
// the bet caption and one line per row of the game's pay table.
struct PayTableContent {
    std::string title;
    std::string betCaption;
    std::vector<PayTableLine> lines;
};

// The content of the picture for a game at a bet of 1..5, taken from the
// cashier's pay table of that game. Throws std::invalid_argument for a game
// without a pay table or a bet outside 1..5.
PayTableContent payTableContent(const constants::GameInfo& game, std::int16_t bet);

// The content of the picture of any pay table at a bet of 1..5: the title as
// given (a game's name, or with a variant's name beside it), the rows of the
// table in their order with the pay per credit times the bet, in full also
// beyond 16 bits. Throws std::invalid_argument for a bet outside 1..5.
PayTableContent payTableContent(std::string title, const cPayTable& table, std::int16_t bet);

// The most lines any game's picture holds; the pictures size themselves by it.
std::size_t maxPayTableLines();

}  // namespace drawing
