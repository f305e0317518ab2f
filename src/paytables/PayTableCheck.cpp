/*
 * Checks a pay table a player types in and returns sentences for the player, changing nothing.
 * readPay turns one typed field into a pay or a message. checkPays refuses pays out of range, then
 * compares each in-range line with every lower line in the game's payLines order. machinesVary
 * decides between a refusal and a warning, and pairs that some catalogue table of the game already
 * orders the same way are skipped (knownOrder). checkNameForm, then checkName, judge a table's
 * name against the catalogue's names and the player's others, comparing them without capitals or
 * blanks around them. checkTable joins the name and pay messages, and refused says whether any of
 * them is a refusal.
 */
#include "paytables/PayTableCheck.h"

#include "evaluation/HandNames.h"
#include "paytables/PayVariants.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <stdexcept>

namespace paytables {
namespace {

// Only space and tab count as blanks. A newline or other control byte survives trimming, so
// checkNameForm refuses it rather than dropping it quietly.
bool isBlank(char ch)
{
    return ch == ' ' || ch == '\t';
}

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// std::tolower works byte by byte, so the bytes of multibyte UTF-8 letters pass through unchanged
// in the default C locale.
std::string folded(std::string_view text)
{
    std::string out(trimmed(text));
    for (char& ch : out)
        ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return out;
}

// The number with digit groups, as the player reads it ("10,000").
std::string grouped(std::int64_t value)
{
    // Commas go before each digit whose count of remaining digits is a multiple of three. For
    // 10000 the digits are "10000", and a comma goes before index 2, giving "10,000".
    const std::string digits = std::to_string(value < 0 ? -value : value);
    std::string out = value < 0 ? "-" : "";
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out.push_back(',');
        out.push_back(digits[i]);
    }
    return out;
}

// The hands whose order real machines vary at the top of wild and bonus tables.
constexpr std::array<std::string_view, 14> kTopHands{
    handname::kFiveWild,         handname::kFourDeuces,         handname::kWildRoyalFlush,
    handname::kFiveOfAKind,      handname::kStraightFlush,      handname::kFourAces,
    handname::kFourTwoThreeFour, handname::kFourFiveToKing,     handname::kFourAcesWithKicker,
    handname::kFourLowWithKicker, handname::kFourTwosToFours,   handname::kFourFivesToKings,
    handname::kFourFaces,        handname::kFourTwosToTens,
};

bool among(std::string_view name, std::span<const std::string_view> names)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

bool pairIs(std::string_view a, std::string_view b, std::string_view x, std::string_view y)
{
    return (a == x && b == y) || (a == y && b == x);
}

// True when a real machine may pay the higher hand less than the lower one.
bool machinesVary(std::string_view higher, std::string_view lower)
{
    // Any two top hands, in either order, only draw a warning; for example, Four Aces paying more
    // than a Straight Flush.
    if (among(higher, kTopHands) && among(lower, kTopHands))
        return true;
    if (pairIs(higher, lower, handname::kFiveWild, handname::kNaturalRoyalFlush))
        return true;
    // pairIs accepts both orders, so either hand of a pair may be the higher line.
    return pairIs(higher, lower, handname::kFullHouse, handname::kFlush) ||
           pairIs(higher, lower, handname::kFlush, handname::kStraight);
}

// True when a known table of the game pays line `lower` more than line
// `higher` already: the game's own machines order them so, and that needs no
// warning.
bool knownOrder(std::int32_t gameCode, std::size_t higher, std::size_t lower)
{
    // The indexes are positions in payLines, which match each variant's pays, since payTableWith
    // pairs the two by index.
    for (const PayVariant* v : variantsOf(gameCode)) {
        if (v->pays[lower] > v->pays[higher])
            return true;
    }
    return false;
}

// The text in double quotes.
std::string quoted(std::string_view text)
{
    std::string out;
    out.reserve(text.size() + 2);
    out.append(1, '"').append(text).append(1, '"');
    return out;
}

std::size_t characters(std::string_view utf8)
{
    return static_cast<std::size_t>(std::count_if(utf8.begin(), utf8.end(), [](char ch) {
        // Only UTF-8 continuation bytes (10xxxxxx) are skipped, so each code point counts once; a
        // two-byte "é" counts as 1.
        return (static_cast<unsigned char>(ch) & 0xC0u) != 0x80u;
    }));
}

}  // namespace

std::string trimmedName(std::string_view name)
{
    return std::string(trimmed(name));
}

PayReading readPay(std::string_view handName, std::string_view typed)
{
    const std::string_view text = trimmed(typed);
    const std::string hand(handName);
    PayReading reading;
    if (text.empty()) {
        reading.message = "Type what " + hand + " pays per credit: a whole number from 0 to " + grouped(kMaxPay) + ".";
        return reading;
    }
    // Only ASCII digits pass, so a sign, decimal point, comma or inner blank falls through to the
    // message below.
    const bool digits = std::all_of(text.begin(), text.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
    if (!digits) {
        // "-5" gets the below-zero message; "-" alone or "-5.5" is told it is not a whole number.
        const bool negative = text.front() == '-' && text.size() > 1 &&
                              std::all_of(text.begin() + 1, text.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
        reading.message = negative ? "The pay for " + hand + " cannot be below 0."
                                   : quoted(text) + " is not a whole number: type what " + hand +
                                         " pays per credit, from 0 to " + grouped(kMaxPay) + ".";
        return reading;
    }
    // Leading zeros are dropped but at least one digit is kept: "007" becomes "7", and "000"
    // becomes "0" because npos is clamped to size - 1.
    const std::string_view significant = text.substr(std::min(text.find_first_not_of('0'), text.size() - 1));
    // The length test runs first, so std::stol never sees a digit string too long for a long.
    if (significant.size() > 5 || std::stol(std::string(significant)) > kMaxPay) {
        reading.message = "The pay for " + hand + " cannot be more than " + grouped(kMaxPay) + " per credit.";
        return reading;
    }
    // This value is at most kMaxPay, which fits in 16 bits.
    reading.pay = static_cast<std::int16_t>(std::stol(std::string(significant)));
    return reading;
}

std::vector<TableMessage> checkPays(std::int32_t gameCode, std::span<const std::int64_t> pays)
{
    // An empty list means payLines does not know the game code.
    const std::vector<std::string_view> lines = payLines(gameCode);
    if (lines.empty())
        throw std::invalid_argument("unknown game code " + std::to_string(gameCode));
    if (pays.size() != lines.size())
        throw std::invalid_argument("the game has " + std::to_string(lines.size()) + " pay lines, not " +
                                    std::to_string(pays.size()));

    std::vector<TableMessage> messages;
    // A line out of range gets only its range refusal. It is left out of the order check, both as
    // the higher line and as the lower one.
    std::vector<bool> inRange(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string hand(lines[i]);
        inRange[i] = pays[i] >= 0 && pays[i] <= kMaxPay;
        if (pays[i] < 0)
            messages.push_back({Severity::Refusal, static_cast<int>(i), "The pay for " + hand + " cannot be below 0."});
        else if (pays[i] > kMaxPay)
            messages.push_back({Severity::Refusal, static_cast<int>(i),
                                "The pay for " + hand + " cannot be more than " + grouped(kMaxPay) + " per credit."});
    }

    // Each line against the lines below it: a refusal names the lower line
    // that pays most among those it may not fall below; otherwise a warning
    // names the lower line that pays most.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (!inRange[i])
            continue;
        std::optional<std::size_t> refusedBy;
        std::optional<std::size_t> warnedBy;
        // In Jacks or Better, a Straight Flush at 20 under Four of a Kind at 25 is refused, since
        // Four of a Kind is not a top hand. A Full House at 5 under a Flush at 6 only draws a
        // warning.
        for (std::size_t j = i + 1; j < lines.size(); ++j) {
            // Equal pays are allowed; only a lower line paying strictly more counts.
            if (!inRange[j] || pays[j] <= pays[i])
                continue;
            // A game's own known tables order them so (Bonus Poker Deluxe pays
            // every four of a kind above the straight flush).
            if (knownOrder(gameCode, i, j))
                continue;
            auto& slot = machinesVary(lines[i], lines[j]) ? warnedBy : refusedBy;
            // Each slot keeps the lower line that pays most. On a tie the nearer line stays,
            // because the comparison is strict.
            if (!slot || pays[j] > pays[*slot])
                slot = j;
        }
        const std::string hand(lines[i]);
        // A refusal outranks a warning, so this loop gives at most one message per line.
        if (refusedBy) {
            const std::size_t j = *refusedBy;
            messages.push_back({Severity::Refusal, static_cast<int>(i),
                                hand + " pays " + grouped(pays[i]) + ", less than " + std::string(lines[j]) + " (" +
                                    grouped(pays[j]) + "), a hand below it: a hand must pay at least what the "
                                    "hands it beats pay."});
        } else if (warnedBy) {
            const std::size_t j = *warnedBy;
            messages.push_back({Severity::Warning, static_cast<int>(i),
                                hand + " pays " + grouped(pays[i]) + ", less than " + std::string(lines[j]) + " (" +
                                    grouped(pays[j]) + ") below it. Some machines pay so; check that yours does."});
        }
    }

    // This tests the raw values, so a table whose only nonzero pays are negative does not draw
    // this warning.
    if (std::all_of(pays.begin(), pays.end(), [](std::int64_t pay) { return pay == 0; }))
        messages.push_back({Severity::Warning, -1, "This table pays nothing for any hand."});
    return messages;
}

std::vector<TableMessage> checkNameForm(std::string_view name)
{
    std::vector<TableMessage> messages;
    const std::string_view kept = trimmed(name);
    // A name of blanks alone trims to empty.
    if (kept.empty()) {
        messages.push_back({Severity::Refusal, -1, "Give the table a name."});
        return messages;
    }
    // Bytes of 0x80 and above pass, so UTF-8 letters are allowed; only ASCII control bytes and DEL
    // are refused.
    if (std::any_of(kept.begin(), kept.end(), [](char ch) { return static_cast<unsigned char>(ch) < 0x20 || ch == 0x7f; })) {
        messages.push_back({Severity::Refusal, -1, "A table's name is one line of text."});
        return messages;
    }
    // The limit counts characters, not bytes.
    if (characters(kept) > static_cast<std::size_t>(kMaxNameLength)) {
        messages.push_back({Severity::Refusal, -1,
                            "A table's name has at most " + std::to_string(kMaxNameLength) + " characters."});
    }
    return messages;
}

std::vector<TableMessage> checkName(std::int32_t gameCode, std::string_view name,
                                    std::span<const std::string> otherNames)
{
    std::vector<TableMessage> messages = checkNameForm(name);
    // A badly formed name is not also compared with other names.
    if (!messages.empty())
        return messages;
    const std::string_view kept = trimmed(name);
    const std::string wanted = folded(kept);
    // findVariant trims with isspace and ignores capitals, so "Full Pay" matches the Deuces Wild
    // table "full pay".
    if (findVariant(gameCode, kept)) {
        messages.push_back({Severity::Refusal, -1,
                            quoted(kept) + " is the name of a known table of this game; choose "
                            "another name."});
        return messages;
    }
    // Only the first clash is reported; the message quotes the other name trimmed of blanks.
    for (const std::string& other : otherNames) {
        if (folded(other) == wanted) {
            messages.push_back({Severity::Refusal, -1,
                                "You have a table named " + quoted(trimmed(other)) + " for this game already; "
                                "choose another name."});
            break;
        }
    }
    return messages;
}

std::vector<TableMessage> checkTable(std::int32_t gameCode, std::string_view name, std::span<const std::int64_t> pays,
                                     std::span<const std::string> otherNames)
{
    // Name messages come before pay messages. If checkPays throws for an unknown game or the wrong
    // number of pays, the exception reaches the caller.
    std::vector<TableMessage> messages = checkName(gameCode, name, otherNames);
    std::vector<TableMessage> payMessages = checkPays(gameCode, pays);
    messages.insert(messages.end(), payMessages.begin(), payMessages.end());
    return messages;
}

bool refused(std::span<const TableMessage> messages)
{
    // Warnings alone never count as refused.
    return std::any_of(messages.begin(), messages.end(),
                       [](const TableMessage& m) { return m.severity == Severity::Refusal; });
}

}  // namespace paytables
