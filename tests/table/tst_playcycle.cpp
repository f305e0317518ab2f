// The play cycle without a window: a deal and a draw named and paid from the
// game in play, the win offer and the settlement, a deal settled elsewhere
// and its failure, and what the cycle asks its stage to show and announce.
#include "cScriptedDraws.h"

#include "evaluation/GameCatalogue.h"
#include "evaluation/HandNames.h"
#include "paytables/PayVariants.h"
#include "table/cDrawSettlement.h"
#include "table/cPlayCycle.h"

#include <QTest>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

// Records what the cycle asks, in order; events are short words.
class cRecordingStage : public cPlayCycle::Stage {
public:
    std::vector<std::string> events;
    std::vector<cHandSnapshot> settled;
    std::vector<std::string> told;
    bool closingNow = false;
    bool bannerFails = false;

    void showBetPlaced(bool first) override { events.push_back(first ? "first credit" : "credit"); }
    void showPayTable() override { events.push_back("pay table"); }
    void askForFunds() override { events.push_back("funds"); }
    void hideResult() override { events.push_back("hide result"); }
    void showDealBegun() override { events.push_back("deal begun"); }
    void showCard(int position) override { events.push_back("card " + std::to_string(position)); }
    int cardPause() const override { return 200; }
    void wait(int) override {}
    void showHoldMark(int) override {}
    void showResult(std::string_view handName, std::int32_t win) override
    {
        if (bannerFails)
            throw std::runtime_error("no banner");
        events.push_back("banner " + std::string(handName) + " " + std::to_string(win));
    }
    void showSettled() override { events.push_back("settled on show"); }
    bool closing() const override { return closingNow; }
    void handDealt(const cHandSnapshot&) override { events.push_back("dealt"); }
    void holdsChanged(const cHandSnapshot&) override {}
    void handSettled(const cHandSnapshot& hand) override
    {
        events.push_back("hand settled");
        settled.push_back(hand);
    }
    void dealSettled(const cDealOutcome&, const cHandSnapshot&) override { events.push_back("deal settled"); }
    std::int16_t soundLevel() const override { return 0; }
    void playSound(std::string_view category) override { events.push_back("sound " + std::string(category)); }
    void tellPaidBeyond(std::string_view what, std::int32_t win, std::int32_t beyond) override
    {
        told.push_back(std::string(what) + " " + std::to_string(win) + " " + std::to_string(beyond));
    }
    void tellFailure(const std::exception& failure) override { told.push_back(failure.what()); }
};

// Seven of three suits, the deuce of clubs and a nine: four of a kind where
// deuces are wild, three of a kind where they are not.
const std::initializer_list<std::int16_t> kFourSevens{deckIndex(7, 1), deckIndex(7, 2), deckIndex(7, 3),
                                                      deckIndex(2, 4), deckIndex(9, 1)};

void holdAll(cPlayCycle& cycle)
{
    for (int i = 0; i < 5; ++i)
        cycle.toggleHold(i);
}

}  // namespace

class tst_PlayCycle : public QObject {
    Q_OBJECT
private slots:
    void handIsNamedAndPaidByTheGameInPlay();
    void winOfferDecidesWhatJoinsTheBalance();
    void balanceTopIsPaidBeyondAndFailuresComeAfterTheSettlement();
    void settlementElsewhereAndItsFailure();
    void betsDealAtFiveAndMaxBetAsksForFunds();
};

// The designed globals stay on Jacks or Better: the cycle deals, names and
// pays from the game value alone, here Deuces Wild on a variant's table.
void tst_PlayCycle::handIsNamedAndPaidByTheGameInPlay()
{
    QVERIFY(constants::selectGame(constants::kJacksOrBetter));
    const paytables::PayVariant* variant = paytables::findVariant(constants::kDeucesWild, "not so ugly");
    QVERIFY(variant);
    cPlayState state;
    state.setGame(paytables::gameOf(*variant));
    state.setCredits(100);
    cRecordingStage stage;
    cPlayCycle cycle(state, stage);
    cScriptedDraws draws;
    draws.cards(kFourSevens);
    cycle.maxBet();
    QCOMPARE(state.credits(), std::int16_t{95});
    holdAll(cycle);
    cycle.dealOrDraw();

    QCOMPARE(stage.settled.size(), std::size_t{1});
    const cHandSnapshot& hand = stage.settled.front();
    QCOMPARE(hand.gameCode, constants::kDeucesWild);
    QCOMPARE(hand.result, std::string(handname::kFourOfAKind));
    // Four a credit on this table; the designed one pays five.
    QCOMPARE(hand.payout, 20);
    QCOMPARE(constants::designedGame(constants::kDeucesWild).win(handname::kFourOfAKind, 5), 25);
    QCOMPARE(state.credits(), std::int16_t{115});
    QCOMPARE(hand.balance, std::int16_t{115});
    QCOMPARE(hand.bet, std::int16_t{5});
    QCOMPARE(constants::gameType, constants::kJacksOrBetter);

    const std::vector<std::string> expected{"pay table", "hide result", "deal begun", "card 0", "card 1", "card 2",
                                            "card 3", "card 4", "dealt", "banner Four of a Kind 20",
                                            "settled on show", "hand settled"};
    QCOMPARE(stage.events, expected);
}

void tst_PlayCycle::winOfferDecidesWhatJoinsTheBalance()
{
    struct Case {
        bool closing;
        std::int32_t answer;
        std::int16_t credits;
        int offers;
    };
    // A double-up that doubles, one that loses, and none on the way out.
    for (const Case& c : {Case{false, 50, 145, 1}, Case{false, 0, 95, 1}, Case{true, 0, 120, 0}}) {
        cPlayState state;
        state.setGame(constants::designedGame(constants::kDeucesWild));
        state.setCredits(100);
        cRecordingStage stage;
        stage.closingNow = c.closing;
        cPlayCycle cycle(state, stage);
        int offers = 0;
        cycle.setWinOffer([&](std::int32_t win) {
            ++offers;
            // On offer, not in the balance yet.
            if (win != 25 || state.winOnOffer() != 25 || state.credits() != 95)
                return -1;
            return c.answer;
        });
        cScriptedDraws draws;
        draws.cards(kFourSevens);
        cycle.maxBet();
        holdAll(cycle);
        cycle.draw();
        QCOMPARE(offers, c.offers);
        QCOMPARE(state.credits(), c.credits);
        QCOMPARE(state.winOnOffer(), 0);
        // The hand is announced with what it won, whatever the offer made of it.
        QCOMPARE(stage.settled.back().payout, 25);
    }
}

void tst_PlayCycle::balanceTopIsPaidBeyondAndFailuresComeAfterTheSettlement()
{
    cPlayState state;
    state.setGame(constants::designedGame(constants::kDeucesWild));
    state.setCredits(32760);
    cRecordingStage stage;
    stage.bannerFails = true;
    cPlayCycle cycle(state, stage);
    cScriptedDraws draws;
    draws.cards(kFourSevens);
    cycle.maxBet();
    holdAll(cycle);
    cycle.draw();
    QCOMPARE(state.credits(), std::int16_t{32767});
    QCOMPARE(stage.settled.back().paidBeyond, 32755 + 25 - 32767);
    // Paid and settled although the banner failed; the player hears of the
    // failure last.
    QCOMPARE(stage.settled.back().result, std::string(handname::kFourOfAKind));
    const std::vector<std::string> told{"This hand 25 13", "no banner"};
    QCOMPARE(stage.told, told);
}

void tst_PlayCycle::settlementElsewhereAndItsFailure()
{
    class cFixedSettlement : public cDrawSettlement {
    public:
        bool fails = false;
        int revealed = 0;
        bool settlesDraw() const override { return true; }
        cDealOutcome settle(const cHandSnapshot& held) override
        {
            if (fails)
                throw std::runtime_error("no deal");
            cDealOutcome outcome;
            outcome.hands = {{held.final, "Pair", 10}, {held.final, "", 0}, {held.final, "Pair", 10}};
            outcome.totalWin = 20;
            return outcome;
        }
        void reveal(const cDealOutcome&, int cardPause, const std::function<void(int)>&) override
        {
            revealed = cardPause;
        }
        std::int32_t soundWin(const cDealOutcome&) const override { return 0; }
    };

    for (const bool fails : {false, true}) {
        cPlayState state;
        state.setCredits(100);
        QVERIFY(state.setHandsPerDeal(3));
        cRecordingStage stage;
        cPlayCycle cycle(state, stage);
        cFixedSettlement settlement;
        settlement.fails = fails;
        cycle.setDrawSettlement(&settlement);
        bool guarded = false;
        cycle.setDrawGuard([&](const cHandSnapshot&) { return std::exchange(guarded, true); });
        cScriptedDraws draws;
        draws.cards({deckIndex(3, 1), deckIndex(5, 2), deckIndex(7, 3), deckIndex(9, 4), deckIndex(11, 1)});
        cycle.maxBet();
        QCOMPARE(state.credits(), std::int16_t{85});
        holdAll(cycle);
        // The guard holds the first draw back; the hand stays out.
        cycle.dealOrDraw();
        QVERIFY(state.dealt());
        cycle.dealOrDraw();
        QVERIFY(!state.dealt());
        if (!fails) {
            // The total joins the balance once; the deal is announced before the hand.
            QCOMPARE(state.credits(), std::int16_t{105});
            QCOMPARE(settlement.revealed, 200);
            QCOMPARE(stage.events.back(), std::string("hand settled"));
            QCOMPARE(stage.events[stage.events.size() - 2], std::string("deal settled"));
            QCOMPARE(stage.settled.back().payout, 10);
        } else {
            // The table's own draw settles the main hand; the player is told why.
            QCOMPARE(state.credits(), std::int16_t{85});
            QCOMPARE(stage.told, std::vector<std::string>{"no deal"});
            QVERIFY(std::find(stage.events.begin(), stage.events.end(), "deal settled") == stage.events.end());
        }
    }
}

void tst_PlayCycle::betsDealAtFiveAndMaxBetAsksForFunds()
{
    cPlayState state;
    state.setCredits(100);
    cRecordingStage stage;
    cPlayCycle cycle(state, stage);
    cScriptedDraws draws;
    for (int k = 1; k <= 4; ++k)
        QVERIFY(cycle.betOne());
    QVERIFY(!state.dealt());
    QVERIFY(cycle.betOne());
    QVERIFY(state.dealt());
    QCOMPARE(stage.events.front(), std::string("first credit"));
    QVERIFY(!cycle.betOne());

    cPlayState empty;
    cRecordingStage asked;
    cPlayCycle broke(empty, asked);
    broke.maxBet();
    QCOMPARE(asked.events, std::vector<std::string>{"funds"});
    QVERIFY(!empty.dealt());
}

QTEST_GUILESS_MAIN(tst_PlayCycle)
#include "tst_playcycle.moc"
