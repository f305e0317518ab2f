#pragma once

#include <QString>

#include <cstdint>

class QWidget;

namespace constants {

// What the player answers when the table is closed with a balance the store
// does not hold yet.
enum class LeaveAnswer {
    CashOut,            // store the balance, then quit
    QuitWithoutSaving,  // quit, the store keeps what it had
    Cancel,             // stay at the table
};

// Asks, in a modal message box with the program's title, whether to cash out
// before leaving. balance is what Cash Out would store; handOut tells that a
// dealt hand is given up; note, when not empty, is a paragraph of its own
// after the question (the session's grade). Cash Out is the default button;
// Escape and the box's close button cancel.
LeaveAnswer askBeforeLeaving(QWidget* parent, std::int16_t balance, bool handOut, const QString& note = {});

}  // namespace constants
