// Registry rows of the planners that add ready-made attachments. Offsets are given in hundredths of a
// digit size, lengths and angles in tenths; a sign is its character code.

#include "Vek4.Edit.PlannerRegistry.Rows.h"
#include "Vek4.Buffer.SimpleBuffer.AttachAddPlanners.h"
#include "Vek4.Buffer.SimpleBuffer.PaletteAdd.h"

namespace {
using namespace PlannerRows;

// Turns integer arguments into calls of the planners that add ready-made attachments to a buffer.
// A row pairs a name with an argument hint, an argument count and a lambda that scales or casts
// the integers before calling one planner. Planners that fill one item go through PlanItem and
// those that fill a list through PlanList. Those that also answer a highlight go through
// WithHighlight, which lets them write straight into the result.
TrecVek4PlanResult WithHighlight(bool (*ACall)(TVek4SimpleBuffer &, TArgs, TVek4ABCTextReplaceItems &,
                                               TrecVek4Highlight &),
                                 TVek4SimpleBuffer &M, TArgs A) {
    TrecVek4PlanResult R;
    R.bWithHighlight = true;
    R.bResult = ACall(M, A, R.TextReplaceItems, R.NewHighlight);
    return R;
}

// The count has to match the hint and cover the highest index the lambda reads; the line symbol
// row reads A[0] to A[7] and so declares 8.
const TrecVek4PlannerEntry Rows[] = {
    {"CanHideAndAddExtendSymbol", "basic-index char x/100 y/100", 4,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanList([&](TVek4ABCTextReplaceItems &Items) {
             // Dividing by 100.0f keeps the fraction: 250 becomes 2.5, and 50 becomes 0.5 where
             // integer division would give 0.
             return CanHideAndAddExtendSymbol(M, A[0], Items, char16_t(A[1]), A[2] / 100.0f, A[3] / 100.0f, 1,
                                              1, TVek4AttachmentsOcupyTypes());
         });
     }},
    {"CanHideAndAddExtendSymbol_Highlight", "char x/100 y/100", 3,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return WithHighlight(
             [](TVek4SimpleBuffer &B, TArgs X, TVek4ABCTextReplaceItems &Items, TrecVek4Highlight &H) {
                 // This inner lambda captures nothing, because WithHighlight takes a plain
                 // function pointer. The buffer and the arguments therefore travel through
                 // WithHighlight and come back as B and X.
                 return CanHideAndAddExtendSymbol_Highlight(B, Items, H, char16_t(X[0]), X[1] / 100.0f,
                                                            X[2] / 100.0f, 1, 1,
                                                            TVek4AttachmentsOcupyTypes());
             },
             M, A);
     }},
    {"GeneralLineSymbol_CanAdd_BasicIndex",
     "basic-index type length/10 text-pos down(0|1) angle/10 x/100 y/100", 8,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanItem([&](TrecVek4ABCTextReplaceItem &I) {
             // Length and angle are tenths while the offsets are hundredths, so 125 in A[2] is
             // 12.5 but 125 in A[6] is 1.25.
             return GeneralLineSymbol_CanAdd_BasicIndex(M, A[0], TVek4GeneralLineType(A[1]), A[2] / 10.0f,
                                                        QString(), TVek4FangZiTextPos(A[3]), A[4] != 0,
                                                        A[5] / 10.0f, A[6] / 100.0f, A[7] / 100.0f, I);
         });
     }},
    {"CanAddVertWaveline", "basic-index", 1,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanItem([&](TrecVek4ABCTextReplaceItem &I) { return CanAddVertWaveline(M, A[0], I); });
     }},
    {"CanAddVertWaveline_Highlight", "", 0,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return WithHighlight(
             [](TVek4SimpleBuffer &B, TArgs, TVek4ABCTextReplaceItems &Items, TrecVek4Highlight &H) {
                 TrecVek4ABCTextReplaceItem I;
                 const bool bResult = CanAddVertWaveline_Highlight(B, I, H);
                 // The planner fills a single item while WithHighlight expects a list, so the item
                 // is added once the call has filled it, whatever the planner answered.
                 ABC_TextReplaceItems_Add(Items, I);
                 return bResult;
             },
             M, A);
     }},
    {"CanAddVerLline", "basic-index x/100 y/100 length/10", 4,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanItem([&](TrecVek4ABCTextReplaceItem &I) {
             return CanAddVerLline(M, A[0], TGPPointF(A[1] / 100.0, A[2] / 100.0), A[3] / 10.0f, I);
         });
     }},
    {"CanAddAttachExtendSymbol_Highlight", "char", 1,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return WithHighlight(
             [](TVek4SimpleBuffer &B, TArgs X, TVek4ABCTextReplaceItems &Items, TrecVek4Highlight &H) {
                 TrecVek4ABCTextReplaceItem I;
                 const bool bResult = CanAddAttachExtendSymbol_Highlight(B, char16_t(X[0]), I, H);
                 ABC_TextReplaceItems_Add(Items, I);
                 return bResult;
             },
             M, A);
     }},
    {"CanAddAttachTextChar_Highlight", "char font-page(0|1)", 2,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return WithHighlight(
             [](TVek4SimpleBuffer &B, TArgs X, TVek4ABCTextReplaceItems &Items, TrecVek4Highlight &H) {
                 TrecVek4ABCTextReplaceItem I;
                 // Zero picks fuAttachText3 and any other number fuAttachText4, so 2 acts like 1.
                 const bool bResult = CanAddAttachTextChar_Highlight(
                     B, char16_t(X[0]), X[1] == 0 ? fuAttachText3 : fuAttachText4, I, H);
                 ABC_TextReplaceItems_Add(Items, I);
                 return bResult;
             },
             M, A);
     }},
};
} // namespace

// The span points at the static table above, and its length follows the array, so a new row needs
// no change here.
std::span<const TrecVek4PlannerEntry> Edit_Planners_AttachAdd() {
    return Rows;
}
