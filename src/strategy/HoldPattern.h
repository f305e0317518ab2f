#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The vocabulary of strategy charts: a hold pattern describes a kind of hold
// ("4 to a Royal Flush", "Low Pair", "Q J suited, no flush penalty")
// by facts of the held cards and, where a chart needs it, of the cards
// thrown away. A chart is an ordered list of patterns; the first one that
// some hold of the deal fits decides what to keep.
//
// A pattern says nothing about suits by name, so a deal and any deal that
// differs from it only by a permutation of the four suits fit the same
// patterns.
namespace strategy {

// What kind of hold a pattern describes.
enum class Family : std::uint8_t {
    DrawFive,        // keep nothing
    MadeHand,        // keep the cards that make a paying hand as dealt
    Kind,            // n of a kind: one natural rank, wild cards counting towards it
    TwoPair,         // two natural pairs
    ToRoyal,         // n cards to a royal flush: suited tens to aces
    ToStraightFlush, // n cards to a straight flush: suited, within one straight
    ToFlush,         // n suited cards
    ToStraight,      // n cards within one straight
    HighCards,       // natural cards that pay as a pair, all different
    WildOnly,        // wild cards and nothing else
    KindWithKicker,  // n of a kind and one card of another rank that the game pays beside four of that kind
};

// Cards thrown away that make a draw worse: a card of the held suit (flush),
// a card that would have filled a straight the hold can make (straight), or
// both at once (straight flush).
enum class Penalty : std::uint8_t { None, Flush, StraightFlush, Straight };

inline constexpr int kFamilies = 11;

// Ranks are 1 (ace) to 13 (king); a rank set is a 13-bit mask, bit r-1 for rank r.
using RankMask = std::uint16_t;

struct HoldPattern {
    Family family = Family::DrawFive;
    std::int8_t cards = -1;      // cards held, wild cards included; -1: any
    std::int8_t wild = -1;       // wild cards held; -1: any
    std::int8_t straights = -1;  // straights the natural cards fit in; -1: any
    std::int8_t high = -1;       // cards held that pay as a pair; -1: any
    std::int8_t suited = -1;     // HighCards: 1 suited, 0 not all of one suit; -1: any
    std::uint16_t hands = 0;     // MadeHand: the game's hand classes it covers (bit k: class k)
    RankMask ranks = 0;          // Kind: the rank is one of these; draws: exactly these natural ranks; 0: any
    RankMask kickers = 0;        // KindWithKicker: the other card is of one of these ranks
    Penalty without = Penalty::None;  // the draw has no penalty card of this kind

    bool operator==(const HoldPattern&) const = default;
};

// A stable text form, one pattern per line in chart files:
// "to-royal cards=4 wild=0 ranks=1,13,12 without=flush", "kind-kicker cards=4
// ranks=1 kickers=4,3,2". Hand classes are
// written as their index; the file that holds the pattern says for which game.
std::string encodePattern(const HoldPattern& pattern);
// The pattern of an encodePattern text; nothing for a text that is not one.
std::optional<HoldPattern> decodePattern(std::string_view text);

// Rank names as charts write them: "A", "K", "Q", "J", "T" (ten), "9" .. "2".
std::string_view rankSymbol(int rank);

}  // namespace strategy
