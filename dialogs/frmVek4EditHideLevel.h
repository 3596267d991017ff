#pragma once
// "隐藏选区符号": the hide level for the selected symbols, as which part of the notes to hide and whether
// the other symbols hide too, with a preview of a short voice at that level.

#include "Vek4.FormInfo.BasicSymbols.h"
#include "Vek4.HMI.ModalDialog.h"

class QCheckBox;
class QPlainTextEdit;
class TVek4HMIImage;
class TVek4HMIRadioGroup;

class TVek4FormEditHideLevel : public TVek4ModalDialog {
public:
    TVek4FormEditHideLevel();

    // A level outside the dialog's table leaves the controls as they are.
    void SetHMIFromInfo(const TrecVek4FormInfo_HideLevel &AInfo);
    // No item chosen reads as shlNone.
    void GetInfoFromHMI(TrecVek4FormInfo_HideLevel &AInfo) const;

    TVek4HMIRadioGroup *rdgNote;
    QCheckBox *cbHideOtherSymbol;
    QPlainTextEdit *memNote;
    TVek4HMIImage *imgPreview;

private:
    void UpdatePreview();
};
