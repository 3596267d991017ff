// Page-mode deletion of the highlighted page symbol, and the repairs of symbols pushed off the paper.

#include "Vek4.Edit.Commands.h"

#include "Vek4.Buffer.SimpleBuffer.OutOfPage.h"
#include "Vek4.Buffer.SimpleBuffer.PageSymbols.h"
#include "Vek4.Buffer.SimpleBuffer.h"

// Needs page mode as well as a buffer. The planner supplies the highlight to use after the
// deletion, and it is applied together with the text so that the two stay in step.
bool TVek4EditCommands::Operation_Delete_PageMode(bool bOnlyCalc) {
    TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M || !EditMode_IsPage()) return false;
    TrecVek4ABCTextReplaceItem Item;
    TrecVek4Highlight NewHighlight;
    const bool bPlanned = CanDeletePageSymbol_Highlight(*M, Item, NewHighlight);
    return ApplyPlan(bPlanned, Item, nullptr, &NewHighlight, false, bOnlyCalc);
}

// Common body of the two off-paper commands, which differ only in planner and message. AMessage
// must contain %1, where the count is put.
bool TVek4EditCommands::RepairOffPaper(bool (*APlanner)(const TVek4SimpleBuffer &, TVek4ABCTextReplaceItems &,
                                                        int32_t &),
                                       const QString &AMessage, bool bOnlyCalc) {
    TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M || !EditMode_IsStandard()) return false;
    // A dry run answers without calling the planner, so the command is offered in standard mode
    // even when no symbol is off the paper.
    if (bOnlyCalc) return true;
    TVek4ABCTextReplaceItems Items;
    int32_t Count = 0;
    // A refusing planner may already have written to Count, so it is set back to 0 before the
    // message is built.
    if (!APlanner(*M, Items, Count))
        Count = 0;
    else
        ApplyPlan(true, Items, nullptr, nullptr, false, false);
    // The count is told in every case, 0 included: the user asked whether there were any.
    ShowMessageLines(true, {AMessage.arg(Count)});
    // Finding nothing is also a completed run, so the result is true with a count of 0.
    return true;
}

bool TVek4EditCommands::Operation_MoveInto_OutOfPage(bool bOnlyCalc) {
    return RepairOffPaper(
        CanMoveAllSymbolOutOfPageToPageLeftTop,
        QStringLiteral("发现并移入了%1个超出页面的符号.\r\n\r\n这些符号均被移到了相应页面的左上角."),
        bOnlyCalc);
}

bool TVek4EditCommands::Operation_Cleanup_OutOfPage(bool bOnlyCalc) {
    return RepairOffPaper(CanCleanupOutOfPage_All, QStringLiteral("发现并清理了%1个超出页面的符号."),
                          bOnlyCalc);
}

// Moves the highlighted page symbol by giving it a new location. No new highlight is handed over,
// while the duplicating drag below gets one from its planner.
bool TVek4EditCommands::Operation_Drag_MovingPageSymbol_Highlight(const TrecVek4PagePos &NewPagePos,
                                                                  bool bOnlyCalc) {
    TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M || !EditMode_IsPage() || !M->Highlight_IsPage()) return false;
    TrecVek4ABCTextReplaceItem Item;
    const bool bPlanned =
        CanChangePageSymbolLocation(*M, M->Highlight_GetPageSymbolIndex(), NewPagePos, Item);
    return ApplyPlan(bPlanned, Item, nullptr, nullptr, false, bOnlyCalc);
}

bool TVek4EditCommands::Operation_Drag_DuplicatingPageSymbol_Highlight(const TrecVek4PagePos &NewPagePos,
                                                                       bool bOnlyCalc) {
    TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M || !EditMode_IsPage()) return false;
    TrecVek4ABCTextReplaceItem Item;
    TrecVek4Highlight NewHighlight;
    const bool bPlanned = CanDuplicatePageSymbol_Highlight(*M, NewPagePos, Item, NewHighlight);
    return ApplyPlan(bPlanned, Item, nullptr, &NewHighlight, false, bOnlyCalc);
}

// Works out a new x for the highlighted symbol and passes it on to the drag move, so page mode,
// planning and applying are handled there.
bool TVek4EditCommands::Operation_ChangePageSymbolHorzPos_Highlight(int32_t AlignType, bool bOnlyCalc) {
    TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M || !M->Highlight_IsPage()) return false;
    const int32_t Index = M->Highlight_GetPageSymbolIndex();
    TVek4Symbol *S = M->PageBuffer_GetSymbol(Index);
    // Only memos and title blocks are aligned; other page symbols are refused, as is an index
    // without a symbol.
    if (!S || !(S->IsMemo() || S->IsTitleBlock())) return false;
    const TrecVek4DocOptionsParam_Paper &Paper = DocOptions().Param_Paper;
    const double Width = S->BoundsWithPos().width();
    // Starting from the present location keeps the page and the y position; the switch changes x
    // alone.
    TrecVek4PagePos P = M->PageBuffer_GetPageLocation(Index);
    switch (AlignType) {
    case 0:
        P.PosAtPage.setX(Paper.GetLayoutLeft());
        break;
    case 1: // centred on the paper, not on the layout
        // On paper 800 wide a symbol 200 wide gets x = 300, which leaves 300 on either side.
        P.PosAtPage.setX((Paper.Width - Width) / 2);
        break;
    case 2:
        // PosAtPage is the left edge, so the width is taken off: a layout right of 750 and a width
        // of 200 give x = 550.
        P.PosAtPage.setX(Paper.GetLayoutRight() - Width);
        break;
    default:
        // Any other align type is refused before something is moved.
        return false;
    }
    return Operation_Drag_MovingPageSymbol_Highlight(P, bOnlyCalc);
}

namespace {
using TIndexedPlanner = bool (*)(const TVek4SimpleBuffer &, TVek4SymbolEditType, int32_t,
                                 const TrecVek4SectionItem_Page &, TrecVek4ABCTextReplaceItem &);
using THighlightPlanner = bool (*)(const TVek4SimpleBuffer &, TVek4SymbolEditType,
                                   const TrecVek4SectionItem_Page &, TrecVek4ABCTextReplaceItem &,
                                   TrecVek4Highlight &);

// The plan of an edit of a memo or of a title block standing on a page: by the double-clicked symbol in
// standard mode (no highlight then), as a new symbol (highlighted where it will stand, when
// bHighlightNew), or on the highlighted symbol.
bool PlanPageSymbolEdit(const TVek4SimpleBuffer &M, bool bStandardMode, bool bHighlightNew,
                        TIndexedPlanner AIndexed, THighlightPlanner AHighlighted,
                        TVek4SymbolEditType AEditType, int32_t ADblClickIndex,
                        const TrecVek4SectionItem_Page &NewValue, TrecVek4ABCTextReplaceItem &Item,
                        TrecVek4Highlight &NewHighlight, bool &bSetHighlight) {
    // Both outputs are reset first, so the result does not depend on what the caller had in them.
    NewHighlight = TrecVek4Highlight();
    bSetHighlight = false;
    // An index of 0 or more counts only in standard mode; in page mode it is ignored and the edit
    // goes to the highlight. Here bSetHighlight stays false, and the callers then pass a null
    // highlight to ApplyPlan.
    if (bStandardMode && ADblClickIndex >= 0) return AIndexed(M, AEditType, ADblClickIndex, NewValue, Item);
    if (AEditType == setAdd) {
        if (!AIndexed(M, setAdd, 0, NewValue, Item)) return false;
        // Set even when bHighlightNew is false: ApplyPlan then receives a default highlight, not a
        // null pointer.
        bSetHighlight = true;
        // M is not changed until the plan is applied, so this is the index the new symbol is going
        // to have, asked for in advance.
        if (bHighlightNew) NewHighlight.PageSymbolIndex = M.PageBuffer_GetNewPosForAddSymbol();
        return true;
    }
    bSetHighlight = true;
    return AHighlighted(M, AEditType, NewValue, Item, NewHighlight);
}
} // namespace

// A new memo is highlighted in every mode, since true is passed for bHighlightNew; the title block
// version below makes that depend on page mode.
bool TVek4EditCommands::Operation_EditMemo(TVek4SymbolEditType AEditType, int32_t AMemoForDblClick,
                                           const TrecVek4SectionItem_Page &NewValue, bool bOnlyCalc) {
    TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M) return false;
    TrecVek4ABCTextReplaceItem Item;
    TrecVek4Highlight NewHighlight;
    bool bSetHighlight = false;
    const bool bPlanned =
        PlanPageSymbolEdit(*M, EditMode_IsStandard(), true, CanEditMemo, CanEditMemo_Highlight, AEditType,
                           AMemoForDblClick, NewValue, Item, NewHighlight, bSetHighlight);
    return ApplyPlan(bPlanned, Item, nullptr, bSetHighlight ? &NewHighlight : nullptr, false, bOnlyCalc);
}

bool TVek4EditCommands::Operation_EditTitleBlockAsPageSymbol(TVek4SymbolEditType AEditType,
                                                             int32_t ATitleBlockForDblClick,
                                                             const TrecVek4SectionItem_Page &NewValue,
                                                             bool bOnlyCalc) {
    TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M) return false;
    TrecVek4ABCTextReplaceItem Item;
    TrecVek4Highlight NewHighlight;
    bool bSetHighlight = false;
    // A title block added outside page mode is not highlighted: only page mode shows page symbols' marks.
    const bool bPlanned =
        PlanPageSymbolEdit(*M, EditMode_IsStandard(), EditMode_IsPage(), CanEditTitleBlockAsPageSymbol,
                           CanEditTitleBlockAsPageSymbol_Highlight, AEditType, ATitleBlockForDblClick,
                           NewValue, Item, NewHighlight, bSetHighlight);
    return ApplyPlan(bPlanned, Item, nullptr, bSetHighlight ? &NewHighlight : nullptr, false, bOnlyCalc);
}

// Runs in three steps: a trial add with default values, the dialog, then the real add with the
// values from the dialog.
bool TVek4EditCommands::Operation_AddMemo_WithDialog(bool bOnlyCalc) {
    TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M || !EditMode_IsPage()) return false;
    TrecVek4FormInfo_EditMemo Info;
    Info.SetToDefault();
    // Location and layout width must come after SetToDefault, which would otherwise overwrite
    // them.
    Info.Value.Header.Location = M->PageMode_GetNewSymbolPos();
    Info.Value.Memo.PrivateOptions.LayoutWidth = float(DocOptions().Param_Paper.GetLayoutWidth());
    // The trial keeps the user from filling in a dialog for a memo that could not be added anyway.
    // It also gives the dry run its answer.
    if (!Operation_EditMemo(setAdd, -1, Info.Value, true)) return false;
    if (bOnlyCalc) return true;
    // Removing a memo that does not exist yet is the same as not adding it.
    if (!Host.ShowDialog_EditMemo(Info) || Info.EditType == setRemove) return false;
    return Operation_EditMemo(setAdd, -1, Info.Value, false);
}

// Follows the same trial, dialog and real add as the memo command, but does not ask for page mode.
bool TVek4EditCommands::Operation_AddTitleBlockAsPageSymbol(bool bOnlyCalc) {
    TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M) return false;
    const TrecVek4DocOptionsParam_Paper &Paper = DocOptions().Param_Paper;
    // A little above the middle of the view (the planner keeps it below the top margin).
    TrecVek4PagePos Pos = M->PageMode_GetPagePosOfScoreCenter();
    // The block starts at the left margin, 20 units above the view's centre: a centre y of 300
    // gives 280.
    Pos.PosAtPage = TGPPointF(Paper.MarginLeft, Pos.PosAtPage.y() - 20);
    TrecVek4SectionItem_Page Item;
    Item.Header.InitializeToTitleBlock(Pos);
    Item.TitleBlock.SetToDefault();
    if (!Operation_EditTitleBlockAsPageSymbol(setAdd, -1, Item, true)) return false;
    if (bOnlyCalc) return true;
    TrecVek4FormInfo_EditTitleBlock Info;
    Info.EditType = setAdd;
    // The dialog edits the title buffer alone. The header with the location stays in Item, so the
    // block lands at the place the trial tested.
    Info.Value = Item.TitleBlock.TitleBuffer;
    bool bFontSizeAdjusted = false;
    if (!Host.ShowDialog_EditTitleBlock(Info, bFontSizeAdjusted, true, -1) || Info.EditType == setRemove)
        return false;
    Item.TitleBlock.TitleBuffer = Info.Value;
    return Operation_EditTitleBlockAsPageSymbol(setAdd, -1, Item, false);
}
