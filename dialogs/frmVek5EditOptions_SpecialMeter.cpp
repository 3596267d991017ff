/*
 * Edits a single document option through a check box bound to its field and previews the effect on
 * a sample. The binding moves the value between the control and the record, so the class adds only
 * the reset button, the preview and a default fill before reading back.
 */
#include "frmVek5EditOptions_SpecialMeter.h"

#include "Vek4.HMI.Common.h"
#include "Vek4.HMI.OptionValues.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QPushButton>

namespace {
using TInfo = TrecVek4FormInfo_EditOptions_SpecialMeter;
} // namespace

TVek5FormEditOptions_SpecialMeter::TVek5FormEditOptions_SpecialMeter() {
    setObjectName(QStringLiteral("TVek5FormEditOptions_SpecialMeter"));
    setWindowTitle(QStringLiteral("设置特殊拍子"));
    cbUCDVIs4thDotForMeter38 = HMI_CreateCheckBox(this, QStringLiteral("cbUCDVIs4thDotForMeter38"),
                                                  QStringLiteral("3/8拍以4分附点为单位进行组合"));
    // The accessor returns a reference, so one binding serves for both reading and writing the
    // field.
    Bindings.BindWith<bool>(cbUCDVIs4thDotForMeter38,
                            [](TInfo &I) -> bool & { return I.Value.bUCDVIs4thDotForMeter38; });
    imgPreview = new TVek4HMIImage(this, QStringLiteral("imgPreview"), QSize(300, 70));
    auto *btnDefault = HMI_CreateButton(this, QStringLiteral("btnDefault"), QStringLiteral("恢复缺省"));
    connect(btnDefault, &QPushButton::clicked, this, [this] {
        TInfo Factory;
        Factory.Value.SetToDefault();
        // The reset changes only the controls; the caller's record is not touched here. The
        // preview is then redrawn explicitly.
        Bindings.SetHMIFromInfo(Factory);
        RedrawPreview();
    });
    auto *main = new QVBoxLayout(this);
    main->addWidget(cbUCDVIs4thDotForMeter38);
    main->addWidget(imgPreview, 0, Qt::AlignHCenter);
    QHBoxLayout *buttons = CreateButtons(false, false);
    buttons->insertWidget(0, btnDefault);
    main->addLayout(buttons);
}

void TVek5FormEditOptions_SpecialMeter::GetInfoFromHMI(TInfo &AInfo) const {
    // Defaults go in first, so a field without a bound control comes back at its default, not at
    // the caller's earlier value.
    AInfo.SetToDefault();
    TVek4BoundDialog::GetInfoFromHMI(AInfo);
}

void TVek5FormEditOptions_SpecialMeter::UpdatePreview() {
    TVek4HMIDocOptionsPreview options;
    options.Set(&TrecVek4DocOptions::Param_SpecialMeter, CurrentInfo().Value);
    // Both measures last three eighths, the second as two eighths and two sixteenths, so each
    // fills exactly one dotted quarter.
    HMI_DrawOptionSample(imgPreview->Bitmap(), QStringLiteral("3/8 1_2_3_ | 2_3_4__5__ |"));
}

bool ShowDialog_EditOptions_SpecialMeter(TrecVek4FormInfo_EditOptions_SpecialMeter &AInfo,
                                         QWidget *ACentreOn) {
    return HMI_RunDialog<TVek5FormEditOptions_SpecialMeter>(AInfo, ACentreOn);
}
