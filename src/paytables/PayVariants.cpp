#include "paytables/PayVariants.h"

#include "evaluation/GameCatalogue.h"
#include "evaluation/HandNames.h"
#include "payouts/PayTables.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>
#include <stdexcept>
#include <string>

namespace paytables {
namespace {

using namespace constants;

// Pays per credit, one per line of the game's designed table, top to bottom.

// Royal Flush, Straight Flush, Four of a Kind, Full House, Flush, Straight,
// Three of a Kind, Two Pair, Jacks or Better.
constexpr std::array<std::int16_t, 9> kJacks96{800, 50, 25, 9, 6, 4, 3, 2, 1};
constexpr std::array<std::int16_t, 9> kJacks95{800, 50, 25, 9, 5, 4, 3, 2, 1};
constexpr std::array<std::int16_t, 9> kJacks86{800, 50, 25, 8, 6, 4, 3, 2, 1};
constexpr std::array<std::int16_t, 9> kJacks85{800, 50, 25, 8, 5, 4, 3, 2, 1};
constexpr std::array<std::int16_t, 9> kJacks75{800, 50, 25, 7, 5, 4, 3, 2, 1};
constexpr std::array<std::int16_t, 9> kJacks65{800, 50, 25, 6, 5, 4, 3, 2, 1};

// The same lines with Tens or Better at the bottom.
constexpr std::array<std::int16_t, 9> kTensDesigned{800, 50, 20, 5, 5, 4, 3, 2, 1};
constexpr std::array<std::int16_t, 9> kTens65{800, 50, 25, 6, 5, 4, 3, 2, 1};

// Royal Flush, Straight Flush, Four Aces, Four 2-4, Four 5-K, Full House,
// Flush, Straight, Three of a Kind, Two Pair, Jacks or Better.
constexpr std::array<std::int16_t, 11> kBonus85{800, 50, 80, 40, 25, 8, 5, 4, 3, 2, 1};
constexpr std::array<std::int16_t, 11> kBonus75{800, 50, 80, 40, 25, 7, 5, 4, 3, 2, 1};
constexpr std::array<std::int16_t, 11> kBonus65{800, 50, 80, 40, 25, 6, 5, 4, 3, 2, 1};

constexpr std::array<std::int16_t, 11> kDoubleBonus107{800, 50, 160, 80, 50, 10, 7, 5, 3, 1, 1};
constexpr std::array<std::int16_t, 11> kDoubleBonus97{800, 50, 160, 80, 50, 9, 7, 5, 3, 1, 1};
constexpr std::array<std::int16_t, 11> kDoubleBonus96{800, 50, 160, 80, 50, 9, 6, 5, 3, 1, 1};

// Natural Royal Flush, Five of a Kind, Wild Royal Flush, Straight Flush, Four
// of a Kind, Full House, Flush, Straight, Three of a Kind, Two Pair, Kings or
// Better.
constexpr std::array<std::int16_t, 11> kJokerDesigned{940, 200, 100, 50, 20, 7, 5, 3, 2, 1, 1};
constexpr std::array<std::int16_t, 11> kJoker2075{800, 200, 100, 50, 20, 7, 5, 3, 2, 1, 1};
constexpr std::array<std::int16_t, 11> kJoker1775{800, 200, 100, 50, 17, 7, 5, 3, 2, 1, 1};

// Natural Royal Flush, Wild Royal Flush, Five of a Kind, Straight Flush, Four
// of a Kind, Full House, Flush, Straight, Three of a Kind, Two Pair.
constexpr std::array<std::int16_t, 10> kDoubleJoker95{800, 100, 50, 25, 9, 5, 4, 3, 2, 1};
constexpr std::array<std::int16_t, 10> kDoubleJoker85{800, 100, 50, 25, 8, 5, 4, 3, 2, 1};

// Natural Royal Flush, Four Deuces, Wild Royal Flush, Five of a Kind,
// Straight Flush, Four of a Kind, Full House, Flush, Straight, Three of a Kind.
constexpr std::array<std::int16_t, 10> kDeucesFullPay{800, 200, 25, 15, 9, 5, 3, 2, 2, 1};
constexpr std::array<std::int16_t, 10> kDeucesNotSoUgly{800, 200, 25, 16, 10, 4, 4, 3, 2, 1};

// Five Wild, Natural Royal Flush, Four Deuces, Wild Royal Flush, Five of a
// Kind, Straight Flush, Four of a Kind, Full House, Flush, Straight, Three of
// a Kind.
constexpr std::array<std::int16_t, 11> kDeucesJokerFullPay{2000, 800, 25, 12, 9, 6, 3, 3, 3, 2, 1};
constexpr std::array<std::int16_t, 11> kDeucesJokerFlush2{2000, 800, 25, 12, 9, 6, 3, 3, 2, 2, 1};

// The families' lines, and their tables.

constexpr std::array<std::string_view, 13> kKickerLines{
    handname::kRoyalFlush,     handname::kStraightFlush, handname::kFourAcesWithKicker, handname::kFourLowWithKicker,
    handname::kFourAces,       handname::kFourTwosToFours, handname::kFourFivesToKings, handname::kFullHouse,
    handname::kFlush,          handname::kStraight,      handname::kThreeOfAKind,      handname::kTwoPair,
    handname::kJacksOrBetter,
};
constexpr std::array<std::string_view, 9> kDeluxeLines{
    handname::kRoyalFlush, handname::kStraightFlush, handname::kFourOfAKind, handname::kFullHouse, handname::kFlush,
    handname::kStraight,   handname::kThreeOfAKind,  handname::kTwoPair,     handname::kJacksOrBetter,
};
constexpr std::array<std::string_view, 11> kAcesAndFacesLines{
    handname::kRoyalFlush, handname::kStraightFlush, handname::kFourAces,     handname::kFourFaces,
    handname::kFourTwosToTens, handname::kFullHouse,  handname::kFlush,        handname::kStraight,
    handname::kThreeOfAKind, handname::kTwoPair,      handname::kJacksOrBetter,
};
constexpr std::array<std::string_view, 10> kLooseDeucesLines{
    handname::kNaturalRoyalFlush, handname::kFourDeuces, handname::kWildRoyalFlush, handname::kFiveOfAKind,
    handname::kStraightFlush,     handname::kFourOfAKind, handname::kFullHouse,     handname::kFlush,
    handname::kStraight,          handname::kThreeOfAKind,
};

std::span<const std::string_view> familyLines(std::int32_t code)
{
    switch (code) {
    case kDoubleDoubleBonusPoker:
    case kTripleDoubleBonusPoker: return kKickerLines;
    case kBonusPokerDeluxe: return kDeluxeLines;
    case kAcesAndFaces: return kAcesAndFacesLines;
    case kLooseDeuces: return kLooseDeucesLines;
    default: return {};
    }
}

// Royal Flush, Straight Flush, Four Aces with 2, 3 or 4, Four 2s, 3s or 4s
// with A, 2, 3 or 4, Four Aces, Four 2s, 3s or 4s, Four 5s thru Kings, Full
// House, Flush, Straight, Three of a Kind, Two Pair, Jacks or Better.
constexpr std::array<std::int16_t, 13> kDoubleDouble106{800, 50, 400, 160, 160, 80, 50, 10, 6, 4, 3, 1, 1};
constexpr std::array<std::int16_t, 13> kDoubleDouble96{800, 50, 400, 160, 160, 80, 50, 9, 6, 4, 3, 1, 1};
constexpr std::array<std::int16_t, 13> kDoubleDouble95{800, 50, 400, 160, 160, 80, 50, 9, 5, 4, 3, 1, 1};
constexpr std::array<std::int16_t, 13> kTripleDouble97{800, 50, 800, 400, 160, 80, 50, 9, 7, 4, 2, 1, 1};

// Royal Flush, Straight Flush, Four of a Kind, Full House, Flush, Straight,
// Three of a Kind, Two Pair, Jacks or Better.
constexpr std::array<std::int16_t, 9> kDeluxe96{800, 50, 80, 9, 6, 4, 3, 1, 1};
constexpr std::array<std::int16_t, 9> kDeluxe86{800, 50, 80, 8, 6, 4, 3, 1, 1};

// Royal Flush, Straight Flush, Four Aces, Four Jacks, Queens or Kings, Four
// 2s thru 10s, Full House, Flush, Straight, Three of a Kind, Two Pair, Jacks
// or Better.
constexpr std::array<std::int16_t, 11> kAcesAndFaces85{800, 50, 80, 40, 25, 8, 5, 4, 3, 2, 1};

// Natural Royal Flush, Four Deuces, Wild Royal Flush, Five of a Kind,
// Straight Flush, Four of a Kind, Full House, Flush, Straight, Three of a Kind.
constexpr std::array<std::int16_t, 10> kLooseDeuces1710{800, 500, 25, 17, 10, 4, 3, 2, 2, 1};

// The designed games in the order of the selector row, designed table
// first; then the families in the order of kFamilies.
constexpr std::array<PayVariant, 31> kCatalogue{{
    {kJacksOrBetter, "9/6", kJacks96, true, "full house 9, flush 6: the full-pay table"},
    {kJacksOrBetter, "9/5", kJacks95, false, "flush 5"},
    {kJacksOrBetter, "8/6", kJacks86, false, "full house 8"},
    {kJacksOrBetter, "8/5", kJacks85, false, "full house 8, flush 5"},
    {kJacksOrBetter, "7/5", kJacks75, false, "full house 7, flush 5"},
    {kJacksOrBetter, "6/5", kJacks65, false, "full house 6, flush 5"},
    {kTensOrBetter, "as designed", kTensDesigned, true, "four of a kind 20, full house 5, flush 5"},
    {kTensOrBetter, "6/5", kTens65, false, "four of a kind 25, full house 6, flush 5: the full-pay table"},
    {kBonusPoker, "8/5", kBonus85, true, "full house 8, flush 5: the full-pay table"},
    {kBonusPoker, "7/5", kBonus75, false, "full house 7"},
    {kBonusPoker, "6/5", kBonus65, false, "full house 6"},
    {kDoubleBonusPoker, "10/7", kDoubleBonus107, true, "full house 10, flush 7: the full-pay table"},
    {kDoubleBonusPoker, "9/7", kDoubleBonus97, false, "full house 9"},
    {kDoubleBonusPoker, "9/6", kDoubleBonus96, false, "full house 9, flush 6"},
    {kJokerPoker, "as designed", kJokerDesigned, true, "natural royal 940"},
    {kJokerPoker, "20/7/5", kJoker2075, false, "natural royal 800, four of a kind 20: the full-pay table"},
    {kJokerPoker, "17/7/5", kJoker1775, false, "natural royal 800, four of a kind 17"},
    {kDoubleJokerPoker, "9/5", kDoubleJoker95, true, "four of a kind 9, full house 5: the full-pay table"},
    {kDoubleJokerPoker, "8/5", kDoubleJoker85, false, "four of a kind 8"},
    {kDeucesWild, "full pay", kDeucesFullPay, true, "five of a kind 15, straight flush 9, four of a kind 5"},
    {kDeucesWild, "not so ugly", kDeucesNotSoUgly, false,
     "five of a kind 16, straight flush 10, four of a kind 4, full house 4, flush 3"},
    {kDeucesAndJoker, "full pay", kDeucesJokerFullPay, true, "four of a kind, full house and flush 3"},
    {kDeucesAndJoker, "3/3/2", kDeucesJokerFlush2, false, "flush 2"},
    {kBonusPokerDeluxe, "9/6", kDeluxe96, false, "every four of a kind 80, full house 9, flush 6: the full-pay table"},
    {kBonusPokerDeluxe, "8/6", kDeluxe86, false, "full house 8"},
    {kAcesAndFaces, "8/5", kAcesAndFaces85, false, "full house 8, flush 5: the full-pay table"},
    {kDoubleDoubleBonusPoker, "10/6", kDoubleDouble106, false, "full house 10, flush 6: the full-pay table"},
    {kDoubleDoubleBonusPoker, "9/6", kDoubleDouble96, false, "full house 9"},
    {kDoubleDoubleBonusPoker, "9/5", kDoubleDouble95, false, "full house 9, flush 5"},
    {kTripleDoubleBonusPoker, "9/7", kTripleDouble97, false,
     "four aces with a kicker 800, full house 9, flush 7: the full-pay table"},
    {kLooseDeuces, "17/10", kLooseDeuces1710, false, "four deuces 500, five of a kind 17, straight flush 10"},
}};

std::string folded(std::string_view text)
{
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    std::string out(text);
    for (char& ch : out)
        ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return out;
}

}  // namespace

std::vector<std::string_view> payLines(std::int32_t gameCode)
{
    std::vector<std::string_view> lines;
    if (const PayTable* table = findPayTable(gameCode)) {
        for (const PayRow& row : table->rows)
            lines.push_back(row.handName);
    }
    for (std::string_view line : familyLines(gameCode))
        lines.push_back(line);
    return lines;
}

std::span<const PayVariant> catalogue()
{
    return kCatalogue;
}

std::vector<const PayVariant*> variantsOf(std::int32_t gameCode)
{
    std::vector<const PayVariant*> found;
    for (const PayVariant& v : catalogue()) {
        if (v.gameCode == gameCode)
            found.push_back(&v);
    }
    return found;
}

const PayVariant* findVariant(std::int32_t gameCode, std::string_view name)
{
    const std::string wanted = folded(name);
    for (const PayVariant& v : catalogue()) {
        if (v.gameCode == gameCode && folded(v.name) == wanted)
            return &v;
    }
    return nullptr;
}

const PayVariant& designedVariant(std::int32_t gameCode)
{
    for (const PayVariant& v : catalogue()) {
        if (v.gameCode == gameCode && v.designed)
            return v;
    }
    throw std::invalid_argument("unknown game code " + std::to_string(gameCode));
}

const PayVariant& defaultVariant(std::int32_t gameCode)
{
    for (const PayVariant& v : catalogue()) {
        if (v.gameCode == gameCode && (v.designed || findFamily(gameCode)))
            return v;
    }
    throw std::invalid_argument("unknown game code " + std::to_string(gameCode));
}

cPayTable payTableWith(std::int32_t gameCode, std::span<const std::int16_t> pays, bool fiveCreditRoyal)
{
    const std::vector<std::string_view> lines = payLines(gameCode);
    if (lines.empty())
        throw std::invalid_argument("unknown game code " + std::to_string(gameCode));
    if (pays.size() != lines.size()) {
        throw std::invalid_argument(std::string(nameOfGame(gameCode)) + " has " + std::to_string(lines.size()) +
                                    " pay lines, not " + std::to_string(pays.size()));
    }
    std::vector<PayRow> rows;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (pays[i] < 0 || pays[i] > kMaxPay)
            throw std::invalid_argument(std::string(lines[i]) + " pays " + std::to_string(pays[i]) +
                                        ", outside 0 to " + std::to_string(kMaxPay));
        rows.push_back({lines[i], pays[i]});
    }
    return cPayTable(rows).withFiveCreditRoyal(fiveCreditRoyal);
}

cGame gameWith(std::int32_t gameCode, std::span<const std::int16_t> pays, bool fiveCreditRoyal)
{
    const std::optional<GameRules> rules = rulesOf(gameCode);
    if (!rules)
        throw std::invalid_argument("unknown game code " + std::to_string(gameCode));
    return cGame{*rules, payTableWith(gameCode, pays, fiveCreditRoyal)};
}

cGame gameOf(const PayVariant& variant)
{
    return gameWith(variant.gameCode, variant.pays, variant.fiveCreditRoyal());
}

const PayVariant* variantOf(std::int32_t gameCode, const cGame& game)
{
    const std::optional<GameRules> rules = rulesOf(gameCode);
    if (!rules || *rules != game.rules)
        return nullptr;
    for (const PayVariant* v : variantsOf(gameCode)) {
        if (payTableWith(gameCode, v->pays, v->fiveCreditRoyal()) == game.payTable)
            return v;
    }
    return nullptr;
}

std::vector<std::int16_t> paysOf(std::int32_t gameCode, const cPayTable& table)
{
    std::vector<std::int16_t> pays;
    for (std::string_view line : payLines(gameCode)) {
        std::int16_t pay = 0;
        for (const PayRow& row : table.rows()) {
            if (row.handName == line)
                pay = row.perCredit;
        }
        pays.push_back(pay);
    }
    return pays;
}

}  // namespace paytables
