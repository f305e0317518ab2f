// Drawing a pay-table picture while the game runs (a variant's or a player's
// table, which has no generated files), at 1x and 2x, fonts loaded.

#include "drawing/PayTablePicture.h"
#include "evaluation/GameCatalogue.h"
#include "paytables/PayVariants.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

namespace {

void drawPicture(benchmark::State& state)
{
    const cGame game = paytables::gameOf(*paytables::findVariant(constants::kJacksOrBetter, "8/5"));
    const qreal ratio = static_cast<qreal>(state.range(0));
    drawing::payTablePicture("Jacks or Better 8/5", game.payTable, 5, ratio);  // loads the fonts
    for (auto _ : state) {
        const QImage image = drawing::payTablePicture("Jacks or Better 8/5", game.payTable, 5, ratio);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(drawPicture)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
