// The core-sign page control of the floating palette. Made at start-up, so making it must cost next to
// nothing: goal well under 1 ms. Its largest page, "线谱" (220 signs), shown for the first time, buttons
// made and every cell drawn: goal 30 ms.
#include "BenchWindow.h"

#include "Vek4.HMI.PageControlCoreSymbol.h"

#include <QToolButton>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int32_t StaffPage = 10;

void BM_CoreSymbolPage_Create(benchmark::State &state) {
    Bench_EnsureWidgetApplication();
    for (auto _ : state) {
        TVek4PageControlCoreSymbol Control(nullptr);
        benchmark::DoNotOptimize(Control.count());
    }
}
BENCHMARK(BM_CoreSymbolPage_Create)->Unit(benchmark::kMicrosecond);

void BM_CoreSymbolPage_FirstShowStaff(benchmark::State &state) {
    Bench_EnsureWidgetApplication();
    for (auto _ : state) {
        state.PauseTiming();
        auto Control = std::make_unique<TVek4PageControlCoreSymbol>(nullptr);
        Control->resize(255, 300);
        Control->setCurrentIndex(StaffPage);
        state.ResumeTiming();
        Control->show();
        state.PauseTiming();
        if (!Control->PageFilled(StaffPage) || Control->PageFilled(0)) {
            state.SkipWithError("the page was not drawn on its first show");
            return;
        }
        Control.reset();
        state.ResumeTiming();
    }
    state.counters["cells"] = 220;
}
BENCHMARK(BM_CoreSymbolPage_FirstShowStaff)->Unit(benchmark::kMillisecond);

} // namespace
