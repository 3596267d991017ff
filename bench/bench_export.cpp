// The exports of a 4-page song with verses: every page as a PNG at 300 DPI, and the whole song as a PDF,
// each written to a file as the export commands write it.
#include "BenchSongPages.h"
#include "Vek4.Export.Writers.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

template <class TExport> void RunExport(benchmark::State &state, TExport AExport) {
    const QString text = Bench_SongOfPages(4);
    TKtGraphics g;
    g.SetPageUnit(UnitMillimeter);
    TVek4DestGraphicsScope scope(&g);
    TVek4ABCBuffer buffer(text);
    TVek4SimpleBuffer model(buffer);
    QTemporaryDir Dir;
    for (auto _ : state) {
        const TVek4ExportResult R = AExport(model, Dir);
        if (!R.bOK) state.SkipWithError(R.Reason.toUtf8().constData());
        benchmark::DoNotOptimize(R.Files.size());
    }
    state.counters["pages"] = double(model.GetPagesCount());
}

void BM_Export_FourPagesToPng300DPI(benchmark::State &state) {
    RunExport(state, [](TVek4SimpleBuffer &AModel, const QTemporaryDir &ADir) {
        return Export_PagesToImageFiles(AModel, ADir.filePath(QStringLiteral("song.png")),
                                        QStringLiteral("png"), false, 300);
    });
}
BENCHMARK(BM_Export_FourPagesToPng300DPI)->Unit(benchmark::kMillisecond);

void BM_Export_FourPagesToPdf(benchmark::State &state) {
    RunExport(state, [](TVek4SimpleBuffer &AModel, const QTemporaryDir &ADir) {
        return Export_ToPdf(AModel, ADir.filePath(QStringLiteral("song.pdf")));
    });
}
BENCHMARK(BM_Export_FourPagesToPdf)->Unit(benchmark::kMillisecond);

} // namespace
