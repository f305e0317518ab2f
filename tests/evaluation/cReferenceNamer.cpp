#include "cReferenceNamer.h"

#include "payouts/PayTables.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace {

enum Name : int {
    kNothing,
    kFiveWild,
    kRoyalFlush,
    kNaturalRoyalFlush,
    kFourDeuces,
    kWildRoyalFlush,
    kFiveOfAKind,
    kStraightFlush,
    kFourAces,
    kFourTwoToFour,
    kFourFiveToKing,
    kFourOfAKind,
    kFullHouse,
    kFlush,
    kStraight,
    kThreeOfAKind,
    kTwoPair,
    kKingsOrBetter,
    kJacksOrBetter,
    kTensOrBetter,
    kFourAcesWithKicker,
    kFourLowWithKicker,
    kFourTwosToFours,
    kFourFivesToKings,
    kFourFaces,
    kFourTwosToTens,
};

// Poker rank of each name, used only to settle equal pays. The ties that the
// eight tables can produce are Flush/Straight (Deuces Wild), Four of a Kind/
// Full House/Flush (Deuces and Joker) and Two Pair/a high pair (Double Bonus,
// Joker Poker); the rank of the special hands above the straight flush never
// decides anything.
constexpr std::array<int, cReferenceNamer::kNames.size()> kRank{
    0,   // nothing
    13,  // Five Wild
    12,  // Royal Flush
    12,  // Natural Royal Flush
    11,  // Four Deuces
    10,  // Wild Royal Flush
    9,   // Five of a Kind
    8,   // Straight Flush
    7, 7, 7, 7,  // four of a kind and its flavours
    6,   // Full House
    5,   // Flush
    4,   // Straight
    3,   // Three of a Kind
    2,   // Two Pair
    1, 1, 1,  // the high pairs
    7, 7, 7, 7, 7, 7,  // the flavours of four of a kind by rank and kicker
};

}  // namespace

cReferenceNamer::cReferenceNamer(std::int32_t gameCode)
{
    const constants::PayTable* table = constants::findPayTable(gameCode);
    if (!table)
        throw std::invalid_argument("no pay table for game " + std::to_string(gameCode));
    for (std::size_t i = 1; i < kNames.size(); ++i)
        m_pay[i] = constants::payFromTable(*table, kNames[i], 1);
}

cReferenceNamer::cReferenceNamer(std::span<const constants::PayRow> rows)
{
    for (std::size_t i = 1; i < kNames.size(); ++i)
        m_pay[i] = constants::payFromRows(rows, kNames[i], 1);
}

void cReferenceNamer::consider(Best& best, int name) const
{
    const int pay = m_pay[static_cast<std::size_t>(name)];
    const int rank = kRank[static_cast<std::size_t>(name)];
    if (pay > best.pay || (pay == best.pay && rank > best.rank)) {
        best.pay = pay;
        best.rank = rank;
        best.name = name;
    }
}

// Classifies one reading: five ranks (1..13) and whether all five cards share
// a suit. A reading belongs to its highest poker category only; the names
// offered for it are the ways the different games spell that category.
void cReferenceNamer::considerReading(Best& best, const std::array<std::int16_t, 5>& ranks, bool flush,
                                      bool wildUsed) const
{
    std::array<int, 14> count{};
    for (std::int16_t r : ranks)
        ++count[static_cast<std::size_t>(r)];

    int most = 0;
    int mostRank = 0;
    int pairs = 0;
    int pairRank = 0;
    int distinct = 0;
    int lowest = 14;
    int highest = 0;
    for (int r = 1; r <= 13; ++r) {
        const int c = count[static_cast<std::size_t>(r)];
        if (c == 0)
            continue;
        ++distinct;
        lowest = std::min(lowest, r);
        highest = std::max(highest, r);
        if (c > most) {
            most = c;
            mostRank = r;
        }
        if (c == 2) {
            ++pairs;
            pairRank = r;
        }
    }

    // Ten to ace: the ace plays high. Ace to five: the ace plays low. No
    // straight runs through the king to a two.
    const bool broadway = count[1] == 1 && count[10] == 1 && count[11] == 1 && count[12] == 1 && count[13] == 1;
    const bool straight = distinct == 5 && (highest - lowest == 4 || broadway);

    if (most == 5) {
        consider(best, kFiveOfAKind);
    } else if (straight && flush) {
        if (broadway) {
            if (wildUsed) {
                consider(best, kWildRoyalFlush);
            } else {
                consider(best, kRoyalFlush);
                consider(best, kNaturalRoyalFlush);
            }
        } else {
            consider(best, kStraightFlush);
        }
    } else if (most == 4) {
        int kicker = 0;
        for (int r = 1; r <= 13; ++r) {
            if (count[static_cast<std::size_t>(r)] == 1)
                kicker = r;
        }
        const bool lowKicker = kicker >= 1 && kicker <= 4;  // an ace, 2, 3 or 4
        consider(best, kFourOfAKind);
        if (mostRank == 1) {
            consider(best, kFourAces);
            if (lowKicker)
                consider(best, kFourAcesWithKicker);
        } else if (mostRank <= 4) {
            consider(best, kFourTwoToFour);
            consider(best, kFourTwosToFours);
            if (lowKicker)
                consider(best, kFourLowWithKicker);
        } else {
            consider(best, kFourFiveToKing);
            consider(best, kFourFivesToKings);
        }
        if (mostRank >= 11)
            consider(best, kFourFaces);
        else if (mostRank >= 2)
            consider(best, kFourTwosToTens);
    } else if (most == 3 && pairs == 1) {
        consider(best, kFullHouse);
    } else if (flush) {
        consider(best, kFlush);
    } else if (straight) {
        consider(best, kStraight);
    } else if (most == 3) {
        consider(best, kThreeOfAKind);
    } else if (pairs == 2) {
        consider(best, kTwoPair);
    } else if (pairs == 1) {
        const bool ace = pairRank == 1;
        if (ace || pairRank >= 13)
            consider(best, kKingsOrBetter);
        if (ace || pairRank >= 11)
            consider(best, kJacksOrBetter);
        if (ace || pairRank >= 10)
            consider(best, kTensOrBetter);
    }
}

// Gives the wild cards, positions next..4 of ranks, every rank from 1 to 13.
// The wild cards are interchangeable, so their ranks are taken as a multiset
// (ascending from `lowest`), which names the same readings as every ordered
// assignment.
void cReferenceNamer::tryWildRanks(Best& best, std::array<std::int16_t, 5>& ranks, int next, std::int16_t lowest,
                                   bool flushPossible, bool wildUsed) const
{
    if (next == 5) {
        considerReading(best, ranks, false, wildUsed);
        if (flushPossible)
            considerReading(best, ranks, true, wildUsed);
        return;
    }
    for (std::int16_t r = lowest; r <= 13; ++r) {
        ranks[static_cast<std::size_t>(next)] = r;
        tryWildRanks(best, ranks, next + 1, r, flushPossible, wildUsed);
    }
}

int cReferenceNamer::nameIndex(const std::array<PokerCard, 5>& cards) const
{
    Best best;

    std::array<std::int16_t, 5> ranks{};
    int naturals = 0;
    int wilds = 0;
    int wildDeuces = 0;
    std::int16_t commonSuit = 0;
    bool oneSuit = true;
    for (const PokerCard& card : cards) {
        if (card.wild) {
            ++wilds;
            if (card.rank == 2)
                ++wildDeuces;
            continue;
        }
        if (naturals == 0)
            commonSuit = card.suit;
        else if (card.suit != commonSuit)
            oneSuit = false;
        ranks[static_cast<std::size_t>(naturals++)] = card.rank;
    }

    // Hands the pay tables name by their wild cards rather than by a reading.
    if (wildDeuces == 4)
        consider(best, kFourDeuces);
    if (wilds == 5)
        consider(best, kFiveWild);

    if (wilds == 0) {
        considerReading(best, ranks, oneSuit, false);
    } else {
        // Suits: a reading's category depends on its suits only through
        // whether all five cards share one. A wild card can therefore only
        // matter as "the common suit of the naturals" or "another suit": with
        // every wild card in the naturals' common suit (or, without naturals,
        // in any one suit) the reading is a flush; with any wild card in
        // another suit it is not. Naturals of different suits never make a
        // flush. So each rank assignment is read once without and, where the
        // naturals allow it, once with a flush. A wild card may stand for a
        // card already in the hand (that is how five of a kind arises).
        tryWildRanks(best, ranks, naturals, 1, oneSuit, true);
    }

    return best.pay > 0 ? best.name : kNothing;
}
