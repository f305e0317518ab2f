/*
 * Derives the facts of each of the 32 holds of one five-card deal and matches those facts against
 * chart patterns. readHolds goes through every hold mask. For each hold it counts natural and wild
 * cards, sorts the rank spread into a Shape, counts the straights the natural ranks fit and reads
 * the penalty cards thrown away. It then uses the dealt hand's class to mark the hold that is the
 * paying made hand. fits tests one pattern against one hold's facts, patternsFor lists every
 * pattern of every family that fits a hold, and tieRanks orders holds that fit the same line.
 * packFacts and unpackFacts store the facts in the low 53 bits of one integer and read them back.
 */
#include "strategy/HoldFacts.h"

#include <algorithm>
#include <bit>

namespace strategy {
namespace {

// The straight tables below are indexed by every 13-bit rank set, so each holds 8192 entries.
constexpr int kRankCount = 13;

// The ten straights as rank masks: ace to five, two to six, ..., ten to ace.
constexpr std::array<RankMask, 10> kStraights = [] {
    std::array<RankMask, 10> straights{};
    // Rank 14 stands for the ace again, so low=10 gives ten to king plus the ace bit, and low=1
    // gives ace to five.
    for (int low = 1; low <= 10; ++low) {
        RankMask mask = 0;
        for (int r = low; r < low + 5; ++r)
            mask = static_cast<RankMask>(mask | (1u << ((r == 14 ? 1 : r) - 1)));
        straights[static_cast<std::size_t>(low - 1)] = mask;
    }
    return straights;
}();

// For each rank set m, count is how many of the ten straights contain every rank of m, and ranks
// is the union of those straights. Example: m = {5,6} lies in 2–6, 3–7, 4–8 and 5–9, so count is 4
// and ranks covers two to nine.
struct StraightTables {
    std::array<std::int8_t, 1u << kRankCount> count{};
    std::array<RankMask, 1u << kRankCount> ranks{};
};

const StraightTables& straightTables()
{
    // Built on the first call and reused after that. The empty set lies in all ten straights, so
    // count[0] is 10 and ranks[0] holds all thirteen ranks.
    static const StraightTables tables = [] {
        StraightTables t;
        for (unsigned m = 0; m < (1u << kRankCount); ++m) {
            for (RankMask s : kStraights) {
                if ((m & ~static_cast<unsigned>(s)) == 0) {
                    ++t.count[m];
                    t.ranks[m] = static_cast<RankMask>(t.ranks[m] | s);
                }
            }
        }
        return t;
    }();
    return tables;
}

// The penalty's bit in HoldFacts::penalties. readHolds only sets the Flush, StraightFlush and
// Straight bits, never the bit of Penalty::None.
constexpr std::uint8_t bit(Penalty p)
{
    return static_cast<std::uint8_t>(1u << static_cast<unsigned>(p));
}

// Fields of a packed key: offset and width.
struct Field {
    unsigned at;
    unsigned width;
};
constexpr Field kCards{0, 3}, kWild{3, 3}, kNaturals{6, 3}, kShape{9, 2}, kRank{11, 4}, kSuited{15, 1},
    kStraightsField{16, 4}, kHigh{20, 3}, kRanks{23, 13}, kClass{36, 5}, kPenalties{41, 4}, kKindRank{45, 4},
    kKicker{49, 4};

// ORs the value, cut to the field's width, into place. This needs the field to still be zero,
// which holds because packFacts starts from 0 and writes each field once. Any bits of the value
// above the width are dropped.
void put(std::uint64_t& key, Field f, unsigned value)
{
    key |= static_cast<std::uint64_t>(value & ((1u << f.width) - 1)) << f.at;
}

unsigned get(std::uint64_t key, Field f)
{
    return static_cast<unsigned>((key >> f.at) & ((1u << f.width) - 1));
}

// A negative wanted value (the patterns' -1) matches every actual value; otherwise the two must be
// equal.
bool any(std::int8_t wanted, std::int8_t actual)
{
    return wanted < 0 || wanted == actual;
}

}  // namespace

// The mask is cut to 13 bits before indexing, so bits above the king are ignored.
int straightsThrough(RankMask ranks)
{
    return straightTables().count[ranks & 0x1FFF];
}

RankMask straightRanksThrough(RankMask ranks)
{
    return straightTables().ranks[ranks & 0x1FFF];
}

// Example where the deuce is the only rank that is not natural: held {3,4,5} lies in A–5, 2–6 and
// 3–7, but only 3–7 has no deuce, so the result is 1. If every straight through the held ranks
// needs a wild rank, the plain count is returned instead.
int straightsThrough(RankMask ranks, const cGameVocabulary& game)
{
    const RankMask wildRanks = static_cast<RankMask>(0x1FFF & ~game.naturalRanks());
    if (wildRanks == 0)
        return straightsThrough(ranks);
    int natural = 0;
    for (RankMask s : kStraights) {
        if ((ranks & ~s) == 0 && (s & wildRanks) == 0)
            ++natural;
    }
    return natural > 0 ? natural : straightsThrough(ranks);
}

// Returns the ranks that lie in some straight through the held ranks, are not held themselves and
// are natural. Example without wild ranks, held {J,Q,K,A}: only ten to ace contains them, so the
// result is the ten alone.
RankMask penaltyRanks(RankMask held, const cGameVocabulary& game)
{
    return static_cast<RankMask>(straightRanksThrough(held) & ~held & game.naturalRanks());
}

// made is stored as made+1, so the -1 for no made hand packs as 0, and unpackFacts subtracts the 1
// again. readHolds leaves every other field non-negative.
std::uint64_t packFacts(const HoldFacts& f)
{
    std::uint64_t key = 0;
    put(key, kCards, static_cast<unsigned>(f.cards));
    put(key, kWild, static_cast<unsigned>(f.wild));
    put(key, kNaturals, static_cast<unsigned>(f.naturals));
    put(key, kShape, static_cast<unsigned>(f.shape));
    put(key, kRank, static_cast<unsigned>(f.rank));
    put(key, kSuited, f.suited ? 1u : 0u);
    put(key, kStraightsField, static_cast<unsigned>(f.straights));
    put(key, kHigh, static_cast<unsigned>(f.high));
    put(key, kRanks, f.ranks);
    put(key, kClass, static_cast<unsigned>(f.made + 1));
    put(key, kPenalties, f.penalties);
    put(key, kKindRank, static_cast<unsigned>(f.kindRank));
    put(key, kKicker, static_cast<unsigned>(f.kicker));
    return key;
}

// The exact inverse of packFacts for facts whose fields fit their widths, so equal facts give
// equal keys.
HoldFacts unpackFacts(std::uint64_t key)
{
    HoldFacts f;
    f.cards = static_cast<std::int8_t>(get(key, kCards));
    f.wild = static_cast<std::int8_t>(get(key, kWild));
    f.naturals = static_cast<std::int8_t>(get(key, kNaturals));
    f.shape = static_cast<Shape>(get(key, kShape));
    f.rank = static_cast<std::int8_t>(get(key, kRank));
    f.suited = get(key, kSuited) != 0;
    f.straights = static_cast<std::int8_t>(get(key, kStraightsField));
    f.high = static_cast<std::int8_t>(get(key, kHigh));
    f.ranks = static_cast<RankMask>(get(key, kRanks));
    f.made = static_cast<std::int8_t>(static_cast<int>(get(key, kClass)) - 1);
    f.penalties = static_cast<std::uint8_t>(get(key, kPenalties));
    f.kindRank = static_cast<std::int8_t>(get(key, kKindRank));
    f.kicker = static_cast<std::int8_t>(get(key, kKicker));
    return f;
}

// A card whose game rank is 0 is counted as wild and kept out of the naturals, ranks and suits.
// Each entry is reset before it is filled. The made-hand pass after the loop may then set made on
// some entries.
void readHolds(const cGameVocabulary& game, const std::array<int, 5>& ascending, int handClass,
               std::array<HoldFacts, 32>& facts)
{
    std::array<int, 5> rank{};
    std::array<int, 5> suit{};
    for (std::size_t k = 0; k < 5; ++k) {
        rank[k] = game.rank(ascending[k]);
        suit[k] = game.suit(ascending[k]);
    }
    const RankMask high = game.highRanks();
    const RankMask keepable = cGameVocabulary::kRoyalRanks | high;
    for (unsigned mask = 0; mask < 32; ++mask) {
        HoldFacts& f = facts[mask];
        f = HoldFacts{};
        // Indexed by rank 1 to 13; slot 0 is never used.
        std::array<int, 14> count{};
        unsigned suits = 0;
        RankMask ranks = 0;
        for (std::size_t k = 0; k < 5; ++k) {
            if (!(mask & (1u << k)))
                continue;
            ++f.cards;
            if (rank[k] == 0) {
                ++f.wild;
                continue;
            }
            ++f.naturals;
            ++count[static_cast<std::size_t>(rank[k])];
            suits |= 1u << suit[k];
            ranks = static_cast<RankMask>(ranks | (1u << (rank[k] - 1)));
            if (high & (1u << (rank[k] - 1)))
                ++f.high;
        }
        // Example: naturals 7,7,9 give 2 distinct ranks against 3 naturals, so the shape is Other.
        // 7,7,9,9 is TwoPair because the lower rank's count is 2, which makes the higher rank's
        // count 2 too. 7,7,7,9 has the same distinct count but is Other. A hold with no natural
        // card has 0 distinct ranks and 0 naturals, so it is Distinct.
        const int distinct = std::popcount(static_cast<unsigned>(ranks));
        if (distinct == f.naturals) {
            f.shape = Shape::Distinct;
        } else if (distinct == 1) {
            f.shape = Shape::OneRank;
        } else if (distinct == 2 && f.naturals == 4 && count[static_cast<std::size_t>(std::countr_zero(ranks) + 1)] == 2) {
            f.shape = Shape::TwoPair;
        } else {
            f.shape = Shape::Other;
        }
        // Set whenever one natural rank is held, whether as a single card beside wilds or as
        // several cards.
        if (distinct == 1)
            f.rank = static_cast<std::int8_t>(std::countr_zero(ranks) + 1);
        // Only holds of natural cards in two ranks, with three or four cards, qualify; low is the
        // lowest rank and other the highest. If the low rank is held once, it is the kicker; if it
        // is held naturals-1 times, it is the kind. Example A,A,5: the ace is rank 1, held twice,
        // which equals 3-1, so kindRank is 1 and kicker is 5. Two pairs match neither case and
        // stay 0.
        if (game.paysKickers() && f.wild == 0 && distinct == 2 && (f.naturals == 3 || f.naturals == 4)) {
            const int low = std::countr_zero(ranks) + 1;
            const int other = 16 - std::countl_zero(static_cast<std::uint16_t>(ranks));
            const int lowCount = count[static_cast<std::size_t>(low)];
            if (lowCount == 1 || lowCount == f.naturals - 1) {
                f.kindRank = static_cast<std::int8_t>(lowCount == 1 ? other : low);
                f.kicker = static_cast<std::int8_t>(lowCount == 1 ? low : other);
            }
        }
        f.suited = f.naturals > 0 && std::has_single_bit(suits);
        // Only drawing holds (naturals of distinct ranks, at least one natural) get straights,
        // ranks and penalties; all other holds keep zeros there.
        if (f.shape != Shape::Distinct || f.naturals == 0)
            continue;
        f.straights = static_cast<std::int8_t>(straightsThrough(ranks, game));
        // ranks stays 0, meaning unknown, whenever a held rank is outside kRoyalRanks and the
        // game's high ranks.
        if ((ranks & ~keepable) == 0)
            f.ranks = ranks;
        // Penalties are read only for holds of at most three naturals and four cards.
        // patternsFor's withoutEach likewise skips holds of more than three naturals.
        if (f.naturals > 3 || f.cards > 4)
            continue;
        // What the thrown-away natural cards take from the draw.
        const RankMask fill = penaltyRanks(ranks, game);
        // heldSuit means something only for a suited hold, and flush below checks suited first.
        const int heldSuit = std::countr_zero(suits);
        for (std::size_t k = 0; k < 5; ++k) {
            if ((mask & (1u << k)) || rank[k] == 0)
                continue;
            const bool flush = f.suited && suit[k] == heldSuit;
            // A thrown-away card sets StraightFlush only when it is both of the held suit and of a
            // filling rank. Thrown-away wild cards never count as penalties.
            const bool straight = (fill >> (rank[k] - 1)) & 1u;
            if (flush)
                f.penalties |= bit(Penalty::Flush);
            if (straight)
                f.penalties |= bit(Penalty::Straight);
            if (flush && straight)
                f.penalties |= bit(Penalty::StraightFlush);
        }
    }

    // The hold that keeps exactly the cards that make the dealt hand pay.
    using Made = cGameVocabulary::Made;
    // With no class for the dealt five, no hold is marked made.
    if (handClass < 0)
        return;
    const Made made = game.madeKind(handClass);
    unsigned wildCards = 0;
    std::array<unsigned, 14> ofRank{};
    for (std::size_t k = 0; k < 5; ++k) {
        if (rank[k] == 0)
            wildCards |= 1u << k;
        else
            ofRank[static_cast<std::size_t>(rank[k])] |= 1u << k;
    }
    const int wild = std::popcount(wildCards);
    const auto mark = [&](unsigned mask) { facts[mask].made = static_cast<std::int8_t>(handClass); };
    switch (made) {
    case Made::None:
    case Made::Pair:
        break;
    case Made::Five:
        mark(31);
        break;
    case Made::FourWild:
        if (wild == 4)
            mark(wildCards);
        break;
    // Example, Three with one wild card and 8,8,K,4: the two eights plus the wild make 3, so that
    // three-card hold is marked. K plus the wild makes only 2 and is skipped.
    case Made::Three:
    case Made::Four: {
        const int n = made == Made::Three ? 3 : 4;
        // ofRank[0] is always 0, because wild cards are kept in wildCards instead, so it is
        // skipped.
        for (unsigned cards : ofRank) {
            if (cards != 0 && std::popcount(cards) + wild == n)
                mark(cards | wildCards);
        }
        break;
    }
    case Made::TwoPair: {
        unsigned pairs = 0;
        int count = 0;
        for (unsigned cards : ofRank) {
            if (std::popcount(cards) == 2) {
                pairs |= cards;
                ++count;
            }
        }
        if (count == 2 && wild == 0)
            mark(pairs);
        break;
    }
    }
}

// Each held card becomes 15 (wild), 14 (ace) or its rank. Insertion keeps the values in descending
// order, with zeros for unheld places, and the five values are packed as 4-bit digits, highest
// first. Example: K and A give 14,13,0,0,0, so the key is 0xED000; K alone gives 0xD0000.
unsigned tieRanks(const cGameVocabulary& game, const std::array<int, 5>& cards, unsigned held)
{
    std::array<unsigned, 5> values{};
    for (std::size_t k = 0; k < 5; ++k) {
        if (!(held & (1u << k)))
            continue;
        const int r = game.rank(cards[k]);
        // Kept highest first (insertion into the five places).
        unsigned v = r == 0 ? 15u : r == 1 ? 14u : static_cast<unsigned>(r);
        for (unsigned& slot : values) {
            if (v > slot)
                std::swap(v, slot);
        }
    }
    unsigned key = 0;
    for (unsigned v : values)
        key = (key << 4) | v;
    return key;
}

// The card and wild counts are checked first, then the forbidden penalty. distinct marks a drawing
// hold: every natural card of a different rank, at least one natural, and at most four cards.
bool fits(const HoldPattern& p, const HoldFacts& f, const cGameVocabulary& game)
{
    if (!any(p.cards, f.cards) || !any(p.wild, f.wild))
        return false;
    if (p.without != Penalty::None && (f.penalties & bit(p.without)))
        return false;
    const bool distinct = f.shape == Shape::Distinct && f.naturals > 0 && f.cards <= 4;
    switch (p.family) {
    case Family::DrawFive:
        return f.cards == 0;
    case Family::MadeHand:
        return f.made >= 0 && ((p.hands >> f.made) & 1u);
    case Family::Kind:
        // A lone natural card held with wild cards counts as a kind of its rank, so one natural
        // and one wild fit as two of a kind. p.ranks filters on f.rank.
        return f.cards >= 2 && f.cards <= 4 && f.naturals >= 1 &&
               (f.shape == Shape::OneRank || (f.shape == Shape::Distinct && f.naturals == 1)) &&
               (p.ranks == 0 || (p.ranks >> (f.rank - 1)) & 1u);
    case Family::TwoPair:
        return f.shape == Shape::TwoPair && f.cards == 4;
    // f.ranks is nonzero only when readHolds kept the held ranks, so a hold with a rank outside
    // that set never fits. p.ranks, when given, must equal f.ranks exactly.
    case Family::ToRoyal:
        return distinct && f.cards >= 2 && f.suited && f.ranks != 0 &&
               (f.ranks & ~cGameVocabulary::kRoyalRanks) == 0 && (p.ranks == 0 || p.ranks == f.ranks);
    case Family::ToStraightFlush:
        return distinct && f.cards >= 2 && f.suited && f.straights > 0 && any(p.straights, f.straights) &&
               any(p.high, f.high);
    case Family::ToFlush:
        return distinct && f.cards >= 3 && f.suited && any(p.high, f.high);
    case Family::ToStraight:
        return distinct && f.cards >= 3 && f.straights > 0 && any(p.straights, f.straights) && any(p.high, f.high);
    case Family::HighCards:
        return distinct && f.wild == 0 && f.ranks != 0 && (f.ranks & ~game.highRanks()) == 0 &&
               any(p.suited, f.suited ? 1 : 0) && (p.ranks == 0 || p.ranks == f.ranks);
    case Family::WildOnly:
        return f.naturals == 0 && f.wild > 0;
    // f.kicker is nonzero only for the all-natural kind-plus-one holds that readHolds found. The
    // kicker's rank must be in the pattern's kickers and also among the kickers the game pays
    // beside that kind.
    case Family::KindWithKicker:
        return f.kicker != 0 && ((p.ranks >> (f.kindRank - 1)) & 1u) &&
               ((game.kickersOf(f.kindRank) & p.kickers) >> (f.kicker - 1) & 1u);
    }
    return false;
}

// add keeps a candidate only if it fits, so out never holds a pattern that the facts fail. wild is
// -1 in games without wild cards, which leaves that field open.
std::vector<HoldPattern> patternsFor(const HoldFacts& f, const cGameVocabulary& game)
{
    std::vector<HoldPattern> out;
    const std::int8_t wild = game.hasWildCards() ? f.wild : std::int8_t{-1};
    const bool someHigh = game.highRanks() != 0;
    const auto add = [&](const HoldPattern& p) {
        if (fits(p, f, game))
            out.push_back(p);
    };
    // Flush and straight-flush variants need a suited hold. Straight and straight-flush variants
    // are dropped when no thrown-away rank could fill a straight. add still drops any variant
    // whose penalty the hold actually has.
    const auto withoutEach = [&](HoldPattern p, std::initializer_list<Penalty> kinds) {
        if (f.naturals > 3)
            return;
        // Where the held ranks are known and no thrown-away rank can be a
        // straight penalty, a line without one says nothing more.
        const bool noStraightPenalty = f.ranks != 0 && penaltyRanks(f.ranks, game) == 0;
        for (Penalty kind : kinds) {
            if (kind != Penalty::Straight && !f.suited)
                continue;
            if (kind != Penalty::Flush && noStraightPenalty)
                continue;
            p.without = kind;
            add(p);
        }
    };

    add({.family = Family::DrawFive, .cards = 0});
    // Every unbroken run of madeHandOrder that contains this hand's class becomes a hands mask.
    // Example: order 3,5,7 with made 5 gives runs {3,5}, {3,5,7}, {5} and {5,7}. Each mask is
    // offered with any wild count and, in wild games, with this hold's wild count too.
    if (f.made >= 0) {
        // Every run of the made hands, in the order of their pays, that holds this one.
        const std::vector<int>& order = game.madeHandOrder();
        const auto at = std::find(order.begin(), order.end(), f.made) - order.begin();
        for (std::ptrdiff_t first = 0; first <= at; ++first) {
            std::uint16_t hands = 0;
            for (std::ptrdiff_t k = first; k < static_cast<std::ptrdiff_t>(order.size()); ++k) {
                hands = static_cast<std::uint16_t>(hands | (1u << order[static_cast<std::size_t>(k)]));
                if (k < at)
                    continue;
                for (std::int8_t w : {std::int8_t{-1}, wild}) {
                    add({.family = Family::MadeHand, .cards = -1, .wild = w, .hands = hands});
                    // In games without wild cards both values are -1, and the break stops the same
                    // pattern from being added twice.
                    if (wild < 0)
                        break;
                }
            }
        }
    }
    {
        HoldPattern kind{.family = Family::Kind, .cards = f.cards, .wild = wild};
        add(kind);
        // The group form is added only when the game splits the ranks into more than one group.
        if (f.rank > 0 && game.rankGroups().size() > 1) {
            kind.ranks = game.groupOf(f.rank);
            add(kind);
        }
    }
    // For the group form, kickers is the union of the kickers paid beside each rank of the group.
    if (f.kicker != 0 && game.kickersOf(f.kindRank) != 0) {
        // By the kind's rank alone and by its group of ranks.
        const RankMask group = game.groupOf(f.kindRank);
        RankMask kickers = 0;
        for (int r = 1; r <= 13; ++r) {
            if (group & (1u << (r - 1)))
                kickers = static_cast<RankMask>(kickers | game.kickersOf(r));
        }
        add({.family = Family::KindWithKicker, .cards = f.cards, .ranks = group, .kickers = kickers});
        add({.family = Family::KindWithKicker, .cards = f.cards,
             .ranks = static_cast<RankMask>(1u << (f.kindRank - 1)), .kickers = game.kickersOf(f.kindRank)});
    }
    add({.family = Family::TwoPair, .cards = 4, .wild = wild});
    {
        HoldPattern royal{.family = Family::ToRoyal, .cards = f.cards, .wild = wild};
        add(royal);
        royal.ranks = f.ranks;
        add(royal);
        // The penalty variants build on the exact-ranks pattern, so they are the most particular
        // royal lines.
        withoutEach(royal, {Penalty::Flush, Penalty::StraightFlush, Penalty::Straight});
    }
    {
        HoldPattern sf{.family = Family::ToStraightFlush, .cards = f.cards, .wild = wild};
        add(sf);
        sf.straights = f.straights;
        add(sf);
        if (someHigh) {
            sf.high = f.high;
            add(sf);
        }
        // The penalty variant also carries the straights field and, where it was set, the high
        // field.
        withoutEach(sf, {Penalty::StraightFlush});
    }
    {
        HoldPattern flush{.family = Family::ToFlush, .cards = f.cards, .wild = wild};
        add(flush);
        if (someHigh) {
            flush.high = f.high;
            add(flush);
        }
    }
    {
        HoldPattern straight{.family = Family::ToStraight, .cards = f.cards, .wild = wild};
        add(straight);
        straight.straights = f.straights;
        add(straight);
        if (someHigh) {
            straight.high = f.high;
            add(straight);
        }
        withoutEach(straight, {Penalty::Straight});
    }
    {
        // wild is fixed at 0, matching the no-wild rule in fits.
        HoldPattern highCards{.family = Family::HighCards, .cards = f.cards, .wild = 0};
        add(highCards);
        highCards.suited = f.suited ? 1 : 0;
        add(highCards);
        highCards.ranks = f.ranks;
        add(highCards);
        withoutEach(highCards, {Penalty::Flush, Penalty::StraightFlush, Penalty::Straight});
    }
    add({.family = Family::WildOnly, .cards = f.cards, .wild = f.wild});
    return out;
}

}  // namespace strategy
