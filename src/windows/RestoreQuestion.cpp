/*
 * Asks whether to restore the balance that a session left without Cash Out. Both numbers are
 * formatted with US English separators, and the clicked button is mapped to a RestoreAnswer.
 */
#include "windows/RestoreQuestion.h"

#include "windows/MessageBox.h"

#include <QLocale>
#include <QMessageBox>
#include <QPushButton>

namespace constants {

namespace {

QString credits(std::int16_t number)
{
    // A fixed US English locale gives the same separators on any system: 10052 becomes "10,052"
    // and -1200 becomes "-1,200".
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(static_cast<int>(number));
}

}  // namespace

QString restoreQuestionText(std::int16_t last, std::int16_t stored)
{
    // The two-argument arg replaces every %1 with last and every %2 with stored, so the last
    // balance appears twice.
    return QStringLiteral("Your last session ended without Cash Out with %1 credits; the stored balance is %2. "
                          "Restore %1?")
        .arg(credits(last), credits(stored));
}

RestoreAnswer askToRestore(QWidget* parent, std::int16_t last, std::int16_t stored)
{
    QMessageBox box(QMessageBox::NoIcon, QString::fromLatin1(kProgramTitle), restoreQuestionText(last, stored),
                    QMessageBox::NoButton, parent);
    box.setObjectName(QStringLiteral("restoreQuestion"));
    box.setTextFormat(Qt::PlainText);
    QPushButton* restore = box.addButton(QStringLiteral("&Restore"), QMessageBox::AcceptRole);
    restore->setObjectName(QStringLiteral("cmdRestore"));
    QPushButton* keep = box.addButton(QStringLiteral("&Keep the stored balance"), QMessageBox::RejectRole);
    keep->setObjectName(QStringLiteral("cmdKeepStored"));
    box.setDefaultButton(restore);
    box.setEscapeButton(keep);
    box.exec();
    // Escape and the close button report keep as clicked, so Unanswered comes only when the box
    // closes with no button clicked at all.
    if (box.clickedButton() == restore)
        return RestoreAnswer::Restore;
    if (box.clickedButton() == keep)
        return RestoreAnswer::Keep;
    return RestoreAnswer::Unanswered;
}

}  // namespace constants
