// The page model's rebuild, as the editor runs it after every change: the score text is parsed and the
// page model built from it, its layout into lines and pages included.
//   FullRebuild/LINES: the generated song of plain note forms (Bench_GeneratedSong), 72 lines (5 pages)
//     and 720 lines (41 pages); the counters give the pages.
//   LayoutOnly: the layout steps alone, run again on the built model of that song at 240 lines (14 pages).
//   Rebuild_OneEdit/PAGES: one note changed in the middle of the song with verses (Bench_SongOfPages) of
//     4 and 40 pages, built over the old model as the editor builds it; the old model is freed outside
//     the timing, as the editor frees it after the new page is drawn. The 40-page song has 11.0x the symbols
//     of the 4-page one (its first page holds the title, and the songs grow by whole stanzas), so
//     time_per_basic_symbol (seconds: the time of one rebuild over the song's basic symbols) is the figure
//     that shows whether the build is linear.
//   Rebuild_OneEdit_FromPrevious/PAGES: the same, the text buffer made from the previous one as the editor
//     makes it (only the touched voice line read again).
//   Rebuild_OneKey_FromPrevious/PAGES: a digit typed into the middle voice line and deleted again by turns,
//     the text buffer made from the previous one; the sections after the voice move, so they are read again.
//   RulesCheck_Online/PAGES, RulesCheck_Full/PAGES: the rules check on the built model of that song, the
//     online part every build runs and the full check every drag release and export runs.
#include "BenchSongPages.h"
#include "MyUtils.GDIPlus.Surface.h"
#include "Vek4.ABC.Buffer.h"
#include "Vek4.Basic.MusicFont.h"
#include "Vek4.Buffer.SimpleBuffer.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

void BM_PageModel_FullRebuild(benchmark::State &state) {
    Bench_EnsureFonts();
    const QString text =
        Bench_GeneratedSong(int(state.range(0)), QStringLiteral("Expression = {J=96}Allegro\r"));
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
BENCHMARK(BM_PageModel_FullRebuild)->Arg(72)->Arg(720)->Unit(benchmark::kMillisecond);

void BM_PageModel_LayoutOnly(benchmark::State &state) {
    Bench_EnsureFonts();
    const QString text = Bench_GeneratedSong(20 * 12, QStringLiteral("Expression = {J=96}Allegro\r"));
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
    state.counters["pages"] = model.GetPagesCount();
}
BENCHMARK(BM_PageModel_LayoutOnly)->Unit(benchmark::kMillisecond);

// The text with the first note digit of the middle line of its voice turned from 3 to 5 or back.
QString WithMiddleNoteChanged(const QString &AText) {
    const qsizetype Voice = AText.indexOf(QStringLiteral(".Voice\r"));
    const qsizetype Words = AText.indexOf(QStringLiteral(".Words\r"));
    qsizetype At = AText.indexOf(QLatin1Char('\r'), Voice + (Words - Voice) / 2) + 1;
    while (At < Words && AText[At] != u'3' && AText[At] != u'5')
        ++At;
    QString Result = AText;
    Result[At] = AText[At] == u'3' ? u'5' : u'3';
    return Result;
}

void BM_PageModel_Rebuild_OneEdit(benchmark::State &state) {
    const QString Texts[2] = {Bench_SongOfPages(int32_t(state.range(0))), WithMiddleNoteChanged(Texts[0])};
    TKtGraphics g;
    g.SetPageUnit(UnitMillimeter);
    TVek4DestGraphicsScope scope(&g);
    auto buffer = std::make_unique<TVek4ABCBuffer>(Texts[0]);
    auto model = std::make_unique<TVek4SimpleBuffer>(*buffer);
    int n = 0;
    for (auto _ : state) {
        // The editor's order: the new text is parsed, the new model built over the old one (taking over
        // what did not change), the old pair freed later.
        auto NewBuffer = std::make_unique<TVek4ABCBuffer>(Texts[++n % 2]);
        auto NewModel =
            std::make_unique<TVek4SimpleBuffer>(*NewBuffer, TVek4SimpleBuffer::TRequestHMIDocOptionsHandler(),
                                                TVek4SimpleBuffer::TStepTimeObserver(), model.get());
        benchmark::DoNotOptimize(NewModel.get());
        state.PauseTiming();
        model = std::move(NewModel);
        buffer = std::move(NewBuffer);
        state.ResumeTiming();
    }
    state.counters["pages"] = model->GetPagesCount();
    state.counters["basic_symbols"] = model->Basic_GetCount();
    state.counters["attach_symbols"] = model->Attach_GetCount();
    state.counters["time_per_basic_symbol"] =
        benchmark::Counter(double(model->Basic_GetCount()),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PageModel_Rebuild_OneEdit)->Arg(4)->Arg(40)->Unit(benchmark::kMillisecond);

// The text with " 5" typed after the first note digit of the middle line of its voice.
QString WithMiddleNoteTyped(const QString &AText) {
    const QString Changed = WithMiddleNoteChanged(AText);
    qsizetype At = 0;
    while (Changed[At] == AText[At])
        ++At;
    return QString(AText).insert(At + 1, QStringLiteral(" 5"));
}

void PageModel_RebuildFromPrevious(benchmark::State &state, const QString (&Texts)[2]) {
    TKtGraphics g;
    g.SetPageUnit(UnitMillimeter);
    TVek4DestGraphicsScope scope(&g);
    auto buffer = std::make_unique<TVek4ABCBuffer>(Texts[0]);
    auto model = std::make_unique<TVek4SimpleBuffer>(*buffer);
    int n = 0, FromPrevious = 0;
    for (auto _ : state) {
        auto NewBuffer = TVek4ABCBuffer::CreateAfterEdit(*buffer, Texts[++n % 2]);
        auto NewModel =
            std::make_unique<TVek4SimpleBuffer>(*NewBuffer, TVek4SimpleBuffer::TRequestHMIDocOptionsHandler(),
                                                TVek4SimpleBuffer::TStepTimeObserver(), model.get());
        benchmark::DoNotOptimize(NewModel.get());
        state.PauseTiming();
        FromPrevious += NewBuffer->IsReadFromPrevious();
        model = std::move(NewModel);
        buffer = std::move(NewBuffer);
        state.ResumeTiming();
    }
    state.counters["pages"] = model->GetPagesCount();
    state.counters["from_previous"] = double(FromPrevious) / std::max(n, 1);
}

void BM_PageModel_Rebuild_OneEdit_FromPrevious(benchmark::State &state) {
    const QString Song = Bench_SongOfPages(int32_t(state.range(0)));
    const QString Texts[2] = {Song, WithMiddleNoteChanged(Song)};
    PageModel_RebuildFromPrevious(state, Texts);
}
BENCHMARK(BM_PageModel_Rebuild_OneEdit_FromPrevious)->Arg(4)->Arg(40)->Unit(benchmark::kMillisecond);

void BM_PageModel_Rebuild_OneKey_FromPrevious(benchmark::State &state) {
    const QString Song = Bench_SongOfPages(int32_t(state.range(0)));
    const QString Texts[2] = {Song, WithMiddleNoteTyped(Song)};
    PageModel_RebuildFromPrevious(state, Texts);
}
BENCHMARK(BM_PageModel_Rebuild_OneKey_FromPrevious)->Arg(4)->Arg(40)->Unit(benchmark::kMillisecond);

void PageModel_RulesCheck(benchmark::State &state, bool bForOnlineCheck) {
    const QString Text = Bench_SongOfPages(int32_t(state.range(0)));
    TKtGraphics g;
    g.SetPageUnit(UnitMillimeter);
    TVek4DestGraphicsScope scope(&g);
    TVek4ABCBuffer Buffer(Text);
    TVek4SimpleBuffer Model(Buffer);
    QString Summary;
    for (auto _ : state) {
        if (bForOnlineCheck)
            Model.RulesCheck(true);
        else
            benchmark::DoNotOptimize(Model.RulesCheck_Full(Summary));
    }
    state.counters["pages"] = Model.GetPagesCount();
}
void BM_PageModel_RulesCheck_Online(benchmark::State &state) {
    PageModel_RulesCheck(state, true);
}
void BM_PageModel_RulesCheck_Full(benchmark::State &state) {
    PageModel_RulesCheck(state, false);
}
BENCHMARK(BM_PageModel_RulesCheck_Online)->Arg(40)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PageModel_RulesCheck_Full)->Arg(40)->Unit(benchmark::kMillisecond);

} // namespace
