#pragma once
// "编辑临时声部": the voice and lyric texts of a temporary voice, where it starts (meter and beat), whether
// it follows the main voice, its note style, colour, offset and scale, with a preview of the voice.
// "在线编辑" confirms at once and asks for the voice to be edited in place on the page.

#include "Vek4.ABC.SectionAttachments.h"
#include "Vek4.HMI.ModalDialog.h"

#include <array>

class QCheckBox;
class QComboBox;
class QPushButton;
class QSpinBox;
class TVek4HMIColorBox;
class TVek4HMIImage;
class TVek4HMILabeledEdit;
class TVek4HMIUpDown;

class TVek4FormEditAttachBranch : public TVek4ModalDialog {
public:
    TVek4FormEditAttachBranch();

    // Records of another kind leave the controls as they are and are read back unchanged.
    void SetHMIFromInfo(const TrecVek4FormInfo_EditAttachments &AInfo);
    void GetInfoFromHMI(TrecVek4FormInfo_EditAttachments &AInfo) const;
    // Every enabled number edit holds a number ("存在非法数值！"), then the voice text gives at least one
    // symbol ("ABC代码不正确!").
    bool Check_Main(bool bShowMessage) override;

    // Closes confirmed without the check, asking for in-place editing; a blank voice becomes "(  )" first.
    void WithinSymbolEdit();
    // Fills both texts with a short example and redraws.
    void FillSample();
    void ShowHelp();

    TVek4HMILabeledEdit *ledABCText_Voice;
    TVek4HMILabeledEdit *ledABCText_Lyrics;
    QComboBox *cbbInitMeter;
    QSpinBox *sedInitBeatPos_8thCount;
    QCheckBox *cbAutoAlign;
    QCheckBox *cbOcupy;
    QComboBox *cbbSubStyleToForceUse;
    TVek4HMIColorBox *ColorBox;
    TVek4HMILabeledEdit *ledOffsetCoefX;
    TVek4HMILabeledEdit *ledOffsetCoefY;
    TVek4HMILabeledEdit *ledScaleX;
    TVek4HMILabeledEdit *ledScaleY;
    std::array<TVek4HMIUpDown *, 4> UpDowns{}; // offset X, offset Y, scale X, scale Y
    TVek4HMIImage *imgPreview;
    QPushButton *btnHelp;
    QPushButton *btnWithinSymbolEdit;
    QPushButton *btnSample;

protected:
    void UpdatePreview() override;

private:
    void ReadBranch(TrecVek4SectionItem_Attachments &AValue) const;
    // The horizontal place follows the main voice while aligned to it.
    void UpdateOffsetXEnabled();

    // Only "在线编辑" sets it: OK and "删除" hand the voice back edited in the dialog.
    bool FbWithinSymbolEdit = false;
};
