// Large documents through every path that takes the whole score: random notes with chords, slurs and
// tuplets (Bench_RandomNotesText with its default mix and seed) of 0.25, 0.5 and 1 MB as saved (the
// argument is the size in KB). Each step of a document's way out is a row of its own, so that
// --benchmark_filter=PageModel (or Midi, Pdf, Png) shows one step at the three sizes:
//   PageModel/KB: the text parsed and its page model built, as opening the file does: three opens, each
//     in fresh memory (see kOpensPerRow).
//   Midi/KB: the first song rendered and written as a MIDI file, as the MIDI export does.
//   Pdf/KB, Png/KB: every page exported as one PDF, and as PNG files at 150 DPI, as the export commands
//     do.
// The exports time the export alone, on a model built once before. Counters: the model's pages and
// basic symbols.
#include "BenchSongPages.h"
#include "Vek4.Basic.ApplicationOptions.h"
#include "Vek4.Basic.DocumentScope.h"
#include "Vek4.Export.Midi.h"
#include "Vek4.Export.Writers.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

QString TextOfKB(const benchmark::State &state) {
    return Bench_RandomNotesText(int64_t(state.range(0)) << 10);
}

void Counters(benchmark::State &state, const TVek4SimpleBuffer &AModel) {
    state.counters["pages"] = double(AModel.GetPagesCount());
    state.counters["basic_symbols"] = double(AModel.Basic_GetCount());
}

// The document built as the export tool builds it: program defaults, a measuring surface in millimetres.
class TBuiltDocument {
public:
    explicit TBuiltDocument(const QString &AText) : FScope(&FMeasure, TVek4DocumentScope::dssDefaults) {
        FMeasure.SetPageUnit(UnitMillimeter);
        FBuffer = std::make_unique<TVek4ABCBuffer>(AText);
        FModel = std::make_unique<TVek4SimpleBuffer>(*FBuffer);
        FModel->EventHandler_GetFileName = [] { return QStringLiteral("random"); };
    }
    TVek4SimpleBuffer &Model() { return *FModel; }

private:
    TKtGraphics FMeasure;
    TVek4DocumentScope FScope;
    std::unique_ptr<TVek4ABCBuffer> FBuffer;
    std::unique_ptr<TVek4SimpleBuffer> FModel;
};

// A document opened builds its model in memory the process has not used yet; a model freed just before
// would hand a small document its pages again (the heap and the block arena keep a few dozen megabytes)
// but not a large one, and the rows would compare a warm heap with a cold one. So every model of a row is
// kept to the row's end, a first one (built before the timing) warming the caches that do not grow with
// the document.
constexpr int kOpensPerRow = 3;

void BM_PageModel(benchmark::State &state) {
    Bench_EnsureFonts();
    const QString Text = TextOfKB(state);
    TKtGraphics g;
    g.SetPageUnit(UnitMillimeter);
    TVek4DestGraphicsScope scope(&g);
    struct TOpened {
        std::unique_ptr<TVek4ABCBuffer> Buffer;
        std::unique_ptr<TVek4SimpleBuffer> Model;
    };
    std::vector<TOpened> Kept;
    const auto Open = [&] {
        TOpened O;
        O.Buffer = std::make_unique<TVek4ABCBuffer>(Text);
        O.Model = std::make_unique<TVek4SimpleBuffer>(*O.Buffer);
        return O;
    };
    Kept.reserve(kOpensPerRow + 1);
    Kept.push_back(Open());
    for (auto _ : state) {
        Kept.push_back(Open());
        benchmark::DoNotOptimize(Kept.back().Model.get());
    }
    Counters(state, *Kept.back().Model);
}

template <class TExport> void RunExport(benchmark::State &state, TExport AExport) {
    Bench_EnsureFonts();
    TBuiltDocument Document(TextOfKB(state));
    QTemporaryDir Dir;
    for (auto _ : state) {
        const TVek4ExportResult R = AExport(Document.Model(), Dir);
        if (!R.bOK) state.SkipWithError(R.Reason.toUtf8().constData());
        benchmark::DoNotOptimize(R.Files.size());
    }
    Counters(state, Document.Model());
}

void BM_Midi(benchmark::State &state) {
    RunExport(state, [](TVek4SimpleBuffer &AModel, const QTemporaryDir &ADir) {
        TrecVek5MakeBufferOptions Options;
        Options.SetToDefaultFromApplicationOptions();
        return Export_SongToMidi(AModel, 0, Options, ADir.filePath(QStringLiteral("random.mid")));
    });
}

void BM_Pdf(benchmark::State &state) {
    RunExport(state, [](TVek4SimpleBuffer &AModel, const QTemporaryDir &ADir) {
        return Export_ToPdf(AModel, ADir.filePath(QStringLiteral("random.pdf")));
    });
}

void BM_Png(benchmark::State &state) {
    RunExport(state, [](TVek4SimpleBuffer &AModel, const QTemporaryDir &ADir) {
        return Export_PagesToImageFiles(AModel, ADir.filePath(QStringLiteral("random.png")),
                                        QStringLiteral("png"), false, 150);
    });
}

void Sizes(benchmark::internal::Benchmark *B) {
    B->Arg(256)->Arg(512)->Arg(1024)->Unit(benchmark::kMillisecond)->UseRealTime();
}

// Named "PageModel/256", not "BM_PageModel/256", so the filters read as the steps.
BENCHMARK(BM_PageModel)->Name("PageModel")->Apply(Sizes)->Iterations(kOpensPerRow);
BENCHMARK(BM_Midi)->Name("Midi")->Apply(Sizes);
BENCHMARK(BM_Pdf)->Name("Pdf")->Apply(Sizes);
BENCHMARK(BM_Png)->Name("Png")->Apply(Sizes);

} // namespace
