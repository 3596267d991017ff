/*
 * Edits two stretch limits and two yes/no choices, one pair for the horizontal and one for the
 * vertical direction. The limits travel through the bindings, while the check boxes are unbound
 * and are copied by hand in SetHMIFromInfo and GetInfoFromHMI, with their sense reversed both
 * times. Code that fills the form must therefore call the form's own SetHMIFromInfo and not just
 * the bindings.
 */
#include "frmVek4EditOptions_FitFactor.h"

#include "Vek4.HMI.OptionValues.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>

TVek4FormEditOptions_FitFactor::TVek4FormEditOptions_FitFactor() {
    setObjectName(QStringLiteral("TVek4FormEditOptions_FitFactor"));
    setWindowTitle(QStringLiteral("设置撑满算法"));
    // Builds one direction's group. The last three parameters are references to pointers, so the
    // call itself sets the members of the form, and they can be used only after it.
    const auto group = [this](const QString &ACaption, const QString &AName, const QString &ACheckName,
                              const QString &ACheckCaption, TVek4HMILabeledEdit *&AValue,
                              TVek4HMIUpDown *&AUpDown, QCheckBox *&ACheck) {
        auto *box = new QGroupBox(ACaption, this);
        auto *grid = new QGridLayout(box);
        AValue = HMI_CreateValueLabel(box, QStringLiteral("lbl") + AName, QStringLiteral("最大拉伸系数："));
        AUpDown = HMI_AddValueRow(grid, 0, AValue, QStringLiteral("UpDown") + AName);
        ACheck = HMI_CreateCheckBox(box, ACheckName, ACheckCaption);
        grid->addWidget(ACheck, 1, 0, 1, 3);
        // AName is captured by copy because the getter is kept by the binding and runs long after
        // this helper has returned. Redrawing is switched off, as the form has no preview.
        Bindings.BindWith<float>(
            AValue,
            [AName](TrecVek4DocOptionsParam_FitFactor &I) -> float & {
                // The last letter of the name picks the field: "MaxFitCoefX" leads to
                // MaxFactorForFitWidth, "MaxFitCoefY" to MaxFactorForFitHeight. A new name for the
                // horizontal group must still end in X.
                return AName.endsWith(u'X') ? I.MaxFactorForFitWidth : I.MaxFactorForFitHeight;
            },
            {.Decimals = 2, .UpDown = AUpDown, .Step = 0.1, .Min = 1, .Max = 5, .bRedraw = false});
        return box;
    };
    QGroupBox *horz = group(QStringLiteral("水平方向"), QStringLiteral("MaxFitCoefX"),
                            QStringLiteral("cbNoFitWidthForLastLine"), QStringLiteral("最后一行不撑满"),
                            lblMaxFitCoefX, UpDownMaxFitCoefX, cbNoFitWidthForLastLine);
    QGroupBox *vert = group(QStringLiteral("垂直方向"), QStringLiteral("MaxFitCoefY"),
                            QStringLiteral("cbNoFitHeightForLastPage"), QStringLiteral("最后一页不撑满"),
                            lblMaxFitCoefY, UpDownMaxFitCoefY, cbNoFitHeightForLastPage);
    // The user can't change this box, but it is still filled and read, so the stored choice passes
    // through the form unchanged.
    cbNoFitHeightForLastPage->setEnabled(false);

    auto *btnDefault = HMI_CreateButton(this, QStringLiteral("btnDefault"), QStringLiteral("恢复缺省"));
    connect(btnDefault, &QPushButton::clicked, this, [this] {
        TrecVek4DocOptionsParam_FitFactor Factory;
        Factory.SetToDefault();
        // Goes through the form's method so that the two unbound check boxes are reset along with
        // the limits.
        SetHMIFromInfo(Factory);
    });
    auto *main = new QVBoxLayout(this);
    auto *row = new QHBoxLayout;
    row->addWidget(horz);
    row->addWidget(vert);
    main->addLayout(row);
    QHBoxLayout *buttons = CreateButtons(false, false);
    buttons->insertWidget(0, btnDefault);
    main->addLayout(buttons);
}

void TVek4FormEditOptions_FitFactor::SetHMIFromInfo(const TrecVek4DocOptionsParam_FitFactor &AInfo) {
    TVek4BoundDialog::SetHMIFromInfo(AInfo);
    // The record says "stretch", the box says "don't stretch": a stored true shows as an unchecked
    // box, and GetInfoFromHMI turns that back into true. Both negations must be kept or dropped
    // together.
    TKtMyUtilsVCL::CheckBox_SetChecked(cbNoFitWidthForLastLine, !AInfo.bFitWidthForLastLine);
    TKtMyUtilsVCL::CheckBox_SetChecked(cbNoFitHeightForLastPage, !AInfo.bFitHeightForLastPage);
}

void TVek4FormEditOptions_FitFactor::GetInfoFromHMI(TrecVek4DocOptionsParam_FitFactor &AInfo) const {
    // Starting values come first, then the bound limits, then the two boxes, so that the form has
    // the last word.
    EditOptions_FitFactor_SetInfoToDefault(AInfo);
    TVek4BoundDialog::GetInfoFromHMI(AInfo);
    AInfo.bFitWidthForLastLine = !cbNoFitWidthForLastLine->isChecked();
    AInfo.bFitHeightForLastPage = !cbNoFitHeightForLastPage->isChecked();
}

bool ShowDialog_EditOptions_FitFactor(TrecVek4DocOptionsParam_FitFactor &AInfo, QWidget *ACentreOn) {
    return HMI_RunDialog<TVek4FormEditOptions_FitFactor>(AInfo, ACentreOn);
}
