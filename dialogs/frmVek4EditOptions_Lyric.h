#pragma once
// "设置歌词": the least gaps between lyric syllables (any, and English ones), whether punctuation is
// compressed, and how lyric text is squeezed, with a preview of a voice with words.

#include "Vek4.FormInfo.DocOptions.h"
#include "Vek4.HMI.Binding.h"

class QCheckBox;

class TVek4FormEditOptions_Lyric : public TVek4BoundDialog<TrecVek4FormInfo_EditOptions_Lyric> {
public:
    TVek4FormEditOptions_Lyric();
    void GetInfoFromHMI(TrecVek4FormInfo_EditOptions_Lyric &AInfo) const;

    TVek4HMILabeledEdit *lblGapBetweenLyrics, *lblGapBetweenEnglishLyrics;
    TVek4HMIUpDown *UpDownGapBetweenLyrics, *UpDownGapBetweenEnglishLyrics;
    QCheckBox *cbCompressBiaoDian;
    QComboBox *cbbCompressText;
    TVek4HMIImage *imgPreview;

protected:
    void UpdatePreview() override;
};

bool ShowDialog_EditOptions_Lyric(TrecVek4FormInfo_EditOptions_Lyric &AInfo, QWidget *ACentreOn = nullptr);
