/*
 * Settles one close request at a time. m_leaving lets every later close through without a
 * question, and m_asking refuses a close that comes in while the question is still open.
 */
#include "table/cLeaveGuard.h"

#include "windows/LeaveQuestion.h"

bool cLeaveGuard::mayClose(QWidget* window, const cPlayState& state, const std::function<void()>& cashOut,
                           const std::function<void(std::int16_t kept)>& quitWithoutSaving)
{
    if (m_leaving)
        return true;
    if (m_asking)
        return false;
    // With no unsaved balance the window closes without asking, and the guard still marks the
    // player as leaving.
    if (m_unsaved.changed(state)) {
        m_asking = true;
        const constants::LeaveAnswer answer =
            constants::askBeforeLeaving(window, cUnsavedBalance::balanceToStore(state), state.dealt(),
                                        m_note ? m_note() : QString());
        m_asking = false;
        // The session ended while the question was open: it has stored.
        if (m_leaving)
            return true;
        // Cancel is the only answer that keeps the window open and leaves m_leaving false.
        if (answer == constants::LeaveAnswer::Cancel)
            return false;
        if (answer == constants::LeaveAnswer::CashOut)
            cashOut();
        else if (quitWithoutSaving)
            quitWithoutSaving(m_unsaved.stored());
    }
    m_leaving = true;
    return true;
}
