/*
 * Implements the table's state of play. The phase, and the controls it enables, follow from the
 * dealt flag and the bet. Bets move credits per hand off a 16-bit balance, and hands are filled
 * with random deck positions not already in them. A deal runs beginDeal and then dealFiveCards or
 * placeCards. The draw runs replaceDiscards or placeDraw, which keep each replaced card at 5 + i.
 * settle then pays the win and clears the bet, the dealt flag and the right to hold. The static
 * helpers hold no state.
 */
#include "table/cPlayState.h"

#include "cards/Random.h"
#include "evaluation/GameCatalogue.h"

#include <algorithm>
#include <limits>

cPlayState::cPlayState() : m_game(constants::designedGame(constants::kJacksOrBetter))
{
    // Starts in the same state resetHand leaves: every slot empty and every position marked for
    // replacement.
    m_hand.fill(kEmpty);
    m_shown.fill(kEmpty);
    m_dealtCards.fill(kEmpty);
    m_discard.fill(true);
}

cPlayState::Phase cPlayState::phase() const
{
    // Dealt is tested first, so a hand that is out is Dealt whatever the bet; otherwise a bet of 0
    // is Ready and any other bet is Betting.
    if (m_dealt)
        return Phase::Dealt;
    return m_bet == 0 ? Phase::Ready : Phase::Betting;
}

cPlayState::Controls cPlayState::controlsFor(Phase phase)
{
    switch (phase) {
    case Phase::Ready:
        return {.betOne = true, .maxBet = true, .deal = false, .cashOut = true, .gameSelectors = true,
                .holdButtons = false};
    case Phase::Betting:
        return {.betOne = true, .maxBet = true, .deal = true, .cashOut = true, .gameSelectors = true,
                .holdButtons = false};
    case Phase::Dealt:
        break;
    }
    // Dealt falls out of the switch: only Deal (which now draws) and the hold buttons stay
    // enabled.
    return {.betOne = false, .maxBet = false, .deal = true, .cashOut = false, .gameSelectors = false,
            .holdButtons = true};
}

bool cPlayState::setHandsPerDeal(int hands)
{
    // Counts other than 1, 3, 5 and 10 are refused, and so is any change once a credit is on the
    // bet.
    if (phase() != Phase::Ready || (hands != 1 && hands != 3 && hands != 5 && hands != 10))
        return false;
    m_handsPerDeal = hands;
    return true;
}

bool cPlayState::betOne()
{
    // The floor is tested in int, so the balance may go negative but never wraps: 3 credits on 10
    // hands leaves -7.
    if (m_credits - m_handsPerDeal < std::numeric_limits<std::int16_t>::min() || m_bet >= kMaxBet || m_dealt)
        return false;
    ++m_bet;
    m_credits = static_cast<std::int16_t>(m_credits - m_handsPerDeal);
    m_shownBet = m_bet;
    return true;
}

bool cPlayState::maxBetNeedsFunds() const
{
    // A negative balance is never offered a reset here; on 10 hands, 0 to 9 credits are.
    return m_credits >= 0 && m_credits < m_handsPerDeal;
}

int cPlayState::maxBetSteps() const
{
    if (m_credits <= 0)
        return 0;
    const int room = kMaxBet - m_bet;
    const int affordable = m_credits / m_handsPerDeal;
    // With bet 1, 3 hands and 7 credits: room is 4, affordable is 7 / 3 = 2, so 2 steps.
    return affordable < room ? affordable : room;
}

void cPlayState::topUpToMaxBet()
{
    // (m_bet - kMaxBet) is zero or negative, so the missing credits per hand leave the balance;
    // bet 2 on 3 hands takes 9.
    m_credits = static_cast<std::int16_t>(m_credits + (m_bet - kMaxBet) * m_handsPerDeal);
    m_bet = kMaxBet;
    m_shownBet = m_bet;
}

void cPlayState::resetHand()
{
    // m_canHold, the faces, the hold marks and the result banner are left as they are; each has
    // its own call.
    m_dealt = false;
    m_hand.fill(kEmpty);
    m_shown.fill(kEmpty);
    m_dealtCards.fill(kEmpty);
    m_discard.fill(true);
}

void cPlayState::beginDeal()
{
    resetHand();
    m_dealt = true;
    // Holding stays allowed until settle clears m_canHold.
    m_canHold = true;
}

std::int16_t cPlayState::pickUnusedCard(std::int16_t lastCardIndex) const
{
    std::int16_t card;
    do {
        card = constants::randomInt(lastCardIndex);
    } while (isCardUsed(card, m_hand, static_cast<int>(m_hand.size())));
    return card;
}

void cPlayState::dealFiveCards(std::int16_t lastCardIndex)
{
    // Each pick scans the cards placed earlier in this loop, so the five are distinct.
    for (std::size_t i = 0; i < 5; ++i)
        m_hand[i] = pickUnusedCard(lastCardIndex);
    std::copy_n(m_hand.begin(), 5, m_shown.begin());
    // The copy keeps the deal for snapshots after a draw changes m_shown.
    m_dealtCards = m_shown;
}

void cPlayState::placeCards(const Cards& cards)
{
    // Only entries 0..4 are written; entries 5..9 keep what they held.
    std::copy(cards.begin(), cards.end(), m_hand.begin());
    m_shown = cards;
    m_dealtCards = cards;
}

void cPlayState::placeDraw(const Cards& drawn)
{
    for (std::size_t i = 0; i < 5; ++i) {
        if (!m_discard[i])
            continue;
        // The old card is saved to 5 + i before it is overwritten; held positions are skipped.
        m_hand[5 + i] = m_hand[i];
        m_hand[i] = drawn[i];
    }
    std::copy_n(m_hand.begin(), 5, m_shown.begin());
}

void cPlayState::replaceDiscards(std::int16_t lastCardIndex)
{
    for (std::size_t i = 0; i < 5; ++i) {
        if (!m_discard[i])
            continue;
        // The pick happens while the old card is still at i and earlier discards sit at 5 + j, so
        // no card in this hand comes back.
        const std::int16_t card = pickUnusedCard(lastCardIndex);
        m_hand[5 + i] = m_hand[i];
        m_hand[i] = card;
    }
    std::copy_n(m_hand.begin(), 5, m_shown.begin());
}

std::array<bool, 5> cPlayState::held() const
{
    std::array<bool, 5> held{};
    for (std::size_t i = 0; i < 5; ++i)
        held[i] = !m_discard[i];
    return held;
}

bool cPlayState::toggleHold(int position)
{
    if (!m_canHold || position < 0 || position > 4)
        return false;
    bool& discard = m_discard[static_cast<std::size_t>(position)];
    discard = !discard;
    // The mark follows the hold, but only clearHoldMarks removes it, so it outlives settle.
    m_marks[static_cast<std::size_t>(position)] = !discard;
    return true;
}

multihand::Settlement cPlayState::settle(std::int32_t win)
{
    // The last win is the whole win, even when part of it is paid beyond the balance. m_shownBet
    // is left alone, so the bet on show stays until the next bet.
    const multihand::Settlement settled = multihand::settleWin(m_credits, win);
    m_credits = settled.balance;
    m_paidBeyond = settled.paidBeyond;
    m_winOnOffer = 0;
    m_bet = 0;
    m_canHold = false;
    m_dealt = false;
    m_lastWin = win;
    return settled;
}

void cPlayState::turnUp(int position, const cCard& face)
{
    const auto at = static_cast<std::size_t>(position);
    // The deck position comes from m_shown, while the face is whatever the caller gives, which may
    // differ (a wild deuce).
    m_faces[at] = Face{m_shown[at], face};
}

void cPlayState::turnAllDown()
{
    m_faces.fill(std::nullopt);
}

void cPlayState::showResult(std::string handName, std::int32_t win)
{
    m_result = std::move(handName);
    m_resultWin = win;
}

cHandSnapshot cPlayState::handSnapshot(std::int32_t gameCode, std::int16_t bet) const
{
    cHandSnapshot hand;
    hand.gameCode = gameCode;
    // The bet is taken from the caller, so a hand can still be announced with its stake after
    // settle has set m_bet to 0.
    hand.bet = bet;
    hand.dealt = m_dealtCards;
    hand.held = held();
    hand.final = m_shown;
    hand.balance = m_credits;
    return hand;
}

bool cPlayState::isCardUsed(std::int16_t card, const Hand& a, int n)
{
    for (int i = 0; i < n; ++i) {
        if (a[static_cast<std::size_t>(i)] == card)
            return true;
    }
    return false;
}

std::int16_t cPlayState::nextSpeed(std::int16_t speed)
{
    const int next = speed - 100;
    // 100 -> 0, 0 -> -100 -> 200, 200 -> 100.
    return static_cast<std::int16_t>(next < 0 ? 200 : next);
}

std::string_view cPlayState::speedCaption(std::int16_t speed)
{
    switch (speed) {
    case 0: return "Speed >>>";
    case 100: return "Speed >>   ";
    // Every pace but 0 and 100, including 200, gets the slowest caption.
    default: return "Speed >    ";
    }
}

std::string_view cPlayState::resultSound(std::int16_t win, std::int16_t soundLevel)
{
    if (win > 40)
        return "super";
    if (win > 20)
        return "big win";
    // randomInt is called before the win is tested, so both draws are taken even for a win of 1,
    // which gets no sound.
    if (constants::randomInt(5) < soundLevel && win > 1)
        return "small win";
    if (constants::randomInt(5) < soundLevel && win == 0)
        return "nothing";
    return "";
}

std::int32_t cPlayState::selectorCode() const
{
    const std::int32_t base = constants::baseGameOf(m_game.rules.code);
    // A base of 0 means the game belongs to no family and is its own selector.
    return base != 0 ? base : m_game.rules.code;
}
