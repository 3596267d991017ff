// Registry rows of the too-far check, section clearing and long rests. A long rest's text is its count
// of measures, given as an integer; lengths in tenths of a millimetre, offsets in hundredths of a digit
// size; sections by ordinal (0 ".Options" .. 6 ".Page").

#include "Vek4.Edit.PlannerRegistry.Rows.h"

#include "Vek4.ABC.Buffer.h"
#include "Vek4.Buffer.SimpleBuffer.AttachCheck.h"
#include "Vek4.Buffer.SimpleBuffer.AttachmentsBatch.h"
#include "Vek4.Buffer.SimpleBuffer.ClearSections.h"
#include "Vek4.Buffer.SimpleBuffer.LongRest.h"

namespace {
using namespace PlannerRows;

QString CountArg(TArgs A, size_t AIndex) {
    return QString::number(A[AIndex]);
}

const TrecVek4PlannerEntry Rows[] = {
    // The batch tool's request on the selection: the kinds as bits, the request by ordinal, and its value in
    // hundredths (a place or a scale) or as an ARGB colour (0 automatic).
    {"CanProcessAttachments", "objects(bits) request(0..10) value", 3,
     [](TVek4SimpleBuffer &M, TArgs A) {
         TrecVek5AttachmentsOperation Op;
         Op.Objects = TVek5AttachmentsOperationObjectSet(A[0]);
         Op.AType = TVek5AttachmentsOperationType(A[1]);
         if (Op.AType == aotSetColor)
             Op.Data.SetValue_Color(uint32_t(A[2]));
         else
             Op.Data.SetValue_Single(A[2] / 100.0f);
         return PlanList(
             [&](TVek4ABCTextReplaceItems &Items) { return CanProcessAttachments(M, Op, Items); });
     }},
    {"CheckAllAttachments_TooFar_2", "", 0,
     [](TVek4SimpleBuffer &M, TArgs) {
         int32_t TooFar = 0, Checked = 0;
         return PlanList([&](TVek4ABCTextReplaceItems &Items) {
             return CheckAllAttachments_TooFar_2(M, TooFar, Checked, Items);
         });
     }},
    {"CanClearSection", "section(0..6)", 1,
     [](TVek4SimpleBuffer &M, TArgs A) {
         if (A[0] < 0 || A[0] >= ABCSection_Count) return TrecVek4PlanResult();
         return PlanItem(
             [&](TrecVek4ABCTextReplaceItem &I) { return CanClearSection(M, TVek4ABCSectionType(A[0]), I); });
     }},
    {"CanClearSections_ForMakeTemplate", "", 0,
     [](TVek4SimpleBuffer &M, TArgs) {
         return PlanList(
             [&](TVek4ABCTextReplaceItems &Items) { return CanClearSections_ForMakeTemplate(M, Items); });
     }},
    {"CanClearSection_Page", "", 0,
     [](TVek4SimpleBuffer &M, TArgs) {
         return PlanItem([&](TrecVek4ABCTextReplaceItem &I) { return CanClearSection_Page(M, I); });
     }},
    {"LongRest_CanAdd_NewMethod_2", "basic-index length/10 count x/100 y/100", 5,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanList([&](TVek4ABCTextReplaceItems &Items) {
             return LongRest_CanAdd_NewMethod_2(M, A[0], A[1] / 10.0f, CountArg(A, 2), A[3] / 100.0f,
                                                A[4] / 100.0f, Items);
         });
     }},
    {"LongRest_CanAdd_Range_2", "first last count", 3,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanList([&](TVek4ABCTextReplaceItems &Items) {
             return LongRest_CanAdd_Range_2(M, RangeArg(A), CountArg(A, 2), Items);
         });
     }},
    {"LongRest_CanAdd_BasicIndex", "basic-index count", 2,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanList([&](TVek4ABCTextReplaceItems &Items) {
             return LongRest_CanAdd_BasicIndex(M, A[0], CountArg(A, 1), Items);
         });
     }},
    {"LongRest_CanAdd_CaretOrSelection", "count", 1,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanWithSelection([&](TVek4ABCTextReplaceItems &Items, TrecVek4Selection &S) {
             return LongRest_CanAdd_CaretOrSelection(M, CountArg(A, 0), Items, S);
         });
     }},
};
} // namespace

std::span<const TrecVek4PlannerEntry> Edit_Planners_AttachChecks() {
    return Rows;
}
