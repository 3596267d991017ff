// Registry rows of the page symbol planners. A page position is given as the page index (from 0) and x
// and y in whole millimetres; an edit type as 0 add, 1 change, 2 remove (anything else is passed on as an
// edit type no planner knows). The value of a memo or title block edit is a plain one at the position
// given: the memo reads "memo", the title block is a copy of the page symbol's own item when it is a
// title block and a default title block otherwise.

#include "Vek4.Edit.PlannerRegistry.Rows.h"
#include "Vek4.Buffer.SimpleBuffer.PageSymbols.h"

namespace {
using namespace PlannerRows;

TrecVek4PagePos PagePosArg(TArgs A, size_t First) {
    return TrecVek4PagePos::Create(A[First], QPointF(A[First + 1], A[First + 2]));
}

TVek4SymbolEditType EditTypeArg(int32_t AValue) {
    return AValue >= setAdd && AValue <= setRemove ? TVek4SymbolEditType(AValue) : TVek4SymbolEditType(0xFF);
}

TrecVek4SectionItem_Page MemoArg(TArgs A, size_t First) {
    TrecVek4SectionItem_Page R;
    R.SetToDefaultForMemo();
    R.Header.InitializeToMemo(PagePosArg(A, First));
    R.Memo.PrivateOptions.SetABCText(QStringLiteral("memo"));
    return R;
}

TrecVek4SectionItem_Page TitleBlockArg(const TVek4SimpleBuffer &M, int32_t APageSymbol, TArgs A,
                                       size_t First) {
    TrecVek4SectionItem_Page R;
    R.TitleBlock.SetToDefault();
    const TrecVek4SectionItem_Page *Own = M.GetSectionItemPtr_Page(APageSymbol);
    if (Own && Own->IsTitleBlock()) R = *Own;
    R.Header.InitializeToTitleBlock(PagePosArg(A, First));
    return R;
}

template <typename TCall> TrecVek4PlanResult PlanItemWithHighlight(TCall &&ACall) {
    TrecVek4ABCTextReplaceItem Item;
    TrecVek4PlanResult R;
    R.bWithHighlight = true;
    R.bResult = ACall(Item, R.NewHighlight);
    ABC_TextReplaceItems_Add(R.TextReplaceItems, Item);
    return R;
}

const TrecVek4PlannerEntry Rows[] = {
    {"CanChangePageSymbolLocation", "page-symbol page x y", 4,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanItem([&](TrecVek4ABCTextReplaceItem &I) {
             return CanChangePageSymbolLocation(M, A[0], PagePosArg(A, 1), I);
         });
     }},
    {"CanChangePageSymbolPos", "page-symbol page x y", 4,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanItem([&](TrecVek4ABCTextReplaceItem &I) {
             return CanChangePageSymbolPos(M, A[0], PagePosArg(A, 1), I);
         });
     }},
    {"CanDuplicatePageSymbol", "page-symbol page x y", 4,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanItem([&](TrecVek4ABCTextReplaceItem &I) {
             return CanDuplicatePageSymbol(M, A[0], PagePosArg(A, 1), I);
         });
     }},
    {"CanDuplicatePageSymbol_Highlight", "page x y", 3,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanItemWithHighlight([&](TrecVek4ABCTextReplaceItem &I, TrecVek4Highlight &H) {
             return CanDuplicatePageSymbol_Highlight(M, PagePosArg(A, 0), I, H);
         });
     }},
    {"CanDeletePageSymbol", "page-symbol", 1,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanItem([&](TrecVek4ABCTextReplaceItem &I) { return CanDeletePageSymbol(M, A[0], I); });
     }},
    {"CanDeletePageSymbol_Highlight", "", 0,
     [](TVek4SimpleBuffer &M, TArgs) {
         return PlanItemWithHighlight([&](TrecVek4ABCTextReplaceItem &I, TrecVek4Highlight &H) {
             return CanDeletePageSymbol_Highlight(M, I, H);
         });
     }},
    {"CanEditMemo", "edit-type page-symbol page x y", 5,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanItem([&](TrecVek4ABCTextReplaceItem &I) {
             return CanEditMemo(M, EditTypeArg(A[0]), A[1], MemoArg(A, 2), I);
         });
     }},
    {"CanEditMemo_Highlight", "edit-type page x y", 4,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanItemWithHighlight([&](TrecVek4ABCTextReplaceItem &I, TrecVek4Highlight &H) {
             return CanEditMemo_Highlight(M, EditTypeArg(A[0]), MemoArg(A, 1), I, H);
         });
     }},
    {"CanEditTitleBlockAsPageSymbol", "edit-type page-symbol page x y", 5,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanItem([&](TrecVek4ABCTextReplaceItem &I) {
             return CanEditTitleBlockAsPageSymbol(M, EditTypeArg(A[0]), A[1], TitleBlockArg(M, A[1], A, 2),
                                                  I);
         });
     }},
    {"CanEditTitleBlockAsPageSymbol_Highlight", "edit-type page x y", 4,
     [](TVek4SimpleBuffer &M, TArgs A) {
         return PlanItemWithHighlight([&](TrecVek4ABCTextReplaceItem &I, TrecVek4Highlight &H) {
             return CanEditTitleBlockAsPageSymbol_Highlight(
                 M, EditTypeArg(A[0]), TitleBlockArg(M, M.Highlight_GetPageSymbolIndex(), A, 1), I, H);
         });
     }},
};
} // namespace

std::span<const TrecVek4PlannerEntry> Edit_Planners_PageSymbols() {
    return Rows;
}
