#pragma once
// "添加转调标记": the new key, whether the mark begins with "转", and an optional remark of which note
// before the change equals which note after it, with a preview of the mark.

#include "Vek4.FormInfo.Attachments.h"
#include "Vek4.HMI.ModalDialog.h"

class QCheckBox;
class QComboBox;
class TVek4HMIImage;

class TVek4FormAddKeyChange : public TVek4ModalDialog {
public:
    TVek4FormAddKeyChange();

    void SetHMIFromInfo(const TrecVek4FormInfo_AddKeyChange &AInfo);
    void GetInfoFromHMI(TrecVek4FormInfo_AddKeyChange &AInfo) const;

    QComboBox *cbbNewKey;
    QCheckBox *cbIncludeConvert;
    QCheckBox *cbIncludeNoteRemark;
    QComboBox *cbbPrevNote;
    QComboBox *cbbNextNote;
    TVek4HMIImage *imgPreview;

private:
    void UpdatePreview();
};
