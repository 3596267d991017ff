#pragma once
// "添加通用线条符号": the kind of line, the text, text position and direction of a volta-shaped line,
// its length and its angle, with a preview of the line.

#include "Vek4.FormInfo.Attachments.h"
#include "Vek4.HMI.ModalDialog.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QPushButton;
class TVek4HMIImage;
class TVek4HMILabeledEdit;
class TVek4HMIUpDown;

class TVek4FormAddGeneralLineSymbol : public TVek4ModalDialog {
public:
    TVek4FormAddGeneralLineSymbol();

    void SetHMIFromInfo(const TrecVek4FormInfo_AddGeneralLineSymbol &AInfo);
    // A length or angle that is no number reads as 20.0 or 0.
    void GetInfoFromHMI(TrecVek4FormInfo_AddGeneralLineSymbol &AInfo) const;

    QComboBox *cbbType;
    QGroupBox *gbFangZi;
    QComboBox *cbbText;
    QComboBox *cbbTextPos;
    QCheckBox *cbFangZiIsDown;
    TVek4HMILabeledEdit *ledLength;
    TVek4HMIUpDown *UpDownLength;
    TVek4HMILabeledEdit *ledRotateAngle;
    TVek4HMIUpDown *UpDownRotateAngle;
    QPushButton *btnRotateAngle;
    TVek4HMIImage *imgPreview;

private:
    void UpdateTextGroup();
    void UpdatePreview();
};
