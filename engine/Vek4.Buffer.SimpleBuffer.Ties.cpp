// Chains of ties over the arc index, and ties cut at a line end that go on at the next line's start
// (written as two attached arc halves), which playback joins into one held note.

#include "Vek4.Buffer.SimpleBuffer.h"

#include "Vek4.Symbol.ArcIndex.h"

#include <algorithm>

// ---------------------------------------------------------------------------------------------------
// Arcs at a symbol

std::vector<int32_t> TVek4SimpleBuffer::ArcInfoArray_GetArcArray_StartsFrom(int32_t ABasicIndex) const {
    return ::ArcInfoArray_GetArcArray_StartsFrom(ArcInfoArray, FArcStartOrder, ABasicIndex);
}

std::vector<int32_t> TVek4SimpleBuffer::ArcInfoArray_GetArcArray_EndsFrom(int32_t ABasicIndex) const {
    // The results are indexes into ArcInfoArray, not basic indexes, so they go stale when that
    // array is rebuilt.
    return ::ArcInfoArray_GetArcArray_EndsFrom(ArcInfoArray, ABasicIndex);
}

// ---------------------------------------------------------------------------------------------------
// Tie chains

bool TVek4SimpleBuffer::FindTieArc_StandardArcOnly_Forward(int32_t TieArc_Start, int32_t MaxEndIndex,
                                                           int32_t &TieArc_End) const {
    // TieArc_End is written on failure too, so a caller must test the result before using it.
    TieArc_End = Row_TieChainEnd(*this, TieArc_Start, MaxEndIndex);
    return TieArc_End > TieArc_Start;
}

// Walks from tie to tie toward the front. With ties 4 to 7 and 7 to 9, starting at 9 gives 4, or 7
// if MinStartIndex is 5. When no tie is found the result is false and TieArc_Start equals
// TieArc_End; it is -1 only if TieArc_End is not a note.
bool TVek4SimpleBuffer::FindTieArc_StandardArcOnly_Backward(int32_t TieArc_End, int32_t MinStartIndex,
                                                            int32_t &TieArc_Start) const {
    TieArc_Start = -1;
    if (!Basic_IsNote(TieArc_End)) return false;
    int32_t Current = TieArc_End;
    bool bTaken = false;
    for (;;) {
        int32_t Prev = -1;
        for (int32_t a : ArcInfoArray_GetArcArray_EndsFrom(Current)) {
            const TrecVek4ArcInfoItem &Arc = ArcInfoArray[size_t(a)];
            // Other arcs may end at the same note, so the search goes on until it meets a tie that
            // begins within the limit.
            if (Arc.bTie && Arc.BasicIndexRange.StartIndex >= MinStartIndex) {
                Prev = Arc.BasicIndexRange.StartIndex;
                break;
            }
        }
        // Each step must move strictly backward. Without the second test an arc that does not
        // start before its end could keep this loop running for ever.
        if (Prev < 0 || Prev >= Current) break;
        Current = Prev;
        bTaken = true;
    }
    TieArc_Start = Current;
    return bTaken;
}

// Tries the tie across the line end first, because it includes the part a search within the line
// would find, and falls back to that search. Whenever the result is false, the info is left
// invalid.
bool TVek4SimpleBuffer::FindTieArc_WithAttachArc_Forward(
    int32_t TieArc_Start, int32_t AMaxNoteForTieEnd,
    TrecVek5TieArcInfoForMultiParts &TieArcInfoForMultiParts) const {
    TrecVek5TieArcInfoForMultiParts &T = TieArcInfoForMultiParts;
    T.SetToInvalid();
    if (!Basic_IsNote(TieArc_Start)) return false;
    const int32_t Line = GetLineIndexFromBasicIndex(TieArc_Start);
    const int32_t System = GetSystemLineIndexFromLineIndex(Line);
    const int32_t Part = GetPartIndexFromLineIndex(Line);
    if (System < 0 || Part < 0) return false;
    const TKtRange LineRange = Line_GetBasicIndexRange_NoReturn(Line);
    if (LineRange.IsInvalidOrEmpty()) return false;

    int32_t Limit = AMaxNoteForTieEnd;
    // The next line matters only if the caller's limit lies beyond this one. With a line ending at
    // 20, a limit of 30 is cut to 20 for the search within the line, while a limit of 15 stays.
    if (LineRange.GetEndIndex() < AMaxNoteForTieEnd) {
        // The music goes on in the same part of the next system. With several parts, the next line
        // index would belong to another part.
        const int32_t NextLine = System + 1 < GetSystemLineCount()
                                     ? SystemLineInfoArray[size_t(System + 1)].GetLineIndex(Part)
                                     : -1;
        if (NextLine >= 0 && HasCrossLineTieArc_FromLineIndex1AndLineIndex2(Line, NextLine, T)) {
            T.ModifyByMaxValue(AMaxNoteForTieEnd);
            // Applying the limit can leave the info invalid, so that is tested before its first
            // note is compared.
            if (!T.IsInvalid() && T.GetFirstNote() == TieArc_Start) return true;
        }
        // A cross-line tie that begins at a later note of the line is not this note's.
        T.SetToInvalid();
        Limit = LineRange.GetEndIndex();
    }
    int32_t End = -1;
    if (!FindTieArc_StandardArcOnly_Forward(TieArc_Start, Limit, End)) return false;
    T.BasicIndexRange1 = TKtRange::Create2(TieArc_Start, End);
    // An invalid second range tells the caller that the tie stays within one line.
    T.BasicIndexRange2.SetToInvalid();
    return true;
}

// ---------------------------------------------------------------------------------------------------
// Ties across a line end

bool TVek4SimpleBuffer::HasLeftSemiSideArc_AtLineLastNote(int32_t ALineIndex, int32_t &LineLastNote) const {
    LineLastNote = Line_GetLastNote(ALineIndex);
    return LineLastNote >= 0 && Basic_WithAttachArc_LeftSemiSide(LineLastNote);
}

bool TVek4SimpleBuffer::HasRightSemiSideArc_AtLineFirstNote(int32_t ALineIndex,
                                                            int32_t &LineFirstNote) const {
    LineFirstNote = Line_GetFirstNote(ALineIndex);
    return LineFirstNote >= 0 && Basic_WithAttachArc_RightSemiSide(LineFirstNote);
}

// Needs three things: a left half at the last note of the first line, a right half at the first
// note of the second, and equal pitches. The note outputs may be set even when the result is
// false.
bool TVek4SimpleBuffer::HasCrossLineTieSemiSideArc(int32_t ALineIndex1, int32_t ALineIndex2,
                                                   int32_t &Line1LastNote, int32_t &Line2FirstNote) const {
    Line1LastNote = -1;
    Line2FirstNote = -1;
    if (!HasLeftSemiSideArc_AtLineLastNote(ALineIndex1, Line1LastNote)) return false;
    if (!HasRightSemiSideArc_AtLineFirstNote(ALineIndex2, Line2FirstNote)) return false;
    return Basic_PitchesIsSame(Line1LastNote, Line2FirstNote);
}

// Extends the joined pair in both directions through ordinary ties, each within its own line. If 5
// is tied to 8, 8 to the last note 10, and the next line's first note 13 to 14, the ranges are 5
// to 10 and 13 to 14.
bool TVek4SimpleBuffer::HasCrossLineTieArc_FromLineIndex1AndLineIndex2(
    int32_t ALineIndex1, int32_t ALineIndex2, TrecVek5TieArcInfoForMultiParts &TieArcInfo) const {
    TieArcInfo.SetToInvalid();
    int32_t Last1 = -1, First2 = -1;
    if (!HasCrossLineTieSemiSideArc(ALineIndex1, ALineIndex2, Last1, First2)) return false;
    int32_t Start1 = -1, End2 = -1;
    if (!FindTieArc_StandardArcOnly_Backward(Last1, Line_GetFirstBasicIndex(ALineIndex1), Start1))
        Start1 = Last1;
    // Without further ties the range shrinks to the single note, so both ranges hold at least one
    // note on success.
    if (!FindTieArc_StandardArcOnly_Forward(First2, Line_GetLastBasicIndex(ALineIndex2), End2)) End2 = First2;
    TieArcInfo.BasicIndexRange1 = TKtRange::Create2(Start1, Last1);
    TieArcInfo.BasicIndexRange2 = TKtRange::Create2(First2, End2);
    return true;
}
