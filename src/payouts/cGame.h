#pragma once

#include "evaluation/GameRules.h"
#include "payouts/cPayTable.h"

#include <cstdint>
#include <span>
#include <string_view>

// A game as a value: the rules it plays by and the table it pays from.
// Naming and paying a hand are pure functions of it: they read nothing of the
// table's current game or the program-wide deck, so any number of threads may
// use one game, or different games, at once. Two games are the same game
// when their rules and pay tables are equal.
struct cGame {
    constants::GameRules rules;
    cPayTable payTable;

    // The name of the best hand of five cards (deck positions, any order);
    // the empty text for a hand that pays nothing (constants::nameHand).
    std::string_view nameHand(std::span<const std::int16_t, 5> cards) const;
    // Credits paid for a hand name at a bet of 1..5 (cPayTable::payout).
    std::int16_t payout(std::string_view handName, std::int16_t bet) const { return payTable.payout(handName, bet); }
    // The whole win for a hand name at a bet of 1..5: the pay per credit at
    // that bet (a five-credit royal pays less per credit below five) times
    // the bet, in 32 bits, so a table paying up to 10,000 per credit pays in
    // full at five credits. 0 for no row or a bet outside 1..5.
    std::int32_t win(std::string_view handName, std::int16_t bet) const
    {
        return std::int32_t{payTable.perCreditAt(handName, bet)} * bet;
    }
    // The game as it pays at a bet of 1..5, every bet alike: what the
    // analysis values to advise and rate play at that bet (cPayTable::atBet).
    cGame atBet(std::int16_t bet) const { return cGame{rules, payTable.atBet(bet)}; }
    // The game a hand played at a bet is valued with (advice, charts, the
    // values the history keeps): atBet(bet) where the bet lowers a pay (a
    // five-credit royal below five credits), else the game itself, so that
    // a table's values and charts are found once for every bet that pays
    // alike. A bet outside 1..5 (none yet) values the table itself.
    cGame valuedAt(std::int16_t bet) const
    {
        return payTable.fiveCreditRoyal() && bet >= 1 && bet < 5 ? atBet(bet) : *this;
    }

    bool operator==(const cGame&) const = default;
};

namespace constants {

// The game of a catalogue code as the game's design has it: its rules and
// its designed pay table. Made once and kept; nullptr for an unknown code.
const cGame* findDesignedGame(std::int32_t code);
// The same; throws std::invalid_argument for an unknown code.
const cGame& designedGame(std::int32_t code);

}  // namespace constants
