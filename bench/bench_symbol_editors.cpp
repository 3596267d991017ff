// Opening the editor of a symbol by a double click on the last page of a long song: finding the symbol,
// filling the editor's record and asking its edit command whether it could change it. The editor itself
// is cancelled at once (a host without forms), so its own start is not counted.
//   DblClick_AttachText/PAGES: an attached text on the first note of the last measure.
//   DblClick_Barline/PAGES: the last measure's closing barline.
#include "BenchEditorHost.h"
#include "BenchSongPages.h"
#include "MyUtils.GDIPlus.Surface.h"
#include "Vek4.ABC.Buffer.h"
#include "Vek4.Buffer.SimpleBuffer.h"
#include "Vek4.Edit.Commands.h"

#include <benchmark/benchmark.h>

namespace {

QString SongWithLastText(int32_t APages) {
    const QString Song = Bench_SongOfPages(APages);
    TVek4ABCBuffer Buffer(Song);
    const TVek4SimpleBuffer Model(Buffer);
    const int32_t Note = Model.Measure_GetFirstNote(Model.Measure_GetCount() - 1);
    const QString Item =
        QStringLiteral("Text%1(0.00,-2.50) = Default, abc, {}, [U], $FF0000FF, False, False")
            .arg(Model.GetAbsHorzLocationFromBasicIndex_BarlineAndNoteOrBasicIndex(Note).ToABCText());
    return ABC_ApplyReplaceItems(Song, Buffer.SectionAttachments_AddItems({Item}));
}

template <typename TFind, typename TOpen>
void RunDblClick(benchmark::State &state, const TFind &AFind, const TOpen &AOpen) {
    TKtGraphics g;
    g.SetPageUnit(UnitMillimeter);
    TVek4DestGraphicsScope scope(&g);
    TBenchEditorHost Host(SongWithLastText(int32_t(state.range(0))));
    TVek4EditCommands Commands(Host);
    const int32_t Index = AFind(*Host.GetSimpleBuffer());
    if (Index < 0) {
        state.SkipWithError("no symbol");
        return;
    }
    // The editor must be one that opens: its check passes.
    if (!AOpen(Commands, Index, true)) {
        state.SkipWithError("the editor would not open");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(AOpen(Commands, Index, false));
    state.counters["pages"] = Host.GetSimpleBuffer()->GetPagesCount();
}

void BM_DblClick_AttachText(benchmark::State &state) {
    RunDblClick(
        state,
        [](const TVek4SimpleBuffer &M) {
            for (int32_t a = M.Attach_GetCount() - 1; a >= 0; --a)
                if (M.Attach_GetSymbolType(a) == sbstAttachText) return a;
            return -1;
        },
        [](TVek4EditCommands &C, int32_t I, bool c) {
            return C.Operation_DblClick_AttachText(I, TShiftState(), c);
        });
}

void BM_DblClick_Barline(benchmark::State &state) {
    RunDblClick(
        state,
        [](const TVek4SimpleBuffer &M) {
            for (int32_t b = M.Basic_GetLast(); b >= 0; --b)
                if (M.Basic_IsBarline(b)) return b;
            return -1;
        },
        [](TVek4EditCommands &C, int32_t I, bool c) { return C.Operation_DblClick_Barline(I, c); });
}

} // namespace

BENCHMARK(BM_DblClick_AttachText)->Arg(4)->Arg(40)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DblClick_Barline)->Arg(4)->Arg(40)->Unit(benchmark::kMicrosecond);
