// The entry of every benchmark: the C library's heap tuned as the program tunes it at start-up, so that a
// benchmark measures the heap the program runs on, then Google Benchmark as its own main would run it.
#include "MyUtils.BlockArena.h"

#include <benchmark/benchmark.h>

int main(int argc, char **argv) {
    KtBlockArena::TuneHeap();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
