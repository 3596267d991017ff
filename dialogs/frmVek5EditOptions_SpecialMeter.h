/*
 * Declares a dialog for one 3/8 grouping option, built on a bound-dialog base that links controls
 * to record fields, and a function that runs it on the caller's record.
 */
#pragma once
// "设置特殊拍子": whether notes in 3/8 are grouped by dotted quarters, with a preview.

#include "Vek4.FormInfo.DocOptions.h"
#include "Vek4.HMI.Binding.h"

class QCheckBox;

class TVek5FormEditOptions_SpecialMeter : public TVek4BoundDialog<TrecVek4FormInfo_EditOptions_SpecialMeter> {
public:
    TVek5FormEditOptions_SpecialMeter();
    void GetInfoFromHMI(TrecVek4FormInfo_EditOptions_SpecialMeter &AInfo) const;

    QCheckBox *cbUCDVIs4thDotForMeter38;
    TVek4HMIImage *imgPreview;

protected:
    void UpdatePreview() override;
};

bool ShowDialog_EditOptions_SpecialMeter(TrecVek4FormInfo_EditOptions_SpecialMeter &AInfo,
                                         QWidget *ACentreOn = nullptr);
