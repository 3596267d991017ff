#pragma once
// Planners of advance-width coefficients: they lock, unlock, set and scale the coefficient of basic
// symbols by rewriting only the symbols' control-options groups in the score text.

#include "Vek4.Buffer.SimpleBuffer.h"

// The symbol's control-options group in the text replaced by the new value's (inserted where the
// symbol has none); False without the symbol.
bool CanChangeControlOptions(const TVek4SimpleBuffer &Model, int32_t ABasicIndex,
                             const TrecVek4SymbolControlOptions &NewValue,
                             TrecVek4ABCTextReplaceItem &TextReplaceItem);
// Locks the coefficient at the value the layout gave the symbol.
bool CanLockAWCoef(const TVek4SimpleBuffer &Model, int32_t ABasicIndex,
                   TrecVek4ABCTextReplaceItem &TextReplaceItem);
// The coefficient back to automatic; with bUnlockRightlineSpacing the dash and dot spacing too.
bool CanUnlockAWCoef(const TVek4SimpleBuffer &Model, int32_t ABasicIndex,
                     TrecVek4ABCTextReplaceItem &TextReplaceItem, bool bUnlockRightlineSpacing);
// One symbol's coefficient by an interactive action; Value is the value of SetToValue, the factor of
// Zoom and the change of Delta. Every result but Unlock's is at least 0.01; "None" is refused.
bool CanChangeAWCoef(const TVek4SimpleBuffer &Model, int32_t ABasicIndex,
                     TVek4InlineChangeAction_AWCoef AAction, TrecVek4ABCTextReplaceItem &TextReplaceItem,
                     float Value = 0);
// Every symbol of the range that is not locked (every one with bIgnoreLockedAWCoef) locked at its
// coefficient times Factor; False for a range outside the buffer.
bool Layout_AdjustAW(const TVek4SimpleBuffer &Model, const TKtRange &BasicIndexRange, float Factor,
                     bool bIgnoreLockedAWCoef, TVek4ABCTextReplaceItems &TextReplaceItems);
// Unlocks every barline of the range locked below 0.1, narrow enough to be overlapped.
bool Layout_UnlockBarlineAW_WhenOverlap_Range(const TVek4SimpleBuffer &Model,
                                              const TKtRange &ABasicIndexRange,
                                              TVek4ABCTextReplaceItems &TextReplaceItems);
// The same on the selection, or on the whole score when nothing is selected; refused while a
// symbol is highlighted. The new selection is the empty one.
bool Layout_UnlockBarlineAW_WhenOverlap_CaretOrSelection(const TVek4SimpleBuffer &Model,
                                                         TVek4ABCTextReplaceItems &TextReplaceItems,
                                                         TrecVek4Selection &NewSelection);
