// A selection of two measures dragged onto a note of another line of the 40-page song becomes a
// temporary voice there: from the release (the command) to the rebuilt model, against a plain rebuild of
// the same song. As in the editor, the old models are freed after the command and not timed; every round
// starts from the song as written.
#include "BenchEditorHost.h"
#include "BenchSongPages.h"
#include "MyUtils.GDIPlus.Surface.h"
#include "Vek4.Edit.Commands.h"

#include <benchmark/benchmark.h>

namespace {

// The first two measures of the middle line, and the first note of the line after it.
bool SelectTwoMeasures(TBenchEditorHost &Host, int32_t &ATarget) {
    TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    const int32_t Line = M->Line_GetCount() / 2;
    const int32_t First = M->Line_GetFirstBasicIndex(Line);
    int32_t Last = -1;
    for (int32_t i = First, Bars = 0; i <= M->Line_GetLastBasicIndex(Line); ++i)
        if (M->Basic_IsBarline(i) && ++Bars == 2) {
            Last = i;
            break;
        }
    ATarget = M->Basic_FindNextNote(M->Line_GetFirstBasicIndex(Line + 1));
    if (Last < 0 || ATarget < 0) return false;
    TrecVek4Selection S;
    S.Initialize(TrecVek4CaretPos_Index::Create(First, false), TrecVek4CaretPos_Index::Create(Last, true));
    Host.SetSelection(S);
    return true;
}

void BM_DragSelectionToVoice_Page40_ReleaseToRebuiltModel(benchmark::State &state) {
    const QString text = Bench_SongOfPages(40);
    TKtGraphics g;
    g.SetPageUnit(UnitMillimeter);
    TVek4DestGraphicsScope scope(&g);
    TBenchEditorHost Host(text);
    bool bDone = false;
    for (auto _ : state) {
        state.PauseTiming();
        Host.SetText(text);
        int32_t Target = -1;
        if (!SelectTwoMeasures(Host, Target)) {
            state.SkipWithError("no two measures to drag");
            break;
        }
        {
            TVek4EditCommands Commands(Host);
            state.ResumeTiming();
            bDone = Commands.Operation_DraggingSelectionBecomeAttachBranch(Target, TGPPointF(0, -3));
            state.PauseTiming();
        }
        Host.FreeRetired();
        state.ResumeTiming();
    }
    if (!bDone) state.SkipWithError("the drop added no voice");
}
BENCHMARK(BM_DragSelectionToVoice_Page40_ReleaseToRebuiltModel)->Unit(benchmark::kMillisecond);

// The rebuild alone, for comparison.
void BM_DragSelectionToVoice_Page40_RebuildOnly(benchmark::State &state) {
    const QString text = Bench_SongOfPages(40);
    TKtGraphics g;
    g.SetPageUnit(UnitMillimeter);
    TVek4DestGraphicsScope scope(&g);
    TBenchEditorHost Host(text);
    for (auto _ : state) {
        Host.Redraw(false);
        state.PauseTiming();
        Host.FreeRetired();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DragSelectionToVoice_Page40_RebuildOnly)->Unit(benchmark::kMillisecond);

} // namespace
