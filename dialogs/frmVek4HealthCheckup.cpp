/*
 * Lists the findings of the model's rules check for the chosen check type, above a count, a score
 * and a verdict. Refresh runs the check again and then fills the controls, while choosing another
 * type only reads the results the model already has. A double click goes the other way: the type
 * and the row are turned back into an error kind and an index, which are posted to the main
 * window.
 */
#include "frmVek4HealthCheckup.h"

#include "Vek4.Buffer.SimpleBuffer.h"
#include "Vek4.HMI.Controls.h"

#include <QBoxLayout>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>

TFormVek4HealthCheckup::TFormVek4HealthCheckup() {
    setObjectName(QStringLiteral("TFormVek4HealthCheckup"));
    setWindowTitle(QStringLiteral("健康体检"));
    rdgCheckType = new TVek4HMIRadioGroup(
        this, QStringLiteral("rdgCheckType"), QString(),
        {QStringLiteral("标题"), QStringLiteral("旋律"), QStringLiteral("歌词"), QStringLiteral("排版")}, 4);
    // The empty record is enough, because SetHMIFromInfo ignores its argument and reads the radio
    // group and the model.
    rdgCheckType->OnClick = [this] { SetHMIFromInfo({}); };

    auto *report = new QGroupBox(QStringLiteral("报告 (双击可跳转)"), this);
    lbResult = new QListWidget(report);
    lbResult->setObjectName(QStringLiteral("lbResult"));
    connect(lbResult, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem *AItem) { ItemDoubleClicked(lbResult->row(AItem)); });
    (new QVBoxLayout(report))->addWidget(lbResult);

    auto *result = new QGroupBox(QStringLiteral("结果 (仅供参考)"), this);
    auto *form = new QFormLayout(result);
    lblItemCount = HMI_CreateLabel(result, QString());
    lblItemCount->setObjectName(QStringLiteral("lblItemCount"));
    lblScores = HMI_CreateLabel(result, QString());
    lblScores->setObjectName(QStringLiteral("lblScores"));
    lblShortDesctription = HMI_CreateLabel(result, QString());
    lblShortDesctription->setObjectName(QStringLiteral("lblShortDesctription"));
    form->addRow(QStringLiteral("问题数量："), lblItemCount);
    form->addRow(QStringLiteral("疾病指数："), lblScores);
    form->addRow(lblShortDesctription);

    auto *main = new QVBoxLayout(this);
    main->addWidget(rdgCheckType);
    main->addWidget(report, 1);
    main->addWidget(result);
    // Stays last: the group's OnClick leads to SetHMIFromInfo, which writes to the list and the
    // three labels, so they must exist by then.
    rdgCheckType->SetItemIndex(0);
}

void TFormVek4HealthCheckup::SetHMIFromInfo(const TrecVek4FormInfo_HealthCheckup &) {
    lbResult->clear();
    const TVek4SimpleBuffer *model = ModelSource ? ModelSource() : nullptr;
    // Without a model these zeros and the empty verdict are shown, which wipes the figures of an
    // earlier report.
    int32_t count = 0, scores = 0;
    QString verdict;
    if (model) {
        lbResult->addItems(model->HealthCheckup_GetResultStringsFromType(rdgCheckType->ItemIndex()));
        // Unlike the list, these figures are asked for without a check type, so the count need not
        // equal the number of rows shown.
        model->HealthCheckup_GetAllItemsCountAndScores(count, scores, verdict);
    }
    lblItemCount->setText(QString::number(count));
    lblScores->setText(QString::number(scores));
    lblShortDesctription->setText(verdict);
    update();
}

void TFormVek4HealthCheckup::Refresh() {
    // Without a model the check is skipped, but the display is still rebuilt and so becomes empty.
    if (TVek4SimpleBuffer *model = ModelSource ? ModelSource() : nullptr) model->RulesCheck(false);
    SetHMIFromInfo({});
}

void TFormVek4HealthCheckup::ItemDoubleClicked(int32_t ALine) {
    const TVek4SimpleBuffer *model = ModelSource ? ModelSource() : nullptr;
    if (!model || ALine < 0) return;
    // Both start at values that mean "nothing found", so a lookup that leaves them untouched posts
    // no message.
    TVek4RulesCheckResult_ErrorID kind = rcreNone;
    int32_t index = -1;
    model->HealthCheckup_GetItemClickedInfoFromType(rdgCheckType->ItemIndex(), ALine, kind, index);
    if (kind != rcreNone && index >= 0)
        WindowMessage_PostToMainWindow(WM_HealthCheckupForm_ItemClicked, kind, index);
}

void TFormVek4HealthCheckup::done(int AResult) {
    // A parent is the sign of being embedded, here and in showEvent. QDialog::done would hide the
    // window and leave a hole in the panel.
    if (parentWidget()) return;
    TVek4ModalDialog::done(AResult);
}

void TFormVek4HealthCheckup::showEvent(QShowEvent *AEvent) {
    if (parentWidget()) {
        // A fixed-size constraint on the layout would resist the panel's resizing, so it is put
        // back to the default. The call then goes straight to QDialog, past the sizing of
        // TVek4ModalDialog.
        if (layout()) layout()->setSizeConstraint(QLayout::SetDefaultConstraint);
        QDialog::showEvent(AEvent);
        return;
    }
    TVek4ModalDialog::showEvent(AEvent);
}
