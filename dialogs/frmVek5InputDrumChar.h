#pragma once
// "输入外部锣鼓经字符": one drum syllable character of an outside font, typed or chosen from a short list.

#include "Vek4.FormInfo.SelectionOperations.h"
#include "Vek4.HMI.ModalDialog.h"

class QComboBox;

class TFormVek5InputDrumChar : public TVek4ModalDialog {
public:
    TFormVek5InputDrumChar();

    // U+0000 shows as an empty text.
    void SetHMIFromInfo(const TrecVek5FormInfo_InputDrumChar &AInfo);
    // The text's first character; U+0000 for an empty text.
    void GetInfoFromHMI(TrecVek5FormInfo_InputDrumChar &AInfo) const;

    QComboBox *cbbDrumChar;
};
