// The rebuild of the generated song (Bench_GeneratedSong) of 72 lines (4 pages) and 720 lines (40 pages)
// with two verses under every note, one Chinese and one English, as the editor runs it after every change:
// the text parsed and the page model built, layout included. Then the two lyric steps of the layout alone,
// run again on a built model: the room between syllables and the lyric rows.
#include "BenchSong.h"
#include "MyUtils.GDIPlus.Surface.h"
#include "Vek4.ABC.Buffer.h"
#include "Vek4.Buffer.SimpleBuffer.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>

namespace {

// The generated song with a syllable of each verse on each of its 12 notes a line.
QString SongWithTwoVerses(int ALines) {
    QString Verse1 = QStringLiteral("W1@1,1:"), Verse2 = QStringLiteral("W2@1,1:");
    for (int line = 0; line < ALines; ++line) {
        Verse1 += QStringLiteral(" 春 风 吹 绿 了 江 南 岸 明 月 照 归");
        Verse2 += QStringLiteral(" row your boat gent- ly down the stream mer- ri- ly on");
    }
    QString t = Bench_GeneratedSong(ALines, QStringLiteral("Expression = {J=96}Allegro\r"));
    t.replace(QStringLiteral(".Words\r"),
              QStringLiteral(".Words\r") + Verse1 + QLatin1Char('\r') + Verse2 + QLatin1Char('\r'));
    return t;
}

void BM_LyricRows_FullRebuild(benchmark::State &state) {
    Bench_EnsureFonts();
    const QString text = SongWithTwoVerses(int(state.range(0)));
    TKtGraphics g;
    g.SetPageUnit(UnitMillimeter);
    TVek4DestGraphicsScope scope(&g);
    int32_t pages = 0, lyrics = 0;
    for (auto _ : state) {
        // The editor frees the old pair before building the new one.
        auto buffer = std::make_unique<TVek4ABCBuffer>(text);
        auto model = std::make_unique<TVek4SimpleBuffer>(*buffer);
        pages = model->GetPagesCount();
        lyrics = model->Lyric_GetAttachIndexRange().Length;
        benchmark::DoNotOptimize(model.get());
    }
    state.counters["pages"] = pages;
    state.counters["lyrics"] = lyrics;
}
BENCHMARK(BM_LyricRows_FullRebuild)->Arg(72)->Arg(720)->Unit(benchmark::kMillisecond);

// One layout step run again on a built model of ALines lines.
void BM_LyricRows_Step(benchmark::State &state, const char *AStep) {
    Bench_EnsureFonts();
    const QString text = SongWithTwoVerses(int(state.range(0)));
    TKtGraphics g;
    g.SetPageUnit(UnitMillimeter);
    TVek4DestGraphicsScope scope(&g);
    TVek4ABCBuffer buffer(text);
    TVek4SimpleBuffer model(buffer);
    for (const TVek4SimpleBuffer::TLayoutStep &Step : TVek4SimpleBuffer::LayoutSteps())
        if (std::strcmp(Step.Name, AStep) == 0)
            for (auto _ : state) {
                Step.Run(model);
                benchmark::DoNotOptimize(model.LineInfoArray.data());
            }
}
BENCHMARK_CAPTURE(BM_LyricRows_Step, Room, "Lyric_CheckAllOcupy")
    ->Arg(72)
    ->Arg(720)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LyricRows_Step, Rows, "AdjustLyricsVertPos")
    ->Arg(72)
    ->Arg(720)
    ->Unit(benchmark::kMillisecond);

} // namespace
