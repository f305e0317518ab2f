#pragma once

#include <array>
#include <string_view>

// The names of the final hands. They are compared by exact equality, paid by
// the cashier and double as the names of the result banners ("<name>.gif").
// The empty text is a hand that pays nothing.
namespace handname {

inline constexpr std::string_view kNone = "";
inline constexpr std::string_view kRoyalFlush = "Royal Flush";
inline constexpr std::string_view kNaturalRoyalFlush = "Natural Royal Flush";
inline constexpr std::string_view kWildRoyalFlush = "Wild Royal Flush";
inline constexpr std::string_view kFiveWild = "Five Wild";
inline constexpr std::string_view kFourDeuces = "Four Deuces";
inline constexpr std::string_view kFiveOfAKind = "Five of a Kind";
inline constexpr std::string_view kStraightFlush = "Straight Flush";
inline constexpr std::string_view kFourOfAKind = "Four of a Kind";
inline constexpr std::string_view kFourAces = "Four Aces";
inline constexpr std::string_view kFourTwoThreeFour = "Four of a Kind - 2,3,4";
inline constexpr std::string_view kFourFiveToKing = "Four of a Kind - 5 to K";
inline constexpr std::string_view kFullHouse = "Full House";
inline constexpr std::string_view kFlush = "Flush";
inline constexpr std::string_view kStraight = "Straight";
inline constexpr std::string_view kThreeOfAKind = "Three of a Kind";
inline constexpr std::string_view kTwoPair = "Two Pair";
inline constexpr std::string_view kKingsOrBetter = "Kings or Better";
inline constexpr std::string_view kJacksOrBetter = "Jacks or Better";
inline constexpr std::string_view kTensOrBetter = "Tens or Better";

// The four-of-a-kind hands of the game families (GameCatalogue.h, kFamilies),
// as the published tables of those machines name them. "Four Aces" is the
// designed name: in a game that pays the kicker it is four aces without one.
inline constexpr std::string_view kFourAcesWithKicker = "Four Aces with 2, 3 or 4";
inline constexpr std::string_view kFourLowWithKicker = "Four 2s, 3s or 4s with A, 2, 3 or 4";
inline constexpr std::string_view kFourTwosToFours = "Four 2s, 3s or 4s";
inline constexpr std::string_view kFourFivesToKings = "Four 5s thru Kings";
inline constexpr std::string_view kFourFaces = "Four Jacks, Queens or Kings";
inline constexpr std::string_view kFourTwosToTens = "Four 2s thru 10s";

// Every non-empty hand name of the eight designed games, strongest first:
// each has a result banner drawn at build time.
inline constexpr std::array<std::string_view, 19> kAll{
    kFiveWild,       kRoyalFlush,   kNaturalRoyalFlush, kFourDeuces,     kWildRoyalFlush,
    kFiveOfAKind,    kStraightFlush, kFourAces,         kFourTwoThreeFour, kFourFiveToKing,
    kFourOfAKind,    kFullHouse,    kFlush,             kStraight,       kThreeOfAKind,
    kTwoPair,        kKingsOrBetter, kJacksOrBetter,    kTensOrBetter,
};

// The names only the game families give.
inline constexpr std::array<std::string_view, 6> kFamilyOnly{
    kFourAcesWithKicker, kFourLowWithKicker, kFourTwosToFours, kFourFaces, kFourFivesToKings, kFourTwosToTens,
};

// Every non-empty hand name of every game, strongest first: the vocabulary
// a pay table is written in. The designed names keep their order of kAll.
inline constexpr std::array<std::string_view, 25> kEvery{
    kFiveWild,       kRoyalFlush,         kNaturalRoyalFlush, kFourDeuces,       kWildRoyalFlush,
    kFiveOfAKind,    kStraightFlush,      kFourAcesWithKicker, kFourLowWithKicker, kFourAces,
    kFourTwoThreeFour, kFourTwosToFours,  kFourFaces,         kFourFiveToKing,   kFourFivesToKings,
    kFourTwosToTens, kFourOfAKind,        kFullHouse,         kFlush,            kStraight,
    kThreeOfAKind,   kTwoPair,            kKingsOrBetter,     kJacksOrBetter,    kTensOrBetter,
};

// True for a name of kEvery (exact equality).
constexpr bool isHandName(std::string_view name)
{
    for (std::string_view known : kEvery) {
        if (known == name)
            return true;
    }
    return false;
}

}  // namespace handname
