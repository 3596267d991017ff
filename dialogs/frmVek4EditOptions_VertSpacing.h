#pragma once
// "设置垂直定位(全局行距)": the four line gaps, shown on a sample score beside the gaps they name (the
// lyric-to-score gap twice: below a score line without lyrics and below the last lyric line).

#include "Vek4.FormInfo.DocOptions.h"
#include "Vek4.HMI.Binding.h"

// One arrow step of the lyric-to-score gap. The step is taken on the 32-bit value and the result rounded
// to 32 bits before the test, so the gap never lands near zero: an up step into [-0.05, 0.05) gives 0.05,
// a down step into (-0.05, 0.05] gives -0.05.
float VertSpacing_StepLyricScoreGap(float AValue, bool bUp);

class TVek4FormEditOptions_VertSpacing : public TVek4BoundDialog<TrecVek4FormInfo_EditOptions_VertSpacing> {
public:
    TVek4FormEditOptions_VertSpacing();

    // The document's line spacing with the four values taken into it.
    void GetInfoFromHMI(TrecVek4FormInfo_EditOptions_VertSpacing &AInfo) const;

    TVek4HMILabeledEdit *lblGapCoef_TitleBlock_Score, *lblGapCoef_Score_Lyric, *lblGapCoef_Lyric_Lyric,
        *lblGapCoef_Lyric_Score, *lblGapCoef_Lyric_Score_2;
    QPushButton *btnSetToNarrowStyle;
};

bool ShowDialog_EditOptions_VertSpacing(TrecVek4FormInfo_EditOptions_VertSpacing &AInfo,
                                        QWidget *ACentreOn = nullptr);
