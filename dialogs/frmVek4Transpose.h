#pragma once
// "移调": a transposition in semitones that keeps the sounding pitches, with the old and new keys named and
// the twelve pitches of an octave shown before and after.

#include "Vek4.FormInfo.SelectionOperations.h"
#include "Vek4.HMI.ModalDialog.h"

class QGridLayout;
class QLabel;
class QPushButton;
class QSpinBox;
class TVek4HMIImage;

// The names of the twelve keys from C, as the remark shows them.
QString Transpose_KeyName(int32_t APitchClass);

// The rows "原唱名：" and "新唱名：" with their pictures, as the dialogs that re-spell notes show them.
QGridLayout *HMI_CreateOldAndNewNoteRows(QWidget *AParent, TVek4HMIImage *AOld, TVek4HMIImage *ANew);

class TVek4FormTranspose : public TVek4ModalDialog {
public:
    TVek4FormTranspose();

    void SetHMIFromInfo(const TrecVek4FormInfo_Transpose &AInfo);
    // The spin edit is the offset; OldKey stays as it was given.
    void GetInfoFromHMI(TrecVek4FormInfo_Transpose &AInfo) const;

    // The score text of a row of pitches: MIDI notes AFirst to AFirst + 11, each with its spacing.
    static QString RowText(int32_t AFirst);

    QSpinBox *sedTranspose;
    QPushButton *btnToC;
    QLabel *lblRemark;
    TVek4HMIImage *imgOldNotes;
    TVek4HMIImage *imgNewNotes;

protected:
    void UpdatePreview() override;

private:
    int32_t FOldKey = 0;
};
