#pragma once
// "警告：附属符号拖离关联符号太远！": what to do with an attachment dragged too far from its note. Only
// "确定"; Esc cancels, and the caller then leaves the attachment where it was.

#include "Vek4.FormInfo.QueryWhenDraggingAttachmentsTooFar.h"
#include "Vek4.HMI.ModalDialog.h"

class QPlainTextEdit;
class TVek4HMIRadioGroup;

class TVek5FormQueryWhenDraggingAttachmentsTooFar : public TVek4ModalDialog {
public:
    TVek5FormQueryWhenDraggingAttachmentsTooFar();

    void SetHMIFromInfo(const TrecVek5FormInfo_QueryWhenDraggingAttachmentsTooFar &AInfo);
    // No item chosen leaves the answer as it was.
    void GetInfoFromHMI(TrecVek5FormInfo_QueryWhenDraggingAttachmentsTooFar &AInfo) const;

    TVek4HMIRadioGroup *rdgChoice;
    QPlainTextEdit *memNote;
};
