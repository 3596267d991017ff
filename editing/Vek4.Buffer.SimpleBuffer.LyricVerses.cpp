/*
 * Plans the text edits that keep lyric verses on their notes while verses, syllables or notes are
 * moved, deleted or converted; the model is only read, and what comes out are replace items on its
 * current text. A verse is held in place by two things: the start location in its prefix, and the
 * skip marks after a syllable, which decide where the next one falls. So a whole verse moves by
 * rewriting its prefix, and the rest of a verse moves by rewriting the marks of the syllable
 * before it. The planners for inserted and deleted notes walk the verses, consult the lyric lock
 * mode, and pass each verse to these smaller planners. All items of a plan refer to the score
 * before the edit, which is why note indices are lowered by hand for notes about to go.
 */
#include "Vek4.Buffer.SimpleBuffer.LyricVerses.h"

#include "Vek4.ABC.Buffer.h"
#include "Vek4.ABC.SectionLyrics.h"
#include "Vek4.Buffer.SimpleBuffer.AttachPlanners.h"
#include "Vek4.Buffer.SimpleBuffer.EditProtocol.h"
#include "Vek4.Buffer.SimpleBuffer.h"
#include "Vek4.Edit.Globals.h"

#include <QChar>

namespace {
// The last non-blank character of the range plus one; the range's start when all of it is blank.
int32_t EndOfNonBlank(const QString &Text, const TKtRange &R) {
    int32_t End = R.StartIndex + R.Length;
    // The test against the text size comes before the character is read, so a range that runs past
    // the text is returned with its end unchanged instead of being read out of bounds.
    while (End > R.StartIndex && End <= Text.size() && Text[End - 1].isSpace())
        --End;
    return End;
}
} // namespace

// ---------------------------------------------------------------------------------------------------
// Text ranges

TKtRange _Lyric_GetAttachIndexRangeFromBasicIndexRange(const TVek4SimpleBuffer &Model,
                                                       int32_t AVerseBufferIndex,
                                                       const TKtRange &ABasicIndexRange) {
    const TKtRange A = Model.Lyric_GetAttachIndexRangeFromVerseBufferIndex(AVerseBufferIndex);
    // Finds the verse's syllables standing on the given symbols, as a range of attach indices. The
    // result is invalid when the verse has no syllables on notes or none of them falls in the
    // range.
    if (A.IsInvalidOrEmpty() || ABasicIndexRange.IsInvalidOrEmpty()) return TKtRange::Invalid();
    int32_t First = -1, Last = -1;
    for (int32_t a = A.StartIndex; a <= A.GetEndIndex(); ++a) {
        const int32_t B = Model.Attach_GetBasicIndex(a);
        // First is the first syllable at or after the range's start, Last the last one at or
        // before its end. With syllables on symbols 4, 6 and 9 the range 5 to 9 gives the second
        // and third. The range 7 to 8 gives First = third and Last = second; that crossing is how
        // a range lying in a gap is recognised below.
        if (First < 0 && B >= ABasicIndexRange.StartIndex) First = a;
        // The test for B >= 0 matters here: an index of -1 would pass the comparison with the
        // range's end and count as a syllable inside it.
        if (B >= 0 && B <= ABasicIndexRange.GetEndIndex()) Last = a;
    }
    if (First < 0 || Last < First) return TKtRange::Invalid();
    return TKtRange::Create2(First, Last);
}

// ---------------------------------------------------------------------------------------------------
// Verse starts

bool Lyrics_CanMoveVerse_FromNoteIndex(const TVek4SimpleBuffer &Model, int32_t VerseIndex,
                                       int32_t NewNoteIndex, TrecVek4ABCTextReplaceItem &TextReplaceItem) {
    Plan_Clear(TextReplaceItem);
    const TrecVek4ABCParseInfo_Lyrics_Verse *V =
        Model.Lyric_GetVerseBufferPtrFromVerseBufferIndex(VerseIndex);
    // NewNoteIndex is written as it stands and is not checked against the number of notes. Callers
    // that plan a deletion pass the index the note will have afterwards, not the one it has now.
    if (!V || !V->IsValid() || NewNoteIndex < 0) return false;
    // Working on a copy of the parsed prefix and changing only its location keeps the prefix's
    // other values as they were when it is written out again.
    TrecVek4LyricVersePrefix Prefix = V->VersePrefix.Value;
    Prefix.HorzLocation.InitializeToNoteIndex(NewNoteIndex);
    return ABC_TextReplaceItem_Plan(TVek4SimpleBuffer::Lyric_GetABCTextRange_VersePrefix(V),
                                    Prefix.ToABCText(), TextReplaceItem);
}

// Moves the start relative to where the prefix puts it now, whereas
// Lyrics_CanMoveVerse_FromNoteIndex sets it outright. A location that cannot be worked out for the
// offset refuses the move and leaves the plan empty.
bool Lyrics_CanMoveVerse_FromNoteOffset(const TVek4SimpleBuffer &Model, int32_t VerseIndex,
                                        int32_t NoteOffset, TrecVek4ABCTextReplaceItem &TextReplaceItem) {
    Plan_Clear(TextReplaceItem);
    const TrecVek4ABCParseInfo_Lyrics_Verse *V =
        Model.Lyric_GetVerseBufferPtrFromVerseBufferIndex(VerseIndex);
    if (!V || !V->IsValid()) return false;
    TrecVek4LyricVersePrefix Prefix = V->VersePrefix.Value;
    Prefix.HorzLocation =
        Model.GetAbsHorzLocationFromHorzLocationAndNoteOffset_NoteIndex(Prefix.HorzLocation, NoteOffset);
    if (!Prefix.HorzLocation.IsValid()) return false;
    return ABC_TextReplaceItem_Plan(TVek4SimpleBuffer::Lyric_GetABCTextRange_VersePrefix(V),
                                    Prefix.ToABCText(), TextReplaceItem);
}

// ---------------------------------------------------------------------------------------------------
// Syllable moves and skip marks

bool Lyrics_CanMoveLyrics(const TVek4SimpleBuffer &Model, int32_t ALyric, int32_t ANoteOffset,
                          TrecVek4ABCTextReplaceItem &TextReplaceItem) {
    // Moves a syllable by ANoteOffset notes, and with it the syllables after it in the verse,
    // since each is placed from the one before. The target note must exist, whichever of the two
    // ways below is taken.
    Plan_Clear(TextReplaceItem);
    if (Model.Basic_GetCount() <= 0 || !Model.Attach_IsLyric(ALyric)) return false;
    const int32_t VerseIndex = Model.Lyric_GetVerseBufferIndexFromAttachIndex(ALyric);
    const int32_t Pos = Model.Lyric_GetVerseBufferPosFromAttachIndex(ALyric);
    const TrecVek4ABCParseInfo_Lyrics_Verse *V =
        Model.Lyric_GetVerseBufferPtrFromVerseBufferIndex(VerseIndex);
    if (!V || !V->IsValid() || Pos < 0) return false;
    const int32_t L = Model.Attach_GetBasicIndex(ALyric);
    const int32_t S = Model.GetBasicIndexFromHorzLocation(V->VersePrefix.Value.HorzLocation, 0);
    const int32_t T = Model.Basic_FindNote(L, ANoteOffset);
    if (T < 0) return false;
    // A syllable at the verse's start has no marks before it that could shift it, so the prefix
    // takes the new note instead. The new start is counted from the syllable's own note, T, and
    // not from the old prefix location.
    if (Pos == 0 || L == S) {
        TrecVek4LyricVersePrefix Prefix = V->VersePrefix.Value;
        Prefix.HorzLocation = Model.GetAbsHorzLocationFromBasicIndexAndNoteOffset_NoteIndex(T, 0);
        if (!Prefix.HorzLocation.IsValid()) return false;
        return ABC_TextReplaceItem_Plan(TVek4SimpleBuffer::Lyric_GetABCTextRange_VersePrefix(V),
                                        Prefix.ToABCText(), TextReplaceItem);
    }
    const TrecVek4ABCParseInfo_Lyric &Prev = V->LyricsArray[size_t(Pos - 1)];
    const TrecVek4HorzLocation Skip =
        Prev.RightLocation().ToHorzLocation().AdjustForRelBarlineNote(ANoteOffset);
    // A negative count would put the syllable on or before the note of the previous one. If no
    // note is skipped before it, an offset of -1 is refused; if two are skipped, the same offset
    // leaves one.
    if (Skip.RelLocate_BarlineAndNote_NotesCount < 0) return false;
    // The result can be ignored: the overload taking a parse info returns false only for an empty
    // score or a null pointer, and both are excluded by now.
    Lyrics_CanChangeLyricRightLocation(Model, &Prev, Skip, TextReplaceItem);
    return true;
}

// Moves the syllable and, with bMoveAllOfAfter, the later verses too. The syllable's own move
// decides the result; a later verse that cannot move is left out and the others still go.
bool Lyrics_CanMoveLyrics_All_FromLyric(const TVek4SimpleBuffer &Model, int32_t ALyric, int32_t ANoteOffset,
                                        bool bMoveAllOfAfter, TVek4ABCTextReplaceItems &TextReplaceItems) {
    Plan_Clear(TextReplaceItems);
    TrecVek4ABCTextReplaceItem First;
    if (!Lyrics_CanMoveLyrics(Model, ALyric, ANoteOffset, First)) return false;
    ABC_TextReplaceItems_Add(TextReplaceItems, First);
    if (bMoveAllOfAfter) {
        const TKtRange Numbers = Model.Lyric_GetVerseNumberRangeFromAttachIndex(ALyric);
        // The search begins one symbol after the syllable and uses only the first number of its
        // verse's number range, so a compound verse takes along the verses found for its lowest
        // number.
        for (int32_t v : Model.Lyric_GetVerseArray_AfterNote(Model.Attach_GetBasicIndex(ALyric) + 1,
                                                             Numbers.StartIndex)) {
            TrecVek4ABCTextReplaceItem Item;
            const TKtRange A = Model.Lyric_GetAttachIndexRangeFromVerseBufferIndex(v);
            // Moving a verse's first syllable goes through the prefix, so one item carries the
            // whole verse.
            if (A.IsNonEmpty() && Lyrics_CanMoveLyrics(Model, A.StartIndex, ANoteOffset, Item))
                ABC_TextReplaceItems_Add(TextReplaceItems, Item);
        }
    }
    return true;
}

// Rewrites the skip marks after one syllable; a location that writes as empty text removes them.
// True means the request was usable, not that something changes: a syllable without marks that is
// to have none gives true and an empty plan. The location is not checked against the score here,
// only in the overload that takes a lyric index.
bool Lyrics_CanChangeLyricRightLocation(const TVek4SimpleBuffer &Model,
                                        const TrecVek4ABCParseInfo_Lyric *APLyricParseInfo,
                                        const TrecVek4HorzLocation &NewHorzLocation,
                                        TrecVek4ABCTextReplaceItem &TextReplaceItem) {
    Plan_Clear(TextReplaceItem);
    if (Model.Basic_GetCount() <= 0 || !APLyricParseInfo) return false;
    const QString &Text = Model.GetABCBuffer().GetABCText();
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
    // Marks can be all that separates two words. Removing the mark from "la/love" would leave
    // "lalove", so a blank takes its place; in "la/ love" the blank after the mark stays and
    // nothing needs adding.
    if (NewText.isEmpty() && L.Text.Data.IsEnglishLyric() && !L.Text.Data.EndsWithRightBiaoDianOrMinus()) {
        // The word stays apart from the next one, by one blank.
        const bool bBlankBefore = Marks.StartIndex > 0 && Text[Marks.StartIndex - 1].isSpace();
        const bool bBlankAfter = End < Text.size() && Text[End].isSpace();
        if (!bBlankBefore && !bBlankAfter) NewText = QStringLiteral(" ");
    }
    // Create2 takes the index of the last character, hence End - 1: the replaced stretch stops at
    // the last non-blank mark.
    ABC_TextReplaceItem_Plan(TKtRange::Create2(Marks.StartIndex, End - 1), NewText, TextReplaceItem);
    return true;
}

bool Lyrics_CanChangeLyricRightLocation(const TVek4SimpleBuffer &Model, int32_t ALyric,
                                        const TrecVek4HorzLocation &NewHorzLocation,
                                        TrecVek4ABCTextReplaceItem &TextReplaceItem) {
    Plan_Clear(TextReplaceItem);
    if (Model.Basic_GetCount() <= 0 || !Model.Attach_IsLyric(ALyric)) return false;
    // The marks skip notes and barlines after the syllable: no more of them than the score has there.
    if (NewHorzLocation.IsRelLocate_BarlineAndNote()) {
        const TKtRange After =
            TKtRange::Create2(Model.Attach_GetBasicIndex(ALyric) + 1, Model.Basic_GetLast());
        // The bound for barlines is looser than the one for notes: it is the number of all symbols
        // after the syllable, not of the barlines among them.
        if (NewHorzLocation.RelLocate_BarlineAndNote_NotesCount > Model.GetNoteCount(After) ||
            NewHorzLocation.RelLocate_BarlineAndNote_BarlinesCount > After.Length)
            return false;
    }
    return Lyrics_CanChangeLyricRightLocation(Model, Model.Lyric_GetParseInfoPtrFromAttachIndex(ALyric),
                                              NewHorzLocation, TextReplaceItem);
}

// ---------------------------------------------------------------------------------------------------
// Deletions

bool CanDeleteLyricsVerse(const TVek4SimpleBuffer &Model, int32_t ALyricVerseBufferIndex,
                          TrecVek4ABCTextReplaceItem &TextReplaceItem) {
    Plan_Clear(TextReplaceItem);
    const TKtRange R = Model.Lyric_GetABCTextRange_VerseIndex(ALyricVerseBufferIndex);
    if (R.IsInvalidOrEmpty()) return false;
    TextReplaceItem.InitializeForDelete(R);
    return true;
}

// Turns the general deletion of an attached symbol into a single item. Only the first item of that
// plan is used, and an empty plan counts as a refusal.
bool CanDeleteLyric_FromLyric(const TVek4SimpleBuffer &Model, int32_t ALyric,
                              TrecVek4ABCTextReplaceItem &TextReplaceItem) {
    Plan_Clear(TextReplaceItem);
    if (!Model.Attach_IsLyric(ALyric)) return false;
    TVek4ABCTextReplaceItems Items;
    if (!CanDeleteAttachSymbol(Model, ALyric, Items) || Items.empty()) return false;
    TextReplaceItem = Items.front();
    // The blanks after the syllable go with it, so that its neighbours keep one blank between them; a
    // line break stays.
    const QString &Text = Model.GetABCBuffer().GetABCText();
    // R refers to the range inside the item, so lengthening it changes the plan itself.
    TKtRange &R = TextReplaceItem.TextRange;
    while (R.StartIndex + R.Length < Text.size() &&
           (Text[R.StartIndex + R.Length] == u' ' || Text[R.StartIndex + R.Length] == u'\t'))
        ++R.Length;
    return true;
}

// Refuses when the verse has no syllable on that note, which callers treat as nothing to delete
// rather than as an error.
bool CanDeleteLyric_FromNote(const TVek4SimpleBuffer &Model, int32_t VerseIndex, int32_t ANote,
                             TrecVek4ABCTextReplaceItem &TextReplaceItem) {
    Plan_Clear(TextReplaceItem);
    const int32_t Lyric = Model.Lyric_Find(VerseIndex, ANote);
    return Lyric >= 0 && CanDeleteLyric_FromLyric(Model, Lyric, TextReplaceItem);
}

// Plans what a verse needs when the symbol at DeletePos goes from under it: its syllable there is
// deleted, and the syllables behind it are kept on their notes. DeletePos has to lie within the
// verse's symbols. True can come with an empty list, for instance when a symbol without a syllable
// goes and no marks need rewriting.
bool Lyrics_CanDeleteLyric(const TVek4SimpleBuffer &Model, int32_t VerseIndex, int32_t DeletePos,
                           TVek4ABCTextReplaceItems &TextReplaceItems) {
    Plan_Clear(TextReplaceItems);
    if (!Model.Basic_CheckIndex(DeletePos)) return false;
    const TrecVek4ABCParseInfo_Lyrics_Verse *V =
        Model.Lyric_GetVerseBufferPtrFromVerseBufferIndex(VerseIndex);
    const TKtRange B = Model.Lyric_GetBasicIndexRangeFromVerseBufferIndex(VerseIndex);
    const TKtRange A = Model.Lyric_GetAttachIndexRangeFromVerseBufferIndex(VerseIndex);
    if (!V || B.IsInvalidOrEmpty() || A.IsInvalidOrEmpty() || !B.Include(DeletePos)) return false;
    TrecVek4ABCTextReplaceItem Item;
    // Only a verse whose whole text is that one syllable goes whole: syllables the score had no note
    // for are text the user wrote.
    if (A.Length == 1 && V->LyricsArray.size() == 1) {
        if (CanDeleteLyricsVerse(Model, VerseIndex, Item)) ABC_TextReplaceItems_Add(TextReplaceItems, Item);
        return true;
    }
    // Item is reused from step to step; each planner clears it first, so nothing of an earlier
    // step is added twice.
    if (CanDeleteLyric_FromNote(Model, VerseIndex, DeletePos, Item))
        ABC_TextReplaceItems_Add(TextReplaceItems, Item);
    const bool bNote = Model.Basic_IsNote(DeletePos);
    const int32_t Next = Model.Lyric_FindNext(VerseIndex, DeletePos);
    // The verse has lost its starting point and now begins at its next syllable. If that stands on
    // note index 7 and the deleted symbol is a note, the new start is 6, because the notes behind
    // move down by one; if the symbol is no note, it stays 7. Without a next syllable the prefix
    // is left alone.
    if (DeletePos == B.StartIndex) {
        if (Next >= 0 &&
            Lyrics_CanMoveVerse_FromNoteIndex(
                Model, VerseIndex,
                Model.Lyrics_GetNoteIndex(Model.Attach_GetBasicIndex(Next)) - (bNote ? 1 : 0), Item))
            ABC_TextReplaceItems_Add(TextReplaceItems, Item);
        return true;
    }
    const int32_t Prev = Model.Lyric_FindPrev(VerseIndex, DeletePos);
    // Inside the verse the gap between the neighbouring syllables shrinks by the deleted note.
    // With one note skipped between them, the deleted one, the count is 1 - 1 = 0 and the marks
    // are removed; with three it becomes 2. Deleting anything but a note changes no note count, so
    // the marks stay.
    if (bNote && Prev >= 0 && Next >= 0) {
        // Also when no note is left between them: the marks that skipped the deleted note must go.
        const int32_t Count = Model.Lyrics_GetSkipNoteCount(Model.Attach_GetBasicIndex(Prev),
                                                            Model.Attach_GetBasicIndex(Next)) -
                              1;
        TrecVek4HorzLocation Skip;
        Skip.InitializeToSkipNoteCount(Count);
        if (Count >= 0 && Lyrics_CanChangeLyricRightLocation(Model, Prev, Skip, Item))
            ABC_TextReplaceItems_Add(TextReplaceItems, Item);
    }
    return true;
}

// ---------------------------------------------------------------------------------------------------
// Verses following inserted, deleted and merged notes

namespace {
// llmYes makes a verse follow in every case, llmAuto only in the cases the caller judges harmless
// to the verse, and any other mode never.
bool Follows(TVek4LyricLockMode Mode, bool bAutoFollows) {
    return Mode == llmYes || (Mode == llmAuto && bAutoFollows);
}
} // namespace

// Adds to the list without clearing it, so items already planned by the caller are kept; the
// planners for deleted symbols and ranges below do the same. Nothing is added when the mode is
// llmNo or the symbol belongs to no section.
void Lyric_GetReplaceItems_WhenInsert(const TVek4SimpleBuffer &Model, int32_t ABasicIndex, int32_t NoteOffset,
                                      TVek4ABCTextReplaceItems &TextReplaceItems) {
    const TVek4LyricLockMode Mode = Edit_GetLyricLockMode();
    if (Mode == llmNo || !Model.Basic_CheckIndex(ABasicIndex) ||
        Model.SectionInfo_IndexOf_FromBasicIndex(ABasicIndex) < 0)
        return;
    const bool bFree = Model.Lyric_BasicIndexIsNotIncludeVerse(ABasicIndex);
    const bool bSomeStart = !Model.Lyric_GetVerseArrayFromStartNote(ABasicIndex).empty();
    for (int32_t v = 0; v < Model.Lyric_GetVerseBufferCount(); ++v) {
        if (Model.Lyric_GetBasicIndexRangeFromVerseBufferIndex(v).IsInvalidOrEmpty()) continue;
        if (Model.Lyric_VerseIsBeforeBasicIndex(v, ABasicIndex)) continue;
        const bool bAfterOrStart = Model.Lyric_VerseIsAfterBasicIndex(v, ABasicIndex) ||
                                   Model.Lyric_VerseIsStartFromBasicIndex(v, ABasicIndex);
        // Under llmAuto a verse running across the insertion point stays as it is, unless some
        // verse starts at that very symbol; then the running verse follows too, so that both shift
        // together.
        if (!Follows(Mode, bFree || bSomeStart || !Model.Lyric_VerseIsIncludeBasicIndex(v, ABasicIndex)))
            continue;
        TrecVek4ABCTextReplaceItem Item;
        // A verse that lies behind the point or starts on it moves whole through its prefix. One
        // that began earlier keeps its front part, and only its first syllable after the point is
        // moved, taking the rest along.
        if (bAfterOrStart) {
            if (Lyrics_CanMoveVerse_FromNoteOffset(Model, v, NoteOffset, Item))
                ABC_TextReplaceItems_Add(TextReplaceItems, Item);
            continue;
        }
        const int32_t Lyric = Model.Lyric_GetFirstLyricAfterNote(v, ABasicIndex);
        if (Lyric >= 0 && Lyrics_CanMoveLyrics(Model, Lyric, NoteOffset, Item))
            ABC_TextReplaceItems_Add(TextReplaceItems, Item);
    }
}

// NoteOffset serves only the verses behind the deleted symbol, and the caller supplies it with its
// sign. A verse containing the symbol works out its own shift in Lyrics_CanDeleteLyric.
void Lyric_GetReplaceItems_WhenDeleteSymbol(const TVek4SimpleBuffer &Model, int32_t ABasicIndex,
                                            int32_t NoteOffset, TVek4ABCTextReplaceItems &TextReplaceItems) {
    const TVek4LyricLockMode Mode = Edit_GetLyricLockMode();
    if (Mode == llmNo || !Model.Basic_CheckIndex(ABasicIndex) ||
        Model.SectionInfo_IndexOf_FromBasicIndex(ABasicIndex) < 0)
        return;
    const bool bFree = Model.Lyric_BasicIndexIsNotIncludeVerse(ABasicIndex);
    for (int32_t v = 0; v < Model.Lyric_GetVerseBufferCount(); ++v) {
        if (Model.Lyric_GetBasicIndexRangeFromVerseBufferIndex(v).IsInvalidOrEmpty()) continue;
        if (Model.Lyric_VerseIsBeforeBasicIndex(v, ABasicIndex)) continue;
        const bool bContains = Model.Lyric_VerseIsIncludeBasicIndex(v, ABasicIndex);
        // For a verse containing the symbol this holds only under llmYes; llmAuto leaves its text
        // untouched.
        if (!Follows(Mode, bFree || !bContains)) continue;
        if (bContains) {
            TVek4ABCTextReplaceItems Items;
            if (Lyrics_CanDeleteLyric(Model, v, ABasicIndex, Items))
                ABC_TextReplaceItems_AddArray(TextReplaceItems, Items);
            continue;
        }
        TrecVek4ABCTextReplaceItem Item;
        if (Lyrics_CanMoveVerse_FromNoteOffset(Model, v, NoteOffset, Item))
            ABC_TextReplaceItems_Add(TextReplaceItems, Item);
    }
}

// The counterpart of Lyrics_CanDeleteLyric for several symbols, meant for a verse that loses only
// a part: it deletes the syllables in the range, then closes the gap either at the verse's start
// or between the two syllables around the range.
void _Lyric_GetReplaceItems_WhenDeleteRangeInVerse(const TVek4SimpleBuffer &Model, int32_t AVerseBufferIndex,
                                                   const TKtRange &ABasicIndexRange,
                                                   TVek4ABCTextReplaceItems &TextReplaceItems) {
    const TKtRange B = Model.Lyric_GetBasicIndexRangeFromVerseBufferIndex(AVerseBufferIndex);
    const TKtRange Gone =
        _Lyric_GetAttachIndexRangeFromBasicIndexRange(Model, AVerseBufferIndex, ABasicIndexRange);
    TrecVek4ABCTextReplaceItem Item;
    // Gone is invalid when the range covers no syllable, and the loop then does not run; the gap
    // still has to be closed below, since skipped notes may have gone.
    for (int32_t a = Gone.StartIndex; Gone.IsNonEmpty() && a <= Gone.GetEndIndex(); ++a)
        if (CanDeleteLyric_FromLyric(Model, a, Item)) ABC_TextReplaceItems_Add(TextReplaceItems, Item);
    const int32_t NotesGone = Model.GetNoteCount(ABasicIndexRange);
    const int32_t Next = Model.Lyric_FindNext(AVerseBufferIndex, ABasicIndexRange.GetEndIndex());
    // All notes of the range lie before the next syllable, including those in front of the verse,
    // so all of them are subtracted. If three notes go and the next syllable stands on note index
    // 8, the verse starts at 5.
    if (ABasicIndexRange.Include(B.StartIndex)) {
        // The verse now starts at its first syllable after the range.
        if (Next >= 0 && Lyrics_CanMoveVerse_FromNoteIndex(
                             Model, AVerseBufferIndex,
                             Model.Lyrics_GetNoteIndex(Model.Attach_GetBasicIndex(Next)) - NotesGone, Item))
            ABC_TextReplaceItems_Add(TextReplaceItems, Item);
        return;
    }
    const int32_t Prev = Model.Lyric_FindPrev(AVerseBufferIndex, ABasicIndexRange.StartIndex);
    // With no syllable left on one side there is no gap to adjust: the deleted stretch reaches to
    // the end of the verse's syllables.
    if (Prev < 0 || Next < 0) return;
    // If five notes were skipped or sung between the two syllables and three of them go, the marks
    // after Prev are set to skip 2. Syllables deleted in between need no count of their own, as
    // their notes are among those five.
    const int32_t Count =
        Model.Lyrics_GetSkipNoteCount(Model.Attach_GetBasicIndex(Prev), Model.Attach_GetBasicIndex(Next)) -
        NotesGone;
    TrecVek4HorzLocation Skip;
    Skip.InitializeToSkipNoteCount(Count);
    if (Count >= 0 && Lyrics_CanChangeLyricRightLocation(Model, Prev, Skip, Item))
        ABC_TextReplaceItems_Add(TextReplaceItems, Item);
}

void Lyric_GetReplaceItems_WhenDeleteRange(const TVek4SimpleBuffer &Model, const TKtRange &ABasicIndexRange,
                                           int32_t NoteOffset, TVek4ABCTextReplaceItems &TextReplaceItems) {
    const TVek4LyricLockMode Mode = Edit_GetLyricLockMode();
    if (Mode == llmNo || !Model.Basic_CheckIndex(ABasicIndexRange) || ABasicIndexRange.IsInvalidOrEmpty())
        return;
    for (int32_t v = 0; v < Model.Lyric_GetVerseBufferCount(); ++v) {
        if (Model.Lyric_GetBasicIndexRangeFromVerseBufferIndex(v).IsInvalidOrEmpty()) continue;
        if (Model.Lyric_VerseIsBeforeBasicIndexRange(v, ABasicIndexRange)) continue;
        const bool bWhole = Model.Lyric_BasicIndexRangeIsIncludeVerse(ABasicIndexRange, v);
        const bool bMeets = Model.Lyric_VerseIntersectsWithBasicIndexRange(v, ABasicIndexRange);
        // Under llmAuto a verse is either deleted whole with its notes or moved whole behind them;
        // one that is only partly hit is passed over.
        if (!Follows(Mode, bWhole || !bMeets)) continue;
        TrecVek4ABCTextReplaceItem Item;
        if (bWhole) {
            if (CanDeleteLyricsVerse(Model, v, Item)) ABC_TextReplaceItems_Add(TextReplaceItems, Item);
        } else if (!bMeets) {
            if (Lyrics_CanMoveVerse_FromNoteOffset(Model, v, NoteOffset, Item))
                ABC_TextReplaceItems_Add(TextReplaceItems, Item);
        } else {
            // Only under llmYes: the verse keeps its other syllables on their notes.
            _Lyric_GetReplaceItems_WhenDeleteRangeInVerse(Model, v, ABasicIndexRange, TextReplaceItems);
        }
    }
}

// Shifts the verses behind notes that are turned into grace notes or a chord. Unlike the planners
// above it does not ask for the lock mode, and it clears the list first. False is also returned
// when no verse needs moving, so it does not by itself mean that the conversion is impossible.
bool ProcessLyric_WhenConvertRangeToGraceOrChord(const TVek4SimpleBuffer &Model, const TKtRange &BasicRange,
                                                 bool bForChord, TVek4ABCTextReplaceItems &TextReplaceItems) {
    Plan_Clear(TextReplaceItems);
    if (BasicRange.IsInvalidOrEmpty() || !Model.Basic_CheckIndex(BasicRange)) return false;
    const int32_t Notes = Model.GetNoteCount(BasicRange);
    // The range must consist of notes only; a single barline or other symbol in it makes the
    // counts differ.
    if (Notes != BasicRange.Length) return false;
    const int32_t E = BasicRange.GetEndIndex() + 1;
    // A chord still counts as one note, grace notes as none. Three notes made into a chord move
    // later verses by 1 - 3 = -2, made into grace notes by -3.
    const int32_t Offset = bForChord ? 1 - Notes : -Notes;
    for (int32_t v = 0; v < Model.Lyric_GetVerseBufferCount(); ++v) {
        if (Model.Lyric_GetBasicIndexRangeFromVerseBufferIndex(v).IsInvalidOrEmpty()) continue;
        // E is the first symbol behind the range. Verses that start earlier, including those sung
        // on the converted notes, get no item here.
        if (!Model.Lyric_VerseIsAfterBasicIndex(v, E) && !Model.Lyric_VerseIsStartFromBasicIndex(v, E))
            continue;
        TrecVek4ABCTextReplaceItem Item;
        if (Lyrics_CanMoveVerse_FromNoteOffset(Model, v, Offset, Item))
            ABC_TextReplaceItems_Add(TextReplaceItems, Item);
    }
    return !TextReplaceItems.empty();
}
