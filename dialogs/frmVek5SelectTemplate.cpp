/*
 * Lets the user pick a template from a list of names while the caller's record holds a file name.
 * SetHMIFromInfo finds the row whose name maps to the stored file, and GetInfoFromHMI maps the
 * current row back. Check_Main refuses a state in which no row is current.
 */
#include "frmVek5SelectTemplate.h"

#include "MyUtils.VCL.h"
#include "Vek4.Basic.DocOptions.h"
#include "Vek4.HMI.Controls.h"

#include <QBoxLayout>
#include <QListWidget>

TVek5FormSelectTemplate::TVek5FormSelectTemplate() {
    setObjectName(QStringLiteral("TVek5FormSelectTemplate"));
    setWindowTitle(QStringLiteral("选择模板"));
    lstTemplates = new QListWidget(this);
    lstTemplates->setObjectName(QStringLiteral("lstTemplates"));
    lstTemplates->setMinimumSize(260, 200);
    TKtMyUtilsVCL::ListBox_AddHorzScrollBar(lstTemplates);
    connect(lstTemplates, &QListWidget::itemDoubleClicked, this, [this] { OK(); });
    auto *main = new QVBoxLayout(this);
    main->addWidget(HMI_CreateLabel(this, QStringLiteral("模板：")));
    main->addWidget(lstTemplates, 1);
    main->addLayout(CreateButtons(false, false));
}

void TVek5FormSelectTemplate::SetHMIFromInfo(const TrecVek5FormInfo_SelectTemplate &AInfo) {
    lstTemplates->clear();
    const QStringList names = Template_GetNameList();
    lstTemplates->addItems(names);
    // The template named by the record is selected again; none otherwise.
    int32_t row = -1;
    // The scan does not stop at a match, so the last of several equal file names would win. An
    // empty file name is compared with nothing and leaves row at -1, which clears the current row.
    for (int32_t i = 0; i < names.size(); ++i)
        if (!AInfo.FileName.isEmpty() && Template_GetFileName(names[i]) == AInfo.FileName) row = i;
    lstTemplates->setCurrentRow(row);
}

void TVek5FormSelectTemplate::GetInfoFromHMI(TrecVek5FormInfo_SelectTemplate &AInfo) const {
    const QListWidgetItem *item = lstTemplates->currentItem();
    // Without a current item the record's previous file name is replaced by an empty one.
    AInfo.FileName = item ? Template_GetFileName(item->text()) : QString();
}

bool TVek5FormSelectTemplate::Check_Main(bool bShowMessage) {
    if (lstTemplates->currentItem() && lstTemplates->currentRow() >= 0) return true;
    if (bShowMessage) ShowMessage(QStringLiteral("必须选择一个模板."));
    return false;
}
