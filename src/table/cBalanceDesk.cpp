/*
 * Keeps the store and the leave check in step as the balance changes outside play: cash out,
 * restore, reset and session end each store the balance through cStoredValues, tell m_leave what
 * the store holds only when storing succeeded, and announce the change with its kind and credits.
 * Failures return as text for the window to show.
 */
#include "table/cBalanceDesk.h"

#include "table/cPlayState.h"
#include "table/cStoredValues.h"
#include "table/cUnsavedBalance.h"
#include "windows/frmResetBalance.h"

#include <utility>

cBalanceDesk::cBalanceDesk(cPlayState& state, cStoredValues& stored, Announce announce)
    : m_state(state), m_stored(stored), m_announce(std::move(announce))
{
}

QString cBalanceDesk::cashOut()
{
    const std::int16_t credits = cUnsavedBalance::balanceToStore(m_state);
    QString failure = m_stored.storeAtCashOut(credits);
    // Only a balance the store took is recorded, so closing with an unstored one still asks first.
    if (failure.isEmpty())
        m_leave.setStored(credits);
    // Announced even when storing failed.
    m_announce(QStringLiteral("cash-out"), credits);
    return failure;
}

QString cBalanceDesk::restore(std::int16_t balance, const std::function<void()>& announceFirst)
{
    QString failure = m_stored.storeBalance(balance);
    if (failure.isEmpty())
        m_leave.setStored(balance);
    // The caller's work runs before watchers hear of the restore.
    announceFirst();
    m_announce(QStringLiteral("restore"), balance);
    return failure;
}

std::optional<QString> cBalanceDesk::reset(QWidget* window, const std::function<void()>& shown)
{
    frmResetBalance dialog(window);
    dialog.exec();
    const bool stored = dialog.storeFailure().isEmpty();
    if (dialog.m_reallyReset) {
        m_state.setCredits(m_stored.afterReset(dialog.newBalance(), stored));
        if (stored)
            m_leave.setStored(m_state.credits());
    }
    shown();
    // nullopt means the dialog was cancelled; an empty string means reset and stored.
    if (!dialog.m_reallyReset)
        return std::nullopt;
    m_announce(QStringLiteral("reset"), m_state.credits());
    return dialog.storeFailure();
}

void cBalanceDesk::winOffered()
{
    if (m_state.winOnOffer() > 0)
        m_announce(QStringLiteral("double-up"), cUnsavedBalance::balanceToStore(m_state));
}

bool cBalanceDesk::beginSessionEnd()
{
    // Later calls return false, so the session ends once.
    if (m_sessionEnding)
        return false;
    m_sessionEnding = true;
    return true;
}

void cBalanceDesk::storeAtSessionEnd()
{
    const std::int16_t credits = cUnsavedBalance::balanceToStore(m_state);
    // Repeated calls after a settled hand store only a changed balance.
    if (m_sessionStored == credits)
        return;
    m_sessionStored = credits;
    // A balance the store holds already is no news: the history then keeps
    // what it knew (a question about the last session stays for the next
    // start, should this one end before it was answered).
    const bool news = !m_leave.holds(credits);
    if (m_stored.storeAtCashOut(credits).isEmpty())
        m_leave.setStored(credits);
    if (news)
        m_announce(QStringLiteral("cash-out"), credits);
}
