// Registry rows of the document-option presets and size steps.

#include "Vek4.Edit.PlannerRegistry.Rows.h"

#include "Vek4.Buffer.SimpleBuffer.DocOptionPlanners.h"

namespace {
using namespace PlannerRows;

const TrecVek4PlannerEntry Rows[] = {
    {"Options_SetHorzSpacingFavorite", "favorite(0-6)", 1,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanList([&](TVek4ABCTextReplaceItems &I) {
             // The range is tested before the cast, and && stops there: 7 or -1 answers False
             // without the planner being called, so no value outside the enumeration reaches it.
             return A[0] >= hsfVeryNarrow && A[0] <= hsfSameGap &&
                    CanSetHorzSpacingFavorite(M, TVek4HorzSpacingFavorites(A[0]), I);
         });
     }},
    {"Options_SetVertSpacingFavorite", "favorite(0-2)", 1,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanList([&](TVek4ABCTextReplaceItems &I) {
             // Same guard for the shorter vertical range; here 3 is already refused.
             return A[0] >= vsfNarrow && A[0] <= vsfWidely &&
                    CanSetVertSpacingFavorite(M, TVek4VertSpacingFavorites(A[0]), I);
         });
     }},
    {"Options_ZoomFontSize_Note", "narrow(0/1) lock-pos(0/1)", 2,
     [](TVek4SimpleBuffer &M, TArgs A) {
         // Any nonzero argument counts as true, so 2 acts like 1.
         return PlanList(
             [&](TVek4ABCTextReplaceItems &I) { return CanZoomFontSize_Note(M, A[0] != 0, A[1] != 0, I); });
     }},
    {"CanQuickAdjustHorzSpacing", "narrow(0/1) fine(0/1)", 2,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanList(
             [&](TVek4ABCTextReplaceItems &I) { return CanQuickAdjustHorzSpacing(M, A[0] != 0, A[1] != 0, I); });
     }},
    {"CanQuickAdjustVertSpacing", "narrow(0/1)", 1,
     [](TVek4SimpleBuffer &M, TArgs A) {
         // Takes the direction alone; the horizontal row above also has a fine step in A[1].
         return PlanList([&](TVek4ABCTextReplaceItems &I) { return CanQuickAdjustVertSpacing(M, A[0] != 0, I); });
     }},
};
} // namespace

// The span refers to the static table and remains valid while the program runs.
std::span<const TrecVek4PlannerEntry> Edit_Planners_DocOptions() {
    return Rows;
}
