// Names every possible five-card hand of each game twice, through the table's
// dispatcher with the game selected and through the game as a value
// (constants::designedGame: its rules and pay table, no selection), and
// compares both answers with cReferenceNamer, which knows only the rules of
// poker and the game's pay table; the table's cashier and the game value pay
// every name alike. The game families, which the dispatcher cannot select,
// are named through their value alone (their rules, and the published table
// the test gives them). Prints how often each name occurs.

#include "cReferenceNamer.h"

#include "cards/Deck.h"
#include "evaluation/GameCatalogue.h"
#include "evaluation/cHandEvaluator.h"
#include "payouts/PayTables.h"
#include "payouts/cCashier.h"
#include "payouts/cGame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

namespace {

// What the test itself knows of each game: how many cards are in play and
// whether the deuces are wild. Jokers are wild wherever they are in play.
// A family also has the table it is tried with: the published table of its
// machines.
struct GameRules {
    std::int32_t code;
    const char* label;
    int cardsInPlay;
    bool deucesWild;
    std::span<const constants::PayRow> familyTable = {};
};

using constants::PayRow;
constexpr std::array<PayRow, 13> kDoubleDouble106{{
    {"Royal Flush", 800}, {"Straight Flush", 50}, {"Four Aces with 2, 3 or 4", 400},
    {"Four 2s, 3s or 4s with A, 2, 3 or 4", 160}, {"Four Aces", 160}, {"Four 2s, 3s or 4s", 80},
    {"Four 5s thru Kings", 50}, {"Full House", 10}, {"Flush", 6}, {"Straight", 4}, {"Three of a Kind", 3},
    {"Two Pair", 1}, {"Jacks or Better", 1},
}};
constexpr std::array<PayRow, 13> kTripleDouble97{{
    {"Royal Flush", 800}, {"Straight Flush", 50}, {"Four Aces with 2, 3 or 4", 800},
    {"Four 2s, 3s or 4s with A, 2, 3 or 4", 400}, {"Four Aces", 160}, {"Four 2s, 3s or 4s", 80},
    {"Four 5s thru Kings", 50}, {"Full House", 9}, {"Flush", 7}, {"Straight", 4}, {"Three of a Kind", 2},
    {"Two Pair", 1}, {"Jacks or Better", 1},
}};
constexpr std::array<PayRow, 9> kDeluxe96{{
    {"Royal Flush", 800}, {"Straight Flush", 50}, {"Four of a Kind", 80}, {"Full House", 9}, {"Flush", 6},
    {"Straight", 4}, {"Three of a Kind", 3}, {"Two Pair", 1}, {"Jacks or Better", 1},
}};
constexpr std::array<PayRow, 11> kAcesAndFaces85{{
    {"Royal Flush", 800}, {"Straight Flush", 50}, {"Four Aces", 80}, {"Four Jacks, Queens or Kings", 40},
    {"Four 2s thru 10s", 25}, {"Full House", 8}, {"Flush", 5}, {"Straight", 4}, {"Three of a Kind", 3},
    {"Two Pair", 2}, {"Jacks or Better", 1},
}};
constexpr std::array<PayRow, 10> kLooseDeuces1710{{
    {"Natural Royal Flush", 800}, {"Four Deuces", 500}, {"Wild Royal Flush", 25}, {"Five of a Kind", 17},
    {"Straight Flush", 10}, {"Four of a Kind", 4}, {"Full House", 3}, {"Flush", 2}, {"Straight", 2},
    {"Three of a Kind", 1},
}};

constexpr std::array<GameRules, 13> kRules{{
    {333, "JacksOrBetter", 52, false},
    {339, "TensOrBetter", 52, false},
    {334, "BonusPoker", 52, false},
    {335, "DoubleBonusPoker", 52, false},
    {336, "JokerPoker", 53, false},
    {337, "DoubleJokerPoker", 54, false},
    {338, "DeucesWild", 52, true},
    {340, "DeucesAndJoker", 53, true},
    {341, "DoubleDoubleBonusPoker", 52, false, kDoubleDouble106},
    {342, "TripleDoubleBonusPoker", 52, false, kTripleDouble97},
    {343, "BonusPokerDeluxe", 52, false, kDeluxe96},
    {344, "AcesAndFaces", 52, false, kAcesAndFaces85},
    {345, "LooseDeuces", 52, true, kLooseDeuces1710},
}};

void PrintTo(const GameRules& rules, std::ostream* out)
{
    *out << rules.label << " (" << rules.code << ")";
}

// Published frequencies of five-card hands, so that the reference namer is
// also held against figures it did not produce: the 52-card deck without wild
// cards, read as each natural game names it, and Deuces Wild.
struct KnownCount {
    std::string_view name;
    long long count;
};

constexpr std::array<KnownCount, 10> kJacksOrBetterCounts{{
    {"Royal Flush", 4}, {"Straight Flush", 36}, {"Four of a Kind", 624}, {"Full House", 3744},
    {"Flush", 5108}, {"Straight", 10200}, {"Three of a Kind", 54912}, {"Two Pair", 123552},
    {"Jacks or Better", 337920}, {"", 2062860},
}};

constexpr std::array<KnownCount, 10> kTensOrBetterCounts{{
    {"Royal Flush", 4}, {"Straight Flush", 36}, {"Four of a Kind", 624}, {"Full House", 3744},
    {"Flush", 5108}, {"Straight", 10200}, {"Three of a Kind", 54912}, {"Two Pair", 123552},
    {"Tens or Better", 422400}, {"", 1978380},
}};

constexpr std::array<KnownCount, 12> kBonusCounts{{
    {"Royal Flush", 4}, {"Straight Flush", 36}, {"Four Aces", 48}, {"Four of a Kind - 2,3,4", 144},
    {"Four of a Kind - 5 to K", 432}, {"Full House", 3744}, {"Flush", 5108}, {"Straight", 10200},
    {"Three of a Kind", 54912}, {"Two Pair", 123552}, {"Jacks or Better", 337920}, {"", 2062860},
}};

constexpr std::array<KnownCount, 11> kDeucesWildCounts{{
    {"Natural Royal Flush", 4}, {"Four Deuces", 48}, {"Wild Royal Flush", 480}, {"Five of a Kind", 624},
    {"Straight Flush", 2068}, {"Four of a Kind", 31552}, {"Full House", 12672}, {"Flush", 14472},
    {"Straight", 62232}, {"Three of a Kind", 355080}, {"", 2119728},
}};

// Four of a kind by the kicker: four aces with one of the twelve 2s, 3s and
// 4s (12 hands), four of each of 2, 3 and 4 with one of the twelve cards of
// the ace and the other two low ranks (36); the rest of four aces (36) and of
// four 2s to 4s (108); four 5s to kings as in Bonus Poker.
constexpr std::array<KnownCount, 14> kKickerCounts{{
    {"Royal Flush", 4}, {"Straight Flush", 36}, {"Four Aces with 2, 3 or 4", 12},
    {"Four 2s, 3s or 4s with A, 2, 3 or 4", 36}, {"Four Aces", 36}, {"Four 2s, 3s or 4s", 108},
    {"Four 5s thru Kings", 432}, {"Full House", 3744}, {"Flush", 5108}, {"Straight", 10200},
    {"Three of a Kind", 54912}, {"Two Pair", 123552}, {"Jacks or Better", 337920}, {"", 2062860},
}};

constexpr std::array<KnownCount, 5> kAcesAndFacesCounts{{
    {"Royal Flush", 4}, {"Straight Flush", 36}, {"Four Aces", 48}, {"Four Jacks, Queens or Kings", 144},
    {"Four 2s thru 10s", 432},
}};

std::span<const KnownCount> knownCounts(std::int32_t code)
{
    switch (code) {
    case 333: return kJacksOrBetterCounts;
    case 339: return kTensOrBetterCounts;
    case 334:
    case 335: return kBonusCounts;
    case 338:
    case 345: return kDeucesWildCounts;
    case 341:
    case 342: return kKickerCounts;
    case 343: return kJacksOrBetterCounts;
    case 344: return kAcesAndFacesCounts;
    default: return {};
    }
}

constexpr int kReportLimit = 20;

// Values the evaluator must leave alone in entries 5..9 of the caller's hand.
constexpr std::array<std::int16_t, 5> kSentinels{-1, 54, 32767, -32768, 1234};

// The card at a deck position, from the layout of the deck: threes to kings
// suit by suit at 0..43, aces at 44..47, deuces at 48..51, jokers at 52, 53.
PokerCard pokerCardAt(int index, bool deucesWild)
{
    const auto s16 = [](int v) { return static_cast<std::int16_t>(v); };
    if (index < 44)
        return {s16(index % 11 + 3), s16(index / 11 + 1), false};
    if (index < 48)
        return {1, s16(index - 43), false};
    if (index < 52)
        return {2, s16(index - 47), deucesWild};
    return {0, 0, true};
}

long long choose(int n, int k)
{
    long long result = 1;
    for (int i = 1; i <= k; ++i)
        result = result * (n - k + i) / i;
    return result;
}

// The 120 orders of five entries; hand number h is handed over in order h % 120.
std::array<std::array<int, 5>, 120> allOrders()
{
    std::array<std::array<int, 5>, 120> orders{};
    std::array<int, 5> order{0, 1, 2, 3, 4};
    for (auto& o : orders) {
        o = order;
        std::next_permutation(order.begin(), order.end());
    }
    return orders;
}

std::string describe(const std::array<std::int16_t, 10>& hand)
{
    std::string text;
    for (int k = 0; k < 10; ++k) {
        if (k == 5)
            text.append(" |");
        const std::int16_t index = hand[static_cast<std::size_t>(k)];
        text.push_back(' ');
        text.append(std::to_string(index));
        if (k < 5 && index >= 0 && index <= constants::kLastDeckIndex && constants::deck[static_cast<std::size_t>(index)]) {
            text.push_back('=');
            text.append(constants::cardAt(index).toString());
        }
    }
    return text;
}

class ExhaustiveEvaluation : public ::testing::TestWithParam<GameRules> {};

TEST_P(ExhaustiveEvaluation, EveryHandIsNamedAsThePokerRulesPayIt)
{
    const GameRules& rules = GetParam();

    const bool family = !rules.familyTable.empty();
    constants::buildDeck();
    // A family is played with the deck of its base game, as selected for it.
    const std::optional<constants::GameRules> gameRules = constants::rulesOf(rules.code);
    ASSERT_TRUE(gameRules.has_value());
    ASSERT_TRUE(constants::selectGame(constants::baseGameOf(rules.code)));
    const std::string gameName(constants::nameOfGame(rules.code));
    ASSERT_EQ(constants::lastCardIndex + 1, rules.cardsInPlay);
    ASSERT_EQ(gameRules->cardsInPlay(), rules.cardsInPlay);
    ASSERT_EQ(gameRules->wildDeuces, rules.deucesWild);

    // The deck the evaluator reads holds the cards the namer is told about:
    // natural cards by value and suit, wild deuces with value 16 in their own
    // suit, the jokers as 15j and 16j.
    std::array<PokerCard, 54> poker{};
    for (int i = 0; i < rules.cardsInPlay; ++i) {
        const PokerCard card = pokerCardAt(i, rules.deucesWild);
        poker[static_cast<std::size_t>(i)] = card;
        const cCard& dealt = constants::cardAt(i);
        if (card.rank == 0) {
            ASSERT_EQ(dealt.getSuit(), 14) << "position " << i;
            ASSERT_EQ(dealt.getValue(), i == 52 ? 15 : 16) << "position " << i;
        } else {
            ASSERT_EQ(dealt.getSuit(), card.suit) << "position " << i;
            ASSERT_EQ(dealt.getValue(), card.wild ? 16 : card.rank) << "position " << i;
        }
    }

    cHandEvaluator evaluator;
    ASSERT_EQ(evaluator.HE_Initialize(), 0);
    const cCashier cashier;
    const cGame value = family ? cGame{*gameRules, cPayTable(rules.familyTable)} : constants::designedGame(rules.code);
    const cReferenceNamer namer = family ? cReferenceNamer(rules.familyTable) : cReferenceNamer(rules.code);
    const auto orders = allOrders();

    std::array<long long, cReferenceNamer::kNames.size()> counts{};
    long long hands = 0;
    long long wrongNames = 0;
    long long wrongHands = 0;
    long long wrongPureNames = 0;
    long long wrongPays = 0;

    const auto n = static_cast<std::int16_t>(rules.cardsInPlay);
    std::array<std::int16_t, 5> cards{};
    std::array<std::int16_t, 10> hand{};
    for (cards[0] = 0; cards[0] < n; ++cards[0])
    for (cards[1] = static_cast<std::int16_t>(cards[0] + 1); cards[1] < n; ++cards[1])
    for (cards[2] = static_cast<std::int16_t>(cards[1] + 1); cards[2] < n; ++cards[2])
    for (cards[3] = static_cast<std::int16_t>(cards[2] + 1); cards[3] < n; ++cards[3])
    for (cards[4] = static_cast<std::int16_t>(cards[3] + 1); cards[4] < n; ++cards[4]) {
        const auto& order = orders[static_cast<std::size_t>(hands % 120)];
        ++hands;
        for (std::size_t k = 0; k < 5; ++k) {
            hand[k] = cards[static_cast<std::size_t>(order[k])];
            hand[k + 5] = kSentinels[k];
        }
        const std::array<std::int16_t, 10> given = hand;
        const std::array<std::int16_t, 5> givenFive{hand[0], hand[1], hand[2], hand[3], hand[4]};

        const std::string_view pure = value.nameHand(givenFive);
        // The dispatcher plays the designed games; a family's hand is only
        // put in order there, as its base game's.
        const std::string_view got = family ? (evaluator.evaluateHand(hand), pure) : evaluator.evaluateHand(hand);
        const int expected = namer.nameIndex({poker[static_cast<std::size_t>(cards[0])],
                                              poker[static_cast<std::size_t>(cards[1])],
                                              poker[static_cast<std::size_t>(cards[2])],
                                              poker[static_cast<std::size_t>(cards[3])],
                                              poker[static_cast<std::size_t>(cards[4])]});
        ++counts[static_cast<std::size_t>(expected)];

        if (got != cReferenceNamer::kNames[static_cast<std::size_t>(expected)] && ++wrongNames <= kReportLimit) {
            ADD_FAILURE() << "hand" << describe(given) << ": evaluator \"" << got << "\", poker rules \""
                          << cReferenceNamer::kNames[static_cast<std::size_t>(expected)] << "\"";
        }

        if (pure != cReferenceNamer::kNames[static_cast<std::size_t>(expected)] && ++wrongPureNames <= kReportLimit) {
            ADD_FAILURE() << "hand" << describe(given) << ": the game's rules \"" << pure << "\", poker rules \""
                          << cReferenceNamer::kNames[static_cast<std::size_t>(expected)] << "\"";
        }
        const std::int16_t paid = family ? constants::payFromRows(rules.familyTable, cReferenceNamer::kNames[static_cast<std::size_t>(expected)], constants::kMaxBet)
                                         : cashier.payout(got, constants::kMaxBet);
        if (paid != value.payout(pure, constants::kMaxBet) && ++wrongPays <= kReportLimit) {
            ADD_FAILURE() << "hand" << describe(given) << ": " << (family ? "its table" : "the cashier") << " pays \""
                          << got << "\" " << paid << ", the game value pays \"" << pure << "\" "
                          << value.payout(pure, constants::kMaxBet);
        }

        // Entries 0..4 come back as the same five cards in ascending order
        // (cards[] is ascending), entries 5..9 as they were.
        const bool sorted = std::equal(cards.begin(), cards.end(), hand.begin());
        const bool rest = std::equal(kSentinels.begin(), kSentinels.end(), hand.begin() + 5);
        if ((!sorted || !rest) && ++wrongHands <= kReportLimit)
            ADD_FAILURE() << "hand" << describe(given) << " came back as" << describe(hand);
    }

    EXPECT_EQ(hands, choose(rules.cardsInPlay, 5));
    EXPECT_EQ(wrongNames, 0) << "hands named differently from the poker rules";
    EXPECT_EQ(wrongPureNames, 0) << "hands named by the game's rules differently from the poker rules";
    EXPECT_EQ(wrongPays, 0) << "hands paid differently by the cashier and by the game value";
    EXPECT_EQ(wrongHands, 0) << "hands not left ascending with entries 5..9 untouched";

    for (const KnownCount& known : knownCounts(rules.code)) {
        const auto* at = std::find(cReferenceNamer::kNames.begin(), cReferenceNamer::kNames.end(), known.name);
        ASSERT_NE(at, cReferenceNamer::kNames.end()) << known.name;
        EXPECT_EQ(counts[static_cast<std::size_t>(at - cReferenceNamer::kNames.begin())], known.count)
            << "hands named \"" << known.name << "\" by the poker rules";
    }

    std::printf("\n%s (%d), %d cards, %lld hands\n", gameName.c_str(), rules.code,
                rules.cardsInPlay, hands);
    for (std::size_t i = 1; i < counts.size(); ++i) {
        if (counts[i] != 0)
            std::printf("  %-36s %9lld\n", std::string(cReferenceNamer::kNames[i]).c_str(), counts[i]);
    }
    std::printf("  %-36s %9lld\n", "(no paying hand)", counts[0]);
    std::fflush(stdout);
}

INSTANTIATE_TEST_SUITE_P(AllGames, ExhaustiveEvaluation, ::testing::ValuesIn(kRules),
                         [](const ::testing::TestParamInfo<GameRules>& info) { return std::string(info.param.label); });

}  // namespace
