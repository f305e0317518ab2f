#include "analyze/cAnalyzeCommand.h"

#include "analysis/Analysis.h"
#include "cards/CardNames.h"
#include "evaluation/GameCatalogue.h"
#include "strategy/HoldTable.h"
#include "strategy/Strategy.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>
#include <numeric>
#include <optional>
#include <sstream>
#include <stdexcept>

namespace {

constexpr const char* kProgram = "quintara-analyze";

// A message for the player and the exit status that goes with it.
class cInputError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

std::string lowered(std::string_view text)
{
    std::string out(text);
    for (char& ch : out)
        ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return out;
}

const constants::GameInfo* gameNamed(std::string_view name)
{
    for (const constants::GameInfo& game : constants::kGames) {
        if (lowered(game.name) == lowered(name))
            return &game;
    }
    return nullptr;
}

std::string gameList()
{
    std::string list;
    for (const constants::GameInfo& game : constants::kGames) {
        if (!list.empty())
            list += ", ";
        list.append("\"").append(game.name).append("\"");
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

struct Request {
    bool help = false;
    bool json = false;
    bool strategy = false;                // --strategy
    std::optional<strategy::Tier> tier;   // --tier short|full
    std::optional<std::string> holdTable; // --hold-table FILE
    std::optional<std::string> onlyGame;  // --game NAME
    std::vector<std::string> words;       // GAME C1 .. C5
};

// The value of an option given as "--name VALUE" or "--name=VALUE".
std::optional<std::string> optionValue(const std::vector<std::string>& args, std::size_t& i, std::string_view name,
                                       std::string_view needs)
{
    const std::string& arg = args[i];
    if (arg == name) {
        if (i + 1 >= args.size())
            throw cInputError(std::string(name) + " needs " + std::string(needs));
        return args[++i];
    }
    const std::string prefix = std::string(name) + "=";
    if (arg.rfind(prefix, 0) == 0)
        return arg.substr(prefix.size());
    return std::nullopt;
}

Request readArguments(const std::vector<std::string>& args)
{
    Request request;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            request.help = true;
        } else if (arg == "--json") {
            request.json = true;
        } else if (arg == "--strategy") {
            request.strategy = true;
        } else if (const auto tier = optionValue(args, i, "--tier", "short or full")) {
            if (request.tier)
                throw cInputError("--tier is given twice");
            request.tier = strategy::tierNamed(*tier);
            if (!request.tier)
                throw cInputError("--tier is short or full, not \"" + *tier + "\"");
        } else if (const auto file = optionValue(args, i, "--hold-table", "the name of the file to write")) {
            if (request.holdTable)
                throw cInputError("--hold-table is given twice");
            if (file->empty())
                throw cInputError("--hold-table needs the name of the file to write");
            request.holdTable = *file;
        } else if (arg == "--game" || arg.rfind("--game=", 0) == 0) {
            std::string name;
            if (arg == "--game") {
                if (i + 1 >= args.size())
                    throw cInputError("--game needs the name of a game; the games are " + gameList());
                name = args[++i];
            } else {
                name = arg.substr(7);
            }
            if (request.onlyGame)
                throw cInputError("--game is given twice");
            request.onlyGame = name;
        } else if (arg.size() > 1 && arg[0] == '-' && !std::isdigit(static_cast<unsigned char>(arg[1]))) {
            throw cInputError("unknown option \"" + arg + "\" (see --help)");
        } else {
            request.words.push_back(arg);
        }
    }
    return request;
}

void printReturns(const std::vector<const constants::GameInfo*>& games, bool json, std::ostream& out)
{
    if (json)
        out << "{\"games\": [";
    bool first = true;
    for (const constants::GameInfo* game : games) {
        // Each game's tables are dropped before the next game's are built.
        const auto classes = std::make_shared<const analysis::cPayClasses>(game->code);
        const analysis::cGameTables tables(classes);
        const analysis::GameReturn result = analysis::computeGameReturn(tables);
        const long double rate = ratio(result.numerator, result.denominator);
        if (json) {
            out << (first ? "" : ", ") << "{\"game\": " << jsonString(game->name)
                << ", \"return\": " << fixed(rate, 10) << ", \"probabilities\": {";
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
            out << (first ? "" : "\n") << game->name << "  " << fixed(rate * 100, 4) << " %\n";
            for (const analysis::HandChance& hand : result.hands) {
                const long double p = ratio(hand.numerator, result.chanceDenominator);
                char line[160];
                std::snprintf(line, sizeof line, "  %-26s %12.10Lf", displayName(hand.name).c_str(), p);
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

void printDeal(const constants::GameInfo& game, const std::vector<std::string>& cardWords, bool json,
               std::ostream& out)
{
    if (cardWords.size() != 5) {
        throw cInputError("a deal is five cards after the game name; " + std::to_string(cardWords.size()) +
                          (cardWords.size() == 1 ? " card is" : " cards are") + " given");
    }
    std::array<std::int16_t, 5> deal{};
    std::vector<std::string> names;
    for (std::size_t i = 0; i < 5; ++i) {
        const std::string& word = cardWords[i];
        const auto position = constants::cardPosition(word);
        if (!position) {
            throw cInputError("\"" + word +
                              "\" is not a card: write the value 1 to 13 and the suit s, h, d or c "
                              "(\"13h\", \"1s\", deuces as \"2c\"), or 15j and 16j for the jokers");
        }
        if (*position > game.lastCardIndex)
            throw cInputError("there is no " + word + " in the deck of " + std::string(game.name));
        const std::string name = constants::cardName(*position, constants::CardNameForm::Written);
        if (std::find(names.begin(), names.end(), name) != names.end())
            throw cInputError("card " + name + " is given twice");
        names.push_back(name);
        deal[i] = *position;
    }

    const auto values = analysis::holdValues(game.code, deal);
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
        out << "{\"game\": " << jsonString(game.name) << ", \"cards\": [";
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

    out << game.name << ":";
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
    out << "Expected credits back per credit bet at the maximum bet; holds of equal rank are worth exactly the same.\n";
}

void printStrategy(const constants::GameInfo& game, strategy::Tier tier, const std::optional<std::string>& holdTable,
                   bool json, std::ostream& out)
{
    const auto tables = strategy::tablesOf(constants::designedGame(game.code));
    const strategy::cDealSet deals(tables);
    const auto charts = strategy::generateCharts(deals, std::string(game.name));
    const strategy::cStrategyChart& chart = charts[tier == strategy::Tier::Short ? 0 : 1];

    std::int64_t written = 0;
    if (holdTable) {
        std::ofstream file(*holdTable, std::ios::binary | std::ios::trunc);
        if (!file)
            throw cInputError("cannot write the hold table to \"" + *holdTable + "\"");
        written = strategy::writeHoldTable(file, deals, chart.patterns());
        file.flush();
        if (!file)
            throw cInputError("cannot write the hold table to \"" + *holdTable + "\"");
    }
    const auto exact = [](std::int64_t n, std::int64_t d) {
        const std::int64_t g = std::gcd(n, d);
        return std::to_string(n / g) + "/" + std::to_string(d / g);
    };

    if (json) {
        out << "{\"game\": " << jsonString(game.name) << ", \"tier\": " << jsonString(strategy::tierName(tier))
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

    out << game.name << ", " << strategy::tierName(tier) << " chart: " << chart.lines.size() << " lines\n";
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

}  // namespace

std::string cAnalyzeCommand::usage()
{
    std::ostringstream text;
    text << "Usage:\n"
            "  quintara-analyze [--json] [--game GAME]\n"
            "  quintara-analyze [--json] GAME C1 C2 C3 C4 C5\n"
            "  quintara-analyze --strategy --game GAME [--tier short|full] [--json]\n"
            "                   [--hold-table FILE]\n"
            "\n"
            "The exact strategy of Quintara's video-poker games.\n"
            "\n"
            "Without cards, prints each game's return under optimal play (the credits\n"
            "paid back per credit bet at the maximum bet, over every possible deal with\n"
            "its best hold) and how often each final hand comes up. --game limits the\n"
            "list to one game.\n"
            "\n"
            "With a game and five dealt cards, prints the 32 ways to hold them, best\n"
            "first, with the exact expected return of each over every possible draw.\n"
            "Holds of equal value share a rank; among them the one keeping more cards\n"
            "comes first.\n"
            "\n"
            "With --strategy, prints a strategy chart for the game: hold patterns in\n"
            "order (\"Four to a Royal Flush\", \"High Pair\", ...), the first that fits\n"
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
            "Cards are written as their pictures are named: the value 1 (ace) to 13\n"
            "(king) followed by the suit s, h, d or c, as in 1s, 10h, 13c. Deuces are\n"
            "always written 2s, 2h, 2d, 2c, also in the games where they are wild. The\n"
            "jokers are 15j (Joker Poker, Double Joker Poker, Deuces and Joker) and 16j\n"
            "(Double Joker Poker).\n"
            "\n"
            "Options:\n"
            "  --json        print one JSON object instead of text\n"
            "  --game GAME   only this game's return\n"
            "  --strategy    the game's strategy chart\n"
            "  --tier TIER   short or full (the default) chart\n"
            "  --hold-table FILE\n"
            "                also write the chart's hold for every deal to FILE\n"
            "  -h, --help    print this help\n"
            "\n"
            "Examples:\n"
            "  quintara-analyze --game \"Jacks or Better\"\n"
            "  quintara-analyze \"Deuces Wild\" 2s 2h 7c 8c 13d\n"
            "  quintara-analyze --json \"joker poker\" 15j 1h 13h 12h 3c\n"
            "  quintara-analyze --strategy --tier short --game \"Jacks or Better\"\n"
            "\n"
            "Exit status: 0 on success, 2 for an unknown game or option, a malformed,\n"
            "repeated or missing card, a card the game's deck does not have, or a hold\n"
            "table that cannot be written; 1 when the analysis itself fails.\n";
    return text.str();
}

int cAnalyzeCommand::run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    try {
        const Request request = readArguments(args);
        if (request.help) {
            out << usage();
            return kOk;
        }
        if (!request.strategy && (request.tier || request.holdTable))
            throw cInputError(std::string(request.tier ? "--tier" : "--hold-table") + " goes with --strategy");
        if (request.strategy) {
            if (!request.onlyGame)
                throw cInputError("--strategy needs --game GAME; the games are " + gameList());
            if (!request.words.empty())
                throw cInputError("--strategy makes a game's chart and takes no cards");
            const constants::GameInfo* game = gameNamed(*request.onlyGame);
            if (!game)
                throw unknownGame(*request.onlyGame);
            printStrategy(*game, request.tier.value_or(strategy::Tier::Full), request.holdTable, request.json, out);
            return kOk;
        }
        if (request.onlyGame) {
            if (!request.words.empty())
                throw cInputError("--game lists one game's return and takes no cards; for a deal give the game "
                                  "and the cards without --game");
            const constants::GameInfo* game = gameNamed(*request.onlyGame);
            if (!game)
                throw unknownGame(*request.onlyGame);
            printReturns({game}, request.json, out);
            return kOk;
        }
        if (request.words.empty()) {
            std::vector<const constants::GameInfo*> games;
            for (const constants::GameInfo& game : constants::kGames)
                games.push_back(&game);
            printReturns(games, request.json, out);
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
        printDeal(*game, std::vector<std::string>(request.words.begin() + static_cast<std::ptrdiff_t>(used),
                                                  request.words.end()),
                  request.json, out);
        return kOk;
    } catch (const cInputError& e) {
        err << kProgram << ": " << e.what() << "\n";
        return kBadInput;
    } catch (const std::exception& e) {
        err << kProgram << ": the analysis failed: " << e.what() << "\n";
        return kFailed;
    }
}
