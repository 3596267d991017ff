// A temporary voice is asked for its bounds and drawing on every rebuild of the page: a query must cost a
// comparison with what the last build depended on, not a new build of the whole melody.

#include "MyUtils.GDIPlus.Surface.h"
#include "Vek4.Basic.DocOptions.h"
#include "Vek4.Basic.MusicFont.h"
#include "Vek4.Basic.PureNoteStyle.h"
#include "Vek4.Symbol.AttachBranch.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>

namespace {

TKtGraphics &Setup() {
    if (!QCoreApplication::instance()) {
        static int argc = 1;
        static char arg0[] = "bench";
        static char *argv[] = {arg0, nullptr};
        qputenv("QT_QPA_PLATFORM", "offscreen");
        new QGuiApplication(argc, argv);
    }
    if (!MusicFont()) {
        MusicFont_Create();
        DocOptions().SetToDefault();
        PureNoteStyles_Update();
        FontInfos_ResetToDefault();
    }
    static TKtGraphics g = [] {
        TKtGraphics s(96, 96);
        s.SetPageUnit(UnitMillimeter);
        return s;
    }();
    return g;
}

const QString Voice = QStringLiteral("(5 6) 7_ 1'_ | {ZhongYin}3 (2_ 1_) 6, | 5-- 0 |");
const QString Lyrics = QStringLiteral("la la li lo lu la li lo");

// A whole build: parse, symbols, arcs, lyrics, layout.
void BM_TemporaryVoice_Build(benchmark::State &state) {
    TVek4DestGraphicsScope scope(&Setup());
    auto S = TVek4SymbolAttachBranch::Create(Voice, Lyrics);
    for (auto _ : state)
        benchmark::DoNotOptimize(S->GetDataPtr(true));
}
BENCHMARK(BM_TemporaryVoice_Build);

// Bounds asked again with nothing changed.
void BM_TemporaryVoice_BoundsCached(benchmark::State &state) {
    TVek4DestGraphicsScope scope(&Setup());
    auto S = TVek4SymbolAttachBranch::Create(Voice, Lyrics);
    S->GetBounds();
    for (auto _ : state)
        benchmark::DoNotOptimize(S->GetBounds());
}
BENCHMARK(BM_TemporaryVoice_BoundsCached);

} // namespace
