#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The checks of a pay table a player types in, as plain functions that
// return messages for the player; nothing here changes anything.
//
// What is refused and what only draws a warning:
//  - a pay that is not a whole number from 0 to 10,000 (royal lines too):
//    refused;
//  - a hand that pays less than a hand below it in the game's table: refused,
//    because the higher hand is then worth less than what it beats, except
//    where real machines do order these hands so, which draws a warning:
//      * among the hands at the top of wild and bonus tables: Five Wild, Four
//        Deuces, Wild Royal Flush, Five of a Kind, Straight Flush and the
//        four-of-a-kind flavours of the bonus games and the families (Joker Poker pays five of
//        a kind above a wild royal, Double Joker Poker the other way round;
//        Bonus Poker pays four aces above a straight flush);
//      * Five Wild against the natural royal;
//      * Flush against Full House, and Flush against Straight (tables pay a
//        flush as much as a full house, or a straight as much as a flush);
//    neither a refusal nor a warning where one of the game's known tables
//    (PayVariants.h) orders the two hands the same way, as every bonus table
//    pays four aces above a straight flush and Bonus Poker Deluxe every four
//    of a kind;
//  - a table that pays nothing at all: a warning;
//  - an empty name (blanks alone count as empty), a name longer than
//    kMaxNameLength characters or with a control character in it, or a name
//    that another table of the same game has (compared without regard to
//    capitals and blanks around it; the catalogue's names count): refused.
namespace paytables {

enum class Severity { Refusal, Warning };

struct TableMessage {
    Severity severity = Severity::Refusal;
    int line = -1;      // the pay line it is about (payLines order); -1 for the name or the whole table
    std::string text;   // a sentence for the player
};

inline constexpr int kMaxNameLength = 40;

// A pay as typed for one line: the pay, or a refusal saying what is wrong
// ("" is no pay either). Leading and trailing blanks are allowed; a sign,
// a decimal point or digit groups are not.
struct PayReading {
    std::optional<std::int16_t> pay;
    std::string message;  // empty when pay is set
};
PayReading readPay(std::string_view handName, std::string_view typed);

// The pays of a game's lines (numbers as typed, so that a value out of range
// is reported rather than cut): refusals for values outside 0..10,000 or
// against the game's order, warnings where real machines differ. Throws
// std::invalid_argument for an unknown game or the wrong number of pays.
std::vector<TableMessage> checkPays(std::int32_t gameCode, std::span<const std::int64_t> pays);

// The name of a player's table of a game. otherNames: the names of the
// player's other tables of the same game (not the one being edited).
std::vector<TableMessage> checkName(std::int32_t gameCode, std::string_view name,
                                    std::span<const std::string> otherNames);

// The form of a name alone: not empty, one line, at most kMaxNameLength
// characters. Whether another table has it is left to checkName.
std::vector<TableMessage> checkNameForm(std::string_view name);

// Both checks at once.
std::vector<TableMessage> checkTable(std::int32_t gameCode, std::string_view name,
                                     std::span<const std::int64_t> pays, std::span<const std::string> otherNames);

// True when one of the messages is a refusal.
bool refused(std::span<const TableMessage> messages);

// The name as it is kept: without blanks around it.
std::string trimmedName(std::string_view name);

}  // namespace paytables
