#include "Vek4.Buffer.SimpleBuffer.Anchors.h"

#include "Vek4.ABC.Buffer.h"
#include "Vek4.ABC.DataToText.h"
#include "Vek4.Buffer.SimpleBuffer.EditProtocol.h"
#include "Vek4.Buffer.SimpleBuffer.h"

#include <unordered_set>

std::vector<std::pair<int32_t, int32_t>> _Attachments_GetAnchoredItems(const TVek4SimpleBuffer &Model) {
    std::vector<std::pair<int32_t, int32_t>> Result;
    // An item drawn in pieces (wrapped over lines) must be rewritten once: two edits of one anchor
    // token would overlap. Every edit of basic symbols walks the whole attach buffer here, so the test
    // per symbol stays plain.
    const size_t ItemCount = Model.GetABCBuffer().Section_Attachments.Buffer.size();
    std::vector<bool> SeenItem(ItemCount, false);
    std::unordered_set<int32_t> SeenOther; // item indexes outside the section, should any be
    for (int32_t a = 0; a < Model.Attach_GetCount(); ++a) {
        const TVek4Symbol *S = Model.Attach_GetSymbol(a);
        if (!S || !S->IsAttachments()) continue;
        const int32_t Item = S->CalcInfo.SymbolABCTextInfo.SectionAttachments_BufferIndex();
        if (Item >= 0 && size_t(Item) < ItemCount) {
            if (SeenItem[size_t(Item)]) continue;
            SeenItem[size_t(Item)] = true;
        } else if (!SeenOther.insert(Item).second) {
            continue;
        }
        Result.emplace_back(a, Model.Attach_GetBasicIndex(a));
    }
    return Result;
}

bool Attachments_CanChangeHorzLocation(const TVek4SimpleBuffer &Model, int32_t AAttachIndex,
                                       const TrecVek4HorzLocation &NewValue,
                                       TrecVek4ABCTextReplaceItem &TextReplaceItem) {
    Plan_Clear(TextReplaceItem);
    if (!Model.Attach_IsAttachments(AAttachIndex) || !NewValue.IsValid()) return false;
    const TKtRange R = Model.GetABCTextRangeFromAttachmentsSymbolAndTokenType(
        Model.Attach_GetSymbol(AAttachIndex), ttHorzLocation);
    const QString Text = NewValue.ToABCText();
    if (R.IsInvalidOrEmpty() || Text.isEmpty()) return false;
    TextReplaceItem.Initialize(R, Text);
    return true;
}

bool Attachments_CanSetOffsetCoef(const TVek4SimpleBuffer &Model, int32_t AAttachIndex,
                                  const QPointF &NewOffsetCoef, TrecVek4ABCTextReplaceItem &TextReplaceItem) {
    Plan_Clear(TextReplaceItem);
    if (!Model.Attach_IsAttachments(AAttachIndex)) return false;
    const TKtRange R = Model.GetABCTextRangeFromAttachmentsSymbolAndTokenType(
        Model.Attach_GetSymbol(AAttachIndex), ttOffset);
    if (R.IsInvalidOrEmpty()) return false;
    TextReplaceItem.Initialize(R, DataToText_PointF(NewOffsetCoef));
    return true;
}

bool Attachments_CanChangeOffsetCoef(const TVek4SimpleBuffer &Model, int32_t AAttachIndex,
                                     const QPointF &Delta_OffsetCoef,
                                     TrecVek4ABCTextReplaceItem &TextReplaceItem) {
    Plan_Clear(TextReplaceItem);
    const TrecVek4SectiontItemWithParseInfo_Attachments *Item =
        Model.Attachments_GetItemPtr_FromAttachIndex(AAttachIndex);
    if (!Item) return false;
    return Attachments_CanSetOffsetCoef(Model, AAttachIndex, Item->Value.Header.OffsetCoef + Delta_OffsetCoef,
                                        TextReplaceItem);
}

bool Attachments_CanDelete_FromAttachIndex(const TVek4SimpleBuffer &Model, int32_t AAttachIndex,
                                           TrecVek4ABCTextReplaceItem &TextReplaceItem) {
    Plan_Clear(TextReplaceItem);
    // Other attach symbols are written inside the voice or the words; their text is not a line to delete.
    if (!Model.Attach_IsAttachments(AAttachIndex)) return false;
    const TKtRange R = Model.GetABCTextRangeFromAttachIndex(AAttachIndex, TGPPointF(0, 0));
    if (R.IsInvalidOrEmpty()) return false;
    TextReplaceItem.InitializeForDelete(R);
    return true;
}

bool Attachments_CanDelete_FromAttachmentsIndex(const TVek4SimpleBuffer &Model, int32_t AAttachmentsIndex,
                                                TrecVek4ABCTextReplaceItem &TextReplaceItem) {
    Plan_Clear(TextReplaceItem);
    const auto &Items = Model.GetABCBuffer().Section_Attachments.Buffer;
    if (AAttachmentsIndex < 0 || AAttachmentsIndex >= static_cast<int32_t>(Items.size())) return false;
    const TKtRange R = Items[size_t(AAttachmentsIndex)].ParseInfo.ABCTextRange;
    if (R.IsInvalidOrEmpty()) return false;
    TextReplaceItem.InitializeForDelete(R);
    return true;
}

bool Attachments_CanInsertBasicSymbol(const TVek4SimpleBuffer &Model, int32_t from, int32_t SymbolCount,
                                      TVek4ABCTextReplaceItems &TextReplaceItems) {
    Plan_Clear(TextReplaceItems);
    if (SymbolCount == 0) return false;
    for (const auto &[AttachIndex, BasicIndex] : _Attachments_GetAnchoredItems(Model)) {
        if (BasicIndex < 0 || BasicIndex < from) continue;
        // An anchor moved before the first symbol or past the last index there can be: no such insertion.
        const int64_t NewIndex = int64_t(BasicIndex) + SymbolCount;
        if (NewIndex < 0 || NewIndex > INT32_MAX) {
            Plan_Clear(TextReplaceItems);
            return false;
        }
        TrecVek4HorzLocation Location;
        Location.InitializeToAbsLocate_BasicIndex(int32_t(NewIndex));
        TrecVek4ABCTextReplaceItem Item;
        if (Attachments_CanChangeHorzLocation(Model, AttachIndex, Location, Item))
            ABC_TextReplaceItems_Add(TextReplaceItems, Item);
    }
    return !TextReplaceItems.empty();
}

bool Attachments_CanDeleteBasicSymbol(const TVek4SimpleBuffer &Model, int32_t from, int32_t count,
                                      TVek4ABCTextReplaceItems &TextReplaceItems) {
    Plan_Clear(TextReplaceItems);
    // No more symbols go than there are.
    if (count <= 0 || count > Model.Basic_GetCount()) return false;
    for (const auto &[AttachIndex, BasicIndex] : _Attachments_GetAnchoredItems(Model)) {
        if (BasicIndex < 0 || BasicIndex < from) continue;
        TrecVek4ABCTextReplaceItem Item;
        if (int64_t(BasicIndex) < int64_t(from) + count) {
            Attachments_CanDelete_FromAttachIndex(Model, AttachIndex, Item);
        } else {
            TrecVek4HorzLocation Location;
            Location.InitializeToAbsLocate_BasicIndex(BasicIndex - count);
            Attachments_CanChangeHorzLocation(Model, AttachIndex, Location, Item);
        }
        ABC_TextReplaceItems_Add(TextReplaceItems, Item);
    }
    return !TextReplaceItems.empty();
}
