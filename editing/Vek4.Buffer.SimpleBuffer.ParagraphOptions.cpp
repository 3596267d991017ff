/*
 * Plans changes to paragraph options as replacements or insertions of Return text, leaving the
 * model itself untouched. CanChangeParagraphOptions_Range is the one place that builds these items
 * and checks the options; the other planners read a paragraph's present options, alter one field
 * and call it for that paragraph alone. The selection forms wrap a range planner and also give the
 * selection to set afterwards. Every text position refers to the score as it stands before the
 * plan, so a plan must be applied to that same text.
 */
#include "Vek4.Buffer.SimpleBuffer.ParagraphOptions.h"

#include "Vek4.Buffer.SimpleBuffer.EditProtocol.h"
#include "Vek4.Buffer.SimpleBuffer.h"

#include "Vek4.ABC.Common.h"
#include "Vek4.Basic.DocOptions.h"
#include "Vek4.Symbol.Return.h"

#include <cmath>

namespace {
// One gap step of the gap command, in multiples of the paragraph gap.
constexpr float ParagraphGapStep = 0.5f;
// Indents closer than this (mm) to a grid point stand on it: the text keeps hundredths.
constexpr float IndentTolerance = 0.01f;

// Each paragraph of the range planned alone with its own options as AChange leaves them.
template <typename TChange>
bool EachParagraph(const TVek4SimpleBuffer &M, const TKtRange &ARange, TVek4ABCTextReplaceItems &Items,
                   TChange &&AChange) {
    // Cleared here because a bad range returns before any other planner gets to do it.
    Items.clear();
    if (ARange.IsInvalidOrEmpty() || !M.Paragraph_CheckIndex(ARange)) return false;
    // Used again for each paragraph: CanChangeParagraphOptions_Range clears it at its start, so no
    // item is added twice.
    TVek4ABCTextReplaceItems One;
    // The end index is inclusive, so a range of 3 paragraphs starting at 2 visits 2, 3 and 4.
    for (int32_t P = ARange.StartIndex; P <= ARange.GetEndIndex(); ++P) {
        TrecVek4SymbolReturnPrivateOptions Options = M.Paragraph_GetPrivateOptions(P);
        AChange(Options);
        // All or nothing: one refused paragraph empties the whole plan, so a range is never left
        // half changed.
        if (!CanChangeParagraphOptions_Range(M, TKtRange::Create(P, 1), Options, One)) {
            Items.clear();
            return false;
        }
        ABC_TextReplaceItems_AddArray(Items, One);
    }
    return true;
}

// A selection form: no highlight, the selection's paragraphs, the cleared selection.
template <typename TRangePlanner>
bool OfSelection(const TVek4SimpleBuffer &M, TVek4ABCTextReplaceItems &Items, TrecVek4Selection &NewSelection,
                 TRangePlanner &&APlanner) {
    // Cleared before the highlight test, so that a refusal for a highlighted symbol does not hand
    // back an earlier plan.
    Items.clear();
    if (!M.Highlight_IsEmpty()) return false;
    if (!APlanner(M.Selection_GetParagraphRange(), Items)) return false;
    // Set only after the planner agrees; on a refusal NewSelection keeps whatever the caller had
    // in it.
    NewSelection = M.Selection_GetNewSelectionForClear();
    return true;
}
} // namespace

// Both limits of the indent are inclusive: with a layout 180 wide, 180 passes and 180.5 does not.
// The gap has no upper limit, so its finite test is what keeps out an infinite value. The width is
// read from DocOptions at each call, so an indent may become invalid when the layout narrows.
bool ParagraphOptions_IsValid(const TrecVek4SymbolReturnPrivateOptions &AOptions) {
    return std::isfinite(AOptions.IndentValue) && AOptions.IndentValue >= 0 &&
           AOptions.IndentValue <= DocOptions().GetLayoutWidth() && std::isfinite(AOptions.ParagraphGapCoef) &&
           AOptions.ParagraphGapCoef >= 0;
}

bool CanChangeParagraphOptions_Range(const TVek4SimpleBuffer &Model, const TKtRange &AParagraphIndexRange,
                                     const TrecVek4SymbolReturnPrivateOptions &NewValue,
                                     TVek4ABCTextReplaceItems &TextReplaceItems) {
    Plan_Clear(TextReplaceItems);
    if (AParagraphIndexRange.IsInvalidOrEmpty() || !Model.Paragraph_CheckIndex(AParagraphIndexRange) ||
        !ParagraphOptions_IsValid(NewValue))
        return false;
    // The range and the options are checked once before the loop. From here on a paragraph can
    // only be skipped, which does not refuse the others.
    for (int32_t P = AParagraphIndexRange.StartIndex; P <= AParagraphIndexRange.GetEndIndex(); ++P) {
        const int32_t Last = Model.Paragraph_GetLastBasicIndex(P);
        // A paragraph with no valid last symbol has neither a Return to rewrite nor a place to
        // insert one after.
        if (!Model.Basic_CheckIndex(Last)) continue;
        TrecVek4ABCTextReplaceItem Item;
        if (Model.Basic_IsReturn(Last)) {
            // The Return keeps its style and control options; only the paragraph's options change.
            TrecVek4SymbolReturn Rec =
                static_cast<const TVek4SymbolReturn *>(Model.Basic_GetSymbol(Last))->SymbolRec;
            // Rec is a copy of the symbol's record, so the model's own Return keeps its options
            // until the plan is applied.
            Rec.PrivateOptions = NewValue;
            const TKtRange R = Model.GetABCTextRangeFromBasicIndex(Last, true);
            if (R.IsInvalidOrEmpty()) continue;
            Item.Initialize(R, Rec.ToABCText(false));
        } else {
            // The score's last paragraph may end without a Return: one is written after its last symbol.
            TrecVek4SymbolReturn Rec;
            Rec.PrivateOptions = NewValue;
            const TKtRange R = Model.GetABCTextRangeFromBasicIndex(Last, true);
            if (R.IsInvalidOrEmpty()) continue;
            // The end index is the last character of the symbol, so the insertion goes one past
            // it: a symbol on characters 10 to 14 gets its Return at 15.
            Item.InitializeForInsert(R.GetEndIndex() + 1, Rec.ToABCText(true));
        }
        ABC_TextReplaceItems_Add(TextReplaceItems, Item);
    }
    // True means that the range and the options were accepted. Skipped paragraphs add no item, so
    // the plan may hold fewer items than the range has paragraphs.
    return true;
}

bool CanChangeParagraphOptions_Selection(const TVek4SimpleBuffer &Model,
                                         const TrecVek4SymbolReturnPrivateOptions &NewValue,
                                         TVek4ABCTextReplaceItems &TextReplaceItems,
                                         TrecVek4Selection &NewSelection) {
    // OfSelection finds the paragraphs and checks the highlight; the lambda only adds NewValue to
    // the call.
    return OfSelection(Model, TextReplaceItems, NewSelection,
                       [&](const TKtRange &R, TVek4ABCTextReplaceItems &Items) {
                           return CanChangeParagraphOptions_Range(Model, R, NewValue, Items);
                       });
}

bool CanChangeParagraphOptions_JustifyHorz_Range(const TVek4SimpleBuffer &Model,
                                                 const TKtRange &AParagraphIndexRange, bool NewValue,
                                                 TVek4ABCTextReplaceItems &TextReplaceItems) {
    // Only the one flag changes, but each paragraph's options are then checked as a whole. A
    // paragraph whose own indent is already wider than the layout therefore refuses the whole
    // range.
    return EachParagraph(Model, AParagraphIndexRange, TextReplaceItems,
                         [NewValue](TrecVek4SymbolReturnPrivateOptions &O) { O.bJustifyHorz = NewValue; });
}

bool CanChangeParagraphOptions_JustifyHorz_Selection(const TVek4SimpleBuffer &Model, bool NewValue,
                                                     TVek4ABCTextReplaceItems &TextReplaceItems,
                                                     TrecVek4Selection &NewSelection) {
    return OfSelection(Model, TextReplaceItems, NewSelection,
                       [&](const TKtRange &R, TVek4ABCTextReplaceItems &Items) {
                           return CanChangeParagraphOptions_JustifyHorz_Range(Model, R, NewValue, Items);
                       });
}

bool System_CanChangeParagraphOptions_Indent_Range(const TVek4SimpleBuffer &Model,
                                                   const TKtRange &AParagraphIndexRange,
                                                   TVek4ABCTextReplaceItems &TextReplaceItems, float NewValue) {
    // NewValue is not tested here: a negative, non-finite or too wide indent is refused at the
    // first paragraph and empties the plan.
    return EachParagraph(Model, AParagraphIndexRange, TextReplaceItems,
                         [NewValue](TrecVek4SymbolReturnPrivateOptions &O) { O.IndentValue = NewValue; });
}

bool CanRemoveParagraphIndent_Range(const TVek4SimpleBuffer &Model, const TKtRange &AParagraphIndexRange,
                                    TVek4ABCTextReplaceItems &TextReplaceItems) {
    return System_CanChangeParagraphOptions_Indent_Range(Model, AParagraphIndexRange, TextReplaceItems, 0);
}

bool CanRemoveParagraphIndent_Selection(const TVek4SimpleBuffer &Model, TVek4ABCTextReplaceItems &TextReplaceItems,
                                        TrecVek4Selection &NewSelection) {
    return OfSelection(Model, TextReplaceItems, NewSelection,
                       [&](const TKtRange &R, TVek4ABCTextReplaceItems &Items) {
                           return CanRemoveParagraphIndent_Range(Model, R, Items);
                       });
}

bool CanAdjustParagraphGap_Caret(const TVek4SimpleBuffer &Model, bool bDecrease, bool bAutoAddReturn,
                                 TVek4ABCTextReplaceItems &TextReplaceItems) {
    Plan_Clear(TextReplaceItems);
    const int32_t P = Model.GetParagraphIndexOfCaret();
    if (!Model.Paragraph_CheckIndex(P)) return false;
    // Without this test the range planner would insert a Return for a paragraph that has none,
    // which the caller has not allowed.
    if (!bAutoAddReturn && !Model.Basic_IsReturn(Model.Paragraph_GetLastBasicIndex(P))) return false;
    TrecVek4SymbolReturnPrivateOptions Options = Model.Paragraph_GetPrivateOptions(P);
    // From 0.5 a decrease gives 0, which is accepted. From 0.25 it gives -0.25, which the options
    // check in the last call refuses.
    Options.ParagraphGapCoef += bDecrease ? -ParagraphGapStep : ParagraphGapStep;
    // A gap a little below 0 is rounding left by earlier steps: it stops at 0.
    if (Options.ParagraphGapCoef < 0 && Options.ParagraphGapCoef > -0.005f) Options.ParagraphGapCoef = 0;
    return CanChangeParagraphOptions_Range(Model, TKtRange::Create(P, 1), Options, TextReplaceItems);
}

bool CanAdjustParagraphIndent_Grid_Selection(const TVek4SimpleBuffer &Model, bool bDecrease,
                                             TVek4ABCTextReplaceItems &TextReplaceItems,
                                             TrecVek4Selection &NewSelection) {
    Plan_Clear(TextReplaceItems);
    const float G = DocOptions_GetScaledDigitWidth();
    // G is a divisor below. Written as a negated comparison, the test also refuses a grid width
    // that is not a number.
    if (!Model.Highlight_IsEmpty() || !(G > 0)) return false;
    const TKtRange Range = Model.Selection_GetParagraphRange();
    if (Range.IsInvalidOrEmpty() || !Model.Paragraph_CheckIndex(Range)) return false;
    // The tolerance turned from millimetres into grid steps, because it is compared with Steps:
    // with G = 2 it is 0.005 of a step.
    const float Eps = IndentTolerance / G;
    bool bChanged = false;
    TVek4ABCTextReplaceItems One;
    for (int32_t P = Range.StartIndex; P <= Range.GetEndIndex(); ++P) {
        TrecVek4SymbolReturnPrivateOptions Options = Model.Paragraph_GetPrivateOptions(P);
        const float Steps = Options.IndentValue / G;
        // With G = 2 an indent of 5 is 2.5 steps: a decrease gives 4 and an increase 6. Eps keeps
        // a rounded indent from moving only to its own grid point. With G = 3.333 and a stored
        // 3.33, Steps is 0.9991, which with Eps counts as 1, so an increase goes on to 6.666 and
        // not to 3.333.
        const float NewIndent = bDecrease ? std::max(0.0f, (std::ceil(Steps - Eps) - 1) * G)
                                          : (std::floor(Steps + Eps) + 1) * G;
        // Catches a decrease at indent 0, which max holds at 0: that paragraph gets no item.
        if (std::fabs(NewIndent - Options.IndentValue) < IndentTolerance) continue;
        // Rounded to the hundredths that the text keeps, so 6.666 becomes 6.67.
        Options.IndentValue = std::round(NewIndent * 100) / 100;
        // A refused paragraph, such as one whose next step is wider than the layout, is passed
        // over while the others still move. EachParagraph would drop the whole plan instead.
        if (!CanChangeParagraphOptions_Range(Model, TKtRange::Create(P, 1), Options, One)) continue;
        ABC_TextReplaceItems_AddArray(TextReplaceItems, One);
        bChanged = true;
    }
    if (!bChanged) return false;
    NewSelection = Model.Selection_Get();
    return true;
}

bool System_CanUpdateLineGap_FromSystemLineIndex(const TVek4SimpleBuffer &Model, int32_t ASystemLineIndex,
                                                 TVek4ABCTextReplaceItems &TextReplaceItems) {
    Plan_Clear(TextReplaceItems);
    if (!Model.System_CheckLineIndex(ASystemLineIndex)) return false;
    const TrecVek4SystemLineInfoItem *S = Model.System_GetLineInfoPtr(ASystemLineIndex);
    if (!S || !S->IsMultiParts()) return false;
    TVek4ABCTextReplaceItems One;
    // Every line of the system up to its last part: empty lines between parts close up as well.
    const int32_t LastLine = S->GetLineIndex(S->GetPartsCount() - 1);
    for (int32_t L = S->LineIndexRange.StartIndex; L < LastLine; ++L) {
        // The gap belongs to a paragraph, not to a line, so a line in the middle of a paragraph
        // has nothing to set.
        if (!Model.Line_IsParagraphEnd(L)) continue;
        const int32_t P = Model.GetParagraphIndexFromLineIndex(L);
        TrecVek4SymbolReturnPrivateOptions Options = Model.Paragraph_GetPrivateOptions(P);
        // Gaps within 0.005 of the target count as equal: 0.503 is left alone and 0.6 becomes 0.5.
        // This keeps paragraphs that need no change out of the plan.
        if (std::fabs(Options.ParagraphGapCoef - SystemPartGapCoef) < 0.005f) continue;
        Options.ParagraphGapCoef = SystemPartGapCoef;
        if (!CanChangeParagraphOptions_Range(Model, TKtRange::Create(P, 1), Options, One)) continue;
        ABC_TextReplaceItems_AddArray(TextReplaceItems, One);
    }
    // An empty plan is reported as a refusal, so true means that there is at least one item to
    // apply.
    return !TextReplaceItems.empty();
}
