/*
 * Converts hold patterns to and from a one-line text: a family word, then space-separated
 * name=value fields, where fields still at their match-anything default are left out.
 * encodePattern writes the fields in a fixed order. decodePattern accepts them in any order, but
 * rejects unknown or repeated names, values out of range, repeated list entries and any stray
 * word. kFamilyWords and kPenaltyWords are the one mapping both directions use.
 */
#include "strategy/HoldPattern.h"

#include <array>
#include <charconv>
#include <utility>
#include <vector>

namespace strategy {
namespace {

// Both directions search this table one entry at a time, so each family and each word must appear
// exactly once.
constexpr std::array<std::pair<Family, std::string_view>, kFamilies> kFamilyWords{{
    {Family::DrawFive, "draw-five"},
    {Family::MadeHand, "made-hand"},
    {Family::Kind, "kind"},
    {Family::TwoPair, "two-pair"},
    {Family::ToRoyal, "to-royal"},
    {Family::ToStraightFlush, "to-straight-flush"},
    {Family::ToFlush, "to-flush"},
    {Family::ToStraight, "to-straight"},
    {Family::HighCards, "high-cards"},
    {Family::WildOnly, "wild-only"},
    {Family::KindWithKicker, "kind-kicker"},
}};

// Penalty::None has no word here, so it is never written and cannot be named in a without field.
constexpr std::array<std::pair<Penalty, std::string_view>, 3> kPenaltyWords{{
    {Penalty::Flush, "flush"},
    {Penalty::StraightFlush, "straight-flush"},
    {Penalty::Straight, "straight"},
}};

// Keeps empty pieces: "a,,b" gives a, an empty piece and b. An empty text gives one empty piece,
// so the result always has at least one element.
std::vector<std::string_view> split(std::string_view text, char separator)
{
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = text.find(separator, start);
        const std::size_t stop = end == std::string_view::npos ? text.size() : end;
        parts.push_back(text.substr(start, stop - start));
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    return parts;
}

// The whole text must be the number: leading or trailing characters such as spaces make it fail,
// as does a leading plus or an empty text.
std::optional<int> number(std::string_view text, int low, int high)
{
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty() || value < low || value > high)
        return std::nullopt;
    return value;
}

}  // namespace

// Any rank outside 1 to 13 gives "?".
std::string_view rankSymbol(int rank)
{
    static constexpr std::array<std::string_view, 14> kSymbols{"?", "A", "2", "3", "4", "5", "6", "7",
                                                                "8", "9", "T", "J", "Q", "K"};
    return rank >= 1 && rank <= 13 ? kSymbols[static_cast<std::size_t>(rank)] : kSymbols[0];
}

std::string encodePattern(const HoldPattern& p)
{
    std::string text;
    for (const auto& [family, word] : kFamilyWords) {
        if (family == p.family)
            text = word;
    }
    // A value of -1 means any and is left out; 0 is written, so suited=0 (not all of one suit)
    // appears in the text.
    const auto field = [&](std::string_view name, int value) {
        if (value >= 0)
            text.append(" ").append(name).append("=").append(std::to_string(value));
    };
    field("cards", p.cards);
    field("wild", p.wild);
    field("straights", p.straights);
    field("high", p.high);
    field("suited", p.suited);
    if (p.hands != 0) {
        text += " hands=";
        bool first = true;
        // Class indices are written in ascending order, separated by commas.
        for (int k = 0; k < 16; ++k) {
            if (p.hands & (1u << k)) {
                text.append(first ? "" : ",").append(std::to_string(k));
                first = false;
            }
        }
    }
    // Ranks are written as numbers, not rankSymbol letters; for example, ranks {A, K} give
    // ranks=1,13.
    const auto rankField = [&](std::string_view name, RankMask ranks) {
        if (ranks == 0)
            return;
        text.append(" ").append(name).append("=");
        bool first = true;
        // Aces first, then kings down to deuces, as charts list them.
        for (int r : {1, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2}) {
            if (ranks & (1u << (r - 1))) {
                text.append(first ? "" : ",").append(std::to_string(r));
                first = false;
            }
        }
    };
    rankField("ranks", p.ranks);
    rankField("kickers", p.kickers);
    for (const auto& [penalty, word] : kPenaltyWords) {
        if (penalty == p.without)
            text.append(" without=").append(word);
    }
    return text;
}

std::optional<HoldPattern> decodePattern(std::string_view text)
{
    // split never returns an empty vector, so words[0] always exists. A double or trailing space
    // yields an empty word, which has no '=' and is rejected.
    const auto words = split(text, ' ');
    HoldPattern p;
    bool known = false;
    for (const auto& [family, word] : kFamilyWords) {
        if (words[0] == word) {
            p.family = family;
            known = true;
        }
    }
    if (!known)
        return std::nullopt;
    // Field names read so far; a second cards= or any other repeated name rejects the text.
    std::vector<std::string_view> seen;
    for (std::size_t i = 1; i < words.size(); ++i) {
        const std::size_t eq = words[i].find('=');
        if (eq == std::string_view::npos)
            return std::nullopt;
        const std::string_view name = words[i].substr(0, eq);
        const std::string_view value = words[i].substr(eq + 1);
        for (std::string_view before : seen) {
            if (before == name)
                return std::nullopt;
        }
        seen.push_back(name);
        // Accepts 0 to high only, so -1 cannot be written; leaving a field out is the only way to
        // say any.
        const auto small = [&](std::int8_t& into, int high) {
            const auto n = number(value, 0, high);
            if (!n)
                return false;
            into = static_cast<std::int8_t>(*n);
            return true;
        };
        bool ok = false;
        if (name == "cards") {
            ok = small(p.cards, 5);
        } else if (name == "wild") {
            ok = small(p.wild, 5);
        } else if (name == "straights") {
            ok = small(p.straights, 10);
        } else if (name == "high") {
            ok = small(p.high, 5);
        } else if (name == "suited") {
            ok = small(p.suited, 1);
        } else if (name == "hands") {
            ok = true;
            for (std::string_view k : split(value, ',')) {
                const auto n = number(k, 0, 15);
                if (!n || (p.hands & (1u << *n))) {
                    ok = false;
                    break;
                }
                p.hands = static_cast<std::uint16_t>(p.hands | (1u << *n));
            }
        } else if (name == "ranks" || name == "kickers") {
            RankMask& into = name == "ranks" ? p.ranks : p.kickers;
            ok = true;
            for (std::string_view r : split(value, ',')) {
                const auto n = number(r, 1, 13);
                if (!n || (into & (1u << (*n - 1)))) {
                    ok = false;
                    break;
                }
                into = static_cast<RankMask>(into | (1u << (*n - 1)));
            }
        } else if (name == "without") {
            for (const auto& [penalty, word] : kPenaltyWords) {
                if (value == word) {
                    p.without = penalty;
                    ok = true;
                }
            }
        }
        if (!ok)
            return std::nullopt;
    }
    return p;
}

}  // namespace strategy
