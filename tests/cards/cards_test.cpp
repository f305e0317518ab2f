/*
 * Checks the 54-slot deck layout, in which each suit runs three to king, then come the aces, the
 * deuces and two jokers. It also checks the game switches that turn the deuces wild and back, the
 * card name forms and the parsing of written names. The random draw is tested with its seeding and
 * an injected source, and so are the small sorting routines. The deck, gameType and lastCardIndex
 * are shared globals, so the DeckTest fixture rebuilds them before each test. Without that
 * rebuild, a wild-deuce game selected in one test would leak into the next.
 */
#include "cards/CardNames.h"
#include "cards/Deck.h"
#include "cards/Ordering.h"
#include "cards/Random.h"
#include "evaluation/GameCatalogue.h"

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <utility>
#include <vector>

using namespace constants;

namespace {

// Fixture for tests that read or switch the shared deck: every test starts from the natural deck
// with Jacks or Better selected.
class DeckTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        buildDeck();
        gameType = kJacksOrBetter;
        // 51 is the index of 2c, the last natural card; the joker slots 52 and 53 lie beyond it.
        lastCardIndex = 51;
    }
};

}  // namespace

TEST_F(DeckTest, CardTextsAtLandmarkIndices)
{
    // Landmarks of the layout: 3s opens spades at 0, 3h opens hearts at 11 (eleven cards per
    // suit), the kings end at 43 with 13c, aces fill 44..47, deuces 48..51 and the jokers 52 and
    // 53.
    const std::vector<std::pair<int, const char*>> cases{
        {0, "3s"},  {10, "13s"}, {11, "3h"}, {43, "13c"}, {44, "1s"},
        {47, "1c"}, {48, "2s"},  {51, "2c"}, {52, "15j"}, {53, "16j"},
    };
    for (const auto& [index, text] : cases)
        EXPECT_EQ(deck[index]->toString(), text) << "index " << index;
    // The deck array holds a null pointer in the slot after the second joker.
    EXPECT_EQ(deck[54], nullptr);
}

TEST_F(DeckTest, HoldsEveryNaturalCardOnceAtItsFormulaIndex)
{
    std::set<std::pair<int, int>> seen;
    for (int i = 0; i < 52; ++i) {
        const cCard& card = *deck[i];
        // emplace returns false as .second for a value/suit pair already seen, so a duplicated
        // card fails here.
        EXPECT_TRUE(seen.emplace(card.getValue(), card.getSuit()).second) << card.toString();
        const int v = card.getValue(), s = card.getSuit();
        // Worked examples: 13c gives 11*3+10 = 43, the ace of spades 43+1 = 44, the deuce of clubs
        // 47+4 = 51.
        const int expected = v == 1 ? 43 + s : v == 2 ? 47 + s : 11 * (s - 1) + (v - 3);
        EXPECT_EQ(i, expected) << card.toString();
    }
    EXPECT_EQ(seen.size(), 52u);
}

TEST_F(DeckTest, CardAtRejectsIndicesOutsideTheDeck)
{
    // Valid indices are 0..53; -1 and 54 are the first values just outside on each side.
    for (long bad : {-1L, 54L, 55L, 1000L})
        EXPECT_THROW(cardAt(bad), cCardIndexError) << bad;
    EXPECT_EQ(cardAt(53).toString(), "16j");
}

TEST_F(DeckTest, CardSettersAndText)
{
    // Value 12 with suit 3 prints as the raw value followed by the suit letter, so it reads "12d".
    cCard card(12, 3);
    EXPECT_EQ(card.toString(), "12d");
    card.setValue(16);
    card.setSuit(1);
    EXPECT_EQ(card.getValue(), 16);
    EXPECT_EQ(card.getSuit(), 1);
    // toString prints the stored value as it is, so a value of 16 reads "16s" rather than as a
    // deuce.
    EXPECT_EQ(card.toString(), "16s");
}

TEST_F(DeckTest, GameSwitchesMakeDeucesWildAndNaturalAndLeaveJokersAlone)
{
    ASSERT_TRUE(selectGame(kDeucesWild));
    // Each of the four deuces (48..51) takes the wild value 16 and keeps its suit.
    for (int i = 48; i <= 51; ++i)
        EXPECT_EQ(deck[i]->getValue(), 16) << i;
    EXPECT_EQ(deck[48]->toString(), "16s");

    ASSERT_TRUE(selectGame(kDeucesAndJoker));  // wild to wild: still wild, joker untouched
    EXPECT_EQ(deck[49]->getValue(), 16);
    // The joker at 52 keeps value 15 when one wild game follows another.
    EXPECT_EQ(deck[52]->getValue(), 15);

    ASSERT_TRUE(selectGame(kJacksOrBetter));
    // Selecting a natural game gives the deuces back their value 2.
    EXPECT_EQ(deck[48]->toString(), "2s");
    EXPECT_EQ(deck[51]->toString(), "2c");

    ASSERT_TRUE(selectGame(kDoubleJokerPoker));
    // Selecting the game already in play still succeeds.
    ASSERT_TRUE(selectGame(kDoubleJokerPoker));
    ASSERT_TRUE(selectGame(kBonusPoker));
    // After these switches the second joker still reads value 16 with the joker suit 14, and the
    // first still reads 15.
    EXPECT_EQ(deck[53]->getValue(), 16);
    EXPECT_EQ(deck[53]->getSuit(), 14);
    EXPECT_EQ(deck[52]->getValue(), 15);
    // After the switch to Bonus Poker, lastCardIndex is back at 51 even though joker games were
    // selected before it.
    EXPECT_EQ(lastCardIndex, 51);

    // Code 0 names no game: selectGame reports false and leaves the previous selection in
    // gameType.
    EXPECT_FALSE(selectGame(0));
    EXPECT_EQ(gameType, kBonusPoker);
}

TEST_F(DeckTest, CardValuesOfTheLayoutMatchTheBuiltDeck)
{
    // The deck built at start-up, the natural cards and the cards of the
    // deuces games all follow one layout; only the deuces' value differs.
    const CardFaces built = deckFaces();
    for (std::size_t p = 0; p < kNaturalCards.size(); ++p) {
        EXPECT_EQ(kNaturalCards[p], built[p]) << p;
        EXPECT_EQ(naturalCard(static_cast<long>(p)), built[p]) << p;
        // Deuce positions run from kFirstDeuceIndex up to, but not including, kFirstJokerIndex.
        const bool deuce = p >= static_cast<std::size_t>(kFirstDeuceIndex) && p < static_cast<std::size_t>(kFirstJokerIndex);
        EXPECT_EQ(kWildDeuceCards[p].getValue(), deuce ? cCard::kWildValue : built[p].getValue()) << p;
        EXPECT_EQ(kWildDeuceCards[p].getSuit(), built[p].getSuit()) << p;
        // Jokers are left out because deckPosition gives -1 for the joker suit, as the last loop
        // of this test shows.
        if (built[p].getSuit() != cCard::kJokerSuit) {
            // deckPosition inverts the layout, for example value 13 with suit 4 gives 43.
            EXPECT_EQ(deckPosition(built[p].getValue(), built[p].getSuit()), static_cast<std::int16_t>(p));
        }
    }
    ASSERT_TRUE(selectGame(kDeucesWild));
    EXPECT_EQ(deckFaces(), kWildDeuceCards) << "the selected deuces game's deck reads as its cards";
    // naturalCard reads the fixed layout, so the deuce is still value 2 while Deuces Wild is
    // selected.
    EXPECT_EQ(naturalCard(kFirstDeuceIndex).getValue(), cCard::kDeuce) << "whatever game is selected";
    for (long bad : {-1L, 54L})
        EXPECT_THROW(naturalCard(bad), cCardIndexError) << bad;
    // Rejected pairs: values 0 and 14 lie outside 1..13, the wild value 16 has no position, and
    // suits 0 and 14 are not suits of the natural cards.
    for (const auto& [value, suit] : {std::pair{0, 1}, std::pair{14, 1}, std::pair{16, 2}, std::pair{5, 0}, std::pair{5, 14}})
        EXPECT_EQ(deckPosition(static_cast<std::int16_t>(value), static_cast<std::int16_t>(suit)), -1) << value << "/" << suit;
}

TEST(CardNames, EveryFormOfTheCards)
{
    struct Case {
        cCard card;
        const char* written;
        const char* label;
        const char* spoken;
    };
    // The Written form turns a wild deuce (value 16) back into "2d", unlike toString. The joker
    // with value 15 is spoken as the red one and the one with value 16 as the black one.
    const std::vector<Case> cases{
        {{1, 1}, "1s", "A\u2660", "ace of spades"},
        {{2, 2}, "2h", "2\u2665", "two of hearts"},
        {{10, 3}, "10d", "10\u2666", "ten of diamonds"},
        {{11, 4}, "11c", "J\u2663", "jack of clubs"},
        {{12, 2}, "12h", "Q\u2665", "queen of hearts"},
        {{13, 1}, "13s", "K\u2660", "king of spades"},
        {{16, 3}, "2d", "2\u2666", "two of diamonds, wild"},  // a wild deuce
        {{15, 14}, "15j", "Joker", "red joker"},
        {{16, 14}, "16j", "Joker", "black joker"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cardName(c.card, CardNameForm::Written), c.written) << c.card.toString();
        EXPECT_EQ(cardName(c.card, CardNameForm::Label), c.label) << c.card.toString();
        EXPECT_EQ(cardName(c.card, CardNameForm::Spoken), c.spoken) << c.card.toString();
    }
    // By position: the natural card, whatever the deck holds.
    EXPECT_EQ(cardName(0L, CardNameForm::Written), "3s");
    EXPECT_EQ(cardName(43L, CardNameForm::Written), "13c");
    // Position 49 is the deuce of hearts, named as a natural two.
    EXPECT_EQ(cardName(49L, CardNameForm::Spoken), "two of hearts");
    EXPECT_EQ(cardName(kFirstJokerIndex, CardNameForm::Label), "Joker");
    // Positions outside 0..53 throw std::out_of_range here, not cCardIndexError.
    EXPECT_THROW(cardName(54L, CardNameForm::Written), std::out_of_range);
    EXPECT_THROW(cardName(-1L, CardNameForm::Label), std::out_of_range);
}

TEST(CardNames, ReadsWrittenNamesBackToTheirPositions)
{
    struct Case {
        const char* text;
        int position;  // -1: no card
    };
    // Worked examples: "13h" gives 11*1+10 = 21 and "10d" gives 11*2+7 = 29. Suit letters may be
    // upper case. The parser rejects a leading zero, trailing text, a joker value with a card suit
    // (or the reverse) and rank letters.
    const std::vector<Case> cases{
        {"1s", 44},   {"13h", 21}, {"10d", 29}, {"2c", 51},  {"15j", 52}, {"16J", 53}, {"13S", 10},
        {"14s", -1},  {"0s", -1},  {"01s", -1}, {"16s", -1}, {"15s", -1}, {"2j", -1},  {"As", -1},
        {"1x", -1},   {"", -1},    {"s", -1},   {"1s ", -1}, {"100s", -1},
    };
    for (const Case& c : cases) {
        const auto position = cardPosition(c.text);
        EXPECT_EQ(position.value_or(-1), c.position) << c.text;
    }
    // Every position survives the round trip from its Written name back to the position.
    for (long p = 0; p <= kLastDeckIndex; ++p)
        EXPECT_EQ(cardPosition(cardName(p, CardNameForm::Written)), p);
}

TEST(RandomInt, StaysWithinBoundsAndCoversEveryValue)
{
    // A fixed seed makes the draws of this test repeatable.
    seedRandom(12345);
    for (int i = 0; i < 1000; ++i)
        EXPECT_EQ(randomInt(0), 0);

    for (std::int16_t n : {std::int16_t{5}, std::int16_t{51}, std::int16_t{52}, std::int16_t{53}}) {
        // n+1 buckets because n itself can be drawn.
        std::vector<int> counts(n + 1, 0);
        // About 200 draws per possible value, so every value should appear at least once.
        for (int i = 0; i < 200 * (n + 1); ++i) {
            const int r = randomInt(n);
            ASSERT_GE(r, 0);
            ASSERT_LE(r, n);
            ++counts[r];
        }
        for (int v = 0; v <= n; ++v)
            EXPECT_GT(counts[v], 0) << "n=" << n << " never drew " << v;
    }
    // A negative bound is rejected with std::invalid_argument.
    EXPECT_THROW(randomInt(-1), std::invalid_argument);
}

TEST(RandomInt, RapidDrawsDoNotRepeatAndSeedingReplays)
{
    // Many draws within one clock tick must not all be the same value.
    std::set<int> values;
    for (int i = 0; i < 50; ++i)
        values.insert(randomInt(53));
    // More than 10 distinct values out of the 54 possible in 50 draws.
    EXPECT_GT(values.size(), 10u);

    seedRandom(7);
    std::vector<int> first;
    for (int i = 0; i < 20; ++i)
        first.push_back(randomInt(53));
    // Reseeding with the same value replays the same twenty draws.
    seedRandom(7);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(randomInt(53), first[i]);
}

TEST(RandomInt, InjectedSourceIsUsedAndChecked)
{
    int calls = 0;
    setRandomSource([&](std::int16_t n) {
        ++calls;
        // The source answers n-1, so randomInt(10) gets 9 and randomInt(0) gets -1.
        return static_cast<std::int16_t>(n - 1);
    });
    EXPECT_EQ(randomInt(10), 9);
    // randomInt checks the source's answer against 0..n and throws std::out_of_range for -1.
    EXPECT_THROW(randomInt(0), std::out_of_range);  // source answered -1
    // An empty function puts the built-in source back.
    setRandomSource({});
    // Both draws reached the injected source, the failing one included.
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(randomInt(0), 0);
}

TEST(Ordering, SortFiveSortsOnlyTheFirstFiveEntries)
{
    std::array<std::int16_t, 10> hand{48, 3, 52, 44, 3, 9, 8, 7, 6, -1};
    // Only entries 0..4 are sorted: 48, 3, 52, 44, 3 becomes 3, 3, 44, 48, 52, and entries 5..9
    // keep their order.
    sortFive(hand);
    EXPECT_EQ(hand, (std::array<std::int16_t, 10>{3, 3, 44, 48, 52, 9, 8, 7, 6, -1}));

    std::array<std::int16_t, 4> tooShort{4, 3, 2, 1};
    // An array of fewer than five entries is refused before anything is sorted.
    EXPECT_THROW(sortFive(tooShort), std::invalid_argument);
}

TEST(Ordering, MergeSortRangesAndEdgeCases)
{
    std::array<std::int16_t, 6> a{5, -3, 9, 0, -3, 2};
    // The bounds are inclusive indices, so 2..2 is a single entry.
    mergeSort(a, 2, 2);  // one entry: nothing changes
    EXPECT_EQ(a, (std::array<std::int16_t, 6>{5, -3, 9, 0, -3, 2}));
    // The range 1..4 holds -3, 9, 0, -3 and becomes -3, -3, 0, 9; entries 0 and 5 stay where they
    // are.
    mergeSort(a, 1, 4);  // only the range moves; signed comparison
    EXPECT_EQ(a, (std::array<std::int16_t, 6>{5, -3, -3, 0, 9, 2}));
    mergeSort(a, 0, 5);
    EXPECT_EQ(a, (std::array<std::int16_t, 6>{-3, -3, 0, 2, 5, 9}));
    mergeSort(a, 0, 5);  // already ascending
    EXPECT_EQ(a, (std::array<std::int16_t, 6>{-3, -3, 0, 2, 5, 9}));
    // hi 6 is one past the last index 5.
    EXPECT_THROW(mergeSort(a, 0, 6), std::out_of_range);

    std::vector<std::int16_t> big(100);
    // Because 37 and 101 share no factor, i*37 mod 101 gives 100 distinct values for i = 0..99,
    // spread over -50..50.
    for (int i = 0; i < 100; ++i)
        big[i] = static_cast<std::int16_t>((i * 37) % 101 - 50);
    mergeSort(big, 0, 99);
    EXPECT_TRUE(std::is_sorted(big.begin(), big.end()));
}

TEST(Ordering, MergeHalvesMergesTwoRuns)
{
    std::array<std::int16_t, 7> a{1, 4, 8, 2, 3, 9, 0};
    // The runs are lo..mid and mid+1..hi: {1,4,8} and {2,3,9} merge into entries 0..5, and entry 6
    // keeps its 0.
    mergeHalves(a, 0, 2, 5);
    EXPECT_EQ(a, (std::array<std::int16_t, 7>{1, 2, 3, 4, 8, 9, 0}));

    // Either run may be empty.
    std::array<std::int16_t, 4> b{3, 1, 2, 0};
    // With mid = hi, the second run (3..2) is empty.
    mergeHalves(b, 1, 2, 2);
    // With mid = lo-1, the first run (1..0) is empty, so mid may lie anywhere from lo-1 to hi.
    mergeHalves(b, 1, 0, 2);
    EXPECT_EQ(b, (std::array<std::int16_t, 4>{3, 1, 2, 0}));
}

TEST(Ordering, MergeHalvesRefusesAMergePointOutsideTheRange)
{
    // A merge point beyond the range would run the first run past the end
    // of the array; one before it would read in front of the range.
    struct Case {
        std::int32_t lo, mid, hi;
    };
    // Each case breaks the lo-1 <= mid <= hi rule: mid 10 or 6 lies past hi 5, mid 0 lies before
    // lo-1 = 1, and mid -2 lies before lo-1 = -1.
    for (const Case c : {Case{0, 10, 5}, Case{0, 6, 5}, Case{2, 0, 5}, Case{0, -2, 5}, Case{3, 9, 4}}) {
        std::array<std::int16_t, 6> a{6, 5, 4, 3, 2, 1};
        EXPECT_THROW(mergeHalves(a, c.lo, c.mid, c.hi), std::out_of_range)
            << "lo " << c.lo << " mid " << c.mid << " hi " << c.hi;
        // The range is checked before any entry is written, so a refused merge leaves the array
        // unchanged.
        EXPECT_EQ(a, (std::array<std::int16_t, 6>{6, 5, 4, 3, 2, 1}));
    }
    std::array<std::int16_t, 6> a{6, 5, 4, 3, 2, 1};
    // A valid mid with hi 6 still fails, because index 6 lies past the end of a six-entry array.
    EXPECT_THROW(mergeHalves(a, 0, 2, 6), std::out_of_range);
}
