/*
 * Plans edits to the notes of a voice without touching the model: the buffer is read as const, and
 * a planner returns the text replacements it worked out, with a bool telling whether the edit can
 * be made. Caret and selection variants first check the state of the selection, then pass an index
 * or a range to the planner that does the work. Range planners run a single-note rule over their
 * symbols through Row_PlanEach and gather the items in one list. An insertion also moves what
 * hangs on later symbols, so the plans for attachments and lyrics join the note's own item. These
 * positions are worked out on the text before the edit, so the items belong together as one plan.
 * The drum preview stands apart: it builds a temporary voice from a string and returns a new
 * string.
 */
#include "Vek4.Buffer.SimpleBuffer.NoteEntry.h"

#include "Vek4.ABC.DataToText.h"
#include "Vek4.ABC.SymbolNote.h"
#include "Vek4.Basic.PitchEdit.h"
#include "Vek4.Buffer.SimpleBuffer.Anchors.h"
#include "Vek4.Buffer.SimpleBuffer.BarlineReturn.h"
#include "Vek4.Buffer.SimpleBuffer.Delete.h"
#include "Vek4.Buffer.SimpleBuffer.EditProtocol.h"
#include "Vek4.Buffer.SimpleBuffer.LyricVerses.h"
#include "Vek4.Buffer.SimpleBuffer.h"
#include "Vek4.Edit.Globals.h"
#include "Vek4.Symbol.AttachBranch.h"
#include "Vek4.Symbol.Note.h"
#include "Vek4.Symbol.RowEdit.h"
#include "Vek4.Symbol.RowText.h"

#include <cmath>

namespace {

// The length of a measure and the sum of durations agree within this many quarter notes.
constexpr float DVEps = 0.01f;

// One invalid pitch rejects the whole array. An empty array passes, and CanSetPitchesOfLeftGrace
// relies on that to remove grace notes.
bool PitchesAreWritable(const TVek4Pitches &APitches) {
    for (const TrecVek4Pitch &P : APitches)
        if (!P.IsValid()) return false;
    return true;
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// Note entry

bool CanInsertSymbol_PureNote(const TVek4SimpleBuffer &Model, int32_t InsertPos,
                              const TrecVek4MusicPureNote &APPureNote,
                              TVek4ABCTextReplaceItems &TextReplaceItems) {
    // The note is turned into score text first, then planned like other symbol text through
    // _CanEditSymbol. The caret variant below reads the front item of this plan as the note's own
    // text.
    Plan_Clear(TextReplaceItems);
    return _CanEditSymbol(Model, setAdd, InsertPos, TextReplaceItems, DataToText_MusicPureNote(APPureNote));
}

// Builds one text item for the note, with the barline inside it when one is due, then adds the
// moves of attachments and lyrics. The two followers count differently: attachments count basic
// symbols, barline included, while lyrics count notes.
bool CanInsertSymbol_PureNote_Caret(const TVek4SimpleBuffer &Model, const TrecVek4MusicPureNote &APPureNote,
                                    TVek4ABCTextReplaceItems &TextReplaceItems, bool &bBarlineInsertted,
                                    TrecVek4Selection &NewSelection) {
    // The outputs are set before the first refusal, so a caller that gets false finds an empty
    // plan, no barline and the present selection.
    Plan_Clear(TextReplaceItems);
    bBarlineInsertted = false;
    NewSelection = Model.Selection_Get();
    if (!Model.Selection_IsEmpty()) return false;
    const int32_t InsertPos = Model.GetCaretRightPos();
    // A list of its own, because the follow-up items planned along with the note must not reach
    // the result: they would be counted for one symbol, even when a barline comes too.
    TVek4ABCTextReplaceItems NoteItems;
    // The test for an empty list guards the front() call below.
    if (!CanInsertSymbol_PureNote(Model, InsertPos, APPureNote, NoteItems) || NoteItems.empty()) return false;
    // The note's own text only: the anchors move below by the count of symbols really inserted.
    TrecVek4ABCTextReplaceItem NoteItem = NoteItems.front();
    // The barline planner clears and fills its outputs, so it gets separate ones. They are then
    // dropped: its yes or no is what counts, since the barline is written as part of the note's
    // text.
    TVek4ABCTextReplaceItems BarlineItems;
    TrecVek4Selection BarlineSelection;
    if (Edit_GetAutoInsertBarline() && Edit_GetNotesEnteredCount() == 0 &&
        CanAutoInsertBarline_Caret(Model, BarlineItems, BarlineSelection)) {
        // Barline and note share one insertion, so their order does not depend on how two items at
        // the same position would be applied. A note written "C" goes in as " | C".
        NoteItem.NewText = QStringLiteral(" | ") + NoteItem.NewText;
        bBarlineInsertted = true;
    }
    // The barline is a basic symbol too, so the caret has two symbols to pass instead of one.
    NewSelection.AdjustCaretPos(bBarlineInsertted ? 2 : 1);
    ABC_TextReplaceItems_Add(TextReplaceItems, NoteItem);
    TVek4ABCTextReplaceItems Anchors;
    // The count must match the symbols in the text above. With a barline and a note, an attachment
    // on symbol 5 behind the insertion belongs on symbol 7; a shift of 1 would leave it one symbol
    // short.
    Attachments_CanInsertBasicSymbol(Model, InsertPos, bBarlineInsertted ? 2 : 1, Anchors);
    ABC_TextReplaceItems_AddArray(TextReplaceItems, Anchors);
    // The offset stays 1 even with a barline, because verse starts count notes and a barline is
    // not one.
    Lyric_GetReplaceItems_WhenInsert(Model, InsertPos, 1, TextReplaceItems);
    return true;
}

// Judges the measure by the running duration sum stored on the symbol left of the caret, so that
// sum has to be up to date. The plan holds the barline alone; the note entry above uses just the
// verdict.
bool CanAutoInsertBarline_Caret(const TVek4SimpleBuffer &Model, TVek4ABCTextReplaceItems &TextReplaceItems,
                                TrecVek4Selection &NewSelection) {
    Plan_Clear(TextReplaceItems);
    NewSelection = Model.Selection_Get();
    if (Model.IsEmpty_Basic() || !Model.Selection_IsEmpty()) return false;
    const int32_t Left = Model.GetCaretLeftPos();
    const TVek4Symbol *S = Model.Basic_GetSymbol(Left);
    // Without a symbol on the left there is no measure to close, and a barline already there must
    // not be doubled.
    if (!S || Model.Basic_IsBarline(Left)) return false;
    const int32_t Measure = Model.GetMeasureIndexFromBasicIndex(Left);
    if (Measure < 0) return false;
    const float FullDV = Model.Measure_GetMeter(Measure).GetFullDV();
    // A full length of zero means there is no measure to fill. Without this test a sum of zero
    // would count as a match and bring a barline.
    if (std::fabs(FullDV) < DVEps) return false;
    // The sum must meet the full length, not just reach it. With a length of 4, a sum of 4 passes,
    // while 3 (too short) and 4.5 (too long) are refused. The tolerance absorbs float rounding, as
    // with triplet durations that are not exact in binary.
    if (std::fabs(S->CalcInfo.DV.DVSumWithinMeasure_After - FullDV) >= DVEps) return false;
    if (!CanInsertSymbol_Barline(Model, Model.GetCaretRightPos(), blsNormal, TextReplaceItems)) {
        // The barline planner may have left items behind when it failed; a refusal here hands back
        // an empty list.
        Plan_Clear(TextReplaceItems);
        return false;
    }
    NewSelection = Model.Selection_GetNewSelectionAfterInsertSymbol();
    return true;
}

bool CanEditNote(const TVek4SimpleBuffer &Model, TVek4SymbolEditType AEditType, int32_t ABasicIndex,
                 TVek4ABCTextReplaceItems &TextReplaceItems, const QString &NewValue_ABCText) {
    Plan_Clear(TextReplaceItems);
    TrecVek4ABCParseInfo_Note Parsed;
    int32_t EndPos = -1;
    if (NewValue_ABCText.isEmpty() ||
        !ABC_Note_Parse(NewValue_ABCText, TKtRange::Create(0, int32_t(NewValue_ABCText.size())), Parsed,
                        EndPos))
        return false;
    TrecVek4ABCTextReplaceItem Item;
    switch (AEditType) {
    case setAdd: {
        // The count itself is a valid index here, as the insertion point after the last symbol:
        // with 3 symbols, 0 to 3 are accepted.
        if (ABasicIndex < 0 || ABasicIndex > Model.Basic_GetCount()) return false;
        const int32_t P = Model.GetABCTextInsertPosFromBasicIndex(ABasicIndex);
        if (P < 0) return false;
        Item.InitializeForInsert(P, NewValue_ABCText);
        ABC_TextReplaceItems_Add(TextReplaceItems, Item);
        // The new note shifts every later symbol by one: anchors and verses follow as for a typed note,
        // or the attachments would land on the symbol before their own.
        TVek4ABCTextReplaceItems Anchors;
        // One symbol and one note go in, so attachments and lyrics both move by 1.
        Attachments_CanInsertBasicSymbol(Model, ABasicIndex, 1, Anchors);
        ABC_TextReplaceItems_AddArray(TextReplaceItems, Anchors);
        Lyric_GetReplaceItems_WhenInsert(Model, ABasicIndex, 1, TextReplaceItems);
        return true;
    }
    // A change swaps one note for another, so no later symbol gets a new index and neither
    // attachments nor lyrics need items.
    case setChange: {
        // The index must name a note, so a barline or another symbol is not overwritten with note
        // text.
        if (!Model.Basic_IsNote(ABasicIndex)) return false;
        if (!ABC_TextReplaceItem_Plan(Model.GetABCTextRangeFromBasicIndex(ABasicIndex, true),
                                      NewValue_ABCText, Item))
            return false;
        ABC_TextReplaceItems_Add(TextReplaceItems, Item);
        return true;
    }
    case setRemove:
        return CanDeleteBasicSymbol(Model, ABasicIndex, TextReplaceItems);
    default:
        return false;
    }
}

// ---------------------------------------------------------------------------------------------------
// Octaves and pitches

bool CanChangeNote_Octave(const TVek4SimpleBuffer &Model, int32_t ABasicIndex, bool bDecrease,
                          TrecVek4ABCTextReplaceItem &TextReplaceItem) {
    return Row_CanChangeNote_Octave(Model, ABasicIndex, bDecrease, TextReplaceItem);
}

bool CanChangeNote_Octave_Caret(const TVek4SimpleBuffer &Model, bool bDecrease,
                                TrecVek4ABCTextReplaceItem &TextReplaceItem) {
    Plan_Clear(TextReplaceItem);
    // With a selection the caret variant refuses instead of picking one note; the selection
    // variant below covers that case.
    if (!Model.Selection_IsEmpty()) return false;
    return CanChangeNote_Octave(Model, Model.GetCaretEditPos(), bDecrease, TextReplaceItem);
}

bool CanChangeNote_Octave_Selection(const TVek4SimpleBuffer &Model, bool bDecrease,
                                    TVek4ABCTextReplaceItems &TextReplaceItems) {
    Plan_Clear(TextReplaceItems);
    if (Model.Selection_IsEmpty()) return false;
    // The lambda plans one symbol by its index, and Row_PlanEach runs it over the range and
    // collects the items. The other range planners here follow the same pattern.
    return Row_PlanEach(
        Model, Model.Selection_GetBasicRange(),
        [&](int32_t i, TrecVek4ABCTextReplaceItem &Item) {
            return Row_CanChangeNote_Octave(Model, i, bDecrease, Item);
        },
        TextReplaceItems);
}

bool CanChangeNote_Pitch(const TVek4SimpleBuffer &Model, int32_t ANote, const TrecVek4Pitch &NewPitch,
                         TrecVek4ABCTextReplaceItem &TextReplaceItem) {
    return Row_CanChangeNote_Pitch(Model, ANote, NewPitch, TextReplaceItem);
}

bool CanChangeNote_Pitches(const TVek4SimpleBuffer &Model, int32_t ANote, const TVek4Pitches &NewPitches,
                           TrecVek4ABCTextReplaceItem &TextReplaceItem) {
    return Row_CanChangeNote_Pitches(Model, ANote, NewPitches, TextReplaceItem);
}

bool CanChangeNote_Pitch_Range(const TVek4SimpleBuffer &Model, const TKtRange &ABasicIndexRange,
                               const TrecVek4Pitch &NewPitch, TVek4ABCTextReplaceItems &TextReplaceItems) {
    return Row_PlanEach(
        Model, ABasicIndexRange,
        [&](int32_t i, TrecVek4ABCTextReplaceItem &Item) {
            return Row_CanChangeNote_Pitch(Model, i, NewPitch, Item);
        },
        TextReplaceItems);
}

bool CanChangeNote_Pitch_Selection(const TVek4SimpleBuffer &Model, const TrecVek4Pitch &NewPitch,
                                   TVek4ABCTextReplaceItems &TextReplaceItems,
                                   TrecVek4Selection &NewSelection) {
    Plan_Clear(TextReplaceItems);
    NewSelection = Model.Selection_Get();
    if (Model.Selection_IsEmpty()) return false;
    // Collapsing this copy does not lose the range, because the next line reads it from the model,
    // whose selection is unchanged. When that planning fails, NewSelection is already collapsed,
    // so it is meant to be used with a true result.
    NewSelection.ClearToTail();
    return CanChangeNote_Pitch_Range(Model, Model.Selection_GetBasicRange(), NewPitch, TextReplaceItems);
}

// ---------------------------------------------------------------------------------------------------
// Accidentals

namespace {
// A single pitched note: the only kind an accidental is written on.
const TVek4SymbolNote *AccidentalNote(const TVek4SimpleBuffer &B, int32_t ANote) {
    // This test has to come before the cast: the static_cast is valid only for a symbol that
    // really is a note.
    if (!B.Basic_IsNote(ANote)) return nullptr;
    const auto *Note = static_cast<const TVek4SymbolNote *>(B.Basic_GetSymbol(ANote));
    if (Note->IsChord() || Note->IsRest() || Note->GetMainNotePitch().IsDrum()) return nullptr;
    return Note;
}
} // namespace

bool CanChangeNote_SetAccidental(const TVek4SimpleBuffer &Model, int32_t ANote, TVek4Accidental NewValue,
                                 TrecVek4ABCTextReplaceItem &TextReplaceItem) {
    Plan_Clear(TextReplaceItem);
    const TVek4SymbolNote *Note = AccidentalNote(Model, ANote);
    if (!Note) return false;
    // Works on a copy of the pitch, so its other parts are written back as they were. The replaced
    // range covers the pitch text alone, which keeps the note's duration out of the edit.
    TrecVek4Pitch P = Note->GetMainNotePitch();
    P.Accidental = NewValue;
    return ABC_TextReplaceItem_Plan(GetABCTextRangeForNote_Pitches(Model, Note), DataToText_Pitch(P),
                                    TextReplaceItem);
}

bool CanChangeNote_SetAccidental_Range(const TVek4SimpleBuffer &Model, const TKtRange &ABasicIndexRange,
                                       TVek4Accidental NewValue, TVek4ABCTextReplaceItems &TextReplaceItems) {
    return Row_PlanEach(
        Model, ABasicIndexRange,
        [&](int32_t i, TrecVek4ABCTextReplaceItem &Item) {
            return CanChangeNote_SetAccidental(Model, i, NewValue, Item);
        },
        TextReplaceItems);
}

bool CanChangeNote_SetAccidental_CaretOrSelection(const TVek4SimpleBuffer &Model, TVek4Accidental NewValue,
                                                  TVek4ABCTextReplaceItems &TextReplaceItems) {
    Plan_Clear(TextReplaceItems);
    if (!Model.Highlight_IsEmpty()) return false;
    return CanChangeNote_SetAccidental_Range(Model, Model.GetBasicIndexRangeFromSelection(false), NewValue,
                                             TextReplaceItems);
}

bool CanChangeNote_ToggleAccidental_CaretOrSelection(const TVek4SimpleBuffer &Model,
                                                     TVek4ABCTextReplaceItems &TextReplaceItems) {
    Plan_Clear(TextReplaceItems);
    if (!Model.Highlight_IsEmpty()) return false;
    // Only symbols that exist are looked at: a selection set from outside may reach far past them.
    const TKtRange Range =
        Model.GetBasicIndexRangeFromSelection(false).Intersect(TKtRange::Create(0, Model.Basic_GetCount()));
    // Stays ssNone when no eligible note is found. The toggled value then has no note to go on,
    // since the setter applies the same AccidentalNote test.
    TVek4Accidental A = ssNone;
    // The end index is inclusive, hence the <=. The non-empty test comes first so that the end of
    // an empty range is not relied on.
    for (int32_t i = Range.StartIndex; Range.IsNonEmpty() && i <= Range.GetEndIndex(); ++i)
        if (const TVek4SymbolNote *Note = AccidentalNote(Model, i)) {
            A = Note->GetMainNotePitch().Accidental;
            break;
        }
    // Toggled once for the whole selection, not note by note, so notes with mixed accidentals come
    // out with the same one.
    Accidental_Toggle(A);
    return CanChangeNote_SetAccidental_CaretOrSelection(Model, A, TextReplaceItems);
}

// ---------------------------------------------------------------------------------------------------
// Grace and chord pitches

bool CanChangeNote_AddOrRemoveGracePitch(const TVek4SimpleBuffer &Model, int32_t ABasicIndex,
                                         const TrecVek4Pitch &APitch,
                                         TrecVek4ABCTextReplaceItem &TextReplaceItem) {
    return Row_CanChangeNote_AddOrRemoveGracePitch(Model, ABasicIndex, APitch, TextReplaceItem);
}

bool CanChangeNote_AddOrRemoveGracePitch_Caret(const TVek4SimpleBuffer &Model, const TrecVek4Pitch &APitch,
                                               TrecVek4ABCTextReplaceItem &TextReplaceItem) {
    Plan_Clear(TextReplaceItem);
    if (!Model.Highlight_IsEmpty() || !Model.Selection_IsEmpty()) return false;
    return CanChangeNote_AddOrRemoveGracePitch(Model, Model.GetCaretEditPos(), APitch, TextReplaceItem);
}

bool CanSetPitchesOfLeftGrace(const TVek4SimpleBuffer &Model, int32_t ABasicIndex,
                              const TVek4Pitches &APitches, TrecVek4ABCTextReplaceItem &TextReplaceItem) {
    Plan_Clear(TextReplaceItem);
    // The note test also protects the symbol lookup below. More pitches than the limit refuse the
    // edit; the list is not cut short.
    if (!Model.Basic_IsNote(ABasicIndex) || !PitchesAreWritable(APitches) ||
        int32_t(APitches.size()) > PitchEdit_MaxPitches)
        return false;
    return ABC_TextReplaceItem_Plan(GetABCTextRangeForNote_Grace(Model, Model.Basic_GetSymbol(ABasicIndex)),
                                    DataToText_PitchesOrEmpty(APitches), TextReplaceItem);
}

bool CanChangeNote_AddOrRemoveChordPitch(const TVek4SimpleBuffer &Model, int32_t ABasicIndex,
                                         const TrecVek4Pitch &APitch,
                                         TrecVek4ABCTextReplaceItem &TextReplaceItem) {
    // Whether a chord may hold the same pitch twice is read from the document options at each
    // call, so a changed setting applies to the next plan.
    return Row_CanChangeNote_AddOrRemoveChordPitch(
        Model, ABasicIndex, APitch, DocOptions().Param_Chord.bEnableSamePitch, TextReplaceItem);
}

bool CanChangeNote_AddOrRemoveChordPitch_Caret(const TVek4SimpleBuffer &Model, const TrecVek4Pitch &APitch,
                                               TrecVek4ABCTextReplaceItem &TextReplaceItem) {
    Plan_Clear(TextReplaceItem);
    if (Model.IsEmpty_Basic() || !Model.Selection_IsEmpty()) return false;
    return CanChangeNote_AddOrRemoveChordPitch(Model, Model.GetCaretEditPos(), APitch, TextReplaceItem);
}

// ---------------------------------------------------------------------------------------------------
// Transposition

bool CanTranspose(const TVek4SimpleBuffer &Model, int32_t ANote, int32_t Offset,
                  TrecVek4ABCTextReplaceItem &TextReplaceItem, bool bAllowDrumChar, bool bSemitone) {
    // The two flags change places here: the row function takes bSemitone before bAllowDrumChar.
    // Both are bool, so a mix-up would still compile.
    return Row_CanTranspose(Model, ANote, Offset, bSemitone, bAllowDrumChar, TextReplaceItem);
}

bool CanTranspose_Range(const TVek4SimpleBuffer &Model, const TKtRange &ABasicIndexRange, int32_t Offset,
                        TVek4ABCTextReplaceItems &TextReplaceItems, bool bSemitone) {
    Plan_Clear(TextReplaceItems);
    // A range that fails the index check is refused as a whole, not trimmed to the symbols that
    // exist.
    if (!Model.Basic_CheckIndex(ABasicIndexRange)) return false;
    // A single drum note steps through the drum characters; in a range drum notes stay.
    const bool bAllowDrumChar = ABasicIndexRange.Length == 1;
    return Row_PlanEach(
        Model, ABasicIndexRange,
        [&](int32_t i, TrecVek4ABCTextReplaceItem &Item) {
            return Row_CanTranspose(Model, i, Offset, bSemitone, bAllowDrumChar, Item);
        },
        TextReplaceItems);
}

bool CanTranspose_CaretOrSelection(const TVek4SimpleBuffer &Model, int32_t Offset, bool bSemitone,
                                   TrecVek4Selection &NewSelection,
                                   TVek4ABCTextReplaceItems &TextReplaceItems, bool bAllDocWhenNoSelection) {
    Plan_Clear(TextReplaceItems);
    // The selection is handed back unchanged, so the same notes can be transposed again step by
    // step.
    NewSelection = Model.Selection_Get();
    if (!Model.Highlight_IsEmpty()) return false;
    return CanTranspose_Range(Model, Model.GetBasicIndexRangeFromSelection(bAllDocWhenNoSelection), Offset,
                              TextReplaceItems, bSemitone);
}

// ---------------------------------------------------------------------------------------------------
// Drum preview

bool ABCText_ConvertNoteToDrum_ForPreview(const QString &ABCText_Voice, int32_t NoteOffset_FullBeat,
                                          QString &Result, const QString &sDrum) {
    // Set first so that every refusal below leaves the caller with the original text to show.
    Result = ABCText_Voice;
    // The voice is built apart from any score and freed when this returns, whatever happens.
    const std::unique_ptr<TVek4SymbolAttachBranch> Voice =
        TVek4SymbolAttachBranch::Create(ABCText_Voice, QString());
    if (!Voice) return false;
    const TrecVek4AttachBranchData *Data = Voice->GetDataPtr(true);
    // NoteOffset_FullBeat is used as a basic symbol index, so it must name an existing symbol. An
    // empty voice is refused before its last index is asked for.
    if (!Data || Data->Basic_IsEmpty() || NoteOffset_FullBeat < 0 ||
        NoteOffset_FullBeat > Data->Basic_GetLast())
        return false;
    TVek4ABCTextReplaceItems Items;
    // Runs from the offset to the last symbol: with five symbols and an offset of 2, symbols 2, 3
    // and 4 are offered for conversion.
    const TKtRange Range = TKtRange::Create2(NoteOffset_FullBeat, Data->Basic_GetLast());
    if (!Data->CanConvertNoteToDrum_Range(Range, sDrum, Items)) return false;
    // The replacements index the voice's own text (its line breaks made single spaces), so they are
    // applied to that text: a preview shows one line anyway.
    QString NewText;
    // The new text is built in a separate string, so a failed replacement cannot leave Result half
    // changed.
    if (!ABC_ReplaceTextInString(Voice->ABCText(), Items, NewText)) return false;
    Result = NewText;
    return true;
}
