// Planners of ".Attachments" items: a line added, rewritten or emptied, its header rewritten (re-anchored,
// moved), a copy appended, and any attach symbol's text deleted. Every item read from the page model is
// copied before it is changed.

#include "Vek4.ABC.Buffer.h"
#include "Vek4.ABC.SectionAttachments.h"
#include "Vek4.Buffer.SimpleBuffer.h"
#include "Vek4.Symbol.AttachText.h"

#include <cmath>

namespace {
bool IsFinitePoint(const TGPPointF &P) {
    return std::isfinite(P.x()) && std::isfinite(P.y());
}
} // namespace

// ---------------------------------------------------------------------------------------------------
// Item edits

bool TVek4SimpleBuffer::_CanEditAttachItem(TVek4SectionAttachmentsItemType AKind,
                                           TVek4SymbolEditType AEditType, int32_t ABasicIndex,
                                           int32_t AAttachIndex, TrecVek4SectionItem_Attachments &NewValue,
                                           TrecVek4ABCTextReplaceItem &TextReplaceItem) const {
    Plan_Clear(TextReplaceItem);
    switch (AEditType) {
    case setAdd: {
        if (!Basic_CheckIndex(ABasicIndex) || NewValue.Header.aType != AKind) return false;
        const TrecVek4HorzLocation Location =
            GetAbsHorzLocationFromBasicIndex_BarlineAndNoteOrBasicIndex(ABasicIndex);
        if (!Location.IsValid()) return false;
        if (AKind == satitText && AttachText_PathIsEmpty(NewValue.Text.Text_ABC)) return false;
        if (AKind == satitArc && !Basic_IsNote(ABasicIndex)) return false;
        NewValue.Header.HorzLocation = Location;
        TextReplaceItem = FABCBuffer->SectionAttachments_AddItem(NewValue.ToABCText());
        return !TextReplaceItem.IsInvalid();
    }
    case setChange:
    case setRemove: {
        const TrecVek4SectiontItemWithParseInfo_Attachments *Item =
            Attachments_GetItemPtr_FromAttachIndex(AAttachIndex);
        if (!Item || Item->Value.Header.aType != AKind || NewValue.Header.aType != AKind) return false;
        const TKtRange R = GetABCTextRangeFromAttachIndex(AAttachIndex, TGPPointF(0, 0));
        if (R.IsInvalidOrEmpty()) return false;
        if (AEditType == setChange)
            TextReplaceItem.Initialize(R, NewValue.ToABCText());
        else
            TextReplaceItem.InitializeForDelete(R);
        return true;
    }
    default:
        return false;
    }
}

bool TVek4SimpleBuffer::_CanEditAttachItem_Highlight(TVek4SectionAttachmentsItemType AKind,
                                                     TVek4SymbolEditType AEditType,
                                                     TrecVek4SectionItem_Attachments &NewValue,
                                                     TrecVek4ABCTextReplaceItem &TextReplaceItem,
                                                     TrecVek4Highlight &NewHighlight) const {
    Plan_Clear(TextReplaceItem);
    NewHighlight = Highlight_Get();
    if (Highlight_IsEmpty()) return false;
    if (AEditType == setAdd) {
        int32_t Basic = GetBasicIndexOfHighlight();
        if (AKind == satitExtend) Basic = Highlight_IsBasic() ? Highlight_GetBasicIndex() : -1;
        if (!_CanEditAttachItem(AKind, setAdd, Basic, -1, NewValue, TextReplaceItem)) return false;
        NewHighlight = GetNewHighlightForAddAttachments();
        return true;
    }
    if (AEditType != setChange && AEditType != setRemove) return false;
    if (!Highlight_IsAttach()) return false;
    if (!_CanEditAttachItem(AKind, AEditType, -1, Highlight_GetAttachIndex(), NewValue, TextReplaceItem))
        return false;
    if (AEditType == setRemove) NewHighlight.Clear();
    return true;
}

#define VEK4_ATTACH_EDIT_PLANNERS(NAME, KIND)                                                                \
    bool TVek4SimpleBuffer::CanEditAttach##NAME(TVek4SymbolEditType AEditType, int32_t ABasicIndex,          \
                                                int32_t AAttach, TrecVek4SectionItem_Attachments &NewValue,  \
                                                TrecVek4ABCTextReplaceItem &TextReplaceItem) const {         \
        return _CanEditAttachItem(KIND, AEditType, ABasicIndex, AAttach, NewValue, TextReplaceItem);         \
    }                                                                                                        \
    bool TVek4SimpleBuffer::CanEditAttach##NAME##_Highlight(                                                 \
        TVek4SymbolEditType AEditType, TrecVek4SectionItem_Attachments &NewValue,                            \
        TrecVek4ABCTextReplaceItem &TextReplaceItem, TrecVek4Highlight &NewHighlight) const {                \
        return _CanEditAttachItem_Highlight(KIND, AEditType, NewValue, TextReplaceItem, NewHighlight);       \
    }

VEK4_ATTACH_EDIT_PLANNERS(Text, satitText)
VEK4_ATTACH_EDIT_PLANNERS(Arc, satitArc)
VEK4_ATTACH_EDIT_PLANNERS(Dynamic, satitDynamic)
VEK4_ATTACH_EDIT_PLANNERS(Often, satitOften)
VEK4_ATTACH_EDIT_PLANNERS(Extend, satitExtend)
VEK4_ATTACH_EDIT_PLANNERS(FangZi, satitFangZi)
#undef VEK4_ATTACH_EDIT_PLANNERS

bool TVek4SimpleBuffer::CanAddAttachExtendSymbol(int32_t ABasicIndex,
                                                 TrecVek4ABCTextReplaceItem &TextReplaceItem,
                                                 char16_t AUnicode, float OffsetCoefX, float OffsetCoefY,
                                                 float AScaleX, float AScaleY,
                                                 TVek4AttachmentsOcupyTypes AOcupy) const {
    Plan_Clear(TextReplaceItem);
    if (!Basic_CheckIndex(ABasicIndex)) return false;
    TrecVek4SectionItem_Attachments Item;
    Item.InitializeToExtend(AUnicode, OffsetCoefX, OffsetCoefY, AScaleX, AScaleY, AOcupy);
    return CanEditAttachExtend(setAdd, ABasicIndex, -1, Item, TextReplaceItem);
}

// ---------------------------------------------------------------------------------------------------
// Headers: anchor and offset

bool TVek4SimpleBuffer::CanChangeAttachmentsHeader(int32_t AAttachments,
                                                   const TrecVek4SectionItem_Attachments_Header &NewValue,
                                                   TrecVek4ABCTextReplaceItem &TextReplaceItem) const {
    Plan_Clear(TextReplaceItem);
    if (!Attach_IsAttachments(AAttachments) || NewValue.IsInvalid()) return false;
    const TKtRange R = GetABCTextRangeFromAttachmentsSymbolAndTokenType(Attach_GetSymbol(AAttachments),
                                                                        ttSectionAttachmentsItemHeader);
    if (R.IsInvalidOrEmpty()) return false;
    TextReplaceItem.Initialize(R, NewValue.ToABCText());
    return true;
}

bool TVek4SimpleBuffer::CanChangeAttachmentsSymbolAttachTo(
    int32_t AAttachments, int32_t NewAttachTo, bool bChangePosCoef, const TGPPointF &NewPosCoef,
    TrecVek4ABCTextReplaceItem &TextReplaceItem) const {
    Plan_Clear(TextReplaceItem);
    if (!Attach_IsAttachments(AAttachments)) return false;
    const TVek4Symbol *OldOwner = Basic_GetSymbol(Attach_GetBasicIndex(AAttachments));
    const TVek4Symbol *NewOwner = Basic_GetSymbol(NewAttachTo);
    const TrecVek4SectionItem_Attachments *Item = Attachments_GetPtr_FromAttachIndex(AAttachments);
    if (!OldOwner || !NewOwner || !Item) return false;
    if (bChangePosCoef && !IsFinitePoint(NewPosCoef)) return false;
    TrecVek4SectionItem_Attachments_Header Header = Item->Header;
    Header.HorzLocation.InitializeToAbsLocate_BasicIndex(NewAttachTo);
    // Without a new offset the item keeps its place on the page.
    Header.OffsetCoef = bChangePosCoef
                            ? NewPosCoef
                            : Header.OffsetCoef + PointToDigitCoef(OldOwner->GetPos() - NewOwner->GetPos());
    return CanChangeAttachmentsHeader(AAttachments, Header, TextReplaceItem);
}

bool TVek4SimpleBuffer::CanChangeAttachmentsSymbolOffsetCoef(
    int32_t AAttachments, const TGPPointF &NewOffsetCoef, TrecVek4ABCTextReplaceItem &TextReplaceItem) const {
    Plan_Clear(TextReplaceItem);
    if (!Attach_IsAttachments(AAttachments) || !IsFinitePoint(NewOffsetCoef)) return false;
    const TVek4Symbol *Owner = Basic_GetSymbol(Attach_GetBasicIndex(AAttachments));
    const TrecVek4SectionItem_Attachments *Item = Attachments_GetPtr_FromAttachIndex(AAttachments);
    if (!Owner || !Item) return false;
    const TGPPointF Anchor = Owner->GetPos() + DigitCoefToPoint(NewOffsetCoef);
    const TGPRectF Paper = DocOptions().Param_Paper.GetPaperRect();
    if (!(Anchor.x() >= Paper.left() && Anchor.x() <= Paper.right() && Anchor.y() >= Paper.top() &&
          Anchor.y() <= Paper.bottom()))
        return false;
    TrecVek4SectionItem_Attachments_Header Header = Item->Header;
    Header.OffsetCoef = NewOffsetCoef;
    return CanChangeAttachmentsHeader(AAttachments, Header, TextReplaceItem);
}

// ---------------------------------------------------------------------------------------------------
// Duplicates

bool TVek4SimpleBuffer::CanDuplicateAttachmentsSymbol(int32_t AAttachments_Source, int32_t NewBasicIndex,
                                                      const TGPPointF &NewOffsetCoef,
                                                      TrecVek4ABCTextReplaceItem &TextReplaceItem) const {
    Plan_Clear(TextReplaceItem);
    const TrecVek4SectionItem_Attachments *Source = Attachments_GetPtr_FromAttachIndex(AAttachments_Source);
    if (!Source || !Basic_CheckIndex(NewBasicIndex) || !IsFinitePoint(NewOffsetCoef)) return false;
    TrecVek4SectionItem_Attachments Copy = *Source;
    Copy.Header.OffsetCoef = NewOffsetCoef;
    Copy.Header.HorzLocation = GetAbsHorzLocationFromBasicIndex_BarlineAndNoteOrBasicIndex(NewBasicIndex);
    if (!Copy.Header.HorzLocation.IsValid()) return false;
    TextReplaceItem = FABCBuffer->SectionAttachments_AddItem(Copy.ToABCText());
    return !TextReplaceItem.IsInvalid();
}

bool TVek4SimpleBuffer::CanDuplicateAttachmentsSymbol_Highlight(int32_t NewBasicIndex,
                                                                const TGPPointF &NewOffsetCoef,
                                                                TrecVek4ABCTextReplaceItem &TextReplaceItem,
                                                                TrecVek4Highlight &NewHighlight) const {
    Plan_Clear(TextReplaceItem);
    NewHighlight = Highlight_Get();
    if (!Highlight_IsAttach()) return false;
    if (!CanDuplicateAttachmentsSymbol(Highlight_GetAttachIndex(), NewBasicIndex, NewOffsetCoef,
                                       TextReplaceItem))
        return false;
    NewHighlight = GetNewHighlightForAddAttachments();
    return true;
}

// ---------------------------------------------------------------------------------------------------
// Deletion

bool TVek4SimpleBuffer::CanDeleteAttachSymbol(int32_t AAttachIndex,
                                              TVek4ABCTextReplaceItems &TextReplaceItems) const {
    Plan_Clear(TextReplaceItems);
    if (!Attach_CheckIndex(AAttachIndex)) return false;
    if (Attach_IsArc(AAttachIndex)) {
        // A voice arc is its opening mark and its closing character: both go.
        TKtRange Start, End;
        if (!GetABCTextRangeForArc_FromArcAttachIndex(AAttachIndex, Start, End)) return false;
        if (Start.IsInvalidOrEmpty() || End.IsInvalidOrEmpty()) return false;
        ABC_TextReplaceItems_AddArray(TextReplaceItems, ABC_TextReplaceItems_FromDeleteRanges({Start, End}));
        return true;
    }
    const TKtRange R = GetABCTextRangeFromAttachIndex(AAttachIndex, TGPPointF(0, 0));
    if (R.IsInvalidOrEmpty()) return false;
    TrecVek4ABCTextReplaceItem Item;
    Item.InitializeForDelete(R);
    ABC_TextReplaceItems_Add(TextReplaceItems, Item);
    return true;
}

bool TVek4SimpleBuffer::CanDeleteAttachSymbol_Highlight(TVek4ABCTextReplaceItems &TextReplaceItems,
                                                        TrecVek4Highlight &NewHighlight) const {
    Plan_Clear(TextReplaceItems);
    NewHighlight = Highlight_Get();
    if (!Highlight_IsAttach()) return false;
    const int32_t Attach = Highlight_GetAttachIndex();
    if (!CanDeleteAttachSymbol(Attach, TextReplaceItems)) return false;
    // The next lyric takes the deleted one's index after the rebuild, so typing goes on through a verse.
    if (!(Attach_IsLyric(Attach) && Attach_IsLyric(Attach + 1)))
        NewHighlight.InitializeToBasic(Attach_GetBasicIndex(Attach));
    return true;
}

bool TVek4SimpleBuffer::CanClearSection_Attachments(TrecVek4ABCTextReplaceItem &TextReplaceItem) const {
    return CanClearSection(astAttachments, TextReplaceItem);
}

// ---------------------------------------------------------------------------------------------------
// Best anchor and the items of one basic symbol

bool TVek4SimpleBuffer::CanChangeAttachTo_ToBestBasicSymbol(
    int32_t AAttachments, bool bChangePos, const TGPPointF &NewPosCoef, int32_t &AttachTo_New,
    TrecVek4ABCTextReplaceItem &TextReplaceItem) const {
    Plan_Clear(TextReplaceItem);
    AttachTo_New = -1;
    if (!Attach_IsAttachments(AAttachments) || !Basic_GetSymbol(Attach_GetBasicIndex(AAttachments)))
        return false;
    const TGPPointF Coef = bChangePos ? NewPosCoef : Attach_GetOffsetCoef(AAttachments);
    if (!IsFinitePoint(Coef)) return false;
    TrecVek4PagePos PagePos;
    const int32_t Best = AAttachments_GetBestAttachTo_FromPosCoef(AAttachments, Coef, PagePos);
    const TVek4Symbol *NewOwner = Basic_GetSymbol(Best);
    if (!NewOwner || !PagePos.IsValid()) return false;
    const TGPPointF NewOffset = PointToDigitCoef(PagePos.PosAtPage - NewOwner->GetPos());
    if (!CanChangeAttachmentsSymbolAttachTo(AAttachments, Best, bChangePos, NewOffset, TextReplaceItem))
        return false;
    AttachTo_New = Best;
    return true;
}

namespace {
std::vector<int32_t> AttachmentsOf(const TVek4SimpleBuffer &M, int32_t ABasicIndex) {
    std::vector<int32_t> R = M.Attach_GetAttachmentsArray(ABasicIndex, sbstNone);
    std::erase_if(R, [&](int32_t a) { return !M.Attach_IsAttachments(a); });
    return R;
}
} // namespace

bool TVek4SimpleBuffer::AttachmentsOfSingleBasicSymbol_CanMove(
    int32_t ABasicIndex, const TGPPointF &Delta_OffsetCoef,
    TVek4ABCTextReplaceItems &TextReplaceItems) const {
    Plan_Clear(TextReplaceItems);
    if (!Basic_GetSymbol(ABasicIndex) || !IsFinitePoint(Delta_OffsetCoef)) return false;
    for (int32_t a : AttachmentsOf(*this, ABasicIndex)) {
        TrecVek4ABCTextReplaceItem Item;
        if (Attachments_CanChangeOffsetCoef(a, Delta_OffsetCoef, Item))
            ABC_TextReplaceItems_Add(TextReplaceItems, Item);
    }
    return !TextReplaceItems.empty();
}

bool TVek4SimpleBuffer::AttachmentsOfSingleBasicSymbol_CanRemove(
    int32_t ABasicIndex, TVek4ABCTextReplaceItems &TextReplaceItems) const {
    Plan_Clear(TextReplaceItems);
    if (!Basic_GetSymbol(ABasicIndex)) return false;
    for (int32_t a : AttachmentsOf(*this, ABasicIndex)) {
        TVek4ABCTextReplaceItems Items;
        if (CanDeleteAttachSymbol(a, Items)) ABC_TextReplaceItems_AddArray(TextReplaceItems, Items);
    }
    return !TextReplaceItems.empty();
}

// ---------------------------------------------------------------------------------------------------
// Kinds of items for the batch operations

namespace {
// The kinds in the order of TVek5AttachmentsOperationObject.
constexpr TVek4SectionAttachmentsItemType OperationKinds[] = {satitText, satitExtend, satitBranch, satitOften,
                                                              satitDynamic};
} // namespace

bool TVek4SimpleBuffer::AttachmentsOperation_AttachmentsIsTypeOf(
    int32_t AAttachIndex, TVek5AttachmentsOperationObjectSet Objects) const {
    const TrecVek4SectionItem_Attachments *Item = Attachments_GetPtr_FromAttachIndex(AAttachIndex);
    if (!Item) return false;
    for (size_t k = 0; k < std::size(OperationKinds); ++k)
        if ((Objects & (1u << k)) && Item->Header.aType == OperationKinds[k]) return true;
    return false;
}

bool TVek4SimpleBuffer::CanChangeAttachmentsOffsetCoefX(int32_t AAttachments,
                                                        TVek5AttachmentsOperationObjectSet Objects,
                                                        float NewValue, bool bNewValueIsDelta,
                                                        TrecVek4ABCTextReplaceItem &TextReplaceItem) const {
    Plan_Clear(TextReplaceItem);
    if (!std::isfinite(NewValue) || !AttachmentsOperation_AttachmentsIsTypeOf(AAttachments, Objects))
        return false;
    TrecVek4SectionItem_Attachments_Header Header;
    if (!GetAttachmentsHeader(AAttachments, Header)) return false;
    Header.OffsetCoef.setX(bNewValueIsDelta ? Header.OffsetCoef.x() + NewValue : NewValue);
    return CanChangeAttachmentsHeader(AAttachments, Header, TextReplaceItem);
}

bool TVek4SimpleBuffer::AttachmentsOperation_GetItemsCount_FromBasicRange(
    const TKtRange &ABasicRange, std::array<int32_t, 5> &Counts) const {
    Counts.fill(0);
    if (!Basic_CheckIndex(ABasicRange)) return false;
    bool bAny = false;
    for (int32_t b = ABasicRange.StartIndex; b <= ABasicRange.GetEndIndex(); ++b)
        for (int32_t a : AttachmentsOf(*this, b))
            for (size_t k = 0; k < Counts.size(); ++k)
                if (AttachmentsOperation_AttachmentsIsTypeOf(a,
                                                             TVek5AttachmentsOperationObjectSet(1u << k))) {
                    ++Counts[k];
                    bAny = true;
                    break;
                }
    return bAny;
}

bool TVek4SimpleBuffer::AttachmentsOperation_GetItemsCount_FromSelection(
    std::array<int32_t, 5> &Counts) const {
    return AttachmentsOperation_GetItemsCount_FromBasicRange(Selection_GetBasicRange(), Counts);
}
