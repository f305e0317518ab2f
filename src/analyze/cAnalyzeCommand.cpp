/*
 * Turns the command line of quintara-analyze into a Request, checks which options may go together,
 * picks the game and pay table, and prints one report as text or as one JSON object. The reports
 * are: returns and hand chances, the holds of a dealt hand, a strategy chart with an optional
 * hold-table file, bankroll and session figures, returns at a royal meter, or a grade of the
 * game's hand history. run is the entry point. It parses everything first, refuses bad
 * combinations, builds Table values through tableOf (which may consult the player's stored tables
 * through cOwnTables, read lazily and once), then dispatches to one print function. A cInputError
 * becomes kBadInput and any other exception kFailed, with the message on the error stream.
 * finishOutput flushes and closes the output file after the report and turns a failed write into
 * kFailed.
 */
#include "analyze/cAnalyzeCommand.h"

#include "analysis/Analysis.h"
#include "bankroll/Bankroll.h"
#include "cards/CardNames.h"
#include "evaluation/GameCatalogue.h"
#include "paytables/PayTableCheck.h"
#include "paytables/PayVariants.h"
#include "practice/Grade.h"
#include "strategy/HoldTable.h"
#include "strategy/Strategy.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <map>
#include <memory>
#include <numeric>
#include <optional>
#include <sstream>
#include <stdexcept>

#include <stdio_ext.h>

namespace {

// Prefix of every message written to the error stream, so each reads "quintara-analyze: ..."
// whether it is an error, a note or a warning.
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
    // A zero error yields an empty text, so a message with no system reason ends cleanly instead
    // of with ": Success".
    return error != 0 ? ": " + std::string(std::strerror(error)) : std::string();
}

// Lower-cases byte by byte for matching names in any capitals; each byte goes through unsigned
// char first because std::tolower is undefined for negative values other than EOF.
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
    // Built once, on the first call, as a function-local static, so the pointers that everyGame
    // hands out into this array stay valid for the rest of the program.
    static const auto entries = [] {
        std::array<constants::GameInfo, constants::kFamilies.size()> made{};
        for (std::size_t f = 0; f < made.size(); ++f) {
            const constants::FamilyInfo& family = constants::kFamilies[f];
            // The three empty strings stand for the selector and pictures a family lacks; the
            // code, name, last card index, evaluator, adjustment and wild-deuces rule are the
            // family's own.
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
    // Built afresh on each call. The order matters: gameNamed returns the first match, so a
    // designed game wins over a family of the same name, and gameList and the help list games in
    // this order.
    std::vector<const constants::GameInfo*> games;
    for (const constants::GameInfo& game : constants::kGames)
        games.push_back(&game);
    for (const constants::GameInfo& family : familyEntries())
        games.push_back(&family);
    return games;
}

const constants::GameInfo* gameNamed(std::string_view name)
{
    // Compares whole names without regard to case: "jacks or better" finds "Jacks or Better", but
    // no prefix or trimmed match is tried; nullptr when nothing matches.
    for (const constants::GameInfo* game : everyGame()) {
        if (lowered(game->name) == lowered(name))
            return game;
    }
    return nullptr;
}

std::string gameList()
{
    // Each name is quoted and comma-separated, as in "\"Jacks or Better\", \"Deuces Wild\"", for
    // both error messages and the help text.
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
    // Returned rather than thrown, so callers write "throw unknownGame(name)"; the message lists
    // every game the analyzer knows.
    return cInputError("unknown game \"" + std::string(name) + "\"; the games are " + gameList());
}

std::string jsonString(std::string_view text)
{
    // Escapes only what JSON requires: the quote, the backslash and control bytes. Bytes from 0x80
    // up pass through unchanged, so UTF-8 names stay as they are.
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
    // The precision is passed as an argument to %.*Lf, so fixed(0.5L, 4) gives "0.5000" and
    // fixed(x, 0) rounds to a whole number.
    std::snprintf(text, sizeof text, "%.*Lf", decimals, value);
    return text;
}

long double ratio(std::int64_t numerator, std::int64_t denominator)
{
    // Exact integer totals become a rate only here, at the point of printing, computed in long
    // double.
    return static_cast<long double>(numerator) / static_cast<long double>(denominator);
}

std::string displayName(const std::string& handName)
{
    // The hand chance with an empty name is the deal that ends in no paying hand.
    return handName.empty() ? "No paying hand" : handName;
}

// The pays of a table as --pays takes them: "800,50,25,...".
std::string payList(std::span<const std::int16_t> pays)
{
    // No spaces and no trailing comma: the same form that --pays reads back.
    std::string text;
    for (std::size_t i = 0; i < pays.size(); ++i) {
        if (i > 0)
            text.push_back(',');
        text.append(std::to_string(pays[i]));
    }
    return text;
}

// Everything the command line asked for, filled by readArguments before any option is checked
// against another; an unset optional means the option was absent.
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
    bool bankroll = false;                 // --bankroll
    std::optional<double> ruinBankroll;    // --ruin-bankroll B, in bets
    std::optional<std::int64_t> trip;      // --trip H, deals
    std::vector<double> risks;             // --risk R1,R2,..., as rates
    std::vector<std::string> riskNames;    // the same as given, in percent ("5", "0.5")
    std::optional<std::int64_t> session;   // --session H, deals
    std::optional<double> stopLoss;        // --stop-loss L, in bets
    std::optional<double> winGoal;         // --win-goal G, in bets
    std::optional<analysis::RoyalMeter> royalMeter;  // --royal-meter M: the royal's pay per credit
    std::optional<analysis::CashBack> cashBack;      // --cashback PERCENT
    bool breakEven = false;                // --break-even
    bool turningPoints = false;            // --turning-points
    std::optional<std::string> grade;      // --grade HISTORY_FILE
    std::optional<std::string> since;      // --since DATE, with --grade
    std::vector<std::string> words;        // [GAME] C1 .. C5

    // Whether the returns are asked about at a royal meter or with cash-back.
    bool meterAsked() const { return royalMeter || breakEven || turningPoints || (cashBack && !bankroll); }
    // The cash-back as a rate of the money played (0 without --cashback).
    double cashbackRate() const { return cashBack ? cashBack->rate() : 0.0; }
};

// A number as the options take it: digits with at most one point, nothing
// after it; nothing for anything else.
std::optional<double> readNumber(const std::string& text)
{
    // Empty text and text over twenty characters are refused before strtod, and the loop below
    // refuses signs and letters, so no exponent, "inf" or "nan" ever reaches strtod.
    if (text.empty() || text.size() > 20)
        return std::nullopt;
    bool point = false;
    bool digit = false;
    for (char ch : text) {
        // A second point falls through to the final else and refuses the text: "1.2.3" gives
        // nothing.
        if (ch == '.' && !point) {
            point = true;
        } else if (std::isdigit(static_cast<unsigned char>(ch))) {
            digit = true;
        } else {
            return std::nullopt;
        }
    }
    // A lone "." has no digit and is refused; ".5" and "5." pass and read as 0.5 and 5.
    if (!digit)
        return std::nullopt;
    // Only plain decimal text gets this far, so the end pointer from strtod need not be examined.
    return std::strtod(text.c_str(), nullptr);
}

// A count of deals: a whole number from 1 to a million.
std::int64_t readDeals(std::string_view option, const std::string& text)
{
    // Refuses fractions such as "2.5", zero, and anything above a million; "1000." still reads as
    // 1000.
    const std::optional<double> value = readNumber(text);
    if (!value || *value != std::floor(*value) || *value < 1 || *value > 1e6)
        throw cInputError(std::string(option) + " is a number of deals from 1 to 1,000,000, not \"" + text + "\"");
    // The conversion is exact because the value is whole and no larger than a million.
    return static_cast<std::int64_t>(*value);
}

// "5" for 5, "0.5" for 0.5: a percentage as its key in the JSON and in
// the text.
std::string percentText(double percent)
{
    // %.6g drops trailing zeros and a bare point: 5 gives "5", 0.5 gives "0.5", 12.5 gives "12.5".
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", percent);
    return text;
}

// Where --turning-points stops without --royal-meter.
constexpr analysis::RoyalMeter kTurningPointsUpTo = analysis::RoyalMeter::perCredit(4000);

// A whole number of at most `digits` digits and up to `decimals` decimals,
// scaled to a whole number of its last decimal place: "1760.5" with one
// decimal is 17605; nothing for any other text.
std::optional<std::int64_t> readDecimal(std::string_view text, int decimals)
{
    // The digits build one integer, with the point ignored; where the point stood is kept only as
    // the count of decimals read.
    std::int64_t value = 0;
    int whole = 0;
    int fraction = -1;  // decimals read; -1 before the point
    for (char ch : text) {
        // The point is taken only once and only after at least one whole digit, so ".5" and
        // "1.2.3" are refused.
        if (ch == '.' && fraction < 0 && whole > 0) {
            fraction = 0;
        } else if (std::isdigit(static_cast<unsigned char>(ch)) && whole < 12 && fraction < decimals) {
            value = value * 10 + (ch - '0');
            if (fraction < 0)
                ++whole;
            else
                ++fraction;
        } else {
            return std::nullopt;
        }
    }
    // Refuses an empty text and a trailing point with no decimals ("1760."); text without a point
    // leaves fraction at -1 and is taken.
    if (whole == 0 || fraction == 0)
        return std::nullopt;
    // Pads the value to the full number of decimals: "0.5" with four decimals reads 5, and three
    // more places make 5000; "1760" with one decimal reads 1760 and becomes 17600.
    for (int k = std::max(fraction, 0); k < decimals; ++k)
        value *= 10;
    return value;
}

// --cashback PERCENT: the share of the money played that a slot club gives
// back, 0 to 100 % in up to four decimals.
analysis::CashBack readCashBack(const std::string& text)
{
    // A ten-thousandth of a percent is a millionth.
    const std::optional<std::int64_t> millionths = readDecimal(text, 4);
    // 1,000,000 millionths is 100 %, the upper bound. Zero passes and gives a cash-back of
    // nothing.
    if (!millionths || *millionths > 1'000'000)
        throw cInputError("--cashback is a percent of the money played from 0 to 100, such as 0.5, not \"" + text + "\"");
    // "0.5" arrives here as 5000 millionths; "100" as 1,000,000.
    return analysis::CashBack{*millionths};
}

// --royal-meter M: the royal's pay per credit at five credits, 0 to 10,000
// in tenths.
analysis::RoyalMeter readRoyalMeter(const std::string& text)
{
    // Read in tenths: "1760.5" gives 17605, and "1760" gives 17600.
    const std::optional<std::int64_t> tenths = readDecimal(text, 1);
    // The bound comes from analysis::kMaxRoyalMeter, and zero is allowed; a sign or a second
    // decimal is refused by readDecimal before this.
    if (!tenths || *tenths > analysis::kMaxRoyalMeter.tenths)
        throw cInputError("--royal-meter is the royal's pay per credit at five credits, 0 to 10000 in tenths, "
                          "such as 1760 or 1760.5, not \"" + text + "\"");
    return analysis::RoyalMeter{*tenths};
}

// Reads "--name VALUE" or "--name=VALUE" at args[i]; false when args[i] is
// another option.
bool optionValue(const std::vector<std::string>& args, std::size_t& i, std::string_view name, std::string_view needs,
                 std::optional<std::string>& into)
{
    // For the spaced form, i is advanced past the value, so the caller's loop carries on after it.
    const std::string& arg = args[i];
    const std::string withEquals = std::string(name) + "=";
    std::string value;
    // Only the exact name, or the name followed by "=", matches; "--gamex" is neither and returns
    // false, so the caller tries its next option.
    if (arg == name) {
        if (i + 1 >= args.size())
            throw cInputError(std::string(name) + " needs " + std::string(needs));
        // The next argument is taken whatever it is, even one starting with "--", so in "--game
        // --json" the text "--json" becomes the game's name.
        value = args[++i];
    } else if (arg.rfind(withEquals, 0) == 0) {
        // "--name=" gives an empty value; callers that need some text check for that themselves.
        value = arg.substr(withEquals.size());
    } else {
        return false;
    }
    // Each option has its own optional, so a second occurrence in either form is refused, even
    // with the same value.
    if (into)
        throw cInputError(std::string(name) + " is given twice");
    into = value;
    return true;
}

Request readArguments(const std::vector<std::string>& args)
{
    Request request;
    // Options whose values are checked here keep their raw text in these locals: optionValue uses
    // them to detect a second occurrence, and the checked value goes into the Request.
    std::optional<std::string> tierText;
    std::optional<std::string> handsText;
    std::optional<std::string> creditsText;
    std::optional<std::string> ruinText, tripText, riskText, sessionText, stopText, goalText;
    std::optional<std::string> meterText;
    std::optional<std::string> cashBackText;
    // One pass, left to right; nothing here is checked against another option, which run does once
    // everything has been read.
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Bare flags may be repeated without complaint; only options that take a value are refused
        // when given twice.
        if (arg == "--help" || arg == "-h") {
            request.help = true;
        } else if (arg == "--json") {
            request.json = true;
        } else if (arg == "--list-variants") {
            request.listVariants = true;
        } else if (arg == "--strategy") {
            request.strategy = true;
        } else if (arg == "--bankroll") {
            request.bankroll = true;
        } else if (optionValue(args, i, "--ruin-bankroll", "a bankroll in bets", ruinText)) {
            const std::optional<double> bets = readNumber(*ruinText);
            // Positive and at most ten million bets; "0" and "0.0" are refused. The stop-loss and
            // win goal below follow the same rule.
            if (!bets || *bets <= 0 || *bets > 1e7)
                throw cInputError("--ruin-bankroll is a bankroll in bets above 0, such as 1000, not \"" + *ruinText +
                                  "\"");
            request.ruinBankroll = *bets;
        } else if (optionValue(args, i, "--trip", "a number of deals", tripText)) {
            request.trip = readDeals("--trip", *tripText);
        } else if (optionValue(args, i, "--session", "a number of deals", sessionText)) {
            request.session = readDeals("--session", *sessionText);
        } else if (optionValue(args, i, "--stop-loss", "a loss in bets", stopText)) {
            const std::optional<double> bets = readNumber(*stopText);
            if (!bets || *bets <= 0 || *bets > 1e7)
                throw cInputError("--stop-loss is a loss in bets above 0, not \"" + *stopText + "\"");
            request.stopLoss = *bets;
        } else if (optionValue(args, i, "--win-goal", "a gain in bets", goalText)) {
            const std::optional<double> bets = readNumber(*goalText);
            if (!bets || *bets <= 0 || *bets > 1e7)
                throw cInputError("--win-goal is a gain in bets above 0, not \"" + *goalText + "\"");
            request.winGoal = *bets;
        } else if (optionValue(args, i, "--risk", "risks in percent, separated by commas", riskText)) {
            std::istringstream in(*riskText);
            std::string field;
            // getline splits on commas, and an empty field between two commas ("1,,5") fails
            // readNumber. Each risk is stored twice: as a rate for the sums, and as percent text
            // for its label.
            while (std::getline(in, field, ',')) {
                const std::optional<double> percent = readNumber(field);
                if (!percent || *percent <= 0 || *percent >= 100)
                    throw cInputError("--risk takes risks in percent above 0 and below 100, separated by commas, "
                                      "such as 1,5,50; not \"" + field + "\"");
                // "5" becomes the rate 0.05 and the label "5"; "0.5" becomes 0.005 and "0.5".
                request.risks.push_back(*percent / 100);
                request.riskNames.push_back(percentText(*percent));
            }
            // getline yields no field after a trailing comma, so "1,5," would otherwise pass; the
            // raw text is checked for that, and an empty value leaves risks empty.
            if (request.risks.empty() || riskText->back() == ',')
                throw cInputError("--risk takes risks in percent above 0 and below 100, separated by commas, such as "
                                  "1,5,50");
        } else if (arg == "--break-even") {
            request.breakEven = true;
        } else if (arg == "--turning-points") {
            request.turningPoints = true;
        } else if (optionValue(args, i, "--royal-meter", "the royal's pay per credit at five credits", meterText)) {
            request.royalMeter = readRoyalMeter(*meterText);
        } else if (optionValue(args, i, "--cashback", "a percent of the money played", cashBackText)) {
            request.cashBack = readCashBack(*cashBackText);
        } else if (optionValue(args, i, "--tier", "short or full", tierText)) {
            // tierNamed gives nothing for a name it does not know; that is reported with the text
            // as given.
            request.tier = strategy::tierNamed(*tierText);
            if (!request.tier)
                throw cInputError("--tier is short or full, not \"" + *tierText + "\"");
        } else if (optionValue(args, i, "--hands", "1, 3, 5 or 10", handsText)) {
            // Only these four exact texts are taken; "03" or "3.0" are refused, so stoi always
            // receives a valid number.
            if (*handsText != "1" && *handsText != "3" && *handsText != "5" && *handsText != "10")
                throw cInputError("--hands is 1, 3, 5 or 10, not \"" + *handsText + "\"");
            request.hands = std::stoi(*handsText);
        } else if (optionValue(args, i, "--credits", "1, 2, 3, 4 or 5", creditsText)) {
            // Exactly one character from '1' to '5', turned into its value by subtracting '0'.
            if (creditsText->size() != 1 || (*creditsText)[0] < '1' || (*creditsText)[0] > '5')
                throw cInputError("--credits is 1, 2, 3, 4 or 5, not \"" + *creditsText + "\"");
            request.credits = static_cast<std::int16_t>((*creditsText)[0] - '0');
        } else if (optionValue(args, i, "--hold-table", "the name of the file to write", request.holdTable)) {
            // "--hold-table=" gives an empty name, refused here rather than when the file is
            // opened.
            if (request.holdTable->empty())
                throw cInputError("--hold-table needs the name of the file to write");
        } else if (optionValue(args, i, "--grade", "the game's history file (history.sqlite3)", request.grade)) {
            if (request.grade->empty())
                throw cInputError("--grade needs the game's history file (history.sqlite3)");
        } else if (optionValue(args, i, "--since", "a date, as in 2026-05-01", request.since)) {
        } else if (optionValue(args, i, "--game", "the name of a game; the games are " + gameList(), request.game) ||
                   optionValue(args, i, "--variant", "the name of a pay table (see --list-variants)", request.variant) ||
                   optionValue(args, i, "--pays", "the pays per credit, one per line of the game's pay table, "
                                                  "separated by commas",
                               request.pays)) {
        } else if (arg.size() > 1 && arg[0] == '-' && !std::isdigit(static_cast<unsigned char>(arg[1]))) {
            // An argument that starts with '-' followed by anything but a digit is an unknown
            // option. "-5" or a lone "-" is kept as a word, like the cards and the game name.
            // --since, --game, --variant and --pays are only stored as text above; they are
            // checked later, in sinceOf, run and tableOf.
            throw cInputError("unknown option \"" + arg + "\" (see --help)");
        } else {
            // The words are the game's name, which the shell may have split, and the five cards;
            // run decides which is which.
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
    // Points into kGames or into the family array, both of which live for the whole program.
    const constants::GameInfo* info = nullptr;
    // The pay table as played: already rescaled to the bet of --credits when that was given.
    cGame game;
    std::string variantName;  // the catalogue's name; empty for a table of one's own
    std::string ownName;      // the name of the player's stored table it is; empty for none
    // Kept so the title and the JSON can say at which bet the table was valued.
    std::optional<std::int16_t> credits;  // --credits
};

// The player's own tables as the game stores them, read once, when first
// asked for; what could not be read is noted on the error stream.
class cOwnTables {
public:
    // m_source is held by reference, so the source passed in must outlive this object; run passes
    // its own member.
    cOwnTables(const cAnalyzeCommand::PlayerTablesSource& source, std::ostream& err) : m_source(source), m_err(err) {}

    // Triggers the one-time read. The pointers returned point into m_read and stay valid while
    // this object lives; they come in stored order.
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
        // Both names are trimmed of surrounding whitespace and compared in lower case, so "
        // riverside " finds "Riverside".
        for (const paytables::PlayerTable* table : ofGame(gameCode)) {
            if (lowered(trimmed(table->name)) == lowered(trimmed(name)))
                return table;
        }
        return nullptr;
    }

    // Where they were read from; empty without a source.
    const std::string& file()
    {
        // Reads first, so the file name is known even when no table was asked for by name.
        read();
        return m_read.file;
    }

private:
    // Trims whitespace at both ends of a view, without copying.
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
        // With an empty source nothing is read: m_read stays empty, ofGame finds nothing and
        // file() is empty. m_done is set before the call, so a source that throws is never called
        // a second time.
        if (m_done || !m_source)
            return;
        m_done = true;
        m_read = m_source();
        // Each note from the reading is written once, as a note and not an error: tables that
        // could not be read do not stop the analysis.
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
    // payLines gives the game's pay lines top to bottom; --pays must give exactly one field per
    // line, in that order.
    const std::vector<std::string_view> lines = paytables::payLines(game.code);
    std::vector<std::string> fields;
    std::string field;
    std::istringstream in(text);
    while (std::getline(in, field, ','))
        fields.push_back(field);
    // getline drops an empty last field, so a trailing comma is counted here: "800,50," gives
    // three fields, not two.
    if (!text.empty() && text.back() == ',')
        fields.emplace_back();
    // The message names every line of the game, so the player can see which pay is missing or
    // extra.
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
        // readPay checks one field against its line and carries its own message for text that is
        // not an allowed pay.
        const paytables::PayReading reading = paytables::readPay(lines[i], fields[i]);
        if (!reading.pay)
            throw cInputError(reading.message);
        pays.push_back(*reading.pay);
        // checkPays takes the pays as 64-bit values, so a widened copy is kept beside the 16-bit
        // pays that are returned.
        wide.push_back(*reading.pay);
    }
    std::string refusals;
    // Lesser messages are printed at once as warnings. Every refusal is joined into one message
    // and thrown after the loop, so the player sees all of them together.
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
    // Checked here, before anything is read, so the message does not depend on which of the two
    // would have failed first.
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
        // Starts true. Each known variant with exactly these pays overrides it, and the last such
        // variant in catalogue order decides.
        bool fiveCreditRoyal = true;
        for (const paytables::PayVariant* v : paytables::variantsOf(info.code)) {
            // std::equal over both ranges compares their lengths too, so a variant with another
            // number of lines never matches.
            if (std::equal(v->pays.begin(), v->pays.end(), pays.begin(), pays.end()))
                fiveCreditRoyal = v->fiveCreditRoyal();
        }
        table.game = paytables::gameWith(info.code, pays, fiveCreditRoyal);
        // Pays that equal a known table's take that table's name, so the title shows it instead of
        // "own pay table".
        if (const paytables::PayVariant* known = paytables::variantOf(info.code, table.game))
            table.variantName = std::string(known->name);
        return atCredits(table);
    }
    // Without --variant the catalogue's default variant is used, which is never null; only a
    // variant given by name can be missing.
    const paytables::PayVariant* variant = request.variant ? paytables::findVariant(info.code, *request.variant)
                                                           : &paytables::defaultVariant(info.code);
    // The catalogue's names come first, as in the game's Pay Tables window.
    if (!variant) {
        // Reached only with --variant, since the default branch always has a variant. A stored
        // table is looked up only when the catalogue lacks the name, so a known table of the same
        // name comes first.
        if (const paytables::PlayerTable* stored = own.find(info.code, *request.variant)) {
            table.game = stored->game();
            table.ownName = stored->name;
            // A stored table whose pays match a known table also carries that table's name; titles
            // still show the player's own name first.
            if (const paytables::PayVariant* known = paytables::variantOf(info.code, table.game))
                table.variantName = std::string(known->name);
            return atCredits(table);
        }
    }
    // Neither the catalogue nor the stored tables know the name. The error lists both, and when
    // there are no stored tables of this game but a settings file was read, it names that file.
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
    // The catalogue's own table, then rescaled by atCredits like every other branch.
    table.game = paytables::gameOf(*variant);
    table.variantName = std::string(variant->name);
    return atCredits(table);
}

// "Jacks or Better (9/6)", "Jacks or Better (own pay table)", "Jacks or
// Better (Riverside, your own table)", "Jacks or Better (8/5) at 1 credit".
std::string tableTitle(const Table& table)
{
    // The player's own table name wins over the catalogue name; with neither, the title says "own
    // pay table".
    std::string title = std::string(table.info->name) + " (";
    if (!table.ownName.empty())
        title += table.ownName + ", your own table)";
    else
        title += (table.variantName.empty() ? "own pay table" : table.variantName) + ")";
    // "1 credit" in the singular, "4 credits" otherwise; without --credits nothing is added.
    if (table.credits)
        title += " at " + std::to_string(*table.credits) + (*table.credits == 1 ? " credit" : " credits");
    return title;
}

std::string jsonTable(const Table& table)
{
    // "variant" is null for pays that match no known table.
    std::string text = "\"variant\": " + (table.variantName.empty() ? std::string("null") : jsonString(table.variantName));
    if (!table.ownName.empty())
        text += ", \"own table\": " + jsonString(table.ownName);
    if (table.credits)
        text += ", \"credits\": " + std::to_string(*table.credits);
    text += ", \"pays\": {";
    // paysOf recovers each line's pay from the game as played, so with --credits these are the
    // pays at that bet.
    const std::vector<std::int16_t> pays = paytables::paysOf(table.info->code, table.game.payTable);
    const std::vector<std::string_view> lines = paytables::payLines(table.info->code);
    for (std::size_t i = 0; i < lines.size(); ++i)
        text += (i ? ", " : "") + jsonString(lines[i]) + ": " + std::to_string(pays[i]);
    return text + "}";
}

// "1,760" or "1,733.2": a meter per credit as the text shows it.
std::string meterText(analysis::RoyalMeter meter)
{
    // Whole credits are grouped in threes from the right: for 1234567 a comma goes in at 4, then
    // at 1, giving "1,234,567". Tenths follow a point only when nonzero: 17605 tenths gives
    // "1,760.5".
    std::string whole = std::to_string(meter.tenths / 10);
    for (auto at = static_cast<std::ptrdiff_t>(whole.size()) - 3; at > 0; at -= 3)
        whole.insert(static_cast<std::size_t>(at), ",");
    return meter.tenths % 10 == 0 ? whole : whole + "." + std::to_string(meter.tenths % 10);
}

// 1760 or 1733.2: the same as a JSON number.
std::string meterJson(analysis::RoyalMeter meter)
{
    // No grouping here, because JSON numbers take no commas: 17605 tenths gives 1760.5.
    return std::to_string(meter.tenths / 10) + (meter.tenths % 10 == 0 ? "" : "." + std::to_string(meter.tenths % 10));
}

// 0.5 for 5,000 millionths: a cash-back as a percent, without trailing zeros.
std::string percentText(analysis::CashBack cashBack)
{
    // Millionths divided by 10,000 give the percent. 5000 gives "0.5000", trimmed to "0.5";
    // 1,000,000 gives "100.0000", then "100.", then "100"; zero gives "0".
    std::string text = fixed(static_cast<long double>(cashBack.millionths) / 10000, 4);
    while (text.back() == '0')
        text.pop_back();
    if (text.back() == '.')
        text.pop_back();
    return text;
}

// The cards of a turning point's deal that a hold keeps, written as the
// analyzer writes cards: "12s 10s" or, for JSON, "\"12s\", \"10s\"".
std::string writtenCards(const analysis::TurningPoint& point, std::uint8_t held, bool json)
{
    std::string text;
    for (std::size_t i = 0; i < point.cards.size(); ++i) {
        // Bit i of held keeps card i, so a mask of 31 keeps all five cards.
        if (!(held & (1u << i)))
            continue;
        const std::string name = constants::cardName(point.cards[i], constants::CardNameForm::Written);
        if (!text.empty())
            text.append(json ? ", " : " ");
        text.append(json ? jsonString(name) : name);
    }
    return text;
}

// "4,861": a count with thousands separated.
std::string countText(std::int64_t count)
{
    // Reuses meterText's grouping by passing the count as a whole meter per credit.
    return meterText(analysis::RoyalMeter::perCredit(count));
}

// What a game is worth at a royal meter and with cash-back: the return
// re-optimised for the meter and with the table's own strategy, the
// break-even meter and the holds that change. Text shows the break-even
// meter and the turning points when asked for; JSON always has them.
void printMeter(const analysis::cGameTables& tables, const Request& request, std::ostream& out)
{
    // The model is built from the game's analysis tables, which printReturns has already made for
    // the plain return.
    const analysis::cRoyalMeterModel model(tables);
    // Without --cashback the cash-back is zero millionths and adds nothing.
    const analysis::CashBack cashBack = request.cashBack.value_or(analysis::CashBack{});
    // Without --royal-meter the meter is the table's own royal, so the return is the table's and
    // only the cash-back or break-even figures differ.
    const analysis::RoyalMeter meter = request.royalMeter.value_or(model.baseMeter());
    const analysis::MeterReturn at = model.returnAt(meter, cashBack);
    // Cash-back, as a rate of the money played, is added to both returns: 5000 millionths adds
    // 0.005.
    const long double extra = static_cast<long double>(cashBack.millionths) / 1e6L;
    const long double optimal = ratio(at.numerator, at.denominator) + extra;
    const long double base = ratio(at.baseStrategyNumerator, at.denominator) + extra;
    // Empty when no meter up to the maximum reaches break-even with this cash-back; the text then
    // says "none up to" that maximum.
    const std::optional<analysis::RoyalMeter> breakEven = model.breakEven(cashBack);
    const analysis::RoyalMeter upTo = request.royalMeter.value_or(kTurningPointsUpTo);
    std::vector<analysis::TurningPoint> points;
    // Turning points are computed only when they will be printed: always for JSON, and for text
    // only with --turning-points.
    if (request.json || request.turningPoints)
        points = analysis::turningPoints(tables, upTo);
    const std::vector<analysis::TurningChange> changes = analysis::groupByChange(points);

    // JSON continues the game object that printReturns opened, so every field starts with ", " and
    // the function returns without closing the object.
    if (request.json) {
        out << ", \"royal meter\": " << meterJson(meter) << ", \"cash-back\": " << percentText(cashBack)
            << ", \"return\": " << fixed(optimal, 10) << ", \"return with base strategy\": " << fixed(base, 10)
            << ", \"break-even royal\": " << (breakEven ? meterJson(*breakEven) : std::string("null"))
            << ", \"turning points up to\": " << meterJson(upTo) << ", \"turning points\": [";
        for (std::size_t i = 0; i < points.size(); ++i) {
            const analysis::TurningPoint& p = points[i];
            // A mask of 31 keeps every card, so "cards" lists the whole deal, while "hold" and
            // "over" list only the cards their masks keep.
            out << (i ? ", " : "") << "{\"meter\": " << meterJson(p.meter) << ", \"cards\": ["
                << writtenCards(p, 31, true) << "], \"hold\": [" << writtenCards(p, p.hold, true) << "], \"over\": ["
                << writtenCards(p, p.over, true) << "], \"deals\": " << p.deals
                << ", \"description\": " << jsonString(p.description) << "}";
        }
        out << "], \"turning point changes\": [";
        for (std::size_t i = 0; i < changes.size(); ++i) {
            const analysis::TurningChange& c = changes[i];
            out << (i ? ", " : "") << "{\"change\": " << jsonString(c.change) << ", \"first meter\": "
                << meterJson(c.first) << ", \"last meter\": " << meterJson(c.last) << ", \"classes\": " << c.classes
                << ", \"deals\": " << c.deals << "}";
        }
        out << "]";
        return;
    }
    std::string withCashBack;
    if (cashBack.millionths != 0)
        withCashBack.append(" with ").append(percentText(cashBack)).append(" % cash-back");
    // The table's own royal is shown in brackets as the meter for which its own strategy is the
    // best play.
    out << "  at a royal meter of " << meterText(meter) << " per credit" << withCashBack << ": " << fixed(optimal * 100, 4)
        << " % with play re-optimised for it, " << fixed(base * 100, 4) << " % with the table's own strategy (royal "
        << meterText(model.baseMeter()) << ")\n";
    if (request.breakEven) {
        out << "  break-even royal meter" << withCashBack << ": ";
        // A meter per credit times five is the royal at five credits: 1760 per credit is 17600
        // tenths, times five is 88,000 tenths, shown as "8,800".
        if (breakEven)
            out << meterText(*breakEven) << " per credit (" << meterText(analysis::RoyalMeter{breakEven->tenths * 5})
                << " credits at five credits)\n";
        else
            out << "none up to " << meterText(analysis::kMaxRoyalMeter) << " per credit\n";
    }
    if (!request.turningPoints)
        return;
    // upTo may lie below the table's own royal, so the range is printed with the lower meter
    // first.
    out << "  holds that change between royal meters of " << meterText(std::min(upTo, model.baseMeter())) << " and "
        << meterText(std::max(upTo, model.baseMeter())) << " per credit: " << countText(static_cast<std::int64_t>(points.size()))
        << (points.size() == 1 ? " kind of deal" : " kinds of deal") << "\n";
    if (points.empty())
        return;
    out << "  by change (above its meters the first hold beats the second):\n"
           "    first meter   last meter    deals  change\n";
    for (const analysis::TurningChange& c : changes) {
        // The three numeric columns go through the fixed buffer; the change text is written after
        // it, so its length is not limited.
        char line[96];
        std::snprintf(line, sizeof line, "  %13s %12s %8s  ", meterText(c.first).c_str(), meterText(c.last).c_str(),
                      countText(c.deals).c_str());
        out << line << c.change << "\n";
    }
    out << "  every kind of deal, by meter (the cards of the new hold first; deals counts its suit permutations):\n"
           "          meter    deals  deal\n";
    for (const analysis::TurningPoint& p : points) {
        char line[96];
        std::snprintf(line, sizeof line, "  %13s %8s  ", meterText(p.meter).c_str(), countText(p.deals).c_str());
        out << line << p.description << "\n";
    }
}

void printReturns(const std::vector<Table>& tables, const Request& request, std::ostream& out)
{
    const bool json = request.json;
    const std::optional<int> hands = request.hands;
    if (json)
        out << "{\"games\": [";
    bool first = true;
    // Text and JSON share one loop; `first` picks the separator, a blank line in text and a comma
    // in JSON.
    for (const Table& table : tables) {
        // Each game's tables are dropped before the next game's are built.
        const auto classes = std::make_shared<const analysis::cPayClasses>(table.game);
        const analysis::cGameTables analysisTables(classes);
        // The result holds exact totals as integer ratios, along with variance, standard
        // deviation, covariance and the chance of each final hand.
        const analysis::GameReturn result = analysis::computeGameReturn(analysisTables);
        const long double rate = ratio(result.numerator, result.denominator);
        if (json) {
            out << (first ? "" : ", ") << "{\"game\": " << jsonString(table.info->name) << ", " << jsonTable(table);
            // With a meter or cash-back asked for, printMeter writes the returns in place of the
            // plain "return" field; the variance and chances below stay those of the table's own
            // pays.
            if (request.meterAsked())
                printMeter(analysisTables, request, out);
            else
                out << ", \"return\": " << fixed(rate, 10);
            out << ", \"variance\": " << fixed(result.variance, 6)
                << ", \"standard deviation\": " << fixed(result.standardDeviation, 6)
                << ", \"covariance\": " << fixed(result.covariance, 6);
            if (hands)
                out << ", \"hands\": " << *hands << ", \"variance per deal\": "
                    << fixed(analysis::varianceOfDeal(result, *hands), 6);
            out << ", \"probabilities\": {";
            bool firstHand = true;
            // The chance of no paying hand is kept apart from the named hands and written as a
            // field of its own; it stays "0" when no such hand appears.
            std::string nothing = "0";
            for (const analysis::HandChance& hand : result.hands) {
                // Every chance shares one denominator and is printed with twelve decimals.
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
            if (request.meterAsked())
                printMeter(analysisTables, request, out);
            out << "  variance " << fixed(result.variance, 4) << ", standard deviation "
                << fixed(result.standardDeviation, 4) << " per credit bet; covariance of two hands of one deal "
                << fixed(result.covariance, 4) << "\n";
            // The printed sum mirrors the formula for the variance of a deal: with 3 hands it
            // reads 3 x variance + 6 x covariance.
            if (hands)
                out << "  " << *hands << (*hands == 1 ? " hand" : " hands") << " per deal: variance per deal "
                    << fixed(analysis::varianceOfDeal(result, *hands), 4) << " (" << *hands << " x "
                    << fixed(result.variance, 4) << " + " << *hands * (*hands - 1) << " x "
                    << fixed(result.covariance, 4) << ") per credit bet on each hand\n";
            // The names in one column, as wide as the longest needs.
            int width = 26;
            // The name column is as wide as the longest displayed name, and never narrower than
            // 26.
            for (const analysis::HandChance& hand : result.hands)
                width = std::max(width, static_cast<int>(displayName(hand.name).size()));
            for (const analysis::HandChance& hand : result.hands) {
                const long double p = ratio(hand.numerator, result.chanceDenominator);
                // The pay column is empty for no paying hand; perCredit looks the pay up by the
                // hand's name in the table as played, so it follows --credits.
                const std::string pays =
                    hand.name.empty() ? "" : "pays " + std::to_string(table.game.payTable.perCredit(hand.name));
                char line[200];
                std::snprintf(line, sizeof line, "  %-*s %-10s %12.10Lf", width, displayName(hand.name).c_str(),
                              pays.c_str(), p);
                out << line;
                // A zero chance gets no "1 in" figure. Below 1 % the figure is rounded to a whole
                // number of deals; otherwise it has two decimals, so p = 0.25 gives "1 in 4.00".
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
    // For each game: its pay lines, its known variants, then the player's stored tables; JSON
    // wraps every game in one object.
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
            // "the designed table; " is added only for a designed variant whose name does not
            // already say so.
            out << line << (v->designed && v->name != "as designed" ? "the designed table; " : "") << v->note << "\n";
        }
        for (const paytables::PlayerTable* t : own.ofGame(game.code)) {
            char line[400];
            // A larger buffer than the variants', since stored names are the player's own;
            // snprintf cuts off whatever still does not fit.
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
    // Exactly five words must remain after the game's name; the message gives how many there were.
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
        // readCard accepts rank and suit, 10 for T, the jokers and the picture names; a word it
        // cannot read ends the command with the full list of forms.
        const auto position = constants::readCard(word);
        if (!position)
            throw cInputError(notACard(word));
        const std::string name = constants::cardName(*position, constants::CardNameForm::Written);
        // A deck is every card position up to lastCardIndex, so a joker in a game without one is
        // refused, with its written name beside the word as given.
        if (*position > game.lastCardIndex) {
            throw cInputError("there is no " + (name == word ? name : word + " (" + name + ")") + " in the deck of " +
                              std::string(game.name));
        }
        // Duplicates are found by card position, so "Td" and "10d" are the same card; the message
        // then shows the earlier spelling, as in "card 10d is given twice (as Td before)".
        const auto earlier = std::find(deal.begin(), deal.begin() + static_cast<std::ptrdiff_t>(i), *position);
        if (earlier != deal.begin() + static_cast<std::ptrdiff_t>(i)) {
            const std::string& before = names[static_cast<std::size_t>(earlier - deal.begin())];
            throw cInputError("card " + word + " is given twice" + (before == word ? "" : " (as " + before + " before)"));
        }
        names.push_back(word);
        deal[i] = *position;
    }

    // holdValues gives every hold with an exact total over a denominator, and its rank; they are
    // printed in the order it returns them.
    const auto values = analysis::holdValues(table.game, deal);
    // Bit i of a hold keeps the i-th card, written as the player wrote it.
    const auto heldCards = [&](std::uint8_t held) {
        std::vector<std::string> cards;
        for (std::size_t i = 0; i < 5; ++i) {
            if (held & (1u << i))
                cards.push_back(names[i]);
        }
        return cards;
    };
    // Reduces the exact value by its greatest common divisor: 30/40 is written 3/4.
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
        // Six decimals in text; JSON gives nine, plus the reduced fraction.
        std::snprintf(line, sizeof line, "%5d  %15s  ", v.rank, fixed(ratio(v.total, v.denominator), 6).c_str());
        // Keeping no card means drawing five new ones.
        out << line << (cards.empty() ? "(draw five)" : cards) << "\n";
    }
    // The values are per credit bet, at the bet of --credits when it was given.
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
        // Truncates any existing file; opened in binary so the line endings are written exactly as
        // given.
        file.open(*holdTable, std::ios::binary | std::ios::trunc);
        if (!file)
            throw cInputError("cannot write the hold table to \"" + *holdTable + "\"" + reason(errno));
    }
    // The deal set and both charts are built on every call; index 0 is the short chart and 1 the
    // full one.
    const auto tables = strategy::tablesOf(table.game);
    const strategy::cDealSet deals(tables);
    const auto charts = strategy::generateCharts(deals, tableTitle(table));
    const strategy::cStrategyChart& chart = charts[tier == strategy::Tier::Short ? 0 : 1];

    std::int64_t written = 0;
    if (holdTable) {
        // errno is cleared so the reason reported belongs to the write or the close, not to some
        // earlier call.
        errno = 0;
        // written is the number of deals put in the file, reported after the chart.
        written = strategy::writeHoldTable(file, deals, chart.patterns());
        // close flushes the buffer, and a failure there also marks the stream, so one check covers
        // writing and flushing. Failing here is a cWriteError, exit 1: the chart was worked out
        // but could not be written whole.
        file.close();
        if (!file)
            throw cWriteError("the hold table could not be written to \"" + *holdTable + "\"" + reason(errno));
    }
    // The chart's exact return, reduced by the greatest common divisor.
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

    // "1 line" in the singular, "lines" otherwise.
    out << tableTitle(table) << ", " << strategy::tierName(tier) << " chart: " << chart.lines.size()
        << (chart.lines.size() == 1 ? " line\n" : " lines\n");
    out << "Return " << fixed(ratio(chart.total, chart.denominator) * 100, 4) << " % with the chart, "
        << fixed(ratio(chart.perfectTotal, chart.denominator) * 100, 4) << " % with perfect play: the chart costs "
        << fixed(static_cast<long double>(chart.costPoints()), 4) << " points, "
        << fixed(static_cast<long double>(chart.costPer1000Hands()), 2) << " credits per 1,000 hands at 5 credits.\n\n";
    out << " line  hold                                                          decides\n";
    for (std::size_t i = 0; i < chart.lines.size(); ++i) {
        char line[256];
        // The line's number, its pattern name in 60 columns, and the share of all deals that the
        // line decides, as a percentage.
        std::snprintf(line, sizeof line, "%5zu  %-60s %9s %%\n", i + 1, chart.lines[i].name.c_str(),
                      fixed(static_cast<long double>(chart.frequency(i)) * 100, 4).c_str());
        out << line;
    }
    out << "\nThe first line that some hold of the deal fits decides; when several holds fit it, keep the one\n"
           "with the lower cards. \"decides\" is how often the line decides the hand.\n";
    if (holdTable)
        out << "Hold table: " << written << " deals written to " << *holdTable << "\n";
}

// "1,092" for 1092: bets as players write them.
std::string grouped(std::int64_t value)
{
    // The sign is handled separately; then a comma goes before every digit whose remaining count
    // is a multiple of three, so "1092" gets one before its "0" and gives "1,092".
    const std::string digits = std::to_string(value < 0 ? -value : value);
    std::string text = value < 0 ? "-" : "";
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            text.push_back(',');
        text.push_back(digits[i]);
    }
    return text;
}

// Bets with a fraction only where there is one: "-88", "-87.4".
std::string bets(double value)
{
    // A value within 1e-9 of a whole number counts as whole and is printed grouped, with no
    // decimals; otherwise it has two decimals.
    if (std::fabs(value - std::round(value)) < 1e-9)
        return grouped(std::llround(value));
    return fixed(value, 2);
}

std::string percent(double probability)
{
    // A positive chance that would round to 0.00 % is written "under 0.01 %"; exactly zero prints
    // "0.00 %".
    if (probability > 0 && probability < 0.0001)
        return "under 0.01 %";
    return fixed(static_cast<long double>(probability) * 100, 2) + " %";
}

std::string dealsText(std::int64_t deals, int hands)
{
    // 1000 deals of 5 hands gives "1,000 deals of 5 hands"; with one hand per deal the count of
    // hands is left out.
    return grouped(deals) + (deals == 1 ? " deal" : " deals") + (hands == 1 ? "" : " of " + std::to_string(hands) + " hands");
}

void printBankroll(const std::vector<Table>& tables, const Request& request, std::ostream& out)
{
    // One hand per deal unless --hands was given.
    const int hands = request.hands.value_or(1);
    std::vector<double> risks = request.risks;
    std::vector<std::string> riskNames = request.riskNames;
    // Without --risk the bankrolls are given for 1 %, 5 % and 50 %.
    if (risks.empty()) {
        risks = {0.01, 0.05, 0.5};
        riskNames = {"1", "5", "50"};
    }
    // The cash-back rate goes into every figure below, including lifetime and trip ruin; it is 0
    // without --cashback.
    const double cashback = request.cashbackRate();
    if (request.json)
        out << "{\"games\": [";
    bool first = true;
    for (const Table& table : tables) {
        bankroll::DealResults play;
        std::optional<std::string> chartName;
        // With --tier, play follows the chosen chart, and the charts are built again for each
        // table as printStrategy builds them; without it, play is perfect.
        if (request.tier) {
            const auto analysisTables = strategy::tablesOf(table.game);
            const strategy::cDealSet deals(analysisTables);
            const auto charts = strategy::generateCharts(deals, tableTitle(table));
            const strategy::cStrategyChart& chart = charts[*request.tier == strategy::Tier::Short ? 0 : 1];
            play = bankroll::chartPlay(deals, chart.patterns(), hands);
            chartName = std::string(strategy::tierName(*request.tier));
        } else {
            play = bankroll::perfectPlay(table.game, hands);
        }
        // certain is play that, cash-back included, loses any bankroll in the end; the text then
        // replaces the lifetime figures with that statement.
        const bool certain = play.losesInTheEnd(cashback);
        std::optional<bankroll::LifetimeRuin> lifetime;
        if (request.ruinBankroll)
            lifetime = bankroll::lifetimeRuin(play, cashback, *request.ruinBankroll);
        std::optional<bankroll::TripRuin> trip;
        // A trip's risk needs a bankroll to put at risk, so it is computed only when both
        // --ruin-bankroll and --trip were given.
        if (request.ruinBankroll && request.trip)
            trip = bankroll::tripRuin(play, cashback, *request.ruinBankroll, *request.trip);
        std::vector<std::optional<std::int64_t>> forRisk;
        // One bankroll per requested risk; an empty answer is written as null in JSON.
        for (double risk : risks)
            forRisk.push_back(bankroll::bankrollForLifetimeRisk(play, cashback, risk));
        std::vector<std::int64_t> forTripRisk;
        if (request.trip)
            forTripRisk = bankroll::bankrollsForTripRisk(play, cashback, *request.trip, risks);
        std::optional<bankroll::SessionOutcome> session;
        std::optional<bankroll::LimitedSession> limited;
        if (request.session) {
            session = bankroll::sessionOutcome(play, cashback, *request.session);
            // run has already refused --stop-loss without --win-goal, so winGoal holds a value
            // here.
            if (request.stopLoss)
                limited = bankroll::limitedSession(play, cashback, *request.session, *request.stopLoss, *request.winGoal);
        }
        // The return per bet with the cash-back added, as shown in both outputs.
        const double withCashback = play.returnRate() + cashback;

        if (request.json) {
            // Chances in JSON carry twelve decimals.
            const auto probability = [](double p) { return fixed(static_cast<long double>(p), 12); };
            out << (first ? "" : ", ") << "{\"game\": " << jsonString(table.info->name) << ", " << jsonTable(table)
                << ", \"play\": " << (chartName ? jsonString(*chartName + " chart") : std::string("\"perfect\""))
                << ", \"hands\": " << hands << ", \"cashback\": " << fixed(cashback, 8)
                << ", \"return\": " << fixed(play.returnRate(), 10)
                << ", \"return with cashback\": " << fixed(withCashback, 10)
                << ", \"certain ruin\": " << (certain ? "true" : "false");
            if (lifetime)
                out << ", \"lifetime ruin\": {\"bankroll\": " << fixed(*request.ruinBankroll, 4)
                    << ", \"probability\": " << probability(lifetime->probability)
                    << ", \"certain\": " << (lifetime->certain ? "true" : "false") << "}";
            if (trip)
                out << ", \"trip ruin\": {\"bankroll\": " << fixed(*request.ruinBankroll, 4) << ", \"deals\": " << *request.trip
                    << ", \"probability\": " << probability(trip->probability) << "}";
            out << ", \"bankroll for risk\": {";
            for (std::size_t i = 0; i < risks.size(); ++i)
                out << (i ? ", " : "") << jsonString(riskNames[i]) << ": "
                    << (forRisk[i] ? std::to_string(*forRisk[i]) : std::string("null"));
            out << "}";
            if (request.trip) {
                out << ", \"trip bankroll for risk\": {";
                for (std::size_t i = 0; i < risks.size(); ++i)
                    out << (i ? ", " : "") << jsonString(riskNames[i]) << ": " << forTripRisk[i];
                out << "}";
            }
            if (session) {
                out << ", \"session\": {\"deals\": " << *request.session << ", \"lose\": " << probability(session->lose)
                    << ", \"push\": " << probability(session->push) << ", \"win\": " << probability(session->win)
                    << ", \"mean\": " << fixed(session->mean, 6) << ", \"percentiles\": {";
                for (std::size_t q = 0; q < bankroll::kSessionPercentiles.size(); ++q)
                    out << (q ? ", " : "") << "\"" << bankroll::kSessionPercentiles[q]
                        << "\": " << fixed(session->percentiles[q], 6);
                out << "}";
                if (limited)
                    out << ", \"stop-loss\": " << fixed(*request.stopLoss, 4) << ", \"win goal\": " << fixed(*request.winGoal, 4)
                        << ", \"stop-loss first\": " << probability(limited->stopLoss)
                        << ", \"win goal first\": " << probability(limited->winGoal)
                        << ", \"neither\": " << probability(limited->neither)
                        << ", \"mean deals\": " << fixed(limited->meanDeals, 4);
                out << "}";
            }
            out << "}";
            first = false;
            continue;
        }

        out << (first ? "" : "\n") << tableTitle(table) << ", "
            << (hands == 1 ? std::string("one hand") : std::to_string(hands) + " hands") << " per deal"
            << (chartName ? ", played by the " + *chartName + " chart" : std::string()) << "\n";
        out << "  Return " << fixed(play.returnRate() * 100, 4) << " %";
        if (cashback > 0)
            out << " + " << percentText(cashback * 100) << " % cash-back = " << fixed(withCashback * 100, 4) << " %";
        out << ". One bet is what one hand stakes.\n";
        // When ruin is certain, the text leaves out both the lifetime risk and the bankrolls for
        // each risk.
        if (certain)
            out << "  Lifetime risk of ruin: certain. Play returning " << fixed(withCashback * 100, 4)
                << " %, 100 % or less, loses any bankroll in the end.\n";
        else if (lifetime)
            out << "  Lifetime risk of ruin with " << bets(*request.ruinBankroll) << " bets: " << percent(lifetime->probability)
                << "\n";
        if (trip)
            out << "  Risk of ruin within " << dealsText(*request.trip, hands) << " with " << bets(*request.ruinBankroll)
                << " bets: " << percent(trip->probability) << "\n";
        if (!certain) {
            out << "  Bankroll for a lifetime risk of";
            for (std::size_t i = 0; i < risks.size(); ++i)
                out << (i ? "; " : " ") << riskNames[i] << " %: " << grouped(*forRisk[i]) << " bets";
            out << "\n";
        }
        if (request.trip) {
            out << "  Bankroll for a risk within " << dealsText(*request.trip, hands) << " of";
            for (std::size_t i = 0; i < risks.size(); ++i)
                out << (i ? "; " : " ") << riskNames[i] << " %: " << grouped(forTripRisk[i]) << " bets";
            out << "\n";
        }
        if (session) {
            out << "  A session of " << dealsText(*request.session, hands) << " ends behind " << percent(session->lose)
                << ", even " << percent(session->push) << ", ahead " << percent(session->win) << " of the time;\n"
                << "    the result at the 5th, 25th, 50th, 75th and 95th percentile:";
            for (std::size_t q = 0; q < bankroll::kSessionPercentiles.size(); ++q)
                out << (q ? ", " : " ") << bets(session->percentiles[q]);
            out << " bets;\n    on average " << fixed(session->mean, 2) << " bets.\n";
            if (limited)
                out << "  Stopping " << bets(*request.stopLoss) << " bets behind or " << bets(*request.winGoal)
                    << " bets ahead: the stop-loss comes first " << percent(limited->stopLoss) << ", the win goal "
                    << percent(limited->winGoal) << ", neither within the session " << percent(limited->neither)
                    << " (" << fixed(limited->meanDeals, 1) << " deals played on average).\n";
        }
    }
    // The text ends, after every game, with a note on what the figures assume.
    if (request.json)
        out << "]}\n";
    else
        out << "\nFigures for " << (request.tier ? "the chart played as charted" : "perfect play")
            << ", every hand independent of the last; a bankroll is ruined when it cannot stake the next deal.\n";
}

// A game's pay lines in the order --pays takes them, for the help: the
// game's name, then the lines separated by slashes (names hold commas),
// wrapped within 78 columns.
std::string lineOrder(const constants::GameInfo& game)
{
    // Lines are joined with " /" rather than commas, because some line names contain commas.
    std::string text = "  " + std::string(game.name) + ":\n";
    std::string line = "    ";
    const std::vector<std::string_view> lines = paytables::payLines(game.code);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string word = std::string(lines[i]) + (i + 1 < lines.size() ? " /" : "");
        // A word that would pass column 78 starts a new indented row, unless the row holds no word
        // yet, so a word longer than the width still gets a row of its own.
        if (line.size() > 4 && line.size() + 1 + word.size() > 78) {
            text += line + "\n";
            line = "    ";
        }
        line += (line.size() > 4 ? " " : "") + word;
    }
    return text + line + "\n";
}

// The moment a day of the local calendar ("2026-05-01") begins, in UTC as
// the history writes its times: "2026-04-30T22:00:00" in Paris in summer.
std::string sinceOf(const std::string& date)
{
    const auto digits = [&](std::size_t from, std::size_t count) {
        for (std::size_t i = from; i < from + count; ++i) {
            if (!std::isdigit(static_cast<unsigned char>(date[i])))
                return false;
        }
        return true;
    };
    // Exactly "year-month-day" with digits in their places; the digit checks run only after the
    // length is known to be ten, so every index is in range.
    if (date.size() != 10 || date[4] != '-' || date[7] != '-' || !digits(0, 4) || !digits(5, 2) || !digits(8, 2))
        throw cInputError("--since is a date written year-month-day, as in 2026-05-01, not \"" + date + "\"");
    std::tm day{};
    day.tm_year = std::stoi(date.substr(0, 4)) - 1900;
    day.tm_mon = std::stoi(date.substr(5, 2)) - 1;
    day.tm_mday = std::stoi(date.substr(8, 2));
    // -1 lets mktime decide whether summer time applies at local midnight of that day.
    day.tm_isdst = -1;
    const std::tm asked = day;
    // mktime normalises fields that are out of range, so a thirtieth of February would become a
    // day in March; comparing with the fields as asked catches that, as well as the failure value
    // -1.
    const std::time_t start = std::mktime(&day);
    if (start == static_cast<std::time_t>(-1) || day.tm_year != asked.tm_year || day.tm_mon != asked.tm_mon ||
        day.tm_mday != asked.tm_mday)
        throw cInputError("--since: there is no day " + date);
    std::tm utc{};
    // The same instant broken down in UTC: local midnight in a zone two hours ahead becomes 22:00
    // of the day before.
    gmtime_r(&start, &utc);
    char text[32];
    // Seconds included and no zone suffix.
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
    return text;
}

// A whole number of any size, in decimal digits.
std::string wholeNumber(practice::cUnits number)
{
    __extension__ typedef unsigned __int128 Magnitude;
    // Negating after converting to unsigned 128 bits gives the magnitude even of the most negative
    // value, which has no positive counterpart of its own.
    Magnitude magnitude = number < 0 ? -static_cast<Magnitude>(number) : static_cast<Magnitude>(number);
    std::string digits;
    // A do-while, so zero still yields "0"; each digit is inserted at the front, least significant
    // first.
    do {
        digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(magnitude % 10)));
        magnitude /= 10;
    } while (magnitude != 0);
    return number < 0 ? "-" + digits : digits;
}

// The grade of one game and pay table, or of the whole history.
struct GradeEntry {
    std::string game;
    std::string payTable;
    practice::Grade grade;
    // Hands in the history that the game has not valued yet; they are counted here and left out of
    // the grade.
    std::int64_t unanalysed = 0;
};

std::string jsonGrade(const GradeEntry& entry)
{
    const practice::Grade& g = entry.grade;
    return "\"hands\": " + std::to_string(g.hands) + ", \"errors\": " + std::to_string(g.errors) +
           ", \"major errors\": " + std::to_string(g.majorErrors) + ", \"minor errors\": " +
           std::to_string(g.minorErrors) + ", \"credits lost\": " + fixed(g.creditsLost(), 6) +
           ", \"error rate\": " + fixed(g.errorRate(), 10) + ", \"return achieved\": " + fixed(g.returnAchieved(), 10) +
           ", \"perfect return\": " + fixed(g.perfectReturn(), 10) + ", \"cost of errors\": " +
           fixed(g.costOfErrors(), 10) + ", \"credits bet\": " + wholeNumber(g.bet) +
           ", \"hands not analysed\": " + std::to_string(entry.unanalysed);
}

void printGradeText(const std::string& title, const GradeEntry& entry, std::ostream& out)
{
    const practice::Grade& g = entry.grade;
    out << title << ": " << grouped(g.hands) << (g.hands == 1 ? " hand" : " hands");
    // With no graded hands the heading ends after the count, and no rates are printed.
    if (g.hands > 0) {
        out << ", " << grouped(g.errors) << (g.errors == 1 ? " error" : " errors") << " (" << grouped(g.majorErrors)
            << " major, " << grouped(g.minorErrors) << " minor)\n";
        out << "  credits lost " << fixed(g.creditsLost(), 2) << ", error rate " << fixed(g.errorRate() * 100, 4)
            << " % of what perfect play returns\n";
        out << "  return achieved " << fixed(g.returnAchieved() * 100, 4) << " % = perfect play "
            << fixed(g.perfectReturn() * 100, 4) << " % - errors " << fixed(g.costOfErrors() * 100, 4) << " %\n";
    } else {
        out << "\n";
    }
    if (entry.unanalysed > 0)
        out << "  " << grouped(entry.unanalysed) << (entry.unanalysed == 1 ? " hand" : " hands")
            << " not analysed yet, left out\n";
}

void printGrade(const Request& request, const cAnalyzeCommand::HistorySource& source, std::ostream& out)
{
    // The date is checked before the history source, so a malformed --since is reported even by a
    // build that has no source.
    const std::string since = request.since ? sinceOf(*request.since) : std::string();
    // An empty source means this build cannot read the history; that is reported as bad input,
    // exit 2.
    if (!source)
        throw cInputError("--grade reads the game's history, which this build of quintara-analyze (the core's "
                          "alone, without Qt) cannot read");
    // The source receives the day's UTC start, or an empty text for the whole history.
    const cAnalyzeCommand::HistoryReading reading = source(*request.grade, since);
    // A history that cannot be read comes back as a sentence instead of hands, and is shown as
    // given.
    if (!reading.error.empty())
        throw cInputError(reading.error);

    std::map<std::pair<std::string, std::string>, GradeEntry> entries;
    GradeEntry total;
    for (const cAnalyzeCommand::HistoryHand& hand : reading.hands) {
        // One entry per game and pay table; the map orders them by game name, then table name,
        // which is the order of the output.
        GradeEntry& entry = entries[{hand.game, hand.payTable}];
        try {
            // add may refuse a hand with invalid_argument; the whole grade then stops, naming the
            // hand's id and the file.
            entry.grade.add({hand.best, hand.held, hand.bet});
        } catch (const std::invalid_argument& e) {
            throw cInputError("hand " + std::to_string(hand.id) + " of " + *request.grade +
                              " cannot be graded: " + e.what());
        }
    }
    // Hands not yet valued are added to their game's entry, creating it when no graded hand did,
    // so such a game still appears with zero hands.
    for (const auto& [key, count] : reading.unanalysed)
        entries[key].unanalysed += count;
    // The keys are copied into the entries for printing, and every entry is added to the total
    // with Grade's +=.
    for (auto& [key, entry] : entries) {
        entry.game = key.first;
        entry.payTable = key.second;
        total.grade += entry.grade;
        total.unanalysed += entry.unanalysed;
    }

    if (request.json) {
        out << "{\"total\": {" << jsonGrade(total) << "}, \"games\": [";
        bool first = true;
        for (const auto& [key, entry] : entries) {
            // An empty pay table name is written as null.
            out << (first ? "" : ", ") << "{\"game\": " << jsonString(entry.game) << ", \"pay table\": "
                << (entry.payTable.empty() ? std::string("null") : jsonString(entry.payTable)) << ", "
                << jsonGrade(entry) << "}";
            first = false;
        }
        // since echoes the date as the player gave it, not its UTC instant.
        out << "], \"since\": " << (request.since ? jsonString(*request.since) : std::string("null")) << "}\n";
        return;
    }
    out << "Grade of " << *request.grade << (request.since ? ", hands played since " + *request.since : "")
        << "\n";
    printGradeText("All games", total, out);
    for (const auto& [key, entry] : entries)
        printGradeText(entry.game + (entry.payTable.empty() ? "" : " (" + entry.payTable + ")"), entry, out);
}

}  // namespace

// Built with a stream because the game list and each game's pay lines come from the catalogue,
// between the fixed paragraphs.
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
            "  quintara-analyze --bankroll [--game GAME [--variant NAME | --pays P1,P2,...]]\n"
            "                   [--cashback PERCENT] [--hands N] [--ruin-bankroll B]\n"
            "                   [--trip H] [--risk R1,R2,...] [--session H\n"
            "                   [--stop-loss L --win-goal G]] [--tier short|full] [--json]\n"
            "  quintara-analyze [--json] [--royal-meter M] [--cashback PERCENT] [--break-even]\n"
            "                   [--turning-points] [--game GAME [--variant NAME | --pays P1,P2,...]]\n"
            "  quintara-analyze [--json] --grade HISTORY_FILE [--since DATE]\n"
            "Each form but --list-variants, --grade and the royal meter's (the one\n"
            "before --grade) also takes --credits N.\n"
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
            "With --bankroll, prints the money figures of each designed game (of\n"
            "--game's game and table): the chance of losing a bankroll in a lifetime\n"
            "of play (r^B for B bets at one hand per deal, r from the chances of the\n"
            "final hands; certain when the return with the cash-back is 100 % or\n"
            "less) and within a trip of H deals (exactly, deal by deal), the least\n"
            "bankroll for each risk, and how a session of H deals ends: behind, even\n"
            "or ahead, and its 5th to 95th percentiles. One unit is one bet, what one\n"
            "hand stakes; cash-back is a percentage of every bet. A bankroll is\n"
            "ruined when it cannot stake the next deal. The figures are for perfect\n"
            "play, or with --tier for the strategy chart played as charted; deals are\n"
            "independent, the hands of one deal share the hold and draw apart.\n"
            "\n"
            "With --grade, grades the play kept in the game's hand history,\n"
            "~/.local/share/Quintara/history.sqlite3 (under $XDG_DATA_HOME when set),\n"
            "per game and pay table and for all games: the hands whose holds the game\n"
            "has valued, the errors (holds worth less than the best), major when they\n"
            "give up at least 0.1 credits per credit bet and minor otherwise, the\n"
            "credits lost (best value less your hold's, times the bet), the error rate\n"
            "(credits lost over what perfect play returns) and the return achieved\n"
            "beside perfect play's. --since DATE (year-month-day, as in 2026-05-01)\n"
            "counts the hands from the start of that day on. The file is only read.\n"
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
    // One wrapped block per game, in everyGame's order: designed games first, then the families.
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
            "A progressive machine pays the royal flush, at five credits, what its meter\n"
            "shows. --royal-meter M gives that pay per credit (0 to 10,000, in tenths:\n"
            "a $2,200 royal on a quarter machine is 8,800 credits, 1760 per credit) and\n"
            "adds to each game's return the return at the meter, with play re-optimised\n"
            "for it and with the table's own strategy. --cashback PERCENT adds a slot\n"
            "club's cash-back, the percent of the money played that comes back (0.5 for\n"
            "0.5 %), to those returns. --break-even prints the least meter, to a tenth\n"
            "of a credit, at which perfect play returns 100 % less the cash-back.\n"
            "--turning-points lists the deals whose best hold changes between the\n"
            "table's royal and --royal-meter (4,000 per credit without it), grouped by\n"
            "change, then each kind of deal (its suit permutations together) in order\n"
            "of the meter from which the new hold is played. The variance and the\n"
            "chances stay those of the table's own pays. For 8/5 Jacks or Better at a\n"
            "meter of 1760: 100.08 % re-optimised, 99.69 % with the 8/5 strategy.\n"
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
            "  --hands N         also the variance per deal on N hands (1, 3, 5 or 10);\n"
            "                    with --bankroll, the hands per deal\n"
            "  --credits N       the table as it pays at a bet of N credits (1 to 5; 5 is\n"
            "                    the default)\n"
            "  --list-variants   the known pay tables of every game (or of --game's), and\n"
            "                    your own\n"
            "  --strategy        the game's strategy chart\n"
            "  --tier TIER       short or full (the default) chart\n"
            "  --hold-table FILE\n"
            "                    also write the chart's hold for every deal to FILE\n"
            "  --bankroll        risk of ruin, bankroll for a risk and sessions\n"
            "  --ruin-bankroll B the bankroll in bets whose risk of ruin is printed\n"
            "  --trip H          a trip of H deals: its risk and the bankroll for each risk\n"
            "  --risk R1,R2,...  risks in percent to give the bankroll for (1,5,50)\n"
            "  --session H       how a session of H deals ends\n"
            "  --stop-loss L --win-goal G\n"
            "                    with --session: which of losing L bets and winning G\n"
            "                    bets comes first\n"
            "  --royal-meter M   the royal's pay per credit at five credits, as a\n"
            "                    progressive meter shows it (tenths allowed: 1760.5)\n"
            "  --cashback PERCENT\n"
            "                    the cash-back in percent of the money played (0 to 100),\n"
            "                    added to every return and bankroll figure\n"
            "  --break-even      also the least royal meter that returns 100 %\n"
            "  --turning-points  also the holds that change up to --royal-meter (or\n"
            "                    4,000 per credit)\n"
            "  --grade HISTORY_FILE\n"
            "                    grade the play kept in the game's hand history\n"
            "  --since DATE      with --grade, the hands from that day on\n"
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
            "  quintara-analyze --bankroll --game \"Jacks or Better\" --cashback 1\n"
            "  quintara-analyze --bankroll --game \"Deuces Wild\" --hands 5 --trip 1000 --session 600\n"
            "  quintara-analyze --game \"Jacks or Better\" --variant 8/5 --royal-meter 1760\n"
            "  quintara-analyze --game \"Jacks or Better\" --variant 8/5 --break-even --cashback 0.5\n"
            "  quintara-analyze --game \"Bonus Poker\" --turning-points --royal-meter 2000\n"
            "  quintara-analyze --grade ~/.local/share/Quintara/history.sqlite3 --since 2026-05-01\n"
            "\n"
            "Exit status: 0 on success, 2 for an unknown game, option or pay table, pays\n"
            "that are not whole numbers from 0 to 10,000 or that pay a hand less than a\n"
            "hand below it, a malformed, repeated or missing card, a card the game's\n"
            "deck does not have, a royal meter or cash-back out of range, a hold table\n"
            "file that cannot be made, or a history file that cannot be read as the\n"
            "game's history; 1 when the analysis itself fails or its answer (the\n"
            "output or the hold table) cannot be written.\n";
    return text.str();
}

int cAnalyzeCommand::run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    try {
        // Every argument is parsed first, so an unknown option or a bad value is reported even
        // alongside --help.
        const Request request = readArguments(args);
        // Nothing is read when own is created; the stored tables are read only if a lookup needs
        // them.
        cOwnTables own(m_playerTables, err);
        if (request.help) {
            out << usage();
            return kOk;
        }
        // The combination checks all run before any work: --grade alone first, then the rules for
        // strategy, bankroll, meter and --hands.
        if (request.since && !request.grade)
            throw cInputError("--since goes with --grade");
        if (request.grade) {
            // --grade refuses every option other than --since and --json; --help was already
            // handled above.
            if (request.game || request.variant || request.pays || request.hands || request.credits ||
                request.strategy || request.tier || request.holdTable || request.listVariants || !request.words.empty() ||
                request.bankroll || request.royalMeter || request.cashBack || request.breakEven || request.turningPoints)
                throw cInputError("--grade takes only --since and --json");
            printGrade(request, m_history, out);
            return kOk;
        }
        if (!request.strategy && request.holdTable)
            throw cInputError("--hold-table goes with --strategy");
        if (!request.strategy && !request.bankroll && request.tier)
            throw cInputError("--tier goes with --strategy or --bankroll");
        // Any of these without --bankroll is refused.
        const bool bankrollOptions = request.ruinBankroll || request.trip || !request.risks.empty() || request.session ||
                                     request.stopLoss || request.winGoal;
        if (bankrollOptions && !request.bankroll)
            throw cInputError("--ruin-bankroll, --trip, --risk, --session, --stop-loss and --win-goal go with "
                              "--bankroll");
        if (request.bankroll && (request.royalMeter || request.breakEven || request.turningPoints))
            throw cInputError("--bankroll works on the table as it pays, without --royal-meter, --break-even or "
                              "--turning-points");
        if (request.bankroll && (request.strategy || request.listVariants || !request.words.empty()))
            throw cInputError("--bankroll works on a game's return, without cards, --strategy or --list-variants");
        // Both or neither; and together they also need --session.
        if (request.stopLoss.has_value() != request.winGoal.has_value())
            throw cInputError("--stop-loss and --win-goal go together");
        if (request.stopLoss && !request.session)
            throw cInputError("--stop-loss and --win-goal go with --session");
        const constants::GameInfo* chosen = nullptr;
        if (request.game) {
            chosen = gameNamed(*request.game);
            if (!chosen) {
                // --game Jacks or Better: the shell split the name into words.
                std::string joined = *request.game;
                // When the name is unknown, up to three following words are appended in turn. If
                // such a join names a game, the player is told to quote the name instead of being
                // told the game is unknown: --game Jacks or Better leaves "Jacks" as the game and
                // "or", "Better" as words.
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

        if (request.meterAsked()) {
            // Names the first meter option given, for the messages below.
            const char* option = request.royalMeter ? "--royal-meter"
                                 : request.cashBack ? "--cashback"
                                 : request.breakEven ? "--break-even"
                                                     : "--turning-points";
            if (request.strategy || request.listVariants || !request.words.empty())
                throw cInputError(std::string(option) +
                                  " goes with a game's return, without cards, --strategy or --list-variants");
            // --credits 5 is the default bet and so is allowed with a meter; any other bet is
            // refused.
            if (request.credits && *request.credits != 5)
                throw cInputError(std::string(option) + " values the table at five credits, where a progressive "
                                                         "royal pays; leave out --credits");
        }
        if (request.hands && (request.strategy || request.listVariants || !request.words.empty()))
            throw cInputError("--hands goes with a game's return, without cards, --strategy or --list-variants");
        if (request.listVariants) {
            if (!request.words.empty() || request.variant || request.pays || request.strategy)
                throw cInputError("--list-variants takes only --game and --json");
            if (request.credits)
                throw cInputError("--list-variants takes only --game and --json");
            std::vector<const constants::GameInfo*> games;
            // With --game, only that game, designed or family; otherwise every game.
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
            // The full chart unless --tier short.
            printStrategy(tableOf(*chosen, request, own, err), request.tier.value_or(strategy::Tier::Full),
                          request.holdTable, request.json, out);
            return kOk;
        }

        if (request.bankroll) {
            std::vector<Table> tables;
            if (chosen) {
                tables.push_back(tableOf(*chosen, request, own, err));
            } else {
                // --variant and --pays name a table of one game, so without --game they have none
                // to apply to.
                if (request.variant || request.pays)
                    throw cInputError(std::string(request.variant ? "--variant" : "--pays") + " needs --game GAME");
                // Only the designed games, not the families; the same holds for the plain returns
                // below.
                for (const constants::GameInfo& game : constants::kGames)
                    tables.push_back(tableOf(game, request, own, err));
            }
            printBankroll(tables, request, out);
            return kOk;
        }

        // With --game every word is a card; without it, the words start with the game's name.
        if (chosen) {
            const Table table = tableOf(*chosen, request, own, err);
            if (request.words.empty())
                printReturns({table}, request, out);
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
            printReturns(tables, request, out);
            return kOk;
        }
        // The game's name, also when its words came as separate arguments.
        const constants::GameInfo* game = nullptr;
        std::size_t used = 0;
        std::string joined;
        // Joins the first one to four words until a game matches: "Deuces" does not, "Deuces Wild"
        // does, so two words are used and the rest are taken as cards.
        for (std::size_t k = 0; k < request.words.size() && k < 4 && !game; ++k) {
            joined += (k ? " " : "") + request.words[k];
            game = gameNamed(joined);
            used = k + 1;
        }
        // The message names only the first word.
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
    // The C++ stream is flushed first, so its text reaches the C file before that file is flushed.
    out.flush();
    bool failed = !out;
    int error = 0;
    // The errno of a failed flush is kept as the reason.
    if (std::fflush(file) != 0 || std::ferror(file)) {
        failed = true;
        error = errno;
    }
    // What is still buffered when the flush failed; a closed descriptor
    // with nothing to write is not worth a word.
    const bool pending = __fpending(file) > 0;
    // errno is cleared so that an EBADF seen afterwards is known to be fclose's own.
    errno = 0;
    // A close that fails only with EBADF, with nothing pending and no earlier failure, is ignored:
    // the descriptor was already closed and nothing was lost. Any other failed close counts.
    if (std::fclose(file) != 0 && (failed || pending || errno != EBADF)) {
        failed = true;
        if (error == 0)
            error = errno;
    }
    // On success the report's own status is kept; a failed output turns any status into kFailed.
    if (!failed)
        return status;
    // The reason, when there is one, is the first error recorded: the flush's, then the close's.
    err << kProgram << ": the output could not be written";
    if (error != 0)
        err << ": " << std::strerror(error);
    err << "\n";
    return kFailed;
}
