// Commands on a temporary voice as a whole: its item edit and the voice editor, the check against the
// notes under it, alignment, style, width and transposition; and voices made from a chord, the clipboard,
// the selection or a dragged selection.

#include "Vek4.Edit.Commands.h"

#include "Vek4.Buffer.SimpleBuffer.AttachBranchInPlace.h"
#include "Vek4.Buffer.SimpleBuffer.AttachBranchPlanners.h"
#include "Vek4.Buffer.SimpleBuffer.InlineEdit.h"
#include "Vek4.Buffer.SimpleBuffer.h"
#include "Vek4.Edit.CommandTable.h"

namespace {

// Shared tail of the corrected and the nothing-found messages. The failure message goes without
// it. It has to stay above kMsgCheckCorrected and kMsgCheckNothingFound, because these strings are
// joined at start-up, and within one source file globals are initialised in the order they are
// written.
const QString kNote = QStringLiteral("注意：检测之前，务必让临时声部的第一个音符对齐主声部的相应位置。");
const QString kMsgCheckFailed = QStringLiteral("对该临时声部进行了检测，检测失败(无结果)。");
// The four places are filled by chained arg calls in Operation_AttachBranch_Check. QString::arg
// replaces the lowest numbered marker left, so the calls must come in the order symbol, beat
// position, numerator, denominator. With 12, 0, 3 and 4 the line reads 12, then 0, then 3/4.
const QString kMsgCheckCorrected =
    QStringLiteral("对该临时声部进行了检测，已发现可疑问题并予以修正。\r\n修正后的参数分别是：\r\n"
                   "关联符号：%1, 初始节拍位置：%2, 初始拍号：%3/%4\r\n\r\n") +
    kNote;
const QString kMsgCheckNothingFound = QStringLiteral("对该临时声部进行了检测，没有发现可疑问题。\r\n\r\n") + kNote;

} // namespace

// Plans one change of a voice's attachment item and hands the plan to ApplyPlan, which also gets
// the dry-run flag. Change and remove address an existing voice by AAttachBranchForDblClick; add
// looks for a note to hang the new voice on. A dry run combined with bWithinSymbolEdit is refused.
bool TVek4EditCommands::Operation_EditAttachBranch(TVek4SymbolEditType AEditType,
                                                   int32_t AAttachBranchForDblClick,
                                                   const TrecVek4SectionItem_Attachments &NewValue,
                                                   bool bOnlyCalc, bool bWithinSymbolEdit) {
    TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M || !EditMode_IsStandardOrExtend() || (bOnlyCalc && bWithinSymbolEdit)) return false;
    // The planners get this copy, so the caller's value keeps its content.
    // Operation_AddAttachBranch_Normal relies on that, since it passes the same Info.Value first
    // for a trial and later for the real edit.
    TrecVek4SectionItem_Attachments Value = NewValue;
    TrecVek4ABCTextReplaceItem Item;
    const bool bExtend = EditMode_IsExtend();
    switch (AEditType) {
    case setChange:
    case setRemove: {
        // No note is looked up here: -1 stands in the note's place, and the voice is named by its
        // attach index. The add case below does the reverse, passing a note and -1 for the voice.
        const bool bPlanned = CanEditAttachBranch(*M, AEditType, -1, AAttachBranchForDblClick, Value, Item);
        TrecVek4Highlight NewHighlight = M->Highlight_Get();
        // After a removal the old highlight would name an attachment that is gone, so an empty one
        // is handed over. After a change the present highlight is kept.
        if (AEditType == setRemove) NewHighlight.Clear();
        return ApplyPlan(bPlanned, Item, nullptr, bExtend ? &NewHighlight : nullptr, false, bOnlyCalc);
    }
    case setAdd: {
        // Extend mode starts from the highlighted symbol and needs a highlight. Standard mode
        // starts from the caret and needs an empty selection. The note search then runs from that
        // anchor, and a negative result refuses the command, since a voice must have a note to
        // attach to.
        int32_t Anchor = -1;
        if (bExtend) {
            if (M->Highlight_IsEmpty()) return false;
            Anchor = M->GetBasicIndexOfHighlight();
        } else {
            if (!M->Selection_IsEmpty()) return false;
            Anchor = M->GetCaretEditPos();
        }
        const int32_t Note = M->Basic_FindNextNote_AtSameLine(Anchor);
        if (Note < 0) return false;
        const bool bPlanned = CanEditAttachBranch(*M, setAdd, Note, -1, Value, Item);
        // Taken before ApplyPlan changes the text, because it describes the attachment about to be
        // added. Standard mode passes no highlight, so a caller that needs the new voice
        // highlighted there must set it, as AddAttachBranchAndEditInPlace does.
        const TrecVek4Highlight NewHighlight = M->GetNewHighlightForAddAttachments();
        return ApplyPlan(bPlanned, Item, nullptr, bExtend ? &NewHighlight : nullptr, false, bOnlyCalc);
    }
    default:
        return false;
    }
}

// A dry run is answered by the trial add alone, before any hint or dialog can appear. The real run
// goes through the hint, the same trial, the dialog and then the edit. Refusing the hint or the
// dialog returns false with the text unchanged.
bool TVek4EditCommands::Operation_AddAttachBranch_Normal(bool bShowMessage, bool bOnlyCalc) {
    TrecVek4FormInfo_EditAttachments Info;
    Info.SetToDefaultForAddBranch();
    if (bOnlyCalc) return Operation_EditAttachBranch(setAdd, -1, Info.Value, true, false);
    if (bShowMessage && !Host.ShowOperationHint(ofhtAddAttachBranch)) return false;
    // Nothing opens where no voice could be added.
    if (!Operation_EditAttachBranch(setAdd, -1, Info.Value, true, false)) return false;
    const TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M) return false;
    // The starting meter and beat position are filled in after the trial, so the trial runs on the
    // default values and the dialog opens with the ones fetched here.
    M->GetInitMeterAndInitBeatPosForAddAttachBranch(Info.Value.Branch.InitMeter,
                                                   Info.Value.Branch.InitBeatPos_8thCount);
    Info.EditType = setAdd;
    Info.AttachTo = GetBasicIndexOfHighlightOrCaret();
    if (!Host.ShowDialog_EditAttachBranch(Info)) return false;
    // The dialog decides the route: either the voice is added and opened for in-place editing, or
    // it is added with the values entered there.
    if (Info.bWithinSymbolEdit) return AddAttachBranchAndEditInPlace(Info.Value);
    return Operation_EditAttachBranch(setAdd, -1, Info.Value, false, false);
}

// Runs the buffer's check, which fills R with the corrected values and Item with the text change
// that would write them. A failed check returns false. A finished check returns true whether or
// not there was something to correct, so the result does not tell a caller if the text changed.
bool TVek4EditCommands::Operation_AttachBranch_Check(int32_t AAttachBranch, bool bShowMessage, bool bOnlyCalc) {
    TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M) return false;
    TrecVek5AttachBranchCheckResult R;
    TrecVek4ABCTextReplaceItem Item;
    if (!M->AttachBranch_Check(AAttachBranch, R, Item)) {
        ShowMessageLines(bShowMessage && !bOnlyCalc, {kMsgCheckFailed});
        return false;
    }
    // A dry run stops here: the check has been calculated, but no correction is written and no
    // message shown.
    if (bOnlyCalc) return true;
    // An invalid Item means that the check has no correction to write. The values shown in the
    // message come from R, not from the text after the edit.
    if (!Item.IsInvalid() && ApplyPlan(true, Item, nullptr, nullptr, false, false)) {
        ShowMessageLines(bShowMessage, {kMsgCheckCorrected.arg(R.AttachTo_NewValue)
                                            .arg(R.InitBeatPos_NewValue_8th)
                                            .arg(R.InitMeter_NewValue.FenZi)
                                            .arg(R.InitMeter_NewValue.FenMu)});
        return true;
    }
    ShowMessageLines(bShowMessage, {kMsgCheckNothingFound});
    return true;
}

// Resolves the highlight to an attach index and runs the check with messages on. Those messages
// still stay away in a dry run, because Operation_AttachBranch_Check tests bOnlyCalc before
// showing them.
bool TVek4EditCommands::Operation_CheckAttachBranch_Highlight(bool bOnlyCalc) {
    TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M || !CheckHighlightIsAttach(false) || !M->Highlight_IsAttachBranch()) return false;
    return Operation_AttachBranch_Check(M->Highlight_GetAttachIndex(), true, bOnlyCalc);
}

// Works in layout mode alone. The planner fills both the text changes and the highlight that
// should stand after them, and ApplyPlan receives the two together.
bool TVek4EditCommands::Operation_AlignBranch_Highlight(bool bOnlyCalc) {
    TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M || !EditMode_IsLayout()) return false;
    TVek4ABCTextReplaceItems Items;
    TrecVek4Highlight NewHighlight;
    const bool bPlanned = CanAlignBranch_Highlight(*M, Items, NewHighlight);
    return ApplyPlan(bPlanned, Items, nullptr, &NewHighlight, false, bOnlyCalc);
}

bool TVek4EditCommands::Operation_HideAndConvertToAttachBranch_Highlight(bool bOnlyCalc) {
    TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M || !CheckHighlightIsChord(!bOnlyCalc)) return false;
    TVek4ABCTextReplaceItems Items;
    TrecVek4Highlight NewHighlight;
    const bool bPlanned = CanHideAndAddAttachBranch_Highlight(*M, Items, NewHighlight);
    return ApplyPlan(bPlanned, Items, nullptr, &NewHighlight, false, bOnlyCalc);
}

// The action arrives as a plain number from the command table, so it is range-checked before the
// cast to the enumeration; InlineChangeAction_Count itself is already out of range. The in-place
// move commands also come through here with fixed actions.
bool TVek4EditCommands::Operation_InlineEditAttachBranch(int32_t AAction, bool bOnlyCalc) {
    TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M || AAction < 0 || AAction >= InlineChangeAction_Count) return false;
    TrecVek4ABCTextReplaceItem Item;
    const bool bPlanned = CanInlineEditAttachBranch_Highlight(*M, TVek4InlineChangeAction(AAction), Item);
    return ApplyPlan(bPlanned, Item, nullptr, nullptr, false, bOnlyCalc);
}

// Takes the voice by index rather than from the highlight, so the index is tested before planning.
// AttachBranch_ToggleAutoAlign_WithinSymbolEdit passes the index of the voice being edited.
bool TVek4EditCommands::AttachBranch_ToggleAutoAlign(int32_t AAttachBranch, bool bOnlyCalc) {
    TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M || !M->Attach_IsAttachBranch(AAttachBranch)) return false;
    TrecVek4ABCTextReplaceItem Item;
    const bool bPlanned = CanEditAttachBranch_ToggleAutoAlign(*M, AAttachBranch, Item);
    return ApplyPlan(bPlanned, Item, nullptr, nullptr, false, bOnlyCalc);
}

bool TVek4EditCommands::AttachBranch_ToggleStyle(int32_t AAttachBranch, bool bOnlyCalc) {
    TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M || !M->Attach_IsAttachBranch(AAttachBranch)) return false;
    TrecVek4ABCTextReplaceItem Item;
    const bool bPlanned = CanEditAttachBranch_ToggleStyle(*M, AAttachBranch, Item);
    return ApplyPlan(bPlanned, Item, nullptr, nullptr, false, bOnlyCalc);
}

// The deltas are millimetres and apply to the highlighted voice in extend mode.
// AttachBranch_AdjustLengthAndPos_WithinSymbolEdit uses the same planner for the voice edited in
// place, without this mode test.
bool TVek4EditCommands::AttachBranch_AdjustLengthAndPos(float LengthDelta_mm, float PosDelta_mm,
                                                        bool bOnlyCalc) {
    TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M || !EditMode_IsExtend() || !M->Highlight_IsAttachBranch()) return false;
    TVek4ABCTextReplaceItems Items;
    const bool bPlanned = CanEditAttachBranch_AdjustLengthAndPos(*M, M->Highlight_GetAttachIndex(),
                                                                 LengthDelta_mm, PosDelta_mm, Items);
    return ApplyPlan(bPlanned, Items, nullptr, nullptr, false, bOnlyCalc);
}

// Two separate commands share this name. With bWholeBranch false, the symbol at the edit position
// is transposed through InPlace_Run, and the cursor stays because the plan ignores its
// new-position argument. With it true, the whole highlighted voice is transposed and
// bEditPosIsRight plays no part.
bool TVek4EditCommands::AttachBranch_Transpose(bool bWholeBranch, int32_t Offset, bool bSemitone,
                                               bool bOnlyCalc, bool bEditPosIsRight) {
    TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M) return false;
    if (!bWholeBranch)
        return InPlace_Run(
            true,
            [=](const TVek4SimpleBuffer &AModel, int32_t ABranch, int32_t APos, TVek4ABCTextReplaceItems &Items,
                int32_t &) {
                return CanEditAttachBranch_Transpose(AModel, ABranch, APos, Offset, bSemitone, bEditPosIsRight,
                                                     Items);
            },
            bOnlyCalc);
    // The whole-voice form is refused while in-place editing is on. The command table follows the
    // same split and chooses the in-place form then.
    if (!EditMode_IsExtend() || !M->Highlight_IsAttachBranch() || M->WithinSymbolEdit_GetEnable()) return false;
    TVek4ABCTextReplaceItems Items;
    // The -1 takes the place of the edit position: no single symbol is named.
    const bool bPlanned =
        CanEditAttachBranch_Transpose(*M, M->Highlight_GetAttachIndex(), -1, Offset, bSemitone, Items);
    return ApplyPlan(bPlanned, Items, nullptr, nullptr, false, bOnlyCalc);
}

bool TVek4EditCommands::Operation_ConvertAttachBranchToMelodyOfSecondVerse_Highlight(bool bOnlyCalc) {
    TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M || !CheckHighlightIsAttach(false)) return false;
    TVek4ABCTextReplaceItems Items;
    TrecVek4Highlight NewHighlight;
    const bool bPlanned = CanConvertAttachBranchToMelodyOfSecondVerse_Highlight(*M, Items, NewHighlight);
    return ApplyPlan(bPlanned, Items, nullptr, &NewHighlight, false, bOnlyCalc);
}

// The content comes from the clipboard data that the buffer keeps for standard mode, which is also
// the one mode this command accepts.
bool TVek4EditCommands::Operation_PasteAsAttachBranch(bool bOnlyCalc) {
    TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M || !EditMode_IsStandard()) return false;
    TrecVek4ABCTextReplaceItem Item;
    const bool bPlanned = CanPasteAsAttachBranch_Caret(*M, M->InternalStatus.ClipBoardData_StandardMode, Item);
    return ApplyPlan(bPlanned, Item, nullptr, nullptr, false, bOnlyCalc);
}

bool TVek4EditCommands::Operation_ConvertSelectionToAttachBranch(bool bOnlyCalc) {
    TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M || !EditMode_IsStandard()) return false;
    TrecVek4ABCTextReplaceItem Item;
    TrecVek4Selection NewSelection;
    const bool bPlanned = CanConvertSelection_ToAttachBranch(*M, Item, NewSelection);
    return ApplyPlan(bPlanned, Item, &NewSelection, nullptr, false, bOnlyCalc);
}

// Differs from Operation_ConvertSelectionToAttachBranch in that the caller names the note to
// attach to and an offset from it. Both commands pass on the selection their planner gives, as the
// old one covers text that is rewritten.
bool TVek4EditCommands::Operation_DraggingSelectionBecomeAttachBranch(int32_t AAttachTo,
                                                                      const TGPPointF &AOffsetCoef,
                                                                      bool bOnlyCalc) {
    TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M || !EditMode_IsStandard()) return false;
    TrecVek4ABCTextReplaceItem Item;
    TrecVek4Selection NewSelection;
    const bool bPlanned = CanConvertSelection_ToAttachBranch_AttachTo(*M, AAttachTo, AOffsetCoef, Item, NewSelection);
    return ApplyPlan(bPlanned, Item, &NewSelection, nullptr, false, bOnlyCalc);
}

bool TVek4EditCommands::Operation_System_ConvertSelectionToTwoBranches(bool bOnlyCalc) {
    TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M || !EditMode_IsStandardOrLayout()) return false;
    TVek4ABCTextReplaceItems Items;
    TrecVek4Selection NewSelection;
    const bool bPlanned = System_CanConvertSelectionToTwoBranches(*M, Items, NewSelection);
    if (!ApplyPlan(bPlanned, Items, &NewSelection, nullptr, false, bOnlyCalc)) return false;
    // The hint comes after the edit has succeeded and its answer is not looked at, unlike the hint
    // in Operation_AddAttachBranch_Normal, which can cancel the command.
    if (!bOnlyCalc) Host.ShowOperationHint(ofhtConvertSelectionToTwoBranches);
    return true;
}

// Binds command names to the methods above. The arguments come in the numbered slots of I, B and
// F, and c is passed on as bOnlyCalc, so one handler serves both the dry run and the real run.
// Commands are run by these strings, so a renamed string must change at its callers too.
void TVek4EditCommands::FillCommandTable_AttachBranch(TVek4CommandTable &T) {
    using A = const TVek4CommandArgs &;
    // clang-format off
    T.Fill(QStringLiteral("Operation_AddAttachBranch_Normal"), [this](A a, bool c) { return Operation_AddAttachBranch_Normal(a.B[0], c); });
    // I[0] the voice's attach index, B[0] with messages.
    T.Fill(QStringLiteral("Operation_AttachBranch_Check"), [this](A a, bool c) { return Operation_AttachBranch_Check(a.I[0], a.B[0], c); });
    T.Fill(QStringLiteral("Operation_CheckAttachBranch_Highlight"), [this](A, bool c) { return Operation_CheckAttachBranch_Highlight(c); });
    T.Fill(QStringLiteral("Operation_AlignBranch_Highlight"), [this](A, bool c) { return Operation_AlignBranch_Highlight(c); });
    T.Fill(QStringLiteral("Operation_HideAndConvertToAttachBranch_Highlight"), [this](A, bool c) { return Operation_HideAndConvertToAttachBranch_Highlight(c); });
    T.Fill(QStringLiteral("Operation_InlineEditAttachBranch"), [this](A a, bool c) { return Operation_InlineEditAttachBranch(a.I[0], c); });
    T.Fill(QStringLiteral("AttachBranch_ToggleAutoAlign"), [this](A a, bool c) { return AttachBranch_ToggleAutoAlign(a.I[0], c); });
    T.Fill(QStringLiteral("AttachBranch_ToggleStyle"), [this](A a, bool c) { return AttachBranch_ToggleStyle(a.I[0], c); });
    // F[0] the length delta, F[1] the position delta (mm).
    T.Fill(QStringLiteral("AttachBranch_AdjustLengthAndPos"), [this](A a, bool c) { return AttachBranch_AdjustLengthAndPos(a.F[0], a.F[1], c); });
    // I[0] the steps. While the voice is edited in place: at its edit position, semitones with B[0], the
    // symbol right of the position with B[1]. Else the whole highlighted voice: semitones with B[0],
    // octaves with B[1], else scale steps.
    T.Fill(QStringLiteral("AttachBranch_Transpose"), [this](A a, bool c) {
        const TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
        // The fourth argument is the dry-run flag and the fifth the side of the edit position, so
        // c stands between B[0] and B[1] here.
        if (M && M->WithinSymbolEdit_GetEnable()) return AttachBranch_Transpose(false, a.I[0], a.B[0], c, a.B[1]);
        // An octave is passed as twelve semitones, and B[1] therefore also turns the semitone flag
        // on. With I[0] = -1 and B[1] set, the offset is -12 in semitones; with neither flag it is
        // -1 scale step.
        return AttachBranch_Transpose(true, a.B[1] ? a.I[0] * 12 : a.I[0], a.B[0] || a.B[1], c);
    });
    T.Fill(QStringLiteral("Operation_ConvertAttachBranchToMelodyOfSecondVerse_Highlight"), [this](A, bool c) { return Operation_ConvertAttachBranchToMelodyOfSecondVerse_Highlight(c); });
    T.Fill(QStringLiteral("Operation_PasteAsAttachBranch"), [this](A, bool c) { return Operation_PasteAsAttachBranch(c); });
    T.Fill(QStringLiteral("Operation_ConvertSelectionToAttachBranch"), [this](A, bool c) { return Operation_ConvertSelectionToAttachBranch(c); });
    // I[0] the note dropped on, F[0], F[1] the offset from it in digit units.
    T.Fill(QStringLiteral("Operation_DraggingSelectionBecomeAttachBranch"), [this](A a, bool c) { return Operation_DraggingSelectionBecomeAttachBranch(a.I[0], TGPPointF(a.F[0], a.F[1]), c); });
    T.Fill(QStringLiteral("Operation_System_ConvertSelectionToTwoBranches"), [this](A, bool c) { return Operation_System_ConvertSelectionToTwoBranches(c); });
    // clang-format on
}
