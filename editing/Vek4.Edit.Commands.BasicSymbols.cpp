// Commands of the basic symbols that are not notes (barline styles, meters, accompaniment markers,
// Returns, page breaks, texts), hidden rest measures, hide levels, deleting in layout mode and whole
// lines, voltas, and the moves of the selection and the highlight.

#include "Vek4.Edit.Commands.h"

#include "Vek4.Buffer.SimpleBuffer.BarlineReturn.h"
#include "Vek4.Buffer.SimpleBuffer.BasicSymbols.h"
#include "Vek4.Buffer.SimpleBuffer.Delete.h"
#include "Vek4.Buffer.SimpleBuffer.EditProtocol.h"
#include "Vek4.Buffer.SimpleBuffer.FangZiPlanners.h"
#include "Vek4.Buffer.SimpleBuffer.LyricVerses.h"
#include "Vek4.Buffer.SimpleBuffer.RestMeasures.h"
#include "Vek4.Buffer.SimpleBuffer.h"
#include "Vek4.Symbol.FangZi.h"

namespace {
// Shown by Operation_Delete_LayoutMode when a real call in layout mode deletes nothing. It
// describes the rule tested there: only a Return directly beside the caret on the side of the key
// can go.
const QString MsgDeleteInLayoutMode = QStringLiteral(
    "排版模式下能够删除的符号只有光标右侧的回车符(使用Delete键)或者光标左侧的回车符(Backspace键).");
// The planner answers only yes or no, so the text lists the possible causes instead of naming the
// one that applied. It belongs to the caret way of adding a bracket; the selection way has its own
// list below.
const QString MsgAddFangZiFromCaretFailed = QStringLiteral(
    "从光标处添加标准房子失败！原因可能是：\r\n(1) 光标所在小节为第一个小节.\r\n(2) "
    "后续小节当中没有找到可以用作标准房子结束的小节线.\r\n(3) 多声部谱当中，不允许标准房子跨行.\r\n(4) "
    "不允许和已有的标准房子重复或者交叉.\r\n\r\n还可以从选区添加标准房子，或者使用特殊房子.");
const QString MsgAddFangZiFromSelectionFailed = QStringLiteral(
    "从选区添加标准房子失败！原因可能是：\r\n(1) 选区开头所在小节为第一个小节.\r\n(2) "
    "选区末尾小节没有可以用作标准房子结束的小节线.\r\n(3) "
    "选区小节当中出现了可以用作标准房子结束的小节线，但不是位于选区末尾.\r\n(4) "
    "多声部谱当中，不允许标准房子跨行.\r\n(5) 不允许和已有的标准房子重复或者交叉.\r\n\r\n注意：选区可以跨行，"
    "从而实现跨行的房子.\r\n\r\n还可以无选区直接从光标处添加房子.\r\n\r\n如有特殊需要，可使用特殊房子.");
} // namespace

// ---------------------------------------------------------------------------------------------------
// Barlines

bool TVek4EditCommands::Operation_InsertOrReplaceBarline_Caret(TVek4BarlineStyle Style, bool bOnlyCalc) {
    if (!EditMode_IsStandard()) return false;
    TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M) return false;
    TVek4ABCTextReplaceItems Items;
    TrecVek4Selection NewSelection;
    const bool bPlanned = CanInsertOrReplaceBarline_Style_Caret(*M, Style, Items, NewSelection);
    // The count is reset on a real call even when bPlanned is false, which is why this stands
    // before ApplyPlan and does not depend on its result. A call that only calculates must leave
    // the count alone.
    if (!bOnlyCalc) NotesEnteredCount_Update(neeReset);
    return ApplyPlan(bPlanned, Items, &NewSelection, nullptr, true, bOnlyCalc);
}

bool TVek4EditCommands::Operation_InsertOrToggleBarline_Style(bool bOnlyCalc) {
    if (!EditMode_IsStandard()) return false;
    TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M) return false;
    TVek4ABCTextReplaceItems Items;
    TrecVek4Selection NewSelection;
    // No style is passed in: the planner works out from the caret whether to insert or to toggle,
    // and which style results.
    const bool bPlanned = CanInsertOrToggleBarline_Style_Caret(*M, Items, NewSelection);
    if (!bOnlyCalc) NotesEnteredCount_Update(neeReset);
    if (!ApplyPlan(bPlanned, Items, &NewSelection, nullptr, true, bOnlyCalc)) return false;
    // Reached only after ApplyPlan succeeded, so a refused toggle leaves a sounding preview alone,
    // and so does a call that only calculates.
    if (!bOnlyCalc) Host.PreviewNotesOff();
    return true;
}

// The edit type and the mode pick the barline. An addition goes in at the caret, a change in
// standard mode concerns the double-clicked barline, and in extend mode the highlighted barline is
// edited. Other combinations are refused.
bool TVek4EditCommands::Operation_EditSymbol_Barline(
    TVek4SymbolEditType AEditType, int32_t ABarlineForDblClick,
    TVek4SymbolElementEditTypes_Barline SymbolElementEditType, const TrecVek4SymbolBarline &Value,
    bool bOnlyCalc) {
    TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M) return false;
    TVek4ABCTextReplaceItems Items;
    if (AEditType == setAdd) {
        if (!EditMode_IsStandard() || !Host.GetSelection().IsEmpty() || !Host.GetHighlight().IsEmpty())
            return false;
        // The selection to set afterwards is worked out while the buffer still holds the old text,
        // since it is derived from the present caret.
        const TrecVek4Selection NewSelection = M->Selection_GetNewSelectionAfterInsertSymbol();
        const bool bPlanned = CanEditSymbol_Barline(*M, setAdd, M->GetCaretRightPos(), Items, Value);
        return ApplyPlan(bPlanned, Items, &NewSelection, nullptr, true, bOnlyCalc);
    }
    if (EditMode_IsStandard()) {
        // In standard mode the dialog can only change a barline; setRemove is turned down here and
        // is served by the extend branch alone.
        if (AEditType != setChange) return false;
        const bool bPlanned =
            CanEditSymbol_Barline(*M, setChange, ABarlineForDblClick, Items, Value, SymbolElementEditType);
        return ApplyPlan(bPlanned, Items, nullptr, nullptr, false, bOnlyCalc);
    }
    if (!EditMode_IsExtend()) return false;
    const TrecVek4Highlight H = Host.GetHighlight();
    // BasicIndex has a meaning only for a basic highlight, so IsBasic is asked first. The second
    // test keeps a highlighted note or meter from being edited as a barline.
    if (!H.IsBasic() || !M->Basic_IsBarline(H.BasicIndex)) return false;
    const bool bPlanned =
        CanEditSymbol_Barline(*M, AEditType, H.BasicIndex, Items, Value, SymbolElementEditType);
    // An empty highlight is handed over after a change as well as after a removal, so the barline
    // does not stay highlighted in either case.
    TrecVek4Highlight Cleared;
    Cleared.Clear();
    return ApplyPlan(bPlanned, Items, nullptr, &Cleared, false, bOnlyCalc);
}

// ---------------------------------------------------------------------------------------------------
// Meters and accompaniment markers

bool TVek4EditCommands::Operation_InsertSymbol_Meter(const TrecVek4Meter &Meter, bool bOnlyCalc) {
    if (!EditMode_IsStandard()) return false;
    TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M) return false;
    // Where the meter at the caret can be changed in place, that is the way, not a second meter.
    TrecVek4ABCTextReplaceItem ChangeItem;
    // ChangeItem is filled only to get the answer and is then dropped; the change itself is not
    // made by this command. Returning here also comes before the count of entered notes is reset.
    if (CanChangeMeter_Caret(*M, Meter, ChangeItem)) return false;
    TVek4ABCTextReplaceItems Items;
    TrecVek4Selection NewSelection;
    const bool bPlanned = CanInsertSymbol_Meter_Caret(*M, Meter, Items, NewSelection);
    if (!bOnlyCalc) NotesEnteredCount_Update(neeReset);
    return ApplyPlan(bPlanned, Items, &NewSelection, nullptr, true, bOnlyCalc);
}

bool TVek4EditCommands::Operation_EditSymbol_Meter(TVek4SymbolEditType AEditType, int32_t AMeterForDblClick,
                                                   const TrecVek4SymbolMeter &NewValue, bool bOnlyCalc) {
    TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M) return false;
    TVek4ABCTextReplaceItems Items;
    if (AEditType == setAdd) {
        if (!EditMode_IsStandard()) return false;
        // The selection after the new symbol is taken from the model before the text changes.
        const TrecVek4Selection NewSelection = M->Selection_GetNewSelectionAfterInsertSymbol();
        const bool bPlanned = CanEditSymbol_Meter(*M, setAdd, M->GetCaretRightPos(), Items, NewValue);
        return ApplyPlan(bPlanned, Items, &NewSelection, nullptr, true, bOnlyCalc);
    }
    if (EditMode_IsStandard()) {
        // In standard mode only the double-clicked meter can be edited, and only changed; a
        // removal there is refused.
        if (AEditType != setChange) return false;
        const bool bPlanned = CanEditSymbol_Meter(*M, setChange, AMeterForDblClick, Items, NewValue);
        return ApplyPlan(bPlanned, Items, nullptr, nullptr, false, bOnlyCalc);
    }
    // Every mode other than standard arrives here, with no further test of the mode. The planner
    // finds the meter from the highlight and fills in the highlight to be set afterwards.
    TrecVek4Highlight NewHighlight;
    const bool bPlanned = CanEditSymbol_Meter_Highlight(*M, AEditType, Items, NewValue, NewHighlight);
    return ApplyPlan(bPlanned, Items, nullptr, &NewHighlight, false, bOnlyCalc);
}

bool TVek4EditCommands::Operation_InsertSymbol_AccompMarker(bool bEnd, bool bOnlyCalc) {
    if (!EditMode_IsStandard()) return false;
    TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M) return false;
    TVek4ABCTextReplaceItems Items;
    TrecVek4Selection NewSelection;
    const bool bPlanned = CanInsertSymbol_AccompMarker_Caret(*M, bEnd, Items, NewSelection);
    if (!bOnlyCalc) NotesEnteredCount_Update(neeReset);
    return ApplyPlan(bPlanned, Items, &NewSelection, nullptr, true, bOnlyCalc);
}

bool TVek4EditCommands::Operation_EditSymbol_AccompMarker(TVek4SymbolEditType AEditType,
                                                          int32_t AAccompMarkerForDblClick,
                                                          const TrecVek4SymbolAccompMarker &Value,
                                                          bool bOnlyCalc) {
    TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M) return false;
    TVek4ABCTextReplaceItems Items;
    // This test comes before the one for setAdd, so an index of 0 or more in standard mode wins
    // whatever the edit type. A caller that wants to add at the caret must pass -1, as
    // Operation_InsertAccompMarker_WithDialog does.
    if (EditMode_IsStandard() && AAccompMarkerForDblClick >= 0) {
        const bool bPlanned =
            CanEditSymbol_AccompMarker(*M, AEditType, AAccompMarkerForDblClick, Items, Value);
        return ApplyPlan(bPlanned, Items, nullptr, nullptr, false, bOnlyCalc);
    }
    if (AEditType == setAdd) {
        // The mode is not tested for an addition, only that nothing is selected or highlighted.
        // The dialog command answers its calculation calls with this same pair of conditions.
        if (!Host.GetSelection().IsEmpty() || !Host.GetHighlight().IsEmpty()) return false;
        const TrecVek4Selection NewSelection = M->Selection_GetNewSelectionAfterInsertSymbol();
        const bool bPlanned = CanEditSymbol_AccompMarker(*M, setAdd, M->GetCaretRightPos(), Items, Value);
        return ApplyPlan(bPlanned, Items, &NewSelection, nullptr, true, bOnlyCalc);
    }
    const TrecVek4Highlight H = Host.GetHighlight();
    // What is left is a change or removal without a usable double-click index, and it needs a
    // highlighted marker. The kind of the symbol is checked only once the highlight is known to be
    // a basic one.
    if (!H.IsBasic() || !M->Basic_IsAccompMarker(H.BasicIndex)) return false;
    const bool bPlanned = CanEditSymbol_AccompMarker(*M, AEditType, H.BasicIndex, Items, Value);
    TrecVek4Highlight Cleared;
    Cleared.Clear();
    return ApplyPlan(bPlanned, Items, nullptr, &Cleared, false, bOnlyCalc);
}

// ---------------------------------------------------------------------------------------------------
// Returns and page breaks

bool TVek4EditCommands::Operation_EditSymbol_Return(TVek4SymbolEditType AEditType, int32_t AReturnForDblClick,
                                                    const TrecVek4SymbolReturn &Value, bool bOnlyCalc) {
    TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M) return false;
    TVek4ABCTextReplaceItems Items;
    switch (AEditType) {
    case setAdd: {
        if (!EditMode_IsStandard() || !Host.GetSelection().IsEmpty() || !Host.GetHighlight().IsEmpty())
            return false;
        const int32_t InsertPos = M->GetCaretRightPos();
        // Both tests stand before the bOnlyCalc answer, so that asking gives the same result as
        // doing. A plan that would leave the text unchanged is refused here, before any undo step
        // could be added for it.
        if (!CanEditSymbol_Return(*M, setAdd, InsertPos, Items, Value) || !PlanChangesText(Items))
            return false;
        if (bOnlyCalc) return true;
        // The caret stands on the left side of the symbol after the new Return: the start of the new line.
        TrecVek4Selection NewSelection;
        // The new Return takes InsertPos and pushes what stood there one place on. With the
        // caret's right position at 12, the Return becomes 12, the former symbol 12 becomes 13,
        // and the caret is set at 13.
        NewSelection.InitializeToEmpty(InsertPos + 1, false);
        // This branch does itself what the others leave to ApplyPlan, and the order matters. The
        // text is replaced first because the new selection counts in the new text; the undo item
        // is added last, when text and caret are both in their final state.
        Host.ReplaceText(Items);
        Host.SetSelection(NewSelection);
        Host.Redraw(true);
        Host.UndoRedo_AddItem();
        return true;
    }
    case setChange: {
        // The value -1 stands for no Return found. Each mode below has its own way of finding one,
        // and whatever fails to do so ends in the refusal after them.
        int32_t Return = -1;
        if (EditMode_IsStandard()) {
            // A double-clicked Return comes first. If the index is not that of a Return, as with
            // -1, the one ending the caret's paragraph is taken instead, but only without a
            // selection. The index is checked before the symbol is looked at.
            if (M->Basic_CheckIndex(AReturnForDblClick) && M->Basic_IsReturn(AReturnForDblClick))
                Return = AReturnForDblClick;
            else if (Host.GetSelection().IsEmpty())
                Return = M->Paragraph_GetReturnBasicIndex(M->GetBasicIndexOfCaret());
        } else if (EditMode_IsExtend()) {
            const TrecVek4Highlight H = Host.GetHighlight();
            if (H.IsBasic() && M->Basic_IsReturn(H.BasicIndex)) Return = H.BasicIndex;
        } else if (EditMode_IsLayout()) {
            // Layout mode has no double-clicked or highlighted Return to go by, so only the
            // caret's paragraph counts, and only while nothing is selected or highlighted.
            if (Host.GetSelection().IsEmpty() && Host.GetHighlight().IsEmpty())
                Return = M->Paragraph_GetReturnBasicIndex(M->GetBasicIndexOfCaret());
        }
        if (Return < 0) return false;
        const bool bPlanned = CanEditSymbol_Return(*M, setChange, Return, Items, Value);
        return ApplyPlan(bPlanned, Items, nullptr, nullptr, false, bOnlyCalc);
    }
    default:
        // The Return is taken out by deleting it, never through its edit.
        return false;
    }
}

bool TVek4EditCommands::Operation_DeleteReturnOfCaretLine(bool bOnlyCalc) {
    if (!EditMode_IsStandardOrLayout()) return false;
    TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M) return false;
    TVek4ABCTextReplaceItems Items;
    // The caret's line decides which Return goes. There is no test here that it stands directly
    // beside the caret, as Operation_Delete_LayoutMode makes.
    const bool bPlanned = CanDeleteReturn_FromCaretLine(*M, Items);
    return ApplyPlan(bPlanned, Items, nullptr, nullptr, true, bOnlyCalc);
}

bool TVek4EditCommands::Operation_InsertPageBreak(bool NewValue_bJustifyVert, bool bOnlyCalc) {
    if (!EditMode_IsStandardOrLayout()) return false;
    TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M) return false;
    TVek4ABCTextReplaceItems Items;
    TrecVek4Selection NewSelection;
    const bool bPlanned = CanInsertSymbol_PageBreak_Caret(*M, NewValue_bJustifyVert, Items, NewSelection);
    return ApplyPlan(bPlanned, Items, &NewSelection, nullptr, false, bOnlyCalc);
}

// ---------------------------------------------------------------------------------------------------
// Texts of the voice

bool TVek4EditCommands::Operation_EditSymbol_Text(TVek4SymbolEditType AEditType, int32_t ATextForDblClick,
                                                  const QString &NewText_ABC, bool bOnlyCalc) {
    TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M) return false;
    // The highlight and the selection are both read up front because ApplyPlan gets both whatever
    // the edit type. A branch that does not touch NewSelection, such as setChange, therefore hands
    // back the selection as it was.
    const TrecVek4Highlight KeptHighlight = Host.GetHighlight();
    TrecVek4Selection NewSelection = Host.GetSelection();
    TVek4ABCTextReplaceItems Items;
    bool bPlanned = false;
    switch (AEditType) {
    case setAdd:
        bPlanned = CanInsertSymbol_Text_Caret(*M, NewText_ABC, Items, NewSelection);
        break;
    case setChange: {
        TrecVek4SymbolText Rec;
        Rec.Initialize(NewText_ABC);
        // Standard mode edits the double-clicked text, extend mode the highlighted one. In any
        // other mode neither branch runs, bPlanned stays false and the empty list goes to
        // ApplyPlan as a refused plan.
        if (EditMode_IsStandard()) {
            bPlanned = CanEditSymbol_Text(*M, setChange, ATextForDblClick, Items, Rec);
        } else if (EditMode_IsExtend()) {
            const TrecVek4Highlight H = Host.GetHighlight();
            bPlanned = H.IsBasic() && M->Basic_IsText(H.BasicIndex) &&
                       CanEditSymbol_Text(*M, setChange, H.BasicIndex, Items, Rec);
        }
        break;
    }
    case setRemove:
        if (!EditMode_IsStandard()) return false;
        if (ATextForDblClick >= 0) {
            // The text whose dialog asked goes, wherever the caret stands.
            bPlanned = M->Basic_CheckIndex(ATextForDblClick) && M->Basic_IsText(ATextForDblClick) &&
                       CanDeleteBasicSymbol(*M, ATextForDblClick, Items);
            if (bPlanned) {
                // The replacements for the lyrics are added to the same list as the deletion, so
                // both are applied together. The caret is then moved only if it lies behind the
                // text: with the text at 4, a right position of 5 shifts by -1, while 4 stays.
                Lyric_GetReplaceItems_WhenDeleteSymbol(*M, ATextForDblClick, 0, Items);
                // A caret behind the text keeps its place among the symbols that stay.
                if (NewSelection.IsEmpty() && NewSelection.GetCaretRightPos() > ATextForDblClick)
                    NewSelection.AdjustCaretPos(-1);
            }
        } else {
            const int32_t Left = M->GetCaretLeftPos();
            // Without an index, a text on the left of the caret is taken as Backspace would;
            // otherwise the planner is asked for the Delete direction. The index is checked first,
            // as there may be no symbol on the left.
            const bool bBackspace = M->Basic_CheckIndex(Left) && M->Basic_IsText(Left);
            bPlanned = CanDeleteBasicSymbol_Caret(*M, bBackspace, Items, NewSelection);
        }
        break;
    default:
        return false;
    }
    return ApplyPlan(bPlanned, Items, &NewSelection, &KeptHighlight, true, bOnlyCalc);
}

// ---------------------------------------------------------------------------------------------------
// Hidden rest measures

bool TVek4EditCommands::Operation_InsertHidedRestMeasure_FromCaret(bool bOnlyCalc) {
    // The insertion is planned from the caret, so a selection rules it out. The two commands that
    // follow make the same test before they plan.
    if (!EditMode_IsStandard() || !Host.GetSelection().IsEmpty()) return false;
    TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M) return false;
    TrecVek4ABCTextReplaceItem Item;
    const bool bPlanned = CanInsertHidedRestMeasures_FromCaret(*M, Item);
    return ApplyPlan(bPlanned, Item, nullptr, nullptr, false, bOnlyCalc);
}

bool TVek4EditCommands::Operation_InsertHidedRestMeasure_ToLineEnd_Caret(int32_t MeasureCountToInsert,
                                                                         bool bOnlyCalc) {
    if (!EditMode_IsStandard() || !Host.GetSelection().IsEmpty()) return false;
    TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M) return false;
    TrecVek4ABCTextReplaceItem Item;
    const bool bPlanned = CanInsertHidedRestMeasures_ToLineEnd_Caret(*M, MeasureCountToInsert, Item);
    return ApplyPlan(bPlanned, Item, nullptr, nullptr, false, bOnlyCalc);
}

bool TVek4EditCommands::Operation_InsertHidedRestMeasures_LetSameMeasureCountWithLastLine_FromCaret(
    bool bInsertToLineStart, bool bOnlyCalc) {
    if (!EditMode_IsStandard() || !Host.GetSelection().IsEmpty()) return false;
    TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M) return false;
    TrecVek4ABCTextReplaceItem Item;
    // Only the caret's line is passed to the planner, not the caret's place in it;
    // bInsertToLineStart then says at which side of the line the measures go.
    const bool bPlanned = CanInsertHidedRestMeasures_LetSameMeasureCountWithLastLine(
        *M, M->GetLineIndexOfCaret(), bInsertToLineStart, Item);
    return ApplyPlan(bPlanned, Item, nullptr, nullptr, false, bOnlyCalc);
}

bool TVek4EditCommands::Operation_InsertRestMeasures_FromDialogChoice(int32_t AChoice, bool bOnlyCalc) {
    // Maps the number chosen in the dialog to a command. Choices 2, 3 and 4 give the count as the
    // choice less one, so 3 inserts two measures. Choices 1 and 6 do the same thing, 5 differs
    // from them by inserting at the line start, and an unknown number is refused.
    switch (AChoice) {
    case 0:
        return Operation_InsertHidedRestMeasure_FromCaret(bOnlyCalc);
    case 1:
    case 6:
        return Operation_InsertHidedRestMeasures_LetSameMeasureCountWithLastLine_FromCaret(false, bOnlyCalc);
    case 2:
    case 3:
    case 4:
        return Operation_InsertHidedRestMeasure_ToLineEnd_Caret(AChoice - 1, bOnlyCalc);
    case 5:
        return Operation_InsertHidedRestMeasures_LetSameMeasureCountWithLastLine_FromCaret(true, bOnlyCalc);
    default:
        return false;
    }
}

// ---------------------------------------------------------------------------------------------------
// Hide levels

bool TVek4EditCommands::Operation_ChangeHideLevel_Selection(TVek4SymbolHideLevel AHideLevel, bool bOnlyCalc) {
    if (!CheckHasSelection(!bOnlyCalc)) return false;
    TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M) return false;
    TVek4ABCTextReplaceItems Items;
    // The whole selected range is planned as one list, with the same level for all of it.
    const bool bPlanned = CanChangeHideLevel_Range(*M, M->Selection_GetBasicRange(), AHideLevel, Items);
    return ApplyPlan(bPlanned, Items, nullptr, nullptr, false, bOnlyCalc);
}

bool TVek4EditCommands::Operation_ToggleHideLevel_Selection(bool bOnlyCalc) {
    if (!CheckHasSelection(!bOnlyCalc)) return false;
    const TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M) return false;
    const TKtRange Range = M->Selection_GetBasicRange();
    // The range is checked before its first symbol is read below, since that symbol alone decides
    // the new level.
    if (!M->Basic_CheckIndex(Range)) return false;
    // The first symbol decides for all, so that a mixed selection ends up all hidden or all shown.
    const bool bFirstHidden = M->Basic_IsHided(Range.StartIndex);
    // The level set is the same for the whole range: if symbol 3 is hidden and 5 is shown in a
    // selection starting at 3, both end up with shlNone. The called command checks the selection
    // and reads the range again.
    return Operation_ChangeHideLevel_Selection(bFirstHidden ? shlNone : shlAll, bOnlyCalc);
}

bool TVek4EditCommands::Operation_ToggleHideLevel_Highlight(bool bOnlyCalc) {
    int32_t Index = -1;
    if (!CheckHighlightIsBasic(!bOnlyCalc, Index)) return false;
    TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M || !M->Basic_CheckIndex(Index)) return false;
    TrecVek4ABCTextReplaceItem Item;
    // A symbol that counts as hidden gets shlNone, any other gets shlAll. Levels in between are
    // never set by this toggle; the dialog command for the selection can pass any level it
    // returns.
    const bool bPlanned = CanChangeHideLevel(*M, Index, M->Basic_IsHided(Index) ? shlNone : shlAll, Item);
    return ApplyPlan(bPlanned, Item, nullptr, nullptr, false, bOnlyCalc);
}

// ---------------------------------------------------------------------------------------------------
// Deleting in layout mode and whole lines

bool TVek4EditCommands::Operation_Delete_LayoutMode(bool bForBackspace, bool bOnlyCalc) {
    if (!EditMode_IsLayout()) return false;
    TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M) return false;
    TVek4ABCTextReplaceItems Items;
    TrecVek4Selection NewSelection;
    // Backspace looks at the symbol left of the caret, Delete at the one on its right, and the
    // same flag tells the planner which side to delete.
    const int32_t Target = bForBackspace ? M->GetCaretLeftPos() : M->GetCaretRightPos();
    // The index is tested before the symbol is examined, because at either end of the text there
    // may be none on that side. Any failed test leaves the plan false, so a selection, a highlight
    // or a symbol other than a Return all lead to the same hint.
    const bool bPlanned = Host.GetSelection().IsEmpty() && Host.GetHighlight().IsEmpty() &&
                          M->Basic_CheckIndex(Target) && M->Basic_IsReturn(Target) &&
                          CanDeleteBasicSymbol_Caret(*M, bForBackspace, Items, NewSelection);
    if (ApplyPlan(bPlanned, Items, &NewSelection, nullptr, false, bOnlyCalc)) return true;
    // Only a real call shows the hint. A call in another mode has already returned without one.
    if (!bOnlyCalc) Host.ShowOperationFailedHint(MsgDeleteInLayoutMode);
    return false;
}

bool TVek4EditCommands::Operation_DeleteLines_Selection(bool bOnlyCalc) {
    if (!CheckHasSelection(!bOnlyCalc)) return false;
    TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M) return false;
    TVek4ABCTextReplaceItems Items;
    TrecVek4Selection NewSelection;
    // The planner takes the selected lines from the buffer and fills in the selection to be set
    // once they are gone.
    const bool bPlanned = DeleteLines_Selection(*M, Items, NewSelection);
    return ApplyPlan(bPlanned, Items, &NewSelection, nullptr, false, bOnlyCalc);
}

// ---------------------------------------------------------------------------------------------------
// Selection and highlight: no text changes, a fast redraw, no undo step

bool TVek4EditCommands::Operation_SelectAll(bool bOnlyCalc) {
    const TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    // An empty buffer has nothing to select, so the command reports itself as unavailable, also
    // when only asked.
    if (!M || M->IsEmpty_Basic()) return false;
    if (bOnlyCalc) return true;
    Host.SetSelection(M->GetSelectionForAll());
    Host.Redraw_Fast(false);
    return true;
}

bool TVek4EditCommands::Operation_MoveHighlight_BasicSymbol(bool bToLeft, bool bOnlyCalc) {
    const TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    TrecVek4Highlight NewHighlight;
    // One call both decides whether a move is possible and fills in its target, so NewHighlight
    // may be used only after it has answered true.
    if (!M || !M->CanMoveHighlight_BasicSymbol(bToLeft ? mdLeft : mdRight, NewHighlight)) return false;
    if (bOnlyCalc) return true;
    Host.SetHighlight(NewHighlight);
    Host.Redraw_Fast(false);
    return true;
}

bool TVek4EditCommands::Operation_ToggleHighlight_ExtendMode(bool bOnlyCalc) {
    if (!EditMode_IsExtend()) return false;
    const TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    TrecVek4Highlight NewHighlight;
    // The planner chooses the next highlight between a basic symbol and its attachments and
    // returns it in NewHighlight; nothing is set on the host until bOnlyCalc has been dealt with.
    if (!M || !CanToggleHighlight_BasicAndAttach(*M, NewHighlight)) return false;
    // Asked only whether it could act, it answers what the planner answered.
    if (bOnlyCalc) return true;
    Host.SetHighlight(NewHighlight);
    Host.Redraw_Fast(false);
    return true;
}

bool TVek4EditCommands::Operation_SetHighlightToNextNote(bool bOnlyCalc) {
    if (!EditMode_IsExtend()) return false;
    const TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M) return false;
    const TrecVek4Highlight H = Host.GetHighlight();
    int32_t Start = -1;
    if (H.IsBasic()) {
        Start = H.BasicIndex;
    } else if (H.IsAttach()) {
        // A highlighted lyric is left to itself and the command refuses. Any other attachment
        // stands for the basic symbol it hangs on, and the search goes on from there.
        if (M->Attach_IsLyric(H.AttachIndex)) return false;
        Start = M->Attach_GetBasicIndex(H.AttachIndex);
    }
    TrecVek4Highlight NewHighlight;
    // The highlight starts out empty and stays so if there was no start or no further note. The
    // command then clears the old highlight and still answers true, so true does not mean that a
    // note was found.
    NewHighlight.Clear();
    if (Start >= 0) {
        // The search begins one behind the start, so that a highlighted note does not find itself:
        // from symbol 8 it looks from 9 on, within the range of all basic symbols.
        const int32_t Next = M->FindNote(Start + 1, TKtRange::Create(0, M->Basic_GetCount()), false);
        if (Next >= 0) NewHighlight.InitializeToBasic(Next);
    }
    if (bOnlyCalc) return true;
    Host.SetHighlight(NewHighlight);
    Host.Redraw_Fast(false);
    return true;
}

// ---------------------------------------------------------------------------------------------------
// Voltas

bool TVek4EditCommands::Operation_AddFangZi_FromCaretOrSelection_AutoVerseNumber(bool bShowMessage,
                                                                                 bool bOnlyCalc) {
    if (!EditMode_IsStandard()) return false;
    // Having a selection or not picks the way. Both commands test the mode and the selection
    // again, as they can also be called on their own.
    return Host.GetSelection().IsEmpty()
               ? Operation_AddFangZi_FromCaret_AutoVerseNumber(bShowMessage, bOnlyCalc)
               : Operation_AddFangZi_FromSelection_AutoVerseNumber(bShowMessage, bOnlyCalc);
}

bool TVek4EditCommands::Operation_AddFangZi_FromCaret_AutoVerseNumber(bool bShowMessage, bool bOnlyCalc) {
    if (!EditMode_IsStandard() || !Host.GetSelection().IsEmpty()) return false;
    TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M) return false;
    TVek4ABCTextReplaceItems Items;
    const bool bPlanned = CanAddFangZi_FromCaret_AutoVerseNumber(*M, Items);
    // A success ends here, so the message below appears only for a refusal, and then only if the
    // caller wants messages and the call is real. Callers that try this as one of several ways can
    // pass bShowMessage as false.
    if (ApplyPlan(bPlanned, Items, nullptr, nullptr, false, bOnlyCalc)) return true;
    if (bShowMessage && !bOnlyCalc) Host.ShowOperationFailedHint(MsgAddFangZiFromCaretFailed);
    return false;
}

bool TVek4EditCommands::Operation_AddFangZi_FromSelection_AutoVerseNumber(bool bShowMessage, bool bOnlyCalc) {
    if (!EditMode_IsStandard() || Host.GetSelection().IsEmpty()) return false;
    TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M) return false;
    TVek4ABCTextReplaceItems Items;
    TrecVek4Selection NewSelection;
    // Unlike the caret way, this planner also returns a selection, which goes to ApplyPlan along
    // with the items. The selected range gives the extent of the bracket instead of a search from
    // the caret.
    const bool bPlanned = CanAddFangZi_FromSelection_AutoVerseNumber(*M, Items, NewSelection);
    if (ApplyPlan(bPlanned, Items, &NewSelection, nullptr, false, bOnlyCalc)) return true;
    if (bShowMessage && !bOnlyCalc) Host.ShowOperationFailedHint(MsgAddFangZiFromSelectionFailed);
    return false;
}

bool TVek4EditCommands::Operation_AdjustFangZiExtraYOffset_Highlight(float Delta, bool bOnlyCalc) {
    if (!EditMode_IsExtend()) return false;
    TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M) return false;
    const TrecVek4Highlight H = Host.GetHighlight();
    // The attachment index may be read only from an attachment highlight, and the text below
    // exists only for a volta bracket, hence the two tests in this order.
    if (!H.IsAttach() || !M->Attach_IsFangZi(H.AttachIndex)) return false;
    TrecVek4FangZiTextInfo Info = TrecVek4SymbolFangZi::GetInfoFromABCText(M->GetFangZiText(H.AttachIndex));
    // The offset is kept inside the bracket's text, so the text is taken apart, this one field is
    // changed, and the text is put together again. Delta adds to what is there: an offset of 2
    // nudged by 1 becomes 3, and a negative Delta goes the other way.
    Info.ExtraYOffset += Delta;
    TVek4ABCTextReplaceItems Items;
    TrecVek4Highlight NewHighlight;
    // The nudge is an ordinary text change of the highlighted bracket. NewHighlight is needed for
    // the call but not passed on; the highlight read at the start is used instead, which allows
    // repeated nudges.
    const bool bPlanned = CanChangeOrRemoveFangZi_Highlight(
        *M, setChange, TrecVek4SymbolFangZi::GetABCTextFromInfo(Info), Items, NewHighlight);
    // The bracket stays highlighted while it is nudged.
    return ApplyPlan(bPlanned, Items, nullptr, &H, false, bOnlyCalc);
}

// ---------------------------------------------------------------------------------------------------
// Through the dialogs: each opens its dialog on a new symbol and hands what it returns to the edit
// command. Asked only to calculate, they answer whether the dialog would open.

bool TVek4EditCommands::Operation_InsertBarline_WithDialog(bool bOnlyCalc) {
    // These are the conditions that the setAdd branch of Operation_EditSymbol_Barline tests. The
    // two must stay in step, or the command would be offered where the edit is refused.
    if (bOnlyCalc)
        return EditMode_IsStandard() && Host.GetSelection().IsEmpty() && Host.GetHighlight().IsEmpty();
    TrecVek4FormInfo_EditBarline Info;
    Info.SetToDefault();
    if (!Host.ShowDialog_EditBarline(Info)) return false;
    // For setAdd the -1 and the 0 are not looked at: the edit command takes the position from the
    // caret and leaves out the element type.
    return Operation_EditSymbol_Barline(setAdd, -1, 0, Info.Value, false);
}

bool TVek4EditCommands::Operation_InsertMeter_WithDialog(bool bOnlyCalc) {
    // Standard mode is enough here, because the setAdd branch for meters makes no demand on the
    // selection or the highlight, unlike the one for barlines.
    if (bOnlyCalc) return EditMode_IsStandard();
    TrecVek4FormInfo_EditMeter Info;
    Info.SetToDefault();
    if (!Host.ShowDialog_EditMeter(Info)) return false;
    return Operation_EditSymbol_Meter(setAdd, -1, Info.Value, false);
}

bool TVek4EditCommands::Operation_InsertAccompMarker_WithDialog(bool bOnlyCalc) {
    if (bOnlyCalc) return Host.GetSelection().IsEmpty() && Host.GetHighlight().IsEmpty();
    TrecVek4FormInfo_EditAccompMarker Info;
    Info.SetToDefault();
    if (!Host.ShowDialog_EditAccompMarker(Info)) return false;
    // The -1 is essential: with an index of 0 or more in standard mode, the edit command would
    // take its double-click branch before it looked at setAdd.
    return Operation_EditSymbol_AccompMarker(setAdd, -1, Info.Value, false);
}

bool TVek4EditCommands::Operation_InsertReturn_WithDialog(bool bOnlyCalc) {
    if (bOnlyCalc)
        return EditMode_IsStandard() && Host.GetSelection().IsEmpty() && Host.GetHighlight().IsEmpty();
    TrecVek4FormInfo_EditReturn Info;
    Info.SetToDefault();
    if (!Host.ShowDialog_EditReturn(Info)) return false;
    // The Return goes in at the caret's right position, and the edit command then sets the caret
    // at the start of the new line.
    return Operation_EditSymbol_Return(setAdd, -1, Info.Value, false);
}

bool TVek4EditCommands::Operation_InsertText_WithDialog(bool bOnlyCalc) {
    TrecVek4FormInfo_EditText Info;
    // The preparation runs on calculation calls too, since it is what finds out whether a text can
    // go in at the caret. It also fills Info for the preview, so it must come before the dialog is
    // shown.
    if (!Operation_InsertText_PrepareDialog(Info)) return false;
    if (bOnlyCalc) return true;
    if (!Host.ShowDialog_EditText(Info)) return false;
    return Operation_EditSymbol_Text(setAdd, -1, Info.Text_ABC, false);
}

bool TVek4EditCommands::Operation_InsertText_PrepareDialog(TrecVek4FormInfo_EditText &AInfo) {
    AInfo.SetToDefault();
    {
        // Only whether a text could go at the caret: nothing may show or move.
        TVek4EditorHostSilentScope Silent(Host);
        // An empty default text is tried as a single blank, so that the answer concerns the place
        // at the caret and not the lack of text. The last argument keeps it a mere question.
        if (!Operation_EditSymbol_Text(setAdd, -1,
                                       AInfo.Text_ABC.isEmpty() ? QStringLiteral(" ") : AInfo.Text_ABC, true))
            return false;
    }
    TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M) return false;
    // The line is found from the caret's edit position. The preview needs this line's first
    // symbol, so an empty or invalid range, or a missing symbol, makes the whole preparation fail.
    const int32_t CaretIndex = M->GetCaretEditPos();
    const int32_t Line = M->GetLineIndexFromBasicIndex(CaretIndex);
    const TKtRange LineRange = M->Line_GetBasicIndexRange(Line);
    if (LineRange.IsInvalidOrEmpty()) return false;
    const TVek4Symbol *First = M->Basic_GetSymbol(LineRange.StartIndex);
    if (!First) return false;
    AInfo.ForPreview_FirstSymbolRefPt = First->GetPos();
    const int32_t Left = M->GetCaretLeftPos();
    // At a line start the symbol to the left may belong to the line before: if the line begins at
    // 20 and Left is 19, nothing of this line precedes the caret. The preview then starts at the
    // margin plus the line's indent, with no text on its left.
    if (M->CaretPos_IsLineStart() || Left < LineRange.StartIndex) {
        AInfo.ForPreview_X_Left = DocOptions().Param_Paper.MarginLeft + M->Line_GetIndent(Line);
        AInfo.ForPreview_ABCText_Left.clear();
    } else {
        TVek4Symbol *LeftSymbol = M->Basic_GetSymbol(Left);
        if (!LeftSymbol) return false;
        // Inside a line the new text starts at the right edge of the symbol before it plus the gap
        // used between a note and another symbol. The gap is held in digit widths and is converted
        // first.
        AInfo.ForPreview_X_Left = float(LeftSymbol->BoundsWithPos().right()) +
                                  DigitCoefToWidth(DocOptions().Param_HorzSpacing_Gap.Note_Other);
        // Gives the preview what stands before the caret on the same line, from the line's first
        // symbol up to the left one.
        AInfo.ForPreview_ABCText_Left =
            M->GetABCTextFromBasicIndexRange(TKtRange::Create2(LineRange.StartIndex, Left), false, false);
    }
    return true;
}

bool TVek4EditCommands::Operation_InsertRestMeasures_WithDialog(bool bOnlyCalc) {
    if (!EditMode_IsStandard()) return false;
    if (!Host.GetSelection().IsEmpty()) {
        // The selection is tested before the bOnlyCalc answer, so a question also gets false, but
        // the hint appears only on a real call. The wrong mode is refused earlier without a hint.
        if (!bOnlyCalc) Host.ShowOperationFailedHint(QStringLiteral("此操作不能有选区."));
        return false;
    }
    if (bOnlyCalc) return true;
    TrecFormInfo_InsertRestMeasures Info;
    Info.SetToDefault();
    if (!Host.ShowDialog_InsertRestMeasures(Info)) return false;
    return Operation_InsertRestMeasures_FromDialogChoice(Info.Value, false);
}

bool TVek4EditCommands::Operation_EditHideLevel_Selection_WithDialog(bool bOnlyCalc) {
    if (!CheckHasSelection(!bOnlyCalc)) return false;
    if (bOnlyCalc) return true;
    const TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M) return false;
    TrecVek4FormInfo_HideLevel Info;
    // The dialog opens with the level the selection has now.
    Info.Value = M->GetHideLevel_Selection();
    if (!Host.ShowDialog_EditHideLevelForSelection(Info)) return false;
    // The edit command checks the selection and gets the buffer afresh after the dialog, so
    // nothing read before the dialog is carried into the change but the value chosen.
    return Operation_ChangeHideLevel_Selection(Info.Value, false);
}
