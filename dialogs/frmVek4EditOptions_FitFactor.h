#pragma once
// "设置撑满算法": how far lines and pages may be stretched to fill the width and height, and whether the
// last line and the last page are stretched at all (the boxes ask the opposite: "not stretched").

#include "Vek4.FormInfo.DocOptions.h"
#include "Vek4.HMI.Binding.h"

class QCheckBox;

class TVek4FormEditOptions_FitFactor : public TVek4BoundDialog<TrecVek4DocOptionsParam_FitFactor> {
public:
    TVek4FormEditOptions_FitFactor();

    void SetHMIFromInfo(const TrecVek4DocOptionsParam_FitFactor &AInfo);
    // The document's fit factors with the form taken into them.
    void GetInfoFromHMI(TrecVek4DocOptionsParam_FitFactor &AInfo) const;

    TVek4HMILabeledEdit *lblMaxFitCoefX, *lblMaxFitCoefY;
    TVek4HMIUpDown *UpDownMaxFitCoefX, *UpDownMaxFitCoefY;
    QCheckBox *cbNoFitWidthForLastLine, *cbNoFitHeightForLastPage;
};

bool ShowDialog_EditOptions_FitFactor(TrecVek4DocOptionsParam_FitFactor &AInfo, QWidget *ACentreOn = nullptr);
