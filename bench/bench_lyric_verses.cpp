// F8 on the 40-page song with four verses: a verse of eight syllables added at a note in the middle of the
// song, from the key to the rebuilt model (the hint and the verse editor confirmed at once, the plan, the
// replacement, the rebuild and the undo snapshot), and beside it the rebuild of the same song alone, so that
// what the command costs beyond the rebuild is the difference. As in the editor, the old model is freed
// after the key and not timed.
#include "BenchEditorHost.h"
#include "BenchSongPages.h"
#include "MyUtils.GDIPlus.Surface.h"
#include "Vek4.Edit.CommandTable.h"
#include "Vek4.Edit.Commands.h"
#include "Vek4.Edit.KeyMap.h"
#include "MyUtils.Keyboard.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// The 40-page song with its two verses sung again as verses 3 and 4.
QString SongWithFourVerses() {
    const QString Song = Bench_SongOfPages(40);
    QString Extra;
    for (const QString &Line : Song.split(QLatin1Char('\r')))
        if (Line.startsWith(QStringLiteral("W1")) || Line.startsWith(QStringLiteral("W2")))
            Extra += QStringLiteral("W") + QChar(Line[1].unicode() + 2) + Line.mid(2) + QLatin1Char('\r');
    QString Text = Song;
    return Text.replace(QStringLiteral(".Words\r"), QStringLiteral(".Words\r") + Extra);
}

void BM_LyricVerses_F8_KeyToRebuiltModel(benchmark::State &state) {
    const QString text = SongWithFourVerses();
    TKtGraphics g;
    g.SetPageUnit(UnitMillimeter);
    TVek4DestGraphicsScope scope(&g);
    TBenchEditorHost Host(text);
    Host.bHintsYes = true;
    Host.LyricVerseDialog = [](TrecVek4FormInfo_EditLyricVerse &AInfo) {
        AInfo.Value.ABCText_Lyrics = QStringLiteral("江 水 流 春 去 欲 尽 时");
        return true;
    };
    int32_t pages = 0, verses = 0;
    bool bAdded = false;
    for (auto _ : state) {
        state.PauseTiming();
        Host.SetText(text);
        {
            TVek4EditCommands Commands(Host);
            TVek4CommandTable Table(Host);
            TVek4KeyMap Keys(Commands, Table, [] { return wapScore; });
            Commands.FillCommandTable(Table);
            TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
            TrecVek4Selection Caret;
            Caret.InitializeToEmpty(M->Basic_FindNextNote(M->Basic_GetCount() / 2), false);
            Host.SetSelection(Caret);
            state.ResumeTiming();
            uint16_t Key = VK_F1 + 7;
            bAdded = Keys.FormKeyDown(Key, TShiftState{});
            state.PauseTiming();
            pages = Host.GetSimpleBuffer()->GetPagesCount();
            verses = Host.GetSimpleBuffer()->Lyric_GetVerseBufferCount();
        }
        Host.FreeRetired();
        state.ResumeTiming();
    }
    if (!bAdded) state.SkipWithError("F8 added no verse");
    state.counters["pages"] = pages;
    state.counters["verses"] = verses;
}
BENCHMARK(BM_LyricVerses_F8_KeyToRebuiltModel)->Unit(benchmark::kMillisecond);

void BM_LyricVerses_RebuildAlone(benchmark::State &state) {
    const QString text = SongWithFourVerses();
    TKtGraphics g;
    g.SetPageUnit(UnitMillimeter);
    TVek4DestGraphicsScope scope(&g);
    TBenchEditorHost Host(text);
    for (auto _ : state) {
        Host.Redraw(false);
        state.PauseTiming();
        Host.FreeRetired();
        state.ResumeTiming();
    }
    state.counters["pages"] = Host.GetSimpleBuffer()->GetPagesCount();
}
BENCHMARK(BM_LyricVerses_RebuildAlone)->Unit(benchmark::kMillisecond);

} // namespace
