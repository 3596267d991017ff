/*
 * Plans changes to advance widths as lists of text replacements, from single symbols up to whole
 * lines. The caret and selection forms test the editing state, pick a line, measure or symbol
 * range, and pass it to a range planner that asks for one item per symbol. Widths are stored as
 * coefficients of a symbol's digit width while the layout measures in mm, so values are converted
 * on the way. Justified lines are refused by several planners, since the layout fits them itself.
 * Layout values are read from the model as it stands, so a plan should be applied before another
 * is made from it.
 */
#include "Vek4.Buffer.SimpleBuffer.SpacingLines.h"

#include "Vek4.Buffer.SimpleBuffer.ParagraphOptions.h"
#include "Vek4.Buffer.SimpleBuffer.SpacingPlanners.h"
#include "Vek4.Buffer.SimpleBuffer.h"

#include "MyUtils.Range.h"
#include "Vek4.ABC.Common.h"
#include "Vek4.Basic.DocOptions.h"
#include "Vek4.Symbol.Common.h"
#include "Vek4.Symbol.EngineInfo.h"
#include "Vek4.Symbol.RowEdit.h"
#include "Vek4.Symbol.RowLayout.h"

#include <algorithm>
#include <cmath>

namespace {
// The smallest coefficient any plan writes: below it a symbol would be drawn on its neighbour.
constexpr float MinAWCoef = 0.01f;
// Widths closer than this (mm) count as equal.
constexpr float WidthTolerance = 0.01f;
// The measure factor's bounds, both included; the slack only absorbs rounding.
constexpr float MinMeasureFactor = 0.1f;
constexpr float MaxMeasureFactor = 10.0f;
constexpr float FactorSlack = 1e-4f;

// The caret commands refuse while something is selected or highlighted, so a command meant for one
// place does not act beside a visible range.
bool CaretOnly(const TVek4SimpleBuffer &M) {
    return M.Selection_IsEmpty() && M.Highlight_IsEmpty();
}

int32_t CaretLine(const TVek4SimpleBuffer &M) {
    return M.GetLineIndexFromBasicIndex(M.GetCaretEditPos());
}

bool LineIsJustified(const TVek4SimpleBuffer &M, int32_t ALineIndex) {
    return M.ParagraphIsJustifyHorzFromLineIndex(ALineIndex);
}

// The lines' lists joined, each planned by APlanner; True when any line planned.
template <typename TPlanner>
bool JoinLines(const TVek4SimpleBuffer &M, const TKtRange &ALineRange, TVek4ABCTextReplaceItems &Items,
               TPlanner &&APlanner) {
    // Starts empty, then gathers the lines in order. A refused line is skipped without failing the
    // others, and whatever its planner left in LineItems is not used.
    Items.clear();
    if (!M.Line_CheckIndex(ALineRange)) return false;
    bool bAny = false;
    // One list serves all the lines; this works because the planners passed in empty it on entry.
    // A new planner that only appended would repeat the items of earlier lines.
    TVek4ABCTextReplaceItems LineItems;
    for (int32_t L = ALineRange.StartIndex; L <= ALineRange.GetEndIndex(); ++L) {
        if (!APlanner(L, LineItems)) continue;
        // Follows the planner's answer, not the number of items: a line planner may succeed with
        // nothing to write, and the joined list is then empty although the result is true.
        bAny = true;
        ABC_TextReplaceItems_AddArray(Items, LineItems);
    }
    return bAny;
}

// Each symbol of a valid, non-empty range by APlanner; True for such a range whatever was planned.
template <typename TPlanner>
bool EachOfRange(const TVek4SimpleBuffer &M, const TKtRange &ARange, TVek4ABCTextReplaceItems &Items,
                 TPlanner &&APlanner) {
    Items.clear();
    if (!M.Basic_CheckIndex(ARange)) return false;
    // The answer is dropped on purpose: for locking and unlocking, symbols already in the wanted
    // state are no failure. Planners that call Row_PlanEach directly return its answer instead.
    Row_PlanEach(M, ARange, APlanner, Items);
    return true;
}

TKtRange LineRangeToBasicRange(const TVek4SimpleBuffer &M, const TKtRange &ALineRange) {
    if (!M.Line_CheckIndex(ALineRange)) return TKtRange::Invalid();
    const int32_t First = M.Line_GetFirstBasicIndex(ALineRange.StartIndex);
    const int32_t Last = M.Line_GetLastBasicIndex(ALineRange.GetEndIndex());
    // Guards against a line without symbols, whose bounds would otherwise make a range that runs
    // backwards.
    if (First < 0 || Last < First) return TKtRange::Invalid();
    return TKtRange::Create2(First, Last);
}

// A coefficient as the text keeps it (three decimals), so that widths summed from it are the rebuilt ones.
float AsWritten(float ACoef) {
    // 1.23456 becomes 1.235. Positions added up from unrounded values would drift from the ones
    // the layout gets by reading the text back.
    return std::round(ACoef * 1000.0f) / 1000.0f;
}

TVek4InlineChangeAction_AWCoef GridAction(bool bDecrease) {
    return bDecrease ? nicaAWCoef_SetToPrevGrid : nicaAWCoef_SetToNextGrid;
}
} // namespace

// ---------------------------------------------------------------------------------------------------
// Locking

bool CanLockAWCoef_Range(const TVek4SimpleBuffer &Model, const TKtRange &ABasicIndexRange,
                         TVek4ABCTextReplaceItems &TextReplaceItems) {
    return EachOfRange(
        Model, ABasicIndexRange, TextReplaceItems,
        [&Model](int32_t I, TrecVek4ABCTextReplaceItem &Item) { return CanLockAWCoef(Model, I, Item); });
}

bool CanLockAWCoef_Line(const TVek4SimpleBuffer &Model, int32_t ALineIndex,
                        TVek4ABCTextReplaceItems &TextReplaceItems) {
    TextReplaceItems.clear();
    TKtRange R = Model.Line_GetBasicIndexRange_NoReturn(ALineIndex);
    if (R.IsInvalidOrEmpty()) return false;
    // The last symbol before the Return is left unlocked, as its width moves no other symbol of
    // the line. Of five symbols four are locked; a line with a single symbol is refused.
    R.Length -= 1;
    return R.Length > 0 && CanLockAWCoef_Range(Model, R, TextReplaceItems);
}

bool CanLockAWCoef_LineRange(const TVek4SimpleBuffer &Model, const TKtRange &ALineRange,
                             TVek4ABCTextReplaceItems &TextReplaceItems) {
    return JoinLines(
        Model, ALineRange, TextReplaceItems,
        [&Model](int32_t L, TVek4ABCTextReplaceItems &Items) { return CanLockAWCoef_Line(Model, L, Items); });
}

bool CanLockAWCoef_Selection(const TVek4SimpleBuffer &Model, TVek4ABCTextReplaceItems &TextReplaceItems,
                             TrecVek4Selection &NewSelection) {
    TextReplaceItems.clear();
    // Needs a real selection, whereas the selected-lines form below goes by the line range alone.
    // NewSelection is written only after the plan has succeeded, so on false the caller must not
    // use it.
    if (!Model.Highlight_IsEmpty() || Model.Selection_IsEmpty()) return false;
    if (!CanLockAWCoef_Range(Model, Model.Selection_GetBasicRange(), TextReplaceItems)) return false;
    NewSelection = Model.Selection_GetNewSelectionForClear();
    return true;
}

bool CanLockAWCoef_SelectedLines(const TVek4SimpleBuffer &Model, TVek4ABCTextReplaceItems &TextReplaceItems,
                                 TrecVek4Selection &NewSelection) {
    TextReplaceItems.clear();
    if (!Model.Highlight_IsEmpty()) return false;
    if (!CanLockAWCoef_LineRange(Model, Model.Selection_GetLineRange(), TextReplaceItems)) return false;
    NewSelection = Model.Selection_GetNewSelectionForClear();
    return true;
}

// ---------------------------------------------------------------------------------------------------
// Locking to the grid

bool CanLockAWCoefToGrid_Line(const TVek4SimpleBuffer &Model, int32_t ALineIndex,
                              TVek4ABCTextReplaceItems &TextReplaceItems) {
    TextReplaceItems.clear();
    const TKtRange R = Model.Line_GetBasicIndexRange(ALineIndex);
    if (R.IsInvalidOrEmpty() || LineIsJustified(Model, ALineIndex)) return false;
    const float G = DocOptions_GetScaledDigitWidth();
    // Written as a negated comparison so that NaN is refused along with zero and negative widths;
    // the snapping below divides the line into steps of this size.
    if (!(G > 0) || !std::isfinite(G)) return false;
    TVek4RowAWReader Widths;
    // P: where the symbol starts, as the rebuilt layout will put it.
    float P = float(Model.Basic_GetSymbol(R.StartIndex)->GetPos().x());
    TrecVek4ABCTextReplaceItem Item;
    for (int32_t I = R.StartIndex; I <= R.GetEndIndex(); ++I) {
        const TVek4Symbol &S = *Model.Basic_GetSymbol(I);
        const float DW = Widths.DigitWidth(S);
        if (!(DW > 0)) return false;
        // The end of the symbol is snapped, not its width. With a grid of 2, a start at 5.1 and a
        // width of 2.5, the end 7.6 goes to 8; at a digit width of 2 the coefficient is 2.9 / 2 =
        // 1.45.
        float End = Math_RoundToStep(P + Widths.AW(S), G, 0.01f);
        // A symbol narrower than half a step would snap onto its own start: it takes the next grid point.
        while (AsWritten((End - P) / DW) < MinAWCoef)
            End += G;
        const float Coef = AsWritten((End - P) / DW);
        if (Row_CanSetAWCoef(Model, I, Coef, Item)) ABC_TextReplaceItems_Add(TextReplaceItems, Item);
        // Adds the rounded width, so that rounding does not pile up. A digit width of 3 and a
        // wanted 2 mm give 0.667, thus 2.001 mm; the next symbol starts from there and its own end
        // is snapped to the grid again.
        P += Coef * DW;
    }
    return true;
}

bool CanLockAWCoefToGrid_CaretLine(const TVek4SimpleBuffer &Model,
                                   TVek4ABCTextReplaceItems &TextReplaceItems) {
    TextReplaceItems.clear();
    if (!CaretOnly(Model)) return false;
    const int32_t L = CaretLine(Model);
    return !Model.Line_IsEmpty(L) && CanLockAWCoefToGrid_Line(Model, L, TextReplaceItems);
}

bool CanLockAWCoefToGrid_SelectedLines(const TVek4SimpleBuffer &Model,
                                       TVek4ABCTextReplaceItems &TextReplaceItems,
                                       TrecVek4Selection &NewSelection) {
    TextReplaceItems.clear();
    if (!Model.Highlight_IsEmpty()) return false;
    const TKtRange Lines = Model.Selection_GetLineRange();
    if (!Model.Line_CheckIndex(Lines)) return false;
    // Tested ahead of JoinLines, which would merely skip a refused line: here one justified line
    // refuses the whole selection.
    for (int32_t L = Lines.StartIndex; L <= Lines.GetEndIndex(); ++L)
        if (LineIsJustified(Model, L)) return false;
    // The answer is not used, so the command counts as done even when no line gave an item; the
    // selection is then still updated.
    JoinLines(Model, Lines, TextReplaceItems, [&Model](int32_t L, TVek4ABCTextReplaceItems &Items) {
        return CanLockAWCoefToGrid_Line(Model, L, Items);
    });
    NewSelection = Model.Selection_GetNewSelectionForClear();
    return true;
}

// ---------------------------------------------------------------------------------------------------
// Unlocking

bool CanUnlockAWCoef_Range(const TVek4SimpleBuffer &Model, const TKtRange &ABasicIndexRange,
                           TVek4ABCTextReplaceItems &TextReplaceItems) {
    return EachOfRange(Model, ABasicIndexRange, TextReplaceItems,
                       [&Model](int32_t I, TrecVek4ABCTextReplaceItem &Item) {
                           return CanUnlockAWCoef(Model, I, Item, true);
                       });
}

bool CanUnlockAWCoef_LineRange(const TVek4SimpleBuffer &Model, const TKtRange &ALineRange,
                               TVek4ABCTextReplaceItems &TextReplaceItems) {
    TextReplaceItems.clear();
    // Takes the lines as one run from the first symbol to the last. Unlike the locking of lines it
    // includes the symbol at a line's end, so a lock set there by another command is released too.
    const TKtRange R = LineRangeToBasicRange(Model, ALineRange);
    return R.IsValid() && CanUnlockAWCoef_Range(Model, R, TextReplaceItems);
}

bool CanUnlockAWCoef_CaretLine(const TVek4SimpleBuffer &Model, TVek4ABCTextReplaceItems &TextReplaceItems) {
    TextReplaceItems.clear();
    if (!CaretOnly(Model)) return false;
    const int32_t L = CaretLine(Model);
    return !Model.Line_IsEmpty(L) &&
           CanUnlockAWCoef_LineRange(Model, TKtRange::Create(L, 1), TextReplaceItems);
}

bool CanUnlockAWCoef_Selection(const TVek4SimpleBuffer &Model, TVek4ABCTextReplaceItems &TextReplaceItems,
                               TrecVek4Selection &NewSelection) {
    TextReplaceItems.clear();
    if (Model.Selection_IsEmpty()) return false;
    if (!CanUnlockAWCoef_Range(Model, Model.Selection_GetBasicRange(), TextReplaceItems)) return false;
    NewSelection = Model.Selection_GetNewSelectionForClear();
    return true;
}

bool CanUnlockAWCoef_SelectedLines(const TVek4SimpleBuffer &Model, TVek4ABCTextReplaceItems &TextReplaceItems,
                                   TrecVek4Selection &NewSelection) {
    TextReplaceItems.clear();
    if (!CanUnlockAWCoef_LineRange(Model, Model.Selection_GetLineRange(), TextReplaceItems)) return false;
    NewSelection = Model.Selection_GetNewSelectionForClear();
    return true;
}

bool CanUnlockAWCoefAndRemoveIndent_LineRange(const TVek4SimpleBuffer &Model, const TKtRange &ALineRange,
                                              TVek4ABCTextReplaceItems &TextReplaceItems) {
    TextReplaceItems.clear();
    if (!Model.Line_CheckIndex(ALineRange)) return false;
    TVek4ABCTextReplaceItems Indents;
    // The answers of both planners are ignored, since either half may have nothing to do: lines
    // without an indent still get unlocked, and the reverse. Only an empty result of both makes
    // the command fail.
    CanRemoveParagraphIndent_Range(Model, Model.GetParagraphIndexRangeFromLineIndexRange(ALineRange), Indents);
    TVek4ABCTextReplaceItems Unlocks;
    CanUnlockAWCoef_LineRange(Model, ALineRange, Unlocks);
    // A Return rewritten for its indent already carries its options: its own unlock item would overlap.
    for (const TrecVek4ABCTextReplaceItem &U : Unlocks) {
        // Touching the end counts as overlapping: with an indent item over 10 to 14, an unlock
        // item starting at 15 is dropped and one starting at 16 is kept. An unlock item of length
        // 0, a pure insertion, is treated as one character long, so that it can overlap at all.
        const bool bOverlaps = std::any_of(Indents.begin(), Indents.end(), [&U](const TrecVek4ABCTextReplaceItem &I) {
            return U.TextRange.StartIndex <= I.TextRange.GetEndIndex() + 1 &&
                   I.TextRange.StartIndex <= U.TextRange.StartIndex + std::max(U.TextRange.Length, 1) - 1;
        });
        if (!bOverlaps) ABC_TextReplaceItems_Add(TextReplaceItems, U);
    }
    ABC_TextReplaceItems_AddArray(TextReplaceItems, Indents);
    return !TextReplaceItems.empty();
}

bool CanUnlockAWCoefAndRemoveIndent_SelectedLines(const TVek4SimpleBuffer &Model,
                                                  TVek4ABCTextReplaceItems &TextReplaceItems,
                                                  TrecVek4Selection &NewSelection) {
    TextReplaceItems.clear();
    if (!Model.Highlight_IsEmpty()) return false;
    if (!CanUnlockAWCoefAndRemoveIndent_LineRange(Model, Model.Selection_GetLineRange(), TextReplaceItems))
        return false;
    NewSelection = Model.Selection_GetEmpty();
    return true;
}

// ---------------------------------------------------------------------------------------------------
// Setting and scaling

bool _ChangeAWCoef_GetBasicIndexRangeFromLine(const TVek4SimpleBuffer &Model, int32_t ALineIndex,
                                              TKtRange &ABasicIndexRange) {
    // A barline at the end of the line is taken off because its width leads only to the Return;
    // barlines inside the line stay and are scaled with the notes. A line holding just a barline
    // becomes empty and is refused.
    ABasicIndexRange = Model.Line_GetBasicIndexRange_NoReturn(ALineIndex);
    if (ABasicIndexRange.IsNonEmpty() && Model.Basic_IsBarline(ABasicIndexRange.GetEndIndex()))
        ABasicIndexRange.Length -= 1;
    return ABasicIndexRange.IsNonEmpty() && Model.Basic_CheckIndex(ABasicIndexRange);
}

bool CanChangeAWCoef_Range_Zoom(const TVek4SimpleBuffer &Model, const TKtRange &ABasicIndexRange,
                                TVek4ABCTextReplaceItems &TextReplaceItems, float ZoomFactor) {
    TextReplaceItems.clear();
    if (!std::isfinite(ZoomFactor) || !Model.Basic_CheckIndex(ABasicIndexRange)) return false;
    // One factor for the whole range keeps the proportions between its symbols; the setting and
    // delta forms below both come down to this.
    return Row_PlanEach(
        Model, ABasicIndexRange,
        [&Model, ZoomFactor](int32_t I, TrecVek4ABCTextReplaceItem &Item) {
            return CanChangeAWCoef(Model, I, nicaAWCoef_Zoom, Item, ZoomFactor);
        },
        TextReplaceItems);
}

bool CanChangeAWCoef_Range_SetValue(const TVek4SimpleBuffer &Model, const TKtRange &ABasicIndexRange,
                                    TVek4ABCTextReplaceItems &TextReplaceItems, float Value) {
    TextReplaceItems.clear();
    // The sum divides in the next steps, hence the test that it is above zero, which also stops
    // NaN.
    const float Sum = Model._GetAWCoefSum(ABasicIndexRange);
    if (!std::isfinite(Value) || !(Sum > 0)) return false;
    // Value is the target for the whole range, not for each symbol. Coefficients 1 and 3 with a
    // target of 6 give the factor 6 / 4 = 1.5 and become 1.5 and 4.5.
    return CanChangeAWCoef_Range_Zoom(Model, ABasicIndexRange, TextReplaceItems, Value / Sum);
}

bool CanChangeAWCoef_Range_Delta(const TVek4SimpleBuffer &Model, const TKtRange &ABasicIndexRange,
                                 TVek4ABCTextReplaceItems &TextReplaceItems, float Delta) {
    TextReplaceItems.clear();
    const float Sum = Model._GetAWCoefSum(ABasicIndexRange);
    if (!std::isfinite(Delta) || !(Sum > 0)) return false;
    // The change is shared in proportion to width: adding 1 to coefficients 1 and 3 gives the
    // factor 5 / 4 and the values 1.25 and 3.75, not half a unit more for each.
    return CanChangeAWCoef_Range_Zoom(Model, ABasicIndexRange, TextReplaceItems, (Sum + Delta) / Sum);
}

bool CanChangeAWCoef_Range(const TVek4SimpleBuffer &Model, const TKtRange &ABasicIndexRange,
                           TVek4InlineChangeAction_AWCoef AAction, TVek4ABCTextReplaceItems &TextReplaceItems,
                           float Value) {
    TextReplaceItems.clear();
    if (!Model.Basic_CheckIndex(ABasicIndexRange)) return false;
    const int32_t Last = ABasicIndexRange.GetEndIndex();
    switch (AAction) {
    case nicaAWCoef_Unlock:
        // Each symbol back to its automatic width (scaling the sum to 0 would lock each at the floor).
        return Row_PlanEach(
            Model, ABasicIndexRange,
            [&Model](int32_t I, TrecVek4ABCTextReplaceItem &Item) {
                return CanChangeAWCoef(Model, I, nicaAWCoef_Unlock, Item);
            },
            TextReplaceItems);
    case nicaAWCoef_SetToValue:
        return CanChangeAWCoef_Range_SetValue(Model, ABasicIndexRange, TextReplaceItems, Value);
    case nicaAWCoef_SetToNextGrid:
    case nicaAWCoef_SetToPrevGrid:
        // The range ends where the symbol after it stands: a range ending its line has no such end.
        if (Model.Basic_IsLineEnd(Last) || !Model.Basic_CheckIndex(Last + 1)) return false;
        // The step is measured from the symbol after the range, as that is the one to land on the
        // grid; the range's symbols then share the change.
        return CanChangeAWCoef_Range_Delta(Model, ABasicIndexRange, TextReplaceItems,
                                           Row_GetAWCoefDelta(Model, Last + 1, AAction));
    case nicaAWCoef_Increase_Small:
    case nicaAWCoef_Increase_Large:
    case nicaAWCoef_Decrease_Small:
    case nicaAWCoef_Decrease_Large:
        // The step is worked out once, for the last symbol, and added to the sum of the range. A
        // longer range is therefore not widened by more than a short one ending at the same
        // symbol.
        return CanChangeAWCoef_Range_Delta(Model, ABasicIndexRange, TextReplaceItems,
                                           Row_GetAWCoefDelta(Model, Last, AAction));
    case nicaAWCoef_Zoom:
        return CanChangeAWCoef_Range_Zoom(Model, ABasicIndexRange, TextReplaceItems, Value);
    case nicaAWCoef_Delta:
        return CanChangeAWCoef_Range_Delta(Model, ABasicIndexRange, TextReplaceItems, Value);
    default:
        return false;
    }
}

bool CanChangeAWCoef_Line(const TVek4SimpleBuffer &Model, int32_t ALineIndex,
                          TVek4InlineChangeAction_AWCoef AAction, TVek4ABCTextReplaceItems &TextReplaceItems,
                          float Value) {
    TextReplaceItems.clear();
    TKtRange R;
    return _ChangeAWCoef_GetBasicIndexRangeFromLine(Model, ALineIndex, R) &&
           CanChangeAWCoef_Range(Model, R, AAction, TextReplaceItems, Value);
}

// ---------------------------------------------------------------------------------------------------
// Line and measure widths

bool CanAdjustLineWidth_Range_Delta(const TVek4SimpleBuffer &Model, const TKtRange &ALineRange,
                                    bool /*bIgnoreLockedAWCoef*/, TVek4ABCTextReplaceItems &TextReplaceItems,
                                    float Delta) {
    TextReplaceItems.clear();
    // Delta arrives in mm but the coefficient planners count in digit widths. The converted value
    // is tested as well, since the conversion itself could give something that is not finite.
    const float DeltaCoef = WidthToDigitCoef(Delta);
    if (!std::isfinite(Delta) || !std::isfinite(DeltaCoef) || !Model.Line_CheckIndex(ALineRange))
        return false;
    TVek4ABCTextReplaceItems LineItems;
    for (int32_t L = ALineRange.StartIndex; L <= ALineRange.GetEndIndex(); ++L) {
        // Ends the walk instead of skipping the line: the lines before a justified one keep their
        // plan, and those after it are not reached.
        if (LineIsJustified(Model, L)) break;
        // Every line reached is offered the full change, not a share of it. A line that cannot
        // take it adds nothing and the walk goes on.
        if (CanChangeAWCoef_Line(Model, L, nicaAWCoef_Delta, LineItems, DeltaCoef))
            ABC_TextReplaceItems_AddArray(TextReplaceItems, LineItems);
    }
    return !TextReplaceItems.empty();
}

bool CanAdjustLineWidth_Caret(const TVek4SimpleBuffer &Model, bool bIgnoreLockedAWCoef,
                              TVek4ABCTextReplaceItems &TextReplaceItems, float Delta) {
    TextReplaceItems.clear();
    return CaretOnly(Model) && CanAdjustLineWidth_Range_Delta(Model, TKtRange::Create(CaretLine(Model), 1),
                                                              bIgnoreLockedAWCoef, TextReplaceItems, Delta);
}

bool CanAdjustLineWidth_SelectedLines(const TVek4SimpleBuffer &Model, bool bIgnoreLockedAWCoef,
                                      TVek4ABCTextReplaceItems &TextReplaceItems, float Delta) {
    TextReplaceItems.clear();
    return Model.Highlight_IsEmpty() &&
           CanAdjustLineWidth_Range_Delta(Model, Model.Selection_GetLineRange(), bIgnoreLockedAWCoef,
                                          TextReplaceItems, Delta);
}

bool CanAdjustMeasureWidth_Range(const TVek4SimpleBuffer &Model, const TKtRange &AMeasureRange,
                                 bool bIgnoreLockedAWCoef, TVek4ABCTextReplaceItems &TextReplaceItems,
                                 float Delta) {
    TextReplaceItems.clear();
    if (!std::isfinite(Delta) || !Model.Measure_CheckIndex(AMeasureRange)) return false;
    // The measures must share one line, as their widths are added up along it, and a justified
    // paragraph would have its widths fitted again by the layout.
    if (!Model.MeasureRange_AtSameLine(AMeasureRange) ||
        Model.ParagraphIsJustifyHorzFromMeasureIndex(AMeasureRange.StartIndex))
        return false;
    const TKtRange Basic = Model.GetBasicIndexRangeFromMeasureRange(AMeasureRange);
    // A range of a single symbol has only its closing one, which leaves nothing in front of it to
    // scale.
    if (Basic.IsInvalidOrEmpty() || Basic.Length <= 1) return false;
    const float W = Model.Layout_GetMeasureWidth_NoLeftWidthAndRightWidth(AMeasureRange);
    const float F =
        Model.Layout_GetMeasureFixedWidth_NoLeftWidthAndRightWidth(AMeasureRange, bIgnoreLockedAWCoef);
    const float NewW = W + Delta;
    // The first test keeps the division below away from zero when nothing can stretch; the second
    // refuses a width that the fixed part alone would already fill.
    if (W <= F + WidthTolerance || NewW <= F + WidthTolerance) return false;
    // Only the part beyond the fixed width is scaled. With W 40, F 10 and a change of 6 the factor
    // is (46 - 10) / 30 = 1.2, so the stretchable 30 becomes 36 and the total 46.
    const float Factor = (NewW - F) / (W - F);
    // For that same W and F the new width may run from 13 to 310. The negated form also refuses a
    // factor that is NaN.
    if (!(Factor >= MinMeasureFactor - FactorSlack && Factor <= MaxMeasureFactor + FactorSlack)) return false;
    // The closing barline's width belongs to the next measure; the barline closing the measure before
    // opens this one.
    int32_t First = Basic.StartIndex;
    // For measure symbols 5 to 9, with 9 the closing one, the scaled range is 4 to 8. At the start
    // of a line the symbol before belongs to the line above and must be left out.
    if (!Model.MeasureRange_AtLineStart(AMeasureRange) && First > 0) --First;
    return Layout_AdjustAW(Model, TKtRange::Create2(First, Basic.GetEndIndex() - 1), Factor,
                           bIgnoreLockedAWCoef, TextReplaceItems);
}

bool CanAdjustMeasureWidth_Selection(const TVek4SimpleBuffer &Model, bool bIgnoreLockedAWCoef,
                                     TVek4ABCTextReplaceItems &TextReplaceItems, float Delta) {
    TextReplaceItems.clear();
    if (!Model.Highlight_IsEmpty()) return false;
    const TKtRange R = Model.Selection_GetMeasureRange();
    return R.IsNonEmpty() &&
           CanAdjustMeasureWidth_Range(Model, R, bIgnoreLockedAWCoef, TextReplaceItems, Delta);
}

// ---------------------------------------------------------------------------------------------------
// Grid steps at the caret

bool CanAdjustAWCoefToGrid_Caret(const TVek4SimpleBuffer &Model, bool bDecrease,
                                 TVek4ABCTextReplaceItems &TextReplaceItems) {
    TextReplaceItems.clear();
    TrecVek4ABCTextReplaceItem Item;
    // Only the caret's symbol is changed and nothing makes up for it, so what stands behind it is
    // free to shift; the form below takes the change back from the next symbol.
    if (!CaretOnly(Model) || !CanChangeAWCoef(Model, Model.GetCaretEditPos(), GridAction(bDecrease), Item))
        return false;
    ABC_TextReplaceItems_Add(TextReplaceItems, Item);
    return true;
}

bool CanAdjustAWCoefToGrid_Caret_KeepWidth(const TVek4SimpleBuffer &Model, bool bDecrease,
                                           TVek4ABCTextReplaceItems &TextReplaceItems) {
    TextReplaceItems.clear();
    if (!CaretOnly(Model)) return false;
    const int32_t I = Model.GetCaretEditPos();
    const int32_t Next = I + 1;
    // The next symbol must be followed by another on the line, or its width would not reach anything.
    const TKtRange Line = Model.Line_GetBasicIndexRange_NoReturn(CaretLine(Model));
    // On a line with symbols 10 to 14 the caret may be at 12, as 13 still has 14 behind it; at 13
    // the request is refused. The test also stops a caret that lies outside the line's symbols.
    if (!Line.Include(I) || Next >= Line.GetEndIndex()) return false;
    const TVek4Symbol &S = *Model.Basic_GetSymbol(I);
    const TVek4Symbol &N = *Model.Basic_GetSymbol(Next);
    TVek4RowAWReader Widths;
    const float C = S.GetAWCoef();
    // The step is asked for the next symbol, because widening the one at the caret moves that next
    // symbol, and it is the one to be aligned.
    const std::optional<float> NewC = AWCoef_ApplyAction(
        GridAction(bDecrease), C, 0, Row_GetAWCoefDelta(Model, Next, GridAction(bDecrease)), 0);
    if (!NewC || !(Widths.DigitWidth(N) > 0)) return false;
    // Rounded before the shift is worked out, so the next symbol makes up for the width that will
    // really be written, not for the one aimed at.
    const float NewC_Written = AsWritten(*NewC);
    const float Moved = (NewC_Written - C) * Widths.DigitWidth(S);
    // The shift goes through mm because the two symbols may differ in digit width. From 1 to 1.5
    // at a digit width of 2 is 1 mm; a next symbol with digit width 4 and coefficient 2 drops to
    // 1.75, and the symbol after it stays in place.
    const float NewN = AsWritten(N.GetAWCoef() - Moved / Widths.DigitWidth(N));
    // The next symbol has to give up the whole shift by itself. If that would take it below the
    // smallest coefficient, the request is refused before an item is added.
    if (!std::isfinite(NewN) || NewN < MinAWCoef) return false;
    TrecVek4ABCTextReplaceItem Item;
    if (!Row_CanSetAWCoef(Model, I, NewC_Written, Item)) return false;
    ABC_TextReplaceItems_Add(TextReplaceItems, Item);
    if (Row_CanSetAWCoef(Model, Next, NewN, Item)) ABC_TextReplaceItems_Add(TextReplaceItems, Item);
    return true;
}

namespace {
// The change (mm) that puts the measure's closing symbol on the next (previous) grid point.
bool MeasureGridDelta(const TVek4SimpleBuffer &M, int32_t AMeasure, bool bDecrease, float &ADelta) {
    const TVek4Symbol *Closing = M.Basic_GetSymbol(M.Measure_GetLastBasicIndex(AMeasure));
    if (!Closing) return false;
    // The grid distance comes back in digit widths and is turned into mm, the unit in which the
    // measure planner takes its change.
    ADelta = DigitCoefToWidth(
        GetDelta_ForInlineChangeAction_AWCoef_FromPosX(GridAction(bDecrease), float(Closing->GetPos().x())));
    // A change of zero is refused here, so the callers do not plan a measure that would stay as it
    // is.
    return std::isfinite(ADelta) && ADelta != 0;
}
} // namespace

bool CanAdjustMeasureWidthToGrid_Caret(const TVek4SimpleBuffer &Model, bool bDecrease,
                                       bool bIgnoreLockedAWCoef, TVek4ABCTextReplaceItems &TextReplaceItems) {
    TextReplaceItems.clear();
    if (!CaretOnly(Model)) return false;
    const int32_t Measure = Model.GetMeasureIndexOfCaret();
    float Delta = 0;
    // The distance of the closing symbol from the grid is used as the change of the measure's
    // width; its stretchable symbols share it, which carries the closing symbol to the grid line.
    return MeasureGridDelta(Model, Measure, bDecrease, Delta) &&
           CanAdjustMeasureWidth_Range(Model, TKtRange::Create(Measure, 1), bIgnoreLockedAWCoef,
                                       TextReplaceItems, Delta);
}

bool CanAdjustMeasureWidthToGrid_Caret_KeepWidth(const TVek4SimpleBuffer &Model, bool bDecrease,
                                                 bool bIgnoreLockedAWCoef,
                                                 TVek4ABCTextReplaceItems &TextReplaceItems) {
    TextReplaceItems.clear();
    if (!CaretOnly(Model)) return false;
    const int32_t Measure = Model.GetMeasureIndexOfCaret();
    float Delta = 0;
    // The measure after the caret's must exist and stand on the same line, since it has to absorb
    // the change.
    if (!Model.Measure_CheckIndex(Measure + 1) ||
        !Model.MeasureRange_AtSameLine(TKtRange::Create(Measure, 2)) ||
        !MeasureGridDelta(Model, Measure, bDecrease, Delta))
        return false;
    // The two plans scale disjoint symbols: the barline between them belongs to the next measure.
    TVek4ABCTextReplaceItems Next;
    // Opposite changes keep the sum: measures of 40 and 30 mm with a change of 2 become 42 and 28,
    // and what follows them stays at 70.
    if (!CanAdjustMeasureWidth_Range(Model, TKtRange::Create(Measure, 1), bIgnoreLockedAWCoef,
                                     TextReplaceItems, Delta) ||
        !CanAdjustMeasureWidth_Range(Model, TKtRange::Create(Measure + 1, 1), bIgnoreLockedAWCoef, Next,
                                     -Delta)) {
        // If the second plan fails the first is already in the list. It has to go as well, or the
        // line would change its width.
        TextReplaceItems.clear();
        return false;
    }
    ABC_TextReplaceItems_AddArray(TextReplaceItems, Next);
    return true;
}

// ---------------------------------------------------------------------------------------------------
// Justifying one line

namespace {
// The line of a measure range that lies on one line, or -1.
int32_t LineOfMeasures(const TVek4SimpleBuffer &M, const TKtRange &AMeasureRange) {
    // The result -1 also covers an invalid range, so callers need one test before they ask for the
    // line's free room.
    if (!M.Measure_CheckIndex(AMeasureRange) || !M.MeasureRange_AtSameLine(AMeasureRange)) return -1;
    return M.GetLineIndexFromMeasureIndex(AMeasureRange.StartIndex);
}

// A line that one-line justification may change: it exists, holds symbols and its paragraph is not
// justified (the layout fits those lines itself).
bool JustifiableLine(const TVek4SimpleBuffer &M, int32_t ALineIndex) {
    return M.Line_CheckIndex(ALineIndex) && !M.Line_IsEmpty(ALineIndex) && !LineIsJustified(M, ALineIndex);
}
} // namespace

bool CanAdjustMeasuresWidthToJustifyLine_Range(const TVek4SimpleBuffer &Model, const TKtRange &AMeasureRange,
                                               bool bIgnoreLockedAWCoef,
                                               TVek4ABCTextReplaceItems &TextReplaceItems) {
    TextReplaceItems.clear();
    const int32_t Line = LineOfMeasures(Model, AMeasureRange);
    if (Line < 0) return false;
    // The chosen measures take the line's whole free room: with 12 mm left, measures of 60 mm
    // together become 72. The limits on the factor and the refusal of justified paragraphs come
    // from the measure planner.
    return CanAdjustMeasureWidth_Range(Model, AMeasureRange, bIgnoreLockedAWCoef, TextReplaceItems,
                                       Model.Layout_GetLineGapX_Line(Line));
}

bool CanAdjustMeasuresWidthToJustifyLine_Selection(const TVek4SimpleBuffer &Model, bool bIgnoreLockedAWCoef,
                                                   TVek4ABCTextReplaceItems &TextReplaceItems,
                                                   TrecVek4Selection &NewSelection) {
    TextReplaceItems.clear();
    if (!Model.Highlight_IsEmpty()) return false;
    const TKtRange R = Model.Selection_GetMeasureRange();
    if (R.IsInvalidOrEmpty() ||
        !CanAdjustMeasuresWidthToJustifyLine_Range(Model, R, bIgnoreLockedAWCoef, TextReplaceItems))
        return false;
    NewSelection = Model.Selection_GetNewSelectionForClear();
    return true;
}

bool CanAdjustAllSymbolPosAtLineToJustifyLine_Line(const TVek4SimpleBuffer &Model, int32_t ALineIndex,
                                                   TVek4ABCTextReplaceItems &TextReplaceItems,
                                                   bool bIgnoreLockedAWCoef) {
    TextReplaceItems.clear();
    if (!JustifiableLine(Model, ALineIndex)) return false;
    const TKtRange R = Model.Line_GetBasicIndexRange_NoReturn(ALineIndex);
    if (R.IsInvalidOrEmpty() || R.Length < 2) return false;
    // The last symbol's advance width reaches only the Return: the line's width is made by the others.
    const TKtRange Scaled = TKtRange::Create(R.StartIndex, R.Length - 1);
    float Free = 0;
    for (int32_t I = Scaled.StartIndex; I <= Scaled.GetEndIndex(); ++I) {
        const TVek4Symbol *S = Model.Basic_GetSymbol(I);
        // Locked symbols count as fixed unless the caller asks to ignore locks; the same flag goes
        // on to Layout_AdjustAW, so the sum and the scaling speak of the same symbols.
        if (bIgnoreLockedAWCoef || !S->GetAWCoefIsLocked()) Free += S->GetAW();
    }
    // The line's total minus its fixed width is what may stretch; the layout width minus the fixed width
    // is what it must become: the line's free room added.
    if (!(Free > WidthTolerance)) return false;
    // With 80 mm that can stretch and 20 mm free the factor is 100 / 80 = 1.25.
    const float Factor = (Free + Model.Layout_GetLineGapX_Line(ALineIndex)) / Free;
    // A negative gap narrows the line, but one as large as the stretchable width or larger would
    // leave nothing and is refused. The measure factor's bounds are not applied here.
    if (!std::isfinite(Factor) || !(Factor > 0)) return false;
    return Layout_AdjustAW(Model, Scaled, Factor, bIgnoreLockedAWCoef, TextReplaceItems);
}

bool CanAdjustAllSymbolPosAtLineToJustifyLine_Caret(const TVek4SimpleBuffer &Model,
                                                    TVek4ABCTextReplaceItems &TextReplaceItems,
                                                    bool bIgnoreLockedAWCoef) {
    TextReplaceItems.clear();
    return CaretOnly(Model) && CanAdjustAllSymbolPosAtLineToJustifyLine_Line(Model, CaretLine(Model),
                                                                             TextReplaceItems, bIgnoreLockedAWCoef);
}

bool CanAdjustAllSymbolPosAtLineToJustifyLine_SelectedLines(const TVek4SimpleBuffer &Model,
                                                            TVek4ABCTextReplaceItems &TextReplaceItems,
                                                            bool bIgnoreLockedAWCoef,
                                                            TrecVek4Selection &NewSelection) {
    TextReplaceItems.clear();
    if (!Model.Highlight_IsEmpty()) return false;
    // Lines that cannot be fitted, such as justified or empty ones, are passed over; the command
    // fails only when no line at all could be planned.
    if (!JoinLines(Model, Model.Selection_GetLineRange(), TextReplaceItems,
                   [&Model, bIgnoreLockedAWCoef](int32_t L, TVek4ABCTextReplaceItems &Items) {
                       return CanAdjustAllSymbolPosAtLineToJustifyLine_Line(Model, L, Items, bIgnoreLockedAWCoef);
                   }))
        return false;
    NewSelection = Model.Selection_GetNewSelectionForClear();
    return true;
}

bool CanAdjustLastSymbolPosAtLineToJustifyLine(const TVek4SimpleBuffer &Model, int32_t ALineIndex,
                                               TrecVek4ABCTextReplaceItem &TextReplaceItem) {
    TextReplaceItem.SetToInvalid();
    if (!JustifiableLine(Model, ALineIndex)) return false;
    const int32_t LastMeasure = Model.Line_GetMeasureRange(ALineIndex).GetEndIndex();
    const int32_t First = Model.Measure_GetFirstBasicIndex(LastMeasure);
    const int32_t Last = Model.Measure_GetLastBasicIndex(LastMeasure);
    // The last measure needs a symbol in front of its closing one, as that is the symbol that gets
    // widened.
    if (!Model.Basic_CheckIndex(First) || Last <= First) return false;
    const TVek4Symbol *S = Model.Basic_GetSymbol(Last - 1);
    TVek4RowAWReader Widths;
    const float DW = Widths.DigitWidth(*S);
    if (!(DW > 0)) return false;
    // The new coefficient is absolute and replaces the old one: a width of 6 mm, 9 mm free and a
    // digit width of 3 give 15 / 3 = 5. The closing symbol moves by the 9 mm and the other symbols
    // keep their widths.
    const float Coef = (S->GetAW() + Model.Layout_GetLineGapX_Line(ALineIndex)) / DW;
    return std::isfinite(Coef) && CanChangeAWCoef(Model, Last - 1, nicaAWCoef_SetToValue, TextReplaceItem, Coef);
}

bool CanAdjustLastSymbolPosAtLineToJustifyLine_Caret(const TVek4SimpleBuffer &Model,
                                                     TrecVek4ABCTextReplaceItem &TextReplaceItem) {
    TextReplaceItem.SetToInvalid();
    return CaretOnly(Model) && CanAdjustLastSymbolPosAtLineToJustifyLine(Model, CaretLine(Model), TextReplaceItem);
}

// ---------------------------------------------------------------------------------------------------
// Even measures

bool CanScatterBarlines_KeepWidth_Line(const TVek4SimpleBuffer &Model, int32_t ALineIndex,
                                       TVek4ABCTextReplaceItems &TextReplaceItems) {
    TextReplaceItems.clear();
    if (!JustifiableLine(Model, ALineIndex)) return false;
    const TKtRange Measures = Model.Line_GetMeasureRange(ALineIndex);
    // A single measure has no inner barline to move, so there is nothing to even out.
    if (Measures.IsInvalidOrEmpty() || Measures.Length < 2) return false;
    std::vector<float> Widths;
    float Total = 0;
    for (int32_t M = Measures.StartIndex; M <= Measures.GetEndIndex(); ++M) {
        // The widths are collected before the first plan is made, because the average needs all of
        // them.
        Widths.push_back(Model.Layout_GetMeasureWidth_NoLeftWidthAndRightWidth(TKtRange::Create(M, 1)));
        Total += Widths.back();
    }
    // Widths 30, 50 and 40 give an average of 40 and changes of +10, -10 and 0. The changes add up
    // to zero, which is what keeps the line's width.
    const float Even = Total / float(Measures.Length);
    // Each measure scales its own symbols (from the barline before it to the one before its closing
    // barline), so the plans of the measures never touch one symbol twice.
    TVek4ABCTextReplaceItems One;
    for (int32_t M = Measures.StartIndex; M <= Measures.GetEndIndex(); ++M) {
        const float Delta = Even - Widths[size_t(M - Measures.StartIndex)];
        // A measure already at the average is skipped rather than planned, so it causes no
        // needless text change.
        if (std::fabs(Delta) <= WidthTolerance) continue;
        // The flag is true, so locked widths are scaled as well; held fixed, they could keep a
        // measure from reaching the average. One refused measure cancels the line, because the
        // others alone would change its total width.
        if (!CanAdjustMeasureWidth_Range(Model, TKtRange::Create(M, 1), true, One, Delta)) {
            TextReplaceItems.clear();
            return false;
        }
        ABC_TextReplaceItems_AddArray(TextReplaceItems, One);
    }
    // False also for a line whose measures are even already, which callers cannot tell from a
    // refusal.
    return !TextReplaceItems.empty();
}

bool CanScatterBarlines_KeepWidth_SelectedLines(const TVek4SimpleBuffer &Model,
                                                TVek4ABCTextReplaceItems &TextReplaceItems,
                                                TrecVek4Selection &NewSelection) {
    TextReplaceItems.clear();
    if (!Model.Highlight_IsEmpty()) return false;
    // A line that is refused or already even does not stop the others; one line with something to
    // change is enough for success.
    if (!JoinLines(Model, Model.Selection_GetLineRange(), TextReplaceItems,
                   [&Model](int32_t L, TVek4ABCTextReplaceItems &Items) {
                       return CanScatterBarlines_KeepWidth_Line(Model, L, Items);
                   }))
        return false;
    NewSelection = Model.Selection_GetNewSelectionForClear();
    return true;
}
