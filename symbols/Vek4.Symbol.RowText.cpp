/*
 * Turns a symbol of a row into positions in the voice text. A symbol leads through its voice
 * buffer index to its parse item, and the item's tokens give the ranges of its parts; a missing
 * part is answered by an empty range beside a part that is there. For arcs, the lookup goes from
 * an attach index or a pair of basic indexes to the arc's entry, and from there to the marks at
 * its first and last note. The deletion functions at the end combine both. Everything here only
 * reads the view, so the parse items must still match the text when the ranges are used.
 */
#include "Vek4.Symbol.RowText.h"

#include "Vek4.Symbol.ArcIndex.h"

#include <algorithm>

namespace {
// A negative position stays cleared, so a failed lookup cannot turn into an insertion at the start
// of the text.
TKtRange EmptyAt(int32_t APos) {
    return APos >= 0 ? TKtRange::Create(APos, 0) : TKtRange::Invalid();
}
// The insertion point right behind a range / at its start.
TKtRange After(const TKtRange &R) {
    // A range at 5 of length 3 gives the empty range at 8. A cleared range stays cleared.
    return R.IsValid() ? EmptyAt(R.StartIndex + R.Length) : TKtRange::Invalid();
}
TKtRange Before(const TKtRange &R) {
    return R.IsValid() ? EmptyAt(R.StartIndex) : TKtRange::Invalid();
}
// Both the cleared range and an insertion point count as not found here, since neither covers any
// text.
bool Found(const TKtRange &R) {
    return R.IsNonEmpty();
}
// The side without text is dropped before merging, so an insertion point or a cleared range never
// takes part in the merge. With neither found, the answer is B as it came.
TKtRange MergeFound(const TKtRange &A, const TKtRange &B) {
    if (!Found(A)) return B;
    if (!Found(B)) return A;
    return TKtRange::Merge(A, B);
}

// The buffer index has a meaning only for symbols whose text info is of the section voice type, so
// the type is tested before the index is read. An index outside the items gives null. The pointer
// is borrowed: the view's items own what it points to.
const TrecVek4ABCParseInfo_SymbolHeader *ParseItemOf(const IVek4RowView &View, const TVek4Symbol *ASymbol) {
    if (!ASymbol || ASymbol->CalcInfo.SymbolABCTextInfo.aType != spwabtSectionVoice) return nullptr;
    const std::span<const PVek4ABCParseInfo_SymbolHeader> Items = View.Row_ParseItems();
    const int32_t i = ASymbol->CalcInfo.SymbolABCTextInfo.SectionVoice_BufferIndex();
    return i >= 0 && i < int32_t(Items.size()) ? Items[size_t(i)].get() : nullptr;
}

bool IsNote(const TVek4Symbol *S) {
    return S && S->SymbolType() == sbstNote;
}
} // namespace

// ---------------------------------------------------------------------------------------------------
// Basic symbols

TKtRange GetABCTextRangeFromBasicSymbol(const IVek4RowView &View, const TVek4Symbol *ASymbol) {
    const TrecVek4ABCParseInfo_SymbolHeader *P = ParseItemOf(View, ASymbol);
    return P ? P->ABCTextRange : TKtRange::Invalid();
}

TKtRange GetABCTextRangeFromBasicSymbolAndTokenType(const IVek4RowView &View, const TVek4Symbol *ABasicSymbol,
                                                    TVek4ABCTokenType ATokenType) {
    const TrecVek4ABCParseInfo_SymbolHeader *P = ParseItemOf(View, ABasicSymbol);
    TKtRange R = TKtRange::Invalid();
    // The cleared range is returned explicitly on failure, so nothing depends on what the failed
    // search left in R.
    if (!P || ATokenType == ttUnknown || !ABC_TokenItems_GetRange(P->TokenItems, ATokenType, R))
        return TKtRange::Invalid();
    return R;
}

TKtRange GetABCTextRangeFromBasicIndex(const IVek4RowView &View, int32_t ABasicIndex, bool bAll) {
    const TVek4Symbol *S = Row_SymbolAt(View, ABasicIndex);
    if (!S) return TKtRange::Invalid();
    if (bAll) return GetABCTextRangeFromBasicSymbol(View, S);
    // Arc marks belong to the arcs, not to the note they are written at; a kind without a core token
    // has no core.
    TKtRange R = TKtRange::Invalid();
    // R starts cleared, so the first core token found replaces it and each later one is merged in.
    for (TVek4ABCTokenType T : SymbolType_GetCoreTokenTypes(S->SymbolType()))
        R = MergeFound(R, GetABCTextRangeFromBasicSymbolAndTokenType(View, S, T));
    return R;
}

// ---------------------------------------------------------------------------------------------------
// The pieces of a note and control options

namespace {
// A note's token of that kind, else AMissing, where it goes; invalid for any other symbol.
TKtRange NotePart(const IVek4RowView &View, const TVek4Symbol *ANote, TVek4ABCTokenType ATokenType,
                  const TKtRange &AMissing) {
    // The caller works out AMissing before this test runs; for a symbol that is no note that value
    // is thrown away here.
    if (!IsNote(ANote)) return TKtRange::Invalid();
    const TKtRange R = GetABCTextRangeFromBasicSymbolAndTokenType(View, ANote, ATokenType);
    return Found(R) ? R : AMissing;
}
} // namespace

TKtRange GetABCTextRangeForNote_Pitches(const IVek4RowView &View, const TVek4Symbol *ANoteSymbol) {
    // The pitches are the anchor for the other pieces and so have no insertion point of their own.
    // When they are not found, the places derived from them are cleared too.
    if (!IsNote(ANoteSymbol)) return TKtRange::Invalid();
    return GetABCTextRangeFromBasicSymbolAndTokenType(View, ANoteSymbol, ttNote_Pitches);
}

// With pitches at 10 of length 1 and no duration written, the answer is the empty range at 11.
TKtRange GetABCTextRangeForNote_Duration(const IVek4RowView &View, const TVek4Symbol *ANoteSymbol) {
    return NotePart(View, ANoteSymbol, ttNote_Duration,
                    After(GetABCTextRangeForNote_Pitches(View, ANoteSymbol)));
}

TKtRange GetABCTextRangeForNote_PitchesAndDuration(const IVek4RowView &View, const TVek4Symbol *ANoteSymbol) {
    const TKtRange P = GetABCTextRangeForNote_Pitches(View, ANoteSymbol);
    // Without pitches there is no answer, even if a duration token exists. With pitches but no
    // duration, the merge drops the duration's insertion point and the pitches alone are returned.
    if (!Found(P)) return TKtRange::Invalid();
    return MergeFound(P, GetABCTextRangeForNote_Duration(View, ANoteSymbol));
}

// Missing grace notes go directly in front of the pitches, where the pitches start.
TKtRange GetABCTextRangeForNote_Grace(const IVek4RowView &View, const TVek4Symbol *ANoteSymbol) {
    return NotePart(View, ANoteSymbol, ttNote_Grace,
                    Before(GetABCTextRangeForNote_Pitches(View, ANoteSymbol)));
}

TKtRange GetABCTextRangeForNote_Articulations(const IVek4RowView &View, const TVek4Symbol *ANoteSymbol) {
    // In front of the grace notes, or of the pitches when there are none.
    const TKtRange G = GetABCTextRangeFromBasicSymbolAndTokenType(View, ANoteSymbol, ttNote_Grace);
    // With grace notes at 12 and pitches at 16, missing articulations go to 12, keeping them ahead
    // of the grace notes.
    return NotePart(View, ANoteSymbol, ttNote_Articulations,
                    Before(Found(G) ? G : GetABCTextRangeForNote_Pitches(View, ANoteSymbol)));
}

// The options follow the duration when there is one: pitches at 10 of length 1 and a duration at
// 11 of length 2 put missing options at 13. Without a duration they would go to 11.
TKtRange GetABCTextRangeForNote_ControlOptions(const IVek4RowView &View, const TVek4Symbol *ANoteSymbol) {
    return NotePart(View, ANoteSymbol, ttControlOptions,
                    After(GetABCTextRangeForNote_PitchesAndDuration(View, ANoteSymbol)));
}

// Missing arc starts go to the very beginning of the item and missing arc endings to its very end,
// so both lie outside all the other pieces of the note.
TKtRange GetABCTextRangeForNote_ArcStartings(const IVek4RowView &View, const TVek4Symbol *ANoteSymbol) {
    return NotePart(View, ANoteSymbol, ttNote_ArcStartings,
                    Before(GetABCTextRangeFromBasicSymbol(View, ANoteSymbol)));
}

TKtRange GetABCTextRangeForNote_ArcEndings(const IVek4RowView &View, const TVek4Symbol *ANoteSymbol) {
    return NotePart(View, ANoteSymbol, ttNote_ArcEndings,
                    After(GetABCTextRangeFromBasicSymbol(View, ANoteSymbol)));
}

TKtRange GetABCTextRangeForBarline_ControlOptions(const IVek4RowView &View,
                                                  const TVek4Symbol *ABarlineSymbol) {
    if (!ABarlineSymbol || ABarlineSymbol->SymbolType() != sbstBarline) return TKtRange::Invalid();
    const TKtRange R = GetABCTextRangeFromBasicSymbolAndTokenType(View, ABarlineSymbol, ttControlOptions);
    if (Found(R)) return R;
    // The options are placed behind the bare barline token and not behind the whole item. A
    // barline item without that token has no place for them.
    const TKtRange B =
        GetABCTextRangeFromBasicSymbolAndTokenType(View, ABarlineSymbol, ttBarline_Pure_Barline);
    return Found(B) ? After(B) : TKtRange::Invalid();
}

TKtRange GetABCTextRangeForAllSymbol_ControlOptions(const IVek4RowView &View, const TVek4Symbol *ASymbol) {
    if (!ASymbol) return TKtRange::Invalid();
    // Notes and barlines have a fixed place for options inside their item, so they go to their own
    // rules first; for the other kinds missing options go behind the whole item.
    if (IsNote(ASymbol)) return GetABCTextRangeForNote_ControlOptions(View, ASymbol);
    if (ASymbol->SymbolType() == sbstBarline) return GetABCTextRangeForBarline_ControlOptions(View, ASymbol);
    const TKtRange R = GetABCTextRangeFromBasicSymbolAndTokenType(View, ASymbol, ttControlOptions);
    return Found(R) ? R : After(GetABCTextRangeFromBasicSymbol(View, ASymbol));
}

// ---------------------------------------------------------------------------------------------------
// Arc marks

// The layout adds the arcs' symbols in array order (a wrapped arc's left piece before its right one), and
// attach indexes only grow, so the placed arcs' indexes ascend along the array; an arc that got no symbol
// has -1 and is stepped over.
int32_t ArcInfoArray_IndexOfAttach(const IVek4RowView &View, int32_t AArc) {
    // -1 also marks a piece an arc does not have, so a negative index has to be refused or it
    // would match such a piece.
    if (AArc < 0) return -1;
    const std::span<const TrecVek4ArcInfoItem> Arcs = View.Row_Arcs();
    size_t Lo = 0, Hi = Arcs.size();
    // Binary search over the half-open span Lo..Hi. With full indexes 3, -1, -1, 7 and a search
    // for 3, the middle is entry 2, which steps on to entry 3; 7 is too large, so Hi becomes 2.
    // Entry 1 then finds no placed arc below Hi, Hi becomes 1, and entry 0 matches.
    while (Lo < Hi) {
        size_t i = Lo + (Hi - Lo) / 2;
        while (i < Hi && Arcs[i].AttachIndex_Full < 0 && Arcs[i].AttachIndex_Left < 0 &&
               Arcs[i].AttachIndex_Right < 0)
            ++i;
        if (i == Hi) {
            // Everything from the middle up to Hi is unplaced, so the upper half is dropped. Hi
            // goes back to the middle and not to i, which equals Hi and would leave the loop
            // running forever.
            Hi = Lo + (Hi - Lo) / 2;
            continue;
        }
        const TrecVek4ArcInfoItem &A = Arcs[i];
        if (A.AttachIndex_Full == AArc || A.AttachIndex_Left == AArc || A.AttachIndex_Right == AArc)
            return int32_t(i);
        // Pieces that are missing hold -1, so the maximum is the arc's highest real index. If even
        // that is below AArc, this arc and those before it are ruled out.
        if (std::max({A.AttachIndex_Full, A.AttachIndex_Left, A.AttachIndex_Right}) < AArc)
            Lo = i + 1;
        else
            Hi = Lo + (Hi - Lo) / 2;
    }
    return -1;
}

bool GetABCTextRangeForArc_FromArcInfoIndex(const IVek4RowView &View, int32_t AArcInfoIndex,
                                            TKtRange &ABCTextRange_ArcStart, TKtRange &ABCTextRange_ArcEnd) {
    // Both answers are cleared before any test, and they are filled only once both marks are
    // found, so a caller never sees one end alone.
    ABCTextRange_ArcStart = ABCTextRange_ArcEnd = TKtRange::Invalid();
    const std::span<const TrecVek4ArcInfoItem> Arcs = View.Row_Arcs();
    if (AArcInfoIndex < 0 || size_t(AArcInfoIndex) >= Arcs.size()) return false;
    const TrecVek4ArcInfoItem &Arc = Arcs[size_t(AArcInfoIndex)];
    const TVek4Symbol *First = Row_SymbolAt(View, Arc.BasicIndexRange.StartIndex);
    const TVek4Symbol *Last = Row_SymbolAt(View, Arc.BasicIndexRange.GetEndIndex());
    if (!IsNote(First) || !IsNote(Last)) return false;
    const TKtRange Start = ArcText_GetStartRange(Arc, First);
    // The last note's endings are one token that can hold the marks of several arcs; the arc picks
    // its own mark out of it.
    const TKtRange End =
        ArcText_GetEndRange(Arc, GetABCTextRangeFromBasicSymbolAndTokenType(View, Last, ttNote_ArcEndings));
    if (!Found(Start) || !Found(End)) return false;
    ABCTextRange_ArcStart = Start;
    ABCTextRange_ArcEnd = End;
    return true;
}

bool GetABCTextRangeForArc_FromArcAttachIndex(const IVek4RowView &View, int32_t AArc,
                                              TKtRange &ABCTextRange_ArcStart,
                                              TKtRange &ABCTextRange_ArcEnd) {
    // An attach index that belongs to no arc arrives as -1, which the range test of the called
    // function turns into False.
    return GetABCTextRangeForArc_FromArcInfoIndex(View, ArcInfoArray_IndexOfAttach(View, AArc),
                                                  ABCTextRange_ArcStart, ABCTextRange_ArcEnd);
}

bool GetABCTextRangeForArc_FromArcBasicIndexRange(const IVek4RowView &View, int32_t ABasicIndex_ArcStart,
                                                  int32_t ABasicIndex_ArcEnd, TKtRange &ABCTextRange_ArcEnd,
                                                  TKtRange &ABCTextRange_ArcStart) {
    ABCTextRange_ArcStart = ABCTextRange_ArcEnd = TKtRange::Invalid();
    if (ABasicIndex_ArcStart < 0 || ABasicIndex_ArcStart >= ABasicIndex_ArcEnd) return false;
    // The two answers are declared here in the opposite order to the called function's, so they
    // are handed over crosswise by position.
    return GetABCTextRangeForArc_FromArcInfoIndex(
        View, ArcInfoArray_BasicIndexOf(View.Row_Arcs(), ABasicIndex_ArcStart, ABasicIndex_ArcEnd),
        ABCTextRange_ArcStart, ABCTextRange_ArcEnd);
}

// ---------------------------------------------------------------------------------------------------
// Deletion ranges

TKtRangeArray GetABCTextRangeArray_WithFarArcMarks(const IVek4RowView &View, const TKtRange &AOwn,
                                                   const TKtRange &ABasicIndexRange) {
    TKtRangeArray R;
    if (!Found(AOwn)) return R;
    R.push_back(AOwn);
    const std::span<const TrecVek4ArcInfoItem> Arcs = View.Row_Arcs();
    for (size_t a = 0; a < Arcs.size(); ++a) {
        const TKtRange &Arc = Arcs[a].BasicIndexRange;
        const bool StartIn = ABasicIndexRange.Include(Arc.StartIndex);
        const bool EndIn = ABasicIndexRange.Include(Arc.GetEndIndex());
        // Equal flags mean the arc lies wholly inside, spans the range from outside, or does not
        // touch it; in none of these cases is a mark left alone by the deletion.
        if (StartIn == EndIn) continue;
        // When the marks are not found both ranges stay cleared and nothing is added for this arc.
        TKtRange Start, End;
        GetABCTextRangeForArc_FromArcInfoIndex(View, int32_t(a), Start, End);
        const TKtRange Far = StartIn ? End : Start;
        if (Found(Far)) R.push_back(Far);
    }
    // With the own text at 20, a far end mark at 35 and a far start mark at 5, the order becomes
    // 35, 20, 5. The sort is stable, so ranges with equal starts keep the order in which they were
    // added.
    std::stable_sort(R.begin(), R.end(),
                     [](const TKtRange &A, const TKtRange &B) { return A.StartIndex > B.StartIndex; });
    return R;
}

TKtRangeArray GetABCTextRangeArrayFromBasicIndex_WithArcAnotherEnds(const IVek4RowView &View,
                                                                    int32_t ABasicIndex) {
    // For an index outside the row the own range is cleared, and the result is then empty.
    return GetABCTextRangeArray_WithFarArcMarks(
        View, GetABCTextRangeFromBasicSymbol(View, Row_SymbolAt(View, ABasicIndex)),
        TKtRange::Create(ABasicIndex, 1));
}
