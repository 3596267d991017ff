// Joining every two-line paragraph of the 40-page song (every second Return taken out) into one line (the plan alone, on the built model):
// each join lays its run out as a voice of its own twice.
#include "BenchSongPages.h"
#include "MyUtils.GDIPlus.Surface.h"
#include "Vek4.ABC.Buffer.h"
#include "Vek4.Buffer.SimpleBuffer.LayoutJoin.h"
#include "Vek4.Buffer.SimpleBuffer.h"

#include <benchmark/benchmark.h>

namespace {

// The song with every second line's Return taken out: its paragraphs of two lines each.
QString SongOfTwoLineParagraphs(int32_t APages) {
    QStringList Lines = Bench_SongOfPages(APages).split(QLatin1Char('\r'));
    bool bVoice = false;
    int32_t n = 0;
    for (QString &L : Lines) {
        if (L.startsWith(QLatin1Char('.'))) bVoice = L == QStringLiteral(".Voice");
        else if (bVoice && L.trimmed().endsWith(QLatin1Char('$')) && n++ % 2 == 0)
            L = L.trimmed().chopped(1);
    }
    return Lines.join(QLatin1Char('\r'));
}

void BM_MakeIntoSingleLine_AllParagraphs(benchmark::State &state) {
    const QString text = SongOfTwoLineParagraphs(int32_t(state.range(0)));
    TKtGraphics g;
    g.SetPageUnit(UnitMillimeter);
    TVek4DestGraphicsScope scope(&g);
    TVek4ABCBuffer Buffer(text);
    TVek4SimpleBuffer Model(Buffer);
    const TKtRange All = TKtRange::Create(0, Model.GetParagraphsCount());
    int32_t TwoLines = 0;
    for (int32_t p = 0; p < Model.GetParagraphsCount(); ++p) TwoLines += Model.Paragraph_GetLineCount(p) == 2;
    size_t Items = 0;
    for (auto _ : state) {
        TVek4ABCTextReplaceItems Plan;
        Layout_CanMakeIntoParagraphToSingleLine_FromParagraphRange(Model, All, Plan);
        Items = Plan.size();
        benchmark::DoNotOptimize(Plan.data());
    }
    state.counters["paragraphs"] = Model.GetParagraphsCount();
    state.counters["two_lines"] = TwoLines;
    state.counters["items"] = double(Items);
}
BENCHMARK(BM_MakeIntoSingleLine_AllParagraphs)->Arg(4)->Arg(40)->Unit(benchmark::kMillisecond);

} // namespace
