#pragma once

#include "evaluation/GameRules.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace constants {

// Code of the current game (333..340) and index of the last deck card in play
// (51, 52 or 53). Written by the game selectors and at start-up.
extern std::int32_t gameType;
extern std::int16_t lastCardIndex;

struct GameInfo {
    std::int32_t code;
    std::string_view name;            // as shown to the player
    std::string_view selector;        // name of the selector picture box
    std::string_view selectorPicture; // base name of its pictures in buttons/
    std::int16_t lastCardIndex;
    std::string_view payTableFolder;  // relative folder, ends in '/'
    EvaluatorKind evaluator;
    Adjustment adjustment;
    bool wildDeuces;

    // The rules the game plays by, as a value.
    constexpr GameRules rules() const { return GameRules{lastCardIndex, wildDeuces, evaluator, adjustment, code}; }
};

// The eight games, in the order of the selector row from left to right.
inline constexpr std::array<GameInfo, 8> kGames{{
    {333, "Jacks or Better", "picJacksOrBetter", "JacksOrBetter", 51, "PayTables/JacksOrBetterPays/",
     EvaluatorKind::JacksOrBetter, Adjustment::None, false},
    {339, "Tens or Better", "picTensOrBetter", "TensOrBetter", 51, "PayTables/TensOrBetterPays/",
     EvaluatorKind::TensOrBetter, Adjustment::None, false},
    {334, "Bonus Poker", "picBonusPoker", "BonusPoker", 51, "PayTables/BonusPays/",
     EvaluatorKind::JacksOrBetter, Adjustment::FlavourFourOfAKind, false},
    {335, "Double Bonus Poker", "picDoubleBonusPoker", "2xBonusPoker", 51, "PayTables/DoubleBonusPays/",
     EvaluatorKind::JacksOrBetter, Adjustment::FlavourFourOfAKind, false},
    {336, "Joker Poker", "picJokerPoker", "JokerPoker", 52, "PayTables/JokerPokerPays/",
     EvaluatorKind::JokerPoker, Adjustment::None, false},
    {337, "Double Joker Poker", "picDoubleJokerPoker", "2xJokerPoker", 53, "PayTables/DoubleJokerPokerPays/",
     EvaluatorKind::JokerPoker, Adjustment::DropKingsOrBetter, false},
    {338, "Deuces Wild", "picDeucesWild", "DeucesWild", 51, "PayTables/DeucesWildPays/",
     EvaluatorKind::WildPoker, Adjustment::DropTwoPairAndKings, true},
    {340, "Deuces and Joker", "picDeucesAndJoker", "2sAndJokers", 52, "PayTables/DeucesAndJokerPays/",
     EvaluatorKind::WildPoker, Adjustment::DropTwoPairAndKings, true},
}};

inline constexpr std::int32_t kJacksOrBetter = 333;
inline constexpr std::int32_t kBonusPoker = 334;
inline constexpr std::int32_t kDoubleBonusPoker = 335;
inline constexpr std::int32_t kJokerPoker = 336;
inline constexpr std::int32_t kDoubleJokerPoker = 337;
inline constexpr std::int32_t kDeucesWild = 338;
inline constexpr std::int32_t kTensOrBetter = 339;
inline constexpr std::int32_t kDeucesAndJoker = 340;

// The games of today's casino floors that differ from a designed game only in
// how they name and pay four of a kind, or only in their pays: each plays
// with the deck and wild cards of the designed game whose selector reaches
// it (baseGame), and is told apart from it by its own code and name. They
// have no selector, pictures or designed table of their own; their tables
// are the catalogue's variants (PayVariants.h).
struct FamilyInfo {
    std::int32_t code;
    std::string_view name;            // as shown to the player
    std::int32_t baseGame;            // the designed game whose deck and wild cards it shares
    std::int16_t lastCardIndex;       // the base game's
    bool wildDeuces;                  // the base game's
    EvaluatorKind evaluator;
    Adjustment adjustment;

    constexpr GameRules rules() const { return GameRules{lastCardIndex, wildDeuces, evaluator, adjustment, code}; }
};

inline constexpr std::int32_t kDoubleDoubleBonusPoker = 341;
inline constexpr std::int32_t kTripleDoubleBonusPoker = 342;
inline constexpr std::int32_t kBonusPokerDeluxe = 343;
inline constexpr std::int32_t kAcesAndFaces = 344;
inline constexpr std::int32_t kLooseDeuces = 345;

// The families, grouped by their base game in the order of the selector row.
inline constexpr std::array<FamilyInfo, 5> kFamilies{{
    {kBonusPokerDeluxe, "Bonus Poker Deluxe", kBonusPoker, 51, false, EvaluatorKind::JacksOrBetter,
     Adjustment::None},
    {kAcesAndFaces, "Aces and Faces", kBonusPoker, 51, false, EvaluatorKind::JacksOrBetter,
     Adjustment::AcesAndFacesFourOfAKind},
    {kDoubleDoubleBonusPoker, "Double Double Bonus Poker", kDoubleBonusPoker, 51, false,
     EvaluatorKind::JacksOrBetter, Adjustment::KickerFourOfAKind},
    {kTripleDoubleBonusPoker, "Triple Double Bonus Poker", kDoubleBonusPoker, 51, false,
     EvaluatorKind::JacksOrBetter, Adjustment::KickerFourOfAKind},
    {kLooseDeuces, "Loose Deuces", kDeucesWild, 51, true, EvaluatorKind::WildPoker, Adjustment::DropTwoPairAndKings},
}};

// The family of a code, or nullptr for a code that is no family's (the
// designed games' codes included).
const FamilyInfo* findFamily(std::int32_t code);
// The family of a name, compared exactly; nullptr for none.
const FamilyInfo* findFamilyNamed(std::string_view name);

// The name of a designed game or a family; the empty text for an unknown code.
std::string_view nameOfGame(std::int32_t code);
// The code of a designed game or a family by its name, compared exactly; 0
// for a name no game has.
std::int32_t codeOfGameNamed(std::string_view name);
// The rules of a designed game or a family; nothing for an unknown code.
std::optional<GameRules> rulesOf(std::int32_t code);
// The designed game whose selector reaches a game: itself for a designed
// game, the base game for a family; 0 for an unknown code.
std::int32_t baseGameOf(std::int32_t code);

// The catalogue entry of a game code, or nullptr for an unknown code.
const GameInfo* findGame(std::int32_t code);

// The game's name as the player sees it ("Jacks or Better"); the empty text
// for an unknown code.
std::string_view gameName(std::int32_t code);

// The catalogue entry of a game's name, compared exactly; nullptr for a name
// no game has.
const GameInfo* findGameNamed(std::string_view name);

// The position of a game code in kGames; throws std::invalid_argument for
// an unknown code (and does not compile where evaluated at compile time).
constexpr std::size_t gameIndex(std::int32_t code)
{
    for (std::size_t i = 0; i < kGames.size(); ++i) {
        if (kGames[i].code == code)
            return i;
    }
    throw std::invalid_argument("not a game code");
}

// The file name in buttons/ of a game's selector picture: the released one
// ("JacksOrBetter.gif") or the pressed one ("JacksOrBetter-down.gif").
std::string selectorPictureFile(const GameInfo& game, bool pressed);

// Makes code the current game: sets gameType and lastCardIndex and turns the
// deuces wild or natural as the game plays them. Unknown codes are ignored
// and return false.
bool selectGame(std::int32_t code);

}  // namespace constants
