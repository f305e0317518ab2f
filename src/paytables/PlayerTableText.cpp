/*
 * Turns a player's pay table into its stored text and reads that text back. writePlayerTable first
 * has payTableWith refuse pays that do not fit the game, then picks format 1 or 2 and writes one
 * "line: pay" per pay line in payLines order, ending with a line break. readPlayerTable cuts the
 * text with linesOf and checks the header, game, name and (format 2) royal line with valueAfter.
 * It then reads each pay in order with readPay and runs the name-form and pay checks. Every
 * failure returns early through damaged, so a reading holds either a whole table or a reason.
 */
#include "paytables/PlayerTableText.h"

#include "evaluation/GameCatalogue.h"
#include "paytables/PayTableCheck.h"
#include "paytables/PayVariants.h"

#include <stdexcept>

namespace paytables {
namespace {

constexpr std::string_view kHeader = "Quintara pay table 1";
constexpr std::string_view kHeader2 = "Quintara pay table 2";
constexpr std::string_view kRoyalKey = "five-credit royal";
// A first line that starts with this stem but is neither known header is reported as a newer
// format, not as text that is no table.
constexpr std::string_view kHeaderStem = "Quintara pay table ";

// The text cut into lines at '\n', with a '\r' before it dropped; a final
// line break ends the last line rather than starting an empty one.
std::vector<std::string_view> linesOf(std::string_view text)
{
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        // When there is no '\n', end is npos and substr takes the rest of the text as the last
        // line.
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // Accepts "\r\n" line ends: "a\r\nb\r\n" reads as "a" and "b".
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.push_back(line);
        // A text that does not end in a line break still gives its last line; readPlayerTable
        // refuses such a text separately by looking at text.back().
        if (end == std::string_view::npos)
            break;
        // An empty line between two breaks is kept, so "a\n\nb" gives "a", "", "b" and a blank
        // line counts as a line.
        text.remove_prefix(end + 1);
    }
    return lines;
}

// "key: value" with the key given; nothing when the line is not so.
std::optional<std::string_view> valueAfter(std::string_view line, std::string_view key)
{
    // The line must hold the key, then ": ", so "game:x" and "game" fail. The value may be empty:
    // "name: " with key "name" gives "".
    if (line.size() < key.size() + 2 || line.substr(0, key.size()) != key || line.substr(key.size(), 2) != ": ")
        return std::nullopt;
    return line.substr(key.size() + 2);
}

// A reading with no table and only the reason; every refusal in readPlayerTable returns one at
// once.
PlayerTableReading damaged(std::string why)
{
    PlayerTableReading reading;
    reading.problem = std::move(why);
    return reading;
}

}  // namespace

cGame PlayerTable::game() const
{
    return gameWith(gameCode, pays, fiveCreditRoyal);
}

std::string writePlayerTable(const PlayerTable& table)
{
    const std::vector<std::string_view> lines = payLines(table.gameCode);
    // Called only for its throw; its result is not used. The pays have been checked against the
    // line count here, so table.pays[i] below is in range.
    payTableWith(table.gameCode, table.pays);  // throws for pays that do not fit the game
    // Format 2 is written when the royal rule is on or when constants::findGame does not find the
    // code, as for a family; a format 1 reader would refuse such a game.
    const bool second = table.fiveCreditRoyal || !constants::findGame(table.gameCode);
    std::string text(second ? kHeader2 : kHeader);
    text.append("\ngame: ").append(constants::nameOfGame(table.gameCode));
    // Written trimmed, and readPlayerTable trims again, so a name reads back the same after
    // writing.
    text.append("\nname: ").append(trimmedName(table.name));
    if (second)
        text.append("\n").append(kRoyalKey).append(": ").append(table.fiveCreditRoyal ? "yes" : "no");
    for (std::size_t i = 0; i < lines.size(); ++i)
        text.append("\n").append(lines[i]).append(": ").append(std::to_string(table.pays[i]));
    // The closing break lets readPlayerTable tell a whole entry from one cut off after its last
    // full line.
    text.append("\n");
    return text;
}

PlayerTableReading readPlayerTable(std::string_view text)
{
    if (text.empty())
        return damaged("the entry is empty");
    const std::vector<std::string_view> lines = linesOf(text);
    // linesOf gives at least one line for a text that is not empty, so lines[0] exists.
    const bool second = lines[0] == kHeader2;
    if (lines[0] != kHeader && !second) {
        if (lines[0].substr(0, kHeaderStem.size()) == kHeaderStem)
            return damaged("the entry is in a newer format (\"" + std::string(lines[0]) + "\")");
        return damaged("the entry is not a pay table");
    }
    // Header, game and name, plus the royal line in format 2. Because lines.size() is at least
    // head after the check below, lines.size() - head cannot wrap.
    const std::size_t head = second ? 4 : 3;  // the lines before the pays
    if (lines.size() < head || text.back() != '\n')
        return damaged("the entry is cut short");
    const auto gameText = valueAfter(lines[1], "game");
    if (!gameText)
        return damaged("the entry does not name its game");
    const std::int32_t code = constants::codeOfGameNamed(*gameText);
    // A code of 0 means no game has that name. Format 1 also accepts only a code findGame knows,
    // since a family's table is only ever written in format 2.
    if (code == 0 || (!second && !constants::findGame(code)))
        return damaged("the entry names no game of Quintara (\"" + std::string(*gameText) + "\")");
    const auto name = valueAfter(lines[2], "name");
    if (!name)
        return damaged("the entry has no name");

    PlayerTable table;
    table.gameCode = code;
    table.name = trimmedName(*name);
    if (second) {
        const auto royal = valueAfter(lines[3], kRoyalKey);
        if (!royal || (*royal != "yes" && *royal != "no"))
            return damaged("line 4 should say whether the royal pays in full only at five credits (\"" +
                           std::string(kRoyalKey) + ": yes\" or \"no\")");
        table.fiveCreditRoyal = *royal == "yes";
    }
    const std::vector<std::string_view> payLineNames = payLines(code);
    // A missing or added line is caught here by count before any pay is read. For example, 9 pay
    // lines in the entry for a game with 10 gives the "has 9 pay lines where ... has 10" message.
    if (lines.size() - head != payLineNames.size())
        return damaged("the entry has " + std::to_string(lines.size() - head) + " pay lines where " +
                       std::string(constants::nameOfGame(code)) + " has " + std::to_string(payLineNames.size()));
    // The same pays, widened for checkPays.
    std::vector<std::int64_t> wide;
    for (std::size_t i = 0; i < payLineNames.size(); ++i) {
        // Each line must carry the game's line name in the game's order, so a renamed or reordered
        // line is refused here even when the count is right.
        const auto typed = valueAfter(lines[head + i], payLineNames[i]);
        if (!typed)
            return damaged("line " + std::to_string(i + 1) + " should be " + std::string(payLineNames[i]) +
                           ", not \"" + std::string(lines[head + i]) + "\"");
        const PayReading pay = readPay(payLineNames[i], *typed);
        if (!pay.pay)
            return damaged(pay.message);
        table.pays.push_back(*pay.pay);
        wide.push_back(*pay.pay);
    }
    // Only the name's form: a name that a later catalogue or another stored
    // table also has is the caller's to settle, not damage.
    std::vector<TableMessage> messages = checkNameForm(table.name);
    const std::vector<TableMessage> payMessages = checkPays(code, wide);
    messages.insert(messages.end(), payMessages.begin(), payMessages.end());
    // Only a refusal damages the entry; messages of any other severity are passed over while
    // reading.
    for (const TableMessage& message : messages) {
        if (message.severity == Severity::Refusal)
            return damaged(message.text);
    }
    PlayerTableReading reading;
    reading.table = std::move(table);
    return reading;
}

}  // namespace paytables
