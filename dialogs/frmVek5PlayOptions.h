#pragma once
// "设置播放参数": edits a copy of the play options: what the song renderer recognises, the options and the
// three volumes, the accompaniment's and each part's instrument, the solo part, and the metronome's notes
// through "设置节拍器音色". Every control writes the copy at once; the copy goes back only on OK.
// "恢复缺省" takes the application options' default play options; "存为缺省" makes the copy those defaults
// and writes the options file.

#include "Vek4.Basic.ApplicationOptions.h"
#include "Vek4.HMI.ModalDialog.h"

#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QToolButton;
class TVek4HMIUpDown;

// A volume stepped by 5 (down unless bUp): below 0 gives 0, 128 or more gives 127, anything else is
// rounded down to a multiple of 5.
uint8_t PlayOptions_StepVolume(uint8_t AVolume, bool bUp);

class TVek5FormPlayOptions : public TVek4ModalDialog {
public:
    // The accompaniment's row in the run-time arrays' sense: rows 0..7 are the parts.
    static constexpr int32_t AccompRow = 8;
    static constexpr int32_t PartRowCount = 8;

    TVek5FormPlayOptions();
    ~TVek5FormPlayOptions() override;

    void SetHMIFromInfo(const TrecVek5MakeBufferOptions &AInfo);
    void GetInfoFromHMI(TrecVek5MakeBufferOptions &AInfo) const;
    const TrecVek5MakeBufferOptions &Options() const { return FOptions; }

    // ---- What the controls do (the tests call them as the buttons and menus would)
    // Volume 0 the metronome, 1 the melody, 2 the accompaniment.
    void StepVolume(int32_t AVolume, bool bUp);
    // The group menu of a row (0..7 a part, AccompRow the accompaniment): group 0..7.
    void FavoriteVoiceChosen(int32_t ARow, int32_t AGroup);
    void SoloClicked(int32_t ARow, bool bChecked);
    void TestDown(int32_t ARow);
    void TestUp();
    void EditMetronomeVoice();
    void RestoreDefaults();
    // False (with a message) when the options file could not be written.
    bool SaveAsDefaults();

    // Group "识别元素": repeat, ornaments, slurs, temporary voices, long rests, repeats without a count.
    std::array<QCheckBox *, 6> chkRecognise{};
    // Group "选项": shorten durations, metronome, count-in.
    std::array<QCheckBox *, 3> chkOptions{};
    std::array<QLabel *, 3> lblVolumes{};
    std::array<TVek4HMIUpDown *, 3> UpDownVolumes{};
    QComboBox *cbbAccompVoice = nullptr;
    std::array<QLabel *, PartRowCount> PartsArray_Label_PartIndex{};
    std::array<QComboBox *, PartRowCount> PartsArray_ComboBox_PartVoice{};
    std::array<QToolButton *, PartRowCount> PartsArray_SpeedButton_FavoriteVoice{};
    std::array<QCheckBox *, PartRowCount> PartsArray_CheckBox_SoloPart{};
    std::array<QPushButton *, PartRowCount> PartsArray_SpeedButton_TestVoice{};

private:
    void BuildPartRows(QGroupBox *AGroup);
    void FillControls();
    void UpdateSoloBoxes();
    void PopupFavoriteVoices(int32_t ARow, QWidget *AButton);
    QComboBox *VoiceList(int32_t ARow) const;
    uint8_t &VolumeField(int32_t AVolume);

    TrecVek5MakeBufferOptions FOptions;
    // Which row's button opened the group menu.
    int32_t FTagForSpeedButton = -1;
    // The note a held test button sounds; -1 none.
    int32_t FSoundingNote = -1;
    bool FFilling = false;
};

// On OK the record takes the dialog's copy; True when OK was chosen.
bool ShowDialog_EditPlayOptions(TrecVek5MakeBufferOptions &AInfo);
