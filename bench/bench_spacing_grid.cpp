// Locking every line of a long song to the spacing grid, as Ctrl+A and the selected-lines command do:
//   CanLockAWCoefToGrid_SelectedLines/PAGES: the plan only (the page model built outside the timing), on
//     the song of Bench_SongOfPages of 4 and 40 pages with everything selected.
#include "BenchSongPages.h"
#include "MyUtils.GDIPlus.Surface.h"
#include "Vek4.ABC.Buffer.h"
#include "Vek4.Buffer.SimpleBuffer.SpacingLines.h"
#include "Vek4.Buffer.SimpleBuffer.h"

#include <benchmark/benchmark.h>

namespace {

void BM_CanLockAWCoefToGrid_SelectedLines(benchmark::State &state) {
    const QString Song = Bench_SongOfPages(int32_t(state.range(0)));
    TKtGraphics g;
    g.SetPageUnit(UnitMillimeter);
    TVek4DestGraphicsScope scope(&g);
    TVek4ABCBuffer Buffer(Song);
    TVek4SimpleBuffer Model(Buffer);
    Model.Selection_Set(Model.GetSelectionForAll());
    size_t Items = 0;
    for (auto _ : state) {
        TVek4ABCTextReplaceItems Plan;
        TrecVek4Selection NewSelection;
        if (!CanLockAWCoefToGrid_SelectedLines(Model, Plan, NewSelection)) state.SkipWithError("refused");
        Items = Plan.size();
        benchmark::DoNotOptimize(Plan.data());
    }
    state.counters["pages"] = Model.GetPagesCount();
    state.counters["lines"] = Model.Line_GetCount();
    state.counters["items"] = double(Items);
}
BENCHMARK(BM_CanLockAWCoefToGrid_SelectedLines)->Arg(4)->Arg(40)->Unit(benchmark::kMillisecond);

} // namespace
