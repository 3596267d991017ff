// Planners of advance-width coefficients: they lock, unlock, set and scale the coefficient of basic
// symbols by rewriting only the symbols' control-options groups in the score text.

#include "Vek4.Buffer.SimpleBuffer.h"

#include "Vek4.ABC.Common.h"
#include "Vek4.Symbol.Common.h"
#include "Vek4.Symbol.EngineInfo.h"

#include <cmath>

namespace {

// The smallest coefficient a set, scaled or stepped value may take: a symbol never loses its width.
constexpr float MinLockedAWCoef = 0.01f;

// A barline locked below this coefficient lets its neighbours overlap it.
constexpr float OverlapBarlineAWCoef = 0.1f;

TrecVek4SymbolControlOptions ControlOptionsOf(const TVek4Symbol &ASymbol) {
    const TrecVek4SymbolControlOptions *Options = ASymbol.GetControlOptionsPtr();
    return Options ? *Options : TrecVek4SymbolControlOptions();
}

} // namespace

bool TVek4SimpleBuffer::CanChangeControlOptions(int32_t ABasicIndex,
                                                const TrecVek4SymbolControlOptions &NewValue,
                                                TrecVek4ABCTextReplaceItem &TextReplaceItem) const {
    TextReplaceItem.SetToInvalid();
    const TVek4Symbol *Symbol = Basic_GetSymbol(ABasicIndex);
    if (!Symbol) return false;
    const TKtRange Range = GetABCTextRangeForAllSymbol_ControlOptions(Symbol);
    if (!Range.IsValid()) return false;
    TextReplaceItem.Initialize(Range, NewValue.ToABCText());
    return true;
}

bool TVek4SimpleBuffer::CanLockAWCoef(int32_t ABasicIndex,
                                      TrecVek4ABCTextReplaceItem &TextReplaceItem) const {
    TextReplaceItem.SetToInvalid();
    const TVek4Symbol *Symbol = Basic_GetSymbol(ABasicIndex);
    if (!Symbol) return false;
    TrecVek4SymbolControlOptions Options = ControlOptionsOf(*Symbol);
    Options.AWCoef.InitializeToLock(Symbol->GetAWCoef());
    return CanChangeControlOptions(ABasicIndex, Options, TextReplaceItem);
}

bool TVek4SimpleBuffer::CanUnlockAWCoef(int32_t ABasicIndex, TrecVek4ABCTextReplaceItem &TextReplaceItem,
                                        bool bUnlockRightlineSpacing) const {
    TextReplaceItem.SetToInvalid();
    const TVek4Symbol *Symbol = Basic_GetSymbol(ABasicIndex);
    if (!Symbol) return false;
    TrecVek4SymbolControlOptions Options = ControlOptionsOf(*Symbol);
    // Without the flag a locked dash and dot spacing stays as the user set it.
    if (bUnlockRightlineSpacing)
        Options.AWCoef.InitializeToAuto();
    else
        Options.AWCoef.UnlockAWCoef();
    return CanChangeControlOptions(ABasicIndex, Options, TextReplaceItem);
}

bool TVek4SimpleBuffer::CanChangeAWCoef(int32_t ABasicIndex, TVek4InlineChangeAction_AWCoef AAction,
                                        TrecVek4ABCTextReplaceItem &TextReplaceItem, float Value) const {
    TextReplaceItem.SetToInvalid();
    const TVek4Symbol *Symbol = Basic_GetSymbol(ABasicIndex);
    if (!Symbol) return false;
    const float C = Symbol->GetAWCoef();
    float NewValue = 0;
    switch (AAction) {
    case nicaAWCoef_Unlock:
        NewValue = 0;
        break;
    case nicaAWCoef_SetToValue:
        NewValue = Value;
        break;
    case nicaAWCoef_SetToNextGrid:
    case nicaAWCoef_SetToPrevGrid:
        // The symbol's end is where the next symbol stands; the last one of a line has no such end.
        if (Basic_IsLineEnd(ABasicIndex) || !Basic_CheckIndex(ABasicIndex + 1)) return false;
        NewValue = C + _GetDelta_ForInlineChangeAction_AWCoef(ABasicIndex + 1, AAction);
        break;
    case nicaAWCoef_Increase_Small:
    case nicaAWCoef_Increase_Large:
    case nicaAWCoef_Decrease_Small:
    case nicaAWCoef_Decrease_Large:
        NewValue = C + _GetDelta_ForInlineChangeAction_AWCoef(ABasicIndex, AAction);
        break;
    case nicaAWCoef_Zoom:
        NewValue = Value * C;
        break;
    case nicaAWCoef_Delta:
        NewValue = Value + C;
        break;
    default:
        // "None" asks for nothing; locking at the floor value would be a change nobody asked for.
        return false;
    }
    // A value that is not a number would be written into the text as such and never read back.
    if (!std::isfinite(NewValue)) return false;
    if (AAction != nicaAWCoef_Unlock && NewValue < MinLockedAWCoef) NewValue = MinLockedAWCoef;
    TrecVek4SymbolControlOptions Options = ControlOptionsOf(*Symbol);
    Options.AWCoef.ChangeAWCoef(NewValue);
    return CanChangeControlOptions(ABasicIndex, Options, TextReplaceItem);
}

bool TVek4SimpleBuffer::Layout_AdjustAW(const TKtRange &BasicIndexRange, float Factor,
                                        bool bIgnoreLockedAWCoef,
                                        TVek4ABCTextReplaceItems &TextReplaceItems) const {
    TextReplaceItems.clear();
    if (!Basic_CheckIndex(BasicIndexRange)) return false;
    for (int32_t I = BasicIndexRange.StartIndex; I <= BasicIndexRange.GetEndIndex(); ++I) {
        const TVek4Symbol *Symbol = Basic_GetSymbol(I);
        if (!bIgnoreLockedAWCoef && Symbol->GetAWCoefIsLocked()) continue;
        TrecVek4ABCTextReplaceItem Item;
        if (CanChangeAWCoef(I, nicaAWCoef_SetToValue, Item, Symbol->GetAWCoef() * Factor))
            ABC_TextReplaceItems_Add(TextReplaceItems, Item);
    }
    return !TextReplaceItems.empty();
}

bool TVek4SimpleBuffer::Layout_UnlockBarlineAW_WhenOverlap_Range(
    const TKtRange &ABasicIndexRange, TVek4ABCTextReplaceItems &TextReplaceItems) const {
    TextReplaceItems.clear();
    if (!Basic_CheckIndex(ABasicIndexRange)) return false;
    for (int32_t I = ABasicIndexRange.StartIndex; I <= ABasicIndexRange.GetEndIndex(); ++I) {
        if (!Basic_IsBarline(I)) continue;
        const TrecVek4SymbolControlOptions Options = ControlOptionsOf(*Basic_GetSymbol(I));
        if (!Options.AWCoefIsLocked() || !(Options.AWCoef.AWCoef < OverlapBarlineAWCoef)) continue;
        TrecVek4ABCTextReplaceItem Item;
        if (CanUnlockAWCoef(I, Item, true)) ABC_TextReplaceItems_Add(TextReplaceItems, Item);
    }
    return !TextReplaceItems.empty();
}

bool TVek4SimpleBuffer::Layout_UnlockBarlineAW_WhenOverlap_CaretOrSelection(
    TVek4ABCTextReplaceItems &TextReplaceItems, TrecVek4Selection &NewSelection) const {
    TextReplaceItems.clear();
    if (!Highlight_IsEmpty()) return false;
    TKtRange Range = Selection_GetBasicRange();
    if (Range.IsInvalidOrEmpty()) Range = TKtRange::Create(0, Basic_GetCount());
    if (!Layout_UnlockBarlineAW_WhenOverlap_Range(Range, TextReplaceItems)) return false;
    NewSelection = Selection_GetEmpty();
    return true;
}
