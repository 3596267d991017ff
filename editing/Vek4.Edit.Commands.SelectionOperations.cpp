// The whole-selection note operations: each opens its dialog on its default record and, when the user
// confirms, changes every note of the selection as the record says, in one undo step. Asked only to
// calculate, they answer whether the dialog could open and neither show it nor change anything.

#include "Vek4.Edit.Commands.h"

#include "Vek4.ABC.Buffer.h"
#include "Vek4.Buffer.SimpleBuffer.SelectionOperations.h"
#include "Vek4.Buffer.SimpleBuffer.h"
#include "Vek4.Edit.CommandTable.h"

// Most of these operations follow one path: a check of mode and selection, an early answer for a
// calculate-only call, the dialog, then a planner that fills a list of text replacements, which
// goes to ApplyPlan together with the planner's verdict. The range is taken before the dialog,
// while the buffer is fetched from the host again afterwards, so the planner sees the current
// buffer with the earlier range. The two operations that show no dialog run their planner even
// when calculating and pass the flag on to ApplyPlan. The table at the end binds the operations to
// command names.
bool TVek4EditCommands::CheckSelectionForOperation(bool bShowMessage, TKtRange &ABasicIndexRange) {
    ABasicIndexRange = TKtRange::Invalid();
    if (!CheckStandardMode(bShowMessage)) return false;
    const TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M) return false;
    ABasicIndexRange = M->Selection_GetBasicRange();
    // Both tests are needed: a selection whose basic range comes out empty is refused with the
    // same message as no selection at all.
    if (!Host.GetSelection().IsEmpty() && ABasicIndexRange.IsNonEmpty()) return true;
    ShowMessageLines(bShowMessage, {QStringLiteral("此操作要求必须有选区.")});
    return false;
}

// The dialog callback fills the caller's record and the planner callback reads it, so the order of
// the two calls carries the user's choices. Messages are enabled by the negated calculate flag,
// which keeps a mere query quiet.
bool TVek4EditCommands::RunSelectionOperation(bool bOnlyCalc, const std::function<bool()> &AShowDialog,
                                              const TSelectionRangePlanner &APlanner) {
    TKtRange Range;
    if (!CheckSelectionForOperation(!bOnlyCalc, Range)) return false;
    // The planner has not run at this point, since its input is not known before the dialog. A
    // true answer here can therefore still be followed by a run whose plan fails.
    if (bOnlyCalc) return true;
    if (!AShowDialog()) return false;
    // The pointer is fetched after the dialog instead of being kept across it. If it is null, the
    // && below skips the planner and ApplyPlan receives a failed plan with an empty list.
    TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    TVek4ABCTextReplaceItems Items;
    const bool bPlanned = M && APlanner(*M, Range, Items);
    return ApplyPlan(bPlanned, Items, nullptr, nullptr, false, false);
}

bool TVek4EditCommands::Operation_Transpose_Selection_WithDialog_Semitone(bool bOnlyCalc) {
    // Both lambdas capture this local record by reference. That holds because
    // RunSelectionOperation calls them before it returns; they must not be stored for later.
    TrecVek4FormInfo_Transpose Info;
    Info.SetToDefault();
    return RunSelectionOperation(
        bOnlyCalc,
        [&] {
            // C++ remainders keep the sign of the dividend, so 12 is added before the second
            // remainder to land in 0..11: -1 gives -1, then 11, then 11, while 14 gives 2, then
            // 14, then 2. The pointer is used without a test because the selection check has just
            // found the buffer; this lambda depends on running after it.
            Info.OldKey = ((Host.GetSimpleBuffer()->GetInitKey() % 12) + 12) % 12;
            return Host.ShowDialog_Transpose(Info);
        },
        [&](const TVek4SimpleBuffer &M, const TKtRange &R, TVek4ABCTextReplaceItems &Items) {
            // The planner gets just the offset from the record; OldKey is set for the dialog and
            // goes no further.
            return CanTransposeSemitone_Range(M, R, Info.Offset, Items);
        });
}

bool TVek4EditCommands::Operation_RewriteAccidental_Selection_WithDialog(bool bOnlyCalc) {
    TrecVek4RewriteAccidentAttr Info;
    Info.SetToDefault();
    return RunSelectionOperation(
        bOnlyCalc, [&] { return Host.ShowDialog_SetupRewriteAccidentalAttr(Info); },
        [&](const TVek4SimpleBuffer &M, const TKtRange &R, TVek4ABCTextReplaceItems &Items) {
            return CanRewriteAccidental_Range(M, R, Info, Items);
        });
}

bool TVek4EditCommands::Operation_StaffToJP_Selection_WithDialog(bool bOnlyCalc) {
    TrecVek5FormInfo_StaffToJP Info;
    StaffToJPInfo_SetToDefault(Info);
    return RunSelectionOperation(
        bOnlyCalc, [&] { return Host.ShowDialog_StaffToJP(Info); },
        [&](const TVek4SimpleBuffer &M, const TKtRange &R, TVek4ABCTextReplaceItems &Items) {
            return CanStaffToJP_Range(M, R, Info.SharpCount, Info.bConvertToShouDiao, Items);
        });
}

bool TVek4EditCommands::Operation_ZoomDuration_Selection_WithDialog(bool bOnlyCalc) {
    // A single flag takes the place of a record. Starting at false, it opens the dialog on
    // lengthening.
    bool bDecrease = false;
    return RunSelectionOperation(
        bOnlyCalc, [&] { return Host.ShowDialog_ZoomDuration(bDecrease); },
        [&](const TVek4SimpleBuffer &M, const TKtRange &R, TVek4ABCTextReplaceItems &Items) {
            // The two factors are inverses: a confirmed default hands the planner 2.0f, a decrease
            // 0.5f.
            return CanZoomDuration_Range(M, R, bDecrease ? 0.5f : 2.0f, Items);
        });
}

// Spells out the steps of RunSelectionOperation itself, because its entry check is
// CheckHasSelection and not CheckSelectionForOperation. The basic range is not tested for
// emptiness here and reaches the planner as the buffer returned it.
bool TVek4EditCommands::Operation_SetUnderlineGroup_Selection_WithDialog(bool bOnlyCalc) {
    if (!CheckHasSelection(!bOnlyCalc)) return false;
    TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M) return false;
    if (bOnlyCalc) return true;
    const TKtRange Range = M->Selection_GetBasicRange();
    TrecVek4FormInfo_SetUnderlineGroup Info;
    Info.SetToDefault();
    if (!Host.ShowDialog_SetUnderlineGroup(Info)) return false;
    M = Host.GetSimpleBuffer();
    TVek4ABCTextReplaceItems Items;
    const bool bPlanned = M && CanSetUnderlineGroup_Range(*M, Range, Info.AUnderlineGroup, Items);
    return ApplyPlan(bPlanned, Items, nullptr, nullptr, false, false);
}

// With the new value already in the arguments, there is nothing to ask. A calculate-only call thus
// runs the planner too, and its answer reflects a real plan, not just the presence of a selection.
bool TVek4EditCommands::Operation_SetUnderlineConnectType(TVek4UnderlineConnectType NewValue,
                                                          bool bOnlyCalc) {
    if (!CheckHasSelection(!bOnlyCalc)) return false;
    TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M) return false;
    TVek4ABCTextReplaceItems Items;
    const bool bPlanned = CanSetUnderlineConnectType_Range(*M, M->Selection_GetBasicRange(), NewValue, Items);
    return ApplyPlan(bPlanned, Items, nullptr, nullptr, false, bOnlyCalc);
}

bool TVek4EditCommands::Operation_SetSytleAndColor_Selection_WithDialog(bool bOnlyCalc) {
    TKtRange Range;
    // Range serves the check alone. The direct operation called at the end reads the selection's
    // range from the buffer again, after the dialog.
    if (!CheckSelectionForOperation(!bOnlyCalc, Range)) return false;
    if (bOnlyCalc) return true;
    TrecVek5FormInfo_SetNoteStyleAndColorFromSelection Info;
    Info.SetToDefault();
    if (!Host.ShowDialog_SetNoteStyleAndColorFromSelection(Info)) return false;
    return Operation_SetSytleAndColor_Selection(Info.bForceUseSubStyle, Info.SubStyleToForceUse, Info.Color,
                                                Info.bAutoColor, false);
}

bool TVek4EditCommands::Operation_SetSytleAndColor_Selection(bool bForceUseSubStyle,
                                                             TVek4NoteSubStyle SubStyleToForceUse,
                                                             uint32_t Color, bool bAutoColor,
                                                             bool bOnlyCalc) {
    TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    // These conditions fail without a message, even on a real run, unlike the dialog form, which
    // reports through CheckSelectionForOperation.
    if (!M || !EditMode_IsStandard() || Host.GetSelection().IsEmpty()) return false;
    TVek4ABCTextReplaceItems Items;
    const bool bPlanned = CanSetStyleAndColor_Range(*M, M->Selection_GetBasicRange(), bForceUseSubStyle,
                                                    SubStyleToForceUse, Color, bAutoColor, Items);
    return ApplyPlan(bPlanned, Items, nullptr, nullptr, false, bOnlyCalc);
}

// Works in two ways: without a selection it inserts drum characters at the caret, with one it
// converts the selected notes. The preview is prepared before the calculate-only return, so that
// answer also depends on finding the beat and its text.
bool TVek4EditCommands::Operation_ChangeToToDrum_CaretOrSelection(bool bOnlyCalc) {
    if (!CheckStandardMode(!bOnlyCalc)) return false;
    TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M) return false;
    TrecVek4FormInfo_ChangeNoteToDrum Info;
    Info.SetToDefault();
    const TKtRange Selected = M->Selection_GetBasicRange();
    if (Host.GetSelection().IsEmpty()) {
        Info.bInsertChar = true;
    } else {
        // The preview draws the run from the start of the beat the selection begins in.
        const int32_t First = M->FindFullBeatNote_ForAttachBranchPreview(
            Selected.StartIndex, Info.NoteOffset_FullBeat, Info.InitBeatPos_8thCount_FullBeat,
            Info.InitMeter_FullBeat);
        // A negative index means no starting note was found, and one beyond the selection's end
        // could not begin a run that reaches it. Either way there is nothing to preview, and the
        // command ends before the dialog.
        if (First < 0 || Selected.IsInvalidOrEmpty() || First > Selected.GetEndIndex()) return false;
        const TKtRange Run = TKtRange::Create2(First, Selected.GetEndIndex());
        // The run is counted in basic indices, the ABC text in characters, so it has to be
        // converted before mid can cut the piece out.
        const TKtRange Text = M->GetABCTextRangeFromBasicIndexRange(Run);
        if (Text.IsInvalidOrEmpty()) return false;
        Info.ABCText_Voice = M->GetABCBuffer().GetABCText().mid(Text.StartIndex, Text.Length);
    }
    if (bOnlyCalc) return true;
    if (!Host.ShowDialog_ChangeNoteToDrum(Info)) return false;
    M = Host.GetSimpleBuffer();
    if (!M) return false;
    TVek4ABCTextReplaceItems Items;
    // The branch follows the flag in the record as it stands after the dialog; the selection is
    // not examined a second time.
    if (Info.bInsertChar) {
        TrecVek4Selection NewSelection;
        const bool bPlanned = CanInsertDrumChars_Caret(*M, Info.Value, Items, NewSelection);
        return ApplyPlan(bPlanned, Items, &NewSelection, nullptr, true, false);
    }
    // The planner receives Selected and not the wider preview run. If the beat begins at 8 and the
    // selection at 10, the preview text starts at 8 but the range to convert still starts at 10.
    const bool bPlanned = CanConvertNoteToDrum_Range(*M, Selected, Info.Value, Items);
    return ApplyPlan(bPlanned, Items, nullptr, nullptr, false, false);
}

bool TVek4EditCommands::Operation_ConvertHighlightNoteToDrum_CoreFont_WithDialog(bool bOnlyCalc) {
    int32_t Basic = -1;
    // Basic is filled in by this check and is meaningful once it has succeeded; the note test
    // below relies on that.
    if (!CheckHighlightIsBasic(!bOnlyCalc, Basic)) return false;
    const TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    // The sign stands for the note it hides, so only a note takes one.
    if (!M || !M->Basic_IsNote(Basic)) return false;
    return Operation_HideAndAddExtendSymbol_Highlight_WithDialog(bOnlyCalc);
}

// The lambdas capture this object, so the table's entries must not be called after it is gone. The
// strings repeat the method names letter for letter, unusual spellings included, and renaming a
// method does not change its string.
void TVek4EditCommands::FillCommandTable_SelectionOperations(TVek4CommandTable &T) {
    using A = const TVek4CommandArgs &;
    // clang-format off
    T.Fill(QStringLiteral("Operation_Transpose_Selection_WithDialog_Semitone"), [this](A, bool c) { return Operation_Transpose_Selection_WithDialog_Semitone(c); });
    T.Fill(QStringLiteral("Operation_RewriteAccidental_Selection_WithDialog"), [this](A, bool c) { return Operation_RewriteAccidental_Selection_WithDialog(c); });
    T.Fill(QStringLiteral("Operation_StaffToJP_Selection_WithDialog"), [this](A, bool c) { return Operation_StaffToJP_Selection_WithDialog(c); });
    T.Fill(QStringLiteral("Operation_ZoomDuration_Selection_WithDialog"), [this](A, bool c) { return Operation_ZoomDuration_Selection_WithDialog(c); });
    T.Fill(QStringLiteral("Operation_SetUnderlineGroup_Selection_WithDialog"), [this](A, bool c) { return Operation_SetUnderlineGroup_Selection_WithDialog(c); });
    // The connection type by its ordinal.
    T.Fill(QStringLiteral("Operation_SetUnderlineConnectType"), [this](A a, bool c) { return Operation_SetUnderlineConnectType(TVek4UnderlineConnectType(a.I[0]), c); });
    T.Fill(QStringLiteral("Operation_SetSytleAndColor_Selection_WithDialog"), [this](A, bool c) { return Operation_SetSytleAndColor_Selection_WithDialog(c); });
    // B[0] forces the sub-style I[0]; I[1] is the colour (ARGB) unless B[1] asks for the automatic one.
    T.Fill(QStringLiteral("Operation_SetSytleAndColor_Selection"), [this](A a, bool c) { return Operation_SetSytleAndColor_Selection(a.B[0], TVek4NoteSubStyle(a.I[0]), uint32_t(a.I[1]), a.B[1], c); });
    T.Fill(QStringLiteral("Operation_ChangeToToDrum_CaretOrSelection"), [this](A, bool c) { return Operation_ChangeToToDrum_CaretOrSelection(c); });
    T.Fill(QStringLiteral("Operation_ConvertHighlightNoteToDrum_CoreFont_WithDialog"), [this](A, bool c) { return Operation_ConvertHighlightNoteToDrum_CoreFont_WithDialog(c); });
    // clang-format on
}
