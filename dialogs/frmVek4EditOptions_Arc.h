#pragma once
// "设置弧线": the default arc shape, when a rounded arc turns flat, the length that counts as long, and the
// two vertical gaps, with a preview.

#include "Vek4.FormInfo.DocOptions.h"
#include "Vek4.HMI.Binding.h"

class TVek4FormEditOptions_Arc : public TVek4BoundDialog<TrecVek4FormInfo_EditOptions_Arc> {
public:
    TVek4FormEditOptions_Arc();
    // The document's arc options with the form taken into them. The one case that has no item (flat only when
    // the arc wraps) opens with none chosen and stays as it was unless an item is chosen.
    void GetInfoFromHMI(TrecVek4FormInfo_EditOptions_Arc &AInfo) const;

    TVek4HMIRadioGroup *rdgDefaultShape, *rdgCaseForConvertToFlat;
    TVek4HMILabeledEdit *lblMaxLengthForConvertToFlat, *lblGapCoefY_Arc_Underlay, *lblGapCoefY_Arcs;
    TVek4HMIUpDown *UpDownMaxLengthForConvertToFlat, *UpDownGapCoefY_Arc_Underlay, *UpDownGapCoefY_Arcs;
    TVek4HMIImage *imgPreview;

protected:
    void UpdatePreview() override;
};

bool ShowDialog_EditOptions_Arc(TrecVek4FormInfo_EditOptions_Arc &AInfo, QWidget *ACentreOn = nullptr);
