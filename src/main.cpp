#include "history/cHistoryFeature.h"
#include "table/MainWindow.h"
#include "table/cFirstPaintProbe.h"
#include "trainer/cTrainer.h"

#include <QApplication>
#include <QDir>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quintara"));
    // Every picture, sound and page is read relative to the game's own folder.
    QDir::setCurrent(QCoreApplication::applicationDirPath());

    MainWindow window;
    // Every hand is remembered; the Statistics window reads them back.
    cHistoryFeature history(&window);
    new cTrainer(window);  // a child of the window
    cFirstPaintProbe::installIfAsked(&window);
    window.show();
    return app.exec();
}
