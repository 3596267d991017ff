#pragma once
// "修改特殊房子": a volta drawn as an attachment, or a bracket for unnumbered repeats, a dashed, solid or
// wavy line: its kind, the text inside a volta, its length, offset, the room it takes and whether it aligns
// with the line's edges, with a preview.

#include "Vek4.ABC.SectionAttachments.h"
#include "Vek4.HMI.ModalDialog.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class TVek4HMIImage;
class TVek4HMILabeledEdit;
class TVek4HMIRadioGroup;
class TVek4HMIUpDown;

// The choice of a volta's text shared by both volta editors: six items in a row (the last, AOtherItem,
// takes the text from the editable list of other texts) and that list with its label.
void HMI_CreateVoltaTextChoice(QWidget *AParent, const QString &AOtherItem, TVek4HMIRadioGroup *&ARadio,
                               QLabel *&ALabel, QComboBox *&ACombo);
// The item equal to the text, else the last item with the text in the list (an empty text too).
void HMI_SetVoltaTextChoice(TVek4HMIRadioGroup *ARadio, QComboBox *ACombo, const QString &AText);
// The chosen item's text or the other text; "(无)" reads as no text.
QString HMI_ReadVoltaTextChoice(const TVek4HMIRadioGroup *ARadio, const QComboBox *ACombo);

class TVek4FormEditAttachFangZi : public TVek4ModalDialog {
public:
    TVek4FormEditAttachFangZi();

    // Records of another kind leave the controls as they are and are read back unchanged.
    void SetHMIFromInfo(const TrecVek4FormInfo_EditAttachments &AInfo);
    void GetInfoFromHMI(TrecVek4FormInfo_EditAttachments &AInfo) const;

    // The item of cbbContinueStyle for a kind and continue style; -1 for a pair no item stands for.
    static int32_t ContinueStyleItem(TVek4AttachFangZiType AType, TVek4LineSymbolContinueStyle AStyle);

    TVek4HMIRadioGroup *rdgText; // "1." .. "结束句", then "其他" for the text of cbbOtherText
    QComboBox *cbbOtherText;
    QLabel *lblOtherText;
    QComboBox *cbbContinueStyle;
    TVek4HMILabeledEdit *ledLength;
    TVek4HMILabeledEdit *ledOffsetCoefX;
    TVek4HMILabeledEdit *ledOffsetCoefY;
    TVek4HMIUpDown *UpDownLength;
    TVek4HMIUpDown *UpDownOffsetX;
    TVek4HMIUpDown *UpDownOffsetY;
    QCheckBox *cbOcupy;
    QCheckBox *cbAutoAlign;
    TVek4HMIImage *imgPreview;
    QPlainTextEdit *memTips;

protected:
    void UpdatePreview() override;

private:
    void ReadFangZi(TrecVek4SectionItem_Attachments &AValue) const;
    // Which controls the chosen kind and text leave open.
    void UpdateEnabled();
};
