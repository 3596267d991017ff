#pragma once
// The single-syllable editor: an optional prefix (a singer's mark or a verse number), the syllable, how
// many of its characters are centred under the note and how many extension lines run under them, with a
// preview of the syllable under its note (drawn faintly), enlarged when "放大" is checked.

#include "Vek4.FormInfo.BasicSymbols.h"
#include "Vek4.HMI.ModalDialog.h"

class QCheckBox;
class QComboBox;
class QSpinBox;
class TVek4HMIImage;
class TVek4HMILabeledEdit;

// The syllable a prefix and a lyric make: both trimmed, the centred part starting after the prefix and no
// longer than the lyric, every character from there to the end with AUnderlineCount extension lines.
TrecVek4SymbolPureLyricData EditLyric_MakeData(const QString &APrefix, const QString &ALyric,
                                               int32_t ACenteredCount, int32_t AUnderlineCount);

class TVek4FormEditLyric : public TVek4ModalDialog {
public:
    TVek4FormEditLyric();

    void SetHMIFromInfo(const TrecVek4FormInfo_EditLyric &AInfo);
    void GetInfoFromHMI(TrecVek4FormInfo_EditLyric &AInfo) const;
    // The syllable must hold a visible character and centre no more characters than it has.
    bool Check_Main(bool bShowMessage) override;

    TVek4HMILabeledEdit *ledLyricText;
    QComboBox *cbbPrefixText;
    QSpinBox *sedCenteredCharCount;
    QSpinBox *sedUnderlineCount;
    QCheckBox *cbZoomIn;
    TVek4HMIImage *imgPreview;

protected:
    void UpdatePreview() override;

private:
    TrecVek4SymbolPureLyricData CurrentData() const;
    int32_t LyricCharCount() const;
};
