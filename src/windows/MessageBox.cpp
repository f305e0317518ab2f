/*
 * Shows plain-text messages in the program's own box, and turns exceptions into the wording the
 * player sees, naming the file behind a picture or settings failure.
 */
#include "windows/MessageBox.h"

#include "assets/cPictureLoadError.h"
#include "settings/GameSettings.h"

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

QString failureText(const std::exception& failure)
{
    // The checks run in order: a picture failure names its path, and a store failure names its
    // file and whether it was being written or read.
    if (const auto* picture = dynamic_cast<const cPictureLoadError*>(&failure))
        return QStringLiteral("The picture file \"%1\" could not be loaded.").arg(picture->path());
    if (const auto* store = dynamic_cast<const cStoreError*>(&failure)) {
        return (store->writing() ? QStringLiteral("The settings file \"%1\" could not be written.")
                                 : QStringLiteral("The settings file \"%1\" could not be read."))
            .arg(store->file());
    }
    // Any other exception is shown in its own what() text, which fromStdString reads as UTF-8.
    return QString::fromStdString(failure.what());
}

}  // namespace constants
