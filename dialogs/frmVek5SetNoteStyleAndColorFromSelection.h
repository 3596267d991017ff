#pragma once
// "局部修改音符大小和颜色": the note style and size and the colour that the selected notes (or the caret's
// line) are given.

#include "Vek4.FormInfo.SelectionOperations.h"
#include "Vek4.HMI.ModalDialog.h"

class QPlainTextEdit;
class TVek4HMIColorBox;
class TVek4HMIRadioGroup;

class TVek5FormSetNoteStyleAndColorFromSelection : public TVek4ModalDialog {
public:
    TVek5FormSetNoteStyleAndColorFromSelection();

    void SetHMIFromInfo(const TrecVek5FormInfo_SetNoteStyleAndColorFromSelection &AInfo);
    // "自动" is no forced style; no item chosen leaves the style as it was.
    void GetInfoFromHMI(TrecVek5FormInfo_SetNoteStyleAndColorFromSelection &AInfo) const;

    TVek4HMIRadioGroup *rdgNoteStyle;
    TVek4HMIColorBox *ColorBox;
    QPlainTextEdit *memNote;
};
