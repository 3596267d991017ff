// Lyric verses that follow inserted, deleted and merged notes, and the planners they use: a verse start
// moves by rewriting its prefix, a syllable inside a verse moves by rewriting the skip marks after the
// syllable before it, and a deleted note takes its syllable along.
//
// Verse starts are rewritten in the note-index form "@1,n": it counts notes only, so a barline or a
// Return inserted or deleted before the verse leaves it on its note, where "@measure,note" would not.

#include "Vek4.ABC.Buffer.h"
#include "Vek4.ABC.SectionLyrics.h"
#include "Vek4.Buffer.SimpleBuffer.h"
#include "Vek4.Edit.Globals.h"

#include <QChar>

namespace {
// The last non-blank character of the range plus one; the range's start when all of it is blank.
int32_t EndOfNonBlank(const QString &Text, const TKtRange &R) {
    int32_t End = R.StartIndex + R.Length;
    while (End > R.StartIndex && End <= Text.size() && Text[End - 1].isSpace())
        --End;
    return End;
}
} // namespace

// ---------------------------------------------------------------------------------------------------
// Text ranges

TKtRange TVek4SimpleBuffer::Lyric_GetABCTextRange_VerseIndex(int32_t AVerseBufferIndex) const {
    const TrecVek4ABCParseInfo_Lyrics_Verse *V =
        Lyric_GetVerseBufferPtrFromVerseBufferIndex(AVerseBufferIndex);
    return V ? V->ABCTextRange : TKtRange::Invalid();
}

TKtRange
TVek4SimpleBuffer::Lyric_GetABCTextRange_VersePrefix(const TrecVek4ABCParseInfo_Lyrics_Verse *APVerse) {
    return APVerse && APVerse->IsValid() ? APVerse->VersePrefix.Header.ABCTextRange : TKtRange::Invalid();
}

TKtRange TVek4SimpleBuffer::Lyric_GetABCTextRange_Text(int32_t ALyric) const {
    const TrecVek4ABCParseInfo_Lyric *P = Lyric_GetParseInfoPtrFromAttachIndex(ALyric);
    return P ? P->Text.Header.ABCTextRange : TKtRange::Invalid();
}

TKtRange TVek4SimpleBuffer::Lyric_GetABCTextRange_All(int32_t ALyric) const {
    if (!Attach_IsLyric(ALyric)) return TKtRange::Invalid();
    return GetABCTextRangeFromAttachIndex(ALyric, TGPPointF(0, 0));
}

TKtRange
TVek4SimpleBuffer::_Lyric_GetAttachIndexRangeFromBasicIndexRange(int32_t AVerseBufferIndex,
                                                                 const TKtRange &ABasicIndexRange) const {
    const TKtRange A = Lyric_GetAttachIndexRangeFromVerseBufferIndex(AVerseBufferIndex);
    if (A.IsInvalidOrEmpty() || ABasicIndexRange.IsInvalidOrEmpty()) return TKtRange::Invalid();
    int32_t First = -1, Last = -1;
    for (int32_t a = A.StartIndex; a <= A.GetEndIndex(); ++a) {
        const int32_t B = Attach_GetBasicIndex(a);
        if (First < 0 && B >= ABasicIndexRange.StartIndex) First = a;
        if (B >= 0 && B <= ABasicIndexRange.GetEndIndex()) Last = a;
    }
    if (First < 0 || Last < First) return TKtRange::Invalid();
    return TKtRange::Create2(First, Last);
}

// ---------------------------------------------------------------------------------------------------
// Verse starts

bool TVek4SimpleBuffer::Lyrics_CanMoveVerse_FromNoteIndex(int32_t VerseIndex, int32_t NewNoteIndex,
                                                          TrecVek4ABCTextReplaceItem &TextReplaceItem) const {
    Plan_Clear(TextReplaceItem);
    const TrecVek4ABCParseInfo_Lyrics_Verse *V = Lyric_GetVerseBufferPtrFromVerseBufferIndex(VerseIndex);
    if (!V || !V->IsValid() || NewNoteIndex < 0) return false;
    TrecVek4LyricVersePrefix Prefix = V->VersePrefix.Value;
    Prefix.HorzLocation.InitializeToNoteIndex(NewNoteIndex);
    return ABC_TextReplaceItem_Plan(Lyric_GetABCTextRange_VersePrefix(V), Prefix.ToABCText(),
                                    TextReplaceItem);
}

bool TVek4SimpleBuffer::Lyrics_CanMoveVerse_FromNoteOffset(
    int32_t VerseIndex, int32_t NoteOffset, TrecVek4ABCTextReplaceItem &TextReplaceItem) const {
    Plan_Clear(TextReplaceItem);
    const TrecVek4ABCParseInfo_Lyrics_Verse *V = Lyric_GetVerseBufferPtrFromVerseBufferIndex(VerseIndex);
    if (!V || !V->IsValid()) return false;
    TrecVek4LyricVersePrefix Prefix = V->VersePrefix.Value;
    Prefix.HorzLocation =
        GetAbsHorzLocationFromHorzLocationAndNoteOffset_NoteIndex(Prefix.HorzLocation, NoteOffset);
    if (!Prefix.HorzLocation.IsValid()) return false;
    return ABC_TextReplaceItem_Plan(Lyric_GetABCTextRange_VersePrefix(V), Prefix.ToABCText(),
                                    TextReplaceItem);
}

// ---------------------------------------------------------------------------------------------------
// Syllable moves and skip marks

bool TVek4SimpleBuffer::Lyrics_CanMoveLyrics(int32_t ALyric, int32_t ANoteOffset,
                                             TrecVek4ABCTextReplaceItem &TextReplaceItem) const {
    Plan_Clear(TextReplaceItem);
    if (Basic_GetCount() <= 0 || !Attach_IsLyric(ALyric)) return false;
    const int32_t VerseIndex = Lyric_GetVerseBufferIndexFromAttachIndex(ALyric);
    const int32_t Pos = Lyric_GetVerseBufferPosFromAttachIndex(ALyric);
    const TrecVek4ABCParseInfo_Lyrics_Verse *V = Lyric_GetVerseBufferPtrFromVerseBufferIndex(VerseIndex);
    if (!V || !V->IsValid() || Pos < 0) return false;
    const int32_t L = Attach_GetBasicIndex(ALyric);
    const int32_t S = GetBasicIndexFromHorzLocation(V->VersePrefix.Value.HorzLocation, 0);
    const int32_t T = Basic_FindNote(L, ANoteOffset);
    if (T < 0) return false;
    if (Pos == 0 || L == S) {
        TrecVek4LyricVersePrefix Prefix = V->VersePrefix.Value;
        Prefix.HorzLocation = GetAbsHorzLocationFromBasicIndexAndNoteOffset_NoteIndex(T, 0);
        if (!Prefix.HorzLocation.IsValid()) return false;
        return ABC_TextReplaceItem_Plan(Lyric_GetABCTextRange_VersePrefix(V), Prefix.ToABCText(),
                                        TextReplaceItem);
    }
    const TrecVek4ABCParseInfo_Lyric &Prev = V->LyricsArray[size_t(Pos - 1)];
    const TrecVek4HorzLocation Skip =
        Prev.RightLocation().ToHorzLocation().AdjustForRelBarlineNote(ANoteOffset);
    if (Skip.RelLocate_BarlineAndNote_NotesCount < 0) return false;
    Lyrics_CanChangeLyricRightLocation(&Prev, Skip, TextReplaceItem);
    return true;
}

bool TVek4SimpleBuffer::Lyrics_CanMoveLyrics_All_FromLyric(int32_t ALyric, int32_t ANoteOffset,
                                                           bool bMoveAllOfAfter,
                                                           TVek4ABCTextReplaceItems &TextReplaceItems) const {
    Plan_Clear(TextReplaceItems);
    TrecVek4ABCTextReplaceItem First;
    if (!Lyrics_CanMoveLyrics(ALyric, ANoteOffset, First)) return false;
    ABC_TextReplaceItems_Add(TextReplaceItems, First);
    if (bMoveAllOfAfter) {
        const TKtRange Numbers = Lyric_GetVerseNumberRangeFromAttachIndex(ALyric);
        for (int32_t v :
             Lyric_GetVerseArray_AfterNote(Attach_GetBasicIndex(ALyric) + 1, Numbers.StartIndex)) {
            TrecVek4ABCTextReplaceItem Item;
            const TKtRange A = Lyric_GetAttachIndexRangeFromVerseBufferIndex(v);
            if (A.IsNonEmpty() && Lyrics_CanMoveLyrics(A.StartIndex, ANoteOffset, Item))
                ABC_TextReplaceItems_Add(TextReplaceItems, Item);
        }
    }
    return true;
}

bool TVek4SimpleBuffer::Lyrics_CanChangeLyricRightLocation(
    const TrecVek4ABCParseInfo_Lyric *APLyricParseInfo, const TrecVek4HorzLocation &NewHorzLocation,
    TrecVek4ABCTextReplaceItem &TextReplaceItem) const {
    Plan_Clear(TextReplaceItem);
    if (Basic_GetCount() <= 0 || !APLyricParseInfo) return false;
    const QString &Text = GetABCBuffer().GetABCText();
    QString NewText = NewHorzLocation.ToABCText();
    const TrecVek4ABCParseInfo_Lyric &L = *APLyricParseInfo;
    const TKtRange Marks =
        L.RightLocation().Header.IsValid() ? L.RightLocation().Header.ABCTextRange : TKtRange::Invalid();
    if (Marks.IsInvalidOrEmpty()) {
        // Right after the syllable: "la " takes its marks as "la/ ", not "la /".
        const TKtRange Syllable = L.Text.Header.ABCTextRange;
        if (!NewText.isEmpty() && Syllable.IsNonEmpty())
            TextReplaceItem.InitializeForInsert(EndOfNonBlank(Text, Syllable), NewText);
        return true;
    }
    // The marks' range holds the blanks and the line break after them: those stay.
    const int32_t End = EndOfNonBlank(Text, Marks);
    if (NewText.isEmpty() && L.Text.Data.IsEnglishLyric() && !L.Text.Data.EndsWithRightBiaoDianOrMinus()) {
        // The word stays apart from the next one, by one blank.
        const bool bBlankBefore = Marks.StartIndex > 0 && Text[Marks.StartIndex - 1].isSpace();
        const bool bBlankAfter = End < Text.size() && Text[End].isSpace();
        if (!bBlankBefore && !bBlankAfter) NewText = QStringLiteral(" ");
    }
    ABC_TextReplaceItem_Plan(TKtRange::Create2(Marks.StartIndex, End - 1), NewText, TextReplaceItem);
    return true;
}

bool TVek4SimpleBuffer::Lyrics_CanChangeLyricRightLocation(
    int32_t ALyric, const TrecVek4HorzLocation &NewHorzLocation,
    TrecVek4ABCTextReplaceItem &TextReplaceItem) const {
    Plan_Clear(TextReplaceItem);
    if (Basic_GetCount() <= 0 || !Attach_IsLyric(ALyric)) return false;
    return Lyrics_CanChangeLyricRightLocation(Lyric_GetParseInfoPtrFromAttachIndex(ALyric), NewHorzLocation,
                                              TextReplaceItem);
}

// ---------------------------------------------------------------------------------------------------
// Deletions

bool TVek4SimpleBuffer::CanDeleteLyricsVerse(int32_t ALyricVerseBufferIndex,
                                             TrecVek4ABCTextReplaceItem &TextReplaceItem) const {
    Plan_Clear(TextReplaceItem);
    const TKtRange R = Lyric_GetABCTextRange_VerseIndex(ALyricVerseBufferIndex);
    if (R.IsInvalidOrEmpty()) return false;
    TextReplaceItem.InitializeForDelete(R);
    return true;
}

bool TVek4SimpleBuffer::CanDeleteLyric_FromLyric(int32_t ALyric,
                                                 TrecVek4ABCTextReplaceItem &TextReplaceItem) const {
    Plan_Clear(TextReplaceItem);
    if (!Attach_IsLyric(ALyric)) return false;
    TVek4ABCTextReplaceItems Items;
    if (!CanDeleteAttachSymbol(ALyric, Items) || Items.empty()) return false;
    TextReplaceItem = Items.front();
    // The blanks after the syllable go with it, so that its neighbours keep one blank between them; a
    // line break stays.
    const QString &Text = GetABCBuffer().GetABCText();
    TKtRange &R = TextReplaceItem.TextRange;
    while (R.StartIndex + R.Length < Text.size() &&
           (Text[R.StartIndex + R.Length] == u' ' || Text[R.StartIndex + R.Length] == u'\t'))
        ++R.Length;
    return true;
}

bool TVek4SimpleBuffer::CanDeleteLyric_FromNote(int32_t VerseIndex, int32_t ANote,
                                                TrecVek4ABCTextReplaceItem &TextReplaceItem) const {
    Plan_Clear(TextReplaceItem);
    const int32_t Lyric = Lyric_Find(VerseIndex, ANote);
    return Lyric >= 0 && CanDeleteLyric_FromLyric(Lyric, TextReplaceItem);
}

bool TVek4SimpleBuffer::Lyrics_CanDeleteLyric(int32_t VerseIndex, int32_t DeletePos,
                                              TVek4ABCTextReplaceItems &TextReplaceItems) const {
    Plan_Clear(TextReplaceItems);
    if (!Basic_CheckIndex(DeletePos)) return false;
    const TrecVek4ABCParseInfo_Lyrics_Verse *V = Lyric_GetVerseBufferPtrFromVerseBufferIndex(VerseIndex);
    const TKtRange B = Lyric_GetBasicIndexRangeFromVerseBufferIndex(VerseIndex);
    const TKtRange A = Lyric_GetAttachIndexRangeFromVerseBufferIndex(VerseIndex);
    if (!V || B.IsInvalidOrEmpty() || A.IsInvalidOrEmpty() || !B.Include(DeletePos)) return false;
    TrecVek4ABCTextReplaceItem Item;
    // Only a verse whose whole text is that one syllable goes whole: syllables the score had no note
    // for are text the user wrote.
    if (A.Length == 1 && V->LyricsArray.size() == 1) {
        if (CanDeleteLyricsVerse(VerseIndex, Item)) ABC_TextReplaceItems_Add(TextReplaceItems, Item);
        return true;
    }
    if (CanDeleteLyric_FromNote(VerseIndex, DeletePos, Item))
        ABC_TextReplaceItems_Add(TextReplaceItems, Item);
    const bool bNote = Basic_IsNote(DeletePos);
    const int32_t Next = Lyric_FindNext(VerseIndex, DeletePos);
    if (DeletePos == B.StartIndex) {
        if (Next >= 0 &&
            Lyrics_CanMoveVerse_FromNoteIndex(
                VerseIndex, Lyrics_GetNoteIndex(Attach_GetBasicIndex(Next)) - (bNote ? 1 : 0), Item))
            ABC_TextReplaceItems_Add(TextReplaceItems, Item);
        return true;
    }
    const int32_t Prev = Lyric_FindPrev(VerseIndex, DeletePos);
    if (bNote && Prev >= 0 && Next >= 0) {
        // Also when no note is left between them: the marks that skipped the deleted note must go.
        const int32_t Count =
            Lyrics_GetSkipNoteCount(Attach_GetBasicIndex(Prev), Attach_GetBasicIndex(Next)) - 1;
        TrecVek4HorzLocation Skip;
        Skip.InitializeToSkipNoteCount(Count);
        if (Count >= 0 && Lyrics_CanChangeLyricRightLocation(Prev, Skip, Item))
            ABC_TextReplaceItems_Add(TextReplaceItems, Item);
    }
    return true;
}

// ---------------------------------------------------------------------------------------------------
// Verses following inserted, deleted and merged notes

namespace {
bool Follows(TVek4LyricLockMode Mode, bool bAutoFollows) {
    return Mode == llmYes || (Mode == llmAuto && bAutoFollows);
}
} // namespace

void TVek4SimpleBuffer::Lyric_GetReplaceItems_WhenInsert(int32_t ABasicIndex, int32_t NoteOffset,
                                                         TVek4ABCTextReplaceItems &TextReplaceItems) const {
    const TVek4LyricLockMode Mode = Edit_GetLyricLockMode();
    if (Mode == llmNo || !Basic_CheckIndex(ABasicIndex) ||
        SectionInfo_IndexOf_FromBasicIndex(ABasicIndex) < 0)
        return;
    const bool bFree = Lyric_BasicIndexIsNotIncludeVerse(ABasicIndex);
    const bool bSomeStart = !Lyric_GetVerseArrayFromStartNote(ABasicIndex).empty();
    for (int32_t v = 0; v < Lyric_GetVerseBufferCount(); ++v) {
        if (Lyric_GetBasicIndexRangeFromVerseBufferIndex(v).IsInvalidOrEmpty()) continue;
        if (Lyric_VerseIsBeforeBasicIndex(v, ABasicIndex)) continue;
        const bool bAfterOrStart =
            Lyric_VerseIsAfterBasicIndex(v, ABasicIndex) || Lyric_VerseIsStartFromBasicIndex(v, ABasicIndex);
        if (!Follows(Mode, bFree || bSomeStart || !Lyric_VerseIsIncludeBasicIndex(v, ABasicIndex))) continue;
        TrecVek4ABCTextReplaceItem Item;
        if (bAfterOrStart) {
            if (Lyrics_CanMoveVerse_FromNoteOffset(v, NoteOffset, Item))
                ABC_TextReplaceItems_Add(TextReplaceItems, Item);
            continue;
        }
        const int32_t Lyric = Lyric_GetFirstLyricAfterNote(v, ABasicIndex);
        if (Lyric >= 0 && Lyrics_CanMoveLyrics(Lyric, NoteOffset, Item))
            ABC_TextReplaceItems_Add(TextReplaceItems, Item);
    }
}

void TVek4SimpleBuffer::Lyric_GetReplaceItems_WhenDeleteSymbol(
    int32_t ABasicIndex, int32_t NoteOffset, TVek4ABCTextReplaceItems &TextReplaceItems) const {
    const TVek4LyricLockMode Mode = Edit_GetLyricLockMode();
    if (Mode == llmNo || !Basic_CheckIndex(ABasicIndex) ||
        SectionInfo_IndexOf_FromBasicIndex(ABasicIndex) < 0)
        return;
    const bool bFree = Lyric_BasicIndexIsNotIncludeVerse(ABasicIndex);
    for (int32_t v = 0; v < Lyric_GetVerseBufferCount(); ++v) {
        if (Lyric_GetBasicIndexRangeFromVerseBufferIndex(v).IsInvalidOrEmpty()) continue;
        if (Lyric_VerseIsBeforeBasicIndex(v, ABasicIndex)) continue;
        const bool bContains = Lyric_VerseIsIncludeBasicIndex(v, ABasicIndex);
        if (!Follows(Mode, bFree || !bContains)) continue;
        if (bContains) {
            TVek4ABCTextReplaceItems Items;
            if (Lyrics_CanDeleteLyric(v, ABasicIndex, Items))
                ABC_TextReplaceItems_AddArray(TextReplaceItems, Items);
            continue;
        }
        TrecVek4ABCTextReplaceItem Item;
        if (Lyrics_CanMoveVerse_FromNoteOffset(v, NoteOffset, Item))
            ABC_TextReplaceItems_Add(TextReplaceItems, Item);
    }
}

void TVek4SimpleBuffer::_Lyric_GetReplaceItems_WhenDeleteRangeInVerse(
    int32_t AVerseBufferIndex, const TKtRange &ABasicIndexRange,
    TVek4ABCTextReplaceItems &TextReplaceItems) const {
    const TKtRange B = Lyric_GetBasicIndexRangeFromVerseBufferIndex(AVerseBufferIndex);
    const TKtRange Gone = _Lyric_GetAttachIndexRangeFromBasicIndexRange(AVerseBufferIndex, ABasicIndexRange);
    TrecVek4ABCTextReplaceItem Item;
    for (int32_t a = Gone.StartIndex; Gone.IsNonEmpty() && a <= Gone.GetEndIndex(); ++a)
        if (CanDeleteLyric_FromLyric(a, Item)) ABC_TextReplaceItems_Add(TextReplaceItems, Item);
    const int32_t NotesGone = GetNoteCount(ABasicIndexRange);
    const int32_t Next = Lyric_FindNext(AVerseBufferIndex, ABasicIndexRange.GetEndIndex());
    if (ABasicIndexRange.Include(B.StartIndex)) {
        // The verse now starts at its first syllable after the range.
        if (Next >= 0 &&
            Lyrics_CanMoveVerse_FromNoteIndex(
                AVerseBufferIndex, Lyrics_GetNoteIndex(Attach_GetBasicIndex(Next)) - NotesGone, Item))
            ABC_TextReplaceItems_Add(TextReplaceItems, Item);
        return;
    }
    const int32_t Prev = Lyric_FindPrev(AVerseBufferIndex, ABasicIndexRange.StartIndex);
    if (Prev < 0 || Next < 0) return;
    const int32_t Count =
        Lyrics_GetSkipNoteCount(Attach_GetBasicIndex(Prev), Attach_GetBasicIndex(Next)) - NotesGone;
    TrecVek4HorzLocation Skip;
    Skip.InitializeToSkipNoteCount(Count);
    if (Count >= 0 && Lyrics_CanChangeLyricRightLocation(Prev, Skip, Item))
        ABC_TextReplaceItems_Add(TextReplaceItems, Item);
}

void TVek4SimpleBuffer::Lyric_GetReplaceItems_WhenDeleteRange(
    const TKtRange &ABasicIndexRange, int32_t NoteOffset, TVek4ABCTextReplaceItems &TextReplaceItems) const {
    const TVek4LyricLockMode Mode = Edit_GetLyricLockMode();
    if (Mode == llmNo || !Basic_CheckIndex(ABasicIndexRange) || ABasicIndexRange.IsInvalidOrEmpty()) return;
    for (int32_t v = 0; v < Lyric_GetVerseBufferCount(); ++v) {
        if (Lyric_GetBasicIndexRangeFromVerseBufferIndex(v).IsInvalidOrEmpty()) continue;
        if (Lyric_VerseIsBeforeBasicIndexRange(v, ABasicIndexRange)) continue;
        const bool bWhole = Lyric_BasicIndexRangeIsIncludeVerse(ABasicIndexRange, v);
        const bool bMeets = Lyric_VerseIntersectsWithBasicIndexRange(v, ABasicIndexRange);
        if (!Follows(Mode, bWhole || !bMeets)) continue;
        TrecVek4ABCTextReplaceItem Item;
        if (bWhole) {
            if (CanDeleteLyricsVerse(v, Item)) ABC_TextReplaceItems_Add(TextReplaceItems, Item);
        } else if (!bMeets) {
            if (Lyrics_CanMoveVerse_FromNoteOffset(v, NoteOffset, Item))
                ABC_TextReplaceItems_Add(TextReplaceItems, Item);
        } else {
            // Only under llmYes: the verse keeps its other syllables on their notes.
            _Lyric_GetReplaceItems_WhenDeleteRangeInVerse(v, ABasicIndexRange, TextReplaceItems);
        }
    }
}

bool TVek4SimpleBuffer::ProcessLyric_WhenConvertRangeToGraceOrChord(
    const TKtRange &BasicRange, bool bForChord, TVek4ABCTextReplaceItems &TextReplaceItems) const {
    Plan_Clear(TextReplaceItems);
    if (BasicRange.IsInvalidOrEmpty() || !Basic_CheckIndex(BasicRange)) return false;
    const int32_t Notes = GetNoteCount(BasicRange);
    if (Notes != BasicRange.Length) return false;
    const int32_t E = BasicRange.GetEndIndex() + 1;
    const int32_t Offset = bForChord ? 1 - Notes : -Notes;
    for (int32_t v = 0; v < Lyric_GetVerseBufferCount(); ++v) {
        if (Lyric_GetBasicIndexRangeFromVerseBufferIndex(v).IsInvalidOrEmpty()) continue;
        if (!Lyric_VerseIsAfterBasicIndex(v, E) && !Lyric_VerseIsStartFromBasicIndex(v, E)) continue;
        TrecVek4ABCTextReplaceItem Item;
        if (Lyrics_CanMoveVerse_FromNoteOffset(v, Offset, Item))
            ABC_TextReplaceItems_Add(TextReplaceItems, Item);
    }
    return !TextReplaceItems.empty();
}
