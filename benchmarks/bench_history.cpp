// SPDX-License-Identifier: GPL-3.0-or-later
// The history's two costs the adult or the child could feel: writing one
// finished exercise (a transaction synced in full to the disk, in the
// benchmark's folder, which is on the disk the program's own folder is on),
// and opening a history of 10,000 exercises over 200 days: reading them and
// working out the tables, and the whole history tab with its chart.
#include "core/SessionResults.h"
#include "history/History.h"
#include "history/HistoryStats.h"
#include "history/HistoryStore.h"
#include "history/Preposition.h"
#include "results/HistoryTab.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {
// A fixed start makes every run build the same history, with the same days and times.
const QDateTime kStart(QDate(2026, 6, 1), QTime(9, 0));

HistoryStore::Exercise exercise(qint64 child, qint64 session, int i)
{
    HistoryStore::Exercise e;
    e.child = child;
    e.session = session;
    // Fifty exercises a day, 20 seconds apart: i 123 falls on day 2, 460 seconds after 9:00, at
    // 9:07:40.
    e.presentedAt = kStart.addDays(i / 50).addSecs(i % 50 * 20);
    e.exercise = 1 + i % 42;
    e.preposition = Preposition::of(std::int16_t(e.exercise));
    e.command = QStringLiteral("Połóż NA stole.");
    // Every seventh exercise is skipped and every third has the automatic hint, so the tables have
    // both kinds to count. The exercise numbers cycle through 1..42.
    e.ending = i % 7 == 0 ? HistoryStore::Ending::Skipped : HistoryStore::Ending::Solved;
    e.solved = e.ending == HistoryStore::Ending::Solved;
    e.hint = i % 3 == 0 ? HistoryStore::Hint::Automatic : HistoryStore::Hint::None;
    e.ms = 1000 + i % 9000;
    e.drags = 1 + i % 3;
    return e;
}

// A scratch folder beside the benchmark program, on its disk.
QString scratch()
{
    // Static, so every benchmark in the run shares one folder; QTemporaryDir removes it when the
    // program ends.
    static QTemporaryDir dir(QCoreApplication::applicationDirPath() + QStringLiteral("/bench-history-XXXXXX"));
    return dir.path();
}

void BM_RecordOneExercise(benchmark::State &state)
{
    const QString path = scratch() + QStringLiteral("/record.sqlite");
    // A leftover file from an earlier run would make the store open an old history.
    QFile::remove(path);
    HistoryStore store(path);
    const qint64 child = store.children().front().id;
    const qint64 session = store.startSession(child, kStart).value();
    int i = 0;
    // A failed write marks the benchmark skipped, and the loop still runs its remaining
    // iterations.
    for (auto _ : state)
        if (!store.record(exercise(child, session, i++)))
            state.SkipWithError("the write failed");
}
// The cost is mostly the disk sync, so real time is measured, over a fixed 300 writes.
BENCHMARK(BM_RecordOneExercise)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(300);

constexpr int kHistorySize = 10000;

QString bigHistory()
{
    const QString path = scratch() + QStringLiteral("/big.sqlite");
    // The big history is built once and then reused by both open benchmarks.
    if (QFile::exists(path))
        return path;
    HistoryStore store(path);
    const qint64 child = store.children().front().id;
    qint64 session = 0;
    for (int i = 0; i < kHistorySize; ++i) {
        // A new session starts every 50 exercises, that is one a day, giving 200 sessions over 200
        // days.
        if (i % 50 == 0)
            session = store.startSession(child, kStart.addDays(i / 50)).value();
        store.record(exercise(child, session, i));
    }
    return path;
}

void BM_OpenHistoryFigures(benchmark::State &state)
{
    const QString path = bigHistory();
    // Day 200 after the start, the day after the last exercises, so the last-seven-days table
    // holds days 193 to 199.
    const QDate today = kStart.date().addDays(kHistorySize / 50);
    for (auto _ : state) {
        HistoryStore store(path);
        const auto all = store.exercises(store.children().front().id);
        // A short read would make the timing meaningless, so it is reported.
        if (int(all.size()) != kHistorySize)
            state.SkipWithError("not all exercises read");
        for (auto p :
             {HistoryStats::Period::LastSession, HistoryStats::Period::LastSevenDays, HistoryStats::Period::AllTime})
            benchmark::DoNotOptimize(HistoryStats::table(all, p, today));
        benchmark::DoNotOptimize(HistoryStats::daily(all));
    }
}
BENCHMARK(BM_OpenHistoryFigures)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_OpenHistoryTab(benchmark::State &state)
{
    const QString path = bigHistory();
    for (auto _ : state) {
        SessionResults results;
        History history(
            results, nullptr, [] { return kStart.addDays(kHistorySize / 50); }, path);
        HistoryTab tab(history, nullptr);
        tab.resize(940, 600);
        tab.show();
        // Lets the tab lay itself out and paint offscreen, which is part of opening it.
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_OpenHistoryTab)->UseRealTime()->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char **argv)
{
    // Set before QApplication is built, so the benchmark runs without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
