// The removals part extraction plans first, over every line of the four-part song (Bench_MultiPartSong) of
// 4 and 40 pages: the solid lines drawn at every system's line end (so that each system has one to remove
// and three barlines to show again) and the square brackets at the line starts. The plan alone, on the
// built model.
#include "BenchMultiPartSong.h"
#include "BenchSong.h"
#include "MyUtils.GDIPlus.Surface.h"
#include "Vek4.ABC.Buffer.h"
#include "Vek4.Buffer.SimpleBuffer.SystemPlanners.h"
#include "Vek4.Buffer.SimpleBuffer.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <numeric>

namespace {

// The song with a solid line at the end of every system.
QString SongWithSolidLines(int APages) {
    const QString Text = Bench_MultiPartSong(APages);
    TVek4ABCBuffer Buffer(Text);
    TVek4SimpleBuffer Model(Buffer);
    std::vector<int32_t> Systems(size_t(Model.GetSystemLineCount()));
    std::iota(Systems.begin(), Systems.end(), 0);
    TVek4ABCTextReplaceItems Items;
    System_CanAddSolidLineToBarline_FromSystemLines(Model, Systems, true, Items);
    return ABC_ApplyReplaceItems(Text, Items);
}

void BM_SystemPlanners_Delete(benchmark::State &state, bool bBraces) {
    Bench_EnsureFonts();
    TKtGraphics g;
    g.SetPageUnit(UnitMillimeter);
    TVek4DestGraphicsScope scope(&g);
    TVek4ABCBuffer Buffer(SongWithSolidLines(int(state.range(0))));
    TVek4SimpleBuffer Model(Buffer);
    const TKtRange Lines = TKtRange::Create(0, Model.Line_GetCount());
    size_t Count = 0;
    for (auto _ : state) {
        TVek4ABCTextReplaceItems Items;
        if (bBraces)
            DeleteAllBraces_LineRange(Model, Lines, Items);
        else
            DeleteAllSolidLines_LineRange(Model, Lines, Items);
        Count = Items.size();
        benchmark::DoNotOptimize(Items.data());
    }
    state.counters["items"] = double(Count);
}
BENCHMARK_CAPTURE(BM_SystemPlanners_Delete, SolidLines, false)
    ->Arg(4)
    ->Arg(40)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SystemPlanners_Delete, Braces, true)->Arg(4)->Arg(40)->Unit(benchmark::kMillisecond);

} // namespace
