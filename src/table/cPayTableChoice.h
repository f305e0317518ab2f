#pragma once

#include "payouts/cGame.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>

// The pay table the table pays from in each game: a variant of the
// catalogue or a player's own table, chosen per game, and the game's
// designed table where nothing was chosen. A game's selector also plays the
// game families that share its deck and wild cards (FamilyInfo::baseGame):
// choosing a family's table plays that family's rules with it.
// Widget-free; the table keeps one.
class cPayTableChoice {
public:
    // The game value played in the game of code: its rules with the chosen
    // pay table. Throws std::invalid_argument for an unknown code.
    const cGame& game(std::int32_t code) const;
    // The chosen table's name as the choice lists it ("9/6", "not so ugly",
    // a player's table name); the designed variant's name where nothing was
    // chosen.
    std::string name(std::int32_t code) const;
    // The code of the game played at the selector of code: code itself, or
    // the family whose table was chosen there.
    std::int32_t playedGame(std::int32_t code) const;
    // The heading of the table on show: the played game's name and the
    // table's name ("Double Double Bonus Poker 10/6", "Jacks or Better 8/5"),
    // and the meter it is played at ("Jacks or Better 8/5, royal meter 1760").
    std::string title(std::int32_t code) const;
    // True while the game plays its designed table, whose pictures the
    // artwork has.
    bool designed(std::int32_t code) const;
    // The royal meter the game of code is played at (what its royal pays
    // per credit at five credits, the chosen table's own pay replaced); none
    // for a table played as it is.
    std::optional<std::int16_t> royalMeter(std::int32_t code) const;

    // Plays game (the rules must be the designed rules of code, or those of
    // a family whose base game is code) in the game of code under name.
    // Choosing the designed table forgets the choice. royalMeter says that
    // game is the table of that name with its royal paid from a meter
    // (paytables::withRoyalMeter). Throws std::invalid_argument for an
    // unknown code or other rules.
    void choose(std::int32_t code, const cGame& game, const std::string& name,
                std::optional<std::int16_t> royalMeter = std::nullopt);

private:
    struct Entry {
        cGame game;
        std::string name;
        std::optional<std::int16_t> royalMeter;
    };
    std::map<std::int32_t, Entry> m_chosen;
};
