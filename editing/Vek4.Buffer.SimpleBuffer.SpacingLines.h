#pragma once
// Planners of advance-width coefficients over many symbols: ranges, lines, the selection and the
// selected lines are locked, snapped to the spacing grid, unlocked, set or scaled; lines and measures
// are widened or narrowed. Like the one-symbol planners they rewrite only control-options groups.
//
// No plan writes a coefficient below 0.01 or one that is not a finite number (0, the automatic width,
// only where unlocking is meant). Widths (Delta) are in millimetres; a line or measure range outside
// the score is refused.

#include "Vek4.Buffer.SimpleBuffer.h"

// ---- Locking at the current coefficient
// False for an invalid or empty range; otherwise True with one item per symbol that could be planned.
bool CanLockAWCoef_Range(const TVek4SimpleBuffer &Model, const TKtRange &ABasicIndexRange,
                         TVek4ABCTextReplaceItems &TextReplaceItems);
// The line without its Return and without the symbol before it, whose width reaches only the line end.
bool CanLockAWCoef_Line(const TVek4SimpleBuffer &Model, int32_t ALineIndex,
                        TVek4ABCTextReplaceItems &TextReplaceItems);
// Every line of the range that gives a list; True when one did.
bool CanLockAWCoef_LineRange(const TVek4SimpleBuffer &Model, const TKtRange &ALineRange,
                             TVek4ABCTextReplaceItems &TextReplaceItems);
// No highlight and a non-empty selection; the new selection is the cleared one.
bool CanLockAWCoef_Selection(const TVek4SimpleBuffer &Model, TVek4ABCTextReplaceItems &TextReplaceItems,
                             TrecVek4Selection &NewSelection);
// The lines of the selection (the caret's line without one); no highlight.
bool CanLockAWCoef_SelectedLines(const TVek4SimpleBuffer &Model, TVek4ABCTextReplaceItems &TextReplaceItems,
                                 TrecVek4Selection &NewSelection);

// ---- Locking so that every symbol of a line ends on the spacing grid (its Return too)
// Refused for a line of a horizontally justified paragraph.
bool CanLockAWCoefToGrid_Line(const TVek4SimpleBuffer &Model, int32_t ALineIndex,
                              TVek4ABCTextReplaceItems &TextReplaceItems);
// An empty selection, no highlight and a caret line that is not empty.
bool CanLockAWCoefToGrid_CaretLine(const TVek4SimpleBuffer &Model,
                                   TVek4ABCTextReplaceItems &TextReplaceItems);
// No highlight, and no line of the selection's lines in a justified paragraph.
bool CanLockAWCoefToGrid_SelectedLines(const TVek4SimpleBuffer &Model,
                                       TVek4ABCTextReplaceItems &TextReplaceItems,
                                       TrecVek4Selection &NewSelection);

// ---- Unlocking (the dot and dash spacing too)
bool CanUnlockAWCoef_Range(const TVek4SimpleBuffer &Model, const TKtRange &ABasicIndexRange,
                           TVek4ABCTextReplaceItems &TextReplaceItems);
// From the first symbol of the first line to the last of the last line, Returns included.
bool CanUnlockAWCoef_LineRange(const TVek4SimpleBuffer &Model, const TKtRange &ALineRange,
                               TVek4ABCTextReplaceItems &TextReplaceItems);
bool CanUnlockAWCoef_CaretLine(const TVek4SimpleBuffer &Model, TVek4ABCTextReplaceItems &TextReplaceItems);
bool CanUnlockAWCoef_Selection(const TVek4SimpleBuffer &Model, TVek4ABCTextReplaceItems &TextReplaceItems,
                               TrecVek4Selection &NewSelection);
bool CanUnlockAWCoef_SelectedLines(const TVek4SimpleBuffer &Model, TVek4ABCTextReplaceItems &TextReplaceItems,
                                   TrecVek4Selection &NewSelection);
// The unlocking of the lines with the removal of their paragraphs' indents; True when either planned.
bool CanUnlockAWCoefAndRemoveIndent_LineRange(const TVek4SimpleBuffer &Model, const TKtRange &ALineRange,
                                              TVek4ABCTextReplaceItems &TextReplaceItems);
// No highlight; the new selection is the empty one.
bool CanUnlockAWCoefAndRemoveIndent_SelectedLines(const TVek4SimpleBuffer &Model,
                                                  TVek4ABCTextReplaceItems &TextReplaceItems,
                                                  TrecVek4Selection &NewSelection);

// ---- Setting and scaling coefficients
// The symbols a line action changes: the line without its Return and without a closing barline.
bool _ChangeAWCoef_GetBasicIndexRangeFromLine(const TVek4SimpleBuffer &Model, int32_t ALineIndex,
                                              TKtRange &ABasicIndexRange);
// The range by an action: SetToValue sets the sum to Value, Delta and the steps change the sum, the grid
// actions change it by the grid step where the range ends, Zoom scales each symbol, Unlock unlocks each.
bool CanChangeAWCoef_Range(const TVek4SimpleBuffer &Model, const TKtRange &ABasicIndexRange,
                           TVek4InlineChangeAction_AWCoef AAction, TVek4ABCTextReplaceItems &TextReplaceItems,
                           float Value = 0);
bool CanChangeAWCoef_Line(const TVek4SimpleBuffer &Model, int32_t ALineIndex,
                          TVek4InlineChangeAction_AWCoef AAction, TVek4ABCTextReplaceItems &TextReplaceItems,
                          float Value = 0);
// The sum of the range's coefficients becomes Value; refused for a sum of 0.
bool CanChangeAWCoef_Range_SetValue(const TVek4SimpleBuffer &Model, const TKtRange &ABasicIndexRange,
                                    TVek4ABCTextReplaceItems &TextReplaceItems, float Value);
// The sum grows by Delta (digit widths), each coefficient in proportion.
bool CanChangeAWCoef_Range_Delta(const TVek4SimpleBuffer &Model, const TKtRange &ABasicIndexRange,
                                 TVek4ABCTextReplaceItems &TextReplaceItems, float Delta);
bool CanChangeAWCoef_Range_Zoom(const TVek4SimpleBuffer &Model, const TKtRange &ABasicIndexRange,
                                TVek4ABCTextReplaceItems &TextReplaceItems, float ZoomFactor);

// ---- Line and measure widths (Delta in mm)
// Each line of the range until the first one of a justified paragraph; its locked coefficients change
// too whatever bIgnoreLockedAWCoef says.
bool CanAdjustLineWidth_Range_Delta(const TVek4SimpleBuffer &Model, const TKtRange &ALineRange,
                                    bool bIgnoreLockedAWCoef, TVek4ABCTextReplaceItems &TextReplaceItems,
                                    float Delta);
// The caret's line: an empty selection and no highlight.
bool CanAdjustLineWidth_Caret(const TVek4SimpleBuffer &Model, bool bIgnoreLockedAWCoef,
                              TVek4ABCTextReplaceItems &TextReplaceItems, float Delta);
// Each line of the selection (the caret's line without one); no highlight.
bool CanAdjustLineWidth_SelectedLines(const TVek4SimpleBuffer &Model, bool bIgnoreLockedAWCoef,
                                      TVek4ABCTextReplaceItems &TextReplaceItems, float Delta);
// The measures of one line, not of a justified paragraph, scaled so that their scalable width grows by
// Delta; the factor must lie between 0.1 and 10.
bool CanAdjustMeasureWidth_Range(const TVek4SimpleBuffer &Model, const TKtRange &AMeasureRange,
                                 bool bIgnoreLockedAWCoef, TVek4ABCTextReplaceItems &TextReplaceItems,
                                 float Delta);
// The selection's measures (the caret's measure without a selection); no highlight.
bool CanAdjustMeasureWidth_Selection(const TVek4SimpleBuffer &Model, bool bIgnoreLockedAWCoef,
                                     TVek4ABCTextReplaceItems &TextReplaceItems, float Delta);

// ---- Grid steps at the caret (an empty selection and no highlight)
// The caret symbol's width to the next (previous, bDecrease) grid point.
bool CanAdjustAWCoefToGrid_Caret(const TVek4SimpleBuffer &Model, bool bDecrease,
                                 TVek4ABCTextReplaceItems &TextReplaceItems);
// The same, the next symbol giving up (taking) the difference, so that the symbols after stay.
bool CanAdjustAWCoefToGrid_Caret_KeepWidth(const TVek4SimpleBuffer &Model, bool bDecrease,
                                           TVek4ABCTextReplaceItems &TextReplaceItems);
// The caret measure's closing barline to the next (previous) grid point.
bool CanAdjustMeasureWidthToGrid_Caret(const TVek4SimpleBuffer &Model, bool bDecrease,
                                       bool bIgnoreLockedAWCoef, TVek4ABCTextReplaceItems &TextReplaceItems);
// The same, the next measure of the line giving up (taking) the difference.
bool CanAdjustMeasureWidthToGrid_Caret_KeepWidth(const TVek4SimpleBuffer &Model, bool bDecrease,
                                                 bool bIgnoreLockedAWCoef,
                                                 TVek4ABCTextReplaceItems &TextReplaceItems);

// ---- Justifying one line (a line of a horizontally justified paragraph is refused: the layout fits it)
// The measures of one line widened by the line's free width, so that the line reaches the layout's right
// edge; the preconditions of the measure-width planner.
bool CanAdjustMeasuresWidthToJustifyLine_Range(const TVek4SimpleBuffer &Model, const TKtRange &AMeasureRange,
                                               bool bIgnoreLockedAWCoef,
                                               TVek4ABCTextReplaceItems &TextReplaceItems);
// The selection's measures (the caret's without a selection); no highlight; the new selection is the
// cleared one.
bool CanAdjustMeasuresWidthToJustifyLine_Selection(const TVek4SimpleBuffer &Model, bool bIgnoreLockedAWCoef,
                                                   TVek4ABCTextReplaceItems &TextReplaceItems,
                                                   TrecVek4Selection &NewSelection);
// Every symbol of a non-empty line scaled so that the line fills the layout width. Refused when nothing on
// the line can stretch (its scalable width at most 0.01 mm).
bool CanAdjustAllSymbolPosAtLineToJustifyLine_Line(const TVek4SimpleBuffer &Model, int32_t ALineIndex,
                                                   TVek4ABCTextReplaceItems &TextReplaceItems,
                                                   bool bIgnoreLockedAWCoef);
// The caret's line: an empty selection and no highlight.
bool CanAdjustAllSymbolPosAtLineToJustifyLine_Caret(const TVek4SimpleBuffer &Model,
                                                    TVek4ABCTextReplaceItems &TextReplaceItems,
                                                    bool bIgnoreLockedAWCoef);
// Each line of the selection (the caret's line without one) that can be justified; no highlight; the new
// selection is the cleared one.
bool CanAdjustAllSymbolPosAtLineToJustifyLine_SelectedLines(const TVek4SimpleBuffer &Model,
                                                            TVek4ABCTextReplaceItems &TextReplaceItems,
                                                            bool bIgnoreLockedAWCoef,
                                                            TrecVek4Selection &NewSelection);
// The symbol before the closing symbol of the line's last measure takes the line's free width; that
// measure must hold more than one symbol.
bool CanAdjustLastSymbolPosAtLineToJustifyLine(const TVek4SimpleBuffer &Model, int32_t ALineIndex,
                                               TrecVek4ABCTextReplaceItem &TextReplaceItem);
bool CanAdjustLastSymbolPosAtLineToJustifyLine_Caret(const TVek4SimpleBuffer &Model,
                                                     TrecVek4ABCTextReplaceItem &TextReplaceItem);

// ---- Even measures: the measures of each line of the selection (the caret's line without one) get equal
// widths, the line keeping its width; lines of one measure, of a justified paragraph or with a measure
// that cannot be scaled that far are left as they are. No highlight; the new selection is the cleared one.
bool CanScatterBarlines_KeepWidth_Line(const TVek4SimpleBuffer &Model, int32_t ALineIndex,
                                       TVek4ABCTextReplaceItems &TextReplaceItems);
bool CanScatterBarlines_KeepWidth_SelectedLines(const TVek4SimpleBuffer &Model,
                                                TVek4ABCTextReplaceItems &TextReplaceItems,
                                                TrecVek4Selection &NewSelection);
