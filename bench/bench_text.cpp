// Text measuring and outlines run for every text of a score on every rebuild.

#include "MyUtils.GDIPlus.Path.h"
#include "MyUtils.GDIPlus.Surface.h"
#include "MyUtils.GDIPlus.Text.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>

namespace {

// Qt needs an application object before fonts are used, so the first call makes one, never
// deleted, and later calls find it through instance().
TKtFont BenchFont() {
    if (!QCoreApplication::instance()) {
        // QGuiApplication keeps referring to argc and argv after its constructor returns, so both
        // must be static.
        static int argc = 1;
        static char arg0[] = "bench";
        static char *argv[] = {arg0, nullptr};
        // Must precede the constructor, which picks the platform plugin; offscreen needs no
        // display.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        new QGuiApplication(argc, argv);
    }
    return TKtGDIPlusFont::CreateFont(QStringLiteral("DejaVu Sans"), 4, FontStyleRegular, UnitMillimeter);
}

void BM_MeasureStringAtPos(benchmark::State &state) {
    // Font and graphics are prepared outside the loop, so their cost stays out of the measured
    // time.
    const TKtFont font = BenchFont();
    TKtGraphics g(96, 96);
    Graphics_SetupForScore(&g, 1);
    const QString text = QStringLiteral("Allegretto 小快板 = 96");
    for (auto _ : state)
        benchmark::DoNotOptimize(
            TKtGDIPlusText::MeasureStringAtPos(&g, text, font, QPointF(10, 20), rpMiddleBaseline));
}
BENCHMARK(BM_MeasureStringAtPos);

void BM_CreateTextPath_AtLT(benchmark::State &state) {
    const TKtFont font = BenchFont();
    const QString text = QStringLiteral("Allegretto 小快板 = 96");
    for (auto _ : state)
        benchmark::DoNotOptimize(TKtGDIPlusPath::CreateTextPath_AtLT(font, text, QPointF(10, 20)));
}
BENCHMARK(BM_CreateTextPath_AtLT);

} // namespace
