// The internal clipboard on long songs: taking 20 pages of the 40-page song onto the clipboard (the
// extraction alone, on the built model), and Ctrl+V of 20 pages with their attachments and both verses
// into the middle of the 40-page song, from the key to the rebuilt model (plan, replacement, rebuild and
// undo snapshot), the lyric question answered Yes. As in the editor, the old model is freed after the key
// and not timed.
#include "BenchEditorHost.h"
#include "BenchSong.h"
#include "BenchSongPages.h"
#include "MyUtils.GDIPlus.Surface.h"
#include "Vek4.ABC.Buffer.h"
#include "Vek4.Basic.MusicFont.h"
#include "Vek4.Buffer.SimpleBuffer.ClipBoard.h"
#include "Vek4.Buffer.SimpleBuffer.h"
#include "Vek4.Edit.CommandTable.h"
#include "Vek4.Edit.Commands.h"
#include "Vek4.Edit.KeyMap.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// The symbols of the first APages pages of the model.
TKtRange FirstPages(const TVek4SimpleBuffer &M, int32_t APages) {
    int32_t Last = 0;
    while (Last + 1 < M.Basic_GetCount() && M.GetPageIndexFromBasicIndex(Last + 1) < APages)
        ++Last;
    return TKtRange::Create2(0, Last);
}

void BM_ClipBoard_Extract20Pages(benchmark::State &state) {
    const QString text = Bench_SongOfPages(40);
    TKtGraphics g;
    g.SetPageUnit(UnitMillimeter);
    TVek4DestGraphicsScope scope(&g);
    TVek4ABCBuffer Buffer(text);
    TVek4SimpleBuffer Model(Buffer);
    const TKtRange Range = FirstPages(Model, 20);
    TrecVek4ClipBoardData_StandardMode Clip;
    for (auto _ : state) {
        _ExtractClipBoardDataFromBasicIndexRange(Model, Range, Clip);
        benchmark::DoNotOptimize(Clip);
    }
    state.counters["symbols"] = Clip.BasicSymbolCount;
    state.counters["attachments"] = double(Clip.AttachmentsInfoArray.size());
}
BENCHMARK(BM_ClipBoard_Extract20Pages)->Unit(benchmark::kMillisecond);

void BM_ClipBoard_Paste20Pages_KeyToRebuiltModel(benchmark::State &state) {
    TKtGraphics g;
    g.SetPageUnit(UnitMillimeter);
    TVek4DestGraphicsScope scope(&g);
    // The whole 20-page song on the clipboard, so that both of its verses lie inside the run.
    TrecVek4ClipBoardData_StandardMode Clip;
    {
        const QString Twenty = Bench_SongOfPages(20);
        TVek4ABCBuffer Buffer(Twenty);
        TVek4SimpleBuffer Model(Buffer);
        _ExtractClipBoardDataFromBasicIndexRange(Model, TKtRange::Create(0, Model.Basic_GetCount()), Clip);
    }
    const QString text = Bench_SongOfPages(40);
    TBenchEditorHost Host(text);
    int32_t pages = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Host.SetText(text);
        {
            TVek4EditCommands Commands(Host);
            TVek4CommandTable Table(Host);
            TVek4KeyMap Keys(Commands, Table, [] { return wapScore; });
            Commands.FillCommandTable(Table);
            TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
            M->InternalStatus.ClipBoardData_StandardMode = Clip;
            TrecVek4Selection Caret;
            Caret.InitializeToEmpty(M->Basic_GetCount() / 2, false);
            Host.SetSelection(Caret);
            state.ResumeTiming();
            uint16_t Key = 'V';
            benchmark::DoNotOptimize(Keys.FormKeyDown(Key, TShiftState{ssCtrl}));
            state.PauseTiming();
            pages = Host.GetSimpleBuffer()->GetPagesCount();
        }
        Host.FreeRetired();
        state.ResumeTiming();
    }
    state.counters["pages"] = pages;
    state.counters["verses"] = double(Clip.LyricsInfoArray.size());
}
BENCHMARK(BM_ClipBoard_Paste20Pages_KeyToRebuiltModel)->Unit(benchmark::kMillisecond);

} // namespace
