#pragma once
// "简易设定速度表情" (for a tempo change "添加速度表情"): the beats a minute and the expression words, with
// a sample fill and a preview of the mark as the title block draws it.

#include "Vek4.FormInfo.Attachments.h"
#include "Vek4.HMI.ModalDialog.h"

class QPushButton;
class TVek4HMIImage;
class TVek4HMILabeledEdit;

class TVek4FormEditTitleBlock_SimpleSetup_Expression : public TVek4ModalDialog {
public:
    TVek4FormEditTitleBlock_SimpleSetup_Expression();

    void SetHMIFromInfo(const TrecVek4FormInfo_EditTitleBlock_SimpleSetup_Expression &AInfo);
    void GetInfoFromHMI(TrecVek4FormInfo_EditTitleBlock_SimpleSetup_Expression &AInfo) const;

    TVek4HMILabeledEdit *ledTempo;
    TVek4HMILabeledEdit *ledExpression;
    QPushButton *btnSample;
    TVek4HMIImage *imgPreview;

private:
    // Kept so that reading the controls back keeps what the caller asked for.
    bool FbForTempoChange = false;
    void UpdatePreview();
};
