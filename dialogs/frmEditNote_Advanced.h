#pragma once
// The note editor's advanced entry: the whole note token typed as score text, with examples of the
// notation. OK refuses a text that does not read as one note.

#include "Vek4.FormInfo.EditNote.h"
#include "Vek4.HMI.ModalDialog.h"

class QWidget;
class TVek4HMILabeledEdit;

struct TrecVek4ABCParseInfo_Note;

// Whether the whole of AText reads as one note; ANote is what was read.
bool EditNote_ParseOneNote(const QString &AText, TrecVek4ABCParseInfo_Note &ANote);
bool EditNote_IsOneNote(const QString &AText);

class TVek4FormEditNote_Advanced : public TVek4ModalDialog {
public:
    TVek4FormEditNote_Advanced();

    void SetHMIFromInfo(const TrecVek4FormInfo_EditNote_Advanced &AInfo);
    void GetInfoFromHMI(TrecVek4FormInfo_EditNote_Advanced &AInfo) const;
    bool Check_Main(bool bShowMessage) override;

    TVek4HMILabeledEdit *ledABCText;
};

bool ShowDialog_EditNote_Advanced(TrecVek4FormInfo_EditNote_Advanced &AInfo, QWidget *ACentreOn = nullptr);
