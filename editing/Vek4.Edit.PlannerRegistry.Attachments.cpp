// Registry rows of the attachment planners. A new item is a plain text "x" at offset (0, -2.5); offsets
// are given in hundredths of a digit size; edit types by ordinal.

#include "Vek4.Edit.PlannerRegistry.Rows.h"

#include "Vek4.ABC.SectionAttachments.h"
#include "Vek4.Buffer.SimpleBuffer.AttachPlanners.h"

namespace {
using namespace PlannerRows;

// Exposes the planners that edit, move, copy, re-attach and delete attachments as rows driven by
// integers. CoefArg joins two neighbouring arguments into a point, so -50 and 250 become (-0.5,
// 2.5), and a row that uses it has to declare at least First + 2 arguments. Text edits take their
// content from SampleTextItem, since integers cannot carry it. PlanItem and PlanList collect the
// replacements, and the rows that answer a highlight fill the result by hand.
QPointF CoefArg(TArgs A, size_t First) {
    return QPointF(A[First] / 100.0, A[First + 1] / 100.0);
}

// The item is returned by value, so a call gets its own copy and rows cannot affect one another
// through it.
TrecVek4SectionItem_Attachments SampleTextItem() {
    TrecVek4SectionItem_Attachments Item;
    Item.InitializeToText(QStringLiteral("x"), fuAttachText1, 0, -2.5f, 1, 1, TVek4AttachmentsOcupyTypes());
    return Item;
}

const TrecVek4PlannerEntry Rows[] = {
    {"CanEditAttachText", "edit-type basic-index attach-index", 3,
     [](TVek4SimpleBuffer &M, TArgs A) {
         // The sample is built for every edit type, because the planner takes an item even where
         // the type is a removal.
         TrecVek4SectionItem_Attachments Item = SampleTextItem();
         return PlanItem([&](TrecVek4ABCTextReplaceItem &I) {
             return CanEditAttachText(M, TVek4SymbolEditType(A[0]), A[1], A[2], Item, I);
         });
     }},
    {"CanChangeAttachmentsSymbolAttachTo", "attach-index new-basic-index change-pos(0|1) x/100 y/100", 5,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanItem([&](TrecVek4ABCTextReplaceItem &I) {
             // The new offset sits at indexes 3 and 4 and has to be given even when change-pos is
             // 0.
             return CanChangeAttachmentsSymbolAttachTo(M, A[0], A[1], A[2] != 0, CoefArg(A, 3), I);
         });
     }},
    {"CanChangeAttachmentsOffsetCoefX", "attach-index kinds(bits) x/100 delta(0|1)", 4,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanItem([&](TrecVek4ABCTextReplaceItem &I) {
             // A[1] is a set of kinds as bits, so several can be combined in one number. A[3]
             // tells whether x is a change to the present offset or a new value.
             return CanChangeAttachmentsOffsetCoefX(M, A[0], TVek5AttachmentsOperationObjectSet(A[1]),
                                                    A[2] / 100.0f, A[3] != 0, I);
         });
     }},
    {"CanChangeAttachmentsSymbolOffsetCoef", "attach-index x/100 y/100", 3,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanItem([&](TrecVek4ABCTextReplaceItem &I) {
             return CanChangeAttachmentsSymbolOffsetCoef(M, A[0], CoefArg(A, 1), I);
         });
     }},
    {"CanDuplicateAttachmentsSymbol", "attach-index new-basic-index x/100 y/100", 4,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanItem([&](TrecVek4ABCTextReplaceItem &I) {
             return CanDuplicateAttachmentsSymbol(M, A[0], A[1], CoefArg(A, 2), I);
         });
     }},
    {"CanDuplicateAttachmentsSymbol_Highlight", "new-basic-index x/100 y/100", 3,
     [](TVek4SimpleBuffer &M, TArgs A) {
         TrecVek4ABCTextReplaceItem I;
         TrecVek4PlanResult R;
         R.bWithHighlight = true;
         // No attach index is passed, so the source has to come from the buffer. The planner fills
         // both the item and the highlight, and the item joins the list afterwards.
         R.bResult = CanDuplicateAttachmentsSymbol_Highlight(M, A[0], CoefArg(A, 1), I, R.NewHighlight);
         ABC_TextReplaceItems_Add(R.TextReplaceItems, I);
         return R;
     }},
    {"CanChangeAttachTo_ToBestBasicSymbol", "attach-index change-pos(0|1) x/100 y/100", 4,
     [](TVek4SimpleBuffer &M, TArgs A) {
         // NewOwner is an output the planner requires; it starts at -1 and is not carried into the
         // result.
         int32_t NewOwner = -1;
         return PlanItem([&](TrecVek4ABCTextReplaceItem &I) {
             return CanChangeAttachTo_ToBestBasicSymbol(M, A[0], A[1] != 0, CoefArg(A, 2), NewOwner, I);
         });
     }},
    {"AttachmentsOfSingleBasicSymbol_CanMove", "basic-index dx/100 dy/100", 3,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanList([&](TVek4ABCTextReplaceItems &Items) {
             // The two values are a shift, not a new place, and apply to the attachments of the
             // one symbol A[0].
             return AttachmentsOfSingleBasicSymbol_CanMove(M, A[0], CoefArg(A, 1), Items);
         });
     }},
    {"AttachmentsOfSingleBasicSymbol_CanRemove", "basic-index", 1,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanList([&](TVek4ABCTextReplaceItems &Items) {
             return AttachmentsOfSingleBasicSymbol_CanRemove(M, A[0], Items);
         });
     }},
    {"CanDeleteAttachSymbol", "attach-index", 1,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanList(
             [&](TVek4ABCTextReplaceItems &Items) { return CanDeleteAttachSymbol(M, A[0], Items); });
     }},
    {"CanDeleteAttachSymbol_Highlight", "", 0,
     [](TVek4SimpleBuffer &M, TArgs) {
         TrecVek4PlanResult R;
         R.bWithHighlight = true;
         // This planner fills a list itself, so unlike the duplicate row above it needs no
         // separate add.
         R.bResult = CanDeleteAttachSymbol_Highlight(M, R.TextReplaceItems, R.NewHighlight);
         return R;
     }},
    {"CanClearSection_Attachments", "", 0,
     [](TVek4SimpleBuffer &M, TArgs) {
         return PlanItem([&](TrecVek4ABCTextReplaceItem &I) { return CanClearSection_Attachments(M, I); });
     }},
};
} // namespace

// The rows are reached from outside through this view; its length comes from the array.
std::span<const TrecVek4PlannerEntry> Edit_Planners_Attachments() {
    return Rows;
}
