/*
 * Builds the hand-pay text from the win and the credits beyond the balance, and shows it in the
 * shared message box.
 */
#include "table/cHandPayMessage.h"

#include "windows/MessageBox.h"

QString cHandPayMessage::text(const QString& what, std::int32_t win, std::int32_t paidBeyond)
{
    // The balance's share is win minus paidBeyond: a win of 40000 with 7233 paid by hand reads "it
    // took 32767 of them".
    return QStringLiteral("%1 won %2 credits.\n\n"
                          "Your balance holds at most 32767 credits: it took %3 of them, "
                          "and the other %4 credits are paid to you by hand.")
        .arg(what)
        .arg(win)
        .arg(win - paidBeyond)
        .arg(paidBeyond);
}

void cHandPayMessage::show(QWidget* parent, const QString& what, std::int32_t win, std::int32_t paidBeyond)
{
    constants::showMessage(parent, text(what, win, paidBeyond));
}
