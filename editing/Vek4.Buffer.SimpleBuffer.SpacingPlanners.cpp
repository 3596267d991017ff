/*
 * Plans changes to symbols' advance-width coefficients as replacements in the score text, reading
 * the model without changing it. Locking, and through it most changes, goes by
 * CanChangeControlOptions or the Row_ functions, which fill one replace item. The range planners
 * call the single-symbol planners for each index and gather the items that succeed, so one refused
 * symbol does not stop the rest. A False result means there is nothing to apply.
 */
#include "Vek4.Buffer.SimpleBuffer.SpacingPlanners.h"

#include "Vek4.Buffer.SimpleBuffer.h"

#include "Vek4.ABC.Common.h"
#include "Vek4.Symbol.Common.h"
#include "Vek4.Symbol.EngineInfo.h"
#include "Vek4.Symbol.RowEdit.h"
#include "Vek4.Symbol.RowLayout.h"
#include "Vek4.Symbol.RowText.h"

namespace {
// A barline locked below this coefficient lets its neighbours overlap it.
constexpr float OverlapBarlineAWCoef = 0.1f;
} // namespace

bool CanChangeControlOptions(const TVek4SimpleBuffer &Model, int32_t ABasicIndex,
                             const TrecVek4SymbolControlOptions &NewValue,
                             TrecVek4ABCTextReplaceItem &TextReplaceItem) {
    return Row_CanChangeControlOptions(Model, ABasicIndex, NewValue, TextReplaceItem);
}

bool CanLockAWCoef(const TVek4SimpleBuffer &Model, int32_t ABasicIndex,
                   TrecVek4ABCTextReplaceItem &TextReplaceItem) {
    // Invalidated before the first return, so a refused call cannot leave the caller an item from
    // an earlier plan.
    TextReplaceItem.SetToInvalid();
    const TVek4Symbol *Symbol = Model.Basic_GetSymbol(ABasicIndex);
    if (!Symbol) return false;
    TrecVek4SymbolControlOptions Options = Row_ControlOptionsOf(Model, ABasicIndex);
    // Only the coefficient changes in this copy; the symbol's other control options are written
    // back as they were.
    Options.AWCoef.InitializeToLock(Symbol->GetAWCoef());
    return CanChangeControlOptions(Model, ABasicIndex, Options, TextReplaceItem);
}

bool CanUnlockAWCoef(const TVek4SimpleBuffer &Model, int32_t ABasicIndex,
                     TrecVek4ABCTextReplaceItem &TextReplaceItem, bool bUnlockRightlineSpacing) {
    return Row_CanUnlockAWCoef(Model, ABasicIndex, bUnlockRightlineSpacing, TextReplaceItem);
}

bool CanChangeAWCoef(const TVek4SimpleBuffer &Model, int32_t ABasicIndex,
                     TVek4InlineChangeAction_AWCoef AAction, TrecVek4ABCTextReplaceItem &TextReplaceItem,
                     float Value) {
    TextReplaceItem.SetToInvalid();
    const TVek4Symbol *Symbol = Model.Basic_GetSymbol(ABasicIndex);
    if (!Symbol) return false;
    // The symbol's end is where the next symbol stands; the last one of a line has no such end.
    if ((AAction == nicaAWCoef_SetToNextGrid || AAction == nicaAWCoef_SetToPrevGrid) &&
        (Model.Basic_IsLineEnd(ABasicIndex) || !Model.Basic_CheckIndex(ABasicIndex + 1)))
        return false;
    // Both deltas are passed: the next symbol's stands for this symbol's end, its own for its
    // start. An empty result means the action is refused.
    const std::optional<float> NewValue = AWCoef_ApplyAction(
        AAction, Symbol->GetAWCoef(), Value, Row_GetAWCoefDelta(Model, ABasicIndex + 1, AAction),
        Row_GetAWCoefDelta(Model, ABasicIndex, AAction));
    return NewValue && Row_CanSetAWCoef(Model, ABasicIndex, *NewValue, TextReplaceItem);
}

bool Layout_AdjustAW(const TVek4SimpleBuffer &Model, const TKtRange &BasicIndexRange, float Factor,
                     bool bIgnoreLockedAWCoef, TVek4ABCTextReplaceItems &TextReplaceItems) {
    TextReplaceItems.clear();
    // This check lets the loop use each symbol pointer without a null test.
    if (!Model.Basic_CheckIndex(BasicIndexRange)) return false;
    for (int32_t I = BasicIndexRange.StartIndex; I <= BasicIndexRange.GetEndIndex(); ++I) {
        const TVek4Symbol *Symbol = Model.Basic_GetSymbol(I);
        if (!bIgnoreLockedAWCoef && Symbol->GetAWCoefIsLocked()) continue;
        TrecVek4ABCTextReplaceItem Item;
        // Each symbol scales from its own coefficient in the unchanged model: with Factor 1.5, 0.8
        // becomes 1.2 and 1.0 becomes 1.5.
        if (CanChangeAWCoef(Model, I, nicaAWCoef_SetToValue, Item, Symbol->GetAWCoef() * Factor))
            ABC_TextReplaceItems_Add(TextReplaceItems, Item);
    }
    return !TextReplaceItems.empty();
}

bool Layout_UnlockBarlineAW_WhenOverlap_Range(const TVek4SimpleBuffer &Model,
                                              const TKtRange &ABasicIndexRange,
                                              TVek4ABCTextReplaceItems &TextReplaceItems) {
    TextReplaceItems.clear();
    if (!Model.Basic_CheckIndex(ABasicIndexRange)) return false;
    for (int32_t I = ABasicIndexRange.StartIndex; I <= ABasicIndexRange.GetEndIndex(); ++I) {
        if (!Model.Basic_IsBarline(I)) continue;
        const TrecVek4SymbolControlOptions Options = Row_ControlOptionsOf(Model, I);
        // The comparison is strict: a barline locked at 0.05 is unlocked, one locked at exactly
        // 0.1 stays.
        if (!Options.AWCoefIsLocked() || !(Options.AWCoef.AWCoef < OverlapBarlineAWCoef)) continue;
        TrecVek4ABCTextReplaceItem Item;
        if (CanUnlockAWCoef(Model, I, Item, true)) ABC_TextReplaceItems_Add(TextReplaceItems, Item);
    }
    return !TextReplaceItems.empty();
}

bool Layout_UnlockBarlineAW_WhenOverlap_CaretOrSelection(const TVek4SimpleBuffer &Model,
                                                         TVek4ABCTextReplaceItems &TextReplaceItems,
                                                         TrecVek4Selection &NewSelection) {
    TextReplaceItems.clear();
    if (!Model.Highlight_IsEmpty()) return false;
    TKtRange Range = Model.Selection_GetBasicRange();
    // A bare caret gives an empty range, which widens to every basic symbol of the score.
    if (Range.IsInvalidOrEmpty()) Range = TKtRange::Create(0, Model.Basic_GetCount());
    // NewSelection is written only once there is something to unlock; on False the caller's value
    // is untouched.
    if (!Layout_UnlockBarlineAW_WhenOverlap_Range(Model, Range, TextReplaceItems)) return false;
    NewSelection = Model.Selection_GetEmpty();
    return true;
}
