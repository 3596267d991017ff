// The note road: note insertion with its automatic barline and line break, and the commands
// that change the pitch part of notes.

#include "Vek4.Edit.Commands.h"

#include "Vek4.Buffer.SimpleBuffer.BarlineReturn.h"
#include "Vek4.Buffer.SimpleBuffer.NoteEntry.h"
#include "Vek4.Buffer.SimpleBuffer.h"

#include <chrono>

namespace {

// Milliseconds of a steady clock, as the crash report's tick count: it wraps, and only differences matter.
int32_t TickCount_ms() {
    // A steady clock never runs backwards, so a change of the system time between two readings
    // cannot spoil their difference.
    const auto Now = std::chrono::steady_clock::now().time_since_epoch();
    // The cast to uint32_t keeps the count modulo 2^32 before it is made signed: 4294967301 ms
    // becomes 5, and 3000000000 ms becomes -1294967296.
    return static_cast<int32_t>(
        static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(Now).count()));
}

// ADigit 0..7 in AOctave with AAccidental (-1 flat, 1 sharp, 2 natural, else none); any other digit
// gives the empty pitch, which no planner accepts.
TrecVek4Pitch PitchFromDigit(int32_t ADigit, int32_t AOctave, int32_t AAccidental) {
    TrecVek4Pitch Pitch;
    // The digit is tested before the cast to TVek4Digit, so 7 passes and 8 or -1 ends in
    // SetToInvalid. The octave and the accidental are passed on without a test here.
    if (ADigit >= Digit0 && ADigit <= Digit7)
        Pitch.Initialize_ToNormalPitch(static_cast<TVek4Digit>(ADigit), static_cast<TVek4Octave>(AOctave),
                                       AAccidental);
    else
        Pitch.SetToInvalid();
    return Pitch;
}

} // namespace

// Turns the digit into a pitch and hands over to the overload below, which does the planning and
// applying. A digit outside 0..7 still goes through, so it is refused there and counted as a typed
// note.
bool TVek4EditCommands::Operation_InsertSymbol_SingleNote(int32_t ADigit, int32_t AOctave,
                                                          int32_t AAccidental, TVek4Duration ADuration,
                                                          bool bOnlyCalc) {
    if (!EditMode_IsStandard()) return false;
    return Operation_InsertSymbol_SingleNote(PitchFromDigit(ADigit, AOctave, AAccidental), ADuration,
                                             bOnlyCalc);
}

// Works in two rounds: the note, with its barline if the planner added one, is planned and applied
// first; then a line break is planned on the changed buffer and applied separately. A dry run
// covers the first round only.
bool TVek4EditCommands::Operation_InsertSymbol_SingleNote(const TrecVek4Pitch &APitch,
                                                          TVek4Duration ADuration, bool bOnlyCalc) {
    if (!EditMode_IsStandard()) return false;
    TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M) return false;
    if (!bOnlyCalc) {
        // Both counters are written before planning, so they are set even for a note that is then
        // refused. The mask keeps the MIDI number in 0..127: 60 stays 60, while 128 would become
        // 0.
        DebugInfo().Counters[0] = TickCount_ms();
        DebugInfo().Counters[1] = APitch.ToMidiNote(0) & 0x7F;
    }
    TrecVek4MusicPureNote Note;
    Note.Initialize(APitch, ADuration);
    TVek4ABCTextReplaceItems Items;
    TrecVek4Selection NewSelection;
    bool bBarlineInsertted = false;
    // Plans against the buffer without changing it. The replacements, the selection that follows
    // them and the barline flag all come back through the reference arguments.
    const bool bPlanned = CanInsertSymbol_PureNote_Caret(*M, Note, Items, bBarlineInsertted, NewSelection);
    const bool bInserted = ApplyPlan(bPlanned, Items, &NewSelection, nullptr, true, bOnlyCalc);
    // A dry run must leave here: everything below changes counts, plays the note or edits the
    // text.
    if (bOnlyCalc) return bInserted;
    if (bInserted) {
        Host.UsageInfo_IncNoteCount();
        Host.PreviewNoteAtCaret();
    }
    // A refused note counts too: the user typed it, and the beat-group key bounds its group by keys.
    NotesEnteredCount_Update(bBarlineInsertted ? neeNoteEnteredWithBarline : neeNoteEntered);
    // The refused note has been counted by now, but the text is unchanged, so no line break is
    // looked for.
    if (!bInserted) return false;
    // The line break is its own undo step, so that the first undo takes back only the break.
    M = Host.GetSimpleBuffer();
    // The break gets its own list, since reusing Items would carry the note's replacements into a
    // second plan.
    TVek4ABCTextReplaceItems ReturnItems;
    TrecVek4Selection ReturnSelection;
    // Whether the line is too wide can only be judged with the new note in the buffer, which is
    // why this plan is not made together with the first one.
    if (M && CanInsertReturnIfOverWidth(*M, ReturnItems, ReturnSelection))
        ApplyPlan(true, ReturnItems, &ReturnSelection, nullptr, true, false);
    // True because the note is in, whether or not a line break followed.
    return true;
}

// Tests no edit mode itself, unlike the insertion above; the planner decides whether the selection
// can take the pitch. The selection it returns is applied along with the text.
bool TVek4EditCommands::Operation_ChangeNote_Pitch_Selection(const TrecVek4Pitch &ANewPitch, bool bOnlyCalc) {
    TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M) return false;
    TVek4ABCTextReplaceItems Items;
    TrecVek4Selection NewSelection;
    const bool bPlanned = CanChangeNote_Pitch_Selection(*M, ANewPitch, Items, NewSelection);
    return ApplyPlan(bPlanned, Items, &NewSelection, nullptr, false, bOnlyCalc);
}

// Tries the selection first and falls back to the note at the caret only when the selection
// planner refuses.
bool TVek4EditCommands::Operation_ChangeNote_Octave(bool bDecrease, bool bOnlyCalc) {
    TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M) return false;
    TVek4ABCTextReplaceItems Items;
    // Once the selection plan is accepted its result is final: if ApplyPlan then returns false,
    // the caret is not tried, so one call never edits both.
    if (CanChangeNote_Octave_Selection(*M, bDecrease, Items))
        return ApplyPlan(true, Items, nullptr, nullptr, false, bOnlyCalc);
    TrecVek4ABCTextReplaceItem Item;
    const bool bPlanned = CanChangeNote_Octave_Caret(*M, bDecrease, Item);
    return ApplyPlan(bPlanned, Item, nullptr, nullptr, false, bOnlyCalc);
}

// One planner covers both caret and selection, so no fallback is needed here as in the octave
// command. It yields no new selection, hence the null pointers.
bool TVek4EditCommands::Operation_ChangeNote_ToggleAccidental_CaretOrSelection(bool bOnlyCalc) {
    TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M) return false;
    TVek4ABCTextReplaceItems Items;
    const bool bPlanned = CanChangeNote_ToggleAccidental_CaretOrSelection(*M, Items);
    return ApplyPlan(bPlanned, Items, nullptr, nullptr, false, bOnlyCalc);
}

bool TVek4EditCommands::Operation_ChangeNote_SetAccidental_CaretOrSelection(TVek4Accidental ANewAccidental,
                                                                            bool bOnlyCalc) {
    if (!EditMode_IsStandard()) return false;
    TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M) return false;
    TVek4ABCTextReplaceItems Items;
    const bool bPlanned = CanChangeNote_SetAccidental_CaretOrSelection(*M, ANewAccidental, Items);
    return ApplyPlan(bPlanned, Items, nullptr, nullptr, false, bOnlyCalc);
}

// Offset and bSemitone reach the planner as given, with no range test here.
bool TVek4EditCommands::Operation_Transpose_CaretOrSelection_WithoutDialog(int32_t Offset, bool bSemitone,
                                                                           bool bOnlyCalc) {
    if (!EditMode_IsStandard()) return false;
    TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M) return false;
    TVek4ABCTextReplaceItems Items;
    TrecVek4Selection NewSelection;
    const bool bPlanned = CanTranspose_CaretOrSelection(*M, Offset, bSemitone, NewSelection, Items, false);
    if (!ApplyPlan(bPlanned, Items, &NewSelection, nullptr, false, bOnlyCalc)) return false;
    // The preview must follow ApplyPlan, so that the transposed note is heard and not the old one;
    // a dry run stays silent.
    if (!bOnlyCalc) Host.PreviewNoteAtCaret();
    return true;
}

// The dialog opens before anything is tested. No buffer pointer is held while it is open, because
// the called method fetches its own afterwards. The -1 says that no note was double-clicked.
bool TVek4EditCommands::Operation_InsertNote_WithDialog() {
    TrecVek4FormInfo_EditNote Info;
    if (!Host.ShowDialog_EditNote(Info)) return false;
    return Operation_EditSymbol_Note(setAdd, -1, Info.ABCText, false);
}

// EditType_GetTarget picks one of three places for the edit: the caret, the double-clicked note or
// the highlighted note. Each branch only plans; the one ApplyPlan at the end does the change.
bool TVek4EditCommands::Operation_EditSymbol_Note(TVek4SymbolEditType AEditType, int32_t ANoteForDblClick,
                                                  const QString &NewValue_ABCText, bool bOnlyCalc) {
    TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M) return false;
    const TrecVek4Selection KeptSelection = Host.GetSelection();
    TrecVek4Highlight NewHighlight = Host.GetHighlight();
    // Selection and highlight start as copies of the current ones, so a branch that sets neither
    // hands the same ones back to ApplyPlan.
    TrecVek4Selection NewSelection = KeptSelection;
    TVek4ABCTextReplaceItems Items;
    bool bPlanned = false;
    switch (EditType_GetTarget(AEditType, ANoteForDblClick, false)) {
    case etInsertAtCaret:
        // At the caret the edit can only be an insertion, so setAdd is passed and not AEditType.
        bPlanned = CanEditNote(*M, setAdd, M->GetCaretRightPos(), Items, NewValue_ABCText);
        NewSelection = M->Selection_GetNewSelectionAfterInsertSymbol();
        break;
    case etDblClickIndex:
        // A double-clicked note can only be changed; adding or removing through its index is
        // refused.
        if (AEditType != setChange) return false;
        bPlanned = CanEditNote(*M, setChange, ANoteForDblClick, Items, NewValue_ABCText);
        break;
    case etHighlight:
        if (!M->Basic_IsNote(NewHighlight.BasicIndex)) return false;
        bPlanned = CanEditNote(*M, AEditType, NewHighlight.BasicIndex, Items, NewValue_ABCText);
        // The removed note can no longer carry the highlight; keeping the old index would mark
        // whatever symbol takes its place.
        if (AEditType == setRemove) NewHighlight.Clear();
        break;
    case etNone:
        return false;
    }
    return ApplyPlan(bPlanned, Items, &NewSelection, &NewHighlight, true, bOnlyCalc);
}

// Edits only the note at the caret, as a single replacement, and plays no preview, in contrast to
// the chord command below.
bool TVek4EditCommands::Operation_ChangeNote_AddOrRemoveGracePitch(const TrecVek4Pitch &APitch,
                                                                   bool bOnlyCalc) {
    if (!EditMode_IsStandard()) return false;
    TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M) return false;
    TrecVek4ABCTextReplaceItem Item;
    const bool bPlanned = CanChangeNote_AddOrRemoveGracePitch_Caret(*M, APitch, Item);
    return ApplyPlan(bPlanned, Item, nullptr, nullptr, false, bOnlyCalc);
}

bool TVek4EditCommands::Operation_ChangeNote_AddOrRemoveGracePitch(int32_t ADigit, int32_t AOctave,
                                                                   int32_t AAccidental, bool bOnlyCalc) {
    if (!EditMode_IsStandard()) return false;
    return Operation_ChangeNote_AddOrRemoveGracePitch(PitchFromDigit(ADigit, AOctave, AAccidental),
                                                      bOnlyCalc);
}

bool TVek4EditCommands::Operation_ChangeNote_AddOrRemoveChordPitch(const TrecVek4Pitch &APitch,
                                                                   bool bOnlyCalc) {
    TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M) return false;
    TrecVek4ABCTextReplaceItem Item;
    const bool bPlanned = CanChangeNote_AddOrRemoveChordPitch_Caret(*M, APitch, Item);
    if (!ApplyPlan(bPlanned, Item, nullptr, nullptr, false, bOnlyCalc)) return false;
    // Played only after the chord has really changed, so the preview includes the pitch just added
    // or leaves out the one just removed.
    if (!bOnlyCalc) Host.PreviewNoteAtCaret();
    return true;
}

bool TVek4EditCommands::Operation_ChangeNote_AddOrRemoveChordPitch(int32_t ADigit, int32_t AOctave,
                                                                   int32_t AAccidental, bool bOnlyCalc) {
    return Operation_ChangeNote_AddOrRemoveChordPitch(PitchFromDigit(ADigit, AOctave, AAccidental),
                                                      bOnlyCalc);
}
