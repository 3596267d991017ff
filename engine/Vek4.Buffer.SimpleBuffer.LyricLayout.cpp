// Lyric placement and underline connections: room between syllables before the lines are cut, the
// lyric rows below each line once the lines are known (compound verses that split or join on a line
// stand centred among the verse lines), and for drawing the underlines joined across notes and the
// extension lines joined across syllables. The rules themselves are the row rules a temporary voice
// shares (Vek4.Symbol.RowLayout).

#include "Vek4.Buffer.SimpleBuffer.h"

#include "MyUtils.LookAhead.h"
#include "Vek4.ABC.SectionLyrics.h"
#include "Vek4.Basic.DocOptions.h"
#include "Vek4.Symbol.RowLayout.h"

#include <algorithm>

// ---------------------------------------------------------------------------------------------------
// Room for lyrics

bool TVek4SimpleBuffer::Lyric_CheckAllOcupy() {
    return Row_Lyric_CheckAllOcupy(BasicBuffer, AttachBuffer);
}

bool TVek4SimpleBuffer::_Lyric_CheckOcupy(int32_t ABasicIndexFrom_WithLyric,
                                          int32_t &ABasicIndexNext_WithLyric, float &Delta_AW) const {
    return Row_Lyric_CheckOcupy(BasicBuffer, AttachBuffer, ABasicIndexFrom_WithLyric,
                                ABasicIndexNext_WithLyric, Delta_AW);
}

// ---------------------------------------------------------------------------------------------------
// Lyric rows

void TVek4SimpleBuffer::AdjustLyricsVertPos() {
    const float Spacing = DocOptions().GetLyricTextLineTotalSpacing();
    auto VerseLocked = [this](int32_t AVerse) {
        const TrecVek4ABCParseInfo_Lyrics_Verse *V = Lyric_GetVerseBufferPtrFromVerseBufferIndex(AVerse);
        return V && V->VersePrefix.Value.VertInfo.bLockVertLocation;
    };
    // Each verse's line, worked out once for its many syllables.
    std::vector<float> VerseLines(size_t(std::max(0, Lyric_GetVerseBufferCount())));
    for (size_t v = 0; v < VerseLines.size(); ++v)
        VerseLines[v] =
            Spacing *
            Lyric_GetVerseBufferPtrFromVerseBufferIndex(int32_t(v))->VersePrefix.Value.GetRealVertLocation();
    // The verse line of a syllable: 0 for a symbol that is no syllable of the words.
    auto VerseLineOf = [this, &VerseLines](int32_t a, const TVek4Symbol &L) {
        const TrecVek4CalcInfo_SymboABCTextInfo &Info = L.CalcInfo.SymbolABCTextInfo;
        if (Attach_GetSymbolType(a) != sbstLyric || Info.aType != spwabtSectionLyrics) return 0.0f;
        const int32_t v = Info.SectionLyrics_VerseBufferIndex();
        return v >= 0 && v < int32_t(VerseLines.size()) ? VerseLines[size_t(v)] : 0.0f;
    };
    // Every lyric of the symbol stands AOffset below its own verse line (where the build put it), and the
    // symbol's lyric bounds move with them; all of a symbol's lyrics move alike.
    auto Place = [&](TVek4Symbol &AHost, float AOffset) {
        // A symbol without lyrics has nothing to move (and no lyric group to make).
        if (AHost.CalcInfo.AttachmentsInfo().Lyrics.AttachIndexArray.empty()) return;
        TrecVek4CalcInfo_AttachmentsInfoItem &Lyrics = AHost.CalcInfo.AttachmentsInfo_Write().Lyrics;
        bool bFirst = true;
        float Shift = 0;
        for (int32_t a : Lyrics.AttachIndexArray) {
            TVek4Symbol *L = Attach_GetSymbol(a);
            if (!L) continue;
            const float VerseLine = VerseLineOf(a, *L);
            TGPPointF &P = L->CalcInfo.InfoWhenAsAttachSymbol.AttachPosxxx;
            if (bFirst) Shift = VerseLine + AOffset - float(P.y());
            bFirst = false;
            P.setY(VerseLine + AOffset);
        }
        Lyrics.Bounds.MyOffsetY(Shift);
    };
    // Hints ahead of the walk, where on a long song nothing is in the cache: a symbol's lyric group pointer
    // and its syllables (found from the chains and the kinds by index without reading any symbol), and
    // nearer the group itself (its pointer has come in by then). A symbol's work here is far shorter than
    // a read from memory, so the hints must go well ahead.
    const int32_t BasicCount = Basic_GetCount();
    auto PrefetchAhead = [this, BasicCount](int32_t i) {
        if (i + KtLookAhead::LyricRowsGroups < BasicCount)
            BasicBuffer[size_t(i + KtLookAhead::LyricRowsGroups)]->CalcInfo.PrefetchLyricsGroup();
        const int32_t Far = i + KtLookAhead::LyricRows;
        if (Far >= BasicCount) return;
        BasicBuffer[size_t(Far)]->CalcInfo.PrefetchAttachmentsInfoPtr();
        for (int32_t a : Attach_OfHost(Far))
            if (Attach_GetSymbolType(a) == sbstLyric) AttachBuffer[size_t(a)]->PrefetchAttachOffset();
    };

    for (int32_t l = 0; l < Line_GetCount(); ++l) {
        TrecVek4LineInfoItem &Line = LineInfoArray[size_t(l)];
        Line.LyricVerseBufferIndex_RelocatedCompoundVerse_CompoundToSplit = -1;
        Line.LyricVerseBufferIndex_RelocatedCompoundVerse_SplitToCompound = -1;
        const TKtRange R = Line.BasicIndexRange;
        if (!Basic_CheckIndex(R) || Lyric_FindBasicIndexWithLyric(R, false) < 0) continue;

        // A compound verse sung before the note where the separate verses start.
        TKtRange SplitSpan = TKtRange::Invalid();
        float ds = 0;
        int32_t cv = -1;
        const int32_t b = Lyric_FindBasicIndexPosForVerseSplit(l, cv);
        if (b >= 0 && !VerseLocked(cv)) {
            const std::vector<int32_t> Starting = Lyric_GetVerseArrayFromStartNote(b);
            if (std::none_of(Starting.begin(), Starting.end(), VerseLocked)) {
                Line.LyricVerseBufferIndex_RelocatedCompoundVerse_CompoundToSplit = cv;
                Lyric_GetCompoundVerseRelocate_Line_CompoundToSplit(l, ds);
                const TKtRange V = Lyric_GetBasicIndexRangeFromVerseBufferIndex(cv);
                SplitSpan = TKtRange::Create2(std::max(R.StartIndex, V.StartIndex), b - 1);
            }
        }
        // A compound verse sung after the separate verses end.
        TKtRange CompoundSpan = TKtRange::Invalid();
        float dc = 0;
        int32_t cv2 = -1;
        const int32_t d = Lyric_FindBasicIndexPosForVerseCompound(l, cv2);
        if (d >= 0 && !VerseLocked(cv2)) {
            Line.LyricVerseBufferIndex_RelocatedCompoundVerse_SplitToCompound = cv2;
            Lyric_GetCompoundVerseRelocate_Line_SplitToCompound(l, dc);
            const TKtRange V = Lyric_GetBasicIndexRangeFromVerseBufferIndex(cv2);
            CompoundSpan = TKtRange::Create2(d, std::min(V.GetEndIndex(), R.GetEndIndex()));
        }

        for (int32_t i = R.StartIndex; i <= R.GetEndIndex(); ++i) {
            PrefetchAhead(i);
            TVek4Symbol *S = Basic_GetSymbol(i);
            if (!S->WithLyric()) continue;
            // Only a lone syllable in a span is the compound verse's; a note with several syllables there
            // keeps its rows below the line like every other note, so none is drawn across the notes.
            float Offset = Line.VertOffset_FirstLyricLine;
            if (S->CalcInfo.AttachmentsInfo().Lyrics.AttachIndexArray.size() == 1) {
                if (SplitSpan.IsNonEmpty() && SplitSpan.Include(i))
                    Offset = ds;
                else if (CompoundSpan.IsNonEmpty() && CompoundSpan.Include(i))
                    Offset = dc;
            }
            Place(*S, Offset);
        }
    }
}

// ---------------------------------------------------------------------------------------------------
// Underlines joined across notes and syllables

void TVek4SimpleBuffer::_UnderlineConnect_Update(const TKtRange &ABasicIndexRange) {
    Row_UnderlineConnect_Update(BasicBuffer, ABasicIndexRange);
}

TKtRangeArray
TVek4SimpleBuffer::_UnderlineConnect_GetInfoArray_Notes(const TKtRange &ABasicIndexRange) const {
    return Row_UnderlineConnect_GetInfoArray(BasicBuffer, ABasicIndexRange);
}

std::vector<TGPRectF>
TVek4SimpleBuffer::_UnderlineConnect_GetRectArray_Notes(const TKtRange &ABasicIndexRange) const {
    return Row_UnderlineConnect_GetRectArray(BasicBuffer, ABasicIndexRange);
}

std::vector<TGPRectF>
TVek4SimpleBuffer::_UnderlineConnect_GetRectArray_Lyrics(const TKtRange &ABasicIndexRange,
                                                         std::optional<TKtRange> *ALyricRunMemo) const {
    // The range's own syllables, from its notes' attachments: a line is drawn without a walk over every
    // syllable of the song.
    std::vector<int32_t> Hosted;
    const int32_t First = std::max(0, ABasicIndexRange.StartIndex);
    const int32_t Last = std::min(Basic_GetLast(), ABasicIndexRange.GetEndIndex());
    for (int32_t b = First; ABasicIndexRange.IsNonEmpty() && b <= Last; ++b)
        for (int32_t a : BasicBuffer[size_t(b)]->CalcInfo.AttachmentsInfo().Lyrics.AttachIndexArray)
            Hosted.push_back(a);
    if (Hosted.empty()) return {};
    std::sort(Hosted.begin(), Hosted.end());
    // Finding the run of lyric symbols walks the attach buffer: a drawing of many lines finds it once.
    std::optional<TKtRange> Run;
    std::optional<TKtRange> &Memo = ALyricRunMemo ? *ALyricRunMemo : Run;
    if (!Memo) Memo = Lyric_GetAttachIndexRange();
    return Row_UnderlineConnect_GetRectArray_Lyrics(BasicBuffer, AttachBuffer, *Memo, ABasicIndexRange, &Hosted);
}
