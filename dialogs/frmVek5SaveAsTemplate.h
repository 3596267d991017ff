#pragma once
// "存为模板": the name of a template to write the document to. A click on an existing name takes it over;
// an empty or impossible name is refused, an existing one only replaced after the user agrees.

#include "Vek4.FormInfo.Documents.h"
#include "Vek4.HMI.ModalDialog.h"

class QListWidget;
class TVek4HMILabeledEdit;

class TVek5FormSaveAsTemplate : public TVek4ModalDialog {
public:
    TVek5FormSaveAsTemplate();

    void SetHMIFromInfo(const TrecVek5FormInfo_SaveAsTemplate &AInfo);
    void GetInfoFromHMI(TrecVek5FormInfo_SaveAsTemplate &AInfo) const;
    bool Check_Main(bool bShowMessage) override;

    QListWidget *lstTemplates;
    TVek4HMILabeledEdit *ledName;
};
