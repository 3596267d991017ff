// Setting up the lines of a system in one go (indent, brace, part names, barlines aligned), aligning
// lines, laying a system out again and turning systems back into single parts. Each is a sequence of
// plans, every one planned on the score the step before left and rebuilt at once; the whole sequence is
// one undo step, and a step that fails puts the score back as it was before the first.

#include "Vek4.Edit.Commands.h"

#include "Vek4.Edit.CommandTable.h"

#include "Vek4.Buffer.SimpleBuffer.AlignLines.h"
#include "Vek4.Buffer.SimpleBuffer.ClipBoard.h"
#include "Vek4.Buffer.SimpleBuffer.LayoutJoin.h"
#include "Vek4.Buffer.SimpleBuffer.ParagraphOptions.h"
#include "Vek4.Buffer.SimpleBuffer.SpacingLines.h"
#include "Vek4.Buffer.SimpleBuffer.SystemPlanners.h"
#include "Vek4.Buffer.SimpleBuffer.h"

#include "Vek4.ABC.Buffer.h"
#include "Vek4.Basic.OperationHintType.h"

namespace {
const QString MsgSelectionNeeded = QStringLiteral("此操作要求必须有选区");
// The points in this text describe the steps of Operation_System_RestoreToSinglePart_SelectedLines
// applied to the whole score. A step added or removed there has to be matched here, because the
// user agrees to this list.
const QString MsgPowerRestore = QStringLiteral(
    "此操作将会：\r\n---------------------------------\r\n(1) 删除所有的(多声部用途)连谱号、声部名称、贯通小节线;\r\n"
    "(2) 取消所有段落的缩进;\r\n(3) 将所有音符、小节线等基本符号解锁(恢复自动排版);\r\n(4) 不会删除其他符号;\r\n"
    "(5) 注意：无论是否有选区，此操作都是针对整个文档操作的！\r\n\r\n是否继续？");
// Where a system brace hangs, in digit widths left of the first symbol of its first part.
constexpr float SystemBraceOffsetCoefX = -1.5f;

// The non-empty lines of the paragraphs.
std::vector<int32_t> LinesOfParagraphs(const TVek4SimpleBuffer &M, const TKtRange &AParagraphs) {
    // A bad range gives an empty list, which the callers catch with their test for at least two
    // lines.
    if (AParagraphs.IsInvalidOrEmpty() || !M.Paragraph_CheckIndex(AParagraphs)) return {};
    return M.GetNonEmptyLineArrayFromLineIndexRange(TKtRange::Create2(
        M.Paragraph_GetFirstLineIndex(AParagraphs.StartIndex), M.Paragraph_GetLastLineIndex(AParagraphs.GetEndIndex())));
}

// Expects ascending lines, because only the first and last entries are read. Gaps are covered
// again: 2, 3, 6 becomes the range 2 to 6. The test for an empty list is needed because front()
// and back() are undefined on one.
TKtRange SpanOf(const std::vector<int32_t> &ALines) {
    return ALines.empty() ? TKtRange::Invalid() : TKtRange::Create2(ALines.front(), ALines.back());
}
} // namespace

// ---------------------------------------------------------------------------------------------------
// The step sequence

TVek4EditCommands::TStepSequence::TStepSequence(TVek4EditCommands &ACommands) : FCommands(ACommands) {
    // The text and selection are recorded when the sequence is created, so it has to be created
    // before the first edit: Fail writes back exactly what is stored here.
    if (const TVek4SimpleBuffer *M = FCommands.Host.GetSimpleBuffer()) {
        FText = M->GetABCBuffer().GetABCText();
        FSelection = FCommands.Host.GetSelection();
    }
}

bool TVek4EditCommands::TStepSequence::Apply(const TVek4ABCTextReplaceItems &AItems) {
    // False means that the plan would leave the text as it is, for example lines that are already
    // aligned. That is no failure, so the callers ignore the answer and go on; only a planner's
    // refusal leads to Fail.
    if (!FCommands.PlanChangesText(AItems)) return false;
    // The replacement goes in at once so that the next plan is made on the new score. Pointers and
    // references into the buffer from before this call must not be used afterwards. No undo item
    // is added here; that is left to Finish.
    FCommands.Host.ReplaceText(AItems);
    FCommands.Host.Redraw(false);
    bChanged = true;
    return true;
}

// Returns false in every case, so that a command can end with "return Steps.Fail()". If nothing
// was changed it leaves the score and the selection alone.
bool TVek4EditCommands::TStepSequence::Fail() {
    if (bChanged) {
        const TVek4SimpleBuffer *M = FCommands.Host.GetSimpleBuffer();
        TrecVek4ABCTextReplaceItem All;
        // The range covers the text as it is now, not as it was recorded: if the steps grew it
        // from 500 to 540 characters, all 540 are replaced by the recorded 500.
        All.Initialize(TKtRange::Create(0, M ? int32_t(M->GetABCBuffer().GetABCText().size()) : 0), FText);
        FCommands.Host.ReplaceText(All);
        // Set only after the old text is back, because the recorded selection holds positions in
        // that text.
        FCommands.Host.SetSelection(FSelection);
        FCommands.Host.Redraw(false);
        // From here on the sequence counts as unchanged: a second Fail does nothing, and Finish
        // would return false without an undo item.
        bChanged = false;
    }
    return false;
}

bool TVek4EditCommands::TStepSequence::Finish(bool bAddUndoItem) {
    // One undo item stands for all the steps together. A caller that adds its own later passes
    // false.
    if (bChanged && bAddUndoItem) FCommands.Host.UndoRedo_AddItem();
    return bChanged;
}

// ---------------------------------------------------------------------------------------------------
// Setting up a system

bool TVek4EditCommands::Operation_System_SetIndentThenAddBraceAndPartNameThenAlignLines_SelectedLines(
    bool bProcessIndent, bool bProcessBrace, bool bProcessPartName, bool bProcessAlignLines,
    bool bShowMessageBeforeOperation, bool bShowMessageAfterOperation, bool bAddUndoItem,
    bool bNotRemoveBraceBeforeAdding, bool bHideBrace) {
    // Assumed failed until the last step is done, so every early return below leaves the flag set.
    // Callers need it because the return value is also false when the set-up succeeded but found
    // nothing to change.
    bSetUpFailed = true;
    TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M || !EditMode_IsStandardOrLayout()) return false;
    // The check runs only together with its message. Without it, the planners' own refusals are
    // what stops an unsuitable selection.
    if (bShowMessageBeforeOperation) {
        TVek4AlignLinesErrorsInfo Errors;
        if (!CheckBeforeAlignLines_Selection(*M, bProcessAlignLines, Errors)) {
            Host.ShowOperationFailedHint(Errors.GetErrorsMessage());
            return false;
        }
    }
    // Paragraph indexes stay while the steps change options and attachments; line indexes might not.
    const TKtRange Paragraphs = M->GetParagraphIndexRangeFromLineIndexRange(
        SpanOf(M->GetNonEmptyLineArrayFromLineIndexRange(M->Selection_GetLineRange())));
    // Counted over whole paragraphs: one selected line in a paragraph of two non-empty lines is
    // enough, and the set-up then covers both.
    if (LinesOfParagraphs(*M, Paragraphs).size() < 2) return false;
    TStepSequence Steps(*this);
    TVek4ABCTextReplaceItems Items;
    // Fetches the buffer on each call, since every applied step rebuilds the score. The reference
    // is meant for one planner call and not to be kept across Apply.
    auto Model = [this]() -> const TVek4SimpleBuffer & { return *Host.GetSimpleBuffer(); };
    // The lines are worked out again from the paragraph range each time, for the same reason.
    auto Lines = [&] { return LinesOfParagraphs(Model(), Paragraphs); };
    if (bProcessIndent) {
        // The indent depends on whether part names are asked for, so they are taken into account
        // here although they are added later.
        if (!System_CanChangeParagraphOptions_Indent_Range(Model(), Paragraphs, Items,
                                                           SystemSetup_GetIndent(bProcessPartName)))
            return Steps.Fail();
        Steps.Apply(Items);
    }
    if (bProcessBrace) {
        // A false answer from the deletion only means that there was no brace to take away, so the
        // set-up continues.
        if (!bNotRemoveBraceBeforeAdding && DeleteAllBraces_LineRange(Model(), SpanOf(Lines()), Items))
            Steps.Apply(Items);
        // Taken again because deleting the old braces may have changed the score.
        const std::vector<int32_t> L = Lines();
        TrecVek4ABCTextReplaceItem Brace;
        // The brace spans all the lines but hangs on the first symbol of the first one. If this is
        // refused, an indent set above is undone too.
        if (L.size() < 2 || !CanAddAttachBrace_LineRange_ForGroupedBrace(Model(), SpanOf(L), Model().Line_GetFirstBasicIndex(L.front()),
                                                                        Brace, false, SystemBraceOffsetCoefX))
            return Steps.Fail();
        Steps.Apply({Brace});
        if (bHideBrace) {
            // The plan does not tell the index of the new brace, so it is looked up in the rebuilt
            // score through the system of the first line. This only works after the brace has been
            // applied.
            const int32_t S = Model().System_GetSystemLineIndexFromLineIndex(Lines().front());
            const TrecVek4SystemLineInfoItem *Info = Model().System_GetLineInfoPtr(S);
            if (!Info || !CanHideAttachBrace(Model(), Info->AttachIndex_Brace, Brace)) return Steps.Fail();
            Steps.Apply({Brace});
        }
    }
    // Part names are optional: without a list, or when the planner has nothing to add, the set-up
    // goes on and does not fail.
    if (bProcessPartName && PartNameStrings &&
        System_CanAddPartNames_Lines(Model(), Lines(), PartNameStrings(), Items))
        Steps.Apply(Items);
    if (bProcessAlignLines) {
        bool bOverWidth = false;
        // Planned last, on the score that already has its indent, brace and names, so the
        // alignment fits what is finally there.
        if (!CanAlignLines_Lines(Model(), Lines(), Items, bOverWidth)) {
            // The score is put back before the message appears, so the user reads it over the
            // restored score. Refusals other than excess width stay silent.
            Steps.Fail();
            if (bOverWidth && bShowMessageAfterOperation) {
                TVek4AlignLinesErrorsInfo Over;
                Over.Include(alrOverWidth);
                Host.ShowOperationFailedHint(Over.GetErrorsMessage());
            }
            return false;
        }
        Steps.Apply(Items);
    }
    // The only place where the flag is cleared: every requested step that can fail has passed by
    // now.
    bSetUpFailed = false;
    return Steps.Finish(bAddUndoItem);
}

bool TVek4EditCommands::Operation_System_SetIndentThenAddBraceAndPartNameThenAlignLines_SelectedLines_2(
    bool bProcessIndent, bool bProcessBrace, bool bProcessPartName, bool bProcessAlignLines,
    bool bShowMessageBeforeOperation, bool bShowMessageAfterOperation, bool bAddUndoItem,
    bool bNotRemoveBraceBeforeAdding, bool bHideBrace) {
    // Set here as well, because this method can return before the inner set-up is reached, and a
    // value from an earlier call must not remain.
    bSetUpFailed = true;
    TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M) return false;
    if (bShowMessageBeforeOperation) {
        // Justification is taken off around the set-up, so it keeps nobody from it.
        TVek4AlignLinesErrorsInfo Errors;
        // The returned verdict is ignored because it still counts justification. What decides is
        // the set after alrJustifyHorz has been taken out: that error alone lets the set-up go on,
        // while any other error stops it with the message.
        CheckBeforeAlignLines_Selection(*M, bProcessAlignLines, Errors);
        Errors.Exclude(alrJustifyHorz);
        if (!Errors.IsEmpty()) {
            Host.ShowOperationFailedHint(Errors.GetErrorsMessage());
            return false;
        }
    }
    if (!M->AllParagraphJustifyHorzIsTrue(false))
        return Operation_System_SetIndentThenAddBraceAndPartNameThenAlignLines_SelectedLines(
            bProcessIndent, bProcessBrace, bProcessPartName, bProcessAlignLines, bShowMessageBeforeOperation,
            bShowMessageAfterOperation, bAddUndoItem, bNotRemoveBraceBeforeAdding, bHideBrace);
    // The set-up works from the selection, so it is kept and put back in case removing the
    // justification moves it.
    const TrecVek4Selection Kept = Host.GetSelection();
    if (!Operation_SetParagraphJustifyHorz_All(false, false, false, false)) return false;
    Host.SetSelection(Kept);
    // The undo flag is false here, because an item added now would record the score without its
    // justification. The request is passed to the last call below, so removing it, the set-up and
    // restoring it become one undo step, and a failed or idle set-up leaves none.
    const bool bDone = Operation_System_SetIndentThenAddBraceAndPartNameThenAlignLines_SelectedLines(
        bProcessIndent, bProcessBrace, bProcessPartName, bProcessAlignLines, bShowMessageBeforeOperation,
        bShowMessageAfterOperation, false, bNotRemoveBraceBeforeAdding, bHideBrace);
    // Justified again whatever happened: a failed set-up has put its own steps back already.
    Operation_SetParagraphJustifyHorz_All(true, false, bDone && bAddUndoItem, false);
    // The answer is that of the set-up; what the calls around it changed does not count.
    return bDone;
}

bool TVek4EditCommands::Operation_AlignLines(bool /*bUseNewMethod*/, bool bOnlyCalc) {
    TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M || !EditMode_IsStandardOrLayout()) return false;
    TVek4AlignLinesErrorsInfo Errors;
    // The reasons are shown only when the command really runs; a query gets the same refusal
    // silently.
    if (!CheckBeforeAlignLines_Selection(*M, true, Errors)) {
        if (!bOnlyCalc) Host.ShowOperationFailedHint(Errors.GetErrorsMessage());
        return false;
    }
    TVek4ABCTextReplaceItems Items;
    bool bOverWidth = false;
    // Aligns just the selected non-empty lines, whereas the system set-up takes in their whole
    // paragraphs.
    const bool bPlanned = CanAlignLines_Lines(
        *M, M->GetNonEmptyLineArrayFromLineIndexRange(M->Selection_GetLineRange()), Items, bOverWidth);
    // Excess width shows up only while planning, after the first check has passed. Errors is
    // emptied and used again so that the message names this one reason.
    if (!bPlanned && bOverWidth && !bOnlyCalc) {
        Errors.SetToEmpty();
        Errors.Include(alrOverWidth);
        Host.ShowOperationFailedHint(Errors.GetErrorsMessage());
    }
    return ApplyPlan(bPlanned, Items, nullptr, nullptr, false, bOnlyCalc);
}

bool TVek4EditCommands::Operation_ReformatSystemLine_Selection(bool bWithPartName) {
    TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M || !EditMode_IsStandardOrLayout()) return false;
    if (Host.GetSelection().IsEmpty()) {
        Host.ShowOperationFailedHint(MsgSelectionNeeded);
        return false;
    }
    TVek4AlignParagraphErrorsInfo Errors;
    // This check is about whole paragraphs and comes on top of the line check that the set-up
    // makes itself.
    if (!CheckBeforeAlignParagraphes_FromSelection(*M, Errors)) {
        Host.ShowOperationFailedHint(Errors.GetErrorsMessage());
        return false;
    }
    // Indent, brace and alignment are always done, only the part names are optional. Both kinds of
    // message are on, old braces are replaced, the new brace stays visible and the result is one
    // undo step.
    return Operation_System_SetIndentThenAddBraceAndPartNameThenAlignLines_SelectedLines_2(
        true, true, bWithPartName, true, true, true, true, false, false);
}

// ---------------------------------------------------------------------------------------------------
// Back to single parts

bool TVek4EditCommands::Operation_System_RestoreToSinglePart_SelectedLines(bool bShowMessage, bool bAddUndoItem) {
    // Each step below is optional: a planner that finds nothing to remove is passed over, and no
    // step calls Fail. The result is false when none of them changed the text.
    TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M || !EditMode_IsStandardOrLayout()) return false;
    if (bShowMessage && !Host.ShowOperationHint(ofhtRestoreSystemToSinglePart)) return false;
    // Read once and used by all the steps, so a step added here must leave the line indexes as
    // they are.
    const TKtRange Lines = M->Selection_GetLineRange();
    if (Lines.IsInvalidOrEmpty() || !M->Line_CheckIndex(Lines)) return false;
    TStepSequence Steps(*this);
    TVek4ABCTextReplaceItems Items;
    auto Model = [this]() -> const TVek4SimpleBuffer & { return *Host.GetSimpleBuffer(); };
    // Repeat dots hang on the braces: they go with each system's solid lines, before the braces.
    for (int32_t s = 0; s < Model().GetSystemLineCount(); ++s) {
        // The record is fetched anew on each turn, and the loop asks for the system count again,
        // since Apply may have rebuilt the score on the turn before. S must not be used after
        // Apply.
        const TrecVek4SystemLineInfoItem *S = Model().System_GetLineInfoPtr(s);
        // A system belongs to the selection by the line of its first part, the same rule as for
        // the commands on selected lines. Without a brace there is nothing here to start from.
        if (!S || S->AttachIndex_Brace < 0 || !Lines.Include(S->GetLineIndex(0))) continue;
        if (System_CanRemoveSolidLinesAndRepeatDots_FromBrace(Model(), S->AttachIndex_Brace, Items)) Steps.Apply(Items);
    }
    // Covers solid lines in the range that were not reached through a brace in the loop above.
    if (DeleteAllSolidLines_LineRange(Model(), Lines, Items)) Steps.Apply(Items);
    if (DeleteAllBraces_LineRange(Model(), Lines, Items)) Steps.Apply(Items);
    if (System_CanDeletePartNames_LineRange(Model(), Lines, Items)) Steps.Apply(Items);
    // Comes last, when the braces and part names that the indent made room for are gone.
    if (CanUnlockAWCoefAndRemoveIndent_LineRange(Model(), Lines, Items)) Steps.Apply(Items);
    return Steps.Finish(bAddUndoItem);
}

bool TVek4EditCommands::Operation_PowerRestore() {
    TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    // An empty score has no last symbol, which the selection of everything below depends on.
    if (!M || M->IsEmpty_Basic()) return false;
    if (!Host.MessageBox_YesNo(MsgPowerRestore)) return false;
    // The restore command works on the selection, so the whole score is selected for it and the
    // user's own selection is put back afterwards.
    const TrecVek4Selection Kept = Host.GetSelection();
    TrecVek4Selection All;
    All.Initialize(TrecVek4CaretPos_Index::Create(0, false), TrecVek4CaretPos_Index::Create(M->Basic_GetLast(), false));
    Host.SetSelection(All);
    // Its own question is switched off because the user has just answered the longer one. It also
    // adds the undo item, so none is added here.
    Operation_System_RestoreToSinglePart_SelectedLines(false, true);
    Host.SetSelection(Kept);
    // True means that the user agreed, not that something in the score changed.
    return true;
}

// The set-up operations have no bOnlyCalc parameter, so their entries branch on c themselves: a
// cheap test for the query, the operation for the real call.
void TVek4EditCommands::FillCommandTable_SystemSetup(TVek4CommandTable &T) {
    using A = const TVek4CommandArgs &;
    // Asked only whether they can act, the set-up commands answer the selection's check, silently.
    auto CanSetUp = [this] {
        const TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
        TVek4AlignLinesErrorsInfo Errors;
        if (!M) return false;
        CheckBeforeAlignLines_Selection(*M, true, Errors);
        // Leaves justification out just as the operation does, so that a justified score does not
        // make the command look unavailable.
        Errors.Exclude(alrJustifyHorz);
        return EditMode_IsStandardOrLayout() && Errors.IsEmpty();
    };
    // clang-format off
    // I[0] 0: indent, brace and aligned barlines; 1: the same with part names.
    T.Fill(QStringLiteral("DropdownMenu_BraceClick"), [this, CanSetUp](A a, bool c) { return c ? CanSetUp() : Operation_System_SetIndentThenAddBraceAndPartNameThenAlignLines_SelectedLines_2(true, true, a.I[0] == 1, true, true, true, true, false, false); });
    T.Fill(QStringLiteral("Operation_AlignLines"), [this](A a, bool c) { return Operation_AlignLines(a.B[0], c); });
    // CanSetUp is captured by value because it is a local of this function and the entry is called
    // after the function has returned.
    T.Fill(QStringLiteral("Operation_ReformatSystemLine_Selection"), [this, CanSetUp](A a, bool c) { return c ? CanSetUp() : Operation_ReformatSystemLine_Selection(a.B[0]); });
    // B[0] asks the user first, B[1] adds the undo item.
    T.Fill(QStringLiteral("Operation_System_RestoreToSinglePart_SelectedLines"), [this](A a, bool c) { return c ? EditMode_IsStandardOrLayout() : Operation_System_RestoreToSinglePart_SelectedLines(a.B[0], a.B[1]); });
    T.Fill(QStringLiteral("Operation_PowerRestore"), [this](A, bool c) { return c ? Host.GetSimpleBuffer() != nullptr : Operation_PowerRestore(); });
    // clang-format on
}

// ---------------------------------------------------------------------------------------------------
// Parts inside a line and measures between lines

bool TVek4EditCommands::Operation_LineMiddleMultiParts_Selection_New(bool bMultiPartsToSinglePart) {
    // Copies the shared part of a line into the other parts, hides the ranges that belong
    // elsewhere, joins each paragraph into one line, then sets the lines up as a system and adds
    // the middle brace. All of it is one sequence, so a refusal at any point brings the first
    // score back.
    TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M || !EditMode_IsStandardOrLayout()) return false;
    if (Host.GetSelection().IsEmpty()) {
        Host.ShowOperationFailedHint(QStringLiteral("此操作要求必须有选区."));
        return false;
    }
    const TKtRange LineRange = M->Selection_GetLineRange();
    const TKtRange Paragraphs = M->GetParagraphIndexRangeFromLineIndexRange(LineRange);
    const std::vector<int32_t> PartLines = M->GetNonEmptyLineArrayFromLineIndexRange(LineRange);
    int32_t BraceAttachTo = -1;
    std::vector<int32_t> PastePos;
    TKtRangeArray HideRanges;
    TKtRange Source;
    // Fills the attachment point, paste positions, ranges to hide and source range in one go,
    // before anything is changed. The steps below use them after earlier edits, so they must still
    // be right on the score those edits leave.
    if (!LineMiddleMultiParts_Check(*M, PartLines, bMultiPartsToSinglePart, BraceAttachTo, PastePos, HideRanges,
                                    Source)) {
        Host.ShowOperationFailedHint(QStringLiteral("行间多声部错误：选区内容不合法."));
        return false;
    }
    // Started after the checks, so the refusals above have nothing to put back.
    TStepSequence Steps(*this);
    TVek4ABCTextReplaceItems Items;
    auto Model = [this]() -> const TVek4SimpleBuffer & { return *Host.GetSimpleBuffer(); };
    // One copy per other part, each planned on the score the copy before left; they run on a clipboard
    // record of their own, so the user's clipboard stays as it was.
    for (int32_t Pos : PastePos) {
        // If a later copy is refused, the copies already made are undone as well.
        if (!_CopyBasicIndexRangeToPos(Model(), Source, Pos, Items, true)) return Steps.Fail();
        Steps.Apply(Items);
    }
    if (!LineMiddleMultiParts_CanHideRangeArray(Model(), HideRanges, Items)) return Steps.Fail();
    Steps.Apply(Items);
    // Optional: a refusal to join does not stop the conversion.
    if (Layout_CanMakeIntoParagraphToSingleLine_FromParagraphRange(Model(), Paragraphs, Items)) Steps.Apply(Items);
    // The parts' lines once more on the new score, then aligned and braced as a system.
    const std::vector<int32_t> Lines = Model().GetNonEmptyLineArrayFromLineIndexRange(TKtRange::Create2(
        Model().Paragraph_GetFirstLineIndex(Paragraphs.StartIndex), Model().Paragraph_GetLastLineIndex(Paragraphs.GetEndIndex())));
    // Also guards front() and back() in SelectLines below.
    if (Lines.size() < 2) return Steps.Fail();
    auto SelectLines = [&] {
        // The line indexes are kept, but the symbol positions are read from the current score each
        // time. The selection is therefore made again before the second set-up, after the first
        // has moved symbols.
        TKtRange R = TKtRange::Create2(Model().Line_GetFirstBasicIndex(Lines.front()),
                                       Model().Line_GetBasicIndexRange_NoReturn(Lines.back()).GetEndIndex());
        Host.GetSimpleBuffer()->Selection_SetFromBasicIndexRange(R);
    };
    SelectLines();
    // Each set-up answers whether it changed the score; only a set-up that failed stops the conversion.
    if (Operation_System_SetIndentThenAddBraceAndPartNameThenAlignLines_SelectedLines_2(false, false, false, true, false,
                                                                                       false, false, true, false))
        Steps.bChanged = true;
    // A false answer with the flag cleared means the lines were already aligned, and the
    // conversion goes on. With the flag set, the inner sequence has undone only its own steps, so
    // this one has to undo the copies, the hiding and the joins.
    if (bSetUpFailed) return Steps.Fail();
    // The first pass only aligns the lines. The second adds brace and part names, replacing old
    // braces, and aligns again with these in place. Each pass runs its own sequence, so bChanged
    // is set by hand: otherwise this sequence would not know of their edits.
    SelectLines();
    if (Operation_System_SetIndentThenAddBraceAndPartNameThenAlignLines_SelectedLines_2(false, true, true, true, false,
                                                                                       false, false, false, false))
        Steps.bChanged = true;
    if (bSetUpFailed) return Steps.Fail();
    // The middle brace hangs on the same symbol as before: the copies and joins went behind it or into
    // other lines.
    TrecVek4ABCTextReplaceItem Brace;
    // Read again from the paragraphs, as the set-ups have rebuilt the score since Lines was
    // filled.
    const std::vector<int32_t> Now = Model().GetNonEmptyLineArrayFromLineIndexRange(TKtRange::Create2(
        Model().Paragraph_GetFirstLineIndex(Paragraphs.StartIndex), Model().Paragraph_GetLastLineIndex(Paragraphs.GetEndIndex())));
    if (Now.size() < 2 || !LineMiddleMultiParts_CanAddMiddleBrace(Model(), BraceAttachTo, TKtRange::Create2(Now.front(), Now.back()),
                                                                  Brace, bMultiPartsToSinglePart))
        return Steps.Fail();
    Steps.Apply({Brace});
    return Steps.Finish(true);
}

bool TVek4EditCommands::Operation_AdjustMeasureCount_MakeInto(bool /*bIgnoreLockedAWCoef*/, bool bOnlyCalc) {
    return RunSpacingPlanner(
        EditMode_IsLayout(),
        [](const TVek4SimpleBuffer &M, TVek4ABCTextReplaceItems &Items, TrecVek4Selection &) {
            // Needs a bare caret: with a selection or a highlight the command is refused.
            if (!M.Selection_IsEmpty() || !M.Highlight_IsEmpty()) return false;
            int32_t Next = M.GetLineIndexFromBasicIndex(M.GetCaretEditPos()) + 1;
            while (M.Line_CheckIndex(Next) && M.Line_IsEmpty(Next)) ++Next;
            if (!M.Line_CheckIndex(Next)) return false;
            return Layout_CanMakeInto_NewMethod(M, M.Line_GetMeasureRange(Next).StartIndex, Items);
        },
        false, {}, bOnlyCalc);
}

bool TVek4EditCommands::Operation_AdjustMeasureCount_MakeOut(bool /*bIgnoreLockedAWCoef*/, bool bOnlyCalc) {
    return RunSpacingPlanner(
        EditMode_IsLayout(),
        [](const TVek4SimpleBuffer &M, TVek4ABCTextReplaceItems &Items, TrecVek4Selection &) {
            // Works on the caret's own line, while the command above looks for the next non-empty
            // one.
            return M.Selection_IsEmpty() && M.Highlight_IsEmpty() &&
                   Layout_CanMakeOut_Line(M, M.GetLineIndexFromBasicIndex(M.GetCaretEditPos()), Items);
        },
        false, {}, bOnlyCalc);
}

bool TVek4EditCommands::Operation_AdjustMeasureCount_MakeInto_Caret_NewMethod(bool /*bNormalMode*/, bool bOnlyCalc) {
    return RunSpacingPlanner(
        EditMode_IsStandardOrLayout(),
        [](const TVek4SimpleBuffer &M, TVek4ABCTextReplaceItems &Items, TrecVek4Selection &) {
            // Starts from the measure at the caret rather than from a neighbouring line, and is
            // open in standard mode too.
            return M.Selection_IsEmpty() && M.Highlight_IsEmpty() &&
                   Layout_CanMakeInto_NewMethod(M, M.GetMeasureIndexOfCaret(), Items);
        },
        false, {}, bOnlyCalc);
}

bool TVek4EditCommands::Operation_AdjustMeasureCount_MakeOut_Caret_NewMethod(bool /*bNormalMode*/, bool bOnlyCalc) {
    return RunSpacingPlanner(
        EditMode_IsStandardOrLayout(),
        [](const TVek4SimpleBuffer &M, TVek4ABCTextReplaceItems &Items, TrecVek4Selection &) {
            // The counterpart for moving out, also starting from the caret's measure.
            return M.Selection_IsEmpty() && M.Highlight_IsEmpty() &&
                   Layout_CanMakeOut_FromMeasure(M, M.GetMeasureIndexOfCaret(), Items);
        },
        false, {}, bOnlyCalc);
}

bool TVek4EditCommands::Operation_MakeIntoSingleLine_Selection(bool /*bShowMessage*/, bool bAddUndoItem) {
    TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M || !EditMode_IsStandardOrLayout()) return false;
    TVek4ABCTextReplaceItems Items;
    // Planned before the sequence starts, so a refusal changes nothing. With a single step there
    // is nothing for Fail to undo.
    if (!Layout_CanMakeIntoParagraphToSingleLine_FromParagraphRange(*M, M->Selection_GetParagraphRange(), Items))
        return false;
    TStepSequence Steps(*this);
    Steps.Apply(Items);
    // False if the plan left the text as it was, for instance when the paragraphs are already
    // single lines.
    return Steps.Finish(bAddUndoItem);
}

void TVek4EditCommands::FillCommandTable_LayoutJoin(TVek4CommandTable &T) {
    using A = const TVek4CommandArgs &;
    // clang-format off
    // B[0]: the parts end inside the line (joining) rather than start there.
    T.Fill(QStringLiteral("Operation_LineMiddleMultiParts_Selection_New"), [this](A a, bool c) { return c ? !Host.GetSelection().IsEmpty() && EditMode_IsStandardOrLayout() : Operation_LineMiddleMultiParts_Selection_New(a.B[0]); });
    // B[0] is passed along to fill the parameter, but the operation ignores it; the same holds for
    // the three entries after this one.
    T.Fill(QStringLiteral("Operation_AdjustMeasureCount_MakeInto"), [this](A a, bool c) { return Operation_AdjustMeasureCount_MakeInto(a.B[0], c); });
    T.Fill(QStringLiteral("Operation_AdjustMeasureCount_MakeOut"), [this](A a, bool c) { return Operation_AdjustMeasureCount_MakeOut(a.B[0], c); });
    T.Fill(QStringLiteral("Operation_AdjustMeasureCount_MakeInto_Caret_NewMethod"), [this](A a, bool c) { return Operation_AdjustMeasureCount_MakeInto_Caret_NewMethod(a.B[0], c); });
    T.Fill(QStringLiteral("Operation_AdjustMeasureCount_MakeOut_Caret_NewMethod"), [this](A a, bool c) { return Operation_AdjustMeasureCount_MakeOut_Caret_NewMethod(a.B[0], c); });
    // Only B[1], the undo item, has an effect here. The query looks at the mode alone, so the real
    // call can still be refused by the planner.
    T.Fill(QStringLiteral("Operation_MakeIntoSingleLine_Selection"), [this](A a, bool c) { return c ? EditMode_IsStandardOrLayout() : Operation_MakeIntoSingleLine_Selection(a.B[0], a.B[1]); });
    // clang-format on
}
