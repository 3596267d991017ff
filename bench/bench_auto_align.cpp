// Temporary voices that follow their host notes over a long song: the song of Bench_SongOfPages with a
// voice of three notes on the first note of every line, every second one marked to align itself.
//   ProcessAutoAlign_AttachBranches/PAGES: the layout step that aligns them, on the built model of 4 and
//     40 pages (it rebuilds each aligned voice, so it grows with their number and nothing else).
#include "BenchSongPages.h"
#include "MyUtils.GDIPlus.Surface.h"
#include "Vek4.ABC.Buffer.h"
#include "Vek4.Buffer.SimpleBuffer.h"
#include "Vek4.Symbol.AttachBranch.h"

#include <benchmark/benchmark.h>

#include <cstring>

namespace {

QString SongWithVoicePerLine(int32_t APages) {
    const QString Song = Bench_SongOfPages(APages);
    TVek4ABCBuffer Buffer(Song);
    const TVek4SimpleBuffer Model(Buffer);
    QStringList Items;
    for (int32_t l = 0; l < Model.Line_GetCount(); ++l) {
        const TKtRange R = Model.Line_GetBasicIndexRange_NoReturn(l);
        const int32_t Note = R.IsInvalidOrEmpty() ? -1 : Model.Basic_FindFirstNote(R);
        if (Note < 0) continue;
        TrecVek4Meter Meter;
        int32_t Eighths = 0;
        Model.GetInitMeterAndInitBeatPosForAddAttachBranch_FromBasicIndex(Note, Meter, Eighths);
        Items << QStringLiteral("Branch%1(0.00,-3.00) = %2, %3, %4, %5, {5 6_ 7_ 1'}, {}")
                     .arg(Model.GetAbsHorzLocationFromBasicIndex_BarlineAndNote(Note).ToABCText(),
                          QLatin1String(l % 2 ? "True" : "False"))
                     .arg(Meter.FenZi)
                     .arg(Meter.FenMu)
                     .arg(Eighths);
    }
    return ABC_ApplyReplaceItems(Song, Buffer.SectionAttachments_AddItems(Items));
}

void BM_ProcessAutoAlign_AttachBranches(benchmark::State &state) {
    const QString Text = SongWithVoicePerLine(int32_t(state.range(0)));
    TKtGraphics g;
    g.SetPageUnit(UnitMillimeter);
    TVek4DestGraphicsScope scope(&g);
    TVek4ABCBuffer Buffer(Text);
    TVek4SimpleBuffer Model(Buffer);
    void (*Step)(TVek4SimpleBuffer &) = nullptr;
    for (const auto &S : TVek4SimpleBuffer::LayoutSteps())
        if (std::strcmp(S.Name, "ProcessAutoAlign_AttachBranches") == 0) Step = S.Run;
    if (!Step) {
        state.SkipWithError("no such layout step");
        return;
    }
    for (auto _ : state)
        Step(Model);
    int32_t Voices = 0, Aligned = 0;
    for (int32_t a = 0; a < Model.Attach_GetCount(); ++a) {
        if (!Model.Attach_IsAttachBranch(a)) continue;
        ++Voices;
        const auto *B = static_cast<const TVek4SymbolAttachBranch *>(Model.Attach_GetSymbol(a));
        Aligned += B->GetSymbolRec().AutoAlignInfo.IsEmpty() ? 0 : 1;
    }
    state.counters["pages"] = Model.GetPagesCount();
    state.counters["voices"] = Voices;
    state.counters["aligned"] = Aligned;
}
BENCHMARK(BM_ProcessAutoAlign_AttachBranches)->Arg(4)->Arg(40)->Unit(benchmark::kMillisecond);

} // namespace
