/*
 * Plans edits of attach symbols as replacements in the ABC text; the model is taken as const and
 * is only read. A planner clears its output, checks its indexes and values, works on a copied item
 * or header, and returns true once there is a replacement for the caller to use. Line edits of the
 * different kinds meet in _CanEditAttachItem, while re-anchoring and moving meet in
 * CanChangeAttachmentsHeader, which replaces the header token alone. The highlight forms take
 * their target from the model's highlight and also give the highlight that suits the edited text.
 */
#include "Vek4.Buffer.SimpleBuffer.AttachPlanners.h"

#include "Vek4.ABC.Buffer.h"
#include "Vek4.ABC.SectionAttachments.h"
#include "Vek4.Buffer.SimpleBuffer.Anchors.h"
#include "Vek4.Buffer.SimpleBuffer.ClearSections.h"
#include "Vek4.Buffer.SimpleBuffer.EditProtocol.h"
#include "Vek4.Buffer.SimpleBuffer.h"
#include "Vek4.Symbol.AttachText.h"
#include "Vek4.Symbol.RowText.h"

#include <cmath>

namespace {
// Guards offsets before they are written into a header: NaN or infinity in either coordinate makes
// the point unusable.
bool IsFinitePoint(const TGPPointF &P) {
    return std::isfinite(P.x()) && std::isfinite(P.y());
}
} // namespace

// ---------------------------------------------------------------------------------------------------
// Item edits

bool _CanEditAttachItem(const TVek4SimpleBuffer &Model, TVek4SectionAttachmentsItemType AKind,
                        TVek4SymbolEditType AEditType, int32_t ABasicIndex, int32_t AAttachIndex,
                        TrecVek4SectionItem_Attachments &NewValue,
                        TrecVek4ABCTextReplaceItem &TextReplaceItem) {
    // Cleared before the checks, so a refused edit can't leave the caller with a plan from an
    // earlier call.
    Plan_Clear(TextReplaceItem);
    switch (AEditType) {
    // Adding needs ABasicIndex only; AAttachIndex is not read, which is why callers pass -1 for
    // it.
    case setAdd: {
        if (!Model.Basic_CheckIndex(ABasicIndex) || NewValue.Header.aType != AKind) return false;
        const TrecVek4HorzLocation Location =
            Model.GetAbsHorzLocationFromBasicIndex_BarlineAndNoteOrBasicIndex(ABasicIndex);
        if (!Location.IsValid()) return false;
        // These two content rules belong to adding: a text item needs a non-empty text, and an arc
        // can be added at a note but not at another basic symbol.
        if (AKind == satitText && AttachText_PathIsEmpty(NewValue.Text.Text_ABC)) return false;
        if (AKind == satitArc && !Model.Basic_IsNote(ABasicIndex)) return false;
        // The location has to be in the header before ToABCText builds the line from it. NewValue
        // is the caller's own object, so the caller sees the change too.
        NewValue.Header.HorzLocation = Location;
        // The buffer reports failure through an invalid item, which the return below turns into
        // false.
        TextReplaceItem = Model.GetABCBuffer().SectionAttachments_AddItem(NewValue.ToABCText());
        return !TextReplaceItem.IsInvalid();
    }
    case setChange:
    // Both edits find the line through AAttachIndex and ignore ABasicIndex.
    case setRemove: {
        const TrecVek4SectiontItemWithParseInfo_Attachments *Item =
            Model.Attachments_GetItemPtr_FromAttachIndex(AAttachIndex);
        // The kind is compared on both sides, so setRemove also needs a NewValue whose aType is
        // AKind, although its text is not used then. Asking for satitText on an arc's index, for
        // example, is refused rather than overwriting the arc.
        if (!Item || Item->Value.Header.aType != AKind || NewValue.Header.aType != AKind) return false;
        const TKtRange R = Model.GetABCTextRangeFromAttachIndex(AAttachIndex, TGPPointF(0, 0));
        if (R.IsInvalidOrEmpty()) return false;
        if (AEditType == setChange)
            TextReplaceItem.Initialize(R, NewValue.ToABCText());
        else
            TextReplaceItem.InitializeForDelete(R);
        return true;
    }
    // Any other edit type leaves the plan cleared.
    default:
        return false;
    }
}

// Finds the target from the highlight and leaves the edit itself to _CanEditAttachItem.
// NewHighlight starts as the present highlight, so a refusal keeps the selection as it was;
// setChange keeps it as well, setAdd moves it to the new item and setRemove clears it.
bool _CanEditAttachItem_Highlight(const TVek4SimpleBuffer &Model, TVek4SectionAttachmentsItemType AKind,
                                  TVek4SymbolEditType AEditType, TrecVek4SectionItem_Attachments &NewValue,
                                  TrecVek4ABCTextReplaceItem &TextReplaceItem,
                                  TrecVek4Highlight &NewHighlight) {
    Plan_Clear(TextReplaceItem);
    NewHighlight = Model.Highlight_Get();
    if (Model.Highlight_IsEmpty()) return false;
    if (AEditType == setAdd) {
        int32_t Basic = Model.GetBasicIndexOfHighlight();
        // The extension sign does not fall back to the host of a highlighted attach symbol: -1
        // goes to the index check in _CanEditAttachItem instead of the host's index.
        if (AKind == satitExtend) Basic = Model.Highlight_IsBasic() ? Model.Highlight_GetBasicIndex() : -1;
        if (!_CanEditAttachItem(Model, AKind, setAdd, Basic, -1, NewValue, TextReplaceItem)) return false;
        // Asked for only after the plan succeeded, because the model does not hold the new item
        // yet and its highlight has to be worked out in advance.
        NewHighlight = Model.GetNewHighlightForAddAttachments();
        return true;
    }
    if (AEditType != setChange && AEditType != setRemove) return false;
    if (!Model.Highlight_IsAttach()) return false;
    // The basic index is -1 because change and remove work on the attach index alone.
    if (!_CanEditAttachItem(Model, AKind, AEditType, -1, Model.Highlight_GetAttachIndex(), NewValue,
                            TextReplaceItem))
        return false;
    // The index would no longer stand for the removed item. Unlike
    // CanDeleteAttachSymbol_Highlight, this path does not move the highlight to the host.
    if (AEditType == setRemove) NewHighlight.Clear();
    return true;
}

// Defines the pair of public planners for one kind, differing only in the KIND they pass on: NAME
// Text with satitText gives CanEditAttachText and CanEditAttachText_Highlight. A new kind needs a
// line below and two matching declarations in the header.
#define VEK4_ATTACH_EDIT_PLANNERS(NAME, KIND)                                                                \
    bool CanEditAttach##NAME(                                                                                \
        const TVek4SimpleBuffer &Model, TVek4SymbolEditType AEditType, int32_t ABasicIndex, int32_t AAttach, \
        TrecVek4SectionItem_Attachments &NewValue, TrecVek4ABCTextReplaceItem &TextReplaceItem) {            \
        return _CanEditAttachItem(Model, KIND, AEditType, ABasicIndex, AAttach, NewValue, TextReplaceItem);  \
    }                                                                                                        \
    bool CanEditAttach##NAME##_Highlight(const TVek4SimpleBuffer &Model, TVek4SymbolEditType AEditType,      \
                                         TrecVek4SectionItem_Attachments &NewValue,                          \
                                         TrecVek4ABCTextReplaceItem &TextReplaceItem,                        \
                                         TrecVek4Highlight &NewHighlight) {                                  \
        return _CanEditAttachItem_Highlight(Model, KIND, AEditType, NewValue, TextReplaceItem,               \
                                            NewHighlight);                                                   \
    }

VEK4_ATTACH_EDIT_PLANNERS(Text, satitText)
VEK4_ATTACH_EDIT_PLANNERS(Arc, satitArc)
VEK4_ATTACH_EDIT_PLANNERS(Dynamic, satitDynamic)
VEK4_ATTACH_EDIT_PLANNERS(Often, satitOften)
VEK4_ATTACH_EDIT_PLANNERS(Extend, satitExtend)
VEK4_ATTACH_EDIT_PLANNERS(FangZi, satitFangZi)
#undef VEK4_ATTACH_EDIT_PLANNERS

bool CanAddAttachExtendSymbol(const TVek4SimpleBuffer &Model, int32_t ABasicIndex,
                              TrecVek4ABCTextReplaceItem &TextReplaceItem, char16_t AUnicode,
                              float OffsetCoefX, float OffsetCoefY, float AScaleX, float AScaleY,
                              TVek4AttachmentsOcupyTypes AOcupy) {
    Plan_Clear(TextReplaceItem);
    if (!Model.Basic_CheckIndex(ABasicIndex)) return false;
    TrecVek4SectionItem_Attachments Item;
    // No location is set here, since the add writes it from ABasicIndex. The add does compare the
    // header's aType with satitExtend, so it depends on this call having set that type.
    Item.InitializeToExtend(AUnicode, OffsetCoefX, OffsetCoefY, AScaleX, AScaleY, AOcupy);
    return CanEditAttachExtend(Model, setAdd, ABasicIndex, -1, Item, TextReplaceItem);
}

// ---------------------------------------------------------------------------------------------------
// Headers: anchor and offset

bool CanChangeAttachmentsHeader(const TVek4SimpleBuffer &Model, int32_t AAttachments,
                                const TrecVek4SectionItem_Attachments_Header &NewValue,
                                TrecVek4ABCTextReplaceItem &TextReplaceItem) {
    Plan_Clear(TextReplaceItem);
    if (!Model.Attach_IsAttachments(AAttachments) || NewValue.IsInvalid()) return false;
    // Only the header token's range is replaced, so the rest of the item's line stays as written.
    // The planners that re-anchor or move an item build a full header and end here.
    const TKtRange R = Model.GetABCTextRangeFromAttachmentsSymbolAndTokenType(
        Model.Attach_GetSymbol(AAttachments), ttSectionAttachmentsItemHeader);
    if (R.IsInvalidOrEmpty()) return false;
    TextReplaceItem.Initialize(R, NewValue.ToABCText());
    return true;
}

bool CanChangeAttachmentsSymbolAttachTo(const TVek4SimpleBuffer &Model, int32_t AAttachments,
                                        int32_t NewAttachTo, bool bChangePosCoef, const TGPPointF &NewPosCoef,
                                        TrecVek4ABCTextReplaceItem &TextReplaceItem) {
    Plan_Clear(TextReplaceItem);
    if (!Model.Attach_IsAttachments(AAttachments)) return false;
    // Both owners are needed, even when a new offset is given, because keeping the place on the
    // page depends on the distance between them.
    const TVek4Symbol *OldOwner = Model.Basic_GetSymbol(Model.Attach_GetBasicIndex(AAttachments));
    const TVek4Symbol *NewOwner = Model.Basic_GetSymbol(NewAttachTo);
    const TrecVek4SectionItem_Attachments *Item = Model.Attachments_GetPtr_FromAttachIndex(AAttachments);
    if (!OldOwner || !NewOwner || !Item) return false;
    if (bChangePosCoef && !IsFinitePoint(NewPosCoef)) return false;
    // Item points to the model's own data, so the change is made on a copy; header fields not set
    // below carry over.
    TrecVek4SectionItem_Attachments_Header Header = Item->Header;
    // Anchor and offset must change together, as the offset counts from the anchor. Say 10 page
    // units make one digit size, the old owner is at x = 100, the new one at 130 and the offset is
    // 2: the new offset is 2 + (100 - 130) / 10 = -1, and both 100 + 20 and 130 - 10 give 120.
    Header.HorzLocation.InitializeToAbsLocate_BasicIndex(NewAttachTo);
    // Without a new offset the item keeps its place on the page.
    Header.OffsetCoef = bChangePosCoef
                            ? NewPosCoef
                            : Header.OffsetCoef + PointToDigitCoef(OldOwner->GetPos() - NewOwner->GetPos());
    return CanChangeAttachmentsHeader(Model, AAttachments, Header, TextReplaceItem);
}

bool CanChangeAttachmentsSymbolOffsetCoef(const TVek4SimpleBuffer &Model, int32_t AAttachments,
                                          const TGPPointF &NewOffsetCoef,
                                          TrecVek4ABCTextReplaceItem &TextReplaceItem) {
    Plan_Clear(TextReplaceItem);
    if (!Model.Attach_IsAttachments(AAttachments) || !IsFinitePoint(NewOffsetCoef)) return false;
    const TVek4Symbol *Owner = Model.Basic_GetSymbol(Model.Attach_GetBasicIndex(AAttachments));
    const TrecVek4SectionItem_Attachments *Item = Model.Attachments_GetPtr_FromAttachIndex(AAttachments);
    if (!Owner || !Item) return false;
    // The tested point is the owner's position plus the offset turned into page units. It is the
    // anchor alone; the drawn size of the item plays no part.
    const TGPPointF Anchor = Owner->GetPos() + DigitCoefToPoint(NewOffsetCoef);
    // The paper comes from the document options and not from the model, so the same offset may be
    // accepted or refused depending on the paper set there.
    const TGPRectF Paper = DocOptions().Param_Paper.GetPaperRect();
    // Points on the edge are accepted. The test is a negated "inside" because comparisons with NaN
    // are false, so a NaN coordinate is refused too. With paper from 0 to 600, an owner at x = 590
    // and an offset worth 20 units give 610, which is refused.
    if (!(Anchor.x() >= Paper.left() && Anchor.x() <= Paper.right() && Anchor.y() >= Paper.top() &&
          Anchor.y() <= Paper.bottom()))
        return false;
    TrecVek4SectionItem_Attachments_Header Header = Item->Header;
    Header.OffsetCoef = NewOffsetCoef;
    return CanChangeAttachmentsHeader(Model, AAttachments, Header, TextReplaceItem);
}

// ---------------------------------------------------------------------------------------------------
// Duplicates

bool CanDuplicateAttachmentsSymbol(const TVek4SimpleBuffer &Model, int32_t AAttachments_Source,
                                   int32_t NewBasicIndex, const TGPPointF &NewOffsetCoef,
                                   TrecVek4ABCTextReplaceItem &TextReplaceItem) {
    Plan_Clear(TextReplaceItem);
    const TrecVek4SectionItem_Attachments *Source =
        Model.Attachments_GetPtr_FromAttachIndex(AAttachments_Source);
    if (!Source || !Model.Basic_CheckIndex(NewBasicIndex) || !IsFinitePoint(NewOffsetCoef)) return false;
    // The source stays untouched: the copy takes over its content, then gets its own offset and
    // location before its text is made.
    TrecVek4SectionItem_Attachments Copy = *Source;
    Copy.Header.OffsetCoef = NewOffsetCoef;
    Copy.Header.HorzLocation =
        Model.GetAbsHorzLocationFromBasicIndex_BarlineAndNoteOrBasicIndex(NewBasicIndex);
    // An invalid location would leave the copy without an anchor, so nothing is appended.
    if (!Copy.Header.HorzLocation.IsValid()) return false;
    TextReplaceItem = Model.GetABCBuffer().SectionAttachments_AddItem(Copy.ToABCText());
    return !TextReplaceItem.IsInvalid();
}

bool CanDuplicateAttachmentsSymbol_Highlight(const TVek4SimpleBuffer &Model, int32_t NewBasicIndex,
                                             const TGPPointF &NewOffsetCoef,
                                             TrecVek4ABCTextReplaceItem &TextReplaceItem,
                                             TrecVek4Highlight &NewHighlight) {
    Plan_Clear(TextReplaceItem);
    NewHighlight = Model.Highlight_Get();
    if (!Model.Highlight_IsAttach()) return false;
    // The highlight names only the source; the symbol the copy hangs on is the caller's choice.
    if (!CanDuplicateAttachmentsSymbol(Model, Model.Highlight_GetAttachIndex(), NewBasicIndex, NewOffsetCoef,
                                       TextReplaceItem))
        return false;
    NewHighlight = Model.GetNewHighlightForAddAttachments();
    return true;
}

// ---------------------------------------------------------------------------------------------------
// Deletion

bool CanDeleteAttachSymbol(const TVek4SimpleBuffer &Model, int32_t AAttachIndex,
                           TVek4ABCTextReplaceItems &TextReplaceItems) {
    Plan_Clear(TextReplaceItems);
    // Any attach symbol is accepted here, not just ".Attachments" items, so the arc and lyric
    // cases can occur.
    if (!Model.Attach_CheckIndex(AAttachIndex)) return false;
    if (Model.Attach_IsArc(AAttachIndex)) {
        // A voice arc is its opening mark and its closing character: both go.
        TKtRange Start, End;
        if (!GetABCTextRangeForArc_FromArcAttachIndex(Model, AAttachIndex, Start, End)) return false;
        // If either mark has no text the whole deletion is refused, since removing one alone would
        // leave the other unpaired. The two deletions form one plan and have to be applied
        // together.
        if (Start.IsInvalidOrEmpty() || End.IsInvalidOrEmpty()) return false;
        ABC_TextReplaceItems_AddArray(TextReplaceItems, ABC_TextReplaceItems_FromDeleteRanges({Start, End}));
        return true;
    }
    const TKtRange R = Model.GetABCTextRangeFromAttachIndex(AAttachIndex, TGPPointF(0, 0));
    if (R.IsInvalidOrEmpty()) return false;
    TrecVek4ABCTextReplaceItem Item;
    Item.InitializeForDelete(R);
    ABC_TextReplaceItems_Add(TextReplaceItems, Item);
    return true;
}

bool CanDeleteAttachSymbol_Highlight(const TVek4SimpleBuffer &Model,
                                     TVek4ABCTextReplaceItems &TextReplaceItems,
                                     TrecVek4Highlight &NewHighlight) {
    Plan_Clear(TextReplaceItems);
    // Set before the checks, so a refusal returns the present highlight; the lyric case below
    // relies on this value as well.
    NewHighlight = Model.Highlight_Get();
    if (!Model.Highlight_IsAttach()) return false;
    const int32_t Attach = Model.Highlight_GetAttachIndex();
    // With lyrics at 7 and 8, deleting 7 keeps the highlight on 7, where the former 8 will stand.
    // Deleting 8 when 9 is no lyric highlights the host instead. Attach + 1 may lie past the last
    // symbol, so Attach_IsLyric must be able to answer for such an index.
    if (!CanDeleteAttachSymbol(Model, Attach, TextReplaceItems)) return false;
    // The next lyric takes the deleted one's index after the rebuild, so typing goes on through a verse.
    if (!(Model.Attach_IsLyric(Attach) && Model.Attach_IsLyric(Attach + 1)))
        NewHighlight.InitializeToBasic(Model.Attach_GetBasicIndex(Attach));
    return true;
}

bool CanClearSection_Attachments(const TVek4SimpleBuffer &Model,
                                 TrecVek4ABCTextReplaceItem &TextReplaceItem) {
    return CanClearSection(Model, astAttachments, TextReplaceItem);
}

// ---------------------------------------------------------------------------------------------------
// Best anchor and the items of one basic symbol

bool CanChangeAttachTo_ToBestBasicSymbol(const TVek4SimpleBuffer &Model, int32_t AAttachments,
                                         bool bChangePos, const TGPPointF &NewPosCoef, int32_t &AttachTo_New,
                                         TrecVek4ABCTextReplaceItem &TextReplaceItem) {
    Plan_Clear(TextReplaceItem);
    // Stays -1 until the plan is complete, so a valid index is given out only together with a true
    // result.
    AttachTo_New = -1;
    if (!Model.Attach_IsAttachments(AAttachments) ||
        !Model.Basic_GetSymbol(Model.Attach_GetBasicIndex(AAttachments)))
        return false;
    // The search starts from the given offset or the present one, both counted from the symbol the
    // item hangs on now.
    const TGPPointF Coef = bChangePos ? NewPosCoef : Model.Attach_GetOffsetCoef(AAttachments);
    if (!IsFinitePoint(Coef)) return false;
    TrecVek4PagePos PagePos;
    // The best symbol may be the present one; that is not refused, and the header is then planned
    // again with the same anchor.
    const int32_t Best = Model.AAttachments_GetBestAttachTo_FromPosCoef(AAttachments, Coef, PagePos);
    const TVek4Symbol *NewOwner = Model.Basic_GetSymbol(Best);
    if (!NewOwner || !PagePos.IsValid()) return false;
    // The offset is recounted from the new owner, as NewPosCoef was counted from the old one. With
    // 10 page units to a digit size, a point at x = 150 and the new owner at 130 give 2. When
    // bChangePos is false the next call ignores this value and derives the offset from the two
    // owners.
    const TGPPointF NewOffset = PointToDigitCoef(PagePos.PosAtPage - NewOwner->GetPos());
    if (!CanChangeAttachmentsSymbolAttachTo(Model, AAttachments, Best, bChangePos, NewOffset,
                                            TextReplaceItem))
        return false;
    AttachTo_New = Best;
    return true;
}

namespace {
// The model's list for a basic symbol can hold attach symbols from elsewhere in the text, so those
// that are not ".Attachments" items are dropped. The result is a separate vector, in the model's
// order.
std::vector<int32_t> AttachmentsOf(const TVek4SimpleBuffer &M, int32_t ABasicIndex) {
    std::vector<int32_t> R = M.Attach_GetAttachmentsArray(ABasicIndex, sbstNone);
    std::erase_if(R, [&](int32_t a) { return !M.Attach_IsAttachments(a); });
    return R;
}
} // namespace

bool AttachmentsOfSingleBasicSymbol_CanMove(const TVek4SimpleBuffer &Model, int32_t ABasicIndex,
                                            const TGPPointF &Delta_OffsetCoef,
                                            TVek4ABCTextReplaceItems &TextReplaceItems) {
    Plan_Clear(TextReplaceItems);
    if (!Model.Basic_GetSymbol(ABasicIndex) || !IsFinitePoint(Delta_OffsetCoef)) return false;
    // An item that cannot take the new offset is skipped and does not stop the others: with three
    // items and one refused, two replacements are planned and the result is true. The ranges all
    // refer to the present text, so they belong in one batch.
    for (int32_t a : AttachmentsOf(Model, ABasicIndex)) {
        TrecVek4ABCTextReplaceItem Item;
        if (Attachments_CanChangeOffsetCoef(Model, a, Delta_OffsetCoef, Item))
            ABC_TextReplaceItems_Add(TextReplaceItems, Item);
    }
    return !TextReplaceItems.empty();
}

bool AttachmentsOfSingleBasicSymbol_CanRemove(const TVek4SimpleBuffer &Model, int32_t ABasicIndex,
                                              TVek4ABCTextReplaceItems &TextReplaceItems) {
    Plan_Clear(TextReplaceItems);
    if (!Model.Basic_GetSymbol(ABasicIndex)) return false;
    for (int32_t a : AttachmentsOf(Model, ABasicIndex)) {
        // CanDeleteAttachSymbol clears the list it is given, so it gets a local one; passing
        // TextReplaceItems itself would lose the deletions collected so far.
        TVek4ABCTextReplaceItems Items;
        if (CanDeleteAttachSymbol(Model, a, Items)) ABC_TextReplaceItems_AddArray(TextReplaceItems, Items);
    }
    // False both when the symbol has no such items and when none of them could be deleted.
    return !TextReplaceItems.empty();
}

// ---------------------------------------------------------------------------------------------------
// Offsets of the items of some kinds, for the batch operations

bool CanChangeAttachmentsOffsetCoefX(const TVek4SimpleBuffer &Model, int32_t AAttachments,
                                     TVek5AttachmentsOperationObjectSet Objects, float NewValue,
                                     bool bNewValueIsDelta, TrecVek4ABCTextReplaceItem &TextReplaceItem) {
    Plan_Clear(TextReplaceItem);
    // An item whose kind is not in Objects gives false, so a batch can offer any item and use only
    // the plans that return true.
    if (!std::isfinite(NewValue) || !Model.AttachmentsOperation_AttachmentsIsTypeOf(AAttachments, Objects))
        return false;
    TrecVek4SectionItem_Attachments_Header Header;
    if (!Model.GetAttachmentsHeader(AAttachments, Header)) return false;
    // Only x changes; y and the anchor are kept. From x = 1.5, a NewValue of 0.5 gives 2.0 as a
    // delta and 0.5 otherwise.
    Header.OffsetCoef.setX(bNewValueIsDelta ? Header.OffsetCoef.x() + NewValue : NewValue);
    return CanChangeAttachmentsHeader(Model, AAttachments, Header, TextReplaceItem);
}
