// The commands of syllables across a verse: choosing the syllable to edit, joining syllables and the
// entries of a verse, moving syllables by a note, re-computing skip marks, dropping a dragged syllable,
// prefixes and punctuation, and the slurs fitted to the first verse.

#include "Vek4.Edit.Commands.h"

#include "Vek4.Buffer.SimpleBuffer.LyricSyllables.h"
#include "Vek4.Buffer.SimpleBuffer.LyricVersePlanners.h"
#include "Vek4.Buffer.SimpleBuffer.LyricVerses.h"
#include "Vek4.Buffer.SimpleBuffer.h"
#include "Vek4.Edit.CommandTable.h"

namespace {
// Finds the syllable a command concerns, from an explicit index or from the highlight, has a
// planner turn the request into replace items and passes these to ApplyPlan. Choosing a syllable
// is the exception, since it only moves the highlight. Prefix and punctuation changes edit a copy
// of the syllable's data and write it back through Operation_EditLyric. A dropped syllable does
// its own replacing, redrawing and undo step, because one drop can consist of two edits. The table
// filler at the end ties command names to these methods and unpacks their arguments.
const char *const MergeVersesDone = "合并歌词段落: 操作成功.";
// Both messages are narrow literals decoded with QString::fromUtf8 when shown, so they have to be
// compiled as UTF-8.
const char *const MergeVersesFailed = "合并歌词段落: 操作失败.";

// Returns -1 when nothing suitable is highlighted. IsAttach is tested first so that AttachIndex is
// read only for an attachment highlight.
int32_t HighlightedLyricOf(const TVek4SimpleBuffer &M, const TrecVek4Highlight &H) {
    return H.IsAttach() && M.Attach_IsLyric(H.AttachIndex) ? H.AttachIndex : -1;
}

// The modifier keys alone: the drop's state may carry the mouse buttons too.
TShiftState KeysOnly(TShiftState A) {
    // Callers compare the result with == against a set of exactly one key. Shift with a mouse
    // button is reduced to Shift and matches, while Shift and Alt together keep both keys and
    // match neither special case, which makes the drop a plain move.
    TShiftState R;
    for (TShiftStateItem I : {ssShift, ssAlt, ssCtrl})
        if (A.Contains(I)) R.Include(I);
    return R;
}
} // namespace

bool TVek4EditCommands::Operation_SelectLyricForEdit(TVek4MoveDirection ADirection, bool bOnlyCalc) {
    const TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    TrecVek4Highlight NewHighlight;
    if (!M || !CanSelectLyricToEdit_Highlight(*M, ADirection, NewHighlight)) return false;
    if (bOnlyCalc) return true;
    // No text changes here, so there is no plan to apply and no undo item. The highlight is set
    // before the redraw so that the new one is painted.
    Host.SetHighlight(NewHighlight);
    Host.Redraw_Fast(false);
    return true;
}

bool TVek4EditCommands::Operation_MergeAllLyricVerses(bool bOnlyCalc) {
    const TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M || !EditMode_IsStandard() || M->Basic_GetCount() <= 0) return false;
    TKtRange Range = M->Selection_GetBasicRange();
    // A usable selection limits the merge; without one it covers the whole song in which the caret
    // stands.
    if (M->Selection_IsEmpty() || Range.IsInvalidOrEmpty()) {
        // The caret can stand after the last symbol, where no song would be found. With ten
        // symbols, last index 9, a caret at 10 is looked up as 9. The earlier test for a positive
        // count ensures that there is a last symbol.
        const int32_t Song =
            M->SectionInfo_IndexOf_FromBasicIndex(std::min(M->GetCaretEditPos(), M->Basic_GetLast()));
        if (Song < 0) return false;
        Range = M->SectionInfo_Get_BasicIndexRange(Song);
    }
    TVek4ABCTextReplaceItems Items;
    // The outcome is announced only on a live run; a query returns the same true or false without
    // a message.
    if (ApplyPlan(CanMergeAllVerses_Range(*M, Items, Range), Items, nullptr, nullptr, false, bOnlyCalc)) {
        if (!bOnlyCalc) ShowMessageLines(true, {QString::fromUtf8(MergeVersesDone)});
        return true;
    }
    if (!bOnlyCalc) ShowMessageLines(true, {QString::fromUtf8(MergeVersesFailed)});
    return false;
}

bool TVek4EditCommands::Operation_MergeLyric_Highlight(bool bOnlyCalc) {
    const TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M || !EditMode_IsExtend()) return false;
    TrecVek4ABCTextReplaceItem Item;
    TrecVek4Highlight NewHighlight;
    // The highlight version works in extend mode and passes on a new highlight from the planner.
    // Operation_MergeLyric below is its standard-mode counterpart, which takes an index and leaves
    // the highlight argument null.
    return ApplyPlan(Lyrics_CanMergeLyric_Highlight(*M, Item, NewHighlight), Item, nullptr, &NewHighlight,
                     false, bOnlyCalc);
}

bool TVek4EditCommands::Operation_MergeLyric(int32_t ALyric, bool bOnlyCalc) {
    const TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M || !EditMode_IsStandard()) return false;
    TrecVek4ABCTextReplaceItem Item;
    return ApplyPlan(Lyrics_CanMergeLyric(*M, ALyric, Item), Item, nullptr, nullptr, false, bOnlyCalc);
}

bool TVek4EditCommands::Operation_MoveLyrics(int32_t ALyricToMove, bool bToLeft, bool bOnlyCalc) {
    const TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M) return false;
    // A negative index means the highlighted syllable, which may again give -1. The test for Lyric
    // >= 0 in the next call then keeps the planner from running and the plan counts as failed.
    const int32_t Lyric = ALyricToMove >= 0 ? ALyricToMove : HighlightedLyricOf(*M, Host.GetHighlight());
    TrecVek4ABCTextReplaceItem Item;
    return ApplyPlan(Lyric >= 0 && Lyrics_CanMoveLyrics(*M, Lyric, bToLeft ? -1 : 1, Item), Item, nullptr,
                     nullptr, false, bOnlyCalc);
}

bool TVek4EditCommands::Operation_ReformatLyricsVerseFromPos_StandardMode(int32_t ALyricFrom,
                                                                          bool bOnlyCalc) {
    const TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M || !EditMode_IsStandard()) return false;
    TVek4ABCTextReplaceItems Items;
    return ApplyPlan(CanReformatLyricsVerseFromPos(*M, ALyricFrom, Items), Items, nullptr, nullptr, false,
                     bOnlyCalc);
}

bool TVek4EditCommands::Operation_ReformatLyricsVerseFromPos_Highlight(bool bOnlyCalc) {
    const TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M || !CheckHighlightIsLyric(!bOnlyCalc)) return false;
    TVek4ABCTextReplaceItems Items;
    return ApplyPlan(CanReformatLyricsVerseFromPos_Highlight(*M, Items), Items, nullptr, nullptr, false,
                     bOnlyCalc);
}

bool TVek4EditCommands::Operation_Drag_MovingLyric_Highlight(int32_t NewPos, TShiftState AShiftState,
                                                             bool bOnlyCalc) {
    const TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M || !EditMode_IsExtend() || !M->Basic_IsNote(NewPos)) return false;
    const int32_t Lyric = HighlightedLyricOf(*M, Host.GetHighlight());
    const int32_t Note = Lyric >= 0 ? M->Attach_GetBasicIndex(Lyric) : -1;
    // A syllable without a valid note, or one dropped on its own note, has nothing to move.
    if (!M->Basic_CheckIndex(Note) || Note == NewPos) return false;
    const TShiftState Keys = KeysOnly(AShiftState);
    // Shared exit for drops that change nothing: a live run redraws, a query does not, and the
    // answer is false either way.
    const auto RedrawOnly = [this, bOnlyCalc] {
        if (!bOnlyCalc) Host.Redraw(false);
        return false;
    };
    if (Keys == TShiftState({ssShift})) {
        // Only a drop on the previous syllable's note joins; anything else puts the syllable back.
        const int32_t Verse = M->Lyric_GetVerseBufferIndexFromAttachIndex(Lyric);
        int32_t VerseOfFirst = -1;
        // Joining works backwards only, so a drop to the right is turned away, and so is the first
        // syllable of a verse, which has none before it.
        if (NewPos > Note || M->Lyric_IsVerseStart_FromAttachIndex(Lyric, VerseOfFirst)) return RedrawOnly();
        const int32_t Prev = M->Lyric_FindPrev(Verse, Note);
        // If the previous syllable sits on note index 4 and the dragged one on 6, a drop on 4
        // joins them, while a drop on 5 only redraws.
        if (Prev < 0 || M->Attach_GetBasicIndex(Prev) != NewPos) return RedrawOnly();
        TrecVek4ABCTextReplaceItem Item;
        TrecVek4Highlight NewHighlight;
        // The || runs RedrawOnly only when the merge was not applied. As it returns false, the
        // overall result stays that of the merge.
        return ApplyPlan(Lyrics_CanMergeLyric_Highlight(*M, Item, NewHighlight), Item, nullptr, &NewHighlight,
                         false, bOnlyCalc) ||
               RedrawOnly();
    }
    TVek4ABCTextReplaceItems Items;
    // The planner wants a distance in notes, so the two basic indices are converted to an offset
    // first. A plan that would leave the text unchanged counts as no move, which avoids an undo
    // step that does nothing.
    const bool bPlanned =
        Lyrics_CanMoveLyrics_All_FromLyric(*M, Lyric, M->Basic_GetNoteOffset(Note, NewPos), false, Items) &&
        PlanChangesText(Items);
    if (!bPlanned) return RedrawOnly();
    if (bOnlyCalc) return true;
    // The text is replaced directly rather than through ApplyPlan, because the undo item must wait
    // until a possible re-flow is done.
    Host.ReplaceText(Items);
    Host.Redraw(false);
    // With Alt the verse also re-flows from the dropped syllable, on the model the move built; the move
    // and the re-flow are one step to undo.
    M = Host.GetSimpleBuffer();
    TVek4ABCTextReplaceItems Reflow;
    // The re-flow is planned from the current highlight and not from Lyric, whose index belonged
    // to the buffer before the move. If it cannot be planned or changes nothing, the move alone
    // stands.
    if (Keys == TShiftState({ssAlt}) && M && CanReformatLyricsVerseFromPos_Highlight(*M, Reflow) &&
        PlanChangesText(Reflow)) {
        Host.ReplaceText(Reflow);
        Host.Redraw(false);
    }
    // Reached with or without a re-flow, so a plain move also gets its one undo item.
    Host.UndoRedo_AddItem();
    return true;
}

bool TVek4EditCommands::Operation_Lyric_AddPrefix_Highlight(bool bOnlyCalc) {
    if (!CheckHighlightIsLyric(!bOnlyCalc)) return false;
    if (bOnlyCalc) return true;
    const TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    const int32_t Lyric = Host.GetHighlight().AttachIndex;
    // The menu opens at the syllable's bounds on the page. Writing a prefix is the work of
    // Operation_Lyric_SetPrefix_Highlight below.
    return Host.PopupMenu_LyricPrefix(Lyric_GetPrefixChoices(*M),
                                      M->Attach_GetSymbolBounds_RectAtPage(Lyric));
}

bool TVek4EditCommands::Operation_Lyric_SetPrefix_Highlight(const QString &APrefix, bool bOnlyCalc) {
    if (!CheckHighlightIsLyric(false)) return false;
    const TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    const int32_t Lyric = Host.GetHighlight().AttachIndex;
    // Data is a working copy: the prefix is changed in it and the whole syllable is then written
    // back as a setChange edit, so its other parts must be read in first.
    TrecVek4SymbolPureLyricData Data = M->Lyric_GetPureLyricData(Lyric);
    if (!Data.IsValid()) return false;
    Data.SetPrefixText(APrefix);
    return Operation_EditLyric(setChange, Lyric, Data, bOnlyCalc);
}

bool TVek4EditCommands::Operation_Lyric_AddBiaoDian_Highlight(int32_t ABiaoDianType, bool bOnlyCalc) {
    if (!CheckHighlightIsLyric(!bOnlyCalc)) return false;
    const TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    const int32_t Lyric = Host.GetHighlight().AttachIndex;
    TrecVek4SymbolPureLyricData Data = M->Lyric_GetPureLyricData(Lyric);
    if (!Data.IsValid()) return false;
    // The centered range is checked before the punctuation is added, as AddBiaoDian then works on
    // the corrected data. If it refuses the mark, nothing is written.
    Data.CheckCenteredRange();
    if (!Data.AddBiaoDian(ABiaoDianType, false)) return false;
    return Operation_EditLyric(setChange, Lyric, Data, bOnlyCalc);
}

bool TVek4EditCommands::Operation_AddArcToFitLyric_FromAllVerseInlcudeFirstVerse(bool bOnlyCalc) {
    const TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M) return false;
    TVek4ABCTextReplaceItems Items;
    const bool bPlanned = CanAddArcToFitLyric_AllVerseIncludeFirstVerse(*M, Items);
    // Planning comes before the hint, so the user is asked only when there is something to add. A
    // query or a failed plan goes to ApplyPlan as a calculation only.
    if (bOnlyCalc || !bPlanned) return ApplyPlan(bPlanned, Items, nullptr, nullptr, false, true);
    if (!Host.ShowOperationHint(ofhtAddArcToFitLyric)) return false;
    // The items planned before the hint are applied as they are, which relies on the text staying
    // the same while the hint is open.
    return ApplyPlan(true, Items, nullptr, nullptr, false, false);
}

// The strings are the keys under which commands are registered, so they must match the callers'
// spelling exactly, unusual spellings included. Each lambda captures this, so the table must not
// be used after this object is gone. The lambda's bool is passed on as bOnlyCalc.
void TVek4EditCommands::FillCommandTable_LyricSyllables(TVek4CommandTable &T) {
    using A = const TVek4CommandArgs &;
    // clang-format off
    // I[0] a syllable (-1: the highlighted one) or a direction by its ordinal, a drop's note or a punctuation
    // type; I[1] the drop's modifier keys; B[0] to the left.
    T.Fill(QStringLiteral("Operation_SelectLyricForEdit"), [this](A a, bool c) { return Operation_SelectLyricForEdit(TVek4MoveDirection(a.I[0]), c); });
    T.Fill(QStringLiteral("Operation_MergeAllLyricVerses"), [this](A, bool c) { return Operation_MergeAllLyricVerses(c); });
    T.Fill(QStringLiteral("Operation_MergeLyric_Highlight"), [this](A, bool c) { return Operation_MergeLyric_Highlight(c); });
    T.Fill(QStringLiteral("Operation_MergeLyric"), [this](A a, bool c) { return Operation_MergeLyric(a.I[0], c); });
    T.Fill(QStringLiteral("Operation_MoveLyrics"), [this](A a, bool c) { return Operation_MoveLyrics(a.I[0], a.B[0], c); });
    T.Fill(QStringLiteral("Operation_ReformatLyricsVerseFromPos_StandardMode"), [this](A a, bool c) { return Operation_ReformatLyricsVerseFromPos_StandardMode(a.I[0], c); });
    T.Fill(QStringLiteral("Operation_ReformatLyricsVerseFromPos_Highlight"), [this](A, bool c) { return Operation_ReformatLyricsVerseFromPos_Highlight(c); });
    // The modifier keys travel as an integer in the second slot and are unpacked here, before the
    // drop filters them with KeysOnly.
    T.Fill(QStringLiteral("Operation_Drag_MovingLyric_Highlight"), [this](A a, bool c) { return Operation_Drag_MovingLyric_Highlight(a.I[0], TShiftState::FromInteger(a.I[1]), c); });
    T.Fill(QStringLiteral("Operation_Lyric_AddPrefix_Highlight"), [this](A, bool c) { return Operation_Lyric_AddPrefix_Highlight(c); });
    T.Fill(QStringLiteral("Operation_Lyric_AddBiaoDian_Highlight"), [this](A a, bool c) { return Operation_Lyric_AddBiaoDian_Highlight(a.I[0], c); });
    T.Fill(QStringLiteral("Operation_AddArcToFitLyric_FromAllVerseInlcudeFirstVerse"), [this](A, bool c) { return Operation_AddArcToFitLyric_FromAllVerseInlcudeFirstVerse(c); });
    // clang-format on
}
