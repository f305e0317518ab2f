#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// Reading numbers typed by the player or kept in the settings store. No Qt
// here, so that the rules can be tested on their own.
namespace balance {

// The number a text spells: blanks around it, an optional sign, decimal
// digits with an optional '.' fraction, and an optional exponent ("2.5",
// "-5", "+1e3", " 7 "). Anything else (letters, hex, "inf", an empty text)
// is not a number. A number too large for a double is +/- infinity.
std::optional<double> readNumber(std::string_view text);

// Rounds to the nearest whole number, a half to the even neighbour (2.5 -> 2,
// 3.5 -> 4), and fits it into 16 bits; nothing when it does not fit.
std::optional<std::int16_t> toInt16(double number);

// A 16-bit whole number as stored ("250", "-3"), rounded like toInt16.
// Nothing for a text that is not a number or does not fit in 16 bits.
std::optional<std::int16_t> readInt16(std::string_view text);

// What the OK button of the Reset Balance dialog does with the typed text.
struct ResetDecision {
    enum class Kind {
        NotANumber,  // ask for a number, keep the dialog open
        Negative,    // ask for a positive number, keep the dialog open
        Store,       // store value and close the dialog
    };
    Kind kind;
    std::int16_t value;  // the balance to store, for Kind::Store
};

// A number outside 16 bits is not refused: it stores 10000.
inline constexpr std::int16_t kOutOfRangeBalance = 10000;

ResetDecision decideReset(std::string_view typed);

}  // namespace balance
