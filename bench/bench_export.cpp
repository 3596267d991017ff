// The exports of a 4-page song with verses: every page as a PNG at 300 DPI, and the whole song as a PDF,
// each written to a file as the export commands write it; and a 40-page song as a PDF. Every export gives
// its time per page and the size of what it wrote.
#include "BenchSongPages.h"
#include "Vek4.Export.Writers.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

template <class TExport> void RunExport(benchmark::State &state, int32_t APages, TExport AExport) {
    const QString text = Bench_SongOfPages(APages);
    TKtGraphics g;
    g.SetPageUnit(UnitMillimeter);
    TVek4DestGraphicsScope scope(&g);
    TVek4ABCBuffer buffer(text);
    TVek4SimpleBuffer model(buffer);
    QTemporaryDir Dir;
    QStringList Files;
    for (auto _ : state) {
        const TVek4ExportResult R = AExport(model, Dir);
        if (!R.bOK) state.SkipWithError(R.Reason.toUtf8().constData());
        benchmark::DoNotOptimize(R.Files.size());
        Files = R.Files;
    }
    const double Pages = model.GetPagesCount();
    state.counters["pages"] = Pages;
    state.counters["per_page"] = benchmark::Counter(Pages, benchmark::Counter::kIsIterationInvariantRate |
                                                               benchmark::Counter::kInvert);
    qint64 Bytes = 0;
    for (const QString &F : Files)
        Bytes += QFileInfo(F).size();
    state.counters["file_MB"] = double(Bytes) / 1e6;
}

void BM_Export_FourPagesToPng300DPI(benchmark::State &state) {
    RunExport(state, 4, [](TVek4SimpleBuffer &AModel, const QTemporaryDir &ADir) {
        return Export_PagesToImageFiles(AModel, ADir.filePath(QStringLiteral("song.png")),
                                        QStringLiteral("png"), false, 300);
    });
}
BENCHMARK(BM_Export_FourPagesToPng300DPI)->Unit(benchmark::kMillisecond);

TVek4ExportResult ExportPdf(TVek4SimpleBuffer &AModel, const QTemporaryDir &ADir) {
    return Export_ToPdf(AModel, ADir.filePath(QStringLiteral("song.pdf")));
}

void BM_Export_FourPagesToPdf(benchmark::State &state) {
    RunExport(state, 4, ExportPdf);
}
BENCHMARK(BM_Export_FourPagesToPdf)->Unit(benchmark::kMillisecond);

void BM_Export_FortyPagesToPdf(benchmark::State &state) {
    RunExport(state, 40, ExportPdf);
}
BENCHMARK(BM_Export_FortyPagesToPdf)->Unit(benchmark::kMillisecond);

} // namespace
