#pragma once
// "页面设置": the paper of the document, a standard size in either orientation or a custom size, and its
// four margins, in whole millimetres.

#include "Vek4.Basic.DocOptions.h"
#include "Vek4.HMI.ModalDialog.h"

class QGroupBox;
class TVek4HMILabeledEdit;
class TVek4HMIRadioGroup;
class TVek4HMIUpDown;

// The record of the dialog: the paper, the factory page (A4, margins 20) until the caller copies the
// document's paper over it.
struct TVek4FormEditOptions_SetupPaper {
    TrecVek4DocOptionsParam_Paper Value;
    void SetToDefault() { Value.SetToDefault(); }
};

class TVek4FormSetupPaper : public TVek4ModalDialog {
public:
    TVek4FormSetupPaper();

    void SetHMIFromInfo(const TVek4FormEditOptions_SetupPaper &AInfo);
    // A size that is no number reads as 210 by 297, a margin as 20.
    void GetInfoFromHMI(TVek4FormEditOptions_SetupPaper &AInfo) const;
    // The paper read back must leave room between its margins.
    bool Check_Main(bool bShowMessage) override;

    TVek4HMIRadioGroup *rdgPaperType;
    TVek4HMIRadioGroup *rdgOrientation;
    TVek4HMILabeledEdit *ledMarginLeft, *ledMarginRight, *ledMarginTop, *ledMarginBottom;
    TVek4HMIUpDown *UpDownMarginLeft, *UpDownMarginRight, *UpDownMarginUp, *UpDownMarginDown;
    QGroupBox *gbPaperSize;
    TVek4HMILabeledEdit *ledPaperWidth, *ledPaperHeight;

private:
    // A standard paper fixes the size edits and lets the orientation choose; a custom one the reverse.
    void rdgPaperSizeAndDirectionClick();
};

bool ShowDialog_SetupPaper(TVek4FormEditOptions_SetupPaper &AInfo, QWidget *ACentreOn = nullptr);
// The dialog on a paper alone: APaper is shown and, when confirmed, replaced by the paper chosen.
bool ShowDialog_SetupPaper(TrecVek4DocOptionsParam_Paper &APaper, QWidget *ACentreOn = nullptr);
