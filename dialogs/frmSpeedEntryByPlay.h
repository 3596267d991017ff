#pragma once
// "SpeedEntry": a melody entered by playing. While the window is active the whole keyboard is a piano: the
// right hand plays the notes on the numeric block, the left hand taps every beat on Space, and F12 or Enter
// starts and stops a recording on the player's clock. At the stop the recorder turns what was played into
// score text of one voice, barred by the chosen meter, shown in the preview; EXIT (or Esc) hands it over.
//
// Keys reach the window only through its piano: Esc stops and closes with OK, F12 and the main Enter start
// or stop, Tab switches the sound between piano and another program, Space taps. While not recording the
// main-keyboard digits 2, 3, 4, 6 and 9 choose the meters 2/4, 3/4, 4/4, 6/8 and 9/8.

#include "MyUtils.MidiRecorder.h"
#include "MyUtils.QuorvinKey.h"
#include "Vek4.FormInfo.ShellDialogs.h"
#include "Vek4.HMI.ModalDialog.h"

#include <QStringList>

#include <memory>

class QCheckBox;
class QLabel;
class QPushButton;
class QToolButton;
class TVek4HMIImage;
class TVek4HMIRadioGroup;

class TVek4FormSpeedEntryByPlay : public TVek4ModalDialog {
public:
    TVek4FormSpeedEntryByPlay();
    ~TVek4FormSpeedEntryByPlay() override;

    // The meter's item (4/4 for a meter that is none of the six), taps per beat and grid; the meter passed
    // in is the one the recorded text is written against.
    void SetHMIFromInfo(const TrecVek4Info_SpeedEntryByPlay &AInfo);
    void GetInfoFromHMI(TrecVek4Info_SpeedEntryByPlay &AInfo) const;

    TVek4HMIRadioGroup *rdgMeter = nullptr;
    TVek4HMIRadioGroup *rdgBeatsPerTap = nullptr;
    TVek4HMIRadioGroup *rdgResolution = nullptr;
    QCheckBox *cbSound = nullptr;
    QToolButton *sbtnStart = nullptr;
    QPushButton *btnExit = nullptr;
    QToolButton *sbtnHelp = nullptr;
    QLabel *Label1 = nullptr;
    TVek4HMIImage *imgPreview = nullptr;
    // Holds the recorded score text; never shown.
    QLabel *lblABCText = nullptr;

    bool IsRecording() const { return bStart; }
    // Starting creates the player's clock when there is none and runs it; stopping ends the recording
    // and writes the text. Both do nothing when already so.
    void StartRecord();
    void StopRecord();

    // The piano on (its key states cleared) or off.
    bool GetQuorvinKeyEnabled() const { return FQuorvinKeyEnabled; }
    void SetQuorvinKeyEnabled(bool Value);
    // Channel 0 sounds as a piano, else as another program.
    bool GetbPianoVoice() const { return FbPianoVoice; }
    void SetbPianoVoice(bool Value);
    TRecordMode GetRecordMode() const { return FRecordMode; }
    // Ignored while recording.
    void SetRecordMode(TRecordMode Value);

    // The window became active: the keyboard is the piano. It lost activation: a recording stops and the
    // keys go back to the other windows.
    void FormActivate();
    void FormDeactivate();

    // The lines of the help box.
    static QStringList HelpLines();

protected:
    bool event(QEvent *AEvent) override;
    void UpdatePreview() override;

private:
    void OnSoundKeyDown(int32_t NoteIndex, uint16_t Key, bool bAtLeftKB);
    void OnSoundKeyUp(int32_t NoteIndex, uint16_t Key, bool bAtLeftKB);
    void OnOtherKey(uint16_t Key);
    void SetStartButtonDown(bool bDown);
    void SetControlsEnabled(bool bEnabled);
    TrecVek4Meter SelectedMeter() const;

    TrecVek4Meter FInitMeter;
    bool bStart = false;
    std::unique_ptr<TQuorvinKey> MyQuorvinKey;
    bool FQuorvinKeyEnabled = false;
    bool FbPianoVoice = false;
    TRecordMode FRecordMode = rmManualTap;
};

// The window over AInfo, at the top of the screen; True when it was closed with OK (EXIT or Esc), which
// writes the chosen meter, taps per beat, grid and the recorded text back.
bool ShowDialog_SpeedEntryByPlay(TrecVek4Info_SpeedEntryByPlay &AInfo);
