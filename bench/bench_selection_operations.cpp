// The semitone transposition of a whole 40-page song selected with Ctrl+A: the plan alone on the built
// model, and from the confirmed dialog to the rebuilt model (plan, replacement of the text, rebuild). As
// in the editor, the old model is freed after the change and not timed.
#include "BenchSong.h"
#include "BenchSongPages.h"
#include "MyUtils.GDIPlus.Surface.h"
#include "Vek4.ABC.Buffer.h"
#include "Vek4.Buffer.SimpleBuffer.SelectionOperations.h"
#include "Vek4.Buffer.SimpleBuffer.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

void BM_TransposeSemitone_Plan40Pages(benchmark::State &state) {
    const QString text = Bench_SongOfPages(40);
    TKtGraphics g;
    g.SetPageUnit(UnitMillimeter);
    TVek4DestGraphicsScope scope(&g);
    TVek4ABCBuffer Buffer(text);
    TVek4SimpleBuffer Model(Buffer);
    const TKtRange All = TKtRange::Create(0, Model.Basic_GetCount());
    TVek4ABCTextReplaceItems Items;
    for (auto _ : state) {
        benchmark::DoNotOptimize(CanTransposeSemitone_Range(Model, All, 2, Items));
    }
    state.counters["pages"] = Model.GetPagesCount();
    state.counters["items"] = double(Items.size());
}
BENCHMARK(BM_TransposeSemitone_Plan40Pages)->Unit(benchmark::kMillisecond);

void BM_TransposeSemitone_40Pages_KeyToRebuiltModel(benchmark::State &state) {
    const QString text = Bench_SongOfPages(40);
    TKtGraphics g;
    g.SetPageUnit(UnitMillimeter);
    TVek4DestGraphicsScope scope(&g);
    auto Buffer = std::make_unique<TVek4ABCBuffer>(text);
    auto Model = std::make_unique<TVek4SimpleBuffer>(*Buffer);
    int32_t pages = 0;
    for (auto _ : state) {
        const TKtRange All = TKtRange::Create(0, Model->Basic_GetCount());
        TVek4ABCTextReplaceItems Items;
        if (!CanTransposeSemitone_Range(*Model, All, 2, Items)) state.SkipWithError("nothing to transpose");
        auto NewBuffer = std::make_unique<TVek4ABCBuffer>(ABC_ApplyReplaceItems(text, Items));
        auto NewModel = std::make_unique<TVek4SimpleBuffer>(*NewBuffer);
        state.PauseTiming();
        pages = NewModel->GetPagesCount();
        NewModel.reset();
        NewBuffer.reset();
        state.ResumeTiming();
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_TransposeSemitone_40Pages_KeyToRebuiltModel)->Unit(benchmark::kMillisecond);

} // namespace
