#pragma once

#include "payouts/cGame.h"

#include <cstdint>
#include <map>
#include <string>

// The pay table the table pays from in each game: a variant of the
// catalogue or a player's own table, chosen per game, and the game's
// designed table where nothing was chosen. Widget-free; the table keeps one.
class cPayTableChoice {
public:
    // The game value played in the game of code: its rules with the chosen
    // pay table. Throws std::invalid_argument for an unknown code.
    const cGame& game(std::int32_t code) const;
    // The chosen table's name as the choice lists it ("9/6", "not so ugly",
    // a player's table name); the designed variant's name where nothing was
    // chosen.
    std::string name(std::int32_t code) const;
    // True while the game plays its designed table, whose pictures the
    // artwork has.
    bool designed(std::int32_t code) const;

    // Plays game (the rules must be the designed rules of code) in the game
    // of code under name. Choosing the designed table forgets the choice.
    // Throws std::invalid_argument for an unknown code or other rules.
    void choose(std::int32_t code, const cGame& game, const std::string& name);

private:
    struct Entry {
        cGame game;
        std::string name;
    };
    std::map<std::int32_t, Entry> m_chosen;
};
