#pragma once
// "设置音符字体": the face, height and width-to-height ratio of the main note digit, with two previews
// drawn under the values being edited.

#include "Vek4.FormInfo.DocOptions.h"
#include "Vek4.HMI.Binding.h"

class TVek4FormEditNoteFonts : public TVek4BoundDialog<TrecVek4FormInfo_EditNoteFonts> {
public:
    TVek4FormEditNoteFonts();

    // A size or ratio that is no number, or that no digit can be drawn with, is refused.
    bool Check_Main(bool bShowMessage) override;

    QComboBox *cbbDigitFace;
    TVek4HMILabeledEdit *ledDigitSize, *ledDigitWHRatio;
    TVek4HMIUpDown *UpDownDigitSize, *UpDownDigitWHRatio;
    TVek4HMIImage *imgPreview1, *imgPreview2;

protected:
    void UpdatePreview() override;
};

bool ShowDialog_EditOptions_NoteFonts(TrecVek4FormInfo_EditNoteFonts &AInfo, QWidget *ACentreOn = nullptr);
