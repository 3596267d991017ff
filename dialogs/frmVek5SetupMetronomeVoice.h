#pragma once
// "设置节拍器音色": the percussion notes of the metronome's first and other beats and of a drum note "x",
// each from the 128 percussion-note names, with a test button that sounds the note while it is held.
// Confirming resets the record to its defaults and then takes the three notes.

#include "Vek4.Basic.ApplicationOptions.h"
#include "Vek4.HMI.ModalDialog.h"

#include <QStringList>

#include <array>

class QComboBox;
class QPushButton;

struct TrecVek5MetronomeVoice {
    TrecVek5MakeBufferOptions_Metronome Metronome;
    uint8_t NoteForX = 65;
};

// One text a MIDI note number: "n:" and the instrument's name, or only "n:" ("0" for note 0).
const QStringList &PercussionNoteNames();

class TVek5FormSetupMetronomeVoice : public TVek4ModalDialog {
public:
    TVek5FormSetupMetronomeVoice();
    ~TVek5FormSetupMetronomeVoice() override;

    void SetHMIFromInfo(const TrecVek5MetronomeVoice &AInfo);
    void GetInfoFromHMI(TrecVek5MetronomeVoice &AInfo) const;
    // "恢复缺省": 77, 76 and 65.
    void SelectDefaults();

    std::array<QComboBox *, 3> cbbNotes{};
    std::array<QPushButton *, 3> btnTests{};

private:
    // The note a held test button sounds; -1 none.
    int32_t FSoundingNote = -1;
    void TestDown(int32_t ARow);
    void TestUp();
};

bool ShowDialog_SetupMetronomeVoice(TrecVek5MetronomeVoice &AInfo);
