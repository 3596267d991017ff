// One full rebuild of a 20-page song, as the editor does after every keystroke: the score text is
// parsed and the page model built from it, its layout into lines and pages included; and the layout
// alone, run again on a built model.
#include "MyUtils.GDIPlus.Surface.h"
#include "Vek4.ABC.Buffer.h"
#include "Vek4.Basic.MusicFont.h"
#include "Vek4.Buffer.SimpleBuffer.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// A song of 20 A4 pages: 12 lines a page, 4 measures of 2/4 a line, with eighths, a triplet, dotted
// notes, octave marks, accidentals, an accompaniment range per line and a Return after every line.
QString GeneratedSong() {
    QString t = QStringLiteral("// ************** VEK-ABC File Ver 1.0 (for Vekarn v5.80h) **************\r");
    t += QStringLiteral(".Options\rPaper = 210, 297\r.Fonts\r");
    t += QStringLiteral(".Title\rTitle = Generated\rKeyAndMeters = {1=D,2/4}\rExpression = {J=96}Allegro\r");
    t += QStringLiteral(".Voice\r");
    for (int line = 0; line < 20 * 12; ++line)
        t += QStringLiteral("1_2_ 3 | {(3}4_5_6_) 5 | ( 5. 6_ 1g 7d ) | #4 - |] $\r");
    t += QStringLiteral(".Words\r.Attachments\r.Page\r");
    return t;
}

void EnsureFonts() {
    if (!QCoreApplication::instance()) {
        static int argc = 1;
        static char arg0[] = "bench_page_model";
        static char *argv[] = {arg0, nullptr};
        new QGuiApplication(argc, argv);
    }
    if (!MusicFont()) MusicFont_Create();
}

void BM_PageModel_FullRebuild(benchmark::State &state) {
    EnsureFonts();
    const QString text = GeneratedSong();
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
BENCHMARK(BM_PageModel_FullRebuild)->Unit(benchmark::kMillisecond);

void BM_PageModel_LayoutOnly(benchmark::State &state) {
    EnsureFonts();
    const QString text = GeneratedSong();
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
