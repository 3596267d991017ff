// The too-far check of all attachments, the batch attachment tool opened on a selection or a dragged
// area, clearing sections (for a template, or the ".Attachments" and ".Page" sections), long rests and
// the other inside-measure symbols.

#include "Vek4.Edit.Commands.h"

#include "Vek4.Buffer.SimpleBuffer.AttachCheck.h"
#include "Vek4.Buffer.SimpleBuffer.AttachPlanners.h"
#include "Vek4.Buffer.SimpleBuffer.ClearSections.h"
#include "Vek4.Buffer.SimpleBuffer.LongRest.h"
#include "Vek4.Buffer.SimpleBuffer.h"

namespace {
// A dragged area narrower or lower than this (mm) was a click, not a frame.
constexpr double SelectingArea_MinSize_mm = 2.0;
// The measures a long rest counts unless told otherwise.
const QString LongRest_DefaultCount = QStringLiteral("4");
} // namespace

// Availability and execution share one entry point: with bOnlyCalc set, the function answers as
// soon as a buffer exists. It does not scan, so the command is offered even when no attachment is
// too far.
bool TVek4EditCommands::Operation_CheckAllAttachments_TooFar_2(bool bOnlyCalc) {
    TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M) return false;
    if (bOnlyCalc) return true;
    int32_t TooFar = 0, Checked = 0;
    TVek4ABCTextReplaceItems Items;
    const bool bFound = CheckAllAttachments_TooFar_2(*M, TooFar, Checked, Items);
    // Items too far that no symbol suits better are reported with nothing recorded.
    if (bFound) ApplyPlan(!Items.empty(), Items, nullptr, nullptr, false, false);
    ShowMessageLines(true, {bFound ? QStringLiteral("发现了%1个偏离太远的Attachments符号，修正了其中的%2个。")
                                         .arg(TooFar)
                                         .arg(Checked)
                                   : QStringLiteral("没有发现偏离太远的Attachments符号.")});
    // A run that finds nothing still counts as success, because the user has been given the
    // message for that case.
    return true;
}

// Common last step of the area and selection modes. A query returns true without opening the
// dialog. A real run also returns true however the dialog ends, so the result means the tool was
// available, not that attachments were changed.
bool TVek4EditCommands::ProcessAttachments_ShowTool(TrecFormInfo_ProcessAttachmentsOfSelection &AInfo,
                                                    bool bOnlyCalc) {
    if (bOnlyCalc) return true;
    Host.ShowDialog_ProcessAttachmentsOfSelection(AInfo);
    return true;
}

bool TVek4EditCommands::Operation_ProcessAttachmentsOfSelectingAreaMode(
    const TrecVek4RectAtPage &ASelectingArea, bool bOnlyCalc) {
    TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M || !EditMode_IsExtend()) return false;
    // A drag up or to the left gives negative width or height. Normalizing swaps the edges, so a
    // drag from x = 50 to x = 20 has width 30 instead of -30 and can pass the size test below.
    const QRectF R = ASelectingArea.Rect.normalized();
    // Both sides must reach the minimum: 2 x 2 mm passes, 1.5 x 40 mm does not. The negated form
    // also refuses NaN sizes, since comparisons with NaN are false.
    if (!(R.width() >= SelectingArea_MinSize_mm && R.height() >= SelectingArea_MinSize_mm)) return false;
    TrecVek4RectAtPage Area;
    Area.Initialize(ASelectingArea.PageIndex, R);
    std::array<int32_t, 5> Counts{};
    M->AttachmentsOperation_GetItemsCount_FromSelectingArea(Area, Counts);
    TrecFormInfo_ProcessAttachmentsOfSelection Info;
    Info.InitializeForSelectingAreaMode(Counts, Area);
    return ProcessAttachments_ShowTool(Info, bOnlyCalc);
}

// Selection counterpart of the area mode. It does not ask for the extend edit mode, but it needs
// an existing selection before anything is counted.
bool TVek4EditCommands::Operation_ProcessAttachmentsOfSelectionMode(bool bOnlyCalc) {
    if (!CheckHasSelection(!bOnlyCalc)) return false;
    TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M) return false;
    std::array<int32_t, 5> Counts{};
    M->AttachmentsOperation_GetItemsCount_FromSelection(Counts);
    TrecFormInfo_ProcessAttachmentsOfSelection Info;
    Info.InitializeForSelectionMode(Counts);
    return ProcessAttachments_ShowTool(Info, bOnlyCalc);
}

bool TVek4EditCommands::Operation_Cleanup_ForMakeTemplate(bool bOnlyCalc) {
    TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M) return false;
    TVek4ABCTextReplaceItems Items;
    // Planning comes before the confirmation, so the user is not asked when the planner refuses.
    // Queries go through the same planner and end on the next line without a prompt.
    if (!CanClearSections_ForMakeTemplate(*M, Items)) return false;
    if (bOnlyCalc) return ApplyPlan(true, Items, nullptr, nullptr, false, true);
    if (!Host.MessageBox_OkCancel(QStringLiteral(
            "此功能将会清除以下内容：\r\n(1) 标题\r\n(2) 旋律\r\n(3) 歌词\r\n(4) Attachments符号\r\n(5) "
            "页面符号\r\n\r\n将会保留以下内容：\r\n(1) 标题内部各元素的垂直定位\r\n(2) "
            "间距、行距设置(位于编辑菜单当中)\r\n(3) 字体设置(位于编辑菜单当中)\r\n(4) "
            "其他设置(位于编辑菜单当中)\r\n\r\n是否继续？\r\n")))
        return false;
    // Reached only after OK; Cancel leaves the plan unapplied. The caret target is the document
    // start, because the old selection may refer to text the plan removes.
    TrecVek4Selection NewSelection;
    NewSelection.SetToDocStart();
    return ApplyPlan(true, Items, &NewSelection, nullptr, false, false);
}

bool TVek4EditCommands::Operation_Cleanup_Section_Attachments(bool bOnlyCalc) {
    TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M || !EditMode_IsStandard()) return false;
    TrecVek4ABCTextReplaceItem Item;
    return ApplyPlan(CanClearSection_Attachments(*M, Item), Item, nullptr, nullptr, false, bOnlyCalc);
}

// Same pattern as the attachments section: outside the standard edit mode both query and run are
// refused. Otherwise the planner's verdict and its single item go to ApplyPlan together with
// bOnlyCalc.
bool TVek4EditCommands::Operation_Cleanup_Section_Page(bool bOnlyCalc) {
    TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M || !EditMode_IsStandard()) return false;
    TrecVek4ABCTextReplaceItem Item;
    return ApplyPlan(CanClearSection_Page(*M, Item), Item, nullptr, nullptr, false, bOnlyCalc);
}

bool TVek4EditCommands::Operation_AddLongRest_CaretOrSelection(bool bOnlyCalc) {
    TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M || !EditMode_IsStandard()) return false;
    TVek4ABCTextReplaceItems Items;
    TrecVek4Selection NewSelection;
    // The planner gives both the text changes and the selection to set afterwards. It runs
    // identically for a query and a real run, so availability rests on the same test as the edit.
    const bool bPlanned = LongRest_CanAdd_CaretOrSelection(*M, LongRest_DefaultCount, Items, NewSelection);
    return ApplyPlan(bPlanned, Items, &NewSelection, nullptr, false, bOnlyCalc);
}

bool TVek4EditCommands::Operation_ChangeMeasureToInsideMeasureSymbol_Caret_WithDialog(bool bOnlyCalc) {
    if (!CheckNoSelection(!bOnlyCalc)) return false;
    TVek4SimpleBuffer *M = Host.GetSimpleBuffer();
    if (!M) return false;
    // The caret position is turned into a measure index, then into that measure's range without
    // its barline, so the barline is not part of what the planner is given to change.
    const TKtRange Measure =
        M->Measure_GetBasicIndexRange_NoBarline(M->GetMeasureIndexFromBasicIndex(M->GetCaretEditPos()));
    // The first plan is only a probe, made with type 0 and the default count "4". Its verdict
    // decides availability, and it is never applied.
    TVek4ABCTextReplaceItems Items;
    // Whether the measure can take a sign at all, before the dialog asks which one.
    if (!InsideMeasureSymbol_CanAdd_Range(*M, Measure, 0, LongRest_DefaultCount, Items)) return false;
    if (bOnlyCalc) return true;
    TrecVek4FormInfo_AddInsideMeasureSymbol Info;
    Info.SetToDefault();
    if (!Host.ShowDialog_AddInsideMeasureSymbol(Info)) return false;
    // The dialog's answer is planned on the model as it stands after the dialog.
    M = Host.GetSimpleBuffer();
    if (!M) return false;
    // Planned again because the dialog may have chosen another type or text than the probe used.
    // This second verdict can still be negative, and ApplyPlan receives it as its first argument.
    const bool bPlanned = InsideMeasureSymbol_CanAdd_Range(*M, Measure, Info.AType, Info.AText, Items);
    return ApplyPlan(bPlanned, Items, nullptr, nullptr, false, false);
}
