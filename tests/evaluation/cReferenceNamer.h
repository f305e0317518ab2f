#pragma once

#include "payouts/PayTables.h"

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

// A card as the rules of poker see it, independent of how the deck encodes it.
struct PokerCard {
    std::int16_t rank = 0;  // 1 ace, 2..10, 11 jack, 12 queen, 13 king; 0 for a joker
    std::int16_t suit = 0;  // 1..4; 0 for a joker
    bool wild = false;      // stands for any card in the game being played
};

// Names a five-card hand from the rules of poker and a game's pay table, with
// no knowledge of how the evaluators decide: every wild card is tried as every
// natural card, each reading is classified by its poker category, and the
// reading that the game pays most for wins (ties go to the higher category).
// A hand whose best reading pays nothing gets the empty name. Four of a kind
// is offered under every name whose rule it meets, by its rank and by the
// rank of the fifth card (the kicker): four aces with a 3 are "Four Aces with
// 2, 3 or 4", "Four Aces" and "Four of a Kind" at once, and the table decides.
class cReferenceNamer {
public:
    // Every name the namer can give, the empty name first.
    static constexpr std::array<std::string_view, 26> kNames{
        "",
        "Five Wild",
        "Royal Flush",
        "Natural Royal Flush",
        "Four Deuces",
        "Wild Royal Flush",
        "Five of a Kind",
        "Straight Flush",
        "Four Aces",
        "Four of a Kind - 2,3,4",
        "Four of a Kind - 5 to K",
        "Four of a Kind",
        "Full House",
        "Flush",
        "Straight",
        "Three of a Kind",
        "Two Pair",
        "Kings or Better",
        "Jacks or Better",
        "Tens or Better",
        "Four Aces with 2, 3 or 4",
        "Four 2s, 3s or 4s with A, 2, 3 or 4",
        "Four 2s, 3s or 4s",
        "Four 5s thru Kings",
        "Four Jacks, Queens or Kings",
        "Four 2s thru 10s",
    };

    // Takes the pay table of gameCode (constants::findPayTable); throws
    // std::invalid_argument for a game without one.
    explicit cReferenceNamer(std::int32_t gameCode);
    // Takes the rows of a pay table given by the caller.
    explicit cReferenceNamer(std::span<const constants::PayRow> rows);

    // Index into kNames of the best-paying name of the hand.
    int nameIndex(const std::array<PokerCard, 5>& cards) const;

    std::string_view name(const std::array<PokerCard, 5>& cards) const { return kNames[nameIndex(cards)]; }

private:
    struct Best {
        int pay = 0;
        int rank = -1;
        int name = 0;
    };

    void consider(Best& best, int name) const;
    void considerReading(Best& best, const std::array<std::int16_t, 5>& ranks, bool flush, bool wildUsed) const;
    void tryWildRanks(Best& best, std::array<std::int16_t, 5>& ranks, int next, std::int16_t lowest,
                      bool flushPossible, bool wildUsed) const;

    std::array<int, kNames.size()> m_pay{};  // per credit, from the game's pay table
};
