// The first use of the Statistics window as the player meets it: the table is
// up, the features' modules are not open yet, and Statistics is pressed on a
// history of 1,000,000 hands. Timed from the press to the window's figures,
// charts and journal on show and painted, through opening the modules (the
// recorder's with Qt SQL, the windows' with Qt Charts), starting the history
// and reading it. A module opens once per process (it cannot be closed
// again), so the case runs once: run the program a few times. The counter
// module_ms is the part of it spent opening the modules.
//
// It reads the history that bench_history and bench_statistics_window
// generate (bench/history-1M.sqlite3): run one of them first. A copy is
// used, since the history records the table's start into it. The program
// holds no history code of its own: all of it is the module's.

#include "features/cFeatureLoader.h"
#include "history/cHistoryLauncher.h"
#include "history/cStatisticsControl.h"
#include "table/MainWindow.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QMetaMethod>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

namespace {

const QString kRecorder = QStringLiteral(QUINTARA_RECORDER_MODULE);
const QString kWindows = QStringLiteral(QUINTARA_WINDOWS_MODULE);

QWidget* statisticsWindow()
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->isVisible() && w->windowTitle() == QLatin1String("Quintara Statistics"))
            return w;
    }
    return nullptr;
}

void BM_FirstStatisticsUse1M(benchmark::State& state)
{
    const QString generated = QCoreApplication::applicationDirPath() + QStringLiteral("/history-1M.sqlite3");
    if (!QFile::exists(generated)) {
        state.SkipWithError("no bench/history-1M.sqlite3: run bench_statistics_window first");
        return;
    }
    QTemporaryDir home;
    QDir(home.path()).mkpath(QStringLiteral("data/Quintara"));
    if (!QFile::copy(generated, home.filePath(QStringLiteral("data/Quintara/history.sqlite3")))) {
        state.SkipWithError("cannot copy the history");
        return;
    }
    qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toUtf8());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, home.filePath(QStringLiteral("config")));
    QDir::setCurrent(QStringLiteral(QUINTARA_GAME_DIR));

    MainWindow window;
    cFeatureLoader features(kRecorder);
    cFeatureLoader windows(kWindows);
    windows.openAfter(features);
    auto* history = new cHistoryLauncher(window.tableInterface(), features, windows);
    window.show();
    QEventLoop settle;
    QTimer::singleShot(200, &settle, &QEventLoop::quit);
    settle.exec();

    for (auto _ : state) {
        if (features.isLoaded()) {
            state.SkipWithError("the module is open already: this case runs once per process");
            return;
        }
        QElapsedTimer opening;
        opening.start();
        windows.load();  // what the press does first: the recorder, then the windows
        state.counters["module_ms"] = static_cast<double>(opening.nsecsElapsed()) / 1e6;
        history->control().button()->click();
        QWidget* statistics = statisticsWindow();
        if (!statistics) {
            state.SkipWithError(qPrintable(QStringLiteral("no Statistics window: ") + windows.errorString()));
            return;
        }
        // Its type is the module's own: its "figures on show" signal is found by name.
        QEventLoop loop;
        const QMetaObject* meta = statistics->metaObject();
        QObject::connect(statistics, meta->method(meta->indexOfSignal("loaded()")), &loop,
                         QEventLoop::staticMetaObject.method(QEventLoop::staticMetaObject.indexOfSlot("quit()")));
        QTimer::singleShot(20000, &loop, &QEventLoop::quit);
        loop.exec();
        const QPixmap painted = statistics->grab();
        benchmark::DoNotOptimize(painted.cacheKey());
    }
}
BENCHMARK(BM_FirstStatisticsUse1M)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("SDL_AUDIODRIVER", "dummy");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
