#include "analyze/cAnalyzeCommand.h"

#include "analysis/Analysis.h"
#include "cards/CardNames.h"
#include "evaluation/GameCatalogue.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cerrno>
#include <cstdio>
#include <cstring>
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
    std::optional<std::string> onlyGame;  // --game NAME
    std::vector<std::string> words;       // GAME C1 .. C5
};

Request readArguments(const std::vector<std::string>& args)
{
    Request request;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            request.help = true;
        } else if (arg == "--json") {
            request.json = true;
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
    out << "Expected credits back per credit bet (every bet pays the same per credit); holds of equal rank are worth "
           "exactly the same.\n";
}

}  // namespace

std::string cAnalyzeCommand::usage()
{
    std::ostringstream text;
    text << "Usage:\n"
            "  quintara-analyze [--json] [--game GAME]\n"
            "  quintara-analyze [--json] GAME C1 C2 C3 C4 C5\n"
            "\n"
            "The exact strategy of Quintara's video-poker games.\n"
            "\n"
            "Without cards, prints each game's return under optimal play (the credits\n"
            "paid back per credit bet, over every possible deal with its best hold; every\n"
            "bet pays the same per credit) and how often each final hand comes up.\n"
            "--game limits the list to one game.\n"
            "\n"
            "With a game and five dealt cards, prints the 32 ways to hold them, best\n"
            "first, with the exact expected return of each over every possible draw.\n"
            "Holds of equal value share a rank; among them the one keeping more cards\n"
            "comes first.\n"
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
            "  -h, --help    print this help\n"
            "\n"
            "Examples:\n"
            "  quintara-analyze --game \"Jacks or Better\"\n"
            "  quintara-analyze \"Deuces Wild\" 2s 2h 7c 8c 13d\n"
            "  quintara-analyze --json \"joker poker\" 15j 1h 13h 12h 3c\n"
            "\n"
            "Exit status: 0 on success, 2 for an unknown game or option, a malformed,\n"
            "repeated or missing card, or a card the game's deck does not have; 1 when\n"
            "the analysis itself fails or its answer cannot be written.\n";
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
        if (request.onlyGame) {
            // --game Jacks or Better: the shell split the name into words.
            std::string joined = *request.onlyGame;
            for (std::size_t k = 0; k < request.words.size() && k < 3; ++k) {
                joined += " " + request.words[k];
                if (const constants::GameInfo* game = gameNamed(joined)) {
                    throw cInputError("a game's name is one argument: put it in quotes, as in --game \"" +
                                      std::string(game->name) + "\"");
                }
            }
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
