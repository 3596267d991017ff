#pragma once
// "设置特殊拍子的减时线连接": how the eighths and sixteenths of a special meter are beamed, chosen from
// fifteen presets, with a sample measure beamed as the chosen preset beams it.

#include "Vek4.FormInfo.NoteOperations.h"
#include "Vek4.HMI.ModalDialog.h"

class TVek4HMIImage;
class TVek4HMIRadioGroup;

// The sample measure of preset AIndex: four eighth and six sixteenth drum notes, each joined to the next
// or not as the preset beams them; empty for an index that is no preset.
QString SetUnderlineGroup_SampleMeasure(int32_t AIndex);

class TFormVek4SetUnderlineGroup : public TVek4ModalDialog {
public:
    TFormVek4SetUnderlineGroup();

    void SetHMIFromInfo(const TrecVek4FormInfo_SetUnderlineGroup &AInfo);
    // No preset chosen leaves the groups empty.
    void GetInfoFromHMI(TrecVek4FormInfo_SetUnderlineGroup &AInfo) const;

    TVek4HMIRadioGroup *rdgMeter;
    TVek4HMIImage *imgPreview;

protected:
    void UpdatePreview() override;
};
