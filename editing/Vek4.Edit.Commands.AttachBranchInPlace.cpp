// A temporary voice edited in place: switching it on and off, the tool window beside it, the commands
// at its edit position (notes, barlines, brackets, arcs, durations, dashes, spacing, octaves, pitches),
// the cursor moves, and the tool window's keys and buttons.

#include "Vek4.Edit.Commands.h"

#include "Vek4.Buffer.SimpleBuffer.AttachBranchInPlace.h"
#include "Vek4.Buffer.SimpleBuffer.AttachBranchPlanners.h"
#include "Vek4.Buffer.SimpleBuffer.InlineEdit.h"
#include "Vek4.Buffer.SimpleBuffer.h"
#include "Vek4.Edit.CommandTable.h"
#include "Vek4.Symbol.AttachBranch.h"

namespace {

// Shown by AttachBranch_AdjustSymbolSpacing when the voice aligns itself to the main voice; a dry
// run keeps it back.
const QString kMsgAutoAlignNoSpacing = QStringLiteral(
    "此临时声部的“自动对齐主声部”属性已被勾选，无法调整间隔.\r\n\r\n请点击“切换对齐”按钮，然后再调整间隔。");

// The key code of a letter key equals its capital letter. The constant both recognises Ctrl+Z in
// the key message and builds the same key press for button 36, so the two cannot drift apart.
constexpr uint16_t kKeyZ = 'Z';

// A digit 0 to 7 as a pitch of that octave without accidental; any other digit is the rhythm note.
TrecVek4Pitch InPlacePitch(int32_t ADigit, int32_t AOctave, int32_t AAccidental) {
    // The octave and accidental count for digits 0 to 7 alone. For the rhythm note they are
    // dropped, so digit 8 gives the same pitch whatever octave is passed.
    TrecVek4Pitch P;
    if (ADigit >= 0 && ADigit <= 7)
        P.Initialize_ToNormalPitch(TVek4Digit(ADigit), TVek4Octave(AOctave), AAccidental);
    else
        P.Initialize_ToDrumPitch(QChar(), false);
    return P;
}

// The note buttons 0 to 20: digits 1 to 7 an octave up, in the middle octave, an octave down.
void NoteButton(int32_t ACommand, int32_t &ADigit, int32_t &AOctave) {
    // Expects 0 to 20, which WithinSymbolEdit_ButtonClick has checked. Command 0 gives digit 1 in
    // octave 1; command 9 gives 9 % 7 + 1 = 3 and 1 - 9 / 7 = 0, a middle 3; command 20 gives
    // digit 7 in octave -1.
    ADigit = ACommand % 7 + 1;
    AOctave = 1 - ACommand / 7;
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// The skeleton

bool TVek4EditCommands::InPlace_Target(int32_t &ABranch, int32_t &AEditPos, bool bNeedPosition) {
    // Finds the voice and cursor position that the in-place commands work on. Both results are set
    // to -1 first and filled at the very end, so a refusal never leaves half a target behind.
    ABranch = -1;
    AEditPos = -1;
    TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    // The highlighted voice must be the one the state edits.
    if (!M || !M->WithinSymbolEdit_IsBranch() || !M->WithinSymbolEdit_IsValid()) return false;
    const int32_t A = M->Highlight_GetAttachIndex();
    // The cast is unchecked and rests on the two tests above: the in-place state must be that of a
    // voice and must still be valid.
    auto *Branch = static_cast<TVek4SymbolAttachBranch *>(M->Attach_GetSymbol(A));
    // The cursor is kept in the buffer's internal status as an index into the voice's basic
    // symbols. With a count of 5, positions -1 to 4 are accepted.
    const int32_t Pos = M->InternalStatus.WithinSymbolEditStatusInfo.WithinSymbolPos_Branch;
    // A position outside the voice names nothing to edit.
    if (Pos < -1 || Pos > Branch->GetBasicSymbolCount_WithRightline() - 1) return false;
    // Position -1 names no symbol. Commands that can work without one, such as inserting or acting
    // on the whole voice, accept it; those that change the symbol at the cursor ask for
    // bNeedPosition.
    if (bNeedPosition && Pos < 0) return false;
    ABranch = A;
    AEditPos = Pos;
    return true;
}

// Brings the in-place state back in step after the text has changed. The order matters: first see
// whether the voice still exists, then move the cursor, then refresh the symbol status, which
// should see the new position, and redraw last. With in-place editing off it does nothing.
void TVek4EditCommands::InPlace_AfterRebuild(int32_t ANewEditPos) {
    TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M || !M->WithinSymbolEdit_GetEnable()) return;
    // The voice is gone: nothing is left to edit in place.
    if (!M->WithinSymbolEdit_IsValid()) {
        // Leaving through this method also closes the tool window and redraws, so the steps below
        // can be skipped.
        AttachBranch_SetWithinSymbolEdit(false, 0);
        return;
    }
    // InPlace_KeepPos is the marker for an edit that does not move the cursor; any other value is
    // taken as the new position.
    if (ANewEditPos != InPlace_KeepPos) M->WithinSymbolEdit_MovePos(ANewEditPos);
    M->WithinSymbolEdit_UpdataSymbolStatus(true);
    Host.Redraw_Fast(false);
}

// Applies a finished plan and then restores the in-place state. A failed plan or a dry run leaves
// the cursor untouched, because the state is refreshed only after a real, successful apply.
bool TVek4EditCommands::InPlace_Apply(bool bPlanned, const TVek4ABCTextReplaceItems &TextReplaceItems,
                                      int32_t ANewEditPos, bool bOnlyCalc) {
    // The undo step is recorded by the apply, so its snapshot holds the position from before the edit.
    if (!ApplyPlan(bPlanned, TextReplaceItems, nullptr, nullptr, false, bOnlyCalc)) return false;
    if (!bOnlyCalc) InPlace_AfterRebuild(ANewEditPos);
    return true;
}

// The common path of the commands at the edit position: find the target, let the plan calculate
// the text changes, apply them. The plan also runs in a dry run and gets the buffer as const, so
// it should calculate and have no effects of its own.
bool TVek4EditCommands::InPlace_Run(bool bNeedPosition, const TInPlacePlan &APlan, bool bOnlyCalc) {
    int32_t Branch = -1, Pos = -1;
    if (!InPlace_Target(Branch, Pos, bNeedPosition)) return false;
    TVek4ABCTextReplaceItems Items;
    // Starts as the keep marker, so a plan that leaves its last argument alone leaves the cursor
    // alone too.
    int32_t NewPos = InPlace_KeepPos;
    // The buffer can be dereferenced here without a test because InPlace_Target has already
    // refused when there is none.
    const bool bPlanned = APlan(*Host.GetSimpleBuffer(), Branch, Pos, Items, NewPos);
    return InPlace_Apply(bPlanned, Items, NewPos, bOnlyCalc);
}

// Lets a plan that gives a single item use InPlace_Run, which works on a list. The item is added
// only if the plan succeeded. Capturing APlan by reference is sound because InPlace_Run calls the
// wrapper before it returns and does not store it.
bool TVek4EditCommands::InPlace_RunItem(bool bNeedPosition, const TInPlaceItemPlan &APlan, bool bOnlyCalc) {
    return InPlace_Run(
        bNeedPosition,
        [&APlan](const TVek4SimpleBuffer &M, int32_t ABranch, int32_t APos, TVek4ABCTextReplaceItems &Items,
                 int32_t &ANewPos) {
            TrecVek4ABCTextReplaceItem Item;
            if (!APlan(M, ABranch, APos, Item, ANewPos)) return false;
            ABC_TextReplaceItems_Add(Items, Item);
            return true;
        },
        bOnlyCalc);
}

// For commands that apply their own edit, such as moving the voice or toggling its alignment.
// ACommand must observe the dry run itself, since it is called in both cases; this method adds the
// target test before it and the refresh of the in-place state after it.
bool TVek4EditCommands::InPlace_RunOnVoice(const std::function<bool(int32_t)> &ACommand, bool bOnlyCalc) {
    int32_t Branch = -1, Pos = -1;
    if (!InPlace_Target(Branch, Pos, false) || !ACommand(Branch)) return false;
    if (!bOnlyCalc) InPlace_AfterRebuild(InPlace_KeepPos);
    return true;
}

// Cursor moves change no text, so they bypass ApplyPlan and need nothing but a redraw. A dry run
// answers true as soon as there is a target and does not test whether the cursor can go further;
// in the real run, a move that returns false skips the redraw.
bool TVek4EditCommands::InPlace_Move(bool (TVek4SimpleBuffer::*AMove)(), bool bOnlyCalc) {
    int32_t Branch = -1, Pos = -1;
    if (!InPlace_Target(Branch, Pos, false)) return false;
    if (bOnlyCalc) return true;
    TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!(M->*AMove)()) return false;
    Host.Redraw_Fast(false);
    return true;
}

// ---------------------------------------------------------------------------------------------------
// On and off

bool TVek4EditCommands::AttachBranch_SetWithinSymbolEdit(bool Value, int32_t, bool bOnlyCalc) {
    // Returns true when the state really changes, or would in a dry run. Switching off what is
    // off, or on what is on, returns false. The integer parameter has no effect.
    TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M) return false;
    if (!Value) {
        if (!M->WithinSymbolEdit_GetEnable()) return false;
        if (bOnlyCalc) return true;
        // The state is cleared before the tool window is closed. A close message from that window
        // leads back to this method, finds editing off and returns false, so the two cannot call
        // each other in a circle.
        M->WithinSymbolEdit_Disable();
        // The tool beside the voice has nothing left to edit.
        Host.CloseTool_WithinSymbolEdit_AttachBranch();
        Host.Redraw_Fast(false);
        return true;
    }
    // Switching on needs a highlighted voice, because InPlace_Target later takes the voice from
    // the highlight. Callers that have just added a voice must therefore set the highlight first.
    if (!EditMode_IsStandardOrExtend() || M->WithinSymbolEdit_GetEnable() || !M->Highlight_IsAttachBranch())
        return false;
    if (bOnlyCalc) return true;
    // The buffer may refuse to enable the state. The cursor and status are initialised only after
    // it has agreed.
    if (!M->WithinSymbolEdit_Enable()) return false;
    M->WithinSymbolEdit_Init();
    Host.Redraw_Fast(false);
    return true;
}

// Opens the tool window for a voice that is already being edited; it does not switch editing on.
// Call AttachBranch_SetWithinSymbolEdit with true before it, as AddAttachBranchAndEditInPlace
// does.
bool TVek4EditCommands::AttachBranch_StartWithinSymbolEdit(bool bOnlyCalc) {
    TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M || !M->WithinSymbolEdit_GetEnable() || !M->Highlight_IsAttachBranch()) return false;
    if (bOnlyCalc) return true;
    Host.Redraw_Fast(false);
    TrecVek4FormInfo_WithinSymbolEdit_AttachBranch Info;
    WithinSymbolEdit_AttachBranch_InitInfo(Info);
    // The window is given the voice's rectangle in screen coordinates, read after the redraw
    // above.
    Info.VoiceRect_Screen = M->GetSymbolRect_Screen(M->Attach_GetSymbol(M->Highlight_GetAttachIndex()));
    // The tool window is modeless: it tells its closing by its own message, and without it the keys of
    // the score view still edit the voice.
    Host.ShowDialog_WithinSymbolEdit_AttachBranch(Info);
    return true;
}

// Adds a voice, highlights it, switches in-place editing on and opens the tool window, in that
// order, since each step needs the one before. The value is taken as a copy because its voice text
// may be replaced.
bool TVek4EditCommands::AddAttachBranchAndEditInPlace(TrecVek4SectionItem_Attachments AValue) {
    TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M) return false;
    // An empty voice gets a single rest, digit 0, so that there is a symbol to edit. Text made of
    // blanks counts as empty because it is trimmed first.
    if (AValue.Branch.AttachBranchRec_GetVoiceText().trimmed().isEmpty())
        AValue.Branch.AttachBranchRec_SetVoiceText(QStringLiteral("0"));
    // The attach index the new line will have, taken before the text changes.
    const TrecVek4Highlight NewHighlight = M->GetNewHighlightForAddAttachments();
    if (!Operation_EditAttachBranch(setAdd, -1, AValue, false, false)) return false;
    // Needed explicitly: Operation_EditAttachBranch hands over a new highlight in extend mode
    // only, while in-place editing requires the new voice to be highlighted in standard mode as
    // well.
    Host.SetHighlight(NewHighlight);
    // The voice has been added by now, so the command reports success even if in-place editing
    // cannot start. The result of opening the tool window is ignored for the same reason.
    if (!AttachBranch_SetWithinSymbolEdit(true, 0)) return true;
    AttachBranch_StartWithinSymbolEdit();
    return true;
}

// Adds a voice without the dialog that Operation_AddAttachBranch_Normal shows, and goes straight
// to in-place editing. It refuses when nothing is highlighted or under the caret, or when a voice
// is already being edited.
bool TVek4EditCommands::Operation_AddAttachBranch_WithinSymbolEdit(bool bOnlyCalc) {
    TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M || !EditMode_IsStandardOrExtend() || M->WithinSymbolEdit_GetEnable() ||
        GetBasicIndexOfHighlightOrCaret() < 0)
        return false;
    TrecVek4FormInfo_EditAttachments Info;
    Info.SetToDefaultForAddBranch();
    // A trial with the default values settles whether a voice can be added at all. It also serves
    // as the whole answer of a dry run, before the meter and beat position are fetched for the
    // real one.
    if (!Operation_EditAttachBranch(setAdd, -1, Info.Value, true, false)) return false;
    if (bOnlyCalc) return true;
    M->GetInitMeterAndInitBeatPosForAddAttachBranch(Info.Value.Branch.InitMeter,
                                                    Info.Value.Branch.InitBeatPos_8thCount);
    return AddAttachBranchAndEditInPlace(Info.Value);
}

// ---------------------------------------------------------------------------------------------------
// Commands at the edit position

namespace {

using M_ = const TVek4SimpleBuffer &;
using I_ = TrecVek4ABCTextReplaceItem &;
using L_ = TVek4ABCTextReplaceItems &;
using TItemPlan = std::function<bool(M_, int32_t, int32_t, I_, int32_t &)>;
using TListPlan = std::function<bool(M_, int32_t, int32_t, L_, int32_t &)>;

// A plan that leaves the cursor where it is.
TItemPlan KeepPos(std::function<bool(M_, int32_t, int32_t, I_)> APlan) {
    // Drops the new-position argument, so the marker set by InPlace_Run survives and the cursor
    // stays. The plan is moved into the returned function, which therefore owns it; anything the
    // plan itself captured by reference must outlive the call.
    return
        [APlan = std::move(APlan)](M_ M, int32_t B, int32_t P, I_ I, int32_t &) { return APlan(M, B, P, I); };
}

// The same for planners that give a list of items. It takes a plain function pointer, so it suits
// planners with exactly these four arguments; those with extra flags need a lambda.
TListPlan KeepPosList(bool (*APlan)(M_, int32_t, int32_t, L_)) {
    return [APlan](M_ M, int32_t B, int32_t P, L_ L, int32_t &) { return APlan(M, B, P, L); };
}

// A change of the note at (or right of) the position whose planner moves the cursor.
TItemPlan NoteToggle(bool (*APlan)(M_, int32_t, int32_t, bool, int32_t &, I_), bool bEditPosIsRight) {
    // Binds the side flag and reorders the arguments: the planner wants the side, then the new
    // position, then the item. The position is passed through, so the planner decides where the
    // cursor goes.
    return [APlan, bEditPosIsRight](M_ M, int32_t B, int32_t P, I_ I, int32_t &N) {
        return APlan(M, B, P, bEditPosIsRight, N, I);
    };
}

} // namespace

// Inserts a note, a rest or the rhythm note at the cursor. No position is required, so it also
// works at -1, and the planner reports where the cursor belongs afterwards.
bool TVek4EditCommands::AttachBranch_InsertSymbol_PureNote(int32_t ADigit, int32_t AOctave,
                                                           int32_t AAccidental, TVek4Duration ADuration,
                                                           bool bOnlyCalc) {
    // Digit 0 is the rest, 1 to 7 are scale digits and 8 is the rhythm note. Octaves reach one
    // step either way from the middle; anything beyond is refused before a plan is made.
    if (ADigit < 0 || ADigit > 8 || AOctave < -1 || AOctave > 1) return false;
    TrecVek4MusicPureNote Note;
    Note.Initialize(InPlacePitch(ADigit, AOctave, AAccidental), ADuration);
    return InPlace_RunItem(
        false,
        [&Note](M_ M, int32_t B, int32_t P, I_ I, int32_t &N) {
            return CanEditAttachBranch_InsertSymbol_PureNote(M, B, P, Note, N, I);
        },
        bOnlyCalc);
}

// The cursor stays, so repeated calls work on the same place and a chord can be built pitch by
// pitch. Digit, octave and accidental become a pitch through InPlacePitch, as for an inserted
// note.
bool TVek4EditCommands::AttachBranch_AddOrRemoveChordPitch(int32_t ADigit, int32_t AOctave,
                                                           int32_t AAccidental, bool bOnlyCalc) {
    const TrecVek4Pitch Pitch = InPlacePitch(ADigit, AOctave, AAccidental);
    return InPlace_RunItem(false, KeepPos([&Pitch](M_ M, int32_t B, int32_t P, I_ I) {
                               return CanEditAttachBranch_AddOrRemoveChordPitch(M, B, P, Pitch, I);
                           }),
                           bOnlyCalc);
}

bool TVek4EditCommands::AttachBranch_AddOrRemoveGracePitch(int32_t ADigit, int32_t AOctave,
                                                           int32_t AAccidental, bool bOnlyCalc) {
    const TrecVek4Pitch Pitch = InPlacePitch(ADigit, AOctave, AAccidental);
    return InPlace_RunItem(false, KeepPos([&Pitch](M_ M, int32_t B, int32_t P, I_ I) {
                               return CanEditAttachBranch_AddOrRemoveGracePitch(M, B, P, Pitch, I);
                           }),
                           bOnlyCalc);
}

bool TVek4EditCommands::AttachBranch_InsertSymbol_Barline(bool bOnlyCalc) {
    return InPlace_RunItem(
        false,
        [](M_ M, int32_t B, int32_t P, I_ I, int32_t &N) {
            return CanEditAttachBranch_InsertSymbol_Barline(M, B, P, N, I);
        },
        bOnlyCalc);
}

// bRight chooses the closing bracket, otherwise the opening one is inserted. The planner moves the
// cursor, as for notes and barlines.
bool TVek4EditCommands::AttachBranch_InsertSymbol_AccompMarker(bool bRight, bool bOnlyCalc) {
    return InPlace_RunItem(
        false,
        [bRight](M_ M, int32_t B, int32_t P, I_ I, int32_t &N) {
            return CanEditAttachBranch_InsertSymbol_AccompMarker(M, B, P, bRight, N, I);
        },
        bOnlyCalc);
}

// Tries a new arc first and extends an existing one only if that fails. The short-circuit matters:
// once an arc has been added, the extension does not run, so one call makes at most one of the two
// edits. A dry run is true if either would work.
bool TVek4EditCommands::AttachBranch_AddOrExtendArc(bool bOnlyCalc) {
    return AttachBranch_AddArc(bOnlyCalc) || AttachBranch_ExtendArc(bOnlyCalc);
}

bool TVek4EditCommands::AttachBranch_AddArc(bool bOnlyCalc) {
    return InPlace_Run(false, KeepPosList(&CanEditAttachBranch_AddArc), bOnlyCalc);
}

bool TVek4EditCommands::AttachBranch_ExtendArc(bool bOnlyCalc) {
    return InPlace_Run(false, KeepPosList(&CanEditAttachBranch_ExtendArc), bOnlyCalc);
}

bool TVek4EditCommands::AttachBranch_Add3TupletArc(bool bOnlyCalc) {
    return InPlace_Run(false, KeepPosList(&CanEditAttachBranch_Add3TupletArc), bOnlyCalc);
}

// The four moves differ only in the buffer method handed to InPlace_Move, which does the target
// test, the dry run and the redraw.
bool TVek4EditCommands::AttachBranch_MovePos_Prev(bool bOnlyCalc) {
    return InPlace_Move(&TVek4SimpleBuffer::WithinSymbolEdit_MovePos_Prev, bOnlyCalc);
}

bool TVek4EditCommands::AttachBranch_MovePos_Next(bool bOnlyCalc) {
    return InPlace_Move(&TVek4SimpleBuffer::WithinSymbolEdit_MovePos_Next, bOnlyCalc);
}

bool TVek4EditCommands::AttachBranch_MovePos_Home(bool bOnlyCalc) {
    return InPlace_Move(&TVek4SimpleBuffer::WithinSymbolEdit_MovePos_Home, bOnlyCalc);
}

bool TVek4EditCommands::AttachBranch_MovePos_End(bool bOnlyCalc) {
    return InPlace_Move(&TVek4SimpleBuffer::WithinSymbolEdit_MovePos_End, bOnlyCalc);
}

// bPrev goes towards the shorter duration, otherwise the longer. The planner may move the cursor,
// so the new position is passed through instead of being wrapped in KeepPos.
bool TVek4EditCommands::AttachBranch_ToggleDuration(bool bPrev, bool bDetail, bool bOnlyCalc) {
    return InPlace_RunItem(
        false,
        [bPrev, bDetail](M_ M, int32_t B, int32_t P, I_ I, int32_t &N) {
            return CanEditAttachBranch_ToggleDuration(M, B, P, bPrev, bDetail, N, I);
        },
        bOnlyCalc);
}

// Sets a given duration rather than stepping to a neighbouring one. Calls from the command table
// have had their number turned into a valid duration by Dur.
bool TVek4EditCommands::AttachBranch_SetDuration(TVek4Duration NewDuration, bool bOnlyCalc) {
    return InPlace_RunItem(
        false,
        [NewDuration](M_ M, int32_t B, int32_t P, I_ I, int32_t &N) {
            return CanEditAttachBranch_SetDuration(M, B, P, NewDuration, N, I);
        },
        bOnlyCalc);
}

// Looks up the target itself before InPlace_RunItem does so again, because the voice's index is
// needed for the alignment test.
bool TVek4EditCommands::AttachBranch_AdjustSymbolSpacing(bool bDecrease, bool bFine, bool bOnlyCalc) {
    int32_t Branch = -1, Pos = -1;
    if (!InPlace_Target(Branch, Pos, false)) return false;
    // A voice that follows the main voice takes its spacing from there, so its own spacing cannot
    // be adjusted. The command fails in a dry run too, but the explanation appears only in a real
    // one.
    if (CanEditAttachBranch_GetAutoAlign(*Host.GetSimpleBuffer(), Branch)) {
        ShowMessageLines(!bOnlyCalc, {kMsgAutoAlignNoSpacing});
        return false;
    }
    // Fine steps change the spacing by a small amount; plain steps go to the neighbouring grid
    // value. Shift with button 34 gives decrease and fine, hence nicaAWCoef_Decrease_Small; button
    // 33 alone gives nicaAWCoef_SetToNextGrid.
    const TVek4InlineChangeAction_AWCoef Action =
        bFine ? (bDecrease ? nicaAWCoef_Decrease_Small : nicaAWCoef_Increase_Small)
              : (bDecrease ? nicaAWCoef_SetToPrevGrid : nicaAWCoef_SetToNextGrid);
    return InPlace_RunItem(false, KeepPos([Action](M_ M, int32_t B, int32_t P, I_ I) {
                               return CanEditAttachBranch_AdjustSymbolSpacing(M, B, P, Action, 0.0f, I);
                           }),
                           bOnlyCalc);
}

// The planner returns a list, since a deletion may need more than one text change, and it sets the
// cursor for the shortened voice. bForBackspace tells it which way to delete; the tool window's
// button 35 passes true.
bool TVek4EditCommands::AttachBranch_DeleteBasicSymbol(bool bForBackspace, bool bOnlyCalc) {
    return InPlace_Run(
        false,
        [bForBackspace](M_ M, int32_t B, int32_t P, L_ L, int32_t &N) {
            return CanEditAttachBranch_DeleteBasicSymbol(M, B, P, bForBackspace, N, L);
        },
        bOnlyCalc);
}

bool TVek4EditCommands::AttachBranch_ChangeOctave(bool bDecrease, bool bOnlyCalc) {
    return InPlace_RunItem(false, KeepPos([bDecrease](M_ M, int32_t B, int32_t P, I_ I) {
                               return CanEditAttachBranch_ChangeOctave(M, B, P, bDecrease, I);
                           }),
                           bOnlyCalc);
}

bool TVek4EditCommands::AttachBranch_ToggleAccidental(bool bOnlyCalc) {
    return InPlace_RunItem(false, KeepPos(&CanEditAttachBranch_ToggleAccidental), bOnlyCalc);
}

// Ignores the position and acts on the whole voice, which is why the planner receives only the
// voice's index. The cursor stays.
bool TVek4EditCommands::AttachBranch_UnlockAll(bool bOnlyCalc) {
    return InPlace_Run(
        false,
        [](M_ M, int32_t B, int32_t, L_ L, int32_t &) { return CanEditAttachBranch_UnlockAll(M, B, L); },
        bOnlyCalc);
}

bool TVek4EditCommands::AttachBranch_ToggleSubStyleToForceUse_BetweenAutoAndZip(bool bOnlyCalc) {
    return InPlace_RunItem(false, KeepPos([](M_ M, int32_t B, int32_t, I_ I) {
                               return CanEditAttachBranch_ToggleSubStyleToForceUse_BetweenAutoAndZip(M, B, I);
                           }),
                           bOnlyCalc);
}

// The index is not used because Operation_InlineEditAttachBranch works on the highlight, which is
// the edited voice once InPlace_Target has agreed. The lambda passes bOnlyCalc on, so a dry run
// moves nothing. Up and down use the large step, left and right the small one.
bool TVek4EditCommands::AttachBranch_MoveUp(bool bOnlyCalc) {
    return InPlace_RunOnVoice(
        [&](int32_t) { return Operation_InlineEditAttachBranch(aticaMoveUp_Large, bOnlyCalc); }, bOnlyCalc);
}

bool TVek4EditCommands::AttachBranch_MoveDown(bool bOnlyCalc) {
    return InPlace_RunOnVoice(
        [&](int32_t) { return Operation_InlineEditAttachBranch(aticaMoveDown_Large, bOnlyCalc); }, bOnlyCalc);
}

bool TVek4EditCommands::AttachBranch_MoveLeft(bool bOnlyCalc) {
    return InPlace_RunOnVoice(
        [&](int32_t) { return Operation_InlineEditAttachBranch(aticaMoveLeft_Small, bOnlyCalc); }, bOnlyCalc);
}

bool TVek4EditCommands::AttachBranch_MoveRight(bool bOnlyCalc) {
    return InPlace_RunOnVoice(
        [&](int32_t) { return Operation_InlineEditAttachBranch(aticaMoveRight_Small, bOnlyCalc); },
        bOnlyCalc);
}

// Here the index is passed on, since AttachBranch_ToggleAutoAlign addresses a voice by index and
// not by highlight.
bool TVek4EditCommands::AttachBranch_ToggleAutoAlign_WithinSymbolEdit(bool bOnlyCalc) {
    return InPlace_RunOnVoice([&](int32_t B) { return AttachBranch_ToggleAutoAlign(B, bOnlyCalc); },
                              bOnlyCalc);
}

// This and the two toggles below share NoteToggle: the flag says whether the note right of the
// cursor is meant, and the planner returns the new cursor position.
bool TVek4EditCommands::AttachBranch_ToggleUnderline(bool bEditPosIsRight, bool bOnlyCalc) {
    return InPlace_RunItem(false, NoteToggle(&CanEditAttachBranch_ToggleUnderline, bEditPosIsRight),
                           bOnlyCalc);
}

bool TVek4EditCommands::AttachBranch_ToggleRightDot(bool bEditPosIsRight, bool bOnlyCalc) {
    return InPlace_RunItem(false, NoteToggle(&CanEditAttachBranch_ToggleRightDot, bEditPosIsRight),
                           bOnlyCalc);
}

bool TVek4EditCommands::AttachBranch_ToggleRightline(bool bEditPosIsRight, bool bOnlyCalc) {
    return InPlace_RunItem(false, NoteToggle(&CanEditAttachBranch_ToggleRightline, bEditPosIsRight),
                           bOnlyCalc);
}

bool TVek4EditCommands::AttachBranch_ToggleAllBarlineHideLevel(bool bOnlyCalc) {
    return InPlace_Run(
        false,
        [](M_ M, int32_t B, int32_t, L_ L, int32_t &) {
            return CanEditAttachBranch_ToggleAllBarlineHideLevel(M, B, L);
        },
        bOnlyCalc);
}

// Changes the edited voice as a whole, so the position is ignored. It accepts the modes in which
// in-place editing runs, whereas AttachBranch_AdjustLengthAndPos insists on extend mode.
bool TVek4EditCommands::AttachBranch_AdjustLengthAndPos_WithinSymbolEdit(float LengthDelta_mm,
                                                                         float PosDelta_mm, bool bOnlyCalc) {
    return InPlace_Run(
        false,
        [=](M_ M, int32_t B, int32_t, L_ L, int32_t &) {
            return CanEditAttachBranch_AdjustLengthAndPos(M, B, LengthDelta_mm, PosDelta_mm, L);
        },
        bOnlyCalc);
}

// Reads which brackets stand at the two ends and whether they are hidden, lets the dialog change
// these four flags, and plans the text from the result. A dry run stops before the dialog, and a
// cancelled dialog changes nothing.
bool TVek4EditCommands::AttachBranch_SetupAccompMarkerOfTwoSides(bool bOnlyCalc) {
    int32_t Branch = -1, Pos = -1;
    if (!InPlace_Target(Branch, Pos, false)) return false;
    TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    TrecVek5FormInfo_SetupAccompMarkerForAttachBranch Info;
    if (!M->GetAttachBranchInfo_AccompMarkerOfTwoSides(Branch, Info.bWithLeft, Info.bLeftIsHide,
                                                       Info.bWithRight, Info.bRightIsHide))
        return false;
    if (bOnlyCalc) return true;
    if (!Host.ShowDialog_SetupAccompMarkerForAttachBranch(Info)) return false;
    TVek4ABCTextReplaceItems Items;
    const bool bPlanned = CanEditAttachBranch_SetupAccompMarkerOfTwoSides(
        *M, Branch, Info.bWithLeft, Info.bLeftIsHide, Info.bWithRight, Info.bRightIsHide, Items);
    // The cursor goes to position 0 instead of staying. Adding or removing a bracket on the left
    // shifts the symbols, so the old index could point to a different one.
    return InPlace_Apply(bPlanned, Items, 0, false);
}

// Works from the highlight alone and does not need in-place editing to be on, so it does not go
// through InPlace_Target.
bool TVek4EditCommands::AttachBranch_ConvertToMelody(bool bOnlyCalc) {
    TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M || !M->Highlight_IsAttachBranch()) return false;
    TrecVek4ABCTextReplaceItem Item;
    const bool bPlanned = CanConvertAttachBranchToMelody(*M, M->Highlight_GetAttachIndex(), Item);
    if (!ApplyPlan(bPlanned, Item, nullptr, nullptr, false, bOnlyCalc)) return false;
    // The edited voice has been turned into melody, so in-place editing ends and its window
    // closes. The call returns false when editing was off already, which is why its result is not
    // passed on.
    if (!bOnlyCalc) AttachBranch_SetWithinSymbolEdit(false, 0);
    return true;
}

// This command and AttachBranch_ToggleHideLevel require a real position: at -1 they are refused
// even when bEditPosIsRight is set.
bool TVek4EditCommands::AttachBranch_ToggleArticulation(bool bEditPosIsRight, bool bOnlyCalc) {
    return InPlace_RunItem(true, KeepPos([bEditPosIsRight](M_ M, int32_t B, int32_t P, I_ I) {
                               return CanEditAttachBranch_ToggleArticulation(M, B, P, bEditPosIsRight, I);
                           }),
                           bOnlyCalc);
}

bool TVek4EditCommands::AttachBranch_ToggleHideLevel(bool bEditPosIsRight, bool bOnlyCalc) {
    return InPlace_RunItem(true, KeepPos([bEditPosIsRight](M_ M, int32_t B, int32_t P, I_ I) {
                               return CanEditAttachBranch_ToggleHideLevel(M, B, P, bEditPosIsRight, I);
                           }),
                           bOnlyCalc);
}

// ---------------------------------------------------------------------------------------------------
// The tool window's buttons and keys

bool TVek4EditCommands::WithinSymbolEdit_ButtonClick(int32_t ACommand, TShiftState AShift) {
    // Turns a button number from 0 to 60 into a command. Any other number is refused, as is
    // everything while in-place editing is off. The modifier tests compare the whole shift state,
    // so a combination such as Ctrl+Alt matches none of them.
    const TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M || !M->WithinSymbolEdit_GetEnable() || ACommand < 0 || ACommand > 60) return false;
    const bool bNone = AShift.IsEmpty();
    const bool bShift = AShift == TShiftState{ssShift};
    const bool bAlt = AShift == TShiftState{ssAlt};
    const bool bCtrl = AShift == TShiftState{ssCtrl};
    if (ACommand <= 20) {
        int32_t Digit = 0, Octave = 0;
        NoteButton(ACommand, Digit, Octave);
        // A plain click inserts a quarter note, Alt adds the pitch to a chord or takes it out, and
        // Ctrl does the same for a grace note. Other modifiers do nothing. The octave comes from
        // the row of the button.
        if (bNone) return AttachBranch_InsertSymbol_PureNote(Digit, Octave, 0, sd4th);
        if (bAlt) return AttachBranch_AddOrRemoveChordPitch(Digit, Octave, 0);
        if (bCtrl) return AttachBranch_AddOrRemoveGracePitch(Digit, Octave, 0);
        return false;
    }
    // Shift adds only the fine steps of the spacing buttons; Alt and Ctrl only the note buttons.
    if (bShift && (ACommand == 33 || ACommand == 34))
        return AttachBranch_AdjustSymbolSpacing(ACommand == 34, true);
    // From here on the buttons have no meaning with a modifier held, so such clicks end here
    // instead of running the plain command.
    if (!bNone) return false;
    switch (ACommand) {
    case 21:
        return AttachBranch_InsertSymbol_PureNote(0, 0, 0, sd4th);
    case 22:
        return AttachBranch_InsertSymbol_PureNote(8, 0, 0, sd4th);
    case 23:
        return AttachBranch_InsertSymbol_Barline();
    case 24:
        return AttachBranch_InsertSymbol_AccompMarker(false);
    case 25:
        return AttachBranch_InsertSymbol_AccompMarker(true);
    case 26:
        return AttachBranch_AddOrExtendArc();
    case 27:
        return AttachBranch_MovePos_Prev();
    case 28:
        return AttachBranch_MovePos_Next();
    case 29:
        return AttachBranch_MovePos_Home();
    case 30:
        return AttachBranch_MovePos_End();
    case 31:
        return AttachBranch_ToggleDuration(false, false);
    case 32:
        return AttachBranch_ToggleDuration(true, false);
    case 33:
        return AttachBranch_AdjustSymbolSpacing(false, false);
    case 34:
        return AttachBranch_AdjustSymbolSpacing(true, false);
    case 35:
        return AttachBranch_DeleteBasicSymbol(true);
    case 36:
        // The undo button is sent through the key handler as Ctrl+Z so that it gets the same guard
        // against undoing out of in-place editing. Before FillCommandTable_AttachBranchInPlace has
        // run, the table pointer is null and the button returns false.
        return FInPlaceTable &&
               FInPlaceTable->Run(QStringLiteral("MyWM_Proc_WithinSymbolEdit_AttachBranch_KeyDown"),
                                  CommandArgs_I(kKeyZ, TShiftState{ssCtrl}.ToInteger()));
    case 37:
        return AttachBranch_ChangeOctave(false);
    case 38:
        return AttachBranch_ChangeOctave(true);
    case 39:
        return AttachBranch_ToggleAccidental();
    case 40:
        return AttachBranch_Add3TupletArc();
    case 41:
        return AttachBranch_UnlockAll();
    case 42:
        return AttachBranch_ToggleSubStyleToForceUse_BetweenAutoAndZip();
    case 43:
        return AttachBranch_MoveUp();
    case 44:
        return AttachBranch_MoveDown();
    case 45:
        return AttachBranch_MoveLeft();
    case 46:
        return AttachBranch_MoveRight();
    case 47:
        // The first false selects the in-place form, the last one scale steps instead of
        // semitones. Button 47 goes up one step and button 48 down one, at the edit position.
        return AttachBranch_Transpose(false, 1, false);
    case 48:
        return AttachBranch_Transpose(false, -1, false);
    case 49:
        // The menu is run by name through the command table, with the same null test as the undo
        // button.
        return FInPlaceTable &&
               FInPlaceTable->Run(QStringLiteral("WithinSymbolEdit_PopupDurationMenu"), CommandArgs_B(true));
    case 50:
        return AttachBranch_ToggleAutoAlign_WithinSymbolEdit();
    case 51:
        return AttachBranch_ToggleUnderline(false);
    case 52:
        return AttachBranch_ToggleRightDot(false);
    case 53:
        return AttachBranch_ToggleRightline(false);
    case 54:
        return AttachBranch_ToggleAllBarlineHideLevel();
    case 55:
        // One millimetre longer with the position unchanged; button 56 is one millimetre shorter.
        return AttachBranch_AdjustLengthAndPos_WithinSymbolEdit(1, 0);
    case 56:
        return AttachBranch_AdjustLengthAndPos_WithinSymbolEdit(-1, 0);
    case 57:
        return AttachBranch_SetupAccompMarkerOfTwoSides();
    case 58:
        return AttachBranch_ConvertToMelody();
    case 59:
        // False means the symbol at the cursor, not the one to its right. The toggles on buttons
        // 51 to 53 and 60 pass the same.
        return AttachBranch_ToggleArticulation(false);
    case 60:
        return AttachBranch_ToggleHideLevel(false);
    default:
        return false;
    }
}

// Registers the in-place commands and keeps a pointer to the table, through which buttons 36 and
// 49 run commands by name. The table must therefore live as long as those buttons can be used.
void TVek4EditCommands::FillCommandTable_AttachBranchInPlace(TVek4CommandTable &T) {
    FInPlaceTable = &T;
    using A = const TVek4CommandArgs &;
    // Makes a duration out of a number from the command table. Values above sdNone up to
    // sd1thPlus4 are taken as they are; the rest, including 0, become a quarter, so no number
    // outside the enumeration is cast.
    const auto Dur = [](int32_t AValue) {
        return AValue > sdNone && AValue <= sd1thPlus4 ? TVek4Duration(AValue) : sd4th;
    };
    // clang-format off
    // B[0] true starts in-place editing on the highlighted voice, false ends it; I[0] unused.
    T.Fill(QStringLiteral("AttachBranch_SetWithinSymbolEdit"), [this](A a, bool c) { return AttachBranch_SetWithinSymbolEdit(a.B[0], a.I[0], c); });
    // Enter and Esc while the voice is edited in place.
    T.Fill(QStringLiteral("WithinSymbolEdit_Disable"), [this](A, bool c) { return AttachBranch_SetWithinSymbolEdit(false, 0, c); });
    // Opens the tool window only; the command AttachBranch_SetWithinSymbolEdit has to switch
    // editing on first.
    T.Fill(QStringLiteral("AttachBranch_StartWithinSymbolEdit"), [this](A, bool c) { return AttachBranch_StartWithinSymbolEdit(c); });
    T.Fill(QStringLiteral("Operation_AddAttachBranch_WithinSymbolEdit"), [this](A, bool c) { return Operation_AddAttachBranch_WithinSymbolEdit(c); });
    // I[0] digit (0 rest .. 7, 8 rhythm note), I[1] octave (-1 .. 1), I[2] accidental code, I[3] duration
    // (0: a quarter).
    T.Fill(QStringLiteral("AttachBranch_InsertSymbol_PureNote"), [this, Dur](A a, bool c) { return AttachBranch_InsertSymbol_PureNote(a.I[0], a.I[1], a.I[2], Dur(a.I[3]), c); });
    // I[0] digit, I[1] octave, I[2] accidental code.
    T.Fill(QStringLiteral("AttachBranch_AddOrRemoveChordPitch"), [this](A a, bool c) { return AttachBranch_AddOrRemoveChordPitch(a.I[0], a.I[1], a.I[2], c); });
    T.Fill(QStringLiteral("AttachBranch_AddOrRemoveGracePitch"), [this](A a, bool c) { return AttachBranch_AddOrRemoveGracePitch(a.I[0], a.I[1], a.I[2], c); });
    T.Fill(QStringLiteral("AttachBranch_InsertSymbol_Barline"), [this](A, bool c) { return AttachBranch_InsertSymbol_Barline(c); });
    // B[0] the closing bracket.
    T.Fill(QStringLiteral("AttachBranch_InsertSymbol_AccompMarker"), [this](A a, bool c) { return AttachBranch_InsertSymbol_AccompMarker(a.B[0], c); });
    T.Fill(QStringLiteral("AttachBranch_AddOrExtendArc"), [this](A, bool c) { return AttachBranch_AddOrExtendArc(c); });
    T.Fill(QStringLiteral("AttachBranch_AddArc"), [this](A, bool c) { return AttachBranch_AddArc(c); });
    T.Fill(QStringLiteral("AttachBranch_ExtendArc"), [this](A, bool c) { return AttachBranch_ExtendArc(c); });
    T.Fill(QStringLiteral("AttachBranch_Add3TupletArc"), [this](A, bool c) { return AttachBranch_Add3TupletArc(c); });
    T.Fill(QStringLiteral("AttachBranch_MovePos_Prev"), [this](A, bool c) { return AttachBranch_MovePos_Prev(c); });
    T.Fill(QStringLiteral("AttachBranch_MovePos_Next"), [this](A, bool c) { return AttachBranch_MovePos_Next(c); });
    T.Fill(QStringLiteral("AttachBranch_MovePos_Home"), [this](A, bool c) { return AttachBranch_MovePos_Home(c); });
    T.Fill(QStringLiteral("AttachBranch_MovePos_End"), [this](A, bool c) { return AttachBranch_MovePos_End(c); });
    // B[0] bPrev (shorter), B[1] bDetail.
    T.Fill(QStringLiteral("AttachBranch_ToggleDuration"), [this](A a, bool c) { return AttachBranch_ToggleDuration(a.B[0], a.B[1], c); });
    // I[0] the duration's ordinal.
    T.Fill(QStringLiteral("AttachBranch_SetDuration"), [this, Dur](A a, bool c) { return AttachBranch_SetDuration(Dur(a.I[0]), c); });
    // Three flags: B[0] decrease, B[1] fine, I[0] calculation only (0 or 1).
    T.Fill(QStringLiteral("AttachBranch_AdjustSymbolSpacing"), [this](A a, bool c) { return AttachBranch_AdjustSymbolSpacing(a.B[0], a.B[1], c || a.I[0] != 0); });
    // B[0] bForBackspace.
    T.Fill(QStringLiteral("AttachBranch_DeleteBasicSymbol"), [this](A a, bool c) { return AttachBranch_DeleteBasicSymbol(a.B[0], c); });
    // B[0] down an octave.
    T.Fill(QStringLiteral("AttachBranch_ChangeOctave"), [this](A a, bool c) { return AttachBranch_ChangeOctave(a.B[0], c); });
    T.Fill(QStringLiteral("AttachBranch_ToggleAccidental"), [this](A, bool c) { return AttachBranch_ToggleAccidental(c); });
    T.Fill(QStringLiteral("AttachBranch_UnlockAll"), [this](A, bool c) { return AttachBranch_UnlockAll(c); });
    T.Fill(QStringLiteral("AttachBranch_ToggleSubStyleToForceUse_BetweenAutoAndZip"), [this](A, bool c) { return AttachBranch_ToggleSubStyleToForceUse_BetweenAutoAndZip(c); });
    T.Fill(QStringLiteral("AttachBranch_MoveUp"), [this](A, bool c) { return AttachBranch_MoveUp(c); });
    T.Fill(QStringLiteral("AttachBranch_MoveDown"), [this](A, bool c) { return AttachBranch_MoveDown(c); });
    T.Fill(QStringLiteral("AttachBranch_MoveLeft"), [this](A, bool c) { return AttachBranch_MoveLeft(c); });
    T.Fill(QStringLiteral("AttachBranch_MoveRight"), [this](A, bool c) { return AttachBranch_MoveRight(c); });
    T.Fill(QStringLiteral("AttachBranch_ToggleAutoAlign_WithinSymbolEdit"), [this](A, bool c) { return AttachBranch_ToggleAutoAlign_WithinSymbolEdit(c); });
    // B[0] bEditPosIsRight.
    T.Fill(QStringLiteral("AttachBranch_ToggleUnderline"), [this](A a, bool c) { return AttachBranch_ToggleUnderline(a.B[0], c); });
    T.Fill(QStringLiteral("AttachBranch_ToggleRightDot"), [this](A a, bool c) { return AttachBranch_ToggleRightDot(a.B[0], c); });
    T.Fill(QStringLiteral("AttachBranch_ToggleRightline"), [this](A a, bool c) { return AttachBranch_ToggleRightline(a.B[0], c); });
    T.Fill(QStringLiteral("AttachBranch_ToggleAllBarlineHideLevel"), [this](A, bool c) { return AttachBranch_ToggleAllBarlineHideLevel(c); });
    // F[0] the length delta, F[1] the position delta (mm).
    T.Fill(QStringLiteral("AttachBranch_AdjustLengthAndPos_WithinSymbolEdit"), [this](A a, bool c) { return AttachBranch_AdjustLengthAndPos_WithinSymbolEdit(a.F[0], a.F[1], c); });
    T.Fill(QStringLiteral("AttachBranch_SetupAccompMarkerOfTwoSides"), [this](A, bool c) { return AttachBranch_SetupAccompMarkerOfTwoSides(c); });
    T.Fill(QStringLiteral("AttachBranch_ConvertToMelody"), [this](A, bool c) { return AttachBranch_ConvertToMelody(c); });
    // B[0] bEditPosIsRight, B[1] calculation only.
    T.Fill(QStringLiteral("AttachBranch_ToggleArticulation"), [this](A a, bool c) { return AttachBranch_ToggleArticulation(a.B[0], c || a.B[1]); });
    // Either flag makes it a dry run, so a caller can ask for one through the arguments even when
    // the table runs the command for real.
    T.Fill(QStringLiteral("AttachBranch_ToggleHideLevel"), [this](A a, bool c) { return AttachBranch_ToggleHideLevel(a.B[0], c || a.B[1]); });
    // clang-format on

    // The tool window's messages: I[0] the key code or the button's command number, I[1] the shift state
    // (bit 0 Shift, bit 1 Alt, bit 2 Ctrl). Nothing while in-place editing is off.
    T.Fill(
        QStringLiteral("MyWM_Proc_WithinSymbolEdit_AttachBranch_KeyDown"),
        [this, &T](A a) {
            const TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
            if (!M || !M->WithinSymbolEdit_GetEnable()) return false;
            // Key and shift state are cut to their low 16 bits before use, so higher bits in the
            // message arguments do not disturb the comparison with Ctrl+Z.
            const uint16_t Key = uint16_t(a.I[0] & 0xFFFF);
            const TShiftState Shift = TShiftState::FromInteger(a.I[1] & 0xFFFF);
            if (Key == kKeyZ && Shift == TShiftState{ssCtrl}) {
                T.Run(QStringLiteral("Operation_Undo"));
                // Undo never steps back out of in-place editing: a snapshot from before it is taken back.
                const TVek4SimpleBuffer *After = Host.GetSimpleBuffer();
                // Looks at the state after the undo. If in-place editing is now off, the undo went
                // past its beginning and a redo brings the last step back. The key counts as
                // handled in both cases.
                if (!After || !After->WithinSymbolEdit_GetEnable()) T.Run(QStringLiteral("Operation_Redo"));
                return true;
            }
            // Other keys go to the general in-place key command. Its result is not looked at: the
            // message is reported as handled while editing is on, whether or not the key had a
            // meaning.
            T.Run(QStringLiteral("KeyDown_WithinSymbolEdit"), CommandArgs_I(Key, Shift.ToInteger()));
            return true;
        },
        [this](A) {
            // This second function answers whether the command is available without running the
            // key. It tests only that in-place editing is on, because the key itself has no dry
            // run here.
            const TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
            return M && M->WithinSymbolEdit_GetEnable();
        });
    T.Fill(
        QStringLiteral("MyWM_Proc_WithinSymbolEdit_AttachBranch_ButtonClick"),
        [this](A a) {
            return WithinSymbolEdit_ButtonClick(a.I[0], TShiftState::FromInteger(a.I[1] & 0xFFFF));
        },
        [this](A) {
            // Availability again depends on the state alone; a particular button may still return
            // false when clicked.
            const TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
            return M && M->WithinSymbolEdit_GetEnable();
        });
    // The tool window reports its closing here, and that ends in-place editing. If editing ended
    // first and closed the window itself, the call finds nothing to switch off and returns false.
    // The second function asks the same question as a dry run.
    T.Fill(
        QStringLiteral("MyWM_Proc_WithinSymbolEdit_AttachBranch_Close"),
        [this](A) { return AttachBranch_SetWithinSymbolEdit(false, 0); },
        [this](A) { return AttachBranch_SetWithinSymbolEdit(false, 0, true); });
}
