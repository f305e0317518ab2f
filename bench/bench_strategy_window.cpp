// Opening the Strategy window with the charts of the game in play in the
// chart cache, offscreen: from the window being made to its chart on show
// and painted. The charts are read on the window's worker; the time is the
// wall time the player waits.
//  - TablesKept: the game's hold tables are built already (the table's
//    advice builds them once a game is played): the chart and the player
//    that marks the hand's line are ready.
//  - TablesCold: the hold tables let go before each opening, so the player
//    that marks the line is made from nothing.
// The cache is a folder of its own, filled once before the timing.

#include "analysis/Analysis.h"
#include "strategy/Strategy.h"
#include "strategywindow/frmStrategy.h"
#include "table/MainWindow.h"
#include "table/cTableInterface.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

std::unique_ptr<QTemporaryDir> g_cache;
std::unique_ptr<MainWindow> g_table;

bool openOnce(benchmark::State& state)
{
    frmStrategy window(g_table->tableInterface(), nullptr, g_cache->path());
    QEventLoop loop;
    QObject::connect(&window, &frmStrategy::chartsShown, &loop, &QEventLoop::quit);
    QTimer::singleShot(20000, &loop, &QEventLoop::quit);
    window.show();
    if (window.working())
        loop.exec();
    const QPixmap painted = window.grab();  // lay out and paint what is on show
    benchmark::DoNotOptimize(painted.cacheKey());
    if (window.working() || !window.chart()) {
        state.SkipWithError("the window did not show the chart");
        return false;
    }
    state.PauseTiming();
    window.close();
    state.ResumeTiming();
    return true;
}

void BM_OpenStrategyWindowCached_TablesKept(benchmark::State& state)
{
    analysis::gameTables(g_table->tableInterface().game());
    for (auto _ : state) {
        if (!openOnce(state))
            return;
    }
}
BENCHMARK(BM_OpenStrategyWindowCached_TablesKept)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_OpenStrategyWindowCached_TablesCold(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        analysis::releaseTables(g_table->tableInterface().game());
        state.ResumeTiming();
        if (!openOnce(state))
            return;
    }
}
BENCHMARK(BM_OpenStrategyWindowCached_TablesCold)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir settings;
    qputenv("XDG_CONFIG_HOME", settings.path().toLocal8Bit());
    QApplication app(argc, argv);
    if (!QDir::setCurrent(QStringLiteral(QUINTARA_GAME_DIR)))
        return 1;
    g_cache = std::make_unique<QTemporaryDir>();
    g_table = std::make_unique<MainWindow>();
    // The charts in the cache, as after the first opening.
    const strategy::cChartCache cache(g_cache->path().toStdString());
    strategy::chartsFor(g_table->tableInterface().game(), &cache);
    analysis::releaseTables(g_table->tableInterface().game());

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_table.reset();
    g_cache.reset();
    return 0;
}
