#include "table/cUnsavedBalance.h"

std::int16_t cUnsavedBalance::balanceToStore(const cPlayState& state)
{
    // A win waiting on a double-up counts as the win it was when offered.
    if (state.winOnOffer() > 0)
        return multihand::settleWin(state.credits(), state.winOnOffer()).balance;
    if (state.phase() != cPlayState::Phase::Betting)
        return state.credits();
    // The stake (a credit per hand for each credit of the bet) goes back. A
    // Reset Balance while betting may have set a balance the stake no longer
    // fits on: the balance holds what it can, as for any win.
    return multihand::settleWin(state.credits(), state.stake()).balance;
}

bool cUnsavedBalance::changed(const cPlayState& state) const
{
    return m_known && balanceToStore(state) != m_stored;
}
