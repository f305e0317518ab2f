// The rules of play that need no window: betting, dealing and drawing,
// holding, settling, the result sound, reading balances and the help page.
#include "cScriptedDraws.h"

#include "cards/Deck.h"
#include "evaluation/GameCatalogue.h"
#include "evaluation/cHandEvaluator.h"
#include "payouts/PayTables.h"
#include "table/cPlayState.h"
#include "table/cUnsavedBalance.h"
#include "payouts/BalanceText.h"
#include "settings/GameSettings.h"
#include "windows/HelpPage.h"
#include "windows/cPlayerStore.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <limits>
#include <set>
#include <stdexcept>
#include <vector>

// Lets QTest carry a std::vector<std::int16_t> in a data column, which resultSound uses for the
// list of chance draws to script for each row.
Q_DECLARE_METATYPE(std::vector<std::int16_t>)

namespace {

// Builds a state that has just dealt: it sets the balance, queues the given card numbers on the
// scripted draws, begins the deal and deals five cards with the limit 51 that the other
// standard-deck deals here also pass. The list may be longer than five, since a draw that repeats
// a card already picked is passed over and the next scripted card is taken.
cPlayState dealtState(std::int16_t credits, std::initializer_list<std::int16_t> deal, cScriptedDraws& draws)
{
    cPlayState state;
    state.setCredits(credits);
    draws.cards(deal);
    state.beginDeal();
    state.dealFiveCards(51);
    return state;
}

}  // namespace

// QTest runs each private slot as one test; a slot ending in _data fills the rows that the slot of
// the same name then reads through QFETCH, once per row.
class tst_PlayRules : public QObject {
    Q_OBJECT
private slots:
    void betOneMovesCreditsAndStopsAtTheFloor();
    void maxBetSteps_data();
    void maxBetSteps();
    void maxBetTopsUpToFive();
    void dealRejectsCardsAlreadyPicked();
    void drawReplacesOnlyUnheldAndNeverBringsCardsBack();
    void shownCardsKeepTheScreenOrderThroughTheEvaluation();
    void holdsChangeOnlyWhileDealt();
    void settleAddsWinAndStopsAt32767();
    void whatIsOnShowFollowsTheHands();
    void resultSound_data();
    void resultSound();
    void readNumber_data();
    void readNumber();
    void storedEntries_data();
    void storedEntries();
    void roundingHalfToEven_data();
    void roundingHalfToEven();
    void resetDecision_data();
    void resetDecision();
    void unsavedBalance_data();
    void unsavedBalance();
    void unsavedBalanceAfterAResetWhileBetting();
    void helpPageListsEveryPayRowAtEveryBet();
    void helpPageRefusesAPageWithoutMarkers();
    void helpPageExplainsEveryPayingHandOfEveryGame();
};

void tst_PlayRules::betOneMovesCreditsAndStopsAtTheFloor()
{
    cPlayState state;
    state.setCredits(0);
    // A balance of 0 may still bet: the credit moves from the balance to the bet, leaving -1, and
    // the state enters Betting.
    QVERIFY(state.betOne());
    QCOMPARE(state.credits(), std::int16_t{-1});
    QCOMPARE(state.bet(), std::int16_t{1});
    QCOMPARE(state.phase(), cPlayState::Phase::Betting);

    cPlayState floor;
    floor.setCredits(std::numeric_limits<std::int16_t>::min());
    // At the int16 minimum there is no credit below to take, so betOne returns false and leaves
    // balance and bet as they were.
    QVERIFY(!floor.betOne());
    QCOMPARE(floor.credits(), std::numeric_limits<std::int16_t>::min());
    QCOMPARE(floor.bet(), std::int16_t{0});

    cPlayState full;
    full.setCredits(10);
    for (int i = 0; i < 5; ++i)
        QVERIFY(full.betOne());
    // The bet stops at five credits: the sixth call is refused, so 10 credits end as 5 in the
    // balance and 5 on the bet.
    QVERIFY(!full.betOne());
    QCOMPARE(full.bet(), std::int16_t{5});
    QCOMPARE(full.credits(), std::int16_t{5});
}

// Each row gives the balance left after some Bet One presses and how many more single-credit steps
// a max bet would take. The rows match min(5 - bet, credits), with a balance of 0 or below giving
// no steps even though one betOne is still allowed at 0: 4 credits with a bet of 2 give min(3, 4)
// = 3, and 2 credits with a bet of 4 give min(1, 2) = 1.
void tst_PlayRules::maxBetSteps_data()
{
    QTest::addColumn<int>("credits");
    QTest::addColumn<int>("betOnes");
    QTest::addColumn<int>("steps");
    QTest::newRow("3, no bet") << 3 << 0 << 3;
    QTest::newRow("3 with bet 2") << 3 << 2 << 3;
    QTest::newRow("4 with bet 2") << 4 << 2 << 3;
    QTest::newRow("2 with bet 4") << 2 << 4 << 1;
    QTest::newRow("0") << 0 << 0 << 0;
    QTest::newRow("below 0") << -3 << 0 << 0;
}

void tst_PlayRules::maxBetSteps()
{
    QFETCH(int, credits);
    QFETCH(int, betOnes);
    QFETCH(int, steps);
    cPlayState state;
    // Each betOne below takes one credit, so starting from credits + betOnes leaves exactly the
    // row's credits once the bets are placed.
    state.setCredits(static_cast<std::int16_t>(credits + betOnes));
    for (int i = 0; i < betOnes; ++i)
        QVERIFY(state.betOne());
    QCOMPARE(state.maxBetSteps(), steps);
}

void tst_PlayRules::maxBetTopsUpToFive()
{
    cPlayState state;
    state.setCredits(20);
    state.betOne();
    state.betOne();
    // With 2 already bet from 20, topping up adds only the 3 credits still missing from five: 18 -
    // 3 = 15 in the balance.
    state.topUpToMaxBet();
    QCOMPARE(state.credits(), std::int16_t{15});
    QCOMPARE(state.bet(), std::int16_t{5});
}

void tst_PlayRules::dealRejectsCardsAlreadyPicked()
{
    cScriptedDraws draws;
    // The script offers 5, 5, 7, 5, 8, 9, 7, 10; the second and third 5 and the second 7 are
    // already in the hand and are passed over, so five distinct cards take all eight draws.
    const cPlayState state = dealtState(100, {5, 5, 7, 5, 8, 9, 7, 10}, draws);
    // The deal fills only the first five slots of the ten-slot hand; the rest stay -1 until a
    // draw.
    const cPlayState::Hand expected{5, 7, 8, 9, 10, -1, -1, -1, -1, -1};
    QCOMPARE(state.hand(), expected);
    QCOMPARE(draws.cardsLeft(), std::size_t{0});
    QVERIFY(state.dealt());
    QVERIFY(state.canHold());
}

void tst_PlayRules::drawReplacesOnlyUnheldAndNeverBringsCardsBack()
{
    cScriptedDraws draws;
    // The dealt hand is 0 to 4 in screen order.
    cPlayState state = dealtState(100, {0, 1, 2, 3, 4}, draws);
    QVERIFY(state.toggleHold(2));  // hold the middle card
    // Position 0: 4 is in the hand, 0 is the card being replaced -> 20.
    // Position 1: 0 was discarded from position 0, 20 was just drawn -> 21.
    // Positions 3 and 4 take 22 and 23; 2 stays.
    draws.cards({4, 0, 20, 0, 20, 1, 21, 3, 22, 23});
    state.replaceDiscards(51);
    // The drawn cards take the places of the unheld ones, and slots 5 to 9 keep each replaced card
    // under its own place, 0 and 1 and then 3 and 4, with -1 for the held place 2; the script is
    // used up, so every scripted draw was consumed.
    const cPlayState::Hand expected{20, 21, 2, 22, 23, 0, 1, -1, 3, 4};
    QCOMPARE(state.hand(), expected);
    QCOMPARE(draws.cardsLeft(), std::size_t{0});

    // Holding every card replaces none and draws nothing.
    cScriptedDraws again;
    cPlayState all = dealtState(100, {10, 11, 12, 13, 14}, again);
    for (int i = 0; i < 5; ++i)
        all.toggleHold(i);
    all.replaceDiscards(51);
    const cPlayState::Hand untouched{10, 11, 12, 13, 14, -1, -1, -1, -1, -1};
    QCOMPARE(all.hand(), untouched);
    // cardDraws counts every card asked of the script; the five of the deal are all of them, so a
    // draw with every card held asks for none.
    QCOMPARE(again.cardDraws(), 5);
}

void tst_PlayRules::shownCardsKeepTheScreenOrderThroughTheEvaluation()
{
    using Cards = cPlayState::Cards;
    using Held = std::array<bool, 5>;
    // Eight cards named through deckIndex; the last three are scripted after the holds and fill
    // the unheld places.
    const std::int16_t kd = deckIndex(13, 3), s9 = deckIndex(9, 1), c3 = deckIndex(3, 4), kh = deckIndex(13, 2),
                       s7 = deckIndex(7, 1), ks = deckIndex(13, 1), d4 = deckIndex(4, 3), h9 = deckIndex(9, 2);
    cScriptedDraws draws;
    cPlayState state = dealtState(100, {kd, s9, c3, kh, s7}, draws);
    const Cards dealt{kd, s9, c3, kh, s7};
    QCOMPARE(state.shownCards(), dealt);
    QCOMPARE(state.dealtCards(), dealt);
    // Right after the deal nothing is held, so every hold flag is false.
    QCOMPARE(state.held(), Held{});

    QVERIFY(state.toggleHold(0));
    QVERIFY(state.toggleHold(3));
    draws.cards({ks, d4, h9});
    // Held places 0 and 3 keep their cards, and the three scripted cards fill places 1, 2 and 4
    // from left to right, giving the screen order checked next.
    state.replaceDiscards(51);
    const Cards screen{kd, ks, d4, kh, h9};
    const Held held{true, false, false, true, false};
    QCOMPARE(state.shownCards(), screen);
    QCOMPARE(state.held(), held);

    // The evaluation sorts the hand in place, as it always has...
    constants::buildDeck();
    constants::gameType = constants::kJacksOrBetter;
    constants::lastCardIndex = 51;
    cHandEvaluator evaluator;
    evaluator.HE_Initialize();
    cPlayState::Hand& hand = state.hand();
    // The evaluation works on the first five slots of the hand through a span it may reorder;
    // three of the five cards share the deckIndex first argument 13, which Jacks or Better names
    // Three of a Kind.
    QCOMPARE(QString::fromLatin1(evaluator.evaluateHand(std::span<std::int16_t>(hand)).data()),
             QStringLiteral("Three of a Kind"));
    QVERIFY(std::is_sorted(hand.begin(), hand.begin() + 5));
    // The slots are now sorted and no longer in screen order, so the checks that follow show
    // shownCards, dealtCards and held do not read those slots.
    QVERIFY(!std::equal(screen.begin(), screen.end(), hand.begin()));
    // ...while the screen order, the deal and the holds stay readable,
    // through the settlement until the next deal.
    QCOMPARE(state.shownCards(), screen);
    QCOMPARE(state.dealtCards(), dealt);
    QCOMPARE(state.held(), held);
    // Settling a win of 15 does not clear the cards or holds on show; only beginDeal resets them
    // to five -1 cards and no holds.
    state.settle(15);
    QCOMPARE(state.shownCards(), screen);
    QCOMPARE(state.held(), held);
    state.beginDeal();
    // The braces sit in parentheses so the macro does not split the initializer at its commas.
    QCOMPARE(state.shownCards(), (Cards{-1, -1, -1, -1, -1}));
    QCOMPARE(state.held(), Held{});
}

void tst_PlayRules::holdsChangeOnlyWhileDealt()
{
    cPlayState state;
    state.setCredits(10);
    // Before any deal no hold can be set; discard reports whether a place will be replaced, and
    // with nothing held it answers true.
    QVERIFY(!state.toggleHold(0));
    QVERIFY(state.discard(0));

    cScriptedDraws draws;
    // Assigning a fresh dealt state replaces the undealt one wholesale, balance included.
    state = dealtState(10, {0, 1, 2, 3, 4}, draws);
    QVERIFY(state.toggleHold(3));
    // A held place is not a discard; toggling it again releases the hold and makes it a discard
    // once more.
    QVERIFY(!state.discard(3));
    QVERIFY(state.toggleHold(3));
    QVERIFY(state.discard(3));
    state.settle(0);
    // After settlement the hand is over, so holds can no longer change.
    QVERIFY(!state.toggleHold(3));
    QVERIFY(!state.canHold());
}

void tst_PlayRules::settleAddsWinAndStopsAt32767()
{
    cPlayState state;
    state.setCredits(32000);
    // Topping up from no bet stakes the full five credits: 32000 - 5 = 31995.
    state.topUpToMaxBet();
    QCOMPARE(state.credits(), std::int16_t{31995});
    // What the balance cannot hold is handed back, never dropped; the whole
    // win is on show.
    const multihand::Settlement paid = state.settle(4000);
    // 31995 + 4000 = 35995 is past the int16 ceiling, so the balance stops at 32767 and the 3228
    // that does not fit is reported in paidBeyond, while lastWin keeps the full 4000.
    QCOMPARE(state.credits(), std::int16_t{32767});
    QCOMPARE(paid.paidBeyond, 31995 + 4000 - 32767);
    QCOMPARE(state.lastWin(), std::optional<std::int32_t>(4000));
    state.topUpToMaxBet();
    // After topping up again, 32762 + 50000 goes over by 49995, all of which comes back through
    // paidBeyond.
    QCOMPARE(state.settle(50000).paidBeyond, 32762 + 50000 - 32767);  // a 10,000 line at five credits
    QCOMPARE(state.credits(), std::int16_t{32767});
    // Settlement ends the hand: the bet is cleared, nothing counts as dealt and the state is back
    // to Ready.
    QCOMPARE(state.bet(), std::int16_t{0});
    QVERIFY(!state.dealt());
    QCOMPARE(state.phase(), cPlayState::Phase::Ready);

    cPlayState negative;
    negative.setCredits(-10);
    // Settlement adds a win to a negative balance like any other, -10 + 4 = -6, even with no bet
    // or deal before it.
    negative.settle(4);
    QCOMPARE(negative.credits(), std::int16_t{-6});
}

void tst_PlayRules::whatIsOnShowFollowsTheHands()
{
    // Before the first hand: no bet, no last win, every card face down.
    cPlayState state;
    state.setCredits(20);
    QCOMPARE(state.shownBet(), std::int16_t{0});
    // lastWin is empty, not zero, before any hand; a settled win of nothing later shows as an
    // optional holding 0.
    QCOMPARE(state.lastWin(), std::nullopt);
    for (int i = 0; i < 5; ++i) {
        QVERIFY(!state.faceAt(i));
        QVERIFY(!state.holdMarkShown(i));
    }

    // A hand of three credits: the bet on show counts up, the faces turned up
    // name the cards of their places, the marks follow the holds.
    QVERIFY(state.betOne() && state.betOne() && state.betOne());
    QCOMPARE(state.shownBet(), std::int16_t{3});
    cScriptedDraws draws;
    draws.cards({44, 0, 11, 48, 52});
    state.beginDeal();
    // The limit 52 lets the scripted 52 be dealt, one past the limit the other deals here use.
    state.dealFiveCards(52);
    const cCard wildDeuce(cCard::kWildValue, 1);
    for (int i = 0; i < 5; ++i)
        state.turnUp(i, i == 3 ? wildDeuce : cCard(static_cast<std::int16_t>(i + 1), 1));
    QCOMPARE(state.faceAt(3)->position, std::int16_t{48});
    QCOMPARE(state.faceAt(3)->card.getValue(), cCard::kWildValue);
    // Place 3 is held and then released, so only place 0 ends held and only its mark shows.
    QVERIFY(state.toggleHold(0) && state.toggleHold(3) && state.toggleHold(3));
    QVERIFY(state.holdMarkShown(0));
    QVERIFY(!state.holdMarkShown(3));
    // The snapshot takes the game code and bet it is given, together with the dealt numbers, the
    // holds and the balance after the stake, 20 - 3 = 17.
    const cHandSnapshot hand = state.handSnapshot(constants::kJokerPoker, state.bet());
    QCOMPARE(hand.gameCode, constants::kJokerPoker);
    QCOMPARE(hand.bet, std::int16_t{3});
    // Parentheses keep the array's commas from splitting the macro arguments.
    QCOMPARE(hand.dealt, (std::array<std::int16_t, 5>{44, 0, 11, 48, 52}));
    QCOMPARE(hand.held, (std::array<bool, 5>{true, false, false, false, false}));
    QCOMPARE(hand.balance, std::int16_t{17});

    // Settled, the bet and the faces stay on show with the win, also a win
    // of nothing; the marks stay until they are cleared.
    state.showResult("Jacks or Better", 3);
    // Settling 3 clears the bet itself, but shownBet still reports the 3 that was played, so the
    // win stays beside the stake that earned it.
    state.settle(3);
    QCOMPARE(state.bet(), std::int16_t{0});
    QCOMPARE(state.shownBet(), std::int16_t{3});
    QCOMPARE(state.lastWin(), std::optional<std::int32_t>(3));
    QCOMPARE(state.resultShown(), std::string("Jacks or Better"));
    QVERIFY(state.faceAt(4) && state.holdMarkShown(0));

    // The next bet replaces the bet on show; the table clears the rest.
    QVERIFY(state.betOne());
    QCOMPARE(state.shownBet(), std::int16_t{1});
    QCOMPARE(state.lastWin(), std::optional<std::int32_t>(3));
    // Faces, hold marks and the result text are cleared only by these explicit calls, not by
    // betting.
    state.turnAllDown();
    state.clearHoldMarks();
    state.hideResult();
    QVERIFY(!state.faceAt(0) && !state.holdMarkShown(0) && state.resultShown().empty());
    state.topUpToMaxBet();
    QCOMPARE(state.shownBet(), cPlayState::kMaxBet);
    state.beginDeal();
    state.dealFiveCards(51);
    // A settled win of 0 sets lastWin to an optional holding 0, and the full stake stays on show.
    state.settle(0);
    QCOMPARE(state.lastWin(), std::optional<std::int32_t>(0));
    QCOMPARE(state.shownBet(), cPlayState::kMaxBet);
}

// Each row gives a win and a sound level, the chance draws to script, the sound expected (empty
// for silence) and how many scripted chances get consumed. Wins of 41 and more give super, and 21
// and 40 give big win, with no draw at any level. Smaller wins consume draws: a small win that
// sounds after one draw stops there, every silent row uses two, and a win of 0 at level 5 with
// draws of 5 is still silent.
void tst_PlayRules::resultSound_data()
{
    QTest::addColumn<int>("win");
    QTest::addColumn<int>("level");
    QTest::addColumn<std::vector<std::int16_t>>("chances");
    QTest::addColumn<QString>("sound");
    QTest::addColumn<int>("drawsUsed");

    using V = std::vector<std::int16_t>;
    QTest::newRow("41 at level 0") << 41 << 0 << V{} << "super" << 0;
    QTest::newRow("4000 at level 5") << 4000 << 5 << V{} << "super" << 0;
    QTest::newRow("40 at level 0") << 40 << 0 << V{} << "big win" << 0;
    QTest::newRow("21 at level 3") << 21 << 3 << V{} << "big win" << 0;
    QTest::newRow("20, chance taken") << 20 << 3 << V{2} << "small win" << 1;
    QTest::newRow("20, chance missed") << 20 << 3 << V{3, 0} << "" << 2;
    QTest::newRow("2 at level 1, chance taken") << 2 << 1 << V{0} << "small win" << 1;
    QTest::newRow("2 at level 0") << 2 << 0 << V{0, 0} << "" << 2;
    QTest::newRow("1 never asks") << 1 << 5 << V{0, 0} << "" << 2;
    QTest::newRow("0, chance taken") << 0 << 2 << V{5, 1} << "nothing" << 2;
    QTest::newRow("0, chance missed") << 0 << 2 << V{0, 2} << "" << 2;
    QTest::newRow("0 at level 5 is not certain") << 0 << 5 << V{5, 5} << "" << 2;
    QTest::newRow("0 at level 0") << 0 << 0 << V{0, 0} << "" << 2;
}

void tst_PlayRules::resultSound()
{
    QFETCH(int, win);
    QFETCH(int, level);
    QFETCH(std::vector<std::int16_t>, chances);
    QFETCH(QString, sound);
    QFETCH(int, drawsUsed);

    cScriptedDraws draws;
    // Each value is queued as its own chance, so resultSound takes them one per draw.
    for (std::int16_t c : chances)
        draws.chances({c});
    const std::string_view asked =
        cPlayState::resultSound(static_cast<std::int16_t>(win), static_cast<std::int16_t>(level));
    QCOMPARE(QString::fromLatin1(asked.data(), static_cast<int>(asked.size())), sound);
    // The chances consumed are those queued minus those still left after the call.
    QCOMPARE(static_cast<int>(chances.size() - draws.chancesLeft()), drawsUsed);
}

// Accepted text is a decimal number with an optional sign, blanks only around it, an optional
// fraction that may start or end at the point, and an optional exponent with digits; anything
// else, including inf, nan, hex, a comma, inner blanks or trailing letters, gives no value.
void tst_PlayRules::readNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("isNumber");
    QTest::addColumn<double>("value");
    QTest::newRow("plain") << "500" << true << 500.0;
    QTest::newRow("blanks around") << "  12 " << true << 12.0;
    QTest::newRow("plus sign") << "+7" << true << 7.0;
    QTest::newRow("minus sign") << "-5" << true << -5.0;
    QTest::newRow("fraction") << "2.5" << true << 2.5;
    QTest::newRow("leading point") << ".5" << true << 0.5;
    QTest::newRow("trailing point") << "3." << true << 3.0;
    QTest::newRow("exponent") << "1e3" << true << 1000.0;
    QTest::newRow("negative exponent") << "25E-1" << true << 2.5;
    QTest::newRow("letters") << "abc" << false << 0.0;
    QTest::newRow("empty") << "" << false << 0.0;
    QTest::newRow("blank") << "   " << false << 0.0;
    QTest::newRow("sign only") << "-" << false << 0.0;
    QTest::newRow("point only") << "." << false << 0.0;
    QTest::newRow("digits then letters") << "12abc" << false << 0.0;
    QTest::newRow("two signs") << "--5" << false << 0.0;
    QTest::newRow("blank inside") << "1 000" << false << 0.0;
    QTest::newRow("infinity") << "inf" << false << 0.0;
    QTest::newRow("not a number") << "nan" << false << 0.0;
    QTest::newRow("hex") << "0x10" << false << 0.0;
    QTest::newRow("bare exponent") << "1e" << false << 0.0;
    QTest::newRow("comma") << "2,5" << false << 0.0;
}

void tst_PlayRules::readNumber()
{
    QFETCH(QString, text);
    QFETCH(bool, isNumber);
    QFETCH(double, value);
    const std::optional<double> read = balance::readNumber(text.toStdString());
    QCOMPARE(read.has_value(), isNumber);
    if (isNumber)
        QCOMPARE(*read, value);
}

void tst_PlayRules::storedEntries_data()
{
    // A stored text, as the balance and as the sound level; -1 for unusable.
    QTest::addColumn<QString>("text");
    // readBalance takes any whole number in int16 range, so -32768 passes and 32768 does not;
    // readSoundLevel takes only 0 to 5.
    QTest::addColumn<int>("balance");
    QTest::addColumn<int>("level");
    QTest::newRow("zero") << "0" << 0 << 0;
    QTest::newRow("loudest") << "5" << 5 << 5;
    QTest::newRow("above the levels") << "6" << 6 << -1;
    QTest::newRow("negative") << "-7" << -7 << -1;
    QTest::newRow("16-bit floor") << "-32768" << -32768 << -1;
    QTest::newRow("past 16 bits") << "32768" << -1 << -1;
    QTest::newRow("not a number") << "abc" << -1 << -1;
    QTest::newRow("empty") << "" << -1 << -1;
}

void tst_PlayRules::storedEntries()
{
    QFETCH(QString, text);
    QFETCH(int, balance);
    QFETCH(int, level);
    // Maps the table's -1 to an empty optional and any other value to that int16.
    const auto expected = [](int value) {
        return value == -1 ? std::nullopt : std::optional<std::int16_t>(static_cast<std::int16_t>(value));
    };
    QCOMPARE(cPlayerStore::readBalance(text), expected(balance));
    QCOMPARE(cPlayerStore::readSoundLevel(text), expected(level));

    // Read from the store: a number, or the entry quoted in the failure.
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // User-scope INI settings are pointed at the temporary folder, which is removed with it at the
    // end of the row.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder.path());
    {
        // The inner block destroys the QSettings object, so both entries are written out before
        // the store is read back.
        const std::unique_ptr<QSettings> settings = openGameSettings();
        // The same text goes under both the balance key QTR and the sound key Fsound.
        settings->setValue(QStringLiteral("QTR"), text);
        settings->setValue(QStringLiteral("Fsound"), text);
    }
    // balance() either returns the number or throws cBadEntry quoting the stored text, so the
    // catch branch must only run for rows marked unusable.
    try {
        QCOMPARE(int{cPlayerStore::balance()}, balance);
    } catch (const cPlayerStore::cBadEntry& e) {
        QCOMPARE(balance, -1);
        QCOMPARE(QString::fromUtf8(e.what()), QStringLiteral("the stored balance \"%1\" is not a 16-bit number").arg(text));
    }
    // balanceOr gives the fallback 123 instead of throwing when the entry is unusable.
    QCOMPARE(int{cPlayerStore::balanceOr(123)}, balance == -1 ? 123 : balance);
    try {
        QCOMPARE(int{cPlayerStore::soundLevel()}, level);
    } catch (const cPlayerStore::cBadEntry& e) {
        QCOMPARE(level, -1);
        QCOMPARE(QString::fromUtf8(e.what()), QStringLiteral("the stored sound level \"%1\" is not one of 0 to 5").arg(text));
    }
}

void tst_PlayRules::roundingHalfToEven_data()
{
    // Halves round to the even neighbour: 2.5 to 2, 3.5 to 4, -2.5 to -2. The range is checked
    // after rounding, so 32767.5 rounds up to 32768 and fails, while -32768.5 rounds to the even
    // -32768 and fits.
    QTest::addColumn<double>("number");
    QTest::addColumn<bool>("fits");
    QTest::addColumn<int>("value");
    QTest::newRow("2.5") << 2.5 << true << 2;
    QTest::newRow("3.5") << 3.5 << true << 4;
    QTest::newRow("2.4") << 2.4 << true << 2;
    QTest::newRow("2.6") << 2.6 << true << 3;
    QTest::newRow("-2.5") << -2.5 << true << -2;
    QTest::newRow("-3.5") << -3.5 << true << -4;
    QTest::newRow("-0.4") << -0.4 << true << 0;
    QTest::newRow("32767") << 32767.0 << true << 32767;
    QTest::newRow("32767.4") << 32767.4 << true << 32767;
    QTest::newRow("32767.5") << 32767.5 << false << 0;
    QTest::newRow("32768") << 32768.0 << false << 0;
    QTest::newRow("-32768") << -32768.0 << true << -32768;
    QTest::newRow("-32768.5") << -32768.5 << true << -32768;
    QTest::newRow("-32769") << -32769.0 << false << 0;
}

void tst_PlayRules::roundingHalfToEven()
{
    QFETCH(double, number);
    QFETCH(bool, fits);
    QFETCH(int, value);
    const std::optional<std::int16_t> rounded = balance::toInt16(number);
    QCOMPARE(rounded.has_value(), fits);
    if (fits)
        QCOMPARE(int{*rounded}, value);
}

void tst_PlayRules::resetDecision_data()
{
    using Kind = balance::ResetDecision::Kind;
    // Typed Reset Balance text maps to a kind and a value: text that is no number gives
    // NotANumber; a value that rounds below zero within int16 gives Negative with that value; one
    // rounding to 0 or more within int16 is stored rounded; one beyond int16 on either side is
    // stored as 10000. So -0.4 rounds to 0 and is stored, not refused as negative.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("value");
    QTest::newRow("500") << "500" << int(Kind::Store) << 500;
    QTest::newRow("abc") << "abc" << int(Kind::NotANumber) << 0;
    QTest::newRow("empty") << "" << int(Kind::NotANumber) << 0;
    QTest::newRow("-5") << "-5" << int(Kind::Negative) << -5;
    QTest::newRow("32768") << "32768" << int(Kind::Store) << 10000;
    QTest::newRow("-32769") << "-32769" << int(Kind::Store) << 10000;
    QTest::newRow("-40000") << "-40000" << int(Kind::Store) << 10000;
    QTest::newRow("1e999") << "1e999" << int(Kind::Store) << 10000;
    QTest::newRow("2.5") << "2.5" << int(Kind::Store) << 2;
    QTest::newRow("3.5") << "3.5" << int(Kind::Store) << 4;
    QTest::newRow("0") << "0" << int(Kind::Store) << 0;
    QTest::newRow("-0.4 rounds to 0") << "-0.4" << int(Kind::Store) << 0;
    QTest::newRow("-32768") << "-32768" << int(Kind::Negative) << -32768;
}

void tst_PlayRules::resetDecision()
{
    QFETCH(QString, typed);
    QFETCH(int, kind);
    QFETCH(int, value);
    const balance::ResetDecision decision = balance::decideReset(typed.toStdString());
    QCOMPARE(int(decision.kind), kind);
    // A NotANumber decision carries no value worth checking.
    if (decision.kind != balance::ResetDecision::Kind::NotANumber)
        QCOMPARE(int{decision.value}, value);
}

void tst_PlayRules::unsavedBalance_data()
{
    QTest::addColumn<int>("stored");   // what the store holds
    QTest::addColumn<int>("credits");  // the balance before the steps
    QTest::addColumn<int>("betOnes");
    QTest::addColumn<bool>("deal");
    QTest::addColumn<int>("offered");  // a win offered to a double-up after the deal
    QTest::addColumn<int>("toStore");
    QTest::addColumn<bool>("changed");

    // The balance to store is the balance plus a bet not yet dealt, plus any win on offer,
    // stopping at 32767; changed is true only when that differs from the stored value. An undealt
    // stake of 3 from 100 gives back 100, a dealt stake of 1 is spent to 99, a win of 40 offered
    // after a dealt five gives 95 + 40 = 135, and at the ceiling 32762 + 100 stops at 32767.
    QTest::newRow("untouched") << 100 << 100 << 0 << false << 0 << 100 << false;
    QTest::newRow("a bet not dealt comes back") << 100 << 100 << 3 << false << 0 << 100 << false;
    QTest::newRow("five Bet Ones deal: the stake is spent") << 100 << 100 << 5 << false << 0 << 95 << true;
    QTest::newRow("a dealt bet of one") << 100 << 100 << 1 << true << 0 << 99 << true;
    QTest::newRow("a bet that took the balance below 0") << 2 << 2 << 4 << false << 0 << 2 << false;
    QTest::newRow("won since the last store") << 100 << 160 << 0 << false << 0 << 160 << true;
    QTest::newRow("a bet on a balance won since") << 100 << 160 << 2 << false << 0 << 160 << true;
    QTest::newRow("at the floor") << -32768 << -32768 << 0 << false << 0 << -32768 << false;
    QTest::newRow("at the ceiling, a bet not dealt") << 32767 << 32767 << 4 << false << 0 << 32767 << false;
    QTest::newRow("a win in a double-up counts as offered") << 100 << 100 << 5 << false << 40 << 135 << true;
    QTest::newRow("a win in a double-up, up to the ceiling") << 32767 << 32767 << 5 << false << 100 << 32767 << false;
}

void tst_PlayRules::unsavedBalance()
{
    QFETCH(int, stored);
    QFETCH(int, credits);
    QFETCH(int, betOnes);
    QFETCH(bool, deal);
    QFETCH(int, offered);
    QFETCH(int, toStore);
    QFETCH(bool, changed);

    cPlayState state;
    state.setCredits(static_cast<std::int16_t>(credits));
    cUnsavedBalance unsaved;
    QVERIFY(!unsaved.changed(state));  // nothing read yet, nothing to lose
    unsaved.setStored(static_cast<std::int16_t>(stored));
    for (int i = 0; i < betOnes; ++i)
        state.betOne();
    // Five presses fill the bet to kMaxBet, and those rows are dealt too, so a full stake counts
    // as spent; the deal takes scripted cards so it draws known ones.
    if (deal || state.bet() == cPlayState::kMaxBet) {
        cScriptedDraws draws;
        draws.cards({0, 1, 2, 3, 4});
        state.beginDeal();
        state.dealFiveCards(51);
    }
    if (offered > 0)
        state.offerWin(offered);
    QCOMPARE(int{cUnsavedBalance::balanceToStore(state)}, toStore);
    QCOMPARE(unsaved.changed(state), changed);
    if (offered > 0) {
        // The settlement ends the offer: what the double-up made of the win
        // is the balance from then on.
        state.settle(2 * offered);
        QCOMPARE(state.winOnOffer(), 0);
        // With the offer ended, the balance to store is exactly the balance.
        QCOMPARE(cUnsavedBalance::balanceToStore(state), state.credits());
    }
}

// Reset Balance is open while betting: a balance set near the ceiling with a
// stake placed leaves the stake no room to come back in 16 bits. The balance
// to store holds the highest balance, never a number wrapped below zero.
void tst_PlayRules::unsavedBalanceAfterAResetWhileBetting()
{
    cPlayState state;
    state.setCredits(100);
    state.betOne();
    state.betOne();
    state.betOne();
    state.setCredits(32767);  // what a confirmed Reset Balance does
    // 32767 plus the 3 staked would pass the ceiling, so the balance to store stops at 32767;
    // 32765 + 3 = 32768 stops there too, while 32000 + 3 = 32003 fits.
    QCOMPARE(int{cUnsavedBalance::balanceToStore(state)}, 32767);
    state.setCredits(32765);
    QCOMPARE(int{cUnsavedBalance::balanceToStore(state)}, 32767);
    state.setCredits(32000);
    QCOMPARE(int{cUnsavedBalance::balanceToStore(state)}, 32003);
}

void tst_PlayRules::helpPageListsEveryPayRowAtEveryBet()
{
    // fillPage replaces the three markers in the template; the check that no "<!--" remains shows
    // none is left behind.
    const QString page = QString::fromStdString(
        helppage::fillPage("<html><!-- GAMES --><!-- HANDS --><p>tables</p><!-- PAY TABLES --></html>"));
    QVERIFY(!page.contains(QLatin1String("<!--")));
    for (const constants::GameInfo& game : constants::kGames) {
        QVERIFY2(page.contains(QString::fromLatin1(game.name.data(), int(game.name.size()))),
                 game.name.data());
        const constants::PayTable* table = constants::findPayTable(game.code);
        QVERIFY(table);
        // Each pay row must appear as one table row: the hand name, then the pay per credit times
        // each bet from 1 to 5, so a row paying 2 per credit lists 2, 4, 6, 8 and 10.
        for (const constants::PayRow& row : table->rows) {
            QString expected = QStringLiteral("<tr><td>%1</td>")
                                   .arg(QString::fromLatin1(row.handName.data(), int(row.handName.size())));
            for (int bet = 1; bet <= 5; ++bet)
                expected += QStringLiteral("<td>%1</td>").arg(row.perCredit * bet);
            QVERIFY2(page.contains(expected + QStringLiteral("</tr>")), qPrintable(expected));
        }
    }
}

void tst_PlayRules::helpPageRefusesAPageWithoutMarkers()
{
    // A template with only the GAMES marker, or with GAMES and PAY TABLES but no HANDS, makes
    // fillPage throw std::invalid_argument instead of returning a partial page.
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, helppage::fillPage("<html><!-- GAMES --></html>"));
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
                             helppage::fillPage("<html><!-- GAMES --><!-- PAY TABLES --></html>"));
}

void tst_PlayRules::helpPageExplainsEveryPayingHandOfEveryGame()
{
    // The examples are named by the games' own evaluation, which works on
    // the program-wide deck and game: both must be as they were afterwards.
    constants::buildDeck();
    // With Deuces Wild selected before handsHtml names its examples through the game evaluation,
    // the checks after the call show the program-wide game and last card index are as they were.
    QVERIFY(constants::selectGame(constants::kDeucesWild));
    const QString hands = QString::fromStdString(helppage::handsHtml());
    QCOMPARE(constants::gameType, constants::kDeucesWild);
    QCOMPARE(int{constants::lastCardIndex}, 51);
    // The card at the first deuce index holds the value it has under Deuces Wild and returns to 2
    // once Jacks or Better is selected, so the deck follows the selected game.
    QCOMPARE(int{constants::cardAt(constants::kFirstDeuceIndex).getValue()}, 16);
    QVERIFY(constants::selectGame(constants::kJacksOrBetter));
    QCOMPARE(int{constants::cardAt(constants::kFirstDeuceIndex).getValue()}, 2);

    const QStringList needWild{"Wild Royal Flush", "Five of a Kind", "Five Wild", "Four Deuces"};
    for (const constants::GameInfo& game : constants::kGames) {
        // Each game's section starts at a heading whose id is built from its selector picture, and
        // runs to the next h3 or, for the last one, to the end of the page, which mid takes from a
        // length of -1.
        const QString heading = QStringLiteral("<h3 id=\"hands-%1\">")
                                    .arg(QString::fromLatin1(game.selectorPicture.data(), int(game.selectorPicture.size())));
        const qsizetype start = hands.indexOf(heading);
        QVERIFY2(start >= 0, game.name.data());
        const qsizetype end = hands.indexOf(QLatin1String("<h3"), start + 1);
        const QString section = hands.mid(start, end < 0 ? -1 : end - start);
        const constants::PayTable* table = constants::findPayTable(game.code);
        // Counting row starts within the section shows it lists as many example hands as the
        // game's pay table has rows.
        QCOMPARE(section.count(QLatin1String("<tr><td>")), qsizetype(table->rows.size()));
        for (const constants::PayRow& row : table->rows) {
            const QString name = QString::fromLatin1(row.handName.data(), int(row.handName.size()));
            const qsizetype at = section.indexOf(QStringLiteral("<tr><td>%1</td><td>").arg(name));
            QVERIFY2(at >= 0, qPrintable(QString::fromLatin1(game.name.data()) + u' ' + name));
            // The line runs from the row's start to its closing tr, so the checks below see only
            // this hand's cards.
            const QString line = section.mid(at, section.indexOf(QLatin1String("</tr>"), at) - at);
            // Every example shows exactly five cards, each as a span whose class begins with card.
            QCOMPARE(line.count(QLatin1String("<span class=\"card")), qsizetype(5));
            // Hands that need a wild card must show one, either marked wild or as a joker.
            if (needWild.contains(name))
                QVERIFY2(line.contains(QLatin1String(" wild\"")) || line.contains(QLatin1String("joker")), qPrintable(line));
            // Deuces are wild only in the deuces games, jokers only where dealt.
            if (!game.wildDeuces)
                QVERIFY2(!line.contains(QLatin1String(" wild\"")), qPrintable(line));
            if (game.lastCardIndex == 51)
                QVERIFY2(!line.contains(QLatin1String("joker")), qPrintable(line));
        }
    }
}

// QTEST_GUILESS_MAIN supplies main with only a QCoreApplication, and the moc include is needed
// because the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(tst_PlayRules)
#include "tst_playrules.moc"
