#pragma once
// "播放": the remote control of playback. It renders the caret's song once through the page model and then
// starts, pauses, resumes, stops and jumps within it, changes the speed and the voice groups, and follows
// the clock every 200 ms. It never plays by itself: the page model's play control and the program's player
// do, and the main window it is opened over lends the model and its caret through a host.

#include "Vek4.HMI.ModalDialog.h"

#include <QPoint>
#include <QSize>
#include <QString>

#include <functional>

class QComboBox;
class QLabel;
class QSlider;
class QSpinBox;
class QTimer;
class QToolButton;
class TVek4SimpleBuffer;

// What the play window uses of the main window behind it.
struct TVek4PlayWindowHost {
    std::function<TVek4SimpleBuffer *()> Model;
    std::function<void(bool)> SetCaretShow;
    std::function<void()> RedrawFast;
    // Moves the caret to the note under the mouse pointer, when there is one.
    std::function<void()> LocateCaretToCursorPos;
    // Where the window goes when no position is remembered.
    std::function<QPoint(const QSize &)> InitPos;
    // The open document's file, and opening a file to play it at a speed (True when it plays).
    std::function<QString()> CurrentFileName;
    std::function<bool(const QString &, float)> LoadFileAndPlay;
};

// The melody voice groups and their General MIDI programs; "其他" follows them in the list.
inline constexpr int32_t PlayWindow_MelodyGroupCount = 8;
extern const char16_t *const PlayWindow_MelodyGroupNames[PlayWindow_MelodyGroupCount];
extern const int32_t PlayWindow_MelodyGroupPrograms[PlayWindow_MelodyGroupCount];

class TVek4FormPlay : public TVek4ModalDialog {
public:
    explicit TVek4FormPlay(TVek4PlayWindowHost AHost);
    ~TVek4FormPlay() override;

    // ---- Commands of the buttons and keys
    void PlayButtonClicked();
    void StopButtonClicked();
    void StopAndPlayFromCaret();
    void PlayFromCaret();
    // Ignored unless playing, not paused and 0 <= ATime_ms < the song's total time.
    void JumpTo(float ATime_ms);
    void JumpBy(float ADelta_ms);
    // The total time in whole seconds less 10 s.
    void JumpToEnd();

    // ---- Speed: the ratio shown, 1.0 when it cannot be read
    float GetSpeedRatio() const;
    // Kept within 0.5 .. 2.0.
    void SetSpeedRatio(float AValue);
    void StepSpeedRatio(bool bUp) { SetSpeedRatio(GetSpeedRatio() + (bUp ? 0.05f : -0.05f)); }

    // ---- Voices
    void UpdateHMI_FromVoice();
    void MelodyVoiceChosen(int32_t AIndex);
    void AccompVoiceChosen(int32_t AIndex);

    // "选项": the play options dialog on a copy of the options in force; confirmed, the copy is in force and
    // the song is rendered again before the next start.
    void OptionsClicked();

    // One refresh of the 200 ms timer.
    void TimerTick();
    void ShowHelp();

    // ---- Favourites: the menu's items as they would be built now, and a choice of one (0 add the current
    // document, 1 remove it, 2 the default list, 3 onwards the favourites after the separator)
    QStringList FavoriteSongsMenuItems() const;
    void FavoriteSongsMenuChosen(int32_t AIndex);

    bool IsPlaying() const;
    bool IsPaused() const;
    bool PlayButtonIsDown() const;
    bool BufferIsMade() const { return bBufferIsMade; }

    QToolButton *sbtnPlay;
    QToolButton *sbtnStop;
    QToolButton *sbtnPlayFromCaret;
    QToolButton *sbtnOptions;
    QToolButton *sbtnHelp;
    QToolButton *sbtnFavoriteSongs;
    QLabel *lblSpeedRatio;
    QLabel *lblBPM;
    QSpinBox *UpDownSpeedRatio;
    QWidget *gbPos;
    QWidget *gbVoice;
    QLabel *lblPos;
    QSlider *trkPos;
    QSpinBox *UpDownPos_Fine;
    QSpinBox *UpDownPos_Coase;
    QComboBox *cbbMelodyVoice;
    QComboBox *cbbAccompVoice;
    // Shown only when the player could not open its output: why every start plays in silence.
    QLabel *lblNoSound;

protected:
    void closeEvent(QCloseEvent *AEvent) override;
    void done(int AResult) override;

private:
    bool EnsureBufferIsMade();
    void SetupPosControls();
    void UpdatePosDisplay();
    void UpdateSpeedDisplay(float ARatio);
    void SetPlayButtonDown(bool bDown);
    void FormClose();

    void PopupFavoriteSongs();

    TVek4PlayWindowHost FHost;
    QTimer *Timer1;
    bool bBufferIsMade = false;
    bool FPlayedSinceLastTick = false;
    bool FUpdatingControls = false;
    bool FClosed = false;
};

// Creates the window over the host, shows it modally (or runs the waiting script), frees it; True when it
// was closed with OK.
bool ShowDialog_Play(const TVek4PlayWindowHost &AHost);
