// Reading the table's pictures: every picture the window reads as it starts,
// one after another, at the ordinary density and at twice the density; and
// the whole start-up set read ahead while the caller loads it.
#include "assets/LoadPicture.h"
#include "table/MainWindow.h"

#include <QDir>
#include <QGuiApplication>

#include <benchmark/benchmark.h>

namespace {

void loadStartupPictures(benchmark::State& state)
{
    const qreal density = static_cast<qreal>(state.range(0));
    constants::setPictureDensity(density);
    const QStringList files = MainWindow::startupPictures();
    for (auto _ : state) {
        for (const QString& file : files)
            benchmark::DoNotOptimize(constants::loadPicture(file));
    }
    state.counters["pictures"] = static_cast<double>(files.size());
    constants::setPictureDensity(1.0);
}
BENCHMARK(loadStartupPictures)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void loadStartupPicturesReadAhead(benchmark::State& state)
{
    constants::setPictureDensity(1.0);
    const QStringList files = MainWindow::startupPictures();
    for (auto _ : state) {
        constants::readAhead(files);
        for (const QString& file : files)
            benchmark::DoNotOptimize(constants::loadPicture(file));
        constants::endReadAhead();
    }
}
BENCHMARK(loadStartupPicturesReadAhead)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv)
{
    // The pictures are read relative to the game's folder, as the game does.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (!QDir::setCurrent(QStringLiteral(QUINTARA_GAME_DIR)))
        return 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
