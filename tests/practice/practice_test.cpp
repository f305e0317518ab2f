// The practice rules: a grade's figures on hands computed by hand and their
// identity on a played session, the spaced repetition's order, the practice
// deck, and the proficiency test's deals and result.

#include "analysis/Analysis.h"
#include "cards/CardNames.h"
#include "cards/Deck.h"
#include "evaluation/GameCatalogue.h"
#include "practice/Grade.h"
#include "practice/PracticeDeck.h"
#include "practice/ProficiencyTest.h"
#include "practice/cRepetitionScheduler.h"
#include "strategy/HoldPattern.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

using namespace practice;

namespace {

// Deck positions of cards as players write them ("As Kh 3c 7d 9s").
std::array<std::int16_t, 5> cards(const std::string& text)
{
    std::array<std::int16_t, 5> out{};
    std::istringstream in(text);
    std::string word;
    for (std::size_t i = 0; i < out.size(); ++i) {
        in >> word;
        const std::optional<std::int16_t> position = constants::readCard(word);
        if (!position)
            throw std::invalid_argument("no card: " + word);
        out[i] = *position;
    }
    return out;
}

// The hold of the cards of a deal that are named in kept.
std::uint8_t holdOf(const std::string& deal, const std::string& kept)
{
    const std::array<std::int16_t, 5> dealt = cards(deal);
    std::uint8_t mask = 0;
    std::istringstream in(kept);
    for (std::string word; in >> word;) {
        const std::int16_t position = *constants::readCard(word);
        for (std::size_t i = 0; i < dealt.size(); ++i) {
            if (dealt[i] == position)
                mask = static_cast<std::uint8_t>(mask | (1u << i));
        }
    }
    return mask;
}

// A seeded generator as the game's random source.
constants::RandomSource seeded(std::uint64_t seed)
{
    auto engine = std::make_shared<std::mt19937_64>(seed);
    return [engine](std::int16_t n) { return static_cast<std::int16_t>(std::uniform_int_distribution<int>(0, n)(*engine)); };
}

const cGame& jacks() { return constants::designedGame(constants::kJacksOrBetter); }
const cGame& deuces() { return constants::designedGame(constants::kDeucesWild); }

class PracticeRules : public ::testing::Test {
protected:
    static void SetUpTestSuite() { constants::buildDeck(); }
};

// ---- grade ----

TEST_F(PracticeRules, GradeOfAHandComputedFixture)
{
    // best, held, bet: a right hold, two major errors and two minor ones.
    const std::vector<GradedHand> hands{
        {1.5, 1.5, 5},       // right
        {1.25, 1.0, 5},      // 0.25 per credit: major, 1.25 credits
        {0.5, 0.4375, 1},    // 0.0625: minor, 0.0625 credits
        {2.0, 0.0, 2},       // 2: major, 4 credits
        {0.4, 0.35, 3},      // 0.05: minor, 0.15 credits
    };
    const Grade grade = gradeOf(hands);
    EXPECT_EQ(grade.hands, 5);
    EXPECT_EQ(grade.errors, 4);
    EXPECT_EQ(grade.majorErrors, 2);
    EXPECT_EQ(grade.minorErrors, 2);
    EXPECT_TRUE(grade.bet == 16);
    // Perfect: 7.5 + 6.25 + 0.5 + 4 + 1.2 = 19.45; achieved: 7.5 + 5 + 0.4375
    // + 0 + 1.05 = 13.9875; lost: 1.25 + 0.0625 + 4 + 0.15 = 5.4625.
    EXPECT_DOUBLE_EQ(grade.perfectCredits(), 19.45);
    EXPECT_DOUBLE_EQ(grade.achievedCredits(), 13.9875);
    EXPECT_DOUBLE_EQ(grade.creditsLost(), 5.4625);
    EXPECT_DOUBLE_EQ(grade.errorRate(), 5.4625 / 19.45);
    EXPECT_DOUBLE_EQ(grade.perfectReturn(), 19.45 / 16);
    EXPECT_DOUBLE_EQ(grade.returnAchieved(), 13.9875 / 16);
    EXPECT_DOUBLE_EQ(grade.costOfErrors(), 5.4625 / 16);
    EXPECT_TRUE(grade.achieved + grade.lost == grade.perfect);

    // Added in two parts, the same grade.
    Grade parts = gradeOf(std::span(hands).first(2));
    parts += gradeOf(std::span(hands).subspan(2));
    EXPECT_TRUE(parts.perfect == grade.perfect && parts.lost == grade.lost && parts.achieved == grade.achieved);
    EXPECT_EQ(parts.majorErrors, 2);
    EXPECT_EQ(parts.minorErrors, 2);

    const Grade none = gradeOf({});
    EXPECT_EQ(none.errorRate(), 0.0);
    EXPECT_EQ(none.returnAchieved(), 0.0);
}

TEST_F(PracticeRules, ErrorKindsAtTheThresholds)
{
    struct Case {
        double best, held;
        ErrorKind kind;
    };
    const std::vector<Case> cases{
        {1.0, 1.0, ErrorKind::None},
        {1.0, 1.0 - 5e-10, ErrorKind::None},    // within the tie threshold
        {1.0, 1.0 - 2e-9, ErrorKind::Minor},
        {1.0, 0.9, ErrorKind::Major},           // exactly 0.1, though 1.0 - 0.9 < 0.1 in doubles
        {1.0, 0.9001, ErrorKind::Minor},
        {18.3, 1.5, ErrorKind::Major},
    };
    for (const Case& c : cases)
        EXPECT_EQ(errorKind(c.best, c.held), c.kind) << c.best << " against " << c.held;
    // The thresholds are the caller's.
    EXPECT_EQ(errorKind(1.0, 0.9, GradeThresholds{1e-9, 0.5}), ErrorKind::Minor);
    EXPECT_EQ(errorKind(1.0, 0.99, GradeThresholds{0.02, 0.5}), ErrorKind::None);
}

TEST_F(PracticeRules, GradeRefusesValuesNoGameHas)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::vector<GradedHand> bad{
        {nan, 0.5, 5}, {1.0, nan, 5}, {-0.5, -0.5, 5}, {2e6, 1.0, 5},
        {1.0, 0.5, 0}, {1.0, 0.5, -5}, {1.0, 1.5, 5},  // held worth more than the best
    };
    for (const GradedHand& hand : bad) {
        Grade grade;
        EXPECT_THROW(grade.add(hand), std::invalid_argument) << hand.best << " " << hand.held << " " << hand.bet;
        EXPECT_EQ(grade.hands, 0);
        EXPECT_TRUE(grade.perfect == 0);
    }
}

TEST_F(PracticeRules, ReturnAchievedAndCostOfErrorsAddUpToPerfectPlayOnAPlayedSession)
{
    // A session of 9/6 Jacks or Better: random deals, each held the best way,
    // the chart's second choice or at random, valued exactly.
    const auto random = seeded(35);
    std::vector<GradedHand> session;
    double naiveAchieved = 0.0;
    double naiveLost = 0.0;
    double naivePerfect = 0.0;
    for (int hand = 0; hand < 400; ++hand) {
        const std::array<std::int16_t, 5> dealt = randomDeal(51, random);
        const std::vector<analysis::HoldValue> holds = analysis::holdValues(jacks(), dealt);
        const std::size_t choice = hand % 3 == 0 ? 0 : hand % 3 == 1 ? 1 : static_cast<std::size_t>(random(31));
        const std::int64_t bet = 1 + hand % 5;
        session.push_back({holds[0].ev(), holds[choice].ev(), bet});
        naiveAchieved += holds[choice].ev() * static_cast<double>(bet);
        naiveLost += (holds[0].ev() - holds[choice].ev()) * static_cast<double>(bet);
        naivePerfect += holds[0].ev() * static_cast<double>(bet);
    }
    const Grade grade = gradeOf(session);
    // Exactly, to the unit.
    EXPECT_TRUE(grade.achieved + grade.lost == grade.perfect);
    EXPECT_NEAR(grade.returnAchieved() + grade.costOfErrors(), grade.perfectReturn(), 1e-15);
    // And the same figures as the hands' values added up plainly.
    EXPECT_NEAR(grade.achievedCredits(), naiveAchieved, 1e-6);
    EXPECT_NEAR(grade.creditsLost(), naiveLost, 1e-6);
    EXPECT_NEAR(grade.perfectCredits(), naivePerfect, 1e-6);
    EXPECT_GT(grade.errors, 0);
    EXPECT_EQ(grade.errors, grade.majorErrors + grade.minorErrors);
    EXPECT_LT(grade.errors, grade.hands);
}

// ---- spaced repetition ----

// Answers every deal the scheduler shows with answerOf, and lists the deals
// in the order shown.
std::vector<std::size_t> play(cRepetitionScheduler& scheduler, int count,
                              const std::function<bool(std::size_t, int)>& answerOf)
{
    std::vector<std::size_t> shown;
    for (int i = 0; i < count; ++i) {
        const std::optional<std::size_t> deal = scheduler.next();
        if (!deal)
            break;
        shown.push_back(*deal);
        scheduler.answer(*deal, answerOf(*deal, i));
    }
    return shown;
}

// Where deal comes up in shown, from position from on.
std::vector<int> placesOf(const std::vector<std::size_t>& shown, std::size_t deal)
{
    std::vector<int> places;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        if (shown[i] == deal)
            places.push_back(static_cast<int>(i));
    }
    return places;
}

TEST_F(PracticeRules, AWrongAnswerComesBackSoonerThanARightOne)
{
    cRepetitionScheduler scheduler(std::vector<double>(12, 1.0), seeded(1));
    // The first deal is answered wrong once, everything else right.
    std::optional<std::size_t> wrongDeal;
    std::optional<std::size_t> rightDeal;
    bool missed = false;
    const std::vector<std::size_t> shown = play(scheduler, 12, [&](std::size_t deal, int turn) {
        if (turn == 0)
            wrongDeal = deal;
        if (turn == 1)
            rightDeal = deal;
        if (deal == *wrongDeal && !missed)
            return !(missed = true);
        return true;
    });
    const std::vector<int> wrong = placesOf(shown, *wrongDeal);
    const std::vector<int> right = placesOf(shown, *rightDeal);
    ASSERT_GE(wrong.size(), 2u);
    ASSERT_GE(right.size(), 2u);
    EXPECT_LT(wrong[1], right[1]);
    // After two other deals, and after four.
    EXPECT_EQ(wrong[1], 0 + 2 + 1);
    EXPECT_EQ(right[1], 1 + 4 + 1);
}

// The gaps between the showings of a deal, in other deals shown.
std::vector<int> gapsOf(const std::vector<int>& places)
{
    std::vector<int> gaps;
    for (std::size_t i = 1; i < places.size(); ++i)
        gaps.push_back(places[i] - places[i - 1] - 1);
    return gaps;
}

TEST_F(PracticeRules, RightAnswersComeBackLaterAndLaterUntilLearned)
{
    // Deals that fall due together wait their turn, so a gap may come out a
    // little longer than its spacing; never shorter.
    cRepetitionScheduler scheduler(std::vector<double>(60, 1.0), seeded(2));
    const std::vector<std::size_t> shown = play(scheduler, 60, [](std::size_t, int) { return true; });
    for (std::size_t deal : {shown[0], shown[1], shown[2]}) {
        // Shown four times, at least 4, 10 and 25 other deals apart, then learned.
        const std::vector<int> gaps = gapsOf(placesOf(shown, deal));
        ASSERT_EQ(gaps.size(), 3u) << deal;
        EXPECT_GE(gaps[0], 4);
        EXPECT_GE(gaps[1], 10);
        EXPECT_GE(gaps[2], 25);
        EXPECT_LT(gaps[0], gaps[1]);
        EXPECT_LT(gaps[1], gaps[2]);
        EXPECT_LE(gaps[2], 25 + 5);
        EXPECT_TRUE(scheduler.cards()[deal].learned);
    }

    // A wrong answer after right ones starts it over: back in the first box,
    // back after two deals (sooner than the gap before it).
    cRepetitionScheduler again(std::vector<double>(30, 1.0), seeded(3));
    int rights = 0;
    std::size_t deal = 0;
    bool wrongSeen = false;
    const std::vector<std::size_t> order = play(again, 30, [&](std::size_t d, int turn) {
        if (turn == 0)
            deal = d;
        if (d != deal)
            return true;
        if (++rights <= 2)
            return true;
        if (!wrongSeen) {
            EXPECT_EQ(again.cards()[deal].box, 2);
        }
        wrongSeen = true;
        return false;  // right, right, then wrong every time
    });
    ASSERT_TRUE(wrongSeen);
    const std::vector<int> gaps = gapsOf(placesOf(order, deal));
    ASSERT_GE(gaps.size(), 3u);
    EXPECT_GE(gaps[2], 2);
    EXPECT_LT(gaps[2], gaps[1]);
    EXPECT_EQ(again.cards()[deal].box, 0);
    EXPECT_FALSE(again.cards()[deal].learned);
}

TEST_F(PracticeRules, EveryDealIsLearnedInTheEndAndNothingMoreIsShown)
{
    cRepetitionScheduler scheduler(std::vector<double>{3.0, 1.0, 2.0}, seeded(4));
    const std::vector<std::size_t> shown = play(scheduler, 1000, [](std::size_t, int) { return true; });
    EXPECT_EQ(shown.size(), 12u);  // four right answers each
    EXPECT_TRUE(scheduler.allLearned());
    EXPECT_FALSE(scheduler.next().has_value());
}

TEST_F(PracticeRules, NewDealsComeDearestMostOftenAndASeedRepeatsASession)
{
    // Of a dear deal and a cheap one, the dear one is shown first nine times in ten.
    int dearFirst = 0;
    const auto random = seeded(5);
    for (int run = 0; run < 1000; ++run) {
        cRepetitionScheduler scheduler(std::vector<double>{0.1, 0.9}, random);
        dearFirst += *scheduler.next() == 1 ? 1 : 0;
    }
    EXPECT_GT(dearFirst, 850);
    EXPECT_LT(dearFirst, 950);

    // A deal of no weight among dear ones comes after them.
    cRepetitionScheduler free(std::vector<double>{0.0, 2.0, 1.0}, seeded(6));
    EXPECT_NE(*free.next(), 0u);

    const auto session = [](std::uint64_t seed) {
        cRepetitionScheduler scheduler(std::vector<double>{0.5, 1.5, 0.2, 3.0, 0.7, 1.1}, seeded(seed));
        return play(scheduler, 40, [](std::size_t deal, int turn) { return (deal + static_cast<std::size_t>(turn)) % 3 != 0; });
    };
    EXPECT_EQ(session(7), session(7));
    EXPECT_NE(session(7), session(8));
}

// ---- practice deck ----

// A small chart of Jacks or Better: high pair, four to a flush, two high
// cards, one high card, draw five.
strategy::cChartPlayer smallChart()
{
    std::vector<strategy::HoldPattern> lines;
    for (const char* text : {"kind cards=2 ranks=1,13,12,11", "to-flush cards=4", "high-cards cards=2 wild=0",
                             "high-cards cards=1 wild=0", "draw-five cards=0"})
        lines.push_back(*strategy::decodePattern(text));
    return strategy::cChartPlayer(analysis::gameTables(jacks()), lines);
}

PlayedHold played(std::int64_t id, const std::string& deal, const std::string& kept, std::int64_t bet = 5)
{
    const std::array<std::int16_t, 5> dealt = cards(deal);
    const analysis::HoldAdvice advice = analysis::adviseHold(jacks(), dealt, holdOf(deal, kept));
    return {id, dealt, advice.held, advice.evBest(), advice.evPlayer(), bet};
}

TEST_F(PracticeRules, LinesMissedAreTheDecidingLinesDearestFirst)
{
    const strategy::cChartPlayer chart = smallChart();
    const std::vector<PlayedHold> hands{
        played(1, "Ks Kh 3c 7d 9s", "Ks"),           // high pair held as one king: line 0
        played(2, "Qd Qc 2h 5s 8c", "Qd Qc 8c"),     // high pair with a kicker: line 0
        played(3, "2h 6h 9h Jh 4c", "Jh"),           // four to a flush held as a jack: line 1
        played(4, "Ks Kh 3c 7d 9s", "Ks Kh"),        // right: not counted
        played(5, "Ah Kd 4c 7s 9h", "Ah Kd 9h"),     // two high cards with a kicker: line 2
    };
    const std::vector<LineMisses> misses = linesMissed(chart, hands);
    std::map<int, LineMisses> byLine;
    for (const LineMisses& m : misses)
        byLine[m.line] = m;
    ASSERT_EQ(byLine.size(), 3u);
    EXPECT_EQ(byLine[0].errors, 2);
    EXPECT_NEAR(byLine[0].cost, hands[0].cost() + hands[1].cost(), 1e-12);
    EXPECT_EQ(byLine[1].errors, 1);
    EXPECT_EQ(byLine[2].errors, 1);
    for (std::size_t i = 1; i < misses.size(); ++i)
        EXPECT_GE(misses[i - 1].cost, misses[i].cost);
}

TEST_F(PracticeRules, TheDeckTakesTheDearestDistinctMistakesAndFreshDealsOfTheLinesMissed)
{
    const strategy::cChartPlayer chart = smallChart();
    const std::vector<PlayedHold> journal{
        played(10, "Ah Kd 4c 7s 9h", "Ah Kd 9h"),
        played(11, "2h 6h 9h Jh 4c", "Jh"),
        played(12, "Ks Kh 3c 7d 9s", "Ks Kh"),      // right: no mistake to practise
        played(13, "9h 2h Jh 6h 4c", "2h"),         // the same cards as 11, held worse
        played(14, "Ks Kh 3c 7d 9s", "3c 7d 9s"),
    };
    DeckOptions options;
    options.fromJournal = 3;
    options.lines = 2;
    options.dealsPerLine = 2;
    const std::vector<PracticeDeal> deck = buildDeck(journal, journal, &chart, 51, seeded(9), options);

    // The journal's part: the dearest first, the same cards once, no right hold.
    ASSERT_GE(deck.size(), 3u);
    std::vector<std::int64_t> from;
    for (std::size_t i = 0; i < 3; ++i)
        from.push_back(deck[i].fromHand);
    std::vector<const PlayedHold*> wrong{&journal[0], &journal[3], &journal[4]};
    std::sort(wrong.begin(), wrong.end(), [](const PlayedHold* a, const PlayedHold* b) { return a->cost() > b->cost(); });
    EXPECT_EQ(from, (std::vector<std::int64_t>{wrong[0]->id, wrong[1]->id, wrong[2]->id}));
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(deck[i].weight, wrong[i]->cost(), 1e-12);
        EXPECT_EQ(deck[i].line, chart.choose(deck[i].dealt).line);
    }

    // The lines' part: two fresh deals for each of the two dearest lines,
    // each decided by its line; no deal twice in the deck.
    const std::vector<LineMisses> misses = linesMissed(chart, journal);
    ASSERT_GE(misses.size(), 2u);
    ASSERT_EQ(deck.size(), 3u + 4u);
    for (std::size_t i = 3; i < deck.size(); ++i) {
        const LineMisses& line = misses[(i - 3) / 2];
        EXPECT_EQ(deck[i].fromHand, 0);
        EXPECT_EQ(deck[i].line, line.line);
        EXPECT_EQ(chart.choose(deck[i].dealt).line, line.line);
        EXPECT_NEAR(deck[i].weight, line.meanCost(), 1e-12);
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_FALSE(sameCards(deck[i].dealt, deck[j].dealt));
    }

    // A source that draws one card for ever, or cards outside the deck, is refused.
    EXPECT_THROW(randomDeal(51, [](std::int16_t) { return std::int16_t{7}; }), std::runtime_error);
    EXPECT_THROW(randomDeal(51, [](std::int16_t n) { return static_cast<std::int16_t>(n + 1); }), std::out_of_range);

    // Without a chart: the journal alone, lines unknown.
    const std::vector<PracticeDeal> plain = buildDeck(journal, journal, nullptr, 51, seeded(9), options);
    ASSERT_EQ(plain.size(), 3u);
    EXPECT_EQ(plain[0].line, -1);
}

// ---- proficiency test ----

TEST_F(PracticeRules, PatAndObviousDealsAreToldFromDecisions)
{
    struct Case {
        const cGame* game;
        std::string deal;
        DealKind kind;
    };
    const std::vector<Case> cases{
        {&jacks(), "As Ks Qs Js Ts", DealKind::Pat},        // royal flush
        {&jacks(), "9c Td Jh Qs Kc", DealKind::Pat},        // straight
        {&jacks(), "2h 6h 9h Jh 4h", DealKind::Pat},        // flush
        {&jacks(), "Kc Kd Ks 3h 3c", DealKind::Pat},        // full house
        {&jacks(), "As Ks Qs Js 3d", DealKind::Obvious},    // four to a royal, nothing made
        {&jacks(), "As Ks Qs Js Jd", DealKind::Decision},   // four to a royal or the jacks
        {&jacks(), "As Ks Qs Js 9s", DealKind::Decision},   // four to a royal or the flush
        {&jacks(), "Ks Kh 3c 7d 9s", DealKind::Decision},   // a high pair, a kicker to keep or not
        {&jacks(), "Kc Kd 3h 3c 9s", DealKind::Decision},   // two pair, made
        {&jacks(), "2h 6h 9h Jh 4c", DealKind::Decision},   // four to a flush
        {&jacks(), "Ah Kd 4c 7s 9h", DealKind::Decision},   // high cards
        {&deuces(), "2s 2h 2d 2c 9h", DealKind::Pat},       // four deuces stand
        {&deuces(), "As Ks Qs Js 3d", DealKind::Obvious},   // four to a royal, nothing made
        {&deuces(), "2s 7h 8h Kd 4c", DealKind::Decision},  // a deuce: what goes with it
    };
    for (const Case& c : cases) {
        const std::array<std::int16_t, 5> dealt = cards(c.deal);
        const DealFacts facts = dealFacts(*c.game, dealt);
        EXPECT_EQ(facts.kind, c.kind) << c.deal << ": gap " << facts.gap << ", pays " << facts.pays;
    }
    // "Obvious" is the gap's: with a wider one, four to a royal is a decision.
    TestOptions wide;
    wide.obviousGap = 100.0;
    EXPECT_EQ(dealFacts(jacks(), cards("As Ks Qs Js 3d"), wide).kind, DealKind::Decision);
}

TEST_F(PracticeRules, TheTestsDealsAreDistinctDecisionsWeightedTowardThoseThatMatter)
{
    for (const cGame* game : {&jacks(), &deuces()}) {
        TestOptions options;
        options.deals = 200;  // enough to tell the weighting from chance
        const std::vector<TestDeal> test = drawTest(*game, seeded(50), options);
        ASSERT_EQ(test.size(), 200u);
        EXPECT_EQ(drawTest(*game, seeded(52)).size(), 50u);  // the test's own length
        int matter = 0;
        for (std::size_t i = 0; i < test.size(); ++i) {
            // Valued again here: the best hold keeps fewer than five cards,
            // and a deal that pays nothing has a hold close to the best.
            const std::vector<analysis::HoldValue> holds = analysis::holdValues(*game, test[i].dealt);
            EXPECT_NE(holds[0].held, 0x1f);
            double next = 0.0;
            for (const analysis::HoldValue& h : holds) {
                if (h.total < holds[0].total) {
                    next = h.ev();
                    break;
                }
            }
            const std::string_view name = game->nameHand(test[i].dealt);
            const bool pays = !name.empty() && game->payTable.perCredit(name) > 0;
            EXPECT_TRUE(pays || holds[0].ev() - next < 1.0);
            matter += holds[0].ev() - next >= 0.1 ? 1 : 0;
            for (std::size_t j = 0; j < i; ++j)
                EXPECT_FALSE(sameCards(test[i].dealt, test[j].dealt));
        }
        // Plain random deals that are decisions, for comparison.
        const auto random = seeded(51);
        int plainMatter = 0;
        int plainDecisions = 0;
        while (plainDecisions < 400) {
            const std::array<std::int16_t, 5> dealt = randomDeal(game->rules.lastCardIndex, random);
            const DealFacts facts = dealFacts(*game, dealt);
            if (facts.kind != DealKind::Decision)
                continue;
            ++plainDecisions;
            plainMatter += facts.gap >= 0.1 ? 1 : 0;
        }
        EXPECT_GT(matter / 200.0, plainMatter / 400.0 + 0.08)
            << game->rules.code << ": " << matter << " of 200 against " << plainMatter << " of 400";
    }
}

TEST_F(PracticeRules, TheTestsResultIsItsErrorRateAndCostPerThousandHands)
{
    const std::vector<GradedHand> answers{
        {1.5, 1.5, 5}, {1.25, 1.0, 5}, {0.5, 0.4375, 5}, {2.0, 0.0, 5},
    };
    const std::chrono::sys_seconds when{std::chrono::seconds{1'800'000'000}};
    const TestResult result = scoreTest(answers, when);
    EXPECT_EQ(result.takenAt, when);
    EXPECT_EQ(result.deals, 4);
    EXPECT_EQ(result.errors, 3);
    EXPECT_EQ(result.majorErrors, 2);
    EXPECT_EQ(result.minorErrors, 1);
    // Lost 1.25 + 0.3125 + 10 = 11.5625 credits of 26.25 over four hands.
    EXPECT_DOUBLE_EQ(result.errorRate, 11.5625 / 26.25);
    EXPECT_DOUBLE_EQ(result.creditsPerThousandHands, 11.5625 / 4 * 1000);

    const TestResult empty = scoreTest({}, when);
    EXPECT_EQ(empty.deals, 0);
    EXPECT_EQ(empty.creditsPerThousandHands, 0.0);
}

}  // namespace
