/*
 * Plans edits of notes as replacements in the ABC text: durations and underlines, rhythm patterns,
 * grace notes and chords. Forms for the caret or the selection check that state, work out a basic
 * index range and pass it to a range form; where they also return a selection, it is the one to
 * set after the edit. Duration changes, those of patterns included, go through
 * Row_CanChangeNote_SetDuration. Conversions to grace notes or chords first plan the note that
 * receives the pitches, then add the deletion of the notes given up. The model is not changed, so
 * every index and text range refers to the text before the edit.
 */
#include "Vek4.Buffer.SimpleBuffer.Durations.h"

#include "MyUtils.GDIPlus.Surface.h"
#include "Vek4.ABC.Buffer.h"
#include "Vek4.ABC.DataToText.h"
#include "Vek4.ABC.SectionAttachments.h"
#include "Vek4.Basic.PitchEdit.h"
#include "Vek4.Buffer.SimpleBuffer.Arcs.h"
#include "Vek4.Buffer.SimpleBuffer.Delete.h"
#include "Vek4.Buffer.SimpleBuffer.EditProtocol.h"
#include "Vek4.Buffer.SimpleBuffer.LyricVerses.h"
#include "Vek4.Buffer.SimpleBuffer.NoteEntry.h"
#include "Vek4.Buffer.SimpleBuffer.SpacingPlanners.h"
#include "Vek4.Buffer.SimpleBuffer.h"
#include "Vek4.Edit.Globals.h"
#include "Vek4.Symbol.Note.h"
#include "Vek4.Symbol.RowEdit.h"
#include "Vek4.Symbol.RowLayout.h"
#include "Vek4.Symbol.RowText.h"

#include <algorithm>

namespace {

// An empty list passes, so a caller that needs at least one pitch must test for that itself, as
// CanAddRightGrace does.
bool PitchesAreWritable(const TVek4Pitches &APitches) {
    return std::all_of(APitches.begin(), APitches.end(), [](const TrecVek4Pitch &P) { return P.IsValid(); });
}

// The items of a one-item planner as a list.
TVek4ABCTextReplaceItems AsList(const TrecVek4ABCTextReplaceItem &AItem) {
    TVek4ABCTextReplaceItems R;
    ABC_TextReplaceItems_Add(R, AItem);
    return R;
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// Durations

bool CanChangeNote_SetDuration(const TVek4SimpleBuffer &Model, int32_t ANote, TVek4Duration NewDuration,
                               TrecVek4ABCTextReplaceItem &TextReplaceItem) {
    return Row_CanChangeNote_SetDuration(Model, ANote, NewDuration, TextReplaceItem);
}

bool CanChangeNote_SetDuration_Caret(const TVek4SimpleBuffer &Model, TVek4Duration NewDuration,
                                     TrecVek4ABCTextReplaceItem &TextReplaceItem) {
    Plan_Clear(TextReplaceItem);
    // Strictly for a bare caret: a highlight or a selection refuses, so the command cannot hit one
    // note while several are marked.
    if (!Model.Highlight_IsEmpty() || !Model.Selection_IsEmpty()) return false;
    return CanChangeNote_SetDuration(Model, Model.GetCaretEditPos(), NewDuration, TextReplaceItem);
}

bool CanChangeNote_SetDuration_Range(const TVek4SimpleBuffer &Model, const TKtRange &ABasicIndexRange,
                                     TVek4Duration NewDuration, TVek4ABCTextReplaceItems &TextReplaceItems) {
    // Each index is planned by the same function as the single-note form, with NewDuration fixed,
    // so one note and a range are written alike.
    return Row_PlanEach(
        Model, ABasicIndexRange,
        [&](int32_t i, TrecVek4ABCTextReplaceItem &Item) {
            return Row_CanChangeNote_SetDuration(Model, i, NewDuration, Item);
        },
        TextReplaceItems);
}

bool CanChangeNote_SetDuration_CaretOrSelection(const TVek4SimpleBuffer &Model, TVek4Duration NewDuration,
                                                TVek4ABCTextReplaceItems &TextReplaceItems) {
    Plan_Clear(TextReplaceItems);
    if (!Model.Highlight_IsEmpty()) return false;
    // Unlike the caret form this accepts a selection; the model supplies the range in either case.
    return CanChangeNote_SetDuration_Range(Model, Model.GetBasicIndexRangeFromSelection(false), NewDuration,
                                           TextReplaceItems);
}

// ---------------------------------------------------------------------------------------------------
// Underlines

bool CanChangeNote_ToggleUnderline_Caret(const TVek4SimpleBuffer &Model,
                                         TrecVek4ABCTextReplaceItem &TextReplaceItem) {
    Plan_Clear(TextReplaceItem);
    if (!Model.Selection_IsEmpty()) return false;
    const TVek4SymbolNote *Note = Model.Basic_GetNote(Model.GetCaretEditPos());
    if (!Note) return false;
    // A copy of the note's duration is cycled, and the note itself stays as it is until the plan
    // is applied.
    TVek4Duration D = Note->GetDuration();
    Duration_CycleShorter(D);
    return CanChangeNote_SetDuration(Model, Model.GetCaretEditPos(), D, TextReplaceItem);
}

bool CanToggleUnderline_Range(const TVek4SimpleBuffer &Model, const TKtRange &ABasicIndexRange,
                              TVek4ABCTextReplaceItems &TextReplaceItems) {
    Plan_Clear(TextReplaceItems);
    if (!Model.Basic_CheckIndex(ABasicIndexRange)) return false;
    // One duration for all: notes of different lengths first become quarters.
    TVek4Duration D = sdNone;
    // The answer of the call is not needed, only the duration it leaves in D. The underline is
    // then added once to D and not note by note, so the range ends up with one common length.
    Model._AllIsNoteAndSameDuration(ABasicIndexRange, D);
    Duration_AddUnderline(D);
    return CanChangeNote_SetDuration_Range(Model, ABasicIndexRange, D, TextReplaceItems);
}

bool CanToggleUnderline_Selection(const TVek4SimpleBuffer &Model, TVek4ABCTextReplaceItems &TextReplaceItems,
                                  TrecVek4Selection &NewSelection) {
    Plan_Clear(TextReplaceItems);
    // The selection is handed back unchanged, so that the command can be repeated on the same
    // notes. It is set before the tests and therefore holds on a refusal too.
    NewSelection = Model.Selection_Get();
    if (Model.Selection_IsEmpty()) return false;
    return CanToggleUnderline_Range(Model, Model.Selection_GetBasicRange(), TextReplaceItems);
}

bool CanSetUnderline_Range(const TVek4SimpleBuffer &Model, const TKtRange &ABasicIndexRange, int32_t ACount,
                           TVek4ABCTextReplaceItems &TextReplaceItems) {
    // Sets an absolute number of underlines, so repeating it does not add more, unlike the
    // toggling forms.
    return CanChangeNote_SetDuration_Range(Model, ABasicIndexRange, Duration_FromUnderlineCount(ACount),
                                           TextReplaceItems);
}

bool CanSetUnderline_CaretOrSelection(const TVek4SimpleBuffer &Model, int32_t ACount,
                                      TVek4ABCTextReplaceItems &TextReplaceItems,
                                      TrecVek4Selection &NewSelection) {
    Plan_Clear(TextReplaceItems);
    NewSelection = Model.Selection_GetEmpty();
    return CanSetUnderline_Range(Model, Model.GetBasicIndexRangeFromSelection(false), ACount,
                                 TextReplaceItems);
}

bool CanSetUnderlineConnectType(const TVek4SimpleBuffer &Model, int32_t ABasicIndex,
                                TVek4UnderlineConnectType NewValue,
                                TrecVek4ABCTextReplaceItem &TextReplaceItem) {
    Plan_Clear(TextReplaceItem);
    TVek4Symbol *S = Model.Basic_GetSymbol(ABasicIndex);
    if (!S) return false;
    const TrecVek4SymbolControlOptions *Current = S->GetControlOptionsPtr();
    // Starts from the symbol's present options, so that writing the connect type does not wipe the
    // others. A symbol without any starts from the defaults.
    TrecVek4SymbolControlOptions Options = Current ? *Current : TrecVek4SymbolControlOptions();
    Options.UnderlineConnectType = NewValue;
    return CanChangeControlOptions(Model, ABasicIndex, Options, TextReplaceItem);
}

bool CanToggleUnderlineConnectType(const TVek4SimpleBuffer &Model, int32_t ABasicIndex,
                                   TrecVek4ABCTextReplaceItem &TextReplaceItem) {
    Plan_Clear(TextReplaceItem);
    const TVek4SymbolNote *Note = Model.Basic_GetNote(ABasicIndex);
    // Only a valid index has a next one: the largest index plus one would overflow.
    const TVek4SymbolNote *Next = Note ? Model.Basic_GetNote(ABasicIndex + 1) : nullptr;
    // The connection lies between this note and the next one, so both need an underline; the last
    // symbol has no next and is refused.
    if (!Note || !Next || !Note->WithUnderline() || !Next->WithUnderline()) return false;
    // The status the drawing gives the note within its line, worked out here without drawing.
    const int32_t Line = Model.GetLineIndexFromBasicIndex(ABasicIndex);
    const TKtRange LineRange = Model.Line_GetBasicIndexRange_NoReturn(Line);
    // The line's end bounds the search for the connection. If the line has no usable range, the
    // last basic symbol serves as the bound.
    const int32_t Last = LineRange.IsNonEmpty() ? LineRange.GetEndIndex() : Model.Basic_GetLast();
    // The toggle turns round what is drawn, not what is stored: if the underlines are joined now,
    // whether by an option or by the row's own rules, "always unconnect" is written, otherwise
    // "always connect". The result is thus one of these two explicit values.
    const bool bConnected = Row_UnderlineConnect_GetStatus(Model.Basic_GetRow(), ABasicIndex, Last);
    return CanSetUnderlineConnectType(Model, ABasicIndex,
                                      bConnected ? ulctAlwaysUnconnect : ulctAlwaysConnect, TextReplaceItem);
}

bool CanToggleUnderlineConnectType_Caret(const TVek4SimpleBuffer &Model,
                                         TrecVek4ABCTextReplaceItem &TextReplaceItem) {
    Plan_Clear(TextReplaceItem);
    if (!Model.Selection_IsEmpty()) return false;
    return CanToggleUnderlineConnectType(Model, Model.GetCaretEditPos(), TextReplaceItem);
}

// ---------------------------------------------------------------------------------------------------
// Rhythm patterns

bool CanToggleOrSetDVGroup_Range(const TVek4SimpleBuffer &Model, const TKtRange &ABasicIndexRange,
                                 bool bSetDVGroup, TVek4ABCTextReplaceItems &TextReplaceItems,
                                 const TrecVek4DVGroupItem &NewDVGroupItemForSet, bool bStartAtFullBeat,
                                 bool bAllNotesMustBe4th) {
    Plan_Clear(TextReplaceItems);
    TVek4UCDV UCDV = dvgiuc4th;
    TVek4DurationArray Durations;
    std::vector<TVek4Pitches> Pitches;
    std::vector<int32_t> Items;
    int32_t Current = -1;
    // Reads the range as it stands; its durations and unit are what the pattern table is searched
    // with below. Note that this call takes the quarter flag before the full-beat flag, the
    // reverse of this function's own parameters, and a swap of the two would compile.
    if (!Model.GetDVGroupInfo_Range(ABasicIndexRange, bAllNotesMustBe4th, bStartAtFullBeat, UCDV, Durations,
                                    Pitches, Items, Current))
        return false;
    const TVek4DVGroupItems &Table = DVGroupTable();
    int32_t NewIndex = -1, OldIndex = -1;
    // The table is asked even when the caller brings a pattern: a range it cannot toggle is
    // refused in both modes.
    if (!Table.Toggle(UCDV, Durations, NewIndex, OldIndex, true, true) || NewIndex < 0) return false;
    TrecVek4DVGroupItem Pattern = Table.GetItem(NewIndex);
    if (bSetDVGroup) {
        // A pattern gives one duration to each note, so a pattern of three notes fits only a range
        // of three.
        if (NewDVGroupItemForSet.GetNoteCount() != ABasicIndexRange.Length) return false;
        Pattern = NewDVGroupItemForSet;
    }
    const TVek4DurationArray NewDurations = Pattern.ToDurationArray();
    // Checked for table patterns as well, since the loop below indexes NewDurations by the
    // position in the range.
    if (int32_t(NewDurations.size()) != ABasicIndexRange.Length) return false;
    for (int32_t k = 0; k < ABasicIndexRange.Length; ++k) {
        const int32_t i = ABasicIndexRange.StartIndex + k;
        if (!Model.Basic_IsNote(i)) return false;
        TrecVek4ABCTextReplaceItem Item;
        // A note that yields no item is passed over and does not refuse the pattern; the others
        // are still planned.
        if (CanChangeNote_SetDuration(Model, i, NewDurations[size_t(k)], Item))
            ABC_TextReplaceItems_Add(TextReplaceItems, Item);
    }
    // Kept apart from the durations until both are known, then joined. It stays empty for a plain
    // pattern over notes without a tuplet arc.
    TVek4ABCTextReplaceItems Arc;
    if (Pattern.bTuplet) {
        // A run of tuplet durations without its arc would be read as plain notes: no arc, no pattern.
        if (!CanAddOrReplaceArcWithTupletArc_FromBasicIndexRange(Model, ABasicIndexRange,
                                                                 Pattern.GetTupletNumber(), Arc)) {
            Plan_Clear(TextReplaceItems);
            return false;
        }
    } else if (const int32_t a = Model.ArcInfoArray_BasicIndexOf(ABasicIndexRange);
               a >= 0 && Model.ArcInfoArray[size_t(a)].WithTuplet()) {
        // Plain durations under a tuplet arc would be shortened by it: the arc goes with the old pattern.
        CanDeleteArc_FromArcInfoIndex(Model, a, Arc);
    }
    ABC_TextReplaceItems_AddArray(TextReplaceItems, Arc);
    return true;
}

bool CanToggleDVGroup_Caret(const TVek4SimpleBuffer &Model, TVek4ABCTextReplaceItems &TextReplaceItems,
                            TrecVek4Selection &NewSelection, bool &bBarlineInsertted) {
    Plan_Clear(TextReplaceItems);
    NewSelection = Model.Selection_Get();
    bBarlineInsertted = false;
    if (Model.IsEmpty_Basic() || !Model.Selection_IsEmpty()) return false;
    // The pattern is looked for from the note at the caret's edit position; without a note there
    // the key does nothing.
    const int32_t Left = Model.GetCaretEditPos();
    const TVek4SymbolNote *Note = Model.Basic_GetNote(Left);
    if (!Note) return false;
    if (Edit_GetAutoInsertBarline()) {
        // The key that closes a group of typed notes also closes a measure they have filled.
        const int32_t Count = Edit_GetNotesEnteredCount();
        // Planned into locals, so that a failed barline attempt leaves the caller's plan and
        // selection as set above.
        TVek4ABCTextReplaceItems BarlineItems;
        TrecVek4Selection BarlineSelection;
        // The barline is tried with one note entered, or with none when the note has a right line.
        // With a count of 3, or when no barline can go in, the key falls through to the pattern.
        // One press does one or the other, and bBarlineInsertted tells the caller which.
        if ((Count == 1 || (Count == 0 && Note->WithRightline())) &&
            CanAutoInsertBarline_Caret(Model, BarlineItems, BarlineSelection)) {
            TextReplaceItems = std::move(BarlineItems);
            NewSelection = BarlineSelection;
            bBarlineInsertted = true;
            return true;
        }
    }
    const bool b4th = Edit_GetDVGroup_bAllNotesMustBe4th(), bFullBeat = Edit_GetDVGroup_bStartAtFullBeat();
    // The range is built under the same two settings that it is then checked against; different
    // values here and below could refuse the very range just found.
    const TKtRange Range = Model.GetNoteRangeForDVGroup_from(Left, b4th, bFullBeat);
    return CanToggleOrSetDVGroup_Range(Model, Range, false, TextReplaceItems, TrecVek4DVGroupItem(),
                                       bFullBeat, b4th);
}

bool CanToggleDVGroup_Selection(const TVek4SimpleBuffer &Model, TVek4ABCTextReplaceItems &TextReplaceItems) {
    Plan_Clear(TextReplaceItems);
    if (Model.IsEmpty_Basic() || Model.Selection_IsEmpty()) return false;
    // The full-beat condition is switched off here: a selection may start in the middle of a beat.
    return CanToggleOrSetDVGroup_Range(Model, Model.Selection_GetBasicRange(), false, TextReplaceItems,
                                       TrecVek4DVGroupItem(), false, Edit_GetDVGroup_bAllNotesMustBe4th());
}

bool CanSetDVGroup_CaretOrSelection(const TVek4SimpleBuffer &Model,
                                    const TrecVek4DVGroupItem &NewDVGroupItemForSet,
                                    TVek4ABCTextReplaceItems &TextReplaceItems,
                                    TrecVek4Selection &NewSelection) {
    Plan_Clear(TextReplaceItems);
    NewSelection = Model.Selection_GetNewSelectionForClear();
    // A selection is taken as the user made it, wherever it starts.
    const bool bFullBeat = Model.Selection_IsEmpty() && Edit_GetDVGroup_bStartAtFullBeat();
    const bool b4th = Edit_GetDVGroup_bAllNotesMustBe4th();
    const TKtRange Range = Model.GetNoteRangeForDVGroup_CaretOrSelection(b4th, bFullBeat);
    // No suitable run of notes at the caret or in the selection: stop before the range reaches the
    // planner.
    if (Range.IsInvalidOrEmpty()) return false;
    return CanToggleOrSetDVGroup_Range(Model, Range, true, TextReplaceItems, NewDVGroupItemForSet, bFullBeat,
                                       b4th);
}

// ---------------------------------------------------------------------------------------------------
// Left and right grace notes

bool CanConvertRangeToGrace(const TVek4SimpleBuffer &Model, const TKtRange &ABasicIndexRange,
                            TVek4ABCTextReplaceItems &TextReplaceItems) {
    Plan_Clear(TextReplaceItems);
    if (Model.IsEmpty_Basic() || !ABasicIndexRange.IsValid()) return false;
    TVek4ABCTextReplaceItems Verses;
    if (ABasicIndexRange.IsEmpty()) {
        // At a note without a selection: its grace notes go.
        const TVek4SymbolNote *Note = Model.Basic_GetNote(ABasicIndexRange.StartIndex);
        const TKtRange Grace = Note ? GetABCTextRangeFromBasicSymbolAndTokenType(Model, Note, ttNote_Grace)
                                    : TKtRange::Invalid();
        // Here an empty range means that the note has no grace notes, so there is nothing to
        // remove.
        if (Grace.IsInvalidOrEmpty()) return false;
        TrecVek4ABCTextReplaceItem Item;
        Item.InitializeForDelete(Grace);
        ABC_TextReplaceItems_Add(TextReplaceItems, Item);
    } else {
        // The notes become grace notes of the note after them: a range reaching the last symbol has none.
        if (ABasicIndexRange.GetEndIndex() >= Model.Basic_GetLast()) return false;
        TVek4Pitches Pitches;
        TVek4Duration D = sdNone;
        // The host is the note right behind the range: for notes 4 and 5 it is note 6.
        const int32_t Host = ABasicIndexRange.GetEndIndex() + 1;
        const TVek4SymbolNote *Note = Model.Basic_GetNote(Host);
        // The call also fills Pitches, one list for the whole range, so the tests on size and
        // validity must come after it in the condition.
        if (!Model._AllIsNormalSingleNoteAndSameDuraiton(ABasicIndexRange, true, Pitches, D) || !Note ||
            int32_t(Pitches.size()) > PitchEdit_MaxPitches || !PitchesAreWritable(Pitches))
            return false;
        // Written even when the note has these very grace notes: the notes before it still go.
        const TKtRange GraceRange = GetABCTextRangeForNote_Grace(Model, Note);
        // Unlike the removal above, an empty range is welcome: it marks where the grace notes go
        // in. Grace notes the host already has lie in this range and are replaced, not added to.
        if (!GraceRange.IsValid()) return false;
        TrecVek4ABCTextReplaceItem Grace;
        Grace.Initialize(GraceRange, DataToText_PitchesOrEmpty(Pitches));
        ABC_TextReplaceItems_Add(TextReplaceItems, Grace);
        // The notes' text, the far marks of arcs they cut and the attachments on them.
        TVek4ABCTextReplaceItems Deletion;
        CanDeleteBasicSymbol_Range(Model, ABasicIndexRange, Deletion);
        ABC_TextReplaceItems_AddArray(TextReplaceItems, Deletion);
    }
    // Runs in both cases, for the removal of grace notes as well. The False says grace notes; the
    // chord conversion passes True.
    ProcessLyric_WhenConvertRangeToGraceOrChord(Model, ABasicIndexRange, false, Verses);
    ABC_TextReplaceItems_AddArray(TextReplaceItems, Verses);
    return true;
}

bool CanConvertRangeToGrace_Selection(const TVek4SimpleBuffer &Model,
                                      TVek4ABCTextReplaceItems &TextReplaceItems,
                                      TrecVek4Selection &NewSelection) {
    Plan_Clear(TextReplaceItems);
    NewSelection = Model.Selection_Get();
    if (Model.IsEmpty_Basic()) return false;
    // Without a selection this range is empty, and the conversion then removes the grace notes at
    // the caret's note.
    const TKtRange Range = Model.Selection_GetBasicRange();
    if (!CanConvertRangeToGrace(Model, Range, TextReplaceItems)) return false;
    // Once the notes are gone the host moves into their place: with 4 and 5 deleted, note 6
    // becomes 4, the range's start. In the removal case no symbol goes and the selection stays.
    if (Range.IsNonEmpty()) NewSelection.InitializeToEmpty(Range.StartIndex, true);
    return true;
}

// Right grace notes are not part of the note's own text but an attachment placed beside it. The
// group is measured first to find its offset, then written as one new item of the attachments
// section.
bool CanAddRightGrace(const TVek4SimpleBuffer &Model, int32_t ABasicIndex, const TVek4Pitches &APitches,
                      TrecVek4ABCTextReplaceItem &TextReplaceItem) {
    Plan_Clear(TextReplaceItem);
    const TVek4SymbolNote *Note = Model.Basic_GetNote(ABasicIndex);
    if (!Note || APitches.empty() || int32_t(APitches.size()) > PitchEdit_MaxPitches ||
        !PitchesAreWritable(APitches))
        return false;
    // The group as the attached text will draw it, at the origin; a surface of its own when none is current.
    TKtGraphics OwnSurface;
    // OwnSurface is declared outside the expression because g may point to it until the path has
    // been made.
    const TKtGraphics *g = DestGraphics_Get() ? DestGraphics_Get() : &OwnSurface;
    TGPRectF Group;
    TKtPathPtr Path;
    SymbolNote_CreateGraceGroupPathAt(g, TGPPointF(0, 0), Group, Path, DocOptions().NoteMainStyle_Default,
                                      true, false, APitches);
    const float DigitWidth = Note->SymbolRec.MainNote.GetDigitWidth();
    // Both the offset's division and its unit depend on this width, so a note without one is
    // refused.
    if (DigitWidth <= 0) return false;
    // The offset counts in digit widths from the note and leads to the middle of the group, with a
    // gap of 0.2 before it. With a right edge of 10, a group 6 wide and a digit 5 wide it is (10 +
    // 3) / 5 + 0.2 = 2.8.
    const float X = (float(Note->BasicBounds().right()) + float(Group.width()) / 2) / DigitWidth + 0.2f;
    TrecVek4SectionItem_Attachments Item;
    Item.SetToDefaultForText();
    // The attachment is tied to the note's place among barlines and notes, not to a position on
    // the page.
    Item.Header.InitializeToText(Model.GetAbsHorzLocationFromBasicIndex_BarlineAndNote(ABasicIndex));
    Item.Header.OffsetCoef = QPointF(X, -1.0);
    Item.Text.InitializeToRightGrace(APitches, 0);
    TextReplaceItem = Model.GetABCBuffer().SectionAttachments_AddItem(Item.ToABCText());
    return !TextReplaceItem.IsInvalid();
}

bool CanConvertRangeToRightGrace(const TVek4SimpleBuffer &Model, const TKtRange &ABasicIndexRange,
                                 TVek4ABCTextReplaceItems &TextReplaceItems) {
    Plan_Clear(TextReplaceItems);
    TVek4Pitches Pitches;
    TVek4Duration D = sdNone;
    if (Model.IsEmpty_Basic() ||
        !Model._AllIsNormalSingleNoteAndSameDuraiton(ABasicIndexRange, true, Pitches, D) ||
        int32_t(Pitches.size()) > PitchEdit_MaxPitches)
        return false;
    // Right grace notes belong to the note before the range, the mirror of CanConvertRangeToGrace.
    // A range that starts at 0 gives -1, which is no note.
    const int32_t Host = ABasicIndexRange.StartIndex - 1;
    TrecVek4ABCTextReplaceItem Grace;
    // The attachment is planned before the deletion, so the notes are not given up unless their
    // pitches have found a new place. CanAddRightGrace also tests that each pitch is writable.
    if (!Model.Basic_IsNote(Host) || !CanAddRightGrace(Model, Host, Pitches, Grace)) return false;
    ABC_TextReplaceItems_Add(TextReplaceItems, Grace);
    TVek4ABCTextReplaceItems Deletion;
    CanDeleteBasicSymbol_Range(Model, ABasicIndexRange, Deletion);
    ABC_TextReplaceItems_AddArray(TextReplaceItems, Deletion);
    return true;
}

bool CanConvertSelectionToRightGrace(const TVek4SimpleBuffer &Model,
                                     TVek4ABCTextReplaceItems &TextReplaceItems,
                                     TrecVek4Selection &NewSelection) {
    Plan_Clear(TextReplaceItems);
    NewSelection = Model.Selection_Get();
    const TKtRange Range = Model.Selection_GetBasicRange();
    if (!Model.Highlight_IsEmpty() || Range.IsInvalidOrEmpty()) return false;
    if (!CanConvertRangeToRightGrace(Model, Range, TextReplaceItems)) return false;
    // The host stands before the deleted notes, so its index is the same after the edit: for the
    // range 4 to 5 the caret goes to 3.
    NewSelection.InitializeToEmpty(Range.StartIndex - 1, true);
    return true;
}

// ---------------------------------------------------------------------------------------------------
// Chords

namespace {
// The note's main pitch first when the new pitches still hold it; the others keep their order.
TVek4Pitches MainPitchFirst(const TVek4Pitches &APitches, const TrecVek4Pitch &AMain) {
    TVek4Pitches R = APitches;
    const auto It = std::find(R.begin(), R.end(), AMain);
    if (It != R.end()) std::rotate(R.begin(), It, std::next(It));
    return R;
}
} // namespace

bool CanSetPitchesOfChord(const TVek4SimpleBuffer &Model, int32_t ABasicIndex, const TVek4Pitches &APitches,
                          TrecVek4ABCTextReplaceItem &TextReplaceItem) {
    Plan_Clear(TextReplaceItem);
    const TVek4SymbolNote *Note = Model.Basic_GetNote(ABasicIndex);
    // Drum notes are kept out on both sides, as the note to be changed and as a pitch to be
    // written.
    if (!Note || Note->IsDrum() || APitches.empty() || int32_t(APitches.size()) > PitchEdit_MaxPitches ||
        std::any_of(APitches.begin(), APitches.end(), [](const TrecVek4Pitch &P) { return P.IsDrum(); }))
        return false;
    // The pitches are reordered so that editing a chord does not change its main note merely
    // because the caller lists them in another order.
    return CanChangeNote_Pitches(Model, ABasicIndex, MainPitchFirst(APitches, Note->GetMainNotePitch()),
                                 TextReplaceItem);
}

bool CanConvertRangeToChord(const TVek4SimpleBuffer &Model, const TKtRange &ABasicIndexRange,
                            TVek4ABCTextReplaceItems &TextReplaceItems) {
    Plan_Clear(TextReplaceItems);
    // A single note has nothing to join, and the deletion below counts on at least one note after
    // the first.
    if (!Model.Basic_CheckIndex(ABasicIndexRange) || ABasicIndexRange.Length < 2) return false;
    const bool bSamePitchTwice = DocOptions().Param_Chord.bEnableSamePitch;
    TVek4Pitches Chord;
    for (int32_t i = ABasicIndexRange.StartIndex; i <= ABasicIndexRange.GetEndIndex(); ++i) {
        // Rests and drum notes have no pitch to give, and a chord cannot stand on them.
        const TVek4SymbolNote *Note = Model.Basic_GetNote(i);
        if (!Note || Note->IsRest() || Note->IsDrum()) return false;
        // Notes that are chords already give all their pitches. From 1, 3 and 3, 5 comes 1, 3, 5,
        // or 1, 3, 3, 5 when the option allows the same pitch twice.
        for (const TrecVek4Pitch &P : Note->GetPitches())
            if (bSamePitchTwice || std::find(Chord.begin(), Chord.end(), P) == Chord.end())
                Chord.push_back(P);
    }
    // The limit applies to the merged list, after doubles have been dropped.
    if (int32_t(Chord.size()) > PitchEdit_MaxPitches) return false;
    TrecVek4ABCTextReplaceItem First;
    // The first note takes the whole chord and keeps its place. If it cannot, the plan is still
    // empty and no note is lost.
    if (!CanChangeNote_Pitches(Model, ABasicIndexRange.StartIndex, Chord, First)) return false;
    TextReplaceItems = AsList(First);
    TVek4ABCTextReplaceItems Deletion, Verses;
    // Deletes from the second note on; including the first would remove the note that has just
    // received the chord.
    CanDeleteBasicSymbol_Range(
        Model, TKtRange::Create2(ABasicIndexRange.StartIndex + 1, ABasicIndexRange.GetEndIndex()), Deletion);
    ABC_TextReplaceItems_AddArray(TextReplaceItems, Deletion);
    // Gets the whole range, first note included, unlike the deletion: the syllables of all the
    // joined notes are concerned.
    ProcessLyric_WhenConvertRangeToGraceOrChord(Model, ABasicIndexRange, true, Verses);
    ABC_TextReplaceItems_AddArray(TextReplaceItems, Verses);
    return true;
}

bool CanConvertRangeToChord_Selection(const TVek4SimpleBuffer &Model,
                                      TVek4ABCTextReplaceItems &TextReplaceItems,
                                      TrecVek4Selection &NewSelection) {
    Plan_Clear(TextReplaceItems);
    NewSelection = Model.Selection_Get();
    if (!Model.Highlight_IsEmpty() || Model.Selection_IsEmpty()) return false;
    const TKtRange Range = Model.Selection_GetBasicRange();
    if (!CanConvertRangeToChord(Model, Range, TextReplaceItems)) return false;
    // Only notes behind the first are deleted, so the chord stands at the old start index.
    NewSelection.InitializeToEmpty(Range.StartIndex, true);
    return true;
}
