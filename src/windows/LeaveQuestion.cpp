/*
 * Builds and runs the modal box that asks whether to cash out before leaving the table, and turns
 * the button clicked into a LeaveAnswer.
 */
#include "windows/LeaveQuestion.h"

#include "windows/MessageBox.h"

#include <QMessageBox>
#include <QPushButton>

namespace constants {

LeaveAnswer askBeforeLeaving(QWidget* parent, std::int16_t balance, bool handOut, const QString& note)
{
    // The balance goes in as a plain number, such as 10052, without the thousands separators that
    // the restore question uses.
    QString text = QStringLiteral("Your balance of %1 credits is not saved.").arg(balance);
    if (handOut)
        text += QStringLiteral(" The hand on the table is given up; its bet stays spent.");
    text += QStringLiteral("\n\nCash Out saves your balance and quits. Quit without saving keeps the balance of "
                           "your last Cash Out or Reset Balance for the next game.");
    if (!note.isEmpty())
        text += QStringLiteral("\n\n") + note;
    // NoButton leaves only the three buttons added below, and plain text shows a note containing <
    // or & exactly as written.
    QMessageBox box(QMessageBox::NoIcon, QString::fromLatin1(kProgramTitle), text, QMessageBox::NoButton, parent);
    box.setObjectName(QStringLiteral("leaveQuestion"));
    box.setTextFormat(Qt::PlainText);
    QPushButton* cashOut = box.addButton(QStringLiteral("&Cash Out"), QMessageBox::AcceptRole);
    cashOut->setObjectName(QStringLiteral("cmdLeaveCashOut"));
    QPushButton* quit = box.addButton(QStringLiteral("&Quit without saving"), QMessageBox::DestructiveRole);
    quit->setObjectName(QStringLiteral("cmdQuitWithoutSaving"));
    QPushButton* cancel = box.addButton(QStringLiteral("Cancel"), QMessageBox::RejectRole);
    cancel->setObjectName(QStringLiteral("cmdLeaveCancel"));
    box.setDefaultButton(cashOut);
    box.setEscapeButton(cancel);
    // exec blocks until the box closes.
    box.exec();
    // The Escape key and the close button report cancel as clicked; any click that matches neither
    // Cash Out nor Quit also ends as Cancel.
    if (box.clickedButton() == cashOut)
        return LeaveAnswer::CashOut;
    if (box.clickedButton() == quit)
        return LeaveAnswer::QuitWithoutSaving;
    return LeaveAnswer::Cancel;
}

}  // namespace constants
