// The hand history's costs: recording one settled hand (one transaction on
// the history's worker thread, WAL journal), what the table's own thread
// pays to hand a hand over, and reading every figure of the statistics
// window from a generated history of 1,000,000 hands.
//
// The generated history is kept in the build folder (bench/history-1M.sqlite3)
// and reused by later runs.

#include "HistoryFixture.h"

#include "evaluation/GameCatalogue.h"
#include "history/HistoryText.h"
#include "history/cHistoryReader.h"
#include "history/cHistoryRecorder.h"
#include "history/cHistoryStore.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

cPlayedHand sampleHand(int i)
{
    cPlayedHand h;
    h.gameCode = constants::kDeucesWild;
    h.bet = 5;
    h.dealt = {48, 3, 17, 30, 44};
    h.held = {true, false, false, false, true};
    h.final = {48, 7, 19, 33, 44};
    h.result = QStringLiteral("Three of a Kind");
    h.payout = 5;
    h.balance = static_cast<std::int16_t>(1000 + i % 100);
    return h;
}

void BM_StoreRecordHand(benchmark::State& state)
{
    QTemporaryDir dir;
    cHistoryStore store;
    if (!store.open(dir.filePath(QStringLiteral("history.sqlite3")))) {
        state.SkipWithError("cannot open the history");
        return;
    }
    history::cMonotonicClock clock;
    int i = 0;
    for (auto _ : state) {
        cPlayedHand h = sampleHand(i++);
        h.playedAt = history::timestamp(clock.next());
        if (!store.recordHand(h)) {
            state.SkipWithError("a hand was not stored");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StoreRecordHand)->Unit(benchmark::kMicrosecond);

void BM_StoreRecordHoldValues(benchmark::State& state)
{
    QTemporaryDir dir;
    cHistoryStore store;
    if (!store.open(dir.filePath(QStringLiteral("history.sqlite3")))) {
        state.SkipWithError("cannot open the history");
        return;
    }
    const qint64 id = *store.recordHand(sampleHand(0));
    double value = 0.0;
    for (auto _ : state) {
        value += 0.001;
        store.recordAdvice(id, {true, true, false, false, true}, value, value + 0.5);
    }
}
BENCHMARK(BM_StoreRecordHoldValues)->Unit(benchmark::kMicrosecond);

// What the table's thread pays per hand: the queueing, not the disk.
void BM_RecorderHandOver(benchmark::State& state)
{
    QTemporaryDir dir;
    cHistoryRecorder recorder(dir.filePath(QStringLiteral("history.sqlite3")));
    int i = 0;
    for (auto _ : state) {
        recorder.recordHand(sampleHand(i++));
        if (i % 256 == 0) {
            state.PauseTiming();
            recorder.waitForIdle();
            state.ResumeTiming();
        }
    }
    recorder.waitForIdle();
}
BENCHMARK(BM_RecorderHandOver)->Unit(benchmark::kMicrosecond);

void BM_StatisticsReport1M(benchmark::State& state)
{
    const QString path = QCoreApplication::applicationDirPath() + QStringLiteral("/history-1M.sqlite3");
    if (!makeGeneratedHistory(path, 1000000)) {
        state.SkipWithError("cannot generate the history");
        return;
    }
    for (auto _ : state) {
        // A fresh connection each time, as a window that opens has.
        cHistoryStore store;
        if (!store.open(path)) {
            state.SkipWithError("cannot open the history");
            return;
        }
        cHistoryReader reader(store.database());
        // A session of the last thousand hands.
        const cStatisticsReport report = reader.report({{999001, 1000000}});
        benchmark::DoNotOptimize(report.lastHand);
        if (report.allTime.size() != 8 || report.journal.empty()) {
            state.SkipWithError("the report is incomplete");
            return;
        }
    }
}
BENCHMARK(BM_StatisticsReport1M)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
