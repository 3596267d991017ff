#pragma once
// "编辑渐强渐弱": a hairpin's length, offset, direction (crescendo or diminuendo), half form, the room it
// takes and its colour, with a preview of the hairpin.

#include "Vek4.ABC.SectionAttachments.h"
#include "Vek4.HMI.ModalDialog.h"

class QCheckBox;
class QPlainTextEdit;
class TVek4HMIColorBox;
class TVek4HMIImage;
class TVek4HMILabeledEdit;
class TVek4HMIUpDown;

class TVek4FormEditAttachDynamic : public TVek4ModalDialog {
public:
    TVek4FormEditAttachDynamic();

    // Records of another kind leave the controls as they are and are read back unchanged.
    void SetHMIFromInfo(const TrecVek4FormInfo_EditAttachments &AInfo);
    void GetInfoFromHMI(TrecVek4FormInfo_EditAttachments &AInfo) const;

    TVek4HMILabeledEdit *ledLength;
    TVek4HMILabeledEdit *ledOffsetCoefX;
    TVek4HMILabeledEdit *ledOffsetCoefY;
    TVek4HMIUpDown *UpDownLength;
    TVek4HMIUpDown *UpDownOffsetX;
    TVek4HMIUpDown *UpDownOffsetY;
    QCheckBox *cbJianRuo;
    QCheckBox *cbPartial;
    QCheckBox *cbOcupy;
    TVek4HMIColorBox *ColorBox;
    TVek4HMIImage *imgPreview;
    QPlainTextEdit *memTips;

private:
    // Reads the hairpin's own fields into AValue.
    void ReadDynamic(TrecVek4SectionItem_Attachments &AValue) const;
    void UpdatePreview();
};
