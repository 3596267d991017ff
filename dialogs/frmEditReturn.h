#pragma once
// The paragraph-mark editor: horizontal justification, indent, the gap after the paragraph, a page break
// (and then vertical justification of the page), a new section, and a button that puts the defaults back
// into the controls. Only these six options are written back; the mark's forced colour, style index and
// control options come back as given.

#include "Vek4.FormInfo.BasicSymbols.h"
#include "Vek4.HMI.Binding.h"

class QCheckBox;
class QPlainTextEdit;
class QPushButton;

class TVek4FormEditReturn : public TVek4BoundDialog<TrecVek4FormInfo_EditReturn> {
public:
    TVek4FormEditReturn();

    void SetHMIFromInfo(const TrecVek4FormInfo_EditReturn &AInfo);

    QCheckBox *cbJustifyHorz;
    TVek4HMILabeledEdit *ledIndent;
    TVek4HMIUpDown *UpDownParagraphIndent;
    TVek4HMILabeledEdit *ledParagraphGapCoef;
    TVek4HMIUpDown *UpDownParagraphGapCoef;
    QCheckBox *cbNewPage;
    QCheckBox *cbJustifyVert;
    QCheckBox *cbNewSection;
    QPushButton *btnRestoreToDefault;
    QPlainTextEdit *memTips;

private:
    // Vertical justification belongs to a page break; its check mark stays as it is either way.
    void UpdateEnabling();
    // The form's check first: while a number edit holds no number the message shows and nothing steps.
    void Step(QLineEdit *AEdit, int32_t ADecimals, double AStep, bool bUp);
};
