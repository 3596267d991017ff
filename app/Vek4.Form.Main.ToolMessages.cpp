// The messages of the small tool windows: decided by ToolMessage_Resolve, done by the main window.

#include "Vek4.Form.Main.ToolMessages.h"

#include "Vek4.Buffer.SimpleBuffer.AttachmentsBatch.h"
#include "Vek4.Buffer.SimpleBuffer.h"
#include "Vek4.Form.Main.h"
#include "frmVek4AdjustAWFloatWindow.h"
#include "frmVek5AdjustFontSize.h"
#include "frmVek5VirtualKB.h"

#include <QHBoxLayout>

namespace {

using ToolMessageActions::Command;
using ToolMessageActions::Ignored;

// Shift, Alt and Ctrl are the only modifiers a tool window sends.
constexpr intptr_t ModifierMask = 7;

// Makes a key action, or an ignored one with its reason. The key must lie in 1..0xFFFF, because
// R.Key has 16 bits and a larger value would be cut to a different key.
TVek4ToolMessageAction Key(intptr_t AKey, intptr_t AModifiers, TVek4ToolMessageAfter AAfter = tmaNone) {
    if (AKey <= 0 || AKey > 0xFFFF) return Ignored(QStringLiteral("no key"));
    // Any bit outside the mask refuses the whole message instead of being dropped: 5 passes, while
    // 8 and 9 do not. After this the cast to int32_t below cannot lose anything.
    if (AModifiers < 0 || (AModifiers & ~ModifierMask))
        return Ignored(QStringLiteral("modifiers outside 0..7"));
    TVek4ToolMessageAction R;
    R.Kind = tmakKey;
    R.Key = uint16_t(AKey);
    R.Shift = TShiftState::FromInteger(int32_t(AModifiers));
    R.After = AAfter;
    return R;
}

// Turns a button of the float window into a command. The values come in pairs, the even one
// decreasing: 2 gives bDecrease true and runs the measure-width entry with it, 3 runs the same
// entry with false.
TVek4ToolMessageAction AdjustAW_Mouse(intptr_t AWParam, const TVek4ToolMessageContext &C) {
    if (C.EditMode != emLayout) return Ignored(QStringLiteral("not in layout mode"));
    const bool bDecrease = AWParam % 2 == 0;
    switch (AWParam) {
    case 0:
    case 1:
        return Command(QStringLiteral("Operation_AdjustAWCoefToGrid_Caret"), CommandArgs_B(bDecrease));
    case 2:
    case 3:
        return Command(QStringLiteral("Operation_AdjustMeasureWidthToGrid_Caret"),
                       CommandArgs_B(bDecrease, true));
    // Closing also carries a follow-up, which ToolMessage_Handle performs whatever the command
    // returned, so the stored setting is switched off as well.
    case AdjustAW_Close:
        return Command(QStringLiteral("Operation_SetAdjustAWFloatWindowVisible"), CommandArgs_B(false),
                       tmaSwitchOffAdjustAWFloatWindow);
    default:
        return Ignored(QStringLiteral("WParam outside 0..4"));
    }
}

TVek4ToolMessageAction HealthCheckup_ItemClicked(intptr_t AWParam, intptr_t ALParam,
                                                 const TVek4ToolMessageContext &C) {
    // The kind is checked before it is cast to the enum further down, so the buffer is not asked
    // with a value outside the known findings.
    if (AWParam < rcreTitleBlock_SongNameScatterAlign || AWParam > rcrePitchAccidental)
        return Ignored(QStringLiteral("kind outside 1..21"));
    // Clearing the markers is the starting assumption. It becomes a locate only if there is a
    // buffer, the index fits int32_t and the buffer still has a rectangle for the finding; a
    // finding that is gone thus removes the old marker.
    TVek4ToolMessageAction R;
    R.Kind = tmakClearMarkers;
    if (C.Model && ALParam >= 0 && ALParam <= INT32_MAX &&
        C.Model->HealthCheckup_GetRectOfFinding(TVek4RulesCheckResult_ErrorID(AWParam), int32_t(ALParam),
                                                R.Rect))
        R.Kind = tmakLocate;
    return R;
}

// Works from the stored request in the context, not from the message's parameters, which carry
// just its number. A number that was already handled finds no request and is ignored.
TVek4ToolMessageAction AttachmentsTool(const TVek4ToolMessageContext &C) {
    const TrecVek5AttachmentsOperation *Op = C.AttachmentsRequest;
    if (!Op) return Ignored(QStringLiteral("no request under that number"));
    if (Op->AType > aotCopyToClipboard) return Ignored(QStringLiteral("unknown request"));
    if (Op->AType == aotCopyToClipboard) {
        // Outside the area-selecting mode the default rectangle is passed on, so a stale
        // SelectingArea is not used.
        TrecVek4RectAtPage Area;
        if (Op->bSelectingAreaMode) Area = Op->SelectingArea;
        return Command(QStringLiteral("Operation_CopyCurrPageOrSelectionToWindowsClipboard"),
                       CommandArgs_FromRectAtPage(Area));
    }
    if (Op->Objects == 0) return Ignored(QStringLiteral("no kind of attachment chosen"));
    return Command(QStringLiteral("Operation_ProcessAttachments"), CommandArgs_FromAttachmentsOperation(*Op));
}

TVek4ToolMessageAction AdjustFontSize(intptr_t AWParam, intptr_t ALParam) {
    // Here the odd value is the one that makes smaller, the reverse of AdjustAW_Mouse. For example
    // 3 gives bNarrow true and runs the lyric entry. ALParam matters just for the notes, where
    // nonzero picks the entry with the locked position.
    const bool bNarrow = AWParam % 2 != 0;
    switch (AWParam) {
    case 0:
    case 1:
        return Command(ALParam != 0 ? QStringLiteral("Operation_ZoomFontSize_Note_LockPos")
                                    : QStringLiteral("Operation_ZoomFontSize_Note"),
                       CommandArgs_B(bNarrow), tmaUpdateFontSizeLabels);
    case 2:
    case 3:
        return Command(QStringLiteral("Operation_ZoomFontSize_Lyric"), CommandArgs_B(bNarrow),
                       tmaUpdateFontSizeLabels);
    case 4:
    case 5:
        return Command(QStringLiteral("Operation_ZoomFontSize_TitleBlock"), CommandArgs_B(bNarrow),
                       tmaUpdateFontSizeLabels);
    default:
        return Ignored(QStringLiteral("WParam outside 0..5"));
    }
}

TVek4ToolMessageAction VirtualKB_ItemClicked(intptr_t AWParam, intptr_t ALParam) {
    // The tag is checked before it is used to look up a key, so VirtualKB_KeyOfTag is not called
    // with one outside the keyboard.
    if (AWParam < 0 || AWParam >= VirtualKB_KeyCount) return Ignored(QStringLiteral("key tag outside 0..71"));
    const int32_t Tag = int32_t(AWParam);
    // Only the low 16 bits of ALParam are taken as modifiers, and Key still requires them to be
    // 0..7: 0x10001 is read as 1 and accepted. A key that switches the edit mode also asks for a
    // repaint of the keyboard.
    return Key(VirtualKB_KeyOfTag(Tag), ALParam & 0xFFFF,
               VirtualKB_TagSwitchesEditMode(Tag) ? tmaRepaintVirtualKB : tmaNone);
}

} // namespace

// Kind keeps its default, so ToolMessage_Handle does nothing; the reason serves ToText alone.
TVek4ToolMessageAction ToolMessageActions::Ignored(const QString &AReason) {
    TVek4ToolMessageAction R;
    R.Reason = AReason;
    return R;
}

TVek4ToolMessageAction ToolMessageActions::Command(const QString &AId, const TVek4CommandArgs &AArgs,
                                                  TVek4ToolMessageAfter AAfter) {
    TVek4ToolMessageAction R;
    R.Kind = tmakCommand;
    R.Id = AId;
    R.Args = AArgs;
    R.After = AAfter;
    return R;
}

// One line of text for each action, telling what would be done without doing it. For a command it
// also says whether the table has it filled, since an entry can be declared without a function.
QString TVek4ToolMessageAction::ToText(const TVek4CommandTable &ATable) const {
    const QString Focus = bFocusFirst ? QStringLiteral(" (focus first)") : QString();
    switch (Kind) {
    case tmakDblClick:
        return QStringLiteral("-> double click") + Focus;
    case tmakPopupDurationMenu:
        return QStringLiteral("-> menu duration sbtnToggleDVGroup") + Focus;
    case tmakPopupDVGroupMenu:
        return QStringLiteral("-> menu group sbtnToggleDVGroup") + Focus;
    case tmakReleasePaletteSwitches:
        return QStringLiteral("-> release palette switches") + Focus;
    case tmakCommand:
        // The three texts go in through one arg call, so a percent sign followed by a digit inside
        // the arguments is not taken for a place to fill.
        return QStringLiteral("-> %1 %2 %3")
                   .arg(Id, Args.ToText(),
                        ATable.IsFilled(Id) ? QStringLiteral("filled") : QStringLiteral("empty")) +
               Focus;
    case tmakKey:
        return QStringLiteral("-> key %1 %2").arg(Key).arg(Shift.ToInteger()) + Focus;
    case tmakLocate:
        return QStringLiteral("-> locate page %1 (%2,%3,%4,%5)")
            .arg(Rect.PageIndex)
            .arg(Rect.Rect.x(), 0, 'f', 1)
            .arg(Rect.Rect.y(), 0, 'f', 1)
            .arg(Rect.Rect.width(), 0, 'f', 1)
            .arg(Rect.Rect.height(), 0, 'f', 1);
    case tmakClearMarkers:
        return QStringLiteral("-> clear markers");
    default:
        return QStringLiteral("-> ignored ") + Reason;
    }
}

// This list and the cases of ToolMessage_Resolve must be kept the same; a message added to one
// alone is either not recognised or resolved as ignored.
bool ToolMessage_IsHandled(uint32_t AMsg) {
    return AMsg == WM_AdjustAW_Mouse || AMsg == WM_AdjustAW_Key || AMsg == WM_HealthCheckupForm_ItemClicked ||
           AMsg == WM_AttachmentsTool_ButtonClick || AMsg == WM_AdjustFontSize_ButtonClick ||
           AMsg == WM_VirtualKB_ItemClicked;
}

// Decides from its parameters and the context and changes nothing, so an action can be looked at
// without being carried out.
TVek4ToolMessageAction ToolMessage_Resolve(uint32_t AMsg, intptr_t AWParam, intptr_t ALParam,
                                           const TVek4ToolMessageContext &AContext) {
    switch (AMsg) {
    case WM_AdjustAW_Mouse:
        return AdjustAW_Mouse(AWParam, AContext);
    case WM_AdjustAW_Key:
        if (AContext.EditMode != emLayout) return Ignored(QStringLiteral("not in layout mode"));
        // The key is cut to its low 16 bits, so 0x10000 becomes 0 and is refused as no key. The
        // modifiers are not cut, unlike those of the virtual keyboard, so any stray bit refuses
        // the message.
        return Key(AWParam & 0xFFFF, ALParam);
    case WM_HealthCheckupForm_ItemClicked:
        return HealthCheckup_ItemClicked(AWParam, ALParam, AContext);
    case WM_AttachmentsTool_ButtonClick:
        return AttachmentsTool(AContext);
    case WM_AdjustFontSize_ButtonClick:
        return AdjustFontSize(AWParam, ALParam);
    case WM_VirtualKB_ItemClicked:
        return VirtualKB_ItemClicked(AWParam, ALParam);
    default:
        return Ignored(QStringLiteral("not a tool window's message"));
    }
}

// ---------------------------------------------------------------------------------------------------
// The main window's side

TVek4ToolMessageAction TFormVek4Main::ToolMessage_Resolve(uint32_t AMsg, intptr_t AWParam,
                                                          intptr_t ALParam) const {
    // The float tool's messages have their own resolver and context and are sorted out first. The
    // leading :: is needed, because the member function hides the free one of the same name.
    if (FloatToolMessage_IsHandled(AMsg))
        return ::FloatToolMessage_Resolve(AMsg, AWParam, ALParam, FloatToolMessage_Context());
    TVek4ToolMessageContext C;
    C.EditMode = FEditMode;
    C.Model = GetSimpleBuffer();
    if (AMsg == WM_AttachmentsTool_ButtonClick) {
        const auto It = FAttachmentsRequests.find(AWParam);
        // The pointer leads into the map, so the request must stay there until the resolve has
        // returned; ToolMessage_Handle erases it after that.
        if (It != FAttachmentsRequests.end()) C.AttachmentsRequest = &It->second;
    }
    return ::ToolMessage_Resolve(AMsg, AWParam, ALParam, C);
}

void TFormVek4Main::ToolMessage_Handle(uint32_t AMsg, intptr_t AWParam, intptr_t ALParam) {
    const TVek4ToolMessageAction Action = ToolMessage_Resolve(AMsg, AWParam, ALParam);
    // A request is handled once, whatever becomes of it.
    if (AMsg == WM_AttachmentsTool_ButtonClick) FAttachmentsRequests.erase(AWParam);
    TVek4SimpleBuffer *M = GetSimpleBuffer();
    // The focus is moved before the action, so that a key sent or a menu opened next meets the
    // main window and not the tool window that was clicked.
    if (Action.bFocusFirst) {
        activateWindow();
        MySetFocus();
    }
    switch (Action.Kind) {
    case tmakDblClick:
    case tmakPopupDurationMenu:
    case tmakPopupDVGroupMenu:
    case tmakReleasePaletteSwitches:
        FloatToolMessage_Carry(Action);
        break;
    case tmakCommand:
        // The result of the run is not looked at: the follow-up below takes place even if the
        // entry refused.
        CommandTable().Run(Action.Id, Action.Args);
        break;
    case tmakKey:
        MySendKey(Action.Key, Action.Shift);
        break;
    case tmakLocate:
        if (!M) return;
        // The marker is set first, then the view goes to the middle of the rectangle. One at (10,
        // 20) that is 40 wide and 10 high is centred on (30, 25).
        M->HealthCheckup_PageRectArray_SetToSingleRect(Action.Rect);
        Operation_Watch(TrecVek4PagePos::Create(Action.Rect.PageIndex, Action.Rect.Rect.center()),
                        vslPercent200);
        break;
    case tmakClearMarkers:
        if (!M) return;
        M->HealthCheckup_IndicatorForItemClicked_PageRectArray.clear();
        Redraw_Fast(false);
        break;
    // An ignored message leaves here and does not reach the follow-up.
    default:
        return;
    }
    switch (Action.After) {
    case tmaUpdateFontSizeLabels:
        // The window may have been closed since it sent the message, so its form is fetched anew
        // and may be null.
        if (TFormVek5AdjustFontSize *F = AdjustFontSize_Form()) F->UpdateHMI();
        break;
    case tmaRepaintVirtualKB:
        if (FVirtualKB) FVirtualKB->update();
        break;
    case tmaSwitchOffAdjustAWFloatWindow:
        References().bShowAdjustAWFloatWindow = false;
        break;
    default:
        break;
    }
}

// A window message carries just numbers, so the request is stored under a new number and the
// number is posted. Each request has its own, so several can wait without overwriting one another.
// If the post fails the request is removed again, as no message would come to fetch it.
intptr_t TFormVek4Main::PostAttachmentsRequest(const TrecVek5AttachmentsOperation &ARequest) {
    const intptr_t Number = ++FAttachmentsRequestCount;
    FAttachmentsRequests[Number] = ARequest;
    if (!WindowMessage_PostToMainWindow(WM_AttachmentsTool_ButtonClick, Number, 0))
        FAttachmentsRequests.erase(Number);
    return Number;
}

void TFormVek4Main::CreateToolMessageWindows() {
    auto *KB = new TVek5FormVirtualKB;
    // The keyboard is made a plain widget, since it is to sit inside the operation panel and not
    // stand as a window of its own.
    KB->setWindowFlags(Qt::Widget);
    FVirtualKB = KB;
    SetOperationPanelWindow(opcVirtualKB, KB);
    auto *AW = new TVek4FormAdjustAWFloatWindow;
    // The flags are passed along because setParent without them resets the window flags, and the
    // float window would become a part of the main window's surface. As a child it is also deleted
    // together with the main window.
    AW->setParent(this, AW->windowFlags());
    SetAdjustAWFloatWindow(AW);
}

void TFormVek4Main::FillCommandTable_ToolMessages() {
    using A = const TVek4CommandArgs &;
    // The condition is plainly true, so the dialog can be opened even when there is no buffer.
    CommandTable().Fill(
        QStringLiteral("ShowDialog_AdjustFontSize"),
        [this](A) {
            ::ShowDialog_AdjustFontSize(this);
            return true;
        },
        [](A) { return true; });
}
