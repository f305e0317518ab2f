#include "paytables/PlayerTableText.h"

#include "evaluation/GameCatalogue.h"
#include "paytables/PayTableCheck.h"
#include "paytables/PayVariants.h"

#include <stdexcept>

namespace paytables {
namespace {

constexpr std::string_view kHeader = "Quintara pay table 1";
constexpr std::string_view kHeaderStem = "Quintara pay table ";

// The text cut into lines at '\n', with a '\r' before it dropped; a final
// line break ends the last line rather than starting an empty one.
std::vector<std::string_view> linesOf(std::string_view text)
{
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.push_back(line);
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

// "key: value" with the key given; nothing when the line is not so.
std::optional<std::string_view> valueAfter(std::string_view line, std::string_view key)
{
    if (line.size() < key.size() + 2 || line.substr(0, key.size()) != key || line.substr(key.size(), 2) != ": ")
        return std::nullopt;
    return line.substr(key.size() + 2);
}

PlayerTableReading damaged(std::string why)
{
    PlayerTableReading reading;
    reading.problem = std::move(why);
    return reading;
}

}  // namespace

cGame PlayerTable::game() const
{
    return gameWith(gameCode, pays);
}

std::string writePlayerTable(const PlayerTable& table)
{
    const std::vector<std::string_view> lines = payLines(table.gameCode);
    payTableWith(table.gameCode, table.pays);  // throws for pays that do not fit the game
    std::string text(kHeader);
    text.append("\ngame: ").append(constants::gameName(table.gameCode));
    text.append("\nname: ").append(trimmedName(table.name));
    for (std::size_t i = 0; i < lines.size(); ++i)
        text.append("\n").append(lines[i]).append(": ").append(std::to_string(table.pays[i]));
    text.append("\n");
    return text;
}

PlayerTableReading readPlayerTable(std::string_view text)
{
    if (text.empty())
        return damaged("the entry is empty");
    const std::vector<std::string_view> lines = linesOf(text);
    if (lines[0] != kHeader) {
        if (lines[0].substr(0, kHeaderStem.size()) == kHeaderStem)
            return damaged("the entry is in a newer format (\"" + std::string(lines[0]) + "\")");
        return damaged("the entry is not a pay table");
    }
    if (lines.size() < 3 || text.back() != '\n')
        return damaged("the entry is cut short");
    const auto gameText = valueAfter(lines[1], "game");
    if (!gameText)
        return damaged("the entry does not name its game");
    const constants::GameInfo* game = constants::findGameNamed(*gameText);
    if (!game)
        return damaged("the entry names no game of Quintara (\"" + std::string(*gameText) + "\")");
    const auto name = valueAfter(lines[2], "name");
    if (!name)
        return damaged("the entry has no name");

    PlayerTable table;
    table.gameCode = game->code;
    table.name = trimmedName(*name);
    const std::vector<std::string_view> payLineNames = payLines(game->code);
    if (lines.size() - 3 != payLineNames.size())
        return damaged("the entry has " + std::to_string(lines.size() - 3) + " pay lines where " +
                       std::string(game->name) + " has " + std::to_string(payLineNames.size()));
    std::vector<std::int64_t> wide;
    for (std::size_t i = 0; i < payLineNames.size(); ++i) {
        const auto typed = valueAfter(lines[3 + i], payLineNames[i]);
        if (!typed)
            return damaged("line " + std::to_string(i + 1) + " should be " + std::string(payLineNames[i]) + ", not \"" +
                           std::string(lines[3 + i]) + "\"");
        const PayReading pay = readPay(payLineNames[i], *typed);
        if (!pay.pay)
            return damaged(pay.message);
        table.pays.push_back(*pay.pay);
        wide.push_back(*pay.pay);
    }
    // Only the name's form: a name that a later catalogue or another stored
    // table also has is the caller's to settle, not damage.
    std::vector<TableMessage> messages = checkNameForm(table.name);
    const std::vector<TableMessage> payMessages = checkPays(game->code, wide);
    messages.insert(messages.end(), payMessages.begin(), payMessages.end());
    for (const TableMessage& message : messages) {
        if (message.severity == Severity::Refusal)
            return damaged(message.text);
    }
    PlayerTableReading reading;
    reading.table = std::move(table);
    return reading;
}

}  // namespace paytables
