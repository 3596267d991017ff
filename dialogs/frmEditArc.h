#pragma once
// "修改弧线(标准弧线，普通弧线)": the standard arc of the voice (slur, tie or tuplet arc): its tuplet
// number and total duration, a forced vertical offset, and its arrow style, which only an arc without
// tuplet number has; with a preview of a 30 mm arc.

#include "Vek4.FormInfo.CurvesAndVoltas.h"
#include "Vek4.HMI.ModalDialog.h"

class QCheckBox;
class QComboBox;
class QSpinBox;
class TVek4HMIImage;
class TVek4HMILabeledEdit;
class TVek4HMIUpDown;

class TVek4FormEditArc : public TVek4ModalDialog {
public:
    TVek4FormEditArc();

    void SetHMIFromInfo(const TrecVek4FormInfo_EditArc &AInfo);
    void GetInfoFromHMI(TrecVek4FormInfo_EditArc &AInfo) const;

    QSpinBox *sedTupletNumber;
    QSpinBox *sedDuration;
    QCheckBox *cbForceVertLocation;
    TVek4HMILabeledEdit *ledVertOffsetCoef;
    TVek4HMIUpDown *UpDownVertOffsetCoef;
    QComboBox *cbbArrowStyle;
    TVek4HMIImage *imgPreview;

protected:
    void UpdatePreview() override;

private:
    TrecVek4ArcABCInfo ReadABCInfo() const;
    // Only an arc without tuplet number takes an arrow style; otherwise the list shows "普通".
    void ApplyArrowRule();
    void UpdateVertOffsetEnabled();
};
