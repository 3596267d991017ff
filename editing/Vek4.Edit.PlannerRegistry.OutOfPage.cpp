// Registry rows of the repairs of symbols off the paper. The count each planner gives is not part of
// the row's answer: the replacements tell the same.

#include "Vek4.Edit.PlannerRegistry.Rows.h"

#include "Vek4.Buffer.SimpleBuffer.OutOfPage.h"

namespace {
using namespace PlannerRows;

// A planner of the whole document answering a list and a count.
template <bool (*APlanner)(const TVek4SimpleBuffer &, TVek4ABCTextReplaceItems &, int32_t &)>
TrecVek4PlanResult WholeDocument(TVek4SimpleBuffer &M, TArgs) {
    int32_t Count = 0;
    return PlanList([&](TVek4ABCTextReplaceItems &Items) { return APlanner(M, Items, Count); });
}

const TrecVek4PlannerEntry Rows[] = {
    {"_CanMoveAttachmentsSymbolToPageLeftTop", "attach-index", 1,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanItem([&](TrecVek4ABCTextReplaceItem &I) {
             return _CanMoveAttachmentsSymbolToPageLeftTop(M, A[0], I);
         });
     }},
    {"CanMoveAllAttachmentsSymbolOutOfPageToPageLeftTop", "", 0,
     &WholeDocument<&CanMoveAllAttachmentsSymbolOutOfPageToPageLeftTop>},
    {"CanCleanupOutOfPage_Attachments", "", 0, &WholeDocument<&CanCleanupOutOfPage_Attachments>},
    {"_CanMovePageSymbolToPageLeftTop_ForOutOfPage", "page-symbol-index", 1,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanItem([&](TrecVek4ABCTextReplaceItem &I) {
             return _CanMovePageSymbolToPageLeftTop_ForOutOfPage(M, A[0], I);
         });
     }},
    {"CanMoveAllPageSymbolOutOfPageToPageLeftTop", "", 0,
     &WholeDocument<&CanMoveAllPageSymbolOutOfPageToPageLeftTop>},
    {"CanCleanupOutOfPage_Page", "", 0, &WholeDocument<&CanCleanupOutOfPage_Page>},
    {"CanMoveAllSymbolOutOfPageToPageLeftTop", "", 0,
     &WholeDocument<&CanMoveAllSymbolOutOfPageToPageLeftTop>},
    {"CanCleanupOutOfPage_All", "", 0, &WholeDocument<&CanCleanupOutOfPage_All>},
};
} // namespace

std::span<const TrecVek4PlannerEntry> Edit_Planners_OutOfPage() {
    return Rows;
}
