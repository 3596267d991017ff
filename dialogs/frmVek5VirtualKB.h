#pragma once
// "虚拟键盘": the on-screen keyboard of the operation panel. Its 72 keys send nothing themselves: a click
// posts the key's tag with the modifiers ticked in the Shift, Ctrl and Alt boxes, which it then clears,
// and the main window turns the tag into its key.

#include "Vek4.HMI.ModalDialog.h"
#include "Vek4.Platform.WindowMessage.h"

#include <QString>

#include <array>
#include <cstdint>

class QCheckBox;
class QToolButton;

// A key clicked: WParam the tag (0 to 71), LParam the modifiers ticked (Shift 1, Alt 2, Ctrl 4).
constexpr uint32_t WM_VirtualKB_ItemClicked = WM_USER + 900;

constexpr int32_t VirtualKB_KeyCount = 72;
// The key of a tag as the key maps name it (0 outside 0 to 71), and its caption on the keyboard.
uint16_t VirtualKB_KeyOfTag(int32_t ATag);
QString VirtualKB_CaptionOfTag(int32_t ATag);
// Tags 0 to 3 are F1 to F4, the keys that switch the edit mode.
inline bool VirtualKB_TagSwitchesEditMode(int32_t ATag) {
    return ATag >= 0 && ATag <= 3;
}

struct TrecVek5FormInfo_VirtualKB {};

class TVek5FormVirtualKB : public TVek4ModalDialog {
public:
    TVek5FormVirtualKB();

    void SetHMIFromInfo(const TrecVek5FormInfo_VirtualKB &) {}
    void GetInfoFromHMI(TrecVek5FormInfo_VirtualKB &) const {}

    // By tag.
    std::array<QToolButton *, VirtualKB_KeyCount> KeyButtons{};
    QCheckBox *cbShift;
    QCheckBox *cbCtrl;
    QCheckBox *cbAlt;

private:
    void KeyClicked(int32_t ATag);
};
