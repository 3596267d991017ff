// The rebuild of a generated four-part score (Bench_MultiPartSong) of 4 and 40 pages, as the editor runs it
// after every change: the text parsed and the page model built, layout included. Then the steps of the
// multi-part build alone, run again on a built model: the systems, the events and the MIDI numbers.
#include "BenchMultiPartSong.h"
#include "BenchSong.h"
#include "MyUtils.GDIPlus.Surface.h"
#include "Vek4.ABC.Buffer.h"
#include "Vek4.Buffer.SimpleBuffer.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>

namespace {

void BM_MultiPart_FullRebuild(benchmark::State &state) {
    Bench_EnsureFonts();
    const QString text = Bench_MultiPartSong(int(state.range(0)));
    TKtGraphics g;
    g.SetPageUnit(UnitMillimeter);
    TVek4DestGraphicsScope scope(&g);
    int32_t pages = 0, systems = 0, parts = 0;
    for (auto _ : state) {
        // The editor frees the old pair before building the new one.
        auto buffer = std::make_unique<TVek4ABCBuffer>(text);
        auto model = std::make_unique<TVek4SimpleBuffer>(*buffer);
        pages = model->GetPagesCount();
        systems = model->GetSystemLineCount();
        parts = model->GetMaxPartCount();
        benchmark::DoNotOptimize(model.get());
    }
    state.counters["pages"] = pages;
    state.counters["systems"] = systems;
    state.counters["parts"] = parts;
}
BENCHMARK(BM_MultiPart_FullRebuild)->Arg(4)->Arg(40)->Unit(benchmark::kMillisecond);

// One build step run again on a built model of the 40-page score.
void BM_MultiPart_Step(benchmark::State &state, const char *AStep) {
    Bench_EnsureFonts();
    const QString text = Bench_MultiPartSong(40);
    TKtGraphics g;
    g.SetPageUnit(UnitMillimeter);
    TVek4DestGraphicsScope scope(&g);
    TVek4ABCBuffer buffer(text);
    TVek4SimpleBuffer model(buffer);
    for (const TVek4SimpleBuffer::TBuildStep &Step : TVek4SimpleBuffer::BuildSteps())
        if (std::strcmp(Step.Name, AStep) == 0)
            for (auto _ : state) {
                (model.*Step.Run)();
                benchmark::DoNotOptimize(model.SystemLineInfoArray.data());
            }
}
BENCHMARK_CAPTURE(BM_MultiPart_Step, System, "System")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MultiPart_Step, Events, "MeterAndKeyAndTempoEvents")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MultiPart_Step, MidiNotes, "MidiNotes")->Unit(benchmark::kMillisecond);

} // namespace
