#pragma once
// "编辑特殊弧线": an attached arc's kind (whole, left or right half), shape, tuplet number, length, offset,
// the room it takes, whether a half arc reaches the line's edge by itself, and its arrow style, with a
// preview of the arc. A half arc is flat-topped, without tuplet number or arrow.

#include "Vek4.ABC.SectionAttachments.h"
#include "Vek4.HMI.ModalDialog.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QSpinBox;
class TVek4HMIImage;
class TVek4HMILabeledEdit;
class TVek4HMIRadioGroup;
class TVek4HMIUpDown;

class TVek4FormEditAttachArc : public TVek4ModalDialog {
public:
    TVek4FormEditAttachArc();

    // Records of another kind leave the controls as they are and are read back unchanged.
    void SetHMIFromInfo(const TrecVek4FormInfo_EditAttachments &AInfo);
    void GetInfoFromHMI(TrecVek4FormInfo_EditAttachments &AInfo) const;

    TVek4HMIRadioGroup *rdgContinueStyle;
    TVek4HMIRadioGroup *rdgShape;
    QLabel *lblTupletNumber;
    QSpinBox *sedTupletNumber;
    TVek4HMILabeledEdit *ledLength;
    TVek4HMIUpDown *UpDownLength;
    TVek4HMILabeledEdit *ledOffsetCoefX;
    TVek4HMIUpDown *UpDownOffsetX;
    TVek4HMILabeledEdit *ledOffsetCoefY;
    TVek4HMIUpDown *UpDownOffsetY;
    QCheckBox *cbOcupy;
    QCheckBox *cbAutoAlign;
    QGroupBox *gbArrowStyle;
    QComboBox *cbbArrowStyle;
    TVek4HMIImage *imgPreview;

private:
    bool IsFull() const;
    void ContinueStyleClicked();
    void UpdateLengthEnabled();
    void ReadArc(TrecVek4SectionItem_Attachments &AValue) const;
    void UpdatePreview();
};
