#pragma once
// "设置伴奏": the note style of accompaniment notes and whether their parentheses interrupt the underlines,
// with a preview.

#include "Vek4.FormInfo.DocOptions.h"
#include "Vek4.HMI.Binding.h"

class QCheckBox;

class TVek4FormEditOptions_Accomp : public TVek4BoundDialog<TrecVek4DocOptionsParam_Accomp> {
public:
    TVek4FormEditOptions_Accomp();
    void GetInfoFromHMI(TrecVek4DocOptionsParam_Accomp &AInfo) const;

    TVek4HMIRadioGroup *rdgNoteStyle;
    QCheckBox *cbAccompMarkerBreakUnderline;
    TVek4HMIImage *imgPreview;

protected:
    void UpdatePreview() override;

private:
    TrecVek4DocOptionsParam_Accomp ReadForm() const;
};

bool ShowDialog_EditOptions_Accomp(TrecVek4DocOptionsParam_Accomp &AInfo, QWidget *ACentreOn = nullptr);
