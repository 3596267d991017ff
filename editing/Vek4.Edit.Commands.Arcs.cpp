// Arcs written in the voice: slurs and ties added, extended, changed and removed, and tuplet arcs made
// from typed quarters or from a selection through the tuplet dialog.

#include "Vek4.Edit.Commands.h"

#include "Vek4.Buffer.SimpleBuffer.Arcs.h"
#include "Vek4.Buffer.SimpleBuffer.Durations.h"
#include "Vek4.Buffer.SimpleBuffer.h"
#include "Vek4.Symbol.Arc.h"

namespace {

// The voice arc highlighted, or nullptr.
const TVek4SymbolArc *HighlightedArc(const TVek4SimpleBuffer &M) {
    // This test is what makes the cast on the next line valid: static_cast checks nothing at run
    // time, so without it another kind of attached symbol would be read as an arc.
    if (!M.Highlight_IsArc()) return nullptr;
    return static_cast<const TVek4SymbolArc *>(M.Attach_GetSymbol(M.Highlight_Get().AttachIndex));
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// From the caret's or the highlighted note

bool TVek4EditCommands::AddOrExtendArc_From_Caret(bool bBackward, bool bOnlyCalc) {
    if (!CheckNoSelection(false)) return false;
    TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M) return false;
    const int32_t From = M->GetCaretEditPos();
    if (!M->Basic_IsNote(From)) return false;
    // The number of arcs on the side the key points to picks the action: with none a new arc is
    // planned, with exactly one that arc is extended. With two or more neither branch runs,
    // bPlanned stays false and ApplyPlan is told there is no plan. Going backward counts the arcs
    // that end at the note, going forward those that start there, so a note where one arc ends and
    // the next begins has a count of one either way.
    const int32_t Count = bBackward ? M->GetArcCountEndsFrom(From) : M->GetArcCountStartsFrom(From);
    TVek4ABCTextReplaceItems Items;
    bool bPlanned = false;
    if (Count == 0)
        bPlanned =
            bBackward ? CanAddArc_From_Backward(*M, From, Items) : CanAddArc_From_Forward(*M, From, Items);
    else if (Count == 1)
        bPlanned = CanExtendArc_FromBasicIndex(*M, From, true, Items, bBackward);
    return ApplyPlan(bPlanned, Items, nullptr, nullptr, false, bOnlyCalc);
}

// Makes the same choice by arc count as AddOrExtendArc_From_Caret, but for the highlighted note in
// extend mode. The planners get no index and work from the buffer's highlight; From serves the
// note test and the count here.
bool TVek4EditCommands::AddOrExtendArc_From_Highlight(bool bBackward, bool bOnlyCalc) {
    if (!EditMode_IsExtend()) return false;
    TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M || !M->Highlight_IsBasic()) return false;
    const int32_t From = M->Highlight_GetBasicIndex();
    if (!M->Basic_IsNote(From)) return false;
    const int32_t Count = bBackward ? M->GetArcCountEndsFrom(From) : M->GetArcCountStartsFrom(From);
    TVek4ABCTextReplaceItems Items;
    bool bPlanned = false;
    if (Count == 0)
        bPlanned = bBackward ? CanAddArc_From_Highlight_Backward(*M, Items)
                             : CanAddArc_From_Highlight_Forward(*M, Items);
    else if (Count == 1)
        bPlanned = bBackward ? CanExtendArc_From_Highlight_Backward(*M, Items)
                             : CanExtendArc_From_Highlight_Forward(*M, Items);
    return ApplyPlan(bPlanned, Items, nullptr, nullptr, false, bOnlyCalc);
}

bool TVek4EditCommands::Operation_AddOrExtendArc_From_Caret_Forward(bool bOnlyCalc) {
    return AddOrExtendArc_From_Caret(false, bOnlyCalc);
}

bool TVek4EditCommands::Operation_AddOrExtendArc_From_Caret_Backward(bool bOnlyCalc) {
    return AddOrExtendArc_From_Caret(true, bOnlyCalc);
}

bool TVek4EditCommands::Operation_AddOrExtendArc_From_Highlight_Forward(bool bOnlyCalc) {
    return AddOrExtendArc_From_Highlight(false, bOnlyCalc);
}

bool TVek4EditCommands::Operation_AddOrExtendArc_From_Highlight_Backward(bool bOnlyCalc) {
    return AddOrExtendArc_From_Highlight(true, bOnlyCalc);
}

// ---------------------------------------------------------------------------------------------------
// The arc keys

bool TVek4EditCommands::AddTupletArc_Caret(bool bOnlyCalc) {
    TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M) return false;
    TVek4ABCTextReplaceItems Items;
    const bool bPlanned = CanAddTupletArc_Caret(*M, Items);
    // Copied before ApplyPlan touches the text, so what is handed over is the selection as it
    // stood before the edit.
    const TrecVek4Selection Kept = M->Selection_Get();
    if (!ApplyPlan(bPlanned, Items, &Kept, nullptr, false, bOnlyCalc)) return false;
    // A mere query must not disturb the count of entered notes, so the reset waits until the plan
    // has really been applied.
    if (!bOnlyCalc) NotesEnteredCount_Update(neeReset);
    return true;
}

// Routes an arc key by mode. In standard mode an empty selection means the caret's place, and
// otherwise the arc over the selection is toggled, where bBackward has no effect. In extend mode
// the highlighted symbol must be a note, and bWithTuplet is not looked at. Anything else gives
// false.
bool TVek4EditCommands::AddOrRemoveArc(bool bBackward, bool bWithTuplet, bool bOnlyCalc) {
    TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M) return false;
    if (EditMode_IsStandard()) {
        if (M->Selection_IsEmpty()) {
            // Only asked whether it could, the key changes nothing here either.
            if (!bWithTuplet) return AddOrExtendArc_From_Caret(bBackward, bOnlyCalc);
            return AddTupletArc_Caret(bOnlyCalc);
        }
        TVek4ABCTextReplaceItems Items;
        TrecVek4Selection NewSelection;
        const bool bPlanned = CanToggleArc_Selection(*M, bWithTuplet, Items, NewSelection);
        if (!ApplyPlan(bPlanned, Items, &NewSelection, nullptr, false, bOnlyCalc)) return false;
        if (!bOnlyCalc) NotesEnteredCount_Update(neeReset);
        return true;
    }
    if (EditMode_IsExtend() && M->Highlight_IsBasic() && M->Basic_IsNote(M->Highlight_GetBasicIndex()))
        return AddOrExtendArc_From_Highlight(bBackward, bOnlyCalc);
    return false;
}

bool TVek4EditCommands::Operation_AddOrRemoveArc_Forward(bool bWithTuplet, bool bOnlyCalc) {
    return AddOrRemoveArc(false, bWithTuplet, bOnlyCalc);
}

bool TVek4EditCommands::Operation_AddOrRemoveArc_Backward(bool bWithTuplet, bool bOnlyCalc) {
    return AddOrRemoveArc(true, bWithTuplet, bOnlyCalc);
}

// ---------------------------------------------------------------------------------------------------
// Tuplets

bool TVek4EditCommands::Operation_AddOrRemoveTupletArc(bool bOnlyCalc) {
    if (!EditMode_IsStandard()) return false;
    if (!Host.GetSelection().IsEmpty()) return Operation_AddTupletArc_Selection_WithDialog(bOnlyCalc);
    return AddTupletArc_Caret(bOnlyCalc);
}

// Takes two runs when an arc already joins the selected notes: the first asks, deletes that arc
// and ends with true, and the user repeats the command to reach the dialog. Otherwise the range is
// checked, the dialog supplies the tuplet number and the underline count, and both changes are
// applied together. With bOnlyCalc neither the question nor the dialog is opened.
bool TVek4EditCommands::Operation_AddTupletArc_Selection_WithDialog(bool bOnlyCalc) {
    if (!CheckHasSelection(!bOnlyCalc)) return false;
    TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M) return false;
    const TKtRange Range = M->Selection_GetBasicRange();
    if (M->ArcInfoArray_BasicIndexOf(Range) >= 0) {
        // The arc on these very notes must go before a tuplet can be set up there.
        TVek4ABCTextReplaceItems Items;
        TrecVek4Selection Unused;
        if (!CanToggleArc_Selection(*M, false, Items, Unused)) return false;
        // A query has to answer without asking the question below, so it reports whether the
        // planned removal would change the text.
        if (bOnlyCalc) return PlanChangesText(Items);
        if (!Host.MessageBox_YesNo(QStringLiteral("只有删除选区两端的弧线才能继续操作. 是否删除？")))
            return false;
        if (!ApplyPlan(true, Items, nullptr, nullptr, false, false)) return false;
        Host.ShowOperationFailedHint(QStringLiteral("选区两端的弧线已经删除. 请再次操作(快捷键是Shift+F4)."));
        return true;
    }
    if (!CanAddTupletArc(*M, Range)) {
        ShowMessageLines(!bOnlyCalc,
                         {QStringLiteral("无法在选区两端添加多连音弧线."),
                          QStringLiteral("注意：选区内部不能有非音符符号，并且弧线之间不允许重叠和交叉.")});
        return false;
    }
    if (bOnlyCalc) return true;
    TrecVek4FormInfo_AddTupletArc Info;
    Info.Meter = M->GetFinalMeterFromBasicIndex(Range.StartIndex, false);
    Info.ABCText = M->GetABCTextFromBasicIndexRange(Range, false, false);
    // The suggested number is the count of selected symbols, so three selected notes open the
    // dialog with 3. The underline count is taken from the first symbol and keeps its default if
    // that is not a note.
    Info.TupletNumber = Range.Length;
    if (M->Basic_IsNote(Range.StartIndex))
        Info.UnderlineCount = Duration_GetUnderlineCount(M->Basic_GetSymbol(Range.StartIndex)->GetDuration());
    if (!Host.ShowDialog_AddTupletArc(Info)) return false;
    // The buffer is asked for again because the dialog has run in between. Range is still the one
    // measured before it, so the notes must not have moved meanwhile.
    M = Host.GetSimpleBuffer();
    if (!M) return false;
    // The notes' new durations and the bracket, as one step; the bracket refused, nothing is written.
    TVek4ABCTextReplaceItems Items, Arc;
    if (!CanAddOrReplaceArcWithTupletArc_FromBasicIndexRange(*M, Range, Info.TupletNumber, Arc)) return false;
    CanSetUnderline_Range(*M, Range, Info.UnderlineCount, Items);
    ABC_TextReplaceItems_AddArray(Items, Arc);
    return ApplyPlan(true, Items, nullptr, nullptr, false, false);
}

// ---------------------------------------------------------------------------------------------------
// A highlighted arc, arcs removed

bool TVek4EditCommands::ChangeHighlightedArcInfo(void (*AChange)(TrecVek4ArcABCInfo &, float), float AValue,
                                                 bool bOnlyCalc) {
    // Reads the arc's settings into a copy, lets AChange alter that copy and plans a text change
    // from it; the symbol itself is const here. AChange is a plain function pointer, so the
    // lambdas passed in must capture nothing and get their number through AValue.
    TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    const TVek4SymbolArc *Arc = M ? HighlightedArc(*M) : nullptr;
    if (!Arc) return false;
    TrecVek4ArcABCInfo Info = Arc->ABCInfo();
    AChange(Info, AValue);
    TrecVek4ABCTextReplaceItem Item;
    TrecVek4Highlight NewHighlight;
    const bool bPlanned = CanSetArcABCInfo_Highlight(*M, Info, Item, NewHighlight);
    return ApplyPlan(bPlanned, Item, nullptr, &NewHighlight, false, bOnlyCalc);
}

bool TVek4EditCommands::Operation_SetArcTuplet_Highlight(int32_t ATupletNumber, bool bOnlyCalc) {
    // The number travels as a float to share the one callback type; whole numbers up to 16,777,216
    // survive the round trip exactly.
    return ChangeHighlightedArcInfo([](TrecVek4ArcABCInfo &I, float N) { I.TupletNumber = int32_t(N); },
                                    float(ATupletNumber), bOnlyCalc);
}

bool TVek4EditCommands::Operation_AdjustArcVertOffsetCoef_Highlight(float Delta, bool bOnlyCalc) {
    // Delta is added to the present coefficient, whereas the tuplet number above replaces the old
    // one: 0.5 with a Delta of 0.25 becomes 0.75.
    return ChangeHighlightedArcInfo([](TrecVek4ArcABCInfo &I, float D) { I.ExtraVertOffsetCoef += D; }, Delta,
                                    bOnlyCalc);
}

bool TVek4EditCommands::Operation_EditArc(TVek4SymbolEditType AEditType, int32_t AArcForDblClick,
                                          const TrecVek4ArcABCInfo &NewValue, bool bOnlyCalc) {
    TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M) return false;
    TVek4ABCTextReplaceItems Items;
    bool bResult = false;
    // A negative AArcForDblClick stands for no double-clicked arc, so the highlighted one is
    // edited, as it is outside standard mode whatever index is passed. That planner also returns a
    // highlight for ApplyPlan; the branch that edits by index passes none.
    if (!EditMode_IsStandard() || AArcForDblClick < 0) {
        TrecVek4Highlight NewHighlight;
        const bool bPlanned = CanEditSymbol_Arc_Highlight(*M, AEditType, Items, NewValue, NewHighlight);
        bResult = ApplyPlan(bPlanned, Items, nullptr, &NewHighlight, false, bOnlyCalc);
    } else {
        const bool bPlanned = CanEditSymbol_Arc(*M, AEditType, AArcForDblClick, Items, NewValue);
        bResult = ApplyPlan(bPlanned, Items, nullptr, nullptr, false, bOnlyCalc);
    }
    if (!bResult) Host.ShowOperationFailedHint(QStringLiteral("无法编辑折行的弧线(折行的弧线不允许有连音)!"));
    return bResult;
}

bool TVek4EditCommands::Operation_DeleteArc_Caret(bool bOnlyCalc) {
    if (!EditMode_IsStandard()) return false;
    TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M) return false;
    TVek4ABCTextReplaceItems Items;
    const bool bPlanned = CanDeleteArc_FromCaret(*M, Items);
    return ApplyPlan(bPlanned, Items, nullptr, nullptr, false, bOnlyCalc);
}

bool TVek4EditCommands::Operation_DeleteArc_All(bool bOnlyCalc) {
    if (!EditMode_IsStandard()) return false;
    TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M) return false;
    TVek4ABCTextReplaceItems Items;
    const bool bPlanned = CanDeleteArc_All(*M, Items);
    return ApplyPlan(bPlanned, Items, nullptr, nullptr, false, bOnlyCalc);
}
