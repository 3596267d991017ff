/*
 * Declares a dialog that turns a choice in a list of names into a template's file name and demands
 * that a choice exists.
 */
#pragma once
// "选择模板": one of the templates, by name.

#include "Vek4.FormInfo.Documents.h"
#include "Vek4.HMI.ModalDialog.h"

class QListWidget;

class TVek5FormSelectTemplate : public TVek4ModalDialog {
public:
    TVek5FormSelectTemplate();

    void SetHMIFromInfo(const TrecVek5FormInfo_SelectTemplate &AInfo);
    void GetInfoFromHMI(TrecVek5FormInfo_SelectTemplate &AInfo) const;
    bool Check_Main(bool bShowMessage) override;

    QListWidget *lstTemplates;
};
