// What choosing another pay table costs the user-interface thread on the
// real table with the trainer listening: the table's choice, the pay-table
// picture (a generated file for a designed table, else drawn on a worker),
// and what the features do on gameChanged. The drawing and the exact return
// run on workers; between switches the timer is paused until they are done.
#include "paytables/PayVariants.h"
#include "table/MainWindow.h"
#include "table/cDrawnPayTables.h"
#include "table/cTableInterface.h"
#include "trainer/cTrainer.h"
#include "evaluation/GameCatalogue.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <memory>

namespace {

MainWindow* g_window = nullptr;

void settle()
{
    g_window->drawnPayTables().waitUntilDrawn();
    QCoreApplication::processEvents();
}

cGame variant(const char* name)
{
    return paytables::gameOf(*paytables::findVariant(constants::kJacksOrBetter, name));
}

// Between two catalogue variants whose pictures are drawn already.
void switchBetweenDrawnVariants(benchmark::State& state)
{
    cTableInterface& table = g_window->tableInterface();
    const cGame a = variant("8/5"), b = variant("9/5");
    table.choosePayTable(constants::kJacksOrBetter, a, QStringLiteral("8/5"));
    table.choosePayTable(constants::kJacksOrBetter, b, QStringLiteral("9/5"));
    settle();
    bool toA = true;
    for (auto _ : state) {
        table.choosePayTable(constants::kJacksOrBetter, toA ? a : b, toA ? QStringLiteral("8/5") : QStringLiteral("9/5"));
        toA = !toA;
        state.PauseTiming();
        settle();
        state.ResumeTiming();
    }
}
BENCHMARK(switchBetweenDrawnVariants)->Unit(benchmark::kMillisecond)->UseRealTime();

// To a table never shown before (a player's new table): its picture is
// asked for, and shown once the worker has drawn it.
void switchToANewTable(benchmark::State& state)
{
    cTableInterface& table = g_window->tableInterface();
    std::int16_t royal = 800;
    for (auto _ : state) {
        const std::int16_t pays[] = {royal++, 50, 25, 9, 6, 4, 3, 2, 1};
        const cGame game = paytables::gameWith(constants::kJacksOrBetter, pays);
        table.choosePayTable(constants::kJacksOrBetter, game, QStringLiteral("Mine"));
        state.PauseTiming();
        settle();
        state.ResumeTiming();
    }
}
BENCHMARK(switchToANewTable)->Unit(benchmark::kMillisecond)->UseRealTime();

// Back to the designed table, whose generated picture file is read.
void switchToTheDesignedTable(benchmark::State& state)
{
    cTableInterface& table = g_window->tableInterface();
    const cGame other = variant("8/5");
    const cGame designed = constants::designedGame(constants::kJacksOrBetter);
    for (auto _ : state) {
        state.PauseTiming();
        table.choosePayTable(constants::kJacksOrBetter, other, QStringLiteral("8/5"));
        settle();
        state.ResumeTiming();
        table.choosePayTable(constants::kJacksOrBetter, designed, QStringLiteral("9/6"));
    }
}
BENCHMARK(switchToTheDesignedTable)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("SDL_AUDIODRIVER", "dummy");
    QTemporaryDir settings;  // the player's own store stays untouched
    qputenv("XDG_CONFIG_HOME", settings.path().toLocal8Bit());
    QApplication app(argc, argv);
    if (!QDir::setCurrent(QStringLiteral(QUINTARA_GAME_DIR)))
        return 1;
    auto window = std::make_unique<MainWindow>();
    g_window = window.get();
    new cTrainer(window->tableInterface());
    window->show();
    QCoreApplication::processEvents();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    window.reset();
    return 0;
}
