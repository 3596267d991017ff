#pragma once
// "设置特殊文字": ready-made special-text codes on eleven pages of presets; the chosen one (or what is
// typed over it) is the final code, drawn in the preview as the attached text it makes.

#include "Vek4.FormInfo.Attachments.h"
#include "Vek4.HMI.ModalDialog.h"

#include <vector>

class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class TVek4HMIImage;
class TVek4HMILabeledEdit;
class TVek4HMIRadioGroup;

class TFormVek4GetABCTextOfAttachText : public TVek4ModalDialog {
public:
    TFormVek4GetABCTextOfAttachText();

    // The page InitPageIndex becomes active and its chosen preset the final code; the remark shows for a
    // command's use only.
    void SetHMIFromInfo(const TrecVek4FormInfo_GetABCTextOfAttachText &AInfo);
    // A record for the editor's use with the final code.
    void GetInfoFromHMI(TrecVek4FormInfo_GetABCTextOfAttachText &AInfo) const;

    // The pages in order and the code each preset stands for.
    static int32_t PageCount();
    static QString PresetCode(int32_t APage, int32_t AItem);
    // The page "折线曲线", whose "编辑…" opens the lines-and-curves editor on the final code.
    static int32_t LinesAndCurvesPageIndex();

    QTabWidget *pgcPages;
    std::vector<TVek4HMIRadioGroup *> rdgPages;
    TVek4HMILabeledEdit *ledFinalText;
    QPlainTextEdit *memRemark;
    QPushButton *btnEditLinesAndCurves;
    TVek4HMIImage *imgPreview;

private:
    void TakePresetOfPage(int32_t APage);
    void EditLinesAndCurves();
    void UpdatePreview();
};
