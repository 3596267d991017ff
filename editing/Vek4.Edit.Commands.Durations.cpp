// How long notes are and how they are grouped or ornamented: durations, dots, dashes, underlines and beat
// groups; grace notes and chords through the pitch picker, and selections turned into them.

#include "Vek4.Edit.Commands.h"

#include "Vek4.Basic.ApplicationOptions.h"
#include "Vek4.Buffer.SimpleBuffer.Durations.h"
#include "Vek4.Buffer.SimpleBuffer.NoteEntry.h"
#include "Vek4.Buffer.SimpleBuffer.h"
#include "Vek4.Edit.Globals.h"
#include "Vek4.Symbol.Note.h"

namespace {

// Turns a caret or selection command into a planned text edit: a planner reads the simple buffer
// and fills replace items, and ApplyPlan receives the plan's success flag together with those
// items. The toggles first work out a new duration from the note they act on and then go through
// the same setters, while the pitch commands put a dialog between reading the note and planning.
// With bOnlyCalc set, dialogs and menus stay closed and the count of notes entered is left alone.
// That count is shared state: a live duration change, underline toggle or beat-group key resets
// it, and the beat-group key reads it first to choose its menu.
const QString MsgNotANote = QStringLiteral("光标左侧不是音符.");

} // namespace

// ---------------------------------------------------------------------------------------------------
// Durations

bool TVek4EditCommands::Operation_ChangeNote_SetDuration_Caret(TVek4Duration NewDuration, bool bOnlyCalc) {
    // This check and the buffer check come before the reset, so a call refused here leaves the
    // count of notes entered as it was.
    if (!CheckNoSelection(false)) return false;
    TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M) return false;
    // A duration set by hand closes the run of notes entered, whether or not it could be set.
    if (!bOnlyCalc) NotesEnteredCount_Update(neeReset);
    TrecVek4ABCTextReplaceItem Item;
    const bool bPlanned = CanChangeNote_SetDuration_Caret(*M, NewDuration, Item);
    return ApplyPlan(bPlanned, Item, nullptr, nullptr, false, bOnlyCalc);
}

bool TVek4EditCommands::Operation_ChangeNote_SetDuration_CaretOrSelection(TVek4Duration NewDuration,
                                                                          bool bOnlyCalc) {
    if (!EditMode_IsStandard()) return false;
    TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M) return false;
    TVek4ABCTextReplaceItems Items;
    // Planning fills Items for the caret's note or for the whole selection. A failed plan does not
    // return early: the count is still reset below, and ApplyPlan gets the failure through
    // bPlanned.
    const bool bPlanned = CanChangeNote_SetDuration_CaretOrSelection(*M, NewDuration, Items);
    if (!bOnlyCalc) NotesEnteredCount_Update(neeReset);
    return ApplyPlan(bPlanned, Items, nullptr, nullptr, false, bOnlyCalc);
}

// Reads the duration of the note at the caret, steps a local copy with Duration_Change and passes
// the result to Operation_ChangeNote_SetDuration_Caret. That setter does the selection check, the
// count reset and the text change, so none of them is repeated here.
bool TVek4EditCommands::Operation_ChangeNote_ToggleDuration_Caret(bool bPrev, bool bDetail, bool bOnlyCalc) {
    if (!EditMode_IsStandard()) return false;
    const TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    const TVek4SymbolNote *Note = M ? M->Basic_GetNote(M->GetCaretEditPos()) : nullptr;
    if (!Note) return false;
    TVek4Duration D = Note->GetDuration();
    Duration_Change(D, bPrev, bDetail);
    return Operation_ChangeNote_SetDuration_Caret(D, bOnlyCalc);
}

// Shared body of the dot and right-line toggles. AStep alters one duration in place, and that
// single value then goes to the setter for the whole range, so the selected notes are not stepped
// one by one from their own lengths.
bool TVek4EditCommands::ChangeDurationOfCaretOrSelection(void (*AStep)(TVek4Duration &), bool bOnlyCalc) {
    if (!EditMode_IsStandard()) return false;
    const TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M) return false;
    TVek4Duration D = sd4th;
    const TKtRange Range = M->GetBasicIndexRangeFromSelection(false);
    if (Range.IsNonEmpty()) {
        // The first symbol of the selection supplies the starting duration. If it is not a note
        // there is nothing to step from, and the command is refused even when notes follow later
        // in the range.
        const TVek4SymbolNote *First = M->Basic_GetNote(Range.StartIndex);
        if (!First) return false;
        D = First->GetDuration();
    }
    AStep(D);
    return Operation_ChangeNote_SetDuration_CaretOrSelection(D, bOnlyCalc);
}

bool TVek4EditCommands::Operation_ChangeNote_ToggleRightDot_CaretOrSelection(bool bOnlyCalc) {
    return ChangeDurationOfCaretOrSelection(&Duration_ToggleDot, bOnlyCalc);
}

bool TVek4EditCommands::Operation_ChangeNote_ToggleRightline_CaretOrSelection(bool bOnlyCalc) {
    return ChangeDurationOfCaretOrSelection(&Duration_AddRightLine, bOnlyCalc);
}

// ---------------------------------------------------------------------------------------------------
// Underlines

bool TVek4EditCommands::Operation_SetUnderline_CaretOrSelection(int32_t ACount, bool bOnlyCalc) {
    if (!EditMode_IsStandard()) return false;
    TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M) return false;
    TVek4ABCTextReplaceItems Items;
    TrecVek4Selection NewSelection;
    // ACount is passed on as given, with no range check here, so the planner's answer alone
    // decides whether a count is accepted. NewSelection is filled along with Items and belongs to
    // the same plan.
    const bool bPlanned = CanSetUnderline_CaretOrSelection(*M, ACount, Items, NewSelection);
    return ApplyPlan(bPlanned, Items, &NewSelection, nullptr, false, bOnlyCalc);
}

bool TVek4EditCommands::Operation_ToggleUnderline_CaretOrSelection(bool bOnlyCalc) {
    if (!EditMode_IsStandard()) return false;
    // An empty selection takes the caret route, anything else the selection route. Both run to the
    // end before the count is reset, and the reset happens even if the toggle returned false.
    const bool bResult = Host.GetSelection().IsEmpty() ? Operation_ChangeNote_ToggleUnderline_Caret(bOnlyCalc)
                                                       : Operation_ToggleUnderline_Selection(bOnlyCalc);
    if (!bOnlyCalc) NotesEnteredCount_Update(neeReset);
    return bResult;
}

bool TVek4EditCommands::Operation_ChangeNote_ToggleUnderline_Caret(bool bOnlyCalc) {
    TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M) return false;
    TrecVek4ABCTextReplaceItem Item;
    const bool bPlanned = CanChangeNote_ToggleUnderline_Caret(*M, Item);
    return ApplyPlan(bPlanned, Item, nullptr, nullptr, false, bOnlyCalc);
}

bool TVek4EditCommands::Operation_ToggleUnderline_Selection(bool bOnlyCalc) {
    if (!EditMode_IsStandard()) return false;
    // The planner supplies its own new selection, which is why this goes through
    // ApplySelectionPlanner, while the caret version above passes no selection at all.
    return ApplySelectionPlanner(&CanToggleUnderline_Selection, bOnlyCalc);
}

bool TVek4EditCommands::Operation_ToggleUnderlineConnect_Caret(bool bOnlyCalc) {
    if (!CheckNoSelection(true)) return false;
    TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M) return false;
    TrecVek4ABCTextReplaceItem Item;
    const bool bPlanned = CanToggleUnderlineConnectType_Caret(*M, Item);
    return ApplyPlan(bPlanned, Item, nullptr, nullptr, false, bOnlyCalc);
}

// ---------------------------------------------------------------------------------------------------
// Beat groups

bool TVek4EditCommands::Operation_ToggleDVGroup_Caret(bool bOnlyCalc) {
    if (!EditMode_IsStandard()) return false;
    TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M) return false;
    TVek4ABCTextReplaceItems Items;
    TrecVek4Selection NewSelection;
    bool bBarlineInsertted = false;
    const bool bPlanned = CanToggleDVGroup_Caret(*M, Items, NewSelection, bBarlineInsertted);
    // Both beat-group commands pass true as the fifth argument of ApplyPlan, where the other
    // commands here pass false. Keep that difference when copying one of these bodies.
    return ApplyPlan(bPlanned, Items, &NewSelection, nullptr, true, bOnlyCalc);
}

bool TVek4EditCommands::Operation_ToggleDVGroup_Selection(bool bOnlyCalc) {
    if (!EditMode_IsStandard()) return false;
    TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M) return false;
    TVek4ABCTextReplaceItems Items;
    const bool bPlanned = CanToggleDVGroup_Selection(*M, Items);
    return ApplyPlan(bPlanned, Items, nullptr, nullptr, true, bOnlyCalc);
}

bool TVek4EditCommands::Operation_ToggleDVGroup_CaretOrSelction(bool bOnlyCalc) {
    if (!EditMode_IsStandard()) return false;
    const TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M) return false;
    bool bResult = false;
    if (ApplicationOptions().General.bPopupMenuForDVGroupShortCutKey) {
        // One note to set: its duration; more: their beat group.
        const TKtRange Range = M->Selection_GetBasicRange();
        const bool bOneSelectedNote = Range.Length == 1 && M->Basic_IsNote(Range.StartIndex);
        // A note just typed counts as the single target only if the run holds exactly one note,
        // nothing is selected and the caret stands at a note. After one typed note the key opens
        // the duration menu; after three, with nothing selected, it opens the beat-group menu.
        const bool bOneTypedNote =
            Edit_GetNotesEnteredCount() == 1 && Range.IsInvalidOrEmpty() && M->CaretPos_IsNote();
        // A query ends here with true, so asking whether the command is available neither opens a
        // menu nor reaches the reset below.
        if (bOnlyCalc) return true;
        bResult = bOneSelectedNote || bOneTypedNote
                      ? Host.CreateAndPopupMenuForSetDuration_FromCaretOrSelection()
                      : Host.CreateAndPopupMenuForSetDVGroup_FromCaretOrSelection();
    } else {
        // With the menu option off the key toggles directly, and bOnlyCalc is passed on, so here a
        // query gets the planner's real answer.
        bResult = M->Selection_IsEmpty() ? Operation_ToggleDVGroup_Caret(bOnlyCalc)
                                         : Operation_ToggleDVGroup_Selection(bOnlyCalc);
    }
    // The key ends the run of notes entered whatever it then does: a menu dismissed leaves the user's
    // next note the first of a new run, as a toggled group does.
    if (!bOnlyCalc) NotesEnteredCount_Update(neeReset);
    return bResult;
}

// ---------------------------------------------------------------------------------------------------
// Grace notes and chords

bool TVek4EditCommands::SetPitchesOfCaretNote_WithDialog(TSelectPitchesMode AMode,
                                                         const QStringList &ANotANoteMessage,
                                                         TPitchesPlanner APlanner, bool bOnlyCalc) {
    const TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M) return false;
    // The index is taken before the dialog opens and used again after it closes, to plan for the
    // same note.
    const int32_t Index = M->GetCaretEditPos();
    const TVek4SymbolNote *Note = M->Basic_GetNote(Index);
    if (!Note) {
        // An empty message list means a silent refusal, which is what the right grace command asks
        // for. A query stays silent too.
        ShowMessageLines(!bOnlyCalc && !ANotANoteMessage.isEmpty(), ANotANoteMessage);
        return false;
    }
    if (bOnlyCalc) return true;
    TrecVek4FormInfo_SelectPitches Info;
    Info.Mode = AMode;
    Info.MainPitch = Note->GetMainNotePitch();
    // The dialog opens with what the note already has: its grace pitches for a left grace, all of
    // its pitches for a chord. The right grace mode matches neither test and starts with an empty
    // list, because its planner adds pitches.
    if (AMode == spmLeftGrace) Info.OldPitches = Note->GetGracePitches();
    if (AMode == spmChord) Info.OldPitches = Note->GetPitches();
    // The result starts equal to the old pitches, so confirming the dialog untouched hands the
    // planner the same set again.
    Info.NewPitches = Info.OldPitches;
    if (!Host.ShowDialog_SelectPitches(Info)) return false;
    // The buffer is fetched again because the pointer taken before the dialog may no longer be the
    // current one. Note came from the earlier buffer, so do not use it from here on.
    M = Host.GetSimpleBuffer();
    TrecVek4ABCTextReplaceItem Item;
    const bool bPlanned = M && APlanner(*M, Index, Info.NewPitches, Item);
    // The last argument is a plain false because queries have already returned above.
    return ApplyPlan(bPlanned, Item, nullptr, nullptr, false, false);
}

bool TVek4EditCommands::Operation_SetPitchesOfLeftGrace_Caret_WithDialog(bool bOnlyCalc) {
    if (!CheckNoSelection(false)) return false;
    return SetPitchesOfCaretNote_WithDialog(
        spmLeftGrace,
        {MsgNotANote, QString(),
         QStringLiteral("倚音依附于主音. 所以添加倚音时先把光标定位到主音的右侧，再按F2.")},
        &CanSetPitchesOfLeftGrace, bOnlyCalc);
}

bool TVek4EditCommands::Operation_SetPitchesOfRightGrace_Caret_WithDialog(bool bOnlyCalc) {
    if (!CheckNoSelection(!bOnlyCalc)) return false;
    return SetPitchesOfCaretNote_WithDialog(spmRightGrace, {}, &CanAddRightGrace, bOnlyCalc);
}

bool TVek4EditCommands::Operation_SetPitchesOfChord_Caret_WithDialog(bool bOnlyCalc) {
    if (!CheckNoSelection(false)) return false;
    return SetPitchesOfCaretNote_WithDialog(
        spmChord, {MsgNotANote, QString(), QStringLiteral("添加和弦时先把光标定位到主音的右侧，再按F3.")},
        &CanSetPitchesOfChord, bOnlyCalc);
}

// Common path for planners that yield both replace items and a new selection. It checks only that
// a buffer exists, so each caller must do its own mode or selection check first.
bool TVek4EditCommands::ApplySelectionPlanner(TSelectionPlanner APlanner, bool bOnlyCalc) {
    TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M) return false;
    TVek4ABCTextReplaceItems Items;
    TrecVek4Selection NewSelection;
    const bool bPlanned = APlanner(*M, Items, NewSelection);
    return ApplyPlan(bPlanned, Items, &NewSelection, nullptr, false, bOnlyCalc);
}

bool TVek4EditCommands::Operation_ConvertSelectionToLeftGrace(bool bOnlyCalc) {
    // This conversion is gated by CheckHasSelection, whereas the right grace and chord conversions
    // below test for standard mode and do not look at the selection themselves.
    if (!CheckHasSelection(!bOnlyCalc)) return false;
    return ApplySelectionPlanner(&CanConvertRangeToGrace_Selection, bOnlyCalc);
}

bool TVek4EditCommands::Operation_ConvertSelectionToRightGrace(bool bOnlyCalc) {
    if (!EditMode_IsStandard()) return false;
    return ApplySelectionPlanner(&CanConvertSelectionToRightGrace, bOnlyCalc);
}

bool TVek4EditCommands::Operation_ConvertSelectionToChord(bool bOnlyCalc) {
    if (!EditMode_IsStandard()) return false;
    return ApplySelectionPlanner(&CanConvertRangeToChord_Selection, bOnlyCalc);
}
