#pragma once

#include "strategy/HoldPattern.h"
#include "strategy/cGameVocabulary.h"

#include <array>
#include <cstdint>
#include <vector>

namespace strategy {

// How the natural cards of a hold are spread over ranks.
enum class Shape : std::uint8_t {
    Distinct,  // no two of one rank (also: no natural card at all)
    OneRank,   // two or more natural cards, all of one rank
    TwoPair,   // two pairs
    Other,     // anything else (a pair with other cards, a full house, ...)
};

// Everything a pattern can ask about one hold of one deal. Facts that do not
// change when the suits are permuted only, so every deal of a suit class has
// the same facts for corresponding holds.
struct HoldFacts {
    std::int8_t cards = 0;      // cards held
    std::int8_t wild = 0;       // wild cards among them
    std::int8_t naturals = 0;   // the others
    Shape shape = Shape::Distinct;
    std::int8_t rank = 0;       // OneRank, or one natural card: its rank
    bool suited = false;        // the natural cards (at least one) are all of one suit
    std::int8_t straights = 0;  // Distinct: straights that hold every natural rank
    std::int8_t high = 0;       // natural cards of a rank whose pair pays
    RankMask ranks = 0;         // Distinct: the natural ranks, kept only when all are tens to aces or pay as a pair
    std::int8_t made = -1;      // the hold is the cards that make the dealt hand pay: its class
    std::uint8_t penalties = 0; // bit (1 << Penalty): a thrown-away card of that kind
    // Where the game pays a kicker beside four of a kind: a hold of natural
    // cards that is two or three of a kind and one card of another rank,
    // the rank of the kind and of the other card (0 for any other hold).
    std::int8_t kindRank = 0;
    std::int8_t kicker = 0;
    bool operator==(const HoldFacts&) const = default;
};

// A hold's facts packed into one number, and back.
std::uint64_t packFacts(const HoldFacts& facts);
HoldFacts unpackFacts(std::uint64_t key);

// Straights (ace low or high) that contain every rank of a natural rank set,
// and the ranks those straights hold.
int straightsThrough(RankMask ranks);
RankMask straightRanksThrough(RankMask ranks);
// The same counted as a chart does in a game: where the deuces are wild,
// a straight that needs a deuce in its place counts only when there is no
// other.
int straightsThrough(RankMask ranks, const cGameVocabulary& game);

// The ranks of thrown-away cards that are a straight (of the suit: straight
// flush) penalty for held natural ranks: the natural ranks that fill a
// straight the held ranks can make.
RankMask penaltyRanks(RankMask held, const cGameVocabulary& game);

// True when a hold with these facts fits the pattern in this game.
bool fits(const HoldPattern& pattern, const HoldFacts& facts, const cGameVocabulary& game);

// The patterns a generator may choose from for a hold with these facts, from
// the plainest of each family to the most particular. Every one fits the
// facts; a hold that no pattern describes gets none.
std::vector<HoldPattern> patternsFor(const HoldFacts& facts, const cGameVocabulary& game);

// Where a hold stands when several fit the line that decides a deal: the
// held cards' ranks from the highest down (an ace high, a wild card above
// all), compared as a number; the lower goes first.
unsigned tieRanks(const cGameVocabulary& game, const std::array<int, 5>& ascending, unsigned held);

// The facts of all 32 holds of five cards (deck indices, ascending); hold
// bit k is ascending card k. handClass is the class of all five.
void readHolds(const cGameVocabulary& game, const std::array<int, 5>& ascending, int handClass,
               std::array<HoldFacts, 32>& facts);

}  // namespace strategy
