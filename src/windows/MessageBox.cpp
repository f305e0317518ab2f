#include "windows/MessageBox.h"

#include <QIcon>
#include <QMessageBox>
#include <QPushButton>

namespace constants {

void showMessage(QWidget* parent, const QString& text)
{
    QMessageBox box(QMessageBox::NoIcon, QString::fromLatin1(kProgramTitle), text, QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.button(QMessageBox::Ok)->setIcon(QIcon());  // no picture anywhere in the box
    box.exec();
}

}  // namespace constants
