#pragma once
// The pitch picker: the pitches of a chord, of left or right grace notes (or plain notes), chosen from a
// grid of the digits 1 to 7 in five octaves or typed with the note keys, with a preview of the note as it
// would be.

#include "MyUtils.Keyboard.h"
#include "Vek4.FormInfo.SelectPitches.h"
#include "Vek4.HMI.ModalDialog.h"

class QPushButton;
class TVek4HMIImage;
class TVek4HMIRadioGroup;

// The picker's answer: in chord mode repeated pitches go (unless the document allows a pitch twice) and no
// pitch at all means the main pitch alone.
TVek4Pitches SelectPitches_Result(const TrecVek4FormInfo_SelectPitches &AInfo);
// The voice text the preview draws for AInfo; empty for a right-grace picker (drawn as an attachment).
QString SelectPitches_PreviewVoice(const TrecVek4FormInfo_SelectPitches &AInfo);

class TVek4FormSelectPitches : public TVek4ModalDialog {
public:
    TVek4FormSelectPitches();

    void SetHMIFromInfo(const TrecVek4FormInfo_SelectPitches &AInfo);
    void GetInfoFromHMI(TrecVek4FormInfo_SelectPitches &AInfo) const;
    const TrecVek4FormInfo_SelectPitches &CurrentInfo() const { return FInfo; }

    // Button AIndex of the grid (row AIndex / 7, from the highest octave down) clicked with AModifiers.
    void ClickButton(int32_t AIndex, Qt::KeyboardModifiers AModifiers);
    // A key that is not OK or Cancel: Backspace clears, a note key appends its pitch.
    bool KeyDown(uint16_t AKey, TShiftState AShift);
    void Clear();

    std::vector<QPushButton *> ButtonGroup;
    TVek4HMIRadioGroup *rdgAccidental;
    QPushButton *btnClear;
    TVek4HMIImage *imgPreview;

protected:
    void UpdatePreview() override;
    bool eventFilter(QObject *AObject, QEvent *AEvent) override;

private:
    void Append(TrecVek4Pitch APitch);
    TrecVek4FormInfo_SelectPitches FInfo;
};
