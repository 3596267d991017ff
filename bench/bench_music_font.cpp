// The outline caches of the music font are asked for every glyph and text of a score on every rebuild: a hit
// must cost a lookup and a copy, however many entries a long score has put there.

#include "MyUtils.GDIPlus.Surface.h"
#include "Vek4.Basic.MusicFont.h"
#include "Vek4.Basic.PureNote.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>

namespace {

TVek4MusicFont *BenchMusicFont() {
    if (!QCoreApplication::instance()) {
        static int argc = 1;
        static char arg0[] = "bench";
        static char *argv[] = {arg0, nullptr};
        qputenv("QT_QPA_PLATFORM", "offscreen");
        new QGuiApplication(argc, argv);
    }
    if (!MusicFont()) {
        MusicFont_Create();
        MusicFont()->FontInfoArray_Set(fuLyric, QStringLiteral("DejaVu Sans"), 4.0f, FontStyleRegular);
    }
    return MusicFont();
}

TKtGraphics &MeasuringSurface() {
    static TKtGraphics g = [] {
        TKtGraphics s(96, 96);
        s.SetPageUnit(UnitMillimeter);
        return s;
    }();
    return g;
}

// A lyric syllable found among state.range(0) others, at a new position each time.
void BM_CachedTextPath_Hit(benchmark::State &state) {
    TVek4MusicFont *mf = BenchMusicFont();
    mf->CachedTextPathArray_ClearAll();
    TGPRectF bounds;
    for (int64_t i = 0; i < state.range(0); ++i)
        mf->GetCachedTextPath_AtPos(&MeasuringSurface(), fuLyric, QStringLiteral("syllable %1").arg(i),
                                    TGPPointF(i % 180, i / 180), rpMiddleBaseline, bounds, true);
    const QString text = QStringLiteral("syllable %1").arg(state.range(0) / 2);
    qreal x = 0;
    for (auto _ : state) {
        x += 0.37;
        benchmark::DoNotOptimize(mf->GetCachedTextPath_AtPos(
            &MeasuringSurface(), fuLyric, text, TGPPointF(x, 50), rpMiddleBaseline, bounds, false));
    }
}
BENCHMARK(BM_CachedTextPath_Hit)->Arg(10)->Arg(10000);

// A glyph found among state.range(0) sizes of the same glyph.
void BM_CachedGlyph_Hit(benchmark::State &state) {
    TVek4MusicFont *mf = BenchMusicFont();
    mf->CachedCoreCharPathArray_Clear();
    TGPRectF bounds;
    for (int64_t i = 0; i < state.range(0); ++i)
        mf->CreatePath_CoreFont_Char(&MeasuringSurface(), CoreFontSymbol_Digit0, TGPSizeF(1 + i * 0.02, 3),
                                     bounds, true);
    for (auto _ : state)
        benchmark::DoNotOptimize(mf->CreatePath_CoreFont_Char(&MeasuringSurface(), CoreFontSymbol_Digit0,
                                                              TGPSizeF(2.4, 3), bounds, false));
}
BENCHMARK(BM_CachedGlyph_Hit)->Arg(10)->Arg(10000);

// A whole note with its marks placed on the page, as every note of a score is on every rebuild.
void BM_PureNote_CreatePathsAt(benchmark::State &state) {
    BenchMusicFont();
    TrecVek4Pitch p;
    p.Initialize_ToNormalPitch(Digit5, 1, ssSharp);
    TrecVek4PureNote n;
    n.Initialize(p, sd16thDot);
    TGPRectF bounds;
    TPureNoteElementPaths paths;
    for (auto _ : state) {
        PureNote_CreatePathsAt(bounds, &MeasuringSurface(), n, TGPPointF(20, 30), false, paths);
        benchmark::DoNotOptimize(paths[pneDigit].get());
    }
}
BENCHMARK(BM_PureNote_CreatePathsAt);

} // namespace
