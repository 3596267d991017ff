// Repeats and voltas in a generated song of 4 and 40 pages (Bench_GeneratedSongWithRepeats): the full
// rebuild the editor runs after every change, the two layout steps of the voltas run again on the built
// 40-page model, and the play order of the 40-page song, which playback asks for every time it starts.
#include "BenchRepeatSong.h"
#include "BenchSong.h"
#include "MyUtils.GDIPlus.Surface.h"
#include "Vek4.ABC.Buffer.h"
#include "Vek4.Buffer.SimpleBuffer.h"
#include "Vek5.Repeat.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int LinesOf4Pages = 72;
constexpr int LinesOf40Pages = 720;

void BM_Repeats_FullRebuild(benchmark::State &state) {
    Bench_EnsureFonts();
    const QString text = Bench_GeneratedSongWithRepeats(int(state.range(0)));
    TKtGraphics g;
    g.SetPageUnit(UnitMillimeter);
    TVek4DestGraphicsScope scope(&g);
    int32_t pages = 0, voltas = 0;
    for (auto _ : state) {
        // The editor frees the old pair before building the new one.
        auto buffer = std::make_unique<TVek4ABCBuffer>(text);
        auto model = std::make_unique<TVek4SimpleBuffer>(*buffer);
        pages = model->GetPagesCount();
        voltas = int32_t(model->FangZiInfoArray.size());
        benchmark::DoNotOptimize(model.get());
    }
    state.counters["pages"] = pages;
    state.counters["voltas"] = voltas;
}
BENCHMARK(BM_Repeats_FullRebuild)->Arg(LinesOf4Pages)->Arg(LinesOf40Pages)->Unit(benchmark::kMillisecond);

// The arc step drops what the layout attached before, voltas included, so the three steps run together;
// the arc step alone is the baseline they are compared with.
void BM_Repeats_LayoutSteps(benchmark::State &state, bool bWithVoltas) {
    Bench_EnsureFonts();
    const QString text = Bench_GeneratedSongWithRepeats(LinesOf40Pages);
    TKtGraphics g;
    g.SetPageUnit(UnitMillimeter);
    TVek4DestGraphicsScope scope(&g);
    TVek4ABCBuffer buffer(text);
    TVek4SimpleBuffer model(buffer);
    const TVek4SimpleBuffer::TLayoutStep *Arcs = nullptr, *Index = nullptr, *Symbols = nullptr;
    for (const TVek4SimpleBuffer::TLayoutStep &Step : TVek4SimpleBuffer::LayoutSteps()) {
        const QString Name = QString::fromLatin1(Step.Name);
        if (Name == QLatin1String("CreateArcs")) Arcs = &Step;
        if (Name == QLatin1String("GetFangZiInfoArray")) Index = &Step;
        if (Name == QLatin1String("CreateFangZis")) Symbols = &Step;
    }
    for (auto _ : state) {
        Arcs->Run(model);
        if (bWithVoltas) {
            Index->Run(model);
            Symbols->Run(model);
        }
        benchmark::DoNotOptimize(model.FangZiInfoArray.data());
    }
    state.counters["voltas"] = int32_t(model.FangZiInfoArray.size());
}
BENCHMARK_CAPTURE(BM_Repeats_LayoutSteps, ArcsOnly, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Repeats_LayoutSteps, ArcsAndVoltas, true)->Unit(benchmark::kMillisecond);

void BM_Repeats_PlayOrder(benchmark::State &state) {
    Bench_EnsureFonts();
    const QString text = Bench_GeneratedSongWithRepeats(LinesOf40Pages);
    TKtGraphics g;
    g.SetPageUnit(UnitMillimeter);
    TVek4DestGraphicsScope scope(&g);
    TVek4ABCBuffer buffer(text);
    TVek4SimpleBuffer model(buffer);
    int32_t ranges = 0;
    for (auto _ : state) {
        const TrecVek5RepeatRangeArray Order = model.Song_GetRepeatRangeArray(0);
        ranges = int32_t(Order.RangeArray.size());
        benchmark::DoNotOptimize(Order.RangeArray.data());
    }
    state.counters["ranges"] = ranges;
}
BENCHMARK(BM_Repeats_PlayOrder)->Unit(benchmark::kMillisecond);

} // namespace
