/*
 * Asks for a template name and turns it into a file name. The list offers the existing names, and
 * a click copies one into the edit box, which is the only source for Check_Main and
 * GetInfoFromHMI.
 */
#include "frmVek5SaveAsTemplate.h"

#include "MyUtils.VCL.h"
#include "Vek4.Basic.DocOptions.h"
#include "Vek4.HMI.Controls.h"

#include <QBoxLayout>
#include <QListWidget>

TVek5FormSaveAsTemplate::TVek5FormSaveAsTemplate() {
    setObjectName(QStringLiteral("TVek5FormSaveAsTemplate"));
    setWindowTitle(QStringLiteral("存为模板"));
    lstTemplates = new QListWidget(this);
    lstTemplates->setObjectName(QStringLiteral("lstTemplates"));
    lstTemplates->setMinimumSize(260, 200);
    TKtMyUtilsVCL::ListBox_AddHorzScrollBar(lstTemplates);
    ledName = new TVek4HMILabeledEdit(this, QStringLiteral("ledName"), QStringLiteral("模板名称："));
    connect(lstTemplates, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *AItem) { ledName->setText(AItem->text()); });
    auto *row = new QHBoxLayout();
    row->addWidget(ledName->EditLabel());
    row->addWidget(ledName, 1);
    auto *main = new QVBoxLayout(this);
    main->addWidget(lstTemplates, 1);
    main->addLayout(row);
    main->addLayout(CreateButtons(false, false));
}

// Nothing is taken from the record: the names are read anew and the edit box starts empty, so a
// name must be typed or clicked.
void TVek5FormSaveAsTemplate::SetHMIFromInfo(const TrecVek5FormInfo_SaveAsTemplate &) {
    lstTemplates->clear();
    lstTemplates->addItems(Template_GetNameList());
    ledName->clear();
}

void TVek5FormSaveAsTemplate::GetInfoFromHMI(TrecVek5FormInfo_SaveAsTemplate &AInfo) const {
    AInfo.FileName = Template_GetFileName(ledName->text());
}

bool TVek5FormSaveAsTemplate::Check_Main(bool bShowMessage) {
    const QString name = ledName->text();
    if (!Template_IsValidName(name)) {
        if (bShowMessage) ShowMessage(QStringLiteral("文件名是空的，或者包含了无效字符."));
        return false;
    }
    // Without messages the user cannot be asked, so an existing name then counts as refused. With
    // them, the answer to the question is the result.
    if (Template_GetNameList().contains(name))
        return bShowMessage &&
               AskYesNo(QStringLiteral("同名文件名已经存在，是否覆盖？"), QStringLiteral("警告"));
    return true;
}
