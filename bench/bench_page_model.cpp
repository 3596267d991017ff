// One full rebuild of a generated song of 72 lines (4 pages) and of 720 lines (40 pages), as the editor
// does after every keystroke: the score text is parsed and the page model built from it, its layout into
// lines and pages included; and the layout alone, run again on a built model of 20 pages.
#include "BenchSong.h"
#include "MyUtils.GDIPlus.Surface.h"
#include "Vek4.ABC.Buffer.h"
#include "Vek4.Basic.MusicFont.h"
#include "Vek4.Buffer.SimpleBuffer.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

void BM_PageModel_FullRebuild(benchmark::State &state) {
    Bench_EnsureFonts();
    const QString text =
        Bench_GeneratedSong(int(state.range(0)), QStringLiteral("Expression = {J=96}Allegro\r"));
    TKtGraphics g;
    g.SetPageUnit(UnitMillimeter);
    TVek4DestGraphicsScope scope(&g);
    int32_t basics = 0, lines = 0, pages = 0;
    for (auto _ : state) {
        // The editor frees the old pair before building the new one.
        auto buffer = std::make_unique<TVek4ABCBuffer>(text);
        auto model = std::make_unique<TVek4SimpleBuffer>(*buffer);
        basics = model->Basic_GetCount();
        lines = model->Line_GetCount();
        pages = model->GetPagesCount();
        benchmark::DoNotOptimize(model.get());
    }
    state.counters["basic_symbols"] = basics;
    state.counters["lines"] = lines;
    state.counters["pages"] = pages;
}
BENCHMARK(BM_PageModel_FullRebuild)->Arg(72)->Arg(720)->Unit(benchmark::kMillisecond);

void BM_PageModel_LayoutOnly(benchmark::State &state) {
    Bench_EnsureFonts();
    const QString text = Bench_GeneratedSong(20 * 12, QStringLiteral("Expression = {J=96}Allegro\r"));
    TKtGraphics g;
    g.SetPageUnit(UnitMillimeter);
    TVek4DestGraphicsScope scope(&g);
    TVek4ABCBuffer buffer(text);
    TVek4SimpleBuffer model(buffer);
    for (auto _ : state) {
        for (const TVek4SimpleBuffer::TLayoutStep &Step : TVek4SimpleBuffer::LayoutSteps())
            Step.Run(model);
        benchmark::DoNotOptimize(model.LineInfoArray.data());
    }
    state.counters["lines"] = model.Line_GetCount();
}
BENCHMARK(BM_PageModel_LayoutOnly)->Unit(benchmark::kMillisecond);

} // namespace
