/*
 * Edits four flags, a left and a right bracket and whether each is hidden, through two rows of
 * check boxes. SetHMIFromInfo loads the record into the boxes and GetInfoFromHMI copies them back,
 * while UpdateHideEnabled greys a hide box whose bracket box is unticked. A user's click on a
 * bracket box also clears its hide box, which loading a record does not do.
 */
#include "frmVek5SetupAccompMarkerForAttachBranch.h"

#include "Vek4.HMI.Controls.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QGridLayout>
#include <QPushButton>

TVek5FormSetupAccompMarkerForAttachBranch::TVek5FormSetupAccompMarkerForAttachBranch() {
    setObjectName(QStringLiteral("TVek5FormSetupAccompMarkerForAttachBranch"));
    setWindowTitle(QStringLiteral("设置临时声部两端括号"));
    cbWithLeft = HMI_CreateCheckBox(this, QStringLiteral("cbWithLeft"), QStringLiteral("左括号"));
    cbLeftIsHide = HMI_CreateCheckBox(this, QStringLiteral("cbLeftIsHide"), QStringLiteral("隐藏左括号"));
    cbWithRight = HMI_CreateCheckBox(this, QStringLiteral("cbWithRight"), QStringLiteral("右括号"));
    cbRightIsHide = HMI_CreateCheckBox(this, QStringLiteral("cbRightIsHide"), QStringLiteral("隐藏右括号"));
    // A click on a bracket box starts its hide box afresh.
    for (auto Pair : {std::pair{cbWithLeft, cbLeftIsHide}, std::pair{cbWithRight, cbRightIsHide}})
        connect(Pair.first, &QCheckBox::clicked, this, [this, Hide = Pair.second] {
            Hide->setChecked(false);
            UpdateHideEnabled();
        });

    auto *Grid = new QGridLayout;
    Grid->addWidget(cbWithLeft, 0, 0);
    Grid->addWidget(cbLeftIsHide, 0, 1);
    Grid->addWidget(cbWithRight, 1, 0);
    Grid->addWidget(cbRightIsHide, 1, 1);
    auto *Main = new QVBoxLayout(this);
    Main->addLayout(Grid);
    Main->addLayout(CreateButtons(false, false));
    // Only "确定": Esc is the one way to cancel.
    btnCancel->hide();
    UpdateHideEnabled();
}

void TVek5FormSetupAccompMarkerForAttachBranch::UpdateHideEnabled() {
    cbLeftIsHide->setEnabled(cbWithLeft->isChecked());
    cbRightIsHide->setEnabled(cbWithRight->isChecked());
}

void TVek5FormSetupAccompMarkerForAttachBranch::SetHMIFromInfo(
    const TrecVek5FormInfo_SetupAccompMarkerForAttachBranch &AInfo) {
    // setChecked emits no clicked signal, so the handlers of the constructor stay quiet and the
    // hide flags loaded here survive.
    cbWithLeft->setChecked(AInfo.bWithLeft);
    cbLeftIsHide->setChecked(AInfo.bLeftIsHide);
    cbWithRight->setChecked(AInfo.bWithRight);
    cbRightIsHide->setChecked(AInfo.bRightIsHide);
    // As those handlers did not run, the enabled states have to be brought in line with the loaded
    // flags here.
    UpdateHideEnabled();
}

void TVek5FormSetupAccompMarkerForAttachBranch::GetInfoFromHMI(
    TrecVek5FormInfo_SetupAccompMarkerForAttachBranch &AInfo) const {
    AInfo.bWithLeft = cbWithLeft->isChecked();
    // A greyed box still reports its tick, so a hide flag loaded without its bracket comes back
    // unchanged if the user touches nothing.
    AInfo.bLeftIsHide = cbLeftIsHide->isChecked();
    AInfo.bWithRight = cbWithRight->isChecked();
    AInfo.bRightIsHide = cbRightIsHide->isChecked();
}
