#pragma once

#include <QString>

#include <cstdint>

class QWidget;

// The message that follows a win the balance could not hold whole: the
// balance takes credits up to its top, and the rest is paid to the player by
// hand. It names the win, what the balance took and what is paid by hand.
class cHandPayMessage {
public:
    // what is the play that won: "This hand", "This deal".
    static QString text(const QString& what, std::int32_t win, std::int32_t paidBeyond);
    // Tells the player in a modal message box over parent.
    static void show(QWidget* parent, const QString& what, std::int32_t win, std::int32_t paidBeyond);
};
