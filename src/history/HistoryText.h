#pragma once

#include "payouts/cGame.h"

#include "history/StatisticsRecords.h"

#include <QString>

#include <optional>

#include <array>
#include <cstdint>

// The text forms the history stores.
namespace history {

// The picture name of a deck position in its natural form: "13h", "1s",
// "2c" (also while deuces are wild), "15j" and "16j" for the jokers
// (constants::cardName, CardNameForm::Written). Throws std::out_of_range for
// a position outside 0..53.
QString naturalCardName(std::int16_t position);

// Five positions as picture names separated by single spaces.
QString cardsText(const std::array<std::int16_t, 5>& positions);

// A card as the history stores it ("13h", "1s", "10d", "15j") as players
// write it: "Kh", "As", "Td" (ten as T), the jokers "Jk" and "Jk2"
// (constants::readCard reads it back). A text that names no card comes back
// as it is.
QString playerCardName(const QString& written);
// Stored cards separated by single spaces, each as players write it.
QString playerCardsText(const QString& written);
// The cards a hold ("10010") keeps of five stored cards, as players write
// them ("As Td"); "none" for a hold of nothing; empty when the hold is not
// five 0/1 characters or the cards are not five.
QString heldCardsText(const QString& written, const QString& hold);

// Five holds as "1" (held) or "0", left to right.
QString holdText(const std::array<bool, 5>& held);
// The reverse; false for a text that is not five 0/1 characters.
bool parseHoldText(const QString& text, std::array<bool, 5>& held);

// A moment given in microseconds since 1970-01-01 UTC, in ISO 8601 UTC with
// microseconds: "2026-12-13T10:30:00.123456Z". The fixed width makes the
// texts sort in time order.
QString timestamp(std::int64_t microsecondsSinceEpoch);

// Hands out the time of day as microseconds since 1970, strictly later at
// every call, so that the hands and events of one table sort in the order
// they happened even when the clock stands still or steps back.
class cMonotonicClock {
public:
    std::int64_t next();

private:
    std::int64_t m_last = 0;
};

// A whole number of any size the statistics add up, in decimal digits.
QString wholeNumberText(cWideSum number);

// A grade as the player reads it, over two lines: the hands, the errors
// (major and minor), the credits lost and the error rate; then the return
// achieved, perfect play's and what the errors cost, which add up. "No
// analysed hands" for a grade of none.
QString gradeText(const practice::Grade& grade);

// The game's name as the player sees it, a designed game's or a game
// family's ("Double Double Bonus Poker"); empty for an unknown code.
QString gameName(std::int32_t gameCode);
// The code of a game's name, a designed game's or a family's; 0 for a name
// no game has.
std::int32_t gameCode(const QString& name);
// The game of code paying the pays per credit of "800,50,25,..." (its
// designed table's lines, or a family's pay lines, top first, as the
// history keeps them); nothing for a text that does not fit the game's
// lines.
std::optional<cGame> gameWithPays(std::int32_t code, const QString& pays);

}  // namespace history
