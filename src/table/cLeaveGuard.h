#pragma once

#include "table/cUnsavedBalance.h"

#include <QString>

#include <cstdint>
#include <functional>

class QWidget;
class cPlayState;

// Whether the table's window may close now. Closed with a balance the store
// does not hold, the window asks the player first whether to cash out (see
// constants::askBeforeLeaving); a close asked for while that question is open
// waits for its answer. Once the player has chosen to leave (or Cash Out
// closes the window), the window closes without a question.
class cLeaveGuard {
public:
    // The balance that the store holds, as the table last read or wrote it.
    void setStored(std::int16_t balance) { m_unsaved.setStored(balance); }
    // Whether the store holds balance, as the table last read or wrote it.
    bool holds(std::int16_t balance) const { return m_unsaved.storedKnown() && m_unsaved.stored() == balance; }
    // The next close needs no question: the player is leaving.
    void leave() { m_leaving = true; }
    // Asked for a paragraph the question adds (the session's grade); empty
    // for none.
    void setNote(std::function<QString()> note) { m_note = std::move(note); }

    // Asks the player over window when leaving would lose the balance of
    // state, and runs cashOut first when they choose to cash out, or
    // quitWithoutSaving with the balance the store keeps when they choose
    // that. Answers whether the window closes; once it does, the player is
    // leaving.
    bool mayClose(QWidget* window, const cPlayState& state, const std::function<void()>& cashOut,
                  const std::function<void(std::int16_t kept)>& quitWithoutSaving = {});

private:
    cUnsavedBalance m_unsaved;
    bool m_leaving = false;
    bool m_asking = false;
    std::function<QString()> m_note;
};
