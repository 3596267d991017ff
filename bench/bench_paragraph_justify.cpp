// F10 (justify or unjustify every paragraph) on the 40-page song:
//   ToggleJustifyAll_Plan40Pages: the plan alone on the built model.
//   ToggleJustifyAll_40Pages_KeyToRebuiltModel: from the key to the rebuilt model (the plan, the
//     replacement, the rebuild and the undo snapshot). As in the editor, the old model is freed after the
//     key and not timed; every round starts from the song as written.
#include "BenchEditorHost.h"
#include "BenchSongPages.h"
#include "MyUtils.GDIPlus.Surface.h"
#include "MyUtils.Keyboard.h"
#include "Vek4.Buffer.SimpleBuffer.ParagraphOptions.h"
#include "Vek4.Edit.CommandTable.h"
#include "Vek4.Edit.Commands.h"
#include "Vek4.Edit.KeyMap.h"

#include <benchmark/benchmark.h>

namespace {

void BM_ToggleJustifyAll_Plan40Pages(benchmark::State &state) {
    const QString text = Bench_SongOfPages(40);
    TKtGraphics g;
    g.SetPageUnit(UnitMillimeter);
    TVek4DestGraphicsScope scope(&g);
    TVek4ABCBuffer Buffer(text);
    TVek4SimpleBuffer Model(Buffer);
    const bool NewValue = !Model.AllParagraphJustifyHorzIsTrue(false);
    TVek4ABCTextReplaceItems Items;
    for (auto _ : state) {
        if (!CanChangeParagraphOptions_JustifyHorz_Range(Model, TKtRange::Create(0, Model.GetParagraphsCount()),
                                                         NewValue, Items))
            state.SkipWithError("refused");
        benchmark::DoNotOptimize(Items.data());
    }
    state.counters["pages"] = Model.GetPagesCount();
    state.counters["paragraphs"] = Model.GetParagraphsCount();
    state.counters["items"] = double(Items.size());
}
BENCHMARK(BM_ToggleJustifyAll_Plan40Pages)->Unit(benchmark::kMillisecond);

void BM_ToggleJustifyAll_40Pages_KeyToRebuiltModel(benchmark::State &state) {
    const QString text = Bench_SongOfPages(40);
    TKtGraphics g;
    g.SetPageUnit(UnitMillimeter);
    TVek4DestGraphicsScope scope(&g);
    TBenchEditorHost Host(text);
    int32_t pages = 0;
    bool bDone = false;
    for (auto _ : state) {
        state.PauseTiming();
        Host.SetText(text);
        {
            TVek4EditCommands Commands(Host);
            TVek4CommandTable Table(Host);
            TVek4KeyMap Keys(Commands, Table, [] { return wapScore; });
            Commands.FillCommandTable(Table);
            state.ResumeTiming();
            uint16_t Key = VK_F10;
            bDone = Keys.FormKeyDown(Key, TShiftState{});
            state.PauseTiming();
            pages = Host.GetSimpleBuffer()->GetPagesCount();
        }
        Host.FreeRetired();
        state.ResumeTiming();
    }
    if (!bDone) state.SkipWithError("F10 changed nothing");
    state.counters["pages"] = pages;
}
BENCHMARK(BM_ToggleJustifyAll_40Pages_KeyToRebuiltModel)->Unit(benchmark::kMillisecond);

} // namespace
