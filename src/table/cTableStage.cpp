/*
 * Carries out the play cycle's stage calls on the table window. Display changes go to
 * cTableDisplay and pauses go to cRevealPause. Sounds, pay-table refreshes and the balance reset
 * go to the window's callbacks, and hand news goes out as the announcer's signals. The stage
 * itself keeps the pace and a closing flag, which the cycle reads through cardPause() and
 * closing().
 */
#include "table/cTableStage.h"

#include "table/cHandPayMessage.h"
#include "table/cRevealPause.h"
#include "table/cStoredValues.h"
#include "table/cTableDisplay.h"
#include "table/cTableInterface.h"
#include "windows/MessageBox.h"

#include <QWidget>

cTableStage::cTableStage(QWidget& window, cTableDisplay& display, cRevealPause& reveal, const cStoredValues& stored,
                         Window commands)
    : m_window(window), m_display(display), m_reveal(reveal), m_stored(stored), m_commands(std::move(commands))
{
}

void cTableStage::close()
{
    // The flag is set before the reveal stops, so anything that asks closing() once the wait ends
    // already sees true.
    m_closing = true;
    m_reveal.stop();
}

void cTableStage::showBetPlaced(bool first)
{
    // Only the first bet turns the cards face down; later bets keep the cards on show.
    if (first)
        m_display.showCardBacks();
    m_display.applyControls();
    m_display.clearHoldMarks();
    m_display.hideResult();
    m_commands.refreshPayTable();
}

void cTableStage::askForFunds()
{
    constants::showMessage(&m_window, QStringLiteral("You don't have enough credits!  Time to hit the ATM!\n\n"
                                                     "Please add some funds to your balance."));
    // Once the message has been shown, the window's Reset Balance command runs.
    m_commands.resetBalance();
}

void cTableStage::hideResult()
{
    m_display.hideResult();
    // repaint() paints at once rather than queueing, so the banner is gone before the cycle goes
    // on.
    m_window.repaint();
}

void cTableStage::showDealBegun()
{
    m_display.showCardBacks();
    m_display.applyControls();
    m_display.clearHoldMarks();
    // Painted at once so the card backs show before the reveal's first pause.
    m_window.repaint();
}

void cTableStage::showCard(int position)
{
    m_display.showCard(position);
}

void cTableStage::wait(int ms)
{
    m_reveal.wait(ms);
}

void cTableStage::showHoldMark(int position)
{
    m_display.showHoldMark(position);
}

void cTableStage::showResult(std::string_view handName, std::int32_t win)
{
    m_display.showResult(handName, win);
}

void cTableStage::showSettled()
{
    m_display.showCounters();
    m_display.applyControls();
}

void cTableStage::handDealt(const cHandSnapshot& hand)
{
    // setAnnouncer must have been called before the cycle reports a hand, since the signal is sent
    // through m_announcer.
    emit m_announcer->handDealt(hand);
}

void cTableStage::holdsChanged(const cHandSnapshot& hand)
{
    emit m_announcer->holdsChanged(hand);
}

void cTableStage::handSettled(const cHandSnapshot& hand)
{
    emit m_announcer->handSettled(hand);
}

void cTableStage::dealSettled(const cDealOutcome& outcome, const cHandSnapshot& hand)
{
    emit m_announcer->dealSettled(outcome, hand);
}

std::int16_t cTableStage::soundLevel() const
{
    return m_stored.soundLevel();
}

void cTableStage::playSound(std::string_view category)
{
    m_commands.sound(category);
}

void cTableStage::tellPaidBeyond(std::string_view what, std::int32_t win, std::int32_t paidBeyond)
{
    // The name is read as Latin-1 with its explicit size, since a string_view need not end in a
    // null.
    cHandPayMessage::show(&m_window, QString::fromLatin1(what.data(), static_cast<qsizetype>(what.size())), win,
                          paidBeyond);
}

void cTableStage::tellFailure(const std::exception& failure)
{
    constants::showMessage(&m_window, constants::failureText(failure));
}
