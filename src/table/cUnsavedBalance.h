#pragma once

#include "table/cPlayState.h"

#include <cstdint>

// Whether the balance on the table is one the settings store does not hold
// yet, and which balance leaving the table stores. A stake placed on a hand
// that was never dealt goes back to the player when they leave: the stored
// balance is the balance with that stake returned. The stake of a dealt hand
// stays spent, and a win offered to a double-up counts as the win it was
// when the double-up began, whatever the double-up has made of it since.
class cUnsavedBalance {
public:
    // The balance that Cash Out stores for the table in this state.
    static std::int16_t balanceToStore(const cPlayState& state);

    // The balance that the store holds, as the table last read or wrote it
    // (the start-up's balance, a confirmed reset, a Cash Out).
    void setStored(std::int16_t balance)
    {
        m_stored = balance;
        m_known = true;
    }
    bool storedKnown() const { return m_known; }
    std::int16_t stored() const { return m_stored; }

    // True when leaving the table in this state without storing would lose
    // a change of the balance. Before anything was read, nothing is lost.
    bool changed(const cPlayState& state) const;

private:
    std::int16_t m_stored = 0;
    bool m_known = false;
};
