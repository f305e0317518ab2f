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

// Every non-empty hand name, strongest first.
inline constexpr std::array<std::string_view, 19> kAll{
    kFiveWild,       kRoyalFlush,   kNaturalRoyalFlush, kFourDeuces,     kWildRoyalFlush,
    kFiveOfAKind,    kStraightFlush, kFourAces,         kFourTwoThreeFour, kFourFiveToKing,
    kFourOfAKind,    kFullHouse,    kFlush,             kStraight,       kThreeOfAKind,
    kTwoPair,        kKingsOrBetter, kJacksOrBetter,    kTensOrBetter,
};

}  // namespace handname
