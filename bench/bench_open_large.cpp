// Large documents and memory. Run each benchmark in a process of its own (--benchmark_filter), since
// memory figures are the process's:
//   Open1MB_ParseAndBuild: a 1 MB score file of plain random notes (Bench_RandomNotesText without
//     chords and arcs, the text these figures were first taken on) parsed and its
//     page model built; peak_mb is the process's peak resident memory during the open.
//   Open1MB_Window: the same file opened in the main window (offscreen), to the first page drawn:
//     loading, the editor's text and colours, the page model and the view.
//   Window40Pages_100Edits: the 40-page song in the main window after 100 notes typed on the view, each
//     its own rebuild and undo step; rss_mb is the resident memory after them.
//   Window60Pages_50Edits: the 60-page song in the main window after 50 notes typed the same way; rss_mb is
//     the resident memory after them, and the counters open_* and edits_* say where it lies with the song
//     just open, after the first edit and after them all (BenchMemoryMap.h); rss_idle_mb and idle_* the same once the edits have
//     paused long enough for the program to give back what it keeps for the next rebuild.
#include "BenchMemoryMap.h"
#include "BenchWindow.h"
#include "Vek4.IdleTrim.h"

#include <QElapsedTimer>
#include <QKeyEvent>

#include <benchmark/benchmark.h>

namespace {

constexpr int64_t kOneMB = 1 << 20;

void BM_Open1MB_ParseAndBuild(benchmark::State &state) {
    Bench_EnsureFonts();
    const QString Text = Bench_RandomNotesText(kOneMB, Bench_RandomSeed, Bench_PlainNotes);
    TKtGraphics g;
    g.SetPageUnit(UnitMillimeter);
    TVek4DestGraphicsScope scope(&g);
    const double Before = Bench_MemoryMB(false);
    Bench_ResetPeakMemory();
    int32_t Pages = 0, Basics = 0;
    for (auto _ : state) {
        TVek4ABCBuffer Buffer(Text);
        TVek4SimpleBuffer Model(Buffer);
        Pages = Model.GetPagesCount();
        Basics = Model.Basic_GetCount();
    }
    state.counters["pages"] = Pages;
    state.counters["basic_symbols"] = Basics;
    state.counters["start_mb"] = Before;
    state.counters["peak_mb"] = Bench_MemoryMB(true);
}
BENCHMARK(BM_Open1MB_ParseAndBuild)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_Open1MB_Window(benchmark::State &state) {
    TBenchWindow W(
        QStringLiteral("// ************** VEK-ABC File Ver 1.0 (for Vekarn v5.80h) **************\r"
                       ".Voice\r1 2 3 4 $\r"));
    const QString Large =
        QDir(QFileInfo(W.FileName()).absolutePath()).filePath(QStringLiteral("large.vekabc"));
    ABC_Document_SaveToFile(Large, Bench_RandomNotesText(kOneMB, Bench_RandomSeed, Bench_PlainNotes));
    const double Before = Bench_MemoryMB(false);
    Bench_ResetPeakMemory();
    for (auto _ : state) {
        W.Form->Operation_OpenFile(Large);
        QCoreApplication::processEvents();
    }
    state.counters["pages"] = W.Form->GetSimpleBuffer()->GetPagesCount();
    state.counters["start_mb"] = Before;
    state.counters["peak_mb"] = Bench_MemoryMB(true);
}
BENCHMARK(BM_Open1MB_Window)->Iterations(1)->Unit(benchmark::kMillisecond);

// Types AEdits notes on the view at the middle of W's song, each its own rebuild.
void Bench_TypeNotesInMiddle(TBenchWindow &W, int AEdits) {
    const int32_t Middle = W.Form->GetSimpleBuffer()->Basic_GetCount() / 2;
    W.Form->SetupCaretPos(TrecVek4CaretPos_Index::Create(Middle, true), true, false);
    for (int i = 0; i < AEdits; ++i) {
        // A note, then Space so the next note starts a run of its own.
        for (int Key : {int(Qt::Key_5), int(Qt::Key_Space)}) {
            QKeyEvent Press(QEvent::KeyPress, Key, Qt::NoModifier);
            QCoreApplication::sendEvent(W.Form->GetScorePanel(), &Press);
            QKeyEvent Release(QEvent::KeyRelease, Key, Qt::NoModifier);
            QCoreApplication::sendEvent(W.Form->GetScorePanel(), &Release);
        }
        QCoreApplication::processEvents();
    }
}

void BM_Window40Pages_100Edits(benchmark::State &state) {
    Bench_EnsureWidgetApplication();
    TBenchWindow W(Bench_SongOfPages(40));
    const double Before = Bench_MemoryMB(false);
    Bench_ResetPeakMemory();
    for (auto _ : state)
        Bench_TypeNotesInMiddle(W, 100);
    state.counters["pages"] = W.Form->GetSimpleBuffer()->GetPagesCount();
    state.counters["start_mb"] = Before;
    state.counters["rss_mb"] = Bench_MemoryMB(false);
    state.counters["peak_mb"] = Bench_MemoryMB(true);
}
BENCHMARK(BM_Window40Pages_100Edits)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_Window60Pages_50Edits(benchmark::State &state) {
    Bench_EnsureWidgetApplication();
    TBenchWindow W(Bench_SongOfPages(60));
    const double Open = Bench_MemoryMB(false);
    Bench_CountMemoryMap(state, "open", Bench_MemoryMap());
    for (auto _ : state) {
        Bench_TypeNotesInMiddle(W, 1);
        Bench_CountMemoryMap(state, "edit1", Bench_MemoryMap());
        Bench_TypeNotesInMiddle(W, 49);
    }
    Bench_CountMemoryMap(state, "edits", Bench_MemoryMap());
    state.counters["pages"] = W.Form->GetSimpleBuffer()->GetPagesCount();
    state.counters["open_mb"] = Open;
    state.counters["undo_steps"] = W.Form->GetUndoRedoBuffer()->Count();
    state.counters["rss_mb"] = Bench_MemoryMB(false);
    QElapsedTimer Paused;
    Paused.start();
    while (Paused.elapsed() < kIdleTrimDelayMs + 500)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    Bench_CountMemoryMap(state, "idle", Bench_MemoryMap());
    state.counters["rss_idle_mb"] = Bench_MemoryMB(false);
}
BENCHMARK(BM_Window60Pages_50Edits)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
