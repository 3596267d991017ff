// Registry rows of the spacing planners over ranges, lines, measures and the selection, of the dot and
// dash spacing, of justifying lines and of the paragraph options. Values, factors, widths and indents
// (mm) are given in thousandths; flags as 0 or 1.

#include "Vek4.Edit.PlannerRegistry.Rows.h"

#include "Vek4.Buffer.SimpleBuffer.AlignLines.h"
#include "Vek4.Buffer.SimpleBuffer.LayoutJoin.h"
#include "Vek4.Buffer.SimpleBuffer.ParagraphOptions.h"
#include "Vek4.Buffer.SimpleBuffer.RightSpacing.h"
#include "Vek4.Buffer.SimpleBuffer.SpacingLines.h"

namespace {
using namespace PlannerRows;

// Division happens in float, so 1500 gives 1.5 and -250 gives -0.25.
float Thousandths(int32_t A) {
    return float(A) / 1000;
}

// The planner is a template argument, so each use makes a plain function with the signature a row
// calls, and no capture is needed. A planner fits only if its parameters match this list exactly;
// otherwise the row needs a lambda of its own.
template <bool (*APlanner)(const TVek4SimpleBuffer &, const TKtRange &, TVek4ABCTextReplaceItems &)>
TrecVek4PlanResult OfRange(TVek4SimpleBuffer &M, TArgs A) {
    return PlanList([&](TVek4ABCTextReplaceItems &Items) { return APlanner(M, RangeArg(A), Items); });
}

// The single integer is whatever index the planner expects. Rows below use this adapter for lines,
// measures, paragraphs and a system, and the row's text is what tells which.
template <bool (*APlanner)(const TVek4SimpleBuffer &, int32_t, TVek4ABCTextReplaceItems &)>
TrecVek4PlanResult OfLine(TVek4SimpleBuffer &M, TArgs A) {
    return PlanList([&](TVek4ABCTextReplaceItems &Items) { return APlanner(M, A[0], Items); });
}

// The integers are left unnamed because the row has none; the planner takes its place in the score
// from M.
template <bool (*APlanner)(const TVek4SimpleBuffer &, TVek4ABCTextReplaceItems &)>
TrecVek4PlanResult OfCaret(TVek4SimpleBuffer &M, TArgs) {
    return PlanList([&](TVek4ABCTextReplaceItems &Items) { return APlanner(M, Items); });
}

// PlanWithSelection marks the result as carrying a selection even when the planner refuses, so
// bResult has to be read before NewSelection.
template <bool (*APlanner)(const TVek4SimpleBuffer &, TVek4ABCTextReplaceItems &, TrecVek4Selection &)>
TrecVek4PlanResult OfSelection(TVek4SimpleBuffer &M, TArgs) {
    return PlanWithSelection(
        [&](TVek4ABCTextReplaceItems &Items, TrecVek4Selection &S) { return APlanner(M, Items, S); });
}

// The value comes last in the planner but is A[2] in the row, after the two ends of the range. For
// 3 9 1250 the planner gets the range 3 to 9 and 1.25.
template <bool (*APlanner)(const TVek4SimpleBuffer &, const TKtRange &, TVek4ABCTextReplaceItems &, float)>
TrecVek4PlanResult OfRangeValue(TVek4SimpleBuffer &M, TArgs A) {
    return PlanList(
        [&](TVek4ABCTextReplaceItems &Items) { return APlanner(M, RangeArg(A), Items, Thousandths(A[2])); });
}

// A width planner of a line or measure range: first last ignore-locked delta.
template <bool (*APlanner)(const TVek4SimpleBuffer &, const TKtRange &, bool, TVek4ABCTextReplaceItems &,
                           float)>
TrecVek4PlanResult OfRangeWidth(TVek4SimpleBuffer &M, TArgs A) {
    // For 0 2 1 -500 the range is 0 to 2, locked symbols are ignored and the delta is -0.5 mm. The
    // bool and the float convert into each other silently, so keep their order in step with the
    // planner's parameters.
    return PlanList([&](TVek4ABCTextReplaceItems &Items) {
        return APlanner(M, RangeArg(A), A[2] != 0, Items, Thousandths(A[3]));
    });
}

// A width planner of the caret or selection: ignore-locked delta.
template <bool (*APlanner)(const TVek4SimpleBuffer &, bool, TVek4ABCTextReplaceItems &, float)>
TrecVek4PlanResult OfCaretWidth(TVek4SimpleBuffer &M, TArgs A) {
    // Without a range the flag moves to A[0] and the delta to A[1]; 0 250 means that locks are
    // respected and the delta is 0.25 mm.
    return PlanList(
        [&](TVek4ABCTextReplaceItems &Items) { return APlanner(M, A[0] != 0, Items, Thousandths(A[1])); });
}

// Rows whose planner fits one of the templates above name it directly; the others spell the call
// out in a lambda because their parameters come in another order or number. The count beside the
// text must cover the highest index that the adapter reads, for example 4 for OfRangeWidth, which
// reads A[3].
const TrecVek4PlannerEntry Rows[] = {
    {"CanLockAWCoef_Range", "first last", 2, &OfRange<&CanLockAWCoef_Range>},
    {"CanLockAWCoef_Line", "line", 1, &OfLine<&CanLockAWCoef_Line>},
    {"CanLockAWCoef_LineRange", "first-line last-line", 2, &OfRange<&CanLockAWCoef_LineRange>},
    {"CanLockAWCoef_Selection", "", 0, &OfSelection<&CanLockAWCoef_Selection>},
    {"CanLockAWCoef_SelectedLines", "", 0, &OfSelection<&CanLockAWCoef_SelectedLines>},
    {"CanLockAWCoefToGrid_Line", "line", 1, &OfLine<&CanLockAWCoefToGrid_Line>},
    {"CanLockAWCoefToGrid_CaretLine", "", 0, &OfCaret<&CanLockAWCoefToGrid_CaretLine>},
    {"CanLockAWCoefToGrid_SelectedLines", "", 0, &OfSelection<&CanLockAWCoefToGrid_SelectedLines>},
    {"CanUnlockAWCoef_Range", "first last", 2, &OfRange<&CanUnlockAWCoef_Range>},
    {"CanUnlockAWCoef_LineRange", "first-line last-line", 2, &OfRange<&CanUnlockAWCoef_LineRange>},
    {"CanUnlockAWCoef_CaretLine", "", 0, &OfCaret<&CanUnlockAWCoef_CaretLine>},
    {"CanUnlockAWCoef_Selection", "", 0, &OfSelection<&CanUnlockAWCoef_Selection>},
    {"CanUnlockAWCoef_SelectedLines", "", 0, &OfSelection<&CanUnlockAWCoef_SelectedLines>},
    {"CanUnlockAWCoefAndRemoveIndent_LineRange", "first-line last-line", 2,
     &OfRange<&CanUnlockAWCoefAndRemoveIndent_LineRange>},
    {"CanUnlockAWCoefAndRemoveIndent_SelectedLines", "", 0,
     &OfSelection<&CanUnlockAWCoefAndRemoveIndent_SelectedLines>},
    {"CanChangeAWCoef_Range", "first last action value/1000", 4,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanList([&](TVek4ABCTextReplaceItems &Items) {
             // The action is cast from the integer with no check of its range, so the planner sees
             // any number given. Only the last integer is scaled by a thousandth.
             return CanChangeAWCoef_Range(M, RangeArg(A), TVek4InlineChangeAction_AWCoef(A[2]), Items,
                                          Thousandths(A[3]));
         });
     }},
    {"CanChangeAWCoef_Line", "line action value/1000", 3,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanList([&](TVek4ABCTextReplaceItems &Items) {
             // With one line index in place of a range, the action and the value each move down by
             // one place compared with the row above.
             return CanChangeAWCoef_Line(M, A[0], TVek4InlineChangeAction_AWCoef(A[1]), Items,
                                         Thousandths(A[2]));
         });
     }},
    {"CanChangeAWCoef_Range_SetValue", "first last value/1000", 3,
     &OfRangeValue<&CanChangeAWCoef_Range_SetValue>},
    {"CanChangeAWCoef_Range_Delta", "first last delta/1000", 3, &OfRangeValue<&CanChangeAWCoef_Range_Delta>},
    {"CanChangeAWCoef_Range_Zoom", "first last factor/1000", 3, &OfRangeValue<&CanChangeAWCoef_Range_Zoom>},
    {"CanAdjustLineWidth_Range_Delta", "first-line last-line ignore-locked(0|1) delta-mm/1000", 4,
     &OfRangeWidth<&CanAdjustLineWidth_Range_Delta>},
    {"CanAdjustLineWidth_Caret", "ignore-locked(0|1) delta-mm/1000", 2,
     &OfCaretWidth<&CanAdjustLineWidth_Caret>},
    {"CanAdjustLineWidth_SelectedLines", "ignore-locked(0|1) delta-mm/1000", 2,
     &OfCaretWidth<&CanAdjustLineWidth_SelectedLines>},
    {"CanAdjustMeasureWidth_Range", "first-measure last-measure ignore-locked(0|1) delta-mm/1000", 4,
     &OfRangeWidth<&CanAdjustMeasureWidth_Range>},
    {"CanAdjustMeasureWidth_Selection", "ignore-locked(0|1) delta-mm/1000", 2,
     &OfCaretWidth<&CanAdjustMeasureWidth_Selection>},
    {"CanAdjustAWCoefToGrid_Caret", "decrease(0|1)", 1,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanList([&](TVek4ABCTextReplaceItems &Items) {
             // The flag says decrease, so 0 makes the step an increase. The same sense holds in
             // the other grid rows that have this flag.
             return CanAdjustAWCoefToGrid_Caret(M, A[0] != 0, Items);
         });
     }},
    {"CanAdjustAWCoefToGrid_Caret_KeepWidth", "decrease(0|1)", 1,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanList([&](TVek4ABCTextReplaceItems &Items) {
             return CanAdjustAWCoefToGrid_Caret_KeepWidth(M, A[0] != 0, Items);
         });
     }},
    {"CanAdjustMeasureWidthToGrid_Caret", "decrease(0|1) ignore-locked(0|1)", 2,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanList([&](TVek4ABCTextReplaceItems &Items) {
             // Both flags are bools side by side, so the compiler would not notice a swap: A[0] is
             // the direction and A[1] whether locks are ignored.
             return CanAdjustMeasureWidthToGrid_Caret(M, A[0] != 0, A[1] != 0, Items);
         });
     }},
    {"CanAdjustMeasureWidthToGrid_Caret_KeepWidth", "decrease(0|1) ignore-locked(0|1)", 2,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanList([&](TVek4ABCTextReplaceItems &Items) {
             return CanAdjustMeasureWidthToGrid_Caret_KeepWidth(M, A[0] != 0, A[1] != 0, Items);
         });
     }},
    {"CanAdjustRightDotSpacingCoef", "action index keep-width(0|1) value/1000", 4,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanList([&](TVek4ABCTextReplaceItems &Items) {
             // A[1] picks the symbol and stays a plain integer, while A[3] is scaled.
             return CanAdjustRightDotSpacingCoef(M, TVek4InlineChangeAction_AWCoef(A[0]), A[1], A[2] != 0,
                                                 Items, Thousandths(A[3]));
         });
     }},
    {"CanAdjustRightDotSpacingCoef_Caret", "action keep-width(0|1) value/1000", 3,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanList([&](TVek4ABCTextReplaceItems &Items) {
             // The row's text gives keep-width before the value, but this planner wants the value
             // before Items and the flag at the end, so A[2] is passed ahead of A[1].
             return CanAdjustRightDotSpacingCoef_Caret(M, TVek4InlineChangeAction_AWCoef(A[0]),
                                                       Thousandths(A[2]), Items, A[1] != 0);
         });
     }},
    {"CanAdjustRightlineSpacingCoef", "action index keep-width(0|1) dash value/1000", 5,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanList([&](TVek4ABCTextReplaceItems &Items) {
             // The dash A[3] is an unscaled integer and only A[4] goes through Thousandths. For 0
             // 12 1 2 1500 the index is 12, the width is kept, the dash is 2 and the value is 1.5.
             return CanAdjustRightlineSpacingCoef(M, TVek4InlineChangeAction_AWCoef(A[0]), A[1], A[2] != 0,
                                                  Items, A[3], Thousandths(A[4]));
         });
     }},
    {"CanAdjustRightlineSpacingCoef_Caret", "action dash keep-width(0|1) value/1000", 4,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanList([&](TVek4ABCTextReplaceItems &Items) {
             // The dash is A[1] here, before the flag, whereas the row above has it after the
             // flag. The value again precedes Items in the call.
             return CanAdjustRightlineSpacingCoef_Caret(M, TVek4InlineChangeAction_AWCoef(A[0]), A[1],
                                                        Thousandths(A[3]), Items, A[2] != 0);
         });
     }},
    {"CanAdjustMeasuresWidthToJustifyLine_Range", "first-measure last-measure ignore-locked(0|1)", 3,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanList([&](TVek4ABCTextReplaceItems &Items) {
             // The range counts measures, although it is read by the same RangeArg as ranges of
             // symbols or lines; the planner gives the numbers their unit.
             return CanAdjustMeasuresWidthToJustifyLine_Range(M, RangeArg(A), A[2] != 0, Items);
         });
     }},
    {"CanAdjustMeasuresWidthToJustifyLine_Selection", "ignore-locked(0|1)", 1,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanWithSelection([&](TVek4ABCTextReplaceItems &Items, TrecVek4Selection &S) {
             return CanAdjustMeasuresWidthToJustifyLine_Selection(M, A[0] != 0, Items, S);
         });
     }},
    {"CanAdjustAllSymbolPosAtLineToJustifyLine_Line", "line ignore-locked(0|1)", 2,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanList([&](TVek4ABCTextReplaceItems &Items) {
             // The flag follows Items, unlike in the two measure rows above, where it stands
             // before.
             return CanAdjustAllSymbolPosAtLineToJustifyLine_Line(M, A[0], Items, A[1] != 0);
         });
     }},
    {"CanAdjustAllSymbolPosAtLineToJustifyLine_Caret", "ignore-locked(0|1)", 1,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanList([&](TVek4ABCTextReplaceItems &Items) {
             return CanAdjustAllSymbolPosAtLineToJustifyLine_Caret(M, Items, A[0] != 0);
         });
     }},
    {"CanAdjustAllSymbolPosAtLineToJustifyLine_SelectedLines", "ignore-locked(0|1)", 1,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanWithSelection([&](TVek4ABCTextReplaceItems &Items, TrecVek4Selection &S) {
             // The new selection comes last in the call, after the flag; elsewhere in this table
             // it directly follows Items.
             return CanAdjustAllSymbolPosAtLineToJustifyLine_SelectedLines(M, Items, A[0] != 0, S);
         });
     }},
    {"CanAdjustLastSymbolPosAtLineToJustifyLine", "line", 1,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanItem([&](TrecVek4ABCTextReplaceItem &Item) {
             // This planner fills one item, not a list, so PlanItem adds that item to the result
             // after the call.
             return CanAdjustLastSymbolPosAtLineToJustifyLine(M, A[0], Item);
         });
     }},
    {"CanAdjustLastSymbolPosAtLineToJustifyLine_Caret", "", 0,
     [](TVek4SimpleBuffer &M, TArgs) {
         return PlanItem([&](TrecVek4ABCTextReplaceItem &Item) {
             return CanAdjustLastSymbolPosAtLineToJustifyLine_Caret(M, Item);
         });
     }},
    {"CanScatterBarlines_KeepWidth_Line", "line", 1, &OfLine<&CanScatterBarlines_KeepWidth_Line>},
    {"CanScatterBarlines_KeepWidth_SelectedLines", "", 0, &OfSelection<&CanScatterBarlines_KeepWidth_SelectedLines>},
    // Paragraph options: a paragraph range and the justification, the indent or nothing.
    {"CanChangeParagraphOptions_JustifyHorz_Range", "first-paragraph last-paragraph justify(0|1)", 3,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanList([&](TVek4ABCTextReplaceItems &Items) {
             // A[2] sets justification on with any non-zero value and off with 0, so the same row
             // serves both directions.
             return CanChangeParagraphOptions_JustifyHorz_Range(M, RangeArg(A), A[2] != 0, Items);
         });
     }},
    {"CanChangeParagraphOptions_JustifyHorz_Selection", "justify(0|1)", 1,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanWithSelection([&](TVek4ABCTextReplaceItems &Items, TrecVek4Selection &S) {
             return CanChangeParagraphOptions_JustifyHorz_Selection(M, A[0] != 0, Items, S);
         });
     }},
    {"System_CanChangeParagraphOptions_Indent_Range", "first-paragraph last-paragraph indent-mm/1000", 3,
     &OfRangeValue<&System_CanChangeParagraphOptions_Indent_Range>},
    {"CanChangeParagraphOptions_Range",
     "first-paragraph last-paragraph justify(0|1) indent-mm/1000 gap/1000 page-break(0|1)", 6,
     [](TVek4SimpleBuffer &M, TArgs A) {
         // A local set of options is filled from the row and captured by reference, which is sound
         // as PlanList calls the lambda before returning. For 0 2 1 5000 1500 0, paragraphs 0 to 2
         // are justified with an indent of 5 mm, a gap of 1.5 and no page break. Fields not set
         // here keep what the type starts with.
         TrecVek4SymbolReturnPrivateOptions O;
         O.bJustifyHorz = A[2] != 0;
         O.IndentValue = Thousandths(A[3]);
         O.ParagraphGapCoef = Thousandths(A[4]);
         O.bPageBreak = A[5] != 0;
         return PlanList(
             [&](TVek4ABCTextReplaceItems &Items) { return CanChangeParagraphOptions_Range(M, RangeArg(A), O, Items); });
     }},
    {"CanRemoveParagraphIndent_Range", "first-paragraph last-paragraph", 2, &OfRange<&CanRemoveParagraphIndent_Range>},
    {"CanRemoveParagraphIndent_Selection", "", 0, &OfSelection<&CanRemoveParagraphIndent_Selection>},
    {"CanAdjustParagraphGap_Caret", "decrease(0|1) add-return(0|1)", 2,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanList([&](TVek4ABCTextReplaceItems &Items) {
             // Both flags are read from the row as they stand, decrease first; there is no amount
             // to give.
             return CanAdjustParagraphGap_Caret(M, A[0] != 0, A[1] != 0, Items);
         });
     }},
    {"System_CanUpdateLineGap_FromSystemLineIndex", "system", 1, &OfLine<&System_CanUpdateLineGap_FromSystemLineIndex>},
    // The alignment checks answer with their message; the lines of a range are its non-empty ones.
    {"CheckBeforeAlignLines_Selection", "process-align(0|1)", 1,
     [](TVek4SimpleBuffer &M, TArgs A) {
         // A check plans no replacements, so the adapters do not fit and the result is filled by
         // hand. The list in R stays empty.
         TVek4AlignLinesErrorsInfo E;
         TrecVek4PlanResult R;
         R.bResult = CheckBeforeAlignLines_Selection(M, A[0] != 0, E);
         R.bWithMessage = true;
         // Read after the check, because the check is what fills E. The message is marked as
         // present on success too, so bResult and not the message tells whether the lines passed.
         R.Message = E.GetErrorsMessage();
         return R;
     }},
    {"CheckBeforeAlignLines_Lines", "first-line last-line", 2,
     [](TVek4SimpleBuffer &M, TArgs A) {
         TVek4AlignLinesErrorsInfo E;
         TrecVek4PlanResult R;
         // The planner needs places to write these two, but the row does not report them.
         int32_t Count = 0, Measures = -1;
         // The index check comes first and && stops there on failure, so the line array is not
         // asked for with a range outside the document. In that case bResult is False and the
         // message is the one an untouched E gives.
         R.bResult = M.Line_CheckIndex(RangeArg(A)) &&
                     CheckBeforeAlignLines_Lines(M, M.GetNonEmptyLineArrayFromLineIndexRange(RangeArg(A)), Count, E,
                                                 Measures);
         R.bWithMessage = true;
         R.Message = E.GetErrorsMessage();
         return R;
     }},
    {"CheckBeforeAlignParagraphes_FromSelection", "", 0,
     [](TVek4SimpleBuffer &M, TArgs) {
         // Paragraphs have an error type of their own, so this row cannot share code with the two
         // line checks without a template.
         TVek4AlignParagraphErrorsInfo E;
         TrecVek4PlanResult R;
         R.bResult = CheckBeforeAlignParagraphes_FromSelection(M, E);
         R.bWithMessage = true;
         R.Message = E.GetErrorsMessage();
         return R;
     }},
    {"CanAlignLines_Lines", "first-line last-line", 2,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanList([&](TVek4ABCTextReplaceItems &Items) {
             // Required as an output of the planner and then dropped: the row's answer does not
             // show whether a line came out too wide.
             bool bOverWidth = false;
             // As in the check of lines above, a bad range ends here with False and leaves Items
             // empty.
             return M.Line_CheckIndex(RangeArg(A)) &&
                    CanAlignLines_Lines(M, M.GetNonEmptyLineArrayFromLineIndexRange(RangeArg(A)), Items, bOverWidth);
         });
     }},
    {"System_CanDeletePartNames_LineRange", "first-line last-line", 2, &OfRange<&System_CanDeletePartNames_LineRange>},
    // Joining lines and measures between lines.
    {"Layout_CanMakeInto_NewMethod", "measure", 1, &OfLine<&Layout_CanMakeInto_NewMethod>},
    {"Layout_CanMakeIntoParagraphToSingleLine", "paragraph", 1, &OfLine<&Layout_CanMakeIntoParagraphToSingleLine>},
    {"Layout_CanMakeIntoParagraphToSingleLine_FromParagraphRange", "first-paragraph last-paragraph", 2,
     &OfRange<&Layout_CanMakeIntoParagraphToSingleLine_FromParagraphRange>},
    {"Layout_CanMakeOut_FromMeasure", "measure", 1, &OfLine<&Layout_CanMakeOut_FromMeasure>},
    {"Layout_CanMakeOut_Line", "line", 1, &OfLine<&Layout_CanMakeOut_Line>},
    // The check of parts inside a line answers with what it found: `brace B copy F-L paste P… hide F-L…`.
    {"LineMiddleMultiParts_Check", "first-line last-line join(0|1)", 3,
     [](TVek4SimpleBuffer &M, TArgs A) {
         TrecVek4PlanResult R;
         // Starts at -1, so a check that finds no brace to write leaves -1 in the text below.
         int32_t Brace = -1;
         std::vector<int32_t> Paste;
         TKtRangeArray Hide;
         TKtRange Copy;
         // The outputs are given in the planner's order, which is not that of the message: Copy
         // comes last in the call but second in the text.
         R.bResult = M.Line_CheckIndex(RangeArg(A)) &&
                     LineMiddleMultiParts_Check(M, M.GetNonEmptyLineArrayFromLineIndexRange(RangeArg(A)), A[2] != 0,
                                                Brace, Paste, Hide, Copy);
         // Unlike the alignment checks, a message is announced only on success. The text is still
         // put together after a failure, but then it holds starting values and is flagged as
         // absent.
         R.bWithMessage = R.bResult;
         R.Message = QStringLiteral("brace %1 copy %2-%3").arg(Brace).arg(Copy.StartIndex).arg(Copy.GetEndIndex());
         // The word is repeated for each entry: brace 1, copy 4 to 7, paste at 12 and 20 and one
         // hidden range give "brace 1 copy 4-7 paste 12 paste 20 hide 30-33". Empty lists add
         // nothing.
         for (int32_t P : Paste) R.Message += QStringLiteral(" paste %1").arg(P);
         for (const TKtRange &H : Hide) R.Message += QStringLiteral(" hide %1-%2").arg(H.StartIndex).arg(H.GetEndIndex());
         return R;
     }},
    {"CanAdjustParagraphIndent_Grid_Selection", "decrease(0|1)", 1,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanWithSelection([&](TVek4ABCTextReplaceItems &Items, TrecVek4Selection &S) {
             // The size of the step is not an argument; the row only chooses the direction, and
             // the planner takes the paragraphs from the selection in M.
             return CanAdjustParagraphIndent_Grid_Selection(M, A[0] != 0, Items, S);
         });
     }},
};
} // namespace

// The array turns into a span that carries its length, so adding a row above needs no count to be
// changed here.
std::span<const TrecVek4PlannerEntry> Edit_Planners_Spacing() {
    return Rows;
}
