#pragma once
// "设置锣鼓经": where and how large drum syllables are drawn, for syllables of an outside font and for those
// of the music font, with a preview of both kinds.

#include "Vek4.FormInfo.DocOptions.h"
#include "Vek4.HMI.Binding.h"

class TVek4FormEditOptions_DrumPitchChar : public TVek4BoundDialog<TrecVek4DocOptionsParam_DrumPitchChar> {
public:
    TVek4FormEditOptions_DrumPitchChar();
    void GetInfoFromHMI(TrecVek4DocOptionsParam_DrumPitchChar &AInfo) const;

    TVek4HMILabeledEdit *lblOffsetCoefX_ExternalFont, *lblOffsetCoefY_ExternalFont, *lblScaleX_ExternalFont;
    TVek4HMILabeledEdit *lblOffsetCoefX_CoreFont, *lblOffsetCoefY_CoreFont, *lblScale_CoreFont;
    TVek4HMIImage *imgPreview;

protected:
    void UpdatePreview() override;
};

bool ShowDialog_EditOptions_DrumPitchChar(TrecVek4DocOptionsParam_DrumPitchChar &AInfo,
                                          QWidget *ACentreOn = nullptr);
