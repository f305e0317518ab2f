#include "assets/LoadPicture.h"
#include "bankrollwindow/cBankrollFeature.h"
#include "features/cFeatureLoader.h"
#include "history/cHistoryLauncher.h"
#include "multihandview/cDoubleUpFeature.h"
#include "multihandview/cHandsFeature.h"
#include "paytablewindow/cPayTablesFeature.h"
#include "practiceview/cPracticeFeature.h"
#include "sound/cWavePlayer.h"
#include "strategywindow/cStrategyFeature.h"
#include "table/MainWindow.h"
#include "table/cFirstPaintProbe.h"
#include "table/cSessionEnd.h"
#include "table/cTablePictures.h"
#include "table/cTableInterface.h"
#include "trainer/cTrainer.h"
#include "windows/DesignFonts.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

int main(int argc, char** argv)
{
    // Every picture, sound and page is read relative to the game's own folder.
    // The table's first pictures are decoded while the application connects
    // to the display, at the density a scale factor given to Qt asks for (on
    // a screen that turns out denser, the window reads its larger pictures
    // itself).
    const QFileInfo program(QStringLiteral("/proc/self/exe"));
    if (QDir::setCurrent(program.canonicalPath())) {
        bool given = false;
        const double scale = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&given);
        constants::setPictureDensity(given && scale > 0 ? scale : 1.0);
        cTablePictures::readAhead(MainWindow::startupPictures());
    }
    QApplication app(argc, argv);
    // The fonts are listed while the table is built and shown.
    constants::readFontsAhead();
    QApplication::setApplicationName(QStringLiteral("Quintara"));
    QDir::setCurrent(QCoreApplication::applicationDirPath());

    // The sound system starts, and the start-up sound plays, right after the
    // table's first paint; the hand recorder (SQL) comes from a module that
    // opens next, the windows that need charts or printing from one that
    // opens when the first of them is opened.
    cWavePlayer::holdOpenings();
    MainWindow window;
    cFeatureLoader features;
    cFeatureLoader windows(cFeatureLoader::defaultPath(cFeatureLoader::kWindowsModule));
    windows.openAfter(features);
    QObject::connect(&features, &cFeatureLoader::firstPaintDone, &cWavePlayer::releaseOpenings);
    // The pay table each game plays, as the player chose it last time.
    new cPayTablesFeature(window.tableInterface());  // a child of the window
    // Every hand is remembered; the Statistics window reads them back.
    auto* history = new cHistoryLauncher(window.tableInterface(), features, windows);  // a child of the window
    new cTrainer(window.tableInterface());                    // a child of the window
    new cStrategyFeature(window.tableInterface(), [&windows](cTableInterface& table, QWidget* parent) -> QWidget* {
        using Open = QWidget*(cTableInterface&, QWidget*);
        Open* open = windows.function<Open>(cStrategyFeature::kOpenEntry);
        return open ? open(table, parent) : nullptr;
    });  // a child of the window
    // How a bankroll fares at the game in play (Qt Charts, from the windows' module).
    new cBankrollFeature(window.tableInterface(), [&windows](cTableInterface& table, QWidget* parent) -> QWidget* {
        using Open = QWidget*(cTableInterface&, QWidget*);
        Open* open = windows.function<Open>(cBankrollFeature::kOpenEntry);
        return open ? open(table, parent) : nullptr;
    });  // a child of the window
    // Practice and the proficiency test, kept in the history's own tables.
    new cPracticeFeature(window.tableInterface(), [history] { return history->practiceBook(); });  // a child of the window
    cHandsFeature hands(window.tableInterface());
    cDoubleUpFeature doubleUp(window.tableInterface());
    QObject::connect(&doubleUp, &cDoubleUpFeature::doubleUpPlayed, history, &cHistoryLauncher::recordDoubleUp);
    // Logging out, shutting down, SIGTERM or SIGHUP store the balance as Cash
    // Out does, without a question, and end the game.
    cSessionEnd sessionEnd;
    QObject::connect(&sessionEnd, &cSessionEnd::ended, &window, &MainWindow::endSession);
    cFirstPaintProbe::installIfAsked(&window);
    features.loadAfterFirstPaint(&window);
    window.show();
    return app.exec();
}
