#pragma once
// "插入隐藏的休止小节(填充-隐藏法)": which use of hidden rest measures to apply at the caret. Enter and
// Escape close it with OK and Cancel.

#include "Vek4.FormInfo.BasicSymbols.h"
#include "Vek4.HMI.ModalDialog.h"

class QPlainTextEdit;
class TVek4HMIRadioGroup;

class TFormVek5InsertRestMeasures : public TVek4ModalDialog {
public:
    TFormVek5InsertRestMeasures();

    void SetHMIFromInfo(const TrecFormInfo_InsertRestMeasures &AInfo);
    void GetInfoFromHMI(TrecFormInfo_InsertRestMeasures &AInfo) const;

    TVek4HMIRadioGroup *rdgUsage;
    QPlainTextEdit *memNote;
};
