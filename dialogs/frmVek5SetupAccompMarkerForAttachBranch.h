#pragma once
// "设置临时声部两端括号": an accompaniment bracket at either end of a temporary voice, each shown or hidden.
// Only "确定"; Esc cancels.

#include "Vek4.FormInfo.AttachBranchTools.h"
#include "Vek4.HMI.ModalDialog.h"

class QCheckBox;

class TVek5FormSetupAccompMarkerForAttachBranch : public TVek4ModalDialog {
public:
    TVek5FormSetupAccompMarkerForAttachBranch();

    void SetHMIFromInfo(const TrecVek5FormInfo_SetupAccompMarkerForAttachBranch &AInfo);
    void GetInfoFromHMI(TrecVek5FormInfo_SetupAccompMarkerForAttachBranch &AInfo) const;

    QCheckBox *cbWithLeft;
    QCheckBox *cbLeftIsHide;
    QCheckBox *cbWithRight;
    QCheckBox *cbRightIsHide;

private:
    // A hide box means something only while its bracket is there.
    void UpdateHideEnabled();
};
