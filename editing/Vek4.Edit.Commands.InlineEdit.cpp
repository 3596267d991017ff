// In-place nudges of the highlighted attachment or page symbol, and the resizing of line symbols by
// keys and by the end handle's drag.

#include "Vek4.Edit.Commands.h"

#include "Vek4.Buffer.SimpleBuffer.InlineEdit.h"
#include "Vek4.Buffer.SimpleBuffer.Resize.h"
#include "Vek4.Buffer.SimpleBuffer.h"

namespace {
using TInlinePlanner = bool (*)(const TVek4SimpleBuffer &, TVek4InlineChangeAction,
                                TrecVek4ABCTextReplaceItem &);

// Commands receive the action as a plain integer, and this test must pass before it is cast to the
// enum. Valid values run from 0 to InlineChangeAction_Count - 1, so -1 and the count itself are
// both refused. It holds only while the enumerators are numbered from 0 without gaps.
bool IsAction(int32_t AAction) {
    return AAction >= 0 && AAction < InlineChangeAction_Count;
}
} // namespace

// Stamps out one complete member function per kind of symbol, differing only in name and planner.
// The range check must stay ahead of the cast. Each body line ends in a backslash, so a // comment
// inside the macro would swallow the lines after it.
#define VEK4_INLINE_EDIT_COMMAND(NAME, PLANNER)                                                              \
    bool TVek4EditCommands::NAME(int32_t AAction, bool bOnlyCalc) {                                          \
        TVek4SimpleBuffer *M = Host.GetSimpleBuffer();                                                       \
        if (!M || !IsAction(AAction)) return false;                                                          \
        TrecVek4ABCTextReplaceItem Item;                                                                     \
        const bool bPlanned = PLANNER(*M, TVek4InlineChangeAction(AAction), Item);                           \
        return ApplyPlan(bPlanned, Item, nullptr, nullptr, false, bOnlyCalc);                                \
    }

// The first six names are reached through the dispatcher below as well; the page symbol one is
// not, since the dispatcher handles attachments only.
VEK4_INLINE_EDIT_COMMAND(Operation_InlineEditAttachText, CanInlineEditAttachText_Highlight)
VEK4_INLINE_EDIT_COMMAND(Operation_InlineEditAttachFangZi, CanInlineEditAttachFangZi_Highlight)
VEK4_INLINE_EDIT_COMMAND(Operation_InlineEditAttachArc, CanInlineEditAttachArc_Highlight)
VEK4_INLINE_EDIT_COMMAND(Operation_InlineEditAttachDynamic, CanInlineEditAttachDynamic_Highlight)
VEK4_INLINE_EDIT_COMMAND(Operation_InlineEditAttachOften, CanInlineEditAttachOften_Highlight)
VEK4_INLINE_EDIT_COMMAND(Operation_InlineEditAttachExtend, CanInlineEditAttachExtend_Highlight)
VEK4_INLINE_EDIT_COMMAND(Operation_InlineEditPageSymbol, CanInlineEditPageSymbol_Highlight)

#undef VEK4_INLINE_EDIT_COMMAND

bool TVek4EditCommands::Operation_InlineEditAttachments_Highlight(int32_t AAction, bool bOnlyCalc) {
    TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    // The highlight must be an attachment before its type is read. The action is not checked here,
    // because the members stamped out above test it themselves.
    if (!M || !M->Highlight_IsAttachments()) return false;
    switch (M->Highlight_GetSymbolType()) {
    case sbstAttachText:
        return Operation_InlineEditAttachText(AAction, bOnlyCalc);
    case sbstAttachFangZi:
        return Operation_InlineEditAttachFangZi(AAction, bOnlyCalc);
    case sbstAttachArc:
        return Operation_InlineEditAttachArc(AAction, bOnlyCalc);
    case sbstAttachDynamic:
        return Operation_InlineEditAttachDynamic(AAction, bOnlyCalc);
    case sbstAttachOften:
        return Operation_InlineEditAttachOften(AAction, bOnlyCalc);
    case sbstAttachExtend:
        return Operation_InlineEditAttachExtend(AAction, bOnlyCalc);
    case sbstAttachBrace:
        return Operation_InlineEditAttachBrace(AAction, bOnlyCalc);
    case sbstAttachBranch:
        return Operation_InlineEditAttachBranch(AAction, bOnlyCalc);
    // An attachment type without a case of its own has no in-place edit and is refused, so a new
    // kind needs a case here as well as a command.
    default:
        return false;
    }
}

bool TVek4EditCommands::Operation_ResizeLineSymbol_Highlight(int32_t AAction, bool bOnlyCalc) {
    TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    // The attachment test guards the index read below, and IsAction guards the cast, so both have
    // to come before planning.
    if (!M || !EditMode_IsExtend() || !M->Highlight_IsAttach() || !IsAction(AAction)) return false;
    TVek4ABCTextReplaceItems Items;
    const bool bPlanned =
        CanResizeLineSymbol(*M, M->Highlight_GetAttachIndex(), TVek4InlineChangeAction(AAction), Items);
    return ApplyPlan(bPlanned, Items, nullptr, nullptr, false, bOnlyCalc);
}

bool TVek4EditCommands::Operation_Drag_ResizingLineSymbol(int32_t AResizeType, float ALengthDelta,
                                                          bool bOnlyCalc) {
    TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M || !EditMode_IsExtend() || !M->Highlight_IsAttach()) return false;
    // The bounds are inclusive at both ends, so srtToLeft and srtToBottom are themselves accepted.
    // The test relies on the resize types being numbered consecutively between them.
    if (AResizeType < srtToLeft || AResizeType > srtToBottom) return false;
    TrecVek4SymbolResizeInfo Info;
    // The drag gives a measured length, unlike the key command above, which gives an action.
    // Direction and length are packed together for the planner, and the length is passed on
    // without a check.
    Info.Initialize(TVek4SymbolResizeType(AResizeType), ALengthDelta);
    TVek4ABCTextReplaceItems Items;
    const bool bPlanned = CanResizeAttachmentsSymbol(*M, M->Highlight_GetAttachIndex(), Info, Items);
    return ApplyPlan(bPlanned, Items, nullptr, nullptr, false, bOnlyCalc);
}
