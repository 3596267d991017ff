// Checks over all ".Attachments" items: those that stand too far from their symbol re-anchored to a
// nearer one, and the items within a rectangle dragged on a page counted for the batch tool.

#include "Vek4.Buffer.SimpleBuffer.h"

bool TVek4SimpleBuffer::CheckAllAttachments_TooFar_2(int32_t &ItemsCount_TooFar, int32_t &ItemsCount_Checked,
                                                     TVek4ABCTextReplaceItems &TextReplaceItems) const {
    ItemsCount_TooFar = 0;
    ItemsCount_Checked = 0;
    Plan_Clear(TextReplaceItems);
    bool bAnyTooFar = false;
    for (int32_t a = 0; a < Attach_GetCount(); ++a) {
        if (!Attach_IsAttachments(a)) continue;
        TrecVek4RulesCheckItem_TooFar Found;
        if (!RulesCheck_TooFar_SingleSymbol(a, TGPPointF(0, 0), Found)) continue;
        bAnyTooFar = true;
        ++ItemsCount_TooFar;
        // Only the far items look for a better symbol, so the check stays linear in the usual score.
        int32_t NewOwner = -1;
        TrecVek4ABCTextReplaceItem Item;
        if (!CanChangeAttachTo_ToBestBasicSymbol(a, false, TGPPointF(0, 0), NewOwner, Item)) continue;
        // The item keeps its place on the page, so the new symbol is measured against the same box.
        float Distance = 0;
        if (_RulesCheck_TooFar_BetweenBasicAndAttach(NewOwner, a, TGPPointF(0, 0), Distance)) continue;
        ABC_TextReplaceItems_Add(TextReplaceItems, Item);
        ++ItemsCount_Checked;
    }
    return bAnyTooFar;
}

bool TVek4SimpleBuffer::AttachmentsOperation_SelectingAreaIsNoSymbol(
    const TrecVek4RectAtPage &ASelectingArea) const {
    return !ASelectingArea.IsValid() || !Page_CheckIndex(ASelectingArea.PageIndex);
}

bool TVek4SimpleBuffer::AttachmentsOperation_SymbolWithinSelectingArea(
    int32_t AAttachIndex, const TrecVek4RectAtPage &ASelectingArea) const {
    if (AttachmentsOperation_SelectingAreaIsNoSymbol(ASelectingArea)) return false;
    const TrecVek4RectAtPage B = Attach_GetSymbolBounds_RectAtPage(AAttachIndex);
    return B.PageIndex == ASelectingArea.PageIndex && ASelectingArea.Rect.contains(B.Rect);
}

bool TVek4SimpleBuffer::AttachmentsOperation_GetItemsCount_FromSelectingArea(
    const TrecVek4RectAtPage &ASelectingArea, std::array<int32_t, 5> &Counts) const {
    Counts.fill(0);
    if (AttachmentsOperation_SelectingAreaIsNoSymbol(ASelectingArea)) return false;
    bool bAny = false;
    for (int32_t a = 0; a < Attach_GetCount(); ++a) {
        if (!AttachmentsOperation_SymbolWithinSelectingArea(a, ASelectingArea)) continue;
        // The first kind that matches, in the order of the counts.
        for (size_t k = 0; k < Counts.size(); ++k)
            if (AttachmentsOperation_AttachmentsIsTypeOf(a, TVek5AttachmentsOperationObjectSet(1u << k))) {
                ++Counts[k];
                bAny = true;
                break;
            }
    }
    return bAny;
}
