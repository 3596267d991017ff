#pragma once
// The small spacing window of layout mode: one up-down pair for the symbol spacing at the caret and one
// for the width of the caret's measure, and a close button. It acts on nothing itself: its buttons and
// every key pressed in it are posted to the main window, which acts in layout mode only.

#include "Vek4.HMI.ModalDialog.h"
#include "Vek4.Platform.WindowMessage.h"

class QToolButton;

// A button: 0 symbol spacing smaller, 1 larger, 2 measure narrower, 3 wider, 4 close.
constexpr uint32_t WM_AdjustAW_Mouse = WM_USER + 300;
// A key pressed in the window: the key's code, and the modifiers (Shift 1, Alt 2, Ctrl 4).
constexpr uint32_t WM_AdjustAW_Key = WM_USER + 301;

constexpr int32_t AdjustAW_Close = 4;

struct TrecVek4FormInfo_AdjustAWFloatWindow {};

class TVek4FormAdjustAWFloatWindow : public TVek4ModalDialog {
public:
    TVek4FormAdjustAWFloatWindow();

    void SetHMIFromInfo(const TrecVek4FormInfo_AdjustAWFloatWindow &) {}
    void GetInfoFromHMI(TrecVek4FormInfo_AdjustAWFloatWindow &) const {}

    QToolButton *sbtnAWDecrease;
    QToolButton *sbtnAWIncrease;
    QToolButton *sbtnMeasureDecrease;
    QToolButton *sbtnMeasureIncrease;
    QToolButton *sbtnClose;

protected:
    // Every key, Enter and Esc included, goes to the main window.
    bool eventFilter(QObject *AObject, QEvent *AEvent) override;
};
