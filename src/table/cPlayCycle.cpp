/*
 * Runs one round of play: bets, the deal, holds, then the draw, either on the single hand or
 * through a cDrawSettlement that settles several hands. Both draws end in settle(), which may
 * offer the win to m_winOffer before the state pays it, then handSettled and the result sound. The
 * failure and hand-pay messages are told last, so the balance is settled before the player is
 * interrupted. m_stage shows, paces and tells; m_state holds the cards, bet and balance.
 */
#include "table/cPlayCycle.h"

#include "cards/Deck.h"
#include "payouts/BalanceLimits.h"
#include "table/cDrawSettlement.h"

#include <algorithm>

bool cPlayCycle::betOne()
{
    if (!m_state.betOne())
        return false;
    // Placing the first credit is flagged to the stage; reaching kMaxBet deals at once, as Max Bet
    // does.
    m_stage.showBetPlaced(m_state.bet() == 1);
    if (m_state.bet() == cPlayState::kMaxBet)
        deal();
    return true;
}

void cPlayCycle::maxBet()
{
    // Funds are asked for before the state decides whether it can top up.
    if (m_state.maxBetNeedsFunds())
        m_stage.askForFunds();
    // Where the bet cannot be topped up at once, it goes up one credit at a time, stopping early
    // once a step has dealt (betOne deals at the maximum).
    if (!m_state.canTopUpToMaxBet()) {
        const int steps = m_state.maxBetSteps();
        for (int k = 0; k < steps && !m_state.dealt(); ++k)
            betOne();
        return;
    }
    // Otherwise the bet is topped up in one step, the pay table is shown again for the new bet,
    // and the hand is dealt.
    m_state.topUpToMaxBet();
    m_stage.showPayTable();
    deal();
}

void cPlayCycle::deal()
{
    m_stage.hideResult();
    m_state.beginDeal();
    m_stage.showDealBegun();
    m_state.dealFiveCards(m_state.game().rules.lastCardIndex);
    showHand();
    m_stage.handDealt(snapshot());
}

void cPlayCycle::dealOrDraw()
{
    if (m_state.dealt()) {
        // m_drawGuard may refuse the draw after seeing the hand as dealt and held; with no guard
        // the draw goes ahead. Undealt with no bet, nothing happens.
        if (m_drawGuard && !m_drawGuard(snapshot()))
            return;
        draw();
    } else if (m_state.bet() > 0)
        deal();
}

void cPlayCycle::dealTheTestHand()
{
    cPlayState::Cards cards{};
    // The test hand is five consecutive indices starting three past constants::kFirstAceIndex.
    for (std::size_t i = 0; i < 5; ++i)
        cards[i] = static_cast<std::int16_t>(constants::kFirstAceIndex + 3 + i);
    m_state.placeCards(cards);
    showHand();
    // handDealt is told only when placing the cards left the state dealt.
    if (m_state.dealt())
        m_stage.handDealt(snapshot());
}

void cPlayCycle::toggleHold(int position)
{
    // A hold the state refuses changes nothing on show.
    if (!m_state.toggleHold(position))
        return;
    m_stage.showHoldMark(position);
    m_stage.holdsChanged(snapshot());
}

void cPlayCycle::draw()
{
    // With no settlement, or one that does not settle this draw, the table draws its own single
    // hand.
    if (m_settlement && m_settlement->settlesDraw())
        drawDeal();
    else
        drawSingleHand();
}

void cPlayCycle::drawSingleHand()
{
    m_state.replaceDiscards(m_state.game().rules.lastCardIndex);
    showReplacements();

    const std::int16_t bet = m_state.bet();
    std::string result;
    std::int32_t win = 0;
    std::exception_ptr failure;
    try {
        // Named by the game in play and paid from its pay table, in 32 bits.
        const std::string_view name = m_state.game().nameHand(m_state.shownCards());
        // An empty name is a losing hand: win stays 0 and no result is shown.
        if (!name.empty()) {
            win = m_state.game().win(name, bet);
            result = name;
            m_stage.showResult(name, win);
        }
    } catch (const std::exception&) {
        // Settle the hand first; the player hears of the failure afterwards.
        failure = std::current_exception();
    }

    // A single hand settles its own win, so the same value is both the payout and the amount paid.
    const auto [settled, paidWin] = settle(bet, result, win, win);
    m_stage.handSettled(settled);
    playResultSound(win);

    if (settled.paidBeyond > 0)
        m_stage.tellPaidBeyond("This hand", paidWin, settled.paidBeyond);
    tell(failure);
}

void cPlayCycle::drawDeal()
{
    const std::int16_t bet = m_state.bet();
    cDealOutcome outcome;
    try {
        // A failing settlement has changed nothing on the table yet, since placeDraw comes after
        // it, so the single-hand draw can take over.
        outcome = m_settlement->settle(snapshot());
    } catch (const std::exception& e) {
        // The table's own draw settles the main hand; the player hears why.
        m_stage.tellFailure(e);
        drawSingleHand();
        return;
    }
    const cDealOutcome::Hand& main = outcome.hands.front();
    m_state.placeDraw(main.cards);
    showReplacements();

    std::exception_ptr failure;
    if (!main.result.empty()) {
        try {
            // The main hand's result shows its win capped at payouts::kHighestBalance.
            m_stage.showResult(main.result, std::min(main.win, payouts::kHighestBalance));
        } catch (const std::exception&) {
            failure = std::current_exception();
        }
    }
    // The other hands are not revealed while the stage is closing; the deal is still settled.
    if (!m_stage.closing())
        m_settlement->reveal(outcome, m_stage.cardPause(), [this](int ms) { m_stage.wait(ms); });
    const std::int32_t soundWin = m_settlement->soundWin(outcome);

    // The total joins the balance once, after every hand is on show.
    const auto [settled, paidWin] = settle(bet, main.result, main.win, outcome.totalWin);
    m_stage.dealSettled(outcome, settled);
    m_stage.handSettled(settled);
    playResultSound(soundWin);

    tell(failure);
    if (settled.paidBeyond > 0)
        m_stage.tellPaidBeyond("This deal", paidWin, settled.paidBeyond);
}

std::pair<cHandSnapshot, std::int32_t> cPlayCycle::settle(std::int16_t bet, const std::string& result,
                                                          std::int32_t payout, std::int32_t win)
{
    // A win is offered (to a double-up) before it joins; none on the way out.
    std::int32_t paidWin = win;
    // The offer is skipped with no win, no offer handler, or while closing. Otherwise the
    // handler's answer replaces the win, and a negative answer settles 0: an answer of -5 pays
    // nothing.
    if (win > 0 && m_winOffer && !m_stage.closing()) {
        m_state.offerWin(win);
        paidWin = std::max<std::int32_t>(0, m_winOffer(win));
    }
    // paid.paidBeyond is the part of the win the balance could not hold; the caller tells it as a
    // hand pay.
    const multihand::Settlement paid = m_state.settle(paidWin);
    m_stage.showSettled();

    cHandSnapshot settled = m_state.handSnapshot(bet);
    settled.result = result;
    settled.payout = payout;
    settled.paidBeyond = paid.paidBeyond;
    return {settled, paidWin};
}

void cPlayCycle::playResultSound(std::int32_t win)
{
    // Capped at payouts::kHighestBalance before narrowing to the 16-bit value resultSound takes.
    const auto heard = static_cast<std::int16_t>(std::min(win, payouts::kHighestBalance));
    if (const std::string_view sound = cPlayState::resultSound(heard, m_stage.soundLevel()); !sound.empty())
        m_stage.playSound(sound);
}

void cPlayCycle::showHand()
{
    for (int i = 0; i < 5; ++i)
        turnUp(i);
}

void cPlayCycle::showReplacements()
{
    for (int i = 0; i < 5; ++i) {
        // Only the discarded positions are turned up again; held cards stay as shown.
        if (m_state.discard(i))
            turnUp(i);
    }
}

void cPlayCycle::turnUp(int position)
{
    m_stage.showCard(position);
    // Every card turned up waits the stage's card pause, which paces both the deal and the draw.
    m_stage.wait(m_stage.cardPause());
}

void cPlayCycle::tell(const std::exception_ptr& failure)
{
    if (!failure)
        return;
    try {
        // Rethrown to recover the std::exception that tellFailure takes; only std::exception
        // failures are ever stored here.
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        m_stage.tellFailure(e);
    }
}
