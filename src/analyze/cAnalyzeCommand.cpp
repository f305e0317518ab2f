#include "analyze/cAnalyzeCommand.h"

#include "analysis/Analysis.h"
#include "cards/CardNames.h"
#include "evaluation/GameCatalogue.h"
#include "paytables/PayTableCheck.h"
#include "paytables/PayVariants.h"
#include "strategy/HoldTable.h"
#include "strategy/Strategy.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <numeric>
#include <optional>
#include <sstream>
#include <stdexcept>

#include <stdio_ext.h>

namespace {

constexpr const char* kProgram = "quintara-analyze";

// A message for the player and the exit status that goes with it.
class cInputError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// An answer that was worked out but could not be written whole.
class cWriteError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// ": No space left on device", or nothing when the system gave no reason.
std::string reason(int error)
{
    return error != 0 ? ": " + std::string(std::strerror(error)) : std::string();
}

std::string lowered(std::string_view text)
{
    std::string out(text);
    for (char& ch : out)
        ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return out;
}

// The game families as the analyzer takes a game: an entry like a designed
// game's, with the family's code, name, deck and rules (and no selector or
// pictures of its own).
const std::array<constants::GameInfo, constants::kFamilies.size()>& familyEntries()
{
    static const auto entries = [] {
        std::array<constants::GameInfo, constants::kFamilies.size()> made{};
        for (std::size_t f = 0; f < made.size(); ++f) {
            const constants::FamilyInfo& family = constants::kFamilies[f];
            made[f] = constants::GameInfo{family.code, family.name, "", "", family.lastCardIndex, "",
                                          family.evaluator, family.adjustment, family.wildDeuces};
        }
        return made;
    }();
    return entries;
}

// Every game the analyzer knows: the designed games in the order of the
// selector row, then the families.
std::vector<const constants::GameInfo*> everyGame()
{
    std::vector<const constants::GameInfo*> games;
    for (const constants::GameInfo& game : constants::kGames)
        games.push_back(&game);
    for (const constants::GameInfo& family : familyEntries())
        games.push_back(&family);
    return games;
}

const constants::GameInfo* gameNamed(std::string_view name)
{
    for (const constants::GameInfo* game : everyGame()) {
        if (lowered(game->name) == lowered(name))
            return game;
    }
    return nullptr;
}

std::string gameList()
{
    std::string list;
    for (const constants::GameInfo* game : everyGame()) {
        if (!list.empty())
            list += ", ";
        list.append("\"").append(game->name).append("\"");
    }
    return list;
}

cInputError unknownGame(std::string_view name)
{
    return cInputError("unknown game \"" + std::string(name) + "\"; the games are " + gameList());
}

std::string jsonString(std::string_view text)
{
    std::string out = "\"";
    for (char ch : text) {
        switch (ch) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\t': out += "\\t"; break;
        default:
            if (static_cast<unsigned char>(ch) < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(ch));
                out += escaped;
            } else {
                out.push_back(ch);
            }
        }
    }
    return out + "\"";
}

std::string fixed(long double value, int decimals)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.*Lf", decimals, value);
    return text;
}

long double ratio(std::int64_t numerator, std::int64_t denominator)
{
    return static_cast<long double>(numerator) / static_cast<long double>(denominator);
}

std::string displayName(const std::string& handName)
{
    return handName.empty() ? "No paying hand" : handName;
}

// The pays of a table as --pays takes them: "800,50,25,...".
std::string payList(std::span<const std::int16_t> pays)
{
    std::string text;
    for (std::size_t i = 0; i < pays.size(); ++i) {
        if (i > 0)
            text.push_back(',');
        text.append(std::to_string(pays[i]));
    }
    return text;
}

struct Request {
    bool help = false;
    bool json = false;
    bool listVariants = false;
    bool strategy = false;                 // --strategy
    std::optional<strategy::Tier> tier;    // --tier short|full
    std::optional<std::string> holdTable;  // --hold-table FILE
    std::optional<std::string> game;       // --game NAME
    std::optional<std::string> variant;    // --variant NAME
    std::optional<std::string> pays;       // --pays P1,P2,...
    std::optional<int> hands;              // --hands N: the variance of a deal on N hands
    std::optional<std::int16_t> credits;   // --credits N: the table as it pays at a bet of N
    std::vector<std::string> words;        // [GAME] C1 .. C5
};

// Reads "--name VALUE" or "--name=VALUE" at args[i]; false when args[i] is
// another option.
bool optionValue(const std::vector<std::string>& args, std::size_t& i, std::string_view name, std::string_view needs,
                 std::optional<std::string>& into)
{
    const std::string& arg = args[i];
    const std::string withEquals = std::string(name) + "=";
    std::string value;
    if (arg == name) {
        if (i + 1 >= args.size())
            throw cInputError(std::string(name) + " needs " + std::string(needs));
        value = args[++i];
    } else if (arg.rfind(withEquals, 0) == 0) {
        value = arg.substr(withEquals.size());
    } else {
        return false;
    }
    if (into)
        throw cInputError(std::string(name) + " is given twice");
    into = value;
    return true;
}

Request readArguments(const std::vector<std::string>& args)
{
    Request request;
    std::optional<std::string> tierText;
    std::optional<std::string> handsText;
    std::optional<std::string> creditsText;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            request.help = true;
        } else if (arg == "--json") {
            request.json = true;
        } else if (arg == "--list-variants") {
            request.listVariants = true;
        } else if (arg == "--strategy") {
            request.strategy = true;
        } else if (optionValue(args, i, "--tier", "short or full", tierText)) {
            request.tier = strategy::tierNamed(*tierText);
            if (!request.tier)
                throw cInputError("--tier is short or full, not \"" + *tierText + "\"");
        } else if (optionValue(args, i, "--hands", "1, 3, 5 or 10", handsText)) {
            if (*handsText != "1" && *handsText != "3" && *handsText != "5" && *handsText != "10")
                throw cInputError("--hands is 1, 3, 5 or 10, not \"" + *handsText + "\"");
            request.hands = std::stoi(*handsText);
        } else if (optionValue(args, i, "--credits", "1, 2, 3, 4 or 5", creditsText)) {
            if (creditsText->size() != 1 || (*creditsText)[0] < '1' || (*creditsText)[0] > '5')
                throw cInputError("--credits is 1, 2, 3, 4 or 5, not \"" + *creditsText + "\"");
            request.credits = static_cast<std::int16_t>((*creditsText)[0] - '0');
        } else if (optionValue(args, i, "--hold-table", "the name of the file to write", request.holdTable)) {
            if (request.holdTable->empty())
                throw cInputError("--hold-table needs the name of the file to write");
        } else if (optionValue(args, i, "--game", "the name of a game; the games are " + gameList(), request.game) ||
                   optionValue(args, i, "--variant", "the name of a pay table (see --list-variants)", request.variant) ||
                   optionValue(args, i, "--pays", "the pays per credit, one per line of the game's pay table, "
                                                  "separated by commas",
                               request.pays)) {
        } else if (arg.size() > 1 && arg[0] == '-' && !std::isdigit(static_cast<unsigned char>(arg[1]))) {
            throw cInputError("unknown option \"" + arg + "\" (see --help)");
        } else {
            request.words.push_back(arg);
        }
    }
    return request;
}

// The table a request plays: the game's designed table (a family's first
// table), a variant of the catalogue, one of the player's own tables stored
// by the game, or the pays given; at five credits or as it pays at the bet
// of --credits.
struct Table {
    const constants::GameInfo* info = nullptr;
    cGame game;
    std::string variantName;  // the catalogue's name; empty for a table of one's own
    std::string ownName;      // the name of the player's stored table it is; empty for none
    std::optional<std::int16_t> credits;  // --credits
};

// The player's own tables as the game stores them, read once, when first
// asked for; what could not be read is noted on the error stream.
class cOwnTables {
public:
    cOwnTables(const cAnalyzeCommand::PlayerTablesSource& source, std::ostream& err) : m_source(source), m_err(err) {}

    std::vector<const paytables::PlayerTable*> ofGame(std::int32_t gameCode)
    {
        read();
        std::vector<const paytables::PlayerTable*> found;
        for (const paytables::PlayerTable& table : m_read.tables) {
            if (table.gameCode == gameCode)
                found.push_back(&table);
        }
        return found;
    }

    // The first stored table of the game with the name, in any capitals;
    // the Pay Tables window lists them in that order.
    const paytables::PlayerTable* find(std::int32_t gameCode, std::string_view name)
    {
        for (const paytables::PlayerTable* table : ofGame(gameCode)) {
            if (lowered(trimmed(table->name)) == lowered(trimmed(name)))
                return table;
        }
        return nullptr;
    }

    // Where they were read from; empty without a source.
    const std::string& file()
    {
        read();
        return m_read.file;
    }

private:
    static std::string_view trimmed(std::string_view text)
    {
        while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
            text.remove_prefix(1);
        while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
            text.remove_suffix(1);
        return text;
    }

    void read()
    {
        if (m_done || !m_source)
            return;
        m_done = true;
        m_read = m_source();
        for (const std::string& note : m_read.notes)
            m_err << kProgram << ": note: " << note << "\n";
    }

    const cAnalyzeCommand::PlayerTablesSource& m_source;
    std::ostream& m_err;
    bool m_done = false;
    cAnalyzeCommand::PlayerTables m_read;
};

std::vector<std::int16_t> readPays(const constants::GameInfo& game, const std::string& text, std::ostream& err)
{
    const std::vector<std::string_view> lines = paytables::payLines(game.code);
    std::vector<std::string> fields;
    std::string field;
    std::istringstream in(text);
    while (std::getline(in, field, ','))
        fields.push_back(field);
    if (!text.empty() && text.back() == ',')
        fields.emplace_back();
    if (fields.size() != lines.size()) {
        std::string names;
        for (std::string_view line : lines)
            names += (names.empty() ? "" : ", ") + std::string(line);
        throw cInputError("--pays gives " + std::to_string(fields.size()) + " pays, but " + std::string(game.name) +
                          " pays " + std::to_string(lines.size()) + " lines: " + names);
    }
    std::vector<std::int16_t> pays;
    std::vector<std::int64_t> wide;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const paytables::PayReading reading = paytables::readPay(lines[i], fields[i]);
        if (!reading.pay)
            throw cInputError(reading.message);
        pays.push_back(*reading.pay);
        wide.push_back(*reading.pay);
    }
    std::string refusals;
    for (const paytables::TableMessage& message : paytables::checkPays(game.code, wide)) {
        if (message.severity == paytables::Severity::Refusal)
            refusals += (refusals.empty() ? "" : " ") + message.text;
        else
            err << kProgram << ": warning: " << message.text << "\n";
    }
    if (!refusals.empty())
        throw cInputError(refusals);
    return pays;
}

Table tableOf(const constants::GameInfo& info, const Request& request, cOwnTables& own, std::ostream& err)
{
    Table table;
    table.info = &info;
    if (request.variant && request.pays)
        throw cInputError("give either --variant or --pays, not both");
    // The game as it pays at the bet of --credits.
    const auto atCredits = [&](Table chosen) {
        chosen.credits = request.credits;
        if (request.credits)
            chosen.game = chosen.game.atBet(*request.credits);
        return chosen;
    };
    if (request.pays) {
        // The royal is paid as the known table with these pays pays it, and
        // a table of one's own pays it as casinos do: in full at five credits.
        const std::vector<std::int16_t> pays = readPays(info, *request.pays, err);
        bool fiveCreditRoyal = true;
        for (const paytables::PayVariant* v : paytables::variantsOf(info.code)) {
            if (std::equal(v->pays.begin(), v->pays.end(), pays.begin(), pays.end()))
                fiveCreditRoyal = v->fiveCreditRoyal();
        }
        table.game = paytables::gameWith(info.code, pays, fiveCreditRoyal);
        if (const paytables::PayVariant* known = paytables::variantOf(info.code, table.game))
            table.variantName = std::string(known->name);
        return atCredits(table);
    }
    const paytables::PayVariant* variant = request.variant ? paytables::findVariant(info.code, *request.variant)
                                                           : &paytables::defaultVariant(info.code);
    // The catalogue's names come first, as in the game's Pay Tables window.
    if (!variant) {
        if (const paytables::PlayerTable* stored = own.find(info.code, *request.variant)) {
            table.game = stored->game();
            table.ownName = stored->name;
            if (const paytables::PayVariant* known = paytables::variantOf(info.code, table.game))
                table.variantName = std::string(known->name);
            return atCredits(table);
        }
    }
    if (!variant) {
        std::string names;
        for (const paytables::PayVariant* v : paytables::variantsOf(info.code))
            names += (names.empty() ? "\"" : ", \"") + std::string(v->name) + "\"";
        std::string yours;
        for (const paytables::PlayerTable* stored : own.ofGame(info.code))
            yours += (yours.empty() ? "\"" : ", \"") + stored->name + "\"";
        if (!yours.empty())
            yours = ", and your own " + yours;
        else if (!own.file().empty())
            yours = ", and none of your own in \"" + own.file() + "\"";
        throw cInputError(std::string(info.name) + " has no pay table named \"" + *request.variant +
                          "\"; its tables are " + names + yours + " (or give the pays with --pays)");
    }
    table.game = paytables::gameOf(*variant);
    table.variantName = std::string(variant->name);
    return atCredits(table);
}

// "Jacks or Better (9/6)", "Jacks or Better (own pay table)", "Jacks or
// Better (Riverside, your own table)", "Jacks or Better (8/5) at 1 credit".
std::string tableTitle(const Table& table)
{
    std::string title = std::string(table.info->name) + " (";
    if (!table.ownName.empty())
        title += table.ownName + ", your own table)";
    else
        title += (table.variantName.empty() ? "own pay table" : table.variantName) + ")";
    if (table.credits)
        title += " at " + std::to_string(*table.credits) + (*table.credits == 1 ? " credit" : " credits");
    return title;
}

std::string jsonTable(const Table& table)
{
    std::string text = "\"variant\": " + (table.variantName.empty() ? std::string("null") : jsonString(table.variantName));
    if (!table.ownName.empty())
        text += ", \"own table\": " + jsonString(table.ownName);
    if (table.credits)
        text += ", \"credits\": " + std::to_string(*table.credits);
    text += ", \"pays\": {";
    const std::vector<std::int16_t> pays = paytables::paysOf(table.info->code, table.game.payTable);
    const std::vector<std::string_view> lines = paytables::payLines(table.info->code);
    for (std::size_t i = 0; i < lines.size(); ++i)
        text += (i ? ", " : "") + jsonString(lines[i]) + ": " + std::to_string(pays[i]);
    return text + "}";
}

void printReturns(const std::vector<Table>& tables, bool json, std::optional<int> hands, std::ostream& out)
{
    if (json)
        out << "{\"games\": [";
    bool first = true;
    for (const Table& table : tables) {
        // Each game's tables are dropped before the next game's are built.
        const auto classes = std::make_shared<const analysis::cPayClasses>(table.game);
        const analysis::cGameTables analysisTables(classes);
        const analysis::GameReturn result = analysis::computeGameReturn(analysisTables);
        const long double rate = ratio(result.numerator, result.denominator);
        if (json) {
            out << (first ? "" : ", ") << "{\"game\": " << jsonString(table.info->name) << ", " << jsonTable(table)
                << ", \"return\": " << fixed(rate, 10) << ", \"variance\": " << fixed(result.variance, 6)
                << ", \"standard deviation\": " << fixed(result.standardDeviation, 6)
                << ", \"covariance\": " << fixed(result.covariance, 6);
            if (hands)
                out << ", \"hands\": " << *hands << ", \"variance per deal\": "
                    << fixed(analysis::varianceOfDeal(result, *hands), 6);
            out << ", \"probabilities\": {";
            bool firstHand = true;
            std::string nothing = "0";
            for (const analysis::HandChance& hand : result.hands) {
                const std::string p = fixed(ratio(hand.numerator, result.chanceDenominator), 12);
                if (hand.name.empty()) {
                    nothing = p;
                    continue;
                }
                out << (firstHand ? "" : ", ") << jsonString(hand.name) << ": " << p;
                firstHand = false;
            }
            out << "}, \"no paying hand\": " << nothing << "}";
        } else {
            out << (first ? "" : "\n") << tableTitle(table) << "  " << fixed(rate * 100, 4) << " %\n";
            out << "  variance " << fixed(result.variance, 4) << ", standard deviation "
                << fixed(result.standardDeviation, 4) << " per credit bet; covariance of two hands of one deal "
                << fixed(result.covariance, 4) << "\n";
            if (hands)
                out << "  " << *hands << (*hands == 1 ? " hand" : " hands") << " per deal: variance per deal "
                    << fixed(analysis::varianceOfDeal(result, *hands), 4) << " (" << *hands << " x "
                    << fixed(result.variance, 4) << " + " << *hands * (*hands - 1) << " x "
                    << fixed(result.covariance, 4) << ") per credit bet on each hand\n";
            // The names in one column, as wide as the longest needs.
            int width = 26;
            for (const analysis::HandChance& hand : result.hands)
                width = std::max(width, static_cast<int>(displayName(hand.name).size()));
            for (const analysis::HandChance& hand : result.hands) {
                const long double p = ratio(hand.numerator, result.chanceDenominator);
                const std::string pays =
                    hand.name.empty() ? "" : "pays " + std::to_string(table.game.payTable.perCredit(hand.name));
                char line[200];
                std::snprintf(line, sizeof line, "  %-*s %-10s %12.10Lf", width, displayName(hand.name).c_str(),
                              pays.c_str(), p);
                out << line;
                if (p > 0)
                    out << "   1 in " << fixed(1 / p, p < 0.01L ? 0 : 2);
                out << "\n";
            }
        }
        first = false;
    }
    if (json)
        out << "]}\n";
}

void printVariants(const std::vector<const constants::GameInfo*>& games, bool json, cOwnTables& own,
                   std::ostream& out)
{
    if (json)
        out << "{\"games\": [";
    for (std::size_t g = 0; g < games.size(); ++g) {
        const constants::GameInfo& game = *games[g];
        const std::vector<std::string_view> lines = paytables::payLines(game.code);
        if (json) {
            out << (g ? ", " : "") << "{\"game\": " << jsonString(game.name) << ", \"lines\": [";
            for (std::size_t i = 0; i < lines.size(); ++i)
                out << (i ? ", " : "") << jsonString(lines[i]);
            out << "], \"variants\": [";
            bool first = true;
            for (const paytables::PayVariant* v : paytables::variantsOf(game.code)) {
                out << (first ? "" : ", ") << "{\"name\": " << jsonString(v->name)
                    << ", \"designed\": " << (v->designed ? "true" : "false") << ", \"pays\": [";
                for (std::size_t i = 0; i < v->pays.size(); ++i)
                    out << (i ? ", " : "") << v->pays[i];
                out << "], \"note\": " << jsonString(v->note)
                    << ", \"five-credit royal\": " << (v->fiveCreditRoyal() ? "true" : "false") << "}";
                first = false;
            }
            out << "], \"own tables\": [";
            first = true;
            for (const paytables::PlayerTable* t : own.ofGame(game.code)) {
                out << (first ? "" : ", ") << "{\"name\": " << jsonString(t->name) << ", \"pays\": [";
                for (std::size_t i = 0; i < t->pays.size(); ++i)
                    out << (i ? ", " : "") << t->pays[i];
                out << "]}";
                first = false;
            }
            out << "]}";
            continue;
        }
        out << (g ? "\n" : "") << game.name << ": ";
        for (std::size_t i = 0; i < lines.size(); ++i)
            out << (i ? ", " : "") << lines[i];
        out << "\n";
        for (const paytables::PayVariant* v : paytables::variantsOf(game.code)) {
            char line[200];
            std::snprintf(line, sizeof line, "  %-13s %-34s ", std::string(v->name).c_str(), payList(v->pays).c_str());
            out << line << (v->designed && v->name != "as designed" ? "the designed table; " : "") << v->note << "\n";
        }
        for (const paytables::PlayerTable* t : own.ofGame(game.code)) {
            char line[400];
            std::snprintf(line, sizeof line, "  %-13s %-34s ", t->name.c_str(), payList(t->pays).c_str());
            out << line << "your own table\n";
        }
    }
    if (json)
        out << "]}\n";
}

std::string notACard(const std::string& word)
{
    return "\"" + word +
           "\" is not a card: write the rank A, K, Q, J, T (or 10), 9 to 2 and the suit s, h, d or c, as in As, "
           "Td, 10h, 2c (deuces also where they are wild); the joker as Jk and the second joker as Jk2; or the "
           "picture names 1s to 13c, 15j and 16j";
}

void printDeal(const Table& table, const std::vector<std::string>& cardWords, bool json, std::ostream& out)
{
    const constants::GameInfo& game = *table.info;
    if (cardWords.size() != 5) {
        throw cInputError("a deal is five cards after the game name; " + std::to_string(cardWords.size()) +
                          (cardWords.size() == 1 ? " card is" : " cards are") + " given");
    }
    std::array<std::int16_t, 5> deal{};
    // The answer writes each card as the player wrote it: As stays As, Td
    // Td, 10d 10d, kh kh.
    std::vector<std::string> names;
    for (std::size_t i = 0; i < 5; ++i) {
        const std::string& word = cardWords[i];
        const auto position = constants::readCard(word);
        if (!position)
            throw cInputError(notACard(word));
        const std::string name = constants::cardName(*position, constants::CardNameForm::Written);
        if (*position > game.lastCardIndex) {
            throw cInputError("there is no " + (name == word ? name : word + " (" + name + ")") + " in the deck of " +
                              std::string(game.name));
        }
        const auto earlier = std::find(deal.begin(), deal.begin() + static_cast<std::ptrdiff_t>(i), *position);
        if (earlier != deal.begin() + static_cast<std::ptrdiff_t>(i)) {
            const std::string& before = names[static_cast<std::size_t>(earlier - deal.begin())];
            throw cInputError("card " + word + " is given twice" + (before == word ? "" : " (as " + before + " before)"));
        }
        names.push_back(word);
        deal[i] = *position;
    }

    const auto values = analysis::holdValues(table.game, deal);
    const auto heldCards = [&](std::uint8_t held) {
        std::vector<std::string> cards;
        for (std::size_t i = 0; i < 5; ++i) {
            if (held & (1u << i))
                cards.push_back(names[i]);
        }
        return cards;
    };
    const auto exact = [](const analysis::HoldValue& v) {
        const std::int64_t g = std::gcd(v.total, v.denominator);
        return std::to_string(v.total / g) + "/" + std::to_string(v.denominator / g);
    };

    if (json) {
        out << "{\"game\": " << jsonString(game.name) << ", " << jsonTable(table) << ", \"cards\": [";
        for (std::size_t i = 0; i < names.size(); ++i)
            out << (i ? ", " : "") << jsonString(names[i]);
        out << "], \"holds\": [";
        for (std::size_t h = 0; h < values.size(); ++h) {
            const auto cards = heldCards(values[h].held);
            out << (h ? ", " : "") << "{\"hold\": [";
            for (std::size_t i = 0; i < cards.size(); ++i)
                out << (i ? ", " : "") << jsonString(cards[i]);
            out << "], \"ev\": " << fixed(ratio(values[h].total, values[h].denominator), 9)
                << ", \"exact\": " << jsonString(exact(values[h])) << ", \"rank\": " << values[h].rank << "}";
        }
        out << "]}\n";
        return;
    }

    out << tableTitle(table) << ":";
    for (const std::string& name : names)
        out << " " << name;
    out << "\n rank  expected return  hold\n";
    for (const analysis::HoldValue& v : values) {
        std::string cards;
        for (const std::string& card : heldCards(v.held))
            cards += (cards.empty() ? "" : " ") + card;
        char line[64];
        std::snprintf(line, sizeof line, "%5d  %15s  ", v.rank, fixed(ratio(v.total, v.denominator), 6).c_str());
        out << line << (cards.empty() ? "(draw five)" : cards) << "\n";
    }
    out << "Expected credits back per credit bet" << (table.credits ? " at this bet" : " at five credits")
        << "; holds of equal rank are worth exactly the same.\n";
}

void printStrategy(const Table& table, strategy::Tier tier, const std::optional<std::string>& holdTable, bool json,
                   std::ostream& out)
{
    const constants::GameInfo& game = *table.info;
    // The file is made first: a name that cannot be made is told at once,
    // not after the chart's second of work.
    std::ofstream file;
    if (holdTable) {
        file.open(*holdTable, std::ios::binary | std::ios::trunc);
        if (!file)
            throw cInputError("cannot write the hold table to \"" + *holdTable + "\"" + reason(errno));
    }
    const auto tables = strategy::tablesOf(table.game);
    const strategy::cDealSet deals(tables);
    const auto charts = strategy::generateCharts(deals, tableTitle(table));
    const strategy::cStrategyChart& chart = charts[tier == strategy::Tier::Short ? 0 : 1];

    std::int64_t written = 0;
    if (holdTable) {
        errno = 0;
        written = strategy::writeHoldTable(file, deals, chart.patterns());
        file.close();
        if (!file)
            throw cWriteError("the hold table could not be written to \"" + *holdTable + "\"" + reason(errno));
    }
    const auto exact = [](std::int64_t n, std::int64_t d) {
        const std::int64_t g = std::gcd(n, d);
        return std::to_string(n / g) + "/" + std::to_string(d / g);
    };

    if (json) {
        out << "{\"game\": " << jsonString(game.name) << ", " << jsonTable(table)
            << ", \"tier\": " << jsonString(strategy::tierName(tier))
            << ", \"return\": " << fixed(ratio(chart.total, chart.denominator), 10)
            << ", \"exact return\": " << jsonString(exact(chart.total, chart.denominator))
            << ", \"perfect return\": " << fixed(ratio(chart.perfectTotal, chart.denominator), 10)
            << ", \"cost points\": " << fixed(static_cast<long double>(chart.costPoints()), 6)
            << ", \"cost credits per 1000 hands\": " << fixed(static_cast<long double>(chart.costPer1000Hands()), 3)
            << ", \"lines\": [";
        for (std::size_t i = 0; i < chart.lines.size(); ++i) {
            out << (i ? ", " : "") << "{\"line\": " << i + 1 << ", \"name\": " << jsonString(chart.lines[i].name)
                << ", \"pattern\": " << jsonString(strategy::encodePattern(chart.lines[i].pattern))
                << ", \"frequency\": " << fixed(static_cast<long double>(chart.frequency(i)), 10) << "}";
        }
        out << "]";
        if (holdTable)
            out << ", \"hold table\": {\"file\": " << jsonString(*holdTable) << ", \"deals\": " << written << "}";
        out << "}\n";
        return;
    }

    out << tableTitle(table) << ", " << strategy::tierName(tier) << " chart: " << chart.lines.size()
        << (chart.lines.size() == 1 ? " line\n" : " lines\n");
    out << "Return " << fixed(ratio(chart.total, chart.denominator) * 100, 4) << " % with the chart, "
        << fixed(ratio(chart.perfectTotal, chart.denominator) * 100, 4) << " % with perfect play: the chart costs "
        << fixed(static_cast<long double>(chart.costPoints()), 4) << " points, "
        << fixed(static_cast<long double>(chart.costPer1000Hands()), 2) << " credits per 1,000 hands at 5 credits.\n\n";
    out << " line  hold                                                          decides\n";
    for (std::size_t i = 0; i < chart.lines.size(); ++i) {
        char line[256];
        std::snprintf(line, sizeof line, "%5zu  %-60s %9s %%\n", i + 1, chart.lines[i].name.c_str(),
                      fixed(static_cast<long double>(chart.frequency(i)) * 100, 4).c_str());
        out << line;
    }
    out << "\nThe first line that some hold of the deal fits decides; when several holds fit it, keep the one\n"
           "with the lower cards. \"decides\" is how often the line decides the hand.\n";
    if (holdTable)
        out << "Hold table: " << written << " deals written to " << *holdTable << "\n";
}

// A game's pay lines in the order --pays takes them, for the help: the
// game's name, then the lines separated by slashes (names hold commas),
// wrapped within 78 columns.
std::string lineOrder(const constants::GameInfo& game)
{
    std::string text = "  " + std::string(game.name) + ":\n";
    std::string line = "    ";
    const std::vector<std::string_view> lines = paytables::payLines(game.code);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string word = std::string(lines[i]) + (i + 1 < lines.size() ? " /" : "");
        if (line.size() > 4 && line.size() + 1 + word.size() > 78) {
            text += line + "\n";
            line = "    ";
        }
        line += (line.size() > 4 ? " " : "") + word;
    }
    return text + line + "\n";
}

}  // namespace

std::string cAnalyzeCommand::usage()
{
    std::ostringstream text;
    text << "Usage:\n"
            "  quintara-analyze [--json] [--game GAME [--variant NAME | --pays P1,P2,...]]\n"
            "  quintara-analyze [--json] --hands N [--game GAME [--variant NAME | --pays P1,P2,...]]\n"
            "  quintara-analyze [--json] [--variant NAME | --pays P1,P2,...] GAME C1 C2 C3 C4 C5\n"
            "  quintara-analyze [--json] --game GAME [--variant NAME | --pays P1,P2,...] C1 C2 C3 C4 C5\n"
            "  quintara-analyze [--json] --list-variants [--game GAME]\n"
            "  quintara-analyze --strategy --game GAME [--variant NAME | --pays P1,P2,...]\n"
            "                   [--tier short|full] [--json] [--hold-table FILE]\n"
            "Each form but --list-variants also takes --credits N.\n"
            "\n"
            "The exact strategy of Quintara's video-poker games, for the designed pay\n"
            "tables, the known variants of each game and any table of your own.\n"
            "\n"
            "Without cards, prints the return of each designed game (of --game's game,\n"
            "which may be a family) under optimal play (the credits\n"
            "paid back per credit bet at five credits, over every possible deal with\n"
            "its best hold), the variance and standard deviation\n"
            "of one hand's pay per credit bet under that play, the covariance of the\n"
            "pays of two hands dealt the same cards and held alike, and how often each\n"
            "final hand comes up.\n"
            "--game limits the list to one game. --hands N (1, 3, 5 or 10) adds the\n"
            "variance of a deal played on N hands of one credit each, whose held cards\n"
            "are shared: N x variance + N x (N - 1) x covariance.\n"
            "\n"
            "With a game and five dealt cards, prints the 32 ways to hold them, best\n"
            "first, with the exact expected return of each over every possible draw.\n"
            "Holds of equal value share a rank; among them the one keeping more cards\n"
            "comes first, then the one more likely to end in the higher hands of the\n"
            "pay table, then the one whose first differing card comes first.\n"
            "\n"
            "With --strategy, prints a strategy chart for the game: hold patterns in\n"
            "order (\"4 to a Royal Flush\", \"High Pair\", ...), the first that fits\n"
            "some hold of the deal deciding, with the chart's exact return over every\n"
            "possible deal, what it costs against perfect play, and how often each\n"
            "line decides the hand. The short chart is the one to learn first; the\n"
            "full one (the default) plays within a few hundredths of a point of\n"
            "perfect play. --hold-table writes, for every possible deal of the game's\n"
            "deck once, the hold the chart picks: a line \"C1 C2 C3 C4 C5 MASK\" per\n"
            "deal, MASK 0 to 31 with bit i set when the i-th card of the line is kept.\n"
            "\n"
            "GAME is a game's name as the window shows it, in any capitals, in quotes\n"
            "when it has spaces: ";
    text << gameList() << ".\n"
            "\n"
            "The last five are the games of today's casino floors played with the deck\n"
            "of a designed game: Bonus Poker Deluxe and Aces and Faces with Bonus\n"
            "Poker's, Double Double and Triple Double Bonus Poker with Double Bonus\n"
            "Poker's, Loose Deuces with Deuces Wild's.\n"
            "\n"
            "The pay table is the game's designed one (a family's first known table)\n"
            "unless --variant names one of the game's known tables (--list-variants\n"
            "shows them, with their pays) or --pays gives the pays per credit at five\n"
            "credits, one whole number from 0 to 10,000 for each line of the game's\n"
            "table, top to bottom, in the order the return of --game GAME lists the\n"
            "hands. For 8/5 Jacks or Better:\n"
            "  --pays 800,50,25,8,5,4,3,2,1\n"
            "--variant also names the tables you made in the game's Pay Tables window,\n"
            "in any capitals (a known table of the same name comes first, as in the\n"
            "game). They are read from the game's settings file,\n"
            "~/.config/Quintara/Daravu16 Runtime Certificate.ini (under\n"
            "$XDG_CONFIG_HOME when set), which is only read: never written, never\n"
            "locked, so the game may run meanwhile.\n"
            "A hand may not pay less than a hand below it, except where real machines\n"
            "do so (flush against full house or straight, the top hands of wild and\n"
            "bonus games), which draws a warning. The lines of each game, in order:\n";
    for (const constants::GameInfo* game : everyGame())
        text << lineOrder(*game);
    text << "\n"
            "Every pay is per credit, as at five credits. The designed tables pay each\n"
            "line alike at every bet; every other known table, and a table given with\n"
            "--pays that is none of the designed ones, pays the royal flush as casinos\n"
            "do: 800 per credit (4,000) at five credits, 250 per credit below five.\n"
            "--credits N (1 to 5) values the table as it pays at a bet of N credits:\n"
            "the return, the holds of a deal and the chart at that bet.\n"
            "\n"
            "Cards are written as players write them, in any capitals: the rank A, K,\n"
            "Q, J, T (or 10), 9 to 2 and the suit s, h, d or c, as in As Kh Td 9c 2s;\n"
            "deuces are 2s, 2h, 2d, 2c also in the games where they are wild. The joker\n"
            "is Jk (Joker Poker, Double Joker Poker, Deuces and Joker), the second\n"
            "joker Jk2 (Double Joker Poker). The names of the card pictures are read\n"
            "too: the value 1 (ace) to 13 (king) and the suit, as in 1s, 10h, 13c, and\n"
            "15j and 16j for the jokers. The answer writes each card as it was given:\n"
            "As Kh Td in, As Kh Td out; 10d stays 10d and 1s stays 1s.\n"
            "\n"
            "Options:\n"
            "  --json            print one JSON object instead of text\n"
            "  --game GAME       only this game's return (or, with cards, this game's deal)\n"
            "  --variant NAME    a known pay table of the game, such as 9/6 or \"not so ugly\",\n"
            "                    or one of your own made in the game\n"
            "  --pays P1,P2,...  a pay table of your own, one pay per credit per line\n"
            "  --hands N         also the variance per deal on N hands (1, 3, 5 or 10)\n"
            "  --credits N       the table as it pays at a bet of N credits (1 to 5; 5 is\n"
            "                    the default)\n"
            "  --list-variants   the known pay tables of every game (or of --game's), and\n"
            "                    your own\n"
            "  --strategy        the game's strategy chart\n"
            "  --tier TIER       short or full (the default) chart\n"
            "  --hold-table FILE\n"
            "                    also write the chart's hold for every deal to FILE\n"
            "  -h, --help        print this help\n"
            "\n"
            "Examples:\n"
            "  quintara-analyze --game \"Jacks or Better\"\n"
            "  quintara-analyze --game \"Jacks or Better\" --variant 8/5\n"
            "  quintara-analyze --json --game \"Jacks or Better\" --pays 800,50,25,8,5,4,3,2,1\n"
            "  quintara-analyze \"Deuces Wild\" 2s 2h 7c 8c Kd\n"
            "  quintara-analyze --variant \"not so ugly\" \"Deuces Wild\" 2s 2h 7c 8c Kd\n"
            "  quintara-analyze --json \"joker poker\" Jk Ah Kh Qh 3c\n"
            "  quintara-analyze --list-variants --game \"Double Bonus Poker\"\n"
            "  quintara-analyze --game \"Double Double Bonus Poker\" --variant 9/6\n"
            "  quintara-analyze --credits 4 --game \"Bonus Poker Deluxe\" --variant 8/6\n"
            "  quintara-analyze --strategy --tier short --game \"Jacks or Better\"\n"
            "  quintara-analyze --strategy --game \"Jacks or Better\" --variant 8/5\n"
            "\n"
            "Exit status: 0 on success, 2 for an unknown game, option or pay table, pays\n"
            "that are not whole numbers from 0 to 10,000 or that pay a hand less than a\n"
            "hand below it, a malformed, repeated or missing card, a card the game's\n"
            "deck does not have, or a hold table file that cannot be made; 1 when the\n"
            "analysis itself fails or its answer (the output or the hold table) cannot\n"
            "be written.\n";
    return text.str();
}

int cAnalyzeCommand::run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    try {
        const Request request = readArguments(args);
        cOwnTables own(m_playerTables, err);
        if (request.help) {
            out << usage();
            return kOk;
        }
        if (!request.strategy && (request.tier || request.holdTable))
            throw cInputError(std::string(request.tier ? "--tier" : "--hold-table") + " goes with --strategy");
        const constants::GameInfo* chosen = nullptr;
        if (request.game) {
            chosen = gameNamed(*request.game);
            if (!chosen) {
                // --game Jacks or Better: the shell split the name into words.
                std::string joined = *request.game;
                for (std::size_t k = 0; k < request.words.size() && k < 3; ++k) {
                    joined += " " + request.words[k];
                    if (const constants::GameInfo* game = gameNamed(joined)) {
                        throw cInputError("a game's name is one argument: put it in quotes, as in --game \"" +
                                          std::string(game->name) + "\"");
                    }
                }
                throw unknownGame(*request.game);
            }
        }

        if (request.hands && (request.strategy || request.listVariants || !request.words.empty()))
            throw cInputError("--hands goes with a game's return, without cards, --strategy or --list-variants");
        if (request.listVariants) {
            if (!request.words.empty() || request.variant || request.pays || request.strategy)
                throw cInputError("--list-variants takes only --game and --json");
            if (request.credits)
                throw cInputError("--list-variants takes only --game and --json");
            std::vector<const constants::GameInfo*> games;
            for (const constants::GameInfo* game : everyGame()) {
                if (!chosen || chosen == game)
                    games.push_back(game);
            }
            printVariants(games, request.json, own, out);
            return kOk;
        }

        if (request.strategy) {
            if (!chosen)
                throw cInputError("--strategy needs --game GAME; the games are " + gameList());
            if (!request.words.empty())
                throw cInputError("--strategy makes a game's chart and takes no cards");
            printStrategy(tableOf(*chosen, request, own, err), request.tier.value_or(strategy::Tier::Full),
                          request.holdTable, request.json, out);
            return kOk;
        }

        if (chosen) {
            const Table table = tableOf(*chosen, request, own, err);
            if (request.words.empty())
                printReturns({table}, request.json, request.hands, out);
            else
                printDeal(table, request.words, request.json, out);
            return kOk;
        }
        if (request.words.empty()) {
            if (request.variant || request.pays)
                throw cInputError(std::string(request.variant ? "--variant" : "--pays") +
                                  " needs a game: give --game GAME, or the game before the cards");
            std::vector<Table> tables;
            for (const constants::GameInfo& game : constants::kGames)
                tables.push_back(tableOf(game, request, own, err));
            printReturns(tables, request.json, request.hands, out);
            return kOk;
        }
        // The game's name, also when its words came as separate arguments.
        const constants::GameInfo* game = nullptr;
        std::size_t used = 0;
        std::string joined;
        for (std::size_t k = 0; k < request.words.size() && k < 4 && !game; ++k) {
            joined += (k ? " " : "") + request.words[k];
            game = gameNamed(joined);
            used = k + 1;
        }
        if (!game)
            throw unknownGame(request.words[0]);
        printDeal(tableOf(*game, request, own, err),
                  std::vector<std::string>(request.words.begin() + static_cast<std::ptrdiff_t>(used), request.words.end()),
                  request.json, out);
        return kOk;
    } catch (const cInputError& e) {
        err << kProgram << ": " << e.what() << "\n";
        return kBadInput;
    } catch (const cWriteError& e) {
        err << kProgram << ": " << e.what() << "\n";
        return kFailed;
    } catch (const std::exception& e) {
        err << kProgram << ": the analysis failed: " << e.what() << "\n";
        return kFailed;
    }
}

int cAnalyzeCommand::finishOutput(int status, std::ostream& out, std::FILE* file, std::ostream& err)
{
    out.flush();
    bool failed = !out;
    int error = 0;
    if (std::fflush(file) != 0 || std::ferror(file)) {
        failed = true;
        error = errno;
    }
    // What is still buffered when the flush failed; a closed descriptor
    // with nothing to write is not worth a word.
    const bool pending = __fpending(file) > 0;
    errno = 0;
    if (std::fclose(file) != 0 && (failed || pending || errno != EBADF)) {
        failed = true;
        if (error == 0)
            error = errno;
    }
    if (!failed)
        return status;
    err << kProgram << ": the output could not be written";
    if (error != 0)
        err << ": " << std::strerror(error);
    err << "\n";
    return kFailed;
}
