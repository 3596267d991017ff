#pragma once
// "设置和弦": the note style of chords, where their lengthening dashes and dots are drawn (shared in the
// middle, shared at the bottom, or not shared), how far apart their notes stand, and whether a pitch may
// be doubled, with a preview.

#include "Vek4.FormInfo.DocOptions.h"
#include "Vek4.HMI.Binding.h"

class QCheckBox;
class QRadioButton;

// The items of the dash group and the dot group ("共用-中部", "共用-底部", "不共用") and the style they
// name together.
TVek4ChordRightDurationStyle ChordStyle_FromItems(int32_t ALineItem, int32_t ADotItem);
void ChordStyle_ToItems(TVek4ChordRightDurationStyle AStyle, int32_t &ALineItem, int32_t &ADotItem);

class TVek4FormEditOptions_Chord : public TVek4BoundDialog<TrecVek4FormInfo_EditOptions_Chord> {
public:
    TVek4FormEditOptions_Chord();
    void SetHMIFromInfo(const TrecVek4FormInfo_EditOptions_Chord &AInfo);
    void GetInfoFromHMI(TrecVek4FormInfo_EditOptions_Chord &AInfo) const;

    TVek4HMIRadioGroup *rdgNoteStyle, *rdgRightLineStyle, *rdgRightDotStyle;
    QRadioButton *rbGapMode, *rbNonGapMode;
    TVek4HMILabeledEdit *ledSpacingCoef_GapMode, *ledSpacingCoef_NonGapMode;
    TVek4HMIUpDown *UpDownSpacingCoef_GapMode, *UpDownSpacingCoef_NonGapMode;
    QCheckBox *cbEnableSamePitch;
    TVek4HMIImage *imgPreview;

protected:
    void UpdatePreview() override;

private:
    TrecVek4FormInfo_EditOptions_Chord ReadForm() const;
};

bool ShowDialog_EditOptions_Chord(TrecVek4FormInfo_EditOptions_Chord &AInfo, QWidget *ACentreOn = nullptr);
