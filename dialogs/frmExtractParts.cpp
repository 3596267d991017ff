/*
 * Asks which part of a score to extract and whether empty lines go too. SetHMIFromInfo builds the
 * part list from the record's count, and GetInfoFromHMI returns the choice as an index into that
 * list. The dialog only collects the choice.
 */
#include "frmExtractParts.h"

#include "Vek4.HMI.Controls.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>

TFormExtractParts::TFormExtractParts() {
    setObjectName(QStringLiteral("TFormExtractParts"));
    setWindowTitle(QStringLiteral("提取分谱"));
    cbbPartToExtract = HMI_CreateComboBox(this, QStringLiteral("cbbPartToExtract"), {});
    cbDeleteEmptyLine =
        HMI_CreateCheckBox(this, QStringLiteral("cbDeleteEmptyLine"), QStringLiteral("删除空行"));
    memNote = HMI_CreateMemo(this, QStringLiteral("memNote"));
    memNote->setReadOnly(true);
    memNote->setPlainText(
        QStringLiteral("注意：\n1. 无选区时，此操作是针对整个文\n档进行的。如果有选区，就是针对\n"
                       "选区进行的。\n2. 本操作实质上是删除所有其余声\n部行来实现的(当然还删除了连谱\n"
                       "号)。"));
    auto *Row = new QHBoxLayout;
    Row->addWidget(HMI_CreateLabel(this, QStringLiteral("要提取的声部：")));
    Row->addWidget(cbbPartToExtract, 1);
    auto *Main = new QVBoxLayout(this);
    Main->addLayout(Row);
    Main->addWidget(cbDeleteEmptyLine);
    Main->addWidget(memNote);
    Main->addLayout(CreateButtons(false, false));
}

void TFormExtractParts::SetHMIFromInfo(const TrecFormInfo_ExtractParts &AInfo) {
    cbbPartToExtract->clear();
    // The list is cleared before this test, so a refused count leaves it empty and not filled with
    // the parts of an earlier call.
    if (!AInfo.CheckPartsCount()) return;
    for (int32_t i = 1; i <= AInfo.PartsCount; ++i)
        cbbPartToExtract->addItem(QStringLiteral("第%1声部").arg(i));
    cbbPartToExtract->setCurrentIndex(0);
}

void TFormExtractParts::GetInfoFromHMI(TrecFormInfo_ExtractParts &AInfo) const {
    // The index counts from 0 while the captions count from 1: "第3声部" gives 2. An empty list gives
    // -1, which the caller must expect.
    AInfo.PartIndexToExtract = cbbPartToExtract->currentIndex();
    AInfo.bDeleteEmptyLine = cbDeleteEmptyLine->isChecked();
}

bool ShowDialog_ExtractParts(TrecFormInfo_ExtractParts &AInfo, QWidget *ACentreOn) {
    return HMI_RunDialog<TFormExtractParts>(AInfo, ACentreOn);
}
