#pragma once
// "修改连谱号": a brace's style, direction, offset, bracket and extra-line lengths, the room it takes and
// whether it is hidden, with a preview of the brace on its page and the part counts it covers; the page
// model can refit it to a number of parts.

#include "Vek4.ABC.SectionAttachments.h"
#include "Vek4.HMI.ModalDialog.h"

class QCheckBox;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class TVek4HMIImage;
class TVek4HMILabeledEdit;
class TVek4HMIRadioGroup;
class TVek4HMIUpDown;
class TVek4SimpleBuffer;

class TVek4FormEditAttachBrace : public TVek4ModalDialog {
public:
    TVek4FormEditAttachBrace();

    // The page model the preview draws and the refit asks; without one the brace is drawn alone and the
    // refit changes nothing.
    void SetModel(TVek4SimpleBuffer *AModel) { FModel = AModel; }
    // Records of another kind leave the controls as they are and are read back unchanged.
    void SetHMIFromInfo(const TrecVek4FormInfo_EditAttachments &AInfo);
    void GetInfoFromHMI(TrecVek4FormInfo_EditAttachments &AInfo) const;
    // A bracket of 4 mm or less is refused as a number that does not hold.
    bool Check_Main(bool bShowMessage) override;
    // The offset and lengths of a system brace over the parts counted in the spin edits.
    void UpdatePosAndLength();

    TVek4HMIRadioGroup *rdgStyle;
    TVek4HMIRadioGroup *rdgDirection;
    TVek4HMILabeledEdit *ledOffsetCoefX;
    TVek4HMILabeledEdit *ledOffsetCoefY;
    TVek4HMILabeledEdit *ledBracketLength;
    TVek4HMILabeledEdit *ledExtraLineLength;
    TVek4HMIUpDown *UpDownOffsetX;
    TVek4HMIUpDown *UpDownOffsetY;
    TVek4HMIUpDown *UpDownBracketLength;
    TVek4HMIUpDown *UpDownExtraLineLength;
    QSpinBox *sedTotalPartsCount;
    QSpinBox *sedExtralinePartsCount;
    QPushButton *sbtnUpdatePosAndLength;
    QCheckBox *cbOcupy;
    QCheckBox *cbHide;
    TVek4HMIImage *imgPreview2;
    QCheckBox *cbZoomIn;
    QCheckBox *cbAuxLine;
    QPlainTextEdit *memRemark;

protected:
    void UpdatePreview() override;

private:
    void ReadBrace(TrecVek4SectionItem_Attachments &AValue) const;
    void UpdateExtraLineEnabled();
    // A length step that is taken only when the result stays at or above AMin.
    std::function<void(bool bUp)> LengthStep(QLineEdit *AEdit, double AMin);

    TVek4SimpleBuffer *FModel = nullptr;
    int32_t FAttachTo = -1;
    int32_t FAttachIndexToModify = -1;
};
