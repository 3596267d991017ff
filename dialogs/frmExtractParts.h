#pragma once
// "提取分谱": which part of a multi-part score to keep, and whether lines left empty are deleted too.

#include "Vek4.FormInfo.ExtractParts.h"
#include "Vek4.HMI.ModalDialog.h"

class QCheckBox;
class QComboBox;
class QPlainTextEdit;

class TFormExtractParts : public TVek4ModalDialog {
public:
    TFormExtractParts();

    // The parts "第1声部" .. "第N声部" with the first chosen, for a score of 2 to 32 parts; otherwise none.
    // The box opens clear whatever the record says.
    void SetHMIFromInfo(const TrecFormInfo_ExtractParts &AInfo);
    void GetInfoFromHMI(TrecFormInfo_ExtractParts &AInfo) const;

    QComboBox *cbbPartToExtract;
    QCheckBox *cbDeleteEmptyLine;
    QPlainTextEdit *memNote;
};

bool ShowDialog_ExtractParts(TrecFormInfo_ExtractParts &AInfo, QWidget *ACentreOn = nullptr);
