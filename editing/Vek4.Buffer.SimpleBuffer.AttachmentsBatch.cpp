/*
 * Plans a batch request on attachments as one list of text replacements, and carries such requests
 * through command arguments. CanProcessAttachments checks the request, has
 * AttachmentsOperation_GetItems choose the attach indexes, and passes them one by one to
 * CanProcessItem, which picks a planner by request type. Scale and colour requests take a further
 * step: a copy of the item's record is changed and handed to the planner of its kind. The model is
 * const throughout, so the replacements are all worked out against the same unedited score.
 */
#include "Vek4.Buffer.SimpleBuffer.AttachmentsBatch.h"

#include "Vek4.ABC.SectionAttachments.h"
#include "Vek4.Buffer.SimpleBuffer.AttachBranchPlanners.h"
#include "Vek4.Buffer.SimpleBuffer.AttachPlanners.h"
#include "Vek4.Buffer.SimpleBuffer.EditProtocol.h"

#include <cmath>

namespace {

// These three requests read the data as a factor, which must be finite and above 0, and they are
// refused for satitDynamic items.
bool IsScaleRequest(TVek5AttachmentsOperationType AType) {
    return AType == aotEnlarge || AType == aotNarrow || AType == aotSetScaleXY;
}

// The new scale of one axis; the factor has been checked.
float NewScale(TVek5AttachmentsOperationType AType, float AOld, float AFactor) {
    // With an old scale of 1.5 and a factor of 2, aotEnlarge gives 3, aotNarrow 0.75, and
    // aotSetScaleXY, the default branch, 2 whatever the old scale was. The division relies on
    // CanProcessAttachments having refused a factor of 0.
    switch (AType) {
    case aotEnlarge:
        return AOld * AFactor;
    case aotNarrow:
        return AOld / AFactor;
    default:
        return AFactor;
    }
}

// 0 stands for the automatic colour.
void ChangeColor(uint32_t &AColor, bool &bAutoColor, uint32_t ANewColor) {
    // On 0 just the flag changes; AColor keeps its old value.
    bAutoColor = ANewColor == 0;
    if (!bAutoColor) AColor = ANewColor;
}

// The scale (both axes) or the colour of a kind's record that has a transform.
template <class TRecord> void ChangeScaledRecord(TRecord &R, const TrecVek5AttachmentsOperation &AOperation) {
    if (!IsScaleRequest(AOperation.AType))
        return ChangeColor(R.Color, R.bAutoColor, AOperation.Data.Value_Color());
    const float Factor = AOperation.Data.Value_Single();
    // One factor for both axes keeps their proportion when enlarging or narrowing, while
    // aotSetScaleXY makes the two scales equal.
    R.Transform.Sx = NewScale(AOperation.AType, R.Transform.Sx, Factor);
    R.Transform.Sy = NewScale(AOperation.AType, R.Transform.Sy, Factor);
}

// The item's record with the scale or the colour changed, written back through its kind's planner.
bool CanChangeItemValue(const TVek4SimpleBuffer &Model, int32_t AAttach,
                        const TrecVek5AttachmentsOperation &AOperation, TrecVek4ABCTextReplaceItem &Item) {
    const TrecVek4SectionItem_Attachments *Old = Model.Attachments_GetPtr_FromAttachIndex(AAttach);
    if (!Old) return false;
    TrecVek4SectionItem_Attachments V = *Old;
    switch (V.Header.aType) {
    case satitText:
        ChangeScaledRecord(V.Text, AOperation);
        return CanEditAttachText(Model, setChange, -1, AAttach, V, Item);
    case satitExtend:
        ChangeScaledRecord(V.Extend, AOperation);
        return CanEditAttachExtend(Model, setChange, -1, AAttach, V, Item);
    case satitBranch:
        ChangeScaledRecord(V.Branch, AOperation);
        return CanEditAttachBranch(Model, setChange, -1, AAttach, V, Item);
    case satitOften:
        ChangeScaledRecord(V.Often, AOperation);
        return CanEditAttachOften(Model, setChange, -1, AAttach, V, Item);
    case satitDynamic:
        // This test must precede ChangeColor, which would otherwise take the bits of a scale
        // factor for a colour.
        if (IsScaleRequest(AOperation.AType)) return false;
        ChangeColor(V.ADynamic.Color, V.ADynamic.bAutoColor, AOperation.Data.Value_Color());
        return CanEditAttachDynamic(Model, setChange, -1, AAttach, V, Item);
    default:
        return false;
    }
}

// One item's share of the plan.
bool CanProcessItem(const TVek4SimpleBuffer &Model, int32_t AAttach,
                    const TrecVek5AttachmentsOperation &AOperation, TVek4ABCTextReplaceItems &Items) {
    TrecVek4SectionItem_Attachments_Header Header;
    if (!Model.GetAttachmentsHeader(AAttach, Header)) return false;
    TrecVek4ABCTextReplaceItem Item;
    // Read before the request type is looked at, but used for the two position requests alone.
    const float Value = AOperation.Data.Value_Single();
    const QPointF Offset = Header.OffsetCoef;
    bool bPlanned = false;
    switch (AOperation.AType) {
    case aotDelete: {
        // A deletion is planned as a list, so it returns here and bypasses the single-item add at
        // the end.
        TVek4ABCTextReplaceItems Deleted;
        if (!CanDeleteAttachSymbol(Model, AAttach, Deleted)) return false;
        ABC_TextReplaceItems_AddArray(Items, Deleted);
        return true;
    }
    case aotMoveUp:
    case aotMoveDown: {
        // Up is negative: an offset of 0.5 becomes 0.4 with aotMoveUp and 0.6 with aotMoveDown.
        // The sum is formed here because the vertical planner is given the resulting offset.
        const float Dy =
            AOperation.AType == aotMoveUp ? -AttachmentsOperation_MoveStep : AttachmentsOperation_MoveStep;
        bPlanned = CanChangeAttachmentsSymbolOffsetCoef(Model, AAttach,
                                                        TGPPointF(Offset.x(), Offset.y() + Dy), Item);
        break;
    }
    case aotMoveLeft:
    case aotMoveRight: {
        const float Dx =
            AOperation.AType == aotMoveLeft ? -AttachmentsOperation_MoveStep : AttachmentsOperation_MoveStep;
        // The horizontal planner gets the bare step together with true; aotSetPosX below passes
        // the wanted position together with false.
        bPlanned = CanChangeAttachmentsOffsetCoefX(Model, AAttach, AOperation.Objects, Dx, true, Item);
        break;
    }
    case aotSetPosX:
        bPlanned = CanChangeAttachmentsOffsetCoefX(Model, AAttach, AOperation.Objects, Value, false, Item);
        break;
    case aotSetPosY:
        // The present x is passed back in, so that setting y leaves the horizontal offset alone.
        bPlanned = CanChangeAttachmentsSymbolOffsetCoef(Model, AAttach, TGPPointF(Offset.x(), Value), Item);
        break;
    case aotEnlarge:
    case aotNarrow:
    case aotSetScaleXY:
    case aotSetColor:
        bPlanned = CanChangeItemValue(Model, AAttach, AOperation, Item);
        break;
    default:
        return false;
    }
    if (bPlanned) ABC_TextReplaceItems_Add(Items, Item);
    return bPlanned;
}

} // namespace

std::vector<int32_t> AttachmentsOperation_GetItems(const TVek4SimpleBuffer &Model,
                                                   const TrecVek5AttachmentsOperation &AOperation) {
    std::vector<int32_t> Result;
    const auto Take = [&](int32_t a) {
        if (Model.AttachmentsOperation_AttachmentsIsTypeOf(a, AOperation.Objects)) Result.push_back(a);
    };
    if (AOperation.bSelectingAreaMode) {
        if (Model.AttachmentsOperation_SelectingAreaIsNoSymbol(AOperation.SelectingArea)) return Result;
        for (int32_t a = 0; a < Model.Attach_GetCount(); ++a)
            if (Model.AttachmentsOperation_SymbolWithinSelectingArea(a, AOperation.SelectingArea)) Take(a);
        return Result;
    }
    const TKtRange Range = Model.Selection_GetBasicRange();
    // This check comes before the loop so that an invalid range is not walked. The end index is
    // inclusive: a range from 4 to 6 visits 4, 5 and 6.
    if (!Model.Basic_CheckIndex(Range)) return Result;
    for (int32_t b = Range.StartIndex; b <= Range.GetEndIndex(); ++b)
        for (int32_t a : Model.Attach_GetAttachmentsArray(b, sbstNone))
            Take(a);
    return Result;
}

bool CanProcessAttachments(const TVek4SimpleBuffer &Model, const TrecVek5AttachmentsOperation &AOperation,
                           TVek4ABCTextReplaceItems &TextReplaceItems) {
    Plan_Clear(TextReplaceItems);
    // The type may come from CommandArgs_ToAttachmentsOperation, which casts an integer without
    // testing it.
    if (AOperation.AType > aotSetColor) return false;
    if (IsScaleRequest(AOperation.AType)) {
        const float Factor = AOperation.Data.Value_Single();
        // The finite test is needed beside the comparison, since NaN <= 0 is false. Positions,
        // checked next, may be 0 or negative.
        if (!std::isfinite(Factor) || Factor <= 0) return false;
    }
    if ((AOperation.AType == aotSetPosX || AOperation.AType == aotSetPosY) &&
        !std::isfinite(AOperation.Data.Value_Single()))
        return false;
    // The result for a single item is ignored: an item its planner refuses is left out and the
    // rest still go in. The request fails when the list stays empty.
    for (int32_t a : AttachmentsOperation_GetItems(Model, AOperation))
        CanProcessItem(Model, a, AOperation, TextReplaceItems);
    return !TextReplaceItems.empty();
}

TVek4CommandArgs CommandArgs_FromAttachmentsOperation(const TrecVek5AttachmentsOperation &AOperation) {
    // The rectangle creates the whole argument record, so it comes first and the slots below are
    // filled afterwards.
    TVek4CommandArgs A = CommandArgs_FromRectAtPage(AOperation.SelectingArea);
    A.I[1] = AOperation.Objects;
    A.I[2] = AOperation.AType;
    // The raw bits travel, not a converted number, so a float or a colour comes back unchanged:
    // 0xFFFFFFFF is stored as -1 and read back as 0xFFFFFFFF.
    A.I[3] = int32_t(AOperation.Data.Bits);
    A.B[0] = AOperation.bSelectingAreaMode;
    return A;
}

TrecVek5AttachmentsOperation CommandArgs_ToAttachmentsOperation(const TVek4CommandArgs &AArgs) {
    TrecVek5AttachmentsOperation Op;
    Op.bSelectingAreaMode = AArgs.B[0];
    Op.SelectingArea = CommandArgs_ToRectAtPage(AArgs);
    // Slots and casts here must mirror CommandArgs_FromAttachmentsOperation; a change to one needs
    // the same change in the other.
    Op.Objects = TVek5AttachmentsOperationObjectSet(AArgs.I[1]);
    Op.AType = TVek5AttachmentsOperationType(AArgs.I[2]);
    Op.Data.Bits = uint32_t(AArgs.I[3]);
    return Op;
}
