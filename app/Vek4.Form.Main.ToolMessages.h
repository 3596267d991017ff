#pragma once
// What the messages of the small tool windows ask of the main window: the spacing window's buttons and
// keys, the health check's chosen finding, the batch tool's request, the font-size window's buttons and
// the on-screen keyboard's keys. Each message becomes one action, decided from the message and the state
// of the window without acting, so it can be shown as well as done.

#include "MyUtils.Keyboard.h"
#include "Vek4.Basic.Common.h"
#include "Vek4.Basic.Position.h"
#include "Vek4.Edit.CommandTable.h"
#include "Vek4.Platform.WindowMessage.h"

#include <QString>

#include <cstdint>

class TVek4SimpleBuffer;

// The batch tool's request: WParam the number under which the main window keeps it (no pointer is ever
// passed), LParam 0.
constexpr uint32_t WM_AttachmentsTool_ButtonClick = WM_USER + 700;

enum TVek4ToolMessageActionKind : uint8_t {
    tmakIgnored,      // the message does not fit: wrong mode, a value outside its table, nothing to act on
    tmakCommand,      // run the command table's entry with its arguments
    tmakKey,          // send the key with the modifiers, as if pressed
    tmakLocate,       // mark the rectangle as the one finding and look at it at 200 %
    tmakClearMarkers, // clear the finding markers and repaint
    // The floating palette's own actions.
    tmakDblClick,              // the double click of the symbol last under the mouse
    tmakPopupDurationMenu,     // the duration chooser at the palette's duration button
    tmakPopupDVGroupMenu,      // the beat-group chooser there
    tmakReleasePaletteSwitches // the palette was hidden: its menu check and tool button go up
};

// What follows the action.
enum TVek4ToolMessageAfter : uint8_t {
    tmaNone,
    tmaUpdateFontSizeLabels,        // the font-size window, while open, shows the sizes in force
    tmaRepaintVirtualKB,            // the on-screen keyboard after a key that switches the edit mode
    tmaSwitchOffAdjustAWFloatWindow // the display setting that shows the spacing window at layout clicks
};

struct TVek4ToolMessageAction {
    TVek4ToolMessageActionKind Kind = tmakIgnored;
    QString Id;
    TVek4CommandArgs Args;
    uint16_t Key = 0;
    TShiftState Shift;
    TrecVek4RectAtPage Rect;
    TVek4ToolMessageAfter After = tmaNone;
    QString Reason;
    // The main window takes the focus before acting, as a palette button would have taken it away.
    bool bFocusFirst = false;

    // "-> ID (ARGS) filled|empty", "-> key KEY MODS", "-> locate page P (X,Y,W,H)", "-> clear markers",
    // "-> double click", "-> menu duration|group sbtnToggleDVGroup", "-> release palette switches" or
    // "-> ignored REASON"; the entry's state as ATable has it. A focus first adds " (focus first)".
    QString ToText(const TVek4CommandTable &ATable) const;
};

// The two plainest actions, for the resolvers of the tool windows and the palette.
namespace ToolMessageActions {
TVek4ToolMessageAction Ignored(const QString &AReason);
TVek4ToolMessageAction Command(const QString &AId, const TVek4CommandArgs &AArgs = {},
                               TVek4ToolMessageAfter AAfter = tmaNone);
} // namespace ToolMessageActions

struct TVek4ToolMessageContext {
    TVek4EditMode EditMode = emStandard;
    const TVek4SimpleBuffer *Model = nullptr;
    // The batch request kept under the message's number; nullptr when there is none.
    const TrecVek5AttachmentsOperation *AttachmentsRequest = nullptr;
};

// Whether AMsg is one of the messages decided here.
bool ToolMessage_IsHandled(uint32_t AMsg);
TVek4ToolMessageAction ToolMessage_Resolve(uint32_t AMsg, intptr_t AWParam, intptr_t ALParam,
                                           const TVek4ToolMessageContext &AContext);
