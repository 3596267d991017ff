#pragma once
// "在线编辑临时声部": the tool window beside a temporary voice that is being edited in place on the page.
// It edits nothing itself: every key pressed in it and every button clicked is handed to the main window
// as a window message, and the main window edits the voice. It stays open without blocking the main
// window, and tells the main window once when it closes (by "关闭", Enter or Esc, or because the main
// window ended in-place editing).

#include "Vek4.FormInfo.AttachBranchTools.h"
#include "Vek4.HMI.ModalDialog.h"
#include "Vek4.Platform.WindowMessage.h"

#include <QRect>
#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

class QPlainTextEdit;
class QPushButton;
class QToolButton;

// A key pressed in the tool: the virtual-key code, and the shift state (Shift 1, Alt 2, Ctrl 4).
constexpr uint32_t WM_WithinSymbolEdit_AttachBranch_KeyDown = WM_USER + 500;
// A button clicked: its command number, and the shift state held at the click.
constexpr uint32_t WM_WithinSymbolEdit_AttachBranch_ButtonClick = WM_USER + 501;
// The tool closed; no parameters.
constexpr uint32_t WM_WithinSymbolEdit_AttachBranch_Close = WM_USER + 502;

// One button of the tool: the command number the main window acts on, its caption (empty for the note
// buttons, which show a drawn note) and its hint.
struct TVek4WithinSymbolEditButton {
    int32_t Command;
    QString Caption;
    QString Hint;
};
// Commands 0 to 60 in order.
const std::vector<TVek4WithinSymbolEditButton> &WithinSymbolEdit_AttachBranch_Buttons();

class TVek4FormWithinSymbolEdit_AttachBranch : public TVek4ModalDialog {
public:
    TVek4FormWithinSymbolEdit_AttachBranch();

    // Places the tool beside the voice on the screen the voice is on.
    void SetHMIFromInfo(const TrecVek4FormInfo_WithinSymbolEdit_AttachBranch &AInfo);
    void GetInfoFromHMI(TrecVek4FormInfo_WithinSymbolEdit_AttachBranch &) const {}

    // The button of a command, nullptr outside 0 to 60.
    QToolButton *CommandButton(int32_t ACommand) const;
    // The modifiers a button click reads; the keyboard's state unless a test sets it.
    std::function<Qt::KeyboardModifiers()> QueryModifiers;

    // Every way of closing gives result 1 and tells the main window, once.
    void done(int AResult) override;

    QPushButton *btnClose;
    QPlainTextEdit *memRemark;

protected:
    bool eventFilter(QObject *AObject, QEvent *AEvent) override;
    void showEvent(QShowEvent *AEvent) override;

private:
    void ButtonClicked(int32_t ACommand);
    void PlaceBesideVoice();

    QRect FVoiceRect;
    std::vector<QToolButton *> FButtons; // by command number
    bool FbCloseSent = false;
};

// Where the tool goes (screen pixels): centred under the voice 50 px below it, or 50 px above it when it
// would leave the screen at the bottom; never left of 0 nor above 0.
QPoint WithinSymbolEdit_AttachBranch_PlaceTool(const QRect &AVoiceRect, const QSize &AToolSize,
                                               const QRect &AScreenRect);

// Shows the tool beside the voice (closing one still open) and returns at once; True when shown.
bool ShowDialog_WithinSymbolEdit_AttachBranch(const TrecVek4FormInfo_WithinSymbolEdit_AttachBranch &AInfo);
// The tool while it is open, else nullptr.
TVek4FormWithinSymbolEdit_AttachBranch *WithinSymbolEdit_AttachBranch_Tool();
// Closes the tool when it is open (the main window ended in-place editing).
void WithinSymbolEdit_AttachBranch_CloseTool();
