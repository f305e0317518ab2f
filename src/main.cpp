#include "assets/LoadPicture.h"
#include "history/cHistoryFeature.h"
#include "multihand/view/cDoubleUpFeature.h"
#include "multihand/view/cHandsFeature.h"
#include "table/MainWindow.h"
#include "table/cFirstPaintProbe.h"
#include "table/cTableInterface.h"
#include "trainer/cTrainer.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

int main(int argc, char** argv)
{
    // Every picture, sound and page is read relative to the game's own folder.
    // The table's first pictures are decoded while the application connects
    // to the display (at a density of 1: on a dense screen the window reads
    // its larger pictures itself).
    const QFileInfo program(QStringLiteral("/proc/self/exe"));
    if (QDir::setCurrent(program.canonicalPath()))
        constants::readAhead(MainWindow::startupPictures());
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quintara"));
    QDir::setCurrent(QCoreApplication::applicationDirPath());

    MainWindow window;
    // Every hand is remembered; the Statistics window reads them back.
    cHistoryFeature history(window.tableInterface());
    new cTrainer(window.tableInterface());  // a child of the window
    cHandsFeature hands(window.tableInterface());
    cDoubleUpFeature doubleUp(window.tableInterface());
    QObject::connect(&doubleUp, &cDoubleUpFeature::doubleUpPlayed, &history, &cHistoryFeature::recordDoubleUp);
    cFirstPaintProbe::installIfAsked(&window);
    window.show();
    return app.exec();
}
