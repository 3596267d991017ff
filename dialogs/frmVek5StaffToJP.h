#pragma once
// "线谱译简谱工具": the staff key of notes first typed as if in C, and fixed or movable do, with the seven
// digits shown before and after their re-spelling.

#include "Vek4.FormInfo.SelectionOperations.h"
#include "Vek4.HMI.ModalDialog.h"

class QPlainTextEdit;
class TVek4HMIImage;
class TVek4HMIRadioGroup;

class TFormVek5StaffToJP : public TVek4ModalDialog {
public:
    TFormVek5StaffToJP();

    // A count of 0 or beyond 7 sharps or flats selects the first item.
    void SetHMIFromInfo(const TrecVek5FormInfo_StaffToJP &AInfo);
    // A group with no item chosen leaves its field as it was.
    void GetInfoFromHMI(TrecVek5FormInfo_StaffToJP &AInfo) const;

    // The score text of the digits 1 to 7 of the middle octave; re-spelt for the key when bConvert.
    static QString RowText(bool bConvert, int32_t ASharpCount, bool bConvertToShouDiao);

    TVek4HMIRadioGroup *rdgSharpCount;
    TVek4HMIRadioGroup *rdgFixedOrMovable;
    QPlainTextEdit *memNote;
    TVek4HMIImage *imgOldNotes;
    TVek4HMIImage *imgNewNotes;

protected:
    void UpdatePreview() override;
};
