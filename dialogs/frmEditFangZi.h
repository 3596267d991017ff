#pragma once
// "编辑房子": the standard volta of the voice: its text (a usual ending or any other text, "(无)" for
// none), its extra vertical offset and how far its halves run when a line end breaks it, with a preview of
// the volta and a picture of the chosen way of breaking.

#include "Vek4.FormInfo.CurvesAndVoltas.h"
#include "Vek4.HMI.ModalDialog.h"

#include <QImage>

class QComboBox;
class QLabel;
class QPlainTextEdit;
class TVek4HMIImage;
class TVek4HMILabeledEdit;
class TVek4HMIRadioGroup;
class TVek4HMIUpDown;

class TVek4FormEditFangZi : public TVek4ModalDialog {
public:
    TVek4FormEditFangZi();

    void SetHMIFromInfo(const TrecVek4FormInfo_EditFangZi &AInfo);
    void GetInfoFromHMI(TrecVek4FormInfo_EditFangZi &AInfo) const;

    // The twelve pictures of the ways of breaking, one cell of 244 x 61 px each, left type major.
    static const QImage &WrapTypesPicture();
    // The top of the cell for a pair of continue types in WrapTypesPicture.
    static int32_t WrapTypeCellTop(int32_t ALeft, int32_t ARight);

    TVek4HMIRadioGroup *rdgText;
    QLabel *lblOtherText;
    QComboBox *cbbOtherText;
    TVek4HMILabeledEdit *ledExtraOffsetY;
    TVek4HMIUpDown *UpDownExtraOffsetY;
    QComboBox *cbbContinueTypeLeft;
    QComboBox *cbbContinueTypeRight;
    TVek4HMIImage *imgPreviewForWrapTypes;
    TVek4HMIImage *imgPreview;
    QPlainTextEdit *memRemark;

protected:
    void UpdatePreview() override;

private:
    TrecVek4FangZiTextInfo ReadTextInfo() const;
    void UpdateOtherTextEnabled();
    void DrawWrapPreview();
};
