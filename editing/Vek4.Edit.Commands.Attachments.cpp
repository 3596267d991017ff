// Attachments in extend mode: hung on another symbol, dropped at a new offset, duplicated by a drag,
// deleted, and the attachments of one basic symbol moved or removed together.

#include "Vek4.Edit.Commands.h"

#include "Vek4.Buffer.SimpleBuffer.AttachPlanners.h"
#include "Vek4.Buffer.SimpleBuffer.h"

// Plans changes to attachments that already exist and hands each plan to ApplyPlan. Re-attaching,
// dragging, duplicating and deleting require extend mode, while the two operations on all
// attachments of a basic symbol rely on CheckHighlightIsBasic to give them that symbol.
// Re-attaching passes on a highlight set to the given attachment, duplicating and deleting pass
// the one their planner fills in, and the others pass none. Plans that may touch several places
// use a list of items, the rest a single item.
bool TVek4EditCommands::Operation_ChangeAttachmentsSymbolAttachTo(int32_t AAttach, int32_t ABasicIndex,
                                                                  bool bChangePosCoef,
                                                                  const QPointF &NewPosCoef, bool bOnlyCalc) {
    TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M || !EditMode_IsExtend()) return false;
    TrecVek4ABCTextReplaceItem Item;
    const bool bPlanned =
        CanChangeAttachmentsSymbolAttachTo(*M, AAttach, ABasicIndex, bChangePosCoef, NewPosCoef, Item);
    TrecVek4Highlight Kept;
    Kept.InitializeToAttach(AAttach);
    return ApplyPlan(bPlanned, Item, nullptr, &Kept, false, bOnlyCalc);
}

bool TVek4EditCommands::Operation_Drag_MovingAttachmentsSymbol_Highlight_NoChangingAttachTo(
    const QPointF &ANewOffsetCoef, bool bOnlyCalc) {
    TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    // The highlight must be on an attachment before its index is read below.
    if (!M || !EditMode_IsExtend() || !M->Highlight_IsAttach()) return false;
    TrecVek4ABCTextReplaceItem Item;
    // A refusal is dealt with here, so that the user gets a reason on a real call while a mere
    // question stays silent. ApplyPlan can therefore be given a plain true afterwards.
    if (!CanChangeAttachmentsSymbolOffsetCoef(*M, M->Highlight_GetAttachIndex(), ANewOffsetCoef, Item)) {
        ShowMessageLines(!bOnlyCalc, {QStringLiteral("不允许跨页拖动符号！除非相应的改变关联位置。")});
        return false;
    }
    return ApplyPlan(true, Item, nullptr, nullptr, false, bOnlyCalc);
}

bool TVek4EditCommands::Operation_Drag_MovingAttachmentsSymbol_Highlight_WithChangingAttachTo(
    const QPointF &ANewOffsetCoef, bool bOnlyCalc) {
    TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M || !EditMode_IsExtend() || !M->Highlight_IsAttach()) return false;
    TrecVek4ABCTextReplaceItem Item;
    int32_t NewOwner = -1;
    // The caller gives only the offset; the planner settles the new owner and reports it in
    // NewOwner. A refusal goes on to ApplyPlan without a message of its own.
    const bool bPlanned = CanChangeAttachTo_ToBestBasicSymbol(*M, M->Highlight_GetAttachIndex(), true,
                                                              ANewOffsetCoef, NewOwner, Item);
    return ApplyPlan(bPlanned, Item, nullptr, nullptr, false, bOnlyCalc);
}

bool TVek4EditCommands::Operation_Drag_DuplicatingAttachmentsSymbol_Highlight(int32_t ANewBasicIndex,
                                                                              const QPointF &ANewOffsetCoef,
                                                                              bool bOnlyCalc) {
    TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M || !EditMode_IsExtend()) return false;
    TrecVek4ABCTextReplaceItem Item;
    TrecVek4Highlight NewHighlight;
    // Only the target symbol and the offset are passed, as the planner takes the source from the
    // highlight. NewHighlight is its output and goes to ApplyPlan with the item.
    const bool bPlanned =
        CanDuplicateAttachmentsSymbol_Highlight(*M, ANewBasicIndex, ANewOffsetCoef, Item, NewHighlight);
    return ApplyPlan(bPlanned, Item, nullptr, &NewHighlight, false, bOnlyCalc);
}

bool TVek4EditCommands::Operation_Delete_ExtendMode(bool bOnlyCalc) {
    TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M || !EditMode_IsExtend()) return false;
    TVek4ABCTextReplaceItems Items;
    TrecVek4Highlight NewHighlight;
    const bool bPlanned = CanDeleteAttachSymbol_Highlight(*M, Items, NewHighlight);
    return ApplyPlan(bPlanned, Items, nullptr, &NewHighlight, false, bOnlyCalc);
}

bool TVek4EditCommands::Operation_AttachmentsOfSingleBasicSymbol_Move_Highlight(bool bVert, bool bDecrease,
                                                                                bool bCoase, bool bOnlyCalc) {
    int32_t Basic = -1;
    // Basic stays at -1 until this check fills it in, so it must succeed before the planner is
    // called. It is told whether the call is real.
    if (!CheckHighlightIsBasic(!bOnlyCalc, Basic)) return false;
    TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M) return false;
    // A main digit width for a coarse step, a fifth of it for a fine one; offsets count in digit sizes.
    const double Step = (bCoase ? 1.0 : 0.2) * (bDecrease ? -1 : 1);
    TVek4ABCTextReplaceItems Items;
    const bool bPlanned =
        AttachmentsOfSingleBasicSymbol_CanMove(*M, Basic, bVert ? QPointF(0, Step) : QPointF(Step, 0), Items);
    return ApplyPlan(bPlanned, Items, nullptr, nullptr, false, bOnlyCalc);
}

bool TVek4EditCommands::Operation_AttachmentsOfSingleBasicSymbol_Remove_Highlight(bool bOnlyCalc) {
    int32_t Basic = -1;
    if (!CheckHighlightIsBasic(!bOnlyCalc, Basic)) return false;
    TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M) return false;
    TVek4ABCTextReplaceItems Items;
    // All removals are gathered in one list and applied by a single ApplyPlan call, not one call
    // for each attachment.
    const bool bPlanned = AttachmentsOfSingleBasicSymbol_CanRemove(*M, Basic, Items);
    return ApplyPlan(bPlanned, Items, nullptr, nullptr, false, bOnlyCalc);
}
