#include "table/cUnsavedBalance.h"

std::int16_t cUnsavedBalance::balanceToStore(const cPlayState& state)
{
    // A win waiting on a double-up counts as the win it was when offered.
    if (state.winOnOffer() > 0)
        return multihand::settleWin(state.credits(), state.winOnOffer()).balance;
    if (state.phase() != cPlayState::Phase::Betting)
        return state.credits();
    // The stake (a credit per hand for each credit of the bet) came out of
    // this balance step by step, so the sum is a balance the table had: it fits.
    return static_cast<std::int16_t>(state.credits() + state.stake());
}

bool cUnsavedBalance::changed(const cPlayState& state) const
{
    return m_known && balanceToStore(state) != m_stored;
}
