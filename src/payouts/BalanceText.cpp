/*
 * Reads numbers from text without locale or Qt. readNumber trims blanks and one sign, checks the
 * shape with isPlainNumber, then converts with std::from_chars. toInt16 rounds half to even and
 * checks the 16-bit range. readInt16 and decideReset chain the two, and decideReset turns the
 * result into the Reset Balance dialog's choice.
 */
#include "payouts/BalanceText.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <system_error>

namespace balance {
namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// True when text is digits with an optional '.' fraction (at least one digit
// in all) and an optional exponent with at least one digit.
bool isPlainNumber(std::string_view text)
{
    // Digits before and after the point are counted together, so "5." and ".5" pass but "." fails.
    std::size_t i = 0;
    std::size_t digits = 0;
    while (i < text.size() && isDigit(text[i])) {
        ++i;
        ++digits;
    }
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && isDigit(text[i])) {
            ++i;
            ++digits;
        }
    }
    if (digits == 0)
        return false;
    // An exponent needs at least one digit after e and its optional sign, so "1e" and "1e+" are
    // refused.
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            ++i;
        std::size_t expDigits = 0;
        while (i < text.size() && isDigit(text[i])) {
            ++i;
            ++expDigits;
        }
        if (expDigits == 0)
            return false;
    }
    // Any trailing character, such as in "1x" or "1.2.3", fails.
    return i == text.size();
}

}  // namespace

std::optional<double> readNumber(std::string_view text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);

    bool negative = false;
    // Only one sign is stripped here, and from_chars does not accept '+'. A second sign, as in
    // "--5", then fails isPlainNumber.
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (!isPlainNumber(text))
        return std::nullopt;

    double value = 0.0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec == std::errc::result_out_of_range) {
        // Only a huge exponent gets here ("1e999"); a tiny one ("1e-999") is
        // close enough to zero.
        const std::size_t e = text.find_first_of("eE");
        // "1e-999" becomes 0.0 and "1e999" becomes infinity, and the sign is applied after.
        const bool tiny = e != std::string_view::npos && e + 1 < text.size() && text[e + 1] == '-';
        value = tiny ? 0.0 : std::numeric_limits<double>::infinity();
    } else if (ec != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return negative ? -value : value;
}

std::optional<std::int16_t> toInt16(double number)
{
    if (!std::isfinite(number))
        return std::nullopt;
    double whole = std::floor(number);
    const double fraction = number - whole;
    // 2.5 has floor 2 and fraction 0.5; 2 is even, so it stays 2. -2.5 has floor -3, which is odd,
    // so it becomes -2. -0.4 has fraction 0.6 and becomes 0.
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(whole, 2.0) != 0.0))
        whole += 1.0;
    // The check comes after rounding, so 32767.5 rounds to 32768 (32767 is odd) and is out of
    // range.
    if (whole < std::numeric_limits<std::int16_t>::min() || whole > std::numeric_limits<std::int16_t>::max())
        return std::nullopt;
    return static_cast<std::int16_t>(whole);
}

std::optional<std::int16_t> readInt16(std::string_view text)
{
    const std::optional<double> number = readNumber(text);
    if (!number)
        return std::nullopt;
    return toInt16(*number);
}

ResetDecision decideReset(std::string_view typed)
{
    const std::optional<double> number = readNumber(typed);
    if (!number)
        return {ResetDecision::Kind::NotANumber, 0};
    const std::optional<std::int16_t> value = toInt16(*number);
    if (!value)
        return {ResetDecision::Kind::Store, kOutOfRangeBalance};
    if (*value < 0)
        return {ResetDecision::Kind::Negative, *value};
    // A value that rounds to 0, such as "-0.4", is stored as 0.
    return {ResetDecision::Kind::Store, *value};
}

}  // namespace balance
