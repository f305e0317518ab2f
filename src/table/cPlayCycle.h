#pragma once

#include "snapshots/cDealOutcome.h"
#include "snapshots/cHandSnapshot.h"
#include "table/cPlayState.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

class cDrawSettlement;

// The play cycle of the table without any widget: the deal, the holds, the
// draw, the naming and paying of the hand from the game in play, and the
// settlement into the balance (a deal on several hands settled by a
// cDrawSettlement, a win offered to a double-up first). What the cycle shows,
// how it paces the reveal, what it plays and announces, it asks of its stage;
// the table is one stage, a test another.
class cPlayCycle {
public:
    // Where the cycle is played: what it shows, waits for, plays and tells.
    class Stage {
    public:
        virtual ~Stage() = default;
        // A credit joined the bet (the first of a hand when first): the
        // controls of the phase, no held marks or banner, the pay table at
        // the bet.
        virtual void showBetPlaced(bool first) = 0;
        // The pay table at the bet on show.
        virtual void showPayTable() = 0;
        // Max Bet with too few credits: the player is told and offered a
        // reset of the balance.
        virtual void askForFunds() = 0;
        // The result banner goes; the table is painted.
        virtual void hideResult() = 0;
        // A deal begins: card backs, the controls of a hand out, no held
        // marks; the table is painted.
        virtual void showDealBegun() = 0;
        // Turns the card at position face up.
        virtual void showCard(int position) = 0;
        // The pause after each card turned up, in milliseconds.
        virtual int cardPause() const = 0;
        virtual void wait(int ms) = 0;
        virtual void showHoldMark(int position) = 0;
        // The banner of a winning hand; throws when it cannot be shown.
        virtual void showResult(std::string_view handName, std::int32_t win) = 0;
        // The counters and controls after a settlement.
        virtual void showSettled() = 0;
        // True while the table closes: no win is offered, no other hands
        // are revealed.
        virtual bool closing() const = 0;

        virtual void handDealt(const cHandSnapshot& hand) = 0;
        virtual void holdsChanged(const cHandSnapshot& hand) = 0;
        virtual void handSettled(const cHandSnapshot& hand) = 0;
        virtual void dealSettled(const cDealOutcome& outcome, const cHandSnapshot& hand) = 0;

        virtual std::int16_t soundLevel() const = 0;
        virtual void playSound(std::string_view category) = 0;
        // what ("This hand", "This deal") won win, of which paidBeyond did
        // not fit in the balance.
        virtual void tellPaidBeyond(std::string_view what, std::int32_t win, std::int32_t paidBeyond) = 0;
        virtual void tellFailure(const std::exception& failure) = 0;
    };

    // Asked before each draw with the hand as it stands; false leaves the
    // hand dealt.
    using DrawGuard = std::function<bool(const cHandSnapshot& hand)>;
    // Asked with the win of each hand or deal that won, before it joins the
    // balance; answers the credits that join it instead.
    using WinOffer = std::function<std::int32_t(std::int32_t win)>;

    cPlayCycle(cPlayState& state, Stage& stage) : m_state(state), m_stage(stage) {}

    void setDrawGuard(DrawGuard guard) { m_drawGuard = std::move(guard); }
    void setWinOffer(WinOffer offer) { m_winOffer = std::move(offer); }
    // Null for the table's own single hand.
    void setDrawSettlement(cDrawSettlement* settlement) { m_settlement = settlement; }

    // The hand as it stands, in the game in play at the bet staked.
    cHandSnapshot snapshot() const { return m_state.handSnapshot(m_state.bet()); }

    // Bet One: a credit per hand onto the bet; the fifth deals. Answers
    // whether the bet took it.
    bool betOne();
    // Max Bet: five credits per hand and the deal, or as many Bet One steps
    // as the balance pays; a balance too low is offered a reset first.
    void maxBet();
    // Deals five cards of the game in play, turning each up in turn.
    void deal();
    // The Deal command: deals a stake not dealt yet, or draws the hand out
    // when the draw guard lets it.
    void dealOrDraw();
    // The debug deal: the ace of clubs and the four deuces, put out as the
    // dealt hand (after a Max Bet has dealt).
    void dealTheTestHand();
    // Holds or releases a card of the hand out.
    void toggleHold(int position);
    // Draws, names and pays the hand (or every hand of the deal), then
    // settles the win into the balance.
    void draw();

private:
    void drawSingleHand();
    void drawDeal();
    void showHand();
    void showReplacements();
    void turnUp(int position);
    // Pays win into the balance as the win offer makes it and shows it.
    // Answers the hand as the announcements carry it (result and payout as
    // given) and the credits that joined the balance.
    std::pair<cHandSnapshot, std::int32_t> settle(std::int16_t bet, const std::string& result, std::int32_t payout,
                                                  std::int32_t win);
    void playResultSound(std::int32_t win);
    void tell(const std::exception_ptr& failure);

    cPlayState& m_state;
    Stage& m_stage;
    DrawGuard m_drawGuard;
    WinOffer m_winOffer;
    cDrawSettlement* m_settlement = nullptr;
};
