// Opening the Statistics window on a history of 1,000,000 hands, offscreen:
// from the window being made to its figures, charts and journal on show and
// painted. The reading runs on the window's worker; the time is the wall
// time the player waits. The perfect-play figures, worked out once per game
// and kept, are left out (no analyst).
//
// The generated history is shared with bench_history (bench/history-1M.sqlite3).

#include "HistoryFixture.h"

#include "history/frmStatistics.h"

#include <QApplication>
#include <QEventLoop>
#include <QTimer>

#include <benchmark/benchmark.h>

namespace {

void BM_OpenStatisticsWindow1M(benchmark::State& state)
{
    const QString path = QCoreApplication::applicationDirPath() + QStringLiteral("/history-1M.sqlite3");
    if (!makeGeneratedHistory(path, 1000000)) {
        state.SkipWithError("cannot generate the history");
        return;
    }
    for (auto _ : state) {
        frmStatistics window(path, nullptr, nullptr);
        QEventLoop loop;
        QObject::connect(&window, &frmStatistics::loaded, &loop, &QEventLoop::quit);
        QTimer::singleShot(20000, &loop, &QEventLoop::quit);
        window.show();
        loop.exec();
        const QPixmap painted = window.grab();  // lay out and paint what is on show
        benchmark::DoNotOptimize(painted.cacheKey());
        if (window.report().allTime.size() != 8) {
            state.SkipWithError("the window did not fill in");
            return;
        }
        state.PauseTiming();
        window.close();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenStatisticsWindow1M)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
