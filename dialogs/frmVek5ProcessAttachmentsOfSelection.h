#pragma once
// "批量修改选区符号": the batch tool over the attachments of a selection of notes, or of a frame dragged
// on a page. Each button builds one operation on the kinds of attachments ticked and hands it to the
// window at once (OnRequest); the tool stays open for more until it is closed, and its record is not
// changed. Enter, Esc and "关闭" close it.

#include "Vek4.FormInfo.AttachmentTools.h"
#include "Vek4.HMI.ModalDialog.h"

#include <array>
#include <functional>

class QCheckBox;
class QLineEdit;
class TVek4HMIColorBox;

class TFormVek5ProcessAttachmentsOfSelection : public TVek4ModalDialog {
public:
    TFormVek5ProcessAttachmentsOfSelection();

    void SetHMIFromInfo(const TrecFormInfo_ProcessAttachmentsOfSelection &AInfo);
    // The record stays as it was.
    void GetInfoFromHMI(TrecFormInfo_ProcessAttachmentsOfSelection &) const {}

    // Receives every operation before the button's click returns; the operation lives only during the
    // call. Unset, operations go nowhere.
    std::function<void(const TrecVek5AttachmentsOperation &)> OnRequest;

    // The operation of a button (AType), as the controls say now.
    TrecVek5AttachmentsOperation BuildOperation(TVek5AttachmentsOperationType AType) const;

    std::array<QCheckBox *, 5> cbObjects{};
    QLineEdit *ledPosX;
    QLineEdit *ledPosY;
    QLineEdit *ledScaleXY;
    TVek4HMIColorBox *cbbColor;
    QPushButton *btnCopyToClipboard;

    void reject() override;

private:
    void ButtonClick(TVek5AttachmentsOperationType AType);
    // After a delete, the kinds deleted count 0 and can no longer be chosen.
    void UpdateHMIForDeleteOperation();
    // Each kind's box shows its count and is disabled at 0.
    void UpdateObjectCaptions();

    TrecVek5AttachmentsOperation FOperation;
    std::array<int32_t, 5> FItemsCount{};
};
