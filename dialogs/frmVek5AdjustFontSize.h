#pragma once
// "调整字体大小": six buttons that ask the main window to make the notes, the lyrics or the title block
// larger or smaller, with the three sizes in force shown above them. The window changes nothing itself:
// each button posts its request, and the main window refreshes the labels through the window's global
// reference once it has acted. Enter and Esc close it.

#include "Vek4.HMI.ModalDialog.h"
#include "Vek4.Platform.WindowMessage.h"

#include <array>

class QCheckBox;
class QLabel;
class QToolButton;

// A size button: WParam 0 notes larger, 1 smaller, 2 lyrics larger, 3 smaller, 4 title block larger, 5
// smaller; LParam 1 when note positions stay locked while the notes change size, else 0.
constexpr uint32_t WM_AdjustFontSize_ButtonClick = WM_USER + 800;

struct TrecVek5FormInfo_AdjustFontSize {
    bool bLockNotePos = false;
    bool bSemiTransparent = false;
};

class TFormVek5AdjustFontSize : public TVek4ModalDialog {
public:
    TFormVek5AdjustFontSize();

    void SetHMIFromInfo(const TrecVek5FormInfo_AdjustFontSize &AInfo);
    void GetInfoFromHMI(TrecVek5FormInfo_AdjustFontSize &AInfo) const;
    // The three labels from the document's note size and the music font's lyric and title sizes.
    void UpdateHMI();
    void reject() override;

    // In the order of their WParam.
    std::array<QToolButton *, 6> SizeButtons{};
    QLabel *lblNoteSize;
    QLabel *lblLyricSize;
    QLabel *lblTitleSize;
    QCheckBox *cbLockNotePos;
    QCheckBox *cbSemiTransparent;
};

// The window while ShowDialog_AdjustFontSize shows it, else nullptr.
TFormVek5AdjustFontSize *AdjustFontSize_Form();
// Makes the window, makes it the global reference, fills its labels and shows it modally (centred on
// ACentreOn when given); the reference is cleared on return, also when the loop ends by an exception.
void ShowDialog_AdjustFontSize(QWidget *ACentreOn = nullptr);
