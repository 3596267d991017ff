#pragma once
// Planners of the spacing of a note's right dot and of its extension dashes. A note's spacing array
// holds, in digit widths, the distance of the dot (of each dash) from the one before it, the first from
// the note's centre; the plans write it into the control options with the advance-width coefficient,
// which they lock.

#include "Vek4.Buffer.SimpleBuffer.h"

// The dot moves by the action's step (AValue: the value of SetToValue, the factor of Zoom, the change of
// Delta), staying 0.5 digit widths or more from the note. With bKeepWidth the note's width stays, else
// it grows by as much as the dot moved. In a justified line every other symbol of the line is locked
// where it stands, so that only the note changes.
bool CanAdjustRightDotSpacingCoef(const TVek4SimpleBuffer &Model, TVek4InlineChangeAction_AWCoef AAction,
                                  int32_t ABasicIndex, bool bKeepWidth,
                                  TVek4ABCTextReplaceItems &TextReplaceItems, float AValue = 0);
// The caret note: no highlight, an empty selection, a paragraph that is not justified.
bool CanAdjustRightDotSpacingCoef_Caret(const TVek4SimpleBuffer &Model,
                                        TVek4InlineChangeAction_AWCoef AAction, float AValue,
                                        TVek4ABCTextReplaceItems &TextReplaceItems, bool bKeepWidth);

// Dash ARightlineIndex moves by the action's step, staying a digit width or more from the one before.
// With bKeepWidth the note's width stays and the dash after it keeps its place, which it must do at a
// digit width or more from the moved one (the last dash likewise from the next symbol; refused
// otherwise); a justified line's other symbols are then
// locked, every one that is not locked already. Without bKeepWidth the width grows with the dash. An
// index past the dashes widens the room after the last dash instead (never below a digit width), and
// only without bKeepWidth.
bool CanAdjustRightlineSpacingCoef(const TVek4SimpleBuffer &Model, TVek4InlineChangeAction_AWCoef AAction,
                                   int32_t ABasicIndex, bool bKeepWidth,
                                   TVek4ABCTextReplaceItems &TextReplaceItems, int32_t ARightlineIndex,
                                   float AValue = 0);
// The caret note: no highlight, an empty selection and, without bKeepWidth, a paragraph that is not
// justified.
bool CanAdjustRightlineSpacingCoef_Caret(const TVek4SimpleBuffer &Model,
                                         TVek4InlineChangeAction_AWCoef AAction, int32_t ARightlineIndex,
                                         float AValue, TVek4ABCTextReplaceItems &TextReplaceItems,
                                         bool bKeepWidth);
