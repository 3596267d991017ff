// Alt+F7's set-up (indent, system brace, aligned barlines) over the four lines of the first system on the
// last page of the 40-page four-part song, from the command to the rebuilt model: three plans with a
// rebuild after each, and the undo snapshot. As in the editor, the old models are freed after the command
// and not timed; every round starts from the song as written.
#include "BenchEditorHost.h"
#include "BenchMultiPartSong.h"
#include "MyUtils.GDIPlus.Surface.h"
#include "Vek4.Edit.CommandTable.h"
#include "Vek4.Edit.Commands.h"

#include <benchmark/benchmark.h>

namespace {

void BM_SystemSetUp_Page40_CommandToRebuiltModel(benchmark::State &state) {
    const QString text = Bench_MultiPartSong(40);
    TKtGraphics g;
    g.SetPageUnit(UnitMillimeter);
    TVek4DestGraphicsScope scope(&g);
    TBenchEditorHost Host(text);
    bool bDone = false;
    int32_t pages = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Host.SetText(text);
        {
            TVek4EditCommands Commands(Host);
            TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
            // The four lines of the first system of the last page.
            const int32_t FirstLine = M->Line_GetCount() - 16;
            TrecVek4Selection S;
            S.Initialize(TrecVek4CaretPos_Index::Create(M->Line_GetFirstBasicIndex(FirstLine), false),
                         TrecVek4CaretPos_Index::Create(M->Line_GetLastBasicIndex(FirstLine + 3), false));
            Host.SetSelection(S);
            state.ResumeTiming();
            bDone = Commands.Operation_System_SetIndentThenAddBraceAndPartNameThenAlignLines_SelectedLines_2(
                true, true, false, true, true, true, true, false, false);
            state.PauseTiming();
            pages = Host.GetSimpleBuffer()->GetPagesCount();
        }
        Host.FreeRetired();
        state.ResumeTiming();
    }
    if (!bDone) state.SkipWithError("the set-up changed nothing");
    state.counters["pages"] = pages;
}
BENCHMARK(BM_SystemSetUp_Page40_CommandToRebuiltModel)->Unit(benchmark::kMillisecond);

} // namespace
