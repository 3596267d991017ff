// Joining a verse typed line by line: the generated song of 10, 20 and 40 pages with its first verse
// written as one entry per line (about 120 entries at 40 pages), and the plan that joins the entries of
// every verse number over the whole song. The plan alone, on the built model.
#include "BenchSongPages.h"
#include "MyUtils.GDIPlus.Surface.h"
#include "Vek4.ABC.Buffer.h"
#include "Vek4.ABC.SectionLyrics.h"
#include "Vek4.Buffer.SimpleBuffer.LyricSyllables.h"
#include "Vek4.Buffer.SimpleBuffer.h"

#include <benchmark/benchmark.h>

namespace {

// The song with verse 1 split at every line: each line's syllables start an entry of their own, located
// by the note-index form.
QString SongWithVersePieces(int32_t APages, int32_t &AEntries) {
    const QString Song = Bench_SongOfPages(APages);
    TVek4ABCBuffer Buffer(Song);
    const TVek4SimpleBuffer Model(Buffer);
    const TrecVek4ABCParseInfo_Lyrics_Verse *V = Model.Lyric_GetVerseBufferPtrFromVerseBufferIndex(0);
    QString Pieces;
    AEntries = 0;
    for (int32_t L = 0; V && L < Model.Line_GetCount(); ++L) {
        TKtRange InVerse, Attach, Basic;
        if (!Model.Lyric_GetRangeInfo_FromVerseBufferIndexAndLineIndex(0, L, InVerse, Attach, Basic) ||
            InVerse.IsInvalidOrEmpty())
            continue;
        Pieces += QStringLiteral("W1@1,%1:").arg(Model.Lyrics_GetNoteIndex(Basic.StartIndex) + 1);
        for (int32_t i = InVerse.StartIndex; i <= InVerse.GetEndIndex(); ++i)
            Pieces += QLatin1Char(' ') + V->LyricsArray[size_t(i)].ToABCText(false, false).trimmed();
        Pieces += QLatin1Char('\r');
        ++AEntries;
    }
    const qsizetype From = Song.indexOf(QStringLiteral("\rW1: ")) + 1;
    const qsizetype To = Song.indexOf(QLatin1Char('\r'), From) + 1;
    return Song.left(From) + Pieces + Song.mid(To);
}

// The notes the syllables of verse buffer entry 0 stand on.
std::vector<int32_t> NotesOfFirstVerse(const TVek4SimpleBuffer &AModel) {
    std::vector<int32_t> Notes;
    const TKtRange A = AModel.Lyric_GetAttachIndexRangeFromVerseBufferIndex(0);
    for (int32_t a = A.StartIndex; A.IsNonEmpty() && a <= A.GetEndIndex(); ++a)
        Notes.push_back(AModel.Attach_GetBasicIndex(a));
    return Notes;
}

void BM_MergeVersePieces_Plan(benchmark::State &state) {
    Bench_EnsureFonts();
    TKtGraphics g;
    g.SetPageUnit(UnitMillimeter);
    TVek4DestGraphicsScope scope(&g);
    int32_t Entries = 0;
    TVek4ABCBuffer Buffer(SongWithVersePieces(int32_t(state.range(0)), Entries));
    const TVek4SimpleBuffer Model(Buffer);
    const TKtRange All = TKtRange::Create(0, Model.Basic_GetCount());
    bool bMerged = false;
    size_t Items = 0;
    for (auto _ : state) {
        TVek4ABCTextReplaceItems Plan;
        bMerged = CanMergeAllVerses_Range(Model, Plan, All);
        Items = Plan.size();
        benchmark::DoNotOptimize(Plan.data());
    }
    if (!bMerged) state.SkipWithError("the entries did not join");
    // The joined verse sings on the notes the whole verse of the generated song sings on.
    TVek4ABCTextReplaceItems Plan;
    CanMergeAllVerses_Range(Model, Plan, All);
    TVek4ABCBuffer Joined(ABC_ApplyReplaceItems(Buffer.GetABCText(), Plan));
    TVek4ABCBuffer Whole(Bench_SongOfPages(int32_t(state.range(0))));
    if (NotesOfFirstVerse(TVek4SimpleBuffer(Joined)) != NotesOfFirstVerse(TVek4SimpleBuffer(Whole)))
        state.SkipWithError("the joined verse sings on other notes");
    state.counters["entries"] = Entries;
    state.counters["items"] = double(Items);
    state.counters["pages"] = Model.GetPagesCount();
}
BENCHMARK(BM_MergeVersePieces_Plan)->Arg(10)->Arg(20)->Arg(40)->Unit(benchmark::kMillisecond);

} // namespace
