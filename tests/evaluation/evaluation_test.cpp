/*
 * Checks hand naming in two ways that must agree: the table's evaluator, which needs the selected
 * game and the shared deck, and nameHand with a game's rules, which needs neither. Each example
 * hand is written in text, parsed into deck indices with the deck's layout formula, and named in
 * every order of its five cards. The fixture rebuilds the deck and initialises the evaluator
 * before each test, because evaluateHand depends on both. Further tests cover bad input, the raw
 * per-game evaluators, naming while another thread switches games, and the game catalogue's
 * lookups.
 */
#include "cards/Deck.h"
#include "evaluation/GameCatalogue.h"
#include "evaluation/NameHand.h"
#include "evaluation/cHandEvaluator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using namespace constants;

namespace {

using Hand = std::array<std::int16_t, 10>;

// "Ah Kd Tc 2s X": ranks A 2..9 T J Q K, suits s h d c; X the first joker,
// Y the second.
Hand parseHand(const std::string& text)
{
    // A hand has ten entries; unused ones stay -1, and only the first five are cards.
    Hand hand{};
    hand.fill(-1);
    std::istringstream in(text);
    std::string card;
    int n = 0;
    while (in >> card) {
        // A sixth card is refused before it is written, although the array has room for it.
        if (n == 5)
            throw std::invalid_argument("more than five cards: " + text);
        std::int16_t index;
        if (card == "X") {
            // X is the first joker at index 52 and Y the second at 53.
            index = 52;
        } else if (card == "Y") {
            index = 53;
        } else {
            const std::string ranks = "A23456789TJQK";
            const std::string suits = "shdc";
            // The rank's place in the string plus one gives the card value (A = 1, T = 10, K =
            // 13). std::string::at throws std::out_of_range for a token of one character, and
            // characters after the second are ignored.
            const auto r = ranks.find(card.at(0));
            const auto s = suits.find(card.at(1));
            if (r == std::string::npos || s == std::string::npos)
                throw std::invalid_argument("bad card " + card);
            const int value = static_cast<int>(r) + 1, suit = static_cast<int>(s) + 1;
            // The deck's layout formula: Jh is value 11, suit 2, which gives 11*1+8 = 19, and Jd
            // gives 11*2+8 = 30.
            index = static_cast<std::int16_t>(value == 1 ? 43 + suit : value == 2 ? 47 + suit : 11 * (suit - 1) + value - 3);
        }
        hand[n++] = index;
    }
    // Fewer than five cards is refused as well.
    if (n != 5)
        throw std::invalid_argument("not five cards: " + text);
    return hand;
}

struct Case {
    std::int32_t game;
    const char* hand;
    // The empty name means the game pays nothing for the hand.
    std::string_view expected;
};

// Includes the ace-low straight, a king-to-deuce run that is no straight, and pairs just below
// each game's lowest paying pair.
const std::vector<Case> kNaturalCases{
    {kJacksOrBetter, "Ah 2d 3c 4s 5h", "Straight"},
    {kJacksOrBetter, "As 2s 3s 4s 5s", "Straight Flush"},
    {kJacksOrBetter, "Th Jh Qh Kh Ah", "Royal Flush"},
    {kJacksOrBetter, "Th Jd Qh Kh Ah", "Straight"},
    {kJacksOrBetter, "Qh Kd Ac 2s 3h", ""},
    {kJacksOrBetter, "9c Tc Jc Qc Kc", "Straight Flush"},
    {kJacksOrBetter, "2h 4h 7h 9h Kh", "Flush"},
    {kJacksOrBetter, "8s 8h 8d 4c 4s", "Full House"},
    {kJacksOrBetter, "9s 9h 9d 9c 4s", "Four of a Kind"},
    {kJacksOrBetter, "Js Jh Jd 4c 7s", "Three of a Kind"},
    {kJacksOrBetter, "Js Jh 3d 3c 7s", "Two Pair"},
    {kJacksOrBetter, "As Ah 3d 5c 7s", "Jacks or Better"},
    {kJacksOrBetter, "Qs Qh 3d 5c 7s", "Jacks or Better"},
    {kJacksOrBetter, "Ts Th 3d 5c 7s", ""},
    {kJacksOrBetter, "2s 2h 3d 5c 7s", ""},
    {kTensOrBetter, "As Ah 3d 5c 7s", "Tens or Better"},
    {kTensOrBetter, "Ts Th 3d 5c 7s", "Tens or Better"},
    {kTensOrBetter, "9s 9h 3d 5c 7s", ""},
    {kTensOrBetter, "Th Jh Qh Kh Ah", "Royal Flush"},
    {kJacksOrBetter, "9s Th Jd Qc Ks", "Straight"},
    {kJacksOrBetter, "Ks Kh Kd Kc As", "Four of a Kind"},
};

// The same four aces or four threes that Bonus Poker names by rank are plain Four of a Kind in
// Jacks or Better.
const std::vector<Case> kBonusCases{
    {kBonusPoker, "As Ah Ad Ac Ks", "Four Aces"},
    {kBonusPoker, "3s 3h 3d 3c Ks", "Four of a Kind - 2,3,4"},
    {kBonusPoker, "2s 2h 2d 2c Ks", "Four of a Kind - 2,3,4"},
    {kDoubleBonusPoker, "4s 4h 4d 4c As", "Four of a Kind - 2,3,4"},
    {kDoubleBonusPoker, "5s 5h 5d 5c As", "Four of a Kind - 5 to K"},
    {kDoubleBonusPoker, "Ks Kh Kd Kc 2s", "Four of a Kind - 5 to K"},
    {kJacksOrBetter, "As Ah Ad Ac Ks", "Four of a Kind"},
    {kJacksOrBetter, "3s 3h 3d 3c Ks", "Four of a Kind"},
    {kBonusPoker, "Ks Kh Kd Ac As", "Full House"},
    {kBonusPoker, "Js Jh 3d 5c 7s", "Jacks or Better"},
};

// In Joker Poker a pair of kings is the lowest paying hand; Double Joker Poker pays for neither a
// natural nor a joker-made pair of kings.
const std::vector<Case> kJokerCases{
    {kJokerPoker, "Ah Kh Qh Jh Th", "Natural Royal Flush"},
    {kJokerPoker, "Ks Kh 3d 5c 7s", "Kings or Better"},
    {kDoubleJokerPoker, "Ks Kh 3d 5c 7s", ""},
    {kJokerPoker, "Qs Qh 3d 5c 7s", ""},
    {kJokerPoker, "Qs Qh 3d 3c 7s", "Two Pair"},
    {kJokerPoker, "Th Jh Qh Kh X", "Wild Royal Flush"},
    {kJokerPoker, "Ah Qh Jh Th X", "Wild Royal Flush"},
    {kJokerPoker, "7s 7h 7d 7c X", "Five of a Kind"},
    {kJokerPoker, "5s 5h 5d 9c X", "Four of a Kind"},
    {kJokerPoker, "8s 8h 4d 4c X", "Full House"},
    {kJokerPoker, "As 2s 3s 4s X", "Straight Flush"},
    {kJokerPoker, "9s Ts Js Ks X", "Straight Flush"},
    {kJokerPoker, "2h 5h 9h Kh X", "Flush"},
    {kJokerPoker, "Ah 2d 3c 5s X", "Straight"},
    {kJokerPoker, "Jh Qd Kc As X", "Straight"},
    {kJokerPoker, "Qh Kd Ac 2s X", "Kings or Better"},
    {kJokerPoker, "3h 3d 7c 9s X", "Three of a Kind"},
    {kJokerPoker, "Kh 3d 5c 8s X", "Kings or Better"},
    {kJokerPoker, "Qh 3d 5c 8s X", ""},
    {kDoubleJokerPoker, "Kh 3d 5c 8s X", ""},
    {kDoubleJokerPoker, "Ts Js Ks X Y", "Wild Royal Flush"},
    {kDoubleJokerPoker, "As Qs Ts X Y", "Wild Royal Flush"},
    {kDoubleJokerPoker, "6s 6h 6d X Y", "Five of a Kind"},
    {kDoubleJokerPoker, "5c 6c 9c X Y", "Straight Flush"},
    {kDoubleJokerPoker, "5c 5d 9h X Y", "Four of a Kind"},
    {kDoubleJokerPoker, "3c 8d Kh X Y", "Three of a Kind"},
    {kDoubleJokerPoker, "3c 8c Kc X Y", "Flush"},
    {kDoubleJokerPoker, "3c 5d 7h X Y", "Straight"},
    {kDoubleJokerPoker, "Qs Kh Ts 9s Y", "Straight"},
};

// The empty names show that a natural pair of kings, a pair of queens or two pair gets no name in
// the deuces games, while the same hands get one from the raw wild evaluator below.
const std::vector<Case> kDeucesCases{
    {kDeucesWild, "2s 2h 2d 2c Ac", "Four Deuces"},
    {kDeucesAndJoker, "2s 2h 2d 2c X", "Five Wild"},
    {kDeucesAndJoker, "2s 2h 2d X 9h", "Five of a Kind"},
    {kDeucesAndJoker, "2s 2h 2d X Th", "Wild Royal Flush"},
    {kDeucesAndJoker, "2s 2h 2d X Ah", "Wild Royal Flush"},
    {kDeucesWild, "Th Jh Qh Kh Ah", "Natural Royal Flush"},
    {kDeucesWild, "2s Th Jh Qh Kh", "Wild Royal Flush"},
    {kDeucesWild, "2s Ah Th Jh Qh", "Wild Royal Flush"},
    {kDeucesAndJoker, "X Th Jh Qh Kh", "Wild Royal Flush"},
    {kDeucesWild, "2h 2d Ts Js Ks", "Wild Royal Flush"},
    {kDeucesWild, "2s 2h 2d Kd Ad", "Wild Royal Flush"},
    {kDeucesWild, "2s 2h 2d Kd Ac", "Four of a Kind"},
    {kDeucesWild, "2s 2h 2d 5c 9c", "Straight Flush"},
    {kDeucesWild, "2s 2h 2d 5c Tc", "Four of a Kind"},
    {kDeucesWild, "2s 2h 2d Ac 5c", "Straight Flush"},
    {kDeucesWild, "2s 2h 2d Ac 6c", "Four of a Kind"},
    {kDeucesWild, "2s 2h 2d 7c 7h", "Five of a Kind"},
    {kDeucesWild, "2s 7s 7h 7d 7c", "Five of a Kind"},
    {kDeucesWild, "2s 5s 5h 5d 9c", "Four of a Kind"},
    {kDeucesWild, "2s 8s 8h 4d 4c", "Full House"},
    {kDeucesWild, "2s 3h 7h 9h Kh", "Flush"},
    {kDeucesWild, "2s Ah 3d 4c 5s", "Straight"},
    {kDeucesWild, "2s Jh Qd Kc Ah", "Straight"},
    {kDeucesWild, "2s Qh Kd Ac 3h", ""},
    {kDeucesWild, "2s 9h 9d 4c Kh", "Three of a Kind"},
    {kDeucesWild, "2s Kh 3d 5c 8h", ""},
    {kDeucesWild, "2s Qh 8d 5c 3h", ""},
    {kDeucesWild, "2s 2h 9s Ts Qs", "Straight Flush"},
    {kDeucesWild, "2s 2h 9s Th Qs", "Straight"},
    {kDeucesWild, "2s 2h 5s 5d Qh", "Four of a Kind"},
    {kDeucesWild, "2s 2h 5s 5d 5h", "Five of a Kind"},
    {kDeucesWild, "2s 2h 3s 8d Kh", "Three of a Kind"},
    {kDeucesWild, "Ks Kh 3d 5c 7s", ""},
    {kDeucesWild, "Ks Kh 5d 5c 7s", ""},
    {kDeucesAndJoker, "Ks Kh 5d 5c 7s", ""},
    {kDeucesWild, "Qs Qh 3d 5c 7s", ""},
    {kDeucesAndJoker, "2s 2h 2d 2c 9h", "Four Deuces"},
    {kDeucesAndJoker, "2s 2h 2d 2c Ah", "Four Deuces"},
    {kDeucesAndJoker, "2s 2h 2d X 5c", "Five of a Kind"},
};

class EvaluationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        buildDeck();
        gameType = kJacksOrBetter;
        lastCardIndex = 51;
        // The evaluator must be initialised: an evaluator that is never initialised throws
        // std::logic_error, as a later test shows.
        evaluator.HE_Initialize();
    }

    // Names the hand in every order of its five cards, through the table's
    // dispatcher and through the game's rules, and checks that each order
    // gives the same name and that the dispatcher leaves the same five cards
    // ascending, with entries 5..9 untouched.
    void expectName(const Case& c)
    {
        // Selecting the game sets the deck that evaluateHand reads; the rules path ignores it.
        ASSERT_TRUE(selectGame(c.game));
        const GameRules rules = findGame(c.game)->rules();
        Hand original = parseHand(c.hand);
        std::array<std::int16_t, 5> five{};
        std::copy_n(original.begin(), 5, five.begin());
        // sorted is the order that evaluateHand must leave in the first five entries.
        std::array<std::int16_t, 5> sorted = five;
        std::sort(sorted.begin(), sorted.end());
        // next_permutation only visits every order when it starts from the ascending one; five
        // distinct indices give 120 orders.
        std::sort(five.begin(), five.end());
        do {
            Hand hand{};
            std::copy(five.begin(), five.end(), hand.begin());
            // Entries 5..9 hold the marker values 105..109, so any write past the five cards is
            // caught.
            for (int i = 5; i < 10; ++i)
                hand[i] = static_cast<std::int16_t>(100 + i);
            // nameHand gets the cards in this permutation's order, not sorted.
            EXPECT_EQ(nameHand(rules, five), c.expected) << "by the rules of game " << c.game << ": " << c.hand;
            EXPECT_EQ(evaluator.evaluateHand(hand), c.expected) << "game " << c.game << ": " << c.hand;
            // evaluateHand sorts the first five entries of the caller's array in place.
            EXPECT_TRUE(std::equal(sorted.begin(), sorted.end(), hand.begin())) << c.hand;
            for (int i = 5; i < 10; ++i)
                EXPECT_EQ(hand[i], 100 + i);
        } while (std::next_permutation(five.begin(), five.end()));
    }

    cHandEvaluator evaluator;
};

TEST_F(EvaluationTest, NaturalHandsInJacksAndTensOrBetter)
{
    for (const Case& c : kNaturalCases)
        expectName(c);
}

TEST_F(EvaluationTest, BonusGamesSplitFourOfAKindIntoFlavours)
{
    for (const Case& c : kBonusCases)
        expectName(c);
}

TEST_F(EvaluationTest, JokerGames)
{
    for (const Case& c : kJokerCases)
        expectName(c);
}

TEST_F(EvaluationTest, DeucesGames)
{
    for (const Case& c : kDeucesCases)
        expectName(c);
}

TEST_F(EvaluationTest, RawEvaluatorAnswersBeforeTheGameAdjusts)
{
    ASSERT_TRUE(selectGame(kDeucesWild));
    // The raw wild evaluator, called directly, names hands that the Deuces Wild table pays nothing
    // for; evaluateHand clears those names for the selected game.
    cHE_WildPoker wild;
    Hand kings = parseHand("Ks Kh 3d 5c 7s");
    EXPECT_EQ(wild.evaluateHand(kings), "Kings or Better");
    Hand twoPair = parseHand("Ks Kh 5d 5c 7s");
    EXPECT_EQ(wild.evaluateHand(twoPair), "Two Pair");
    Hand wildKing = parseHand("2s Kh 3d 5c 8h");
    // The deuce stands as a second king, which gives a pair of kings.
    EXPECT_EQ(wild.evaluateHand(wildKing), "Kings or Better");
    Hand queens = parseHand("Qs Qh 3d 5c 7s");
    EXPECT_EQ(wild.evaluateHand(queens), "");

    // The flavour reads the first three entries as the caller holds them.
    cHE_JacksOrBetter jacks;
    for (const char* text : {"As Ah Ad Ac Ks", "Ks As Ah Ad Ac", "Ks Qs As Ah Ad"}) {
        Hand hand = parseHand(text);
        const Hand before = hand;
        // whatFlavorOfFourOfAKind does not sort and does not write to the hand.
        const std::string_view flavour = jacks.whatFlavorOfFourOfAKind(hand);
        EXPECT_EQ(hand, before);
        if (std::string(text) == "Ks Qs As Ah Ad")
            EXPECT_EQ(flavour, "Four of a Kind - 2,3,4") << "no pair in the first three entries counts as 0";
        else
            EXPECT_EQ(flavour, "Four Aces") << text;
    }
}

TEST_F(EvaluationTest, UnknownGameNamesNothingAndBadEntriesFail)
{
    // Assigning gameType directly, without selectGame, leaves no known game selected.
    gameType = 0;
    Hand royal = parseHand("Th Jh Qh Kh Ah");
    const Hand before = royal;
    EXPECT_EQ(evaluator.evaluateHand(royal), "");
    EXPECT_EQ(royal, before) << "no evaluator runs for an unknown game";

    gameType = kJacksOrBetter;
    // -1 and 54 lie just outside 0..53; 55 and 300 lie further out.
    for (std::int16_t bad : {std::int16_t{-1}, std::int16_t{54}, std::int16_t{55}, std::int16_t{300}}) {
        Hand hand = parseHand("Th Jh Qh Kh Ah");
        hand[2] = bad;
        const Hand unchanged = hand;
        EXPECT_THROW(evaluator.evaluateHand(hand), cCardIndexError) << bad;
        EXPECT_EQ(hand, unchanged) << "a failed evaluation leaves the hand as it was";
    }
    std::array<std::int16_t, 4> shortHand{0, 1, 2, 3};
    // A hand of fewer than five entries is refused with std::invalid_argument.
    EXPECT_THROW(evaluator.evaluateHand(shortHand), std::invalid_argument);

    cHandEvaluator uninitialized;
    Hand hand = parseHand("Th Jh Qh Kh Ah");
    // evaluateHand refuses to run before HE_Initialize.
    EXPECT_THROW(uninitialized.evaluateHand(hand), std::logic_error);
}

TEST_F(EvaluationTest, JokersCountOnlyBySuitAfterTheSort)
{
    // The joker placed first by the caller still ends last and counts.
    ASSERT_TRUE(selectGame(kDoubleJokerPoker));
    Hand hand{};
    hand.fill(-1);
    const std::array<std::int16_t, 5> cards{53, 52, 8, 19, 30};  // Y X Js Jh Jd
    std::copy(cards.begin(), cards.end(), hand.begin());
    // Both jokers stand for jacks beside Js, Jh and Jd.
    EXPECT_EQ(evaluator.evaluateHand(hand), "Five of a Kind");
    // After the sort, the order is 8, 19, 30, 52, 53, so the jokers sit at entries 3 and 4.
    EXPECT_EQ(hand[3], 52);
    EXPECT_EQ(hand[4], 53);
}


TEST_F(EvaluationTest, NamingByTheRulesNeedsNoSelectionAndRunsOnAnyThread)
{
    // Four threads name every example hand by its game's rules while this
    // thread keeps selecting games (rewriting the deck's deuces) and putting
    // the deck back: no answer may depend on which game the table shows.
    std::vector<Case> all;
    for (const auto* cases : {&kNaturalCases, &kBonusCases, &kJokerCases, &kDeucesCases})
        all.insert(all.end(), cases->begin(), cases->end());
    std::atomic<bool> done{false};
    std::atomic<int> wrong{0};
    std::vector<std::thread> namers;
    for (int t = 0; t < 4; ++t) {
        namers.emplace_back([&, t] {
            for (int round = 0; round < 200; ++round) {
                for (std::size_t i = 0; i < all.size(); ++i) {
                    // Each thread starts 7 cases further on, so the threads name hands of
                    // different games at the same moment.
                    const Case& c = all[(i + static_cast<std::size_t>(t) * 7) % all.size()];
                    const Hand hand = parseHand(c.hand);
                    const std::array<std::int16_t, 5> five{hand[0], hand[1], hand[2], hand[3], hand[4]};
                    // Mismatches go into an atomic counter that this thread reads after the join.
                    if (nameHand(findGame(c.game)->rules(), five) != c.expected)
                        ++wrong;
                }
            }
        });
    }
    std::thread selector([&] {
        while (!done) {
            for (const GameInfo& game : kGames)
                selectGame(game.code);
            // Rebuilding the deck also puts natural deuces back while the naming threads are
            // running.
            buildDeck();
        }
    });
    for (std::thread& namer : namers)
        namer.join();
    // done is set only after every naming thread has finished, so games keep changing for the
    // whole run.
    done = true;
    selector.join();
    EXPECT_EQ(wrong.load(), 0);
}

TEST_F(EvaluationTest, NamingByTheRulesTakesOnlyTheGamesCards)
{
    const GameRules jacks = findGame(kJacksOrBetter)->rules();
    const GameRules doubleJoker = findGame(kDoubleJokerPoker)->rules();
    // Indices 0..3 are 3s, 4s, 5s and 6s, followed by the first joker.
    const std::array<std::int16_t, 5> withJoker{0, 1, 2, 3, kFirstJokerIndex};
    // The Jacks or Better rules hold no jokers, so index 52 is refused.
    EXPECT_THROW(nameHand(jacks, withJoker), cCardIndexError);
    // The joker completes the straight flush, as the deuce or the seven of spades.
    EXPECT_EQ(nameHand(doubleJoker, withJoker), "Straight Flush") << "3s 4s 5s 6s with the joker";
    for (std::int16_t bad : {std::int16_t{-1}, std::int16_t{54}}) {
        const std::array<std::int16_t, 5> hand{0, 1, 2, 3, bad};
        EXPECT_THROW(nameHand(doubleJoker, hand), cCardIndexError) << bad;
    }
    // The rules pick the deuces' nature, not the deck: with Jacks or Better
    // selected, the deuces still stand for any card by the Deuces Wild rules.
    ASSERT_TRUE(selectGame(kJacksOrBetter));
    const Hand fourDeuces = parseHand("2s 2h 2d 2c Ac");
    const std::array<std::int16_t, 5> five{fourDeuces[0], fourDeuces[1], fourDeuces[2], fourDeuces[3], fourDeuces[4]};
    EXPECT_EQ(nameHand(findGame(kDeucesWild)->rules(), five), "Four Deuces");
    // By the natural rules, the same four deuces are four of a kind of rank two.
    EXPECT_EQ(nameHand(jacks, five), "Four of a Kind");
    EXPECT_EQ(cardAt(kFirstDeuceIndex).getValue(), cCard::kDeuce) << "naming leaves the deck alone";
}

}  // namespace

TEST(GameCatalogue, GameIndexAndSelectorFilesFollowTheSelectorRow)
{
    for (std::size_t i = 0; i < kGames.size(); ++i)
        EXPECT_EQ(gameIndex(kGames[i].code), i) << kGames[i].name;
    // A code that is not in the catalogue throws rather than returning a position.
    EXPECT_THROW(gameIndex(0), std::invalid_argument);
    // gameIndex can run at compile time.
    static_assert(gameIndex(kJacksOrBetter) == 0 && gameIndex(kDeucesAndJoker) == 7);
    EXPECT_EQ(selectorPictureFile(*findGame(kDeucesAndJoker), false), "2sAndJokers.gif");
    // A true second argument selects the picture with the "-down" suffix.
    EXPECT_EQ(selectorPictureFile(*findGame(kDoubleBonusPoker), true), "2xBonusPoker-down.gif");
}

TEST(GameCatalogue, NamesGamesFromTheCatalogueOnly)
{
    for (const GameInfo& game : kGames) {
        EXPECT_EQ(gameName(game.code), game.name);
        EXPECT_EQ(findGameNamed(game.name), &game);
        // The number of cards in play is one more than the last card index, for example 52 when it
        // is 51.
        EXPECT_EQ(game.rules().cardsInPlay(), game.lastCardIndex + 1);
        // The card table is chosen only by whether the game's deuces are wild.
        EXPECT_EQ(&game.rules().cards(), game.wildDeuces ? &kWildDeuceCards : &kNaturalCards) << game.name;
    }
    EXPECT_EQ(gameName(0), "");
    // Names are compared exactly, case included, so a lower-case spelling finds no game.
    EXPECT_EQ(findGameNamed("jacks or better"), nullptr) << "names compare exactly";
    EXPECT_EQ(findGameNamed(""), nullptr);
}
