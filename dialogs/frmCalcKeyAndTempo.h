#pragma once
// "测调和测速": finds the key and the tempo of a melody the user hears. The PC keyboard (while the window is
// active) and a drawn piano keyboard sound notes through the player with an adjustable transposition; a
// degree key F1-F7 sets the transposition so that the note last clicked becomes that degree; tapping the
// space bar (or the big button) in time measures the tempo. "设置调号" and "设置速度" write what was found
// into the title block through the main window's commands while the window stays open.
//
// While the window is active every key goes to its piano: the arrows step the transposition, Esc and the
// main Enter close with OK, F1-F7 the degrees, F8 resets the transposition, F9 sets the key, F11 the tempo
// and Space taps.

#include "MyUtils.QuorvinKey.h"
#include "Vek4.FormInfo.CalcKeyAndTempo.h"
#include "Vek4.HMI.Controls.h"
#include "Vek4.HMI.ModalDialog.h"
#include "Vek4.HMI.Registry.h"

#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>

class QLabel;
class QPushButton;
class QSlider;
class QToolButton;
class TVek4CommandTable;

// ---- The pure parts

// "C", "#C(bD)", ... "B": the names of the twelve pitch classes from C.
const QStringList &PitchClassDisplayNames();
// The key under a point of the keyboard picture: semitones from its first C; -1 for a negative X. A point
// above the black keys' lower end and within 6 pixels of a white key's edge that has a black key beside it
// is on that black key.
int32_t CalcKeyAndTempo_HitTest(int32_t X, int32_t Y);
// "C (小字一组)": the pitch-class name and the octave group of a MIDI note (MIDI 60 is C in 小字一组).
QString CalcKeyAndTempo_NoteName(int32_t AMidiNote);
// The transposition that makes ASoundingNote the degree ADegree (1..7) of the key: the note less the degree's
// semitones, remainder 12 with the sign of the note.
int32_t CalcKeyAndTempo_TransposeForDegree(int32_t ASoundingNote, int32_t ADegree);

// Tempo by tapping: each tap 200 to 2000 ms after the one before counts a beat, the average beat from the
// first tap of the run gives the tempo; any other tap starts a new run. The first tap always starts one.
class TVek4TempoTapper {
public:
    // True when the tap measured (a tempo is known); False when it started a new run.
    bool Tap(int64_t ANow_ms);
    // Beats per minute; 0 while none is known.
    float Tempo() const { return FTempo_Average; }

private:
    bool FbTapped = false;
    int64_t FAtTickCount_Prev = 0;
    int64_t FAtTickCount_Start = 0;
    int32_t FTapCount = 0;
    float FTempo_Average = 0;
};

// The drawn keyboard, 488 x 110 pixels: white keys 24 pixels wide, black keys 12 x 70; a pressed key shows a
// small red (white key) or yellow (black key) mark.
class TVek4KeyboardPicture : public TVek4HMIImage {
public:
    explicit TVek4KeyboardPicture(QWidget *AParent);
    // The keys drawn anew, without marks.
    void DrawKeyboard();
    // The mark of key AKey (semitones from the first C) shown pressed or released; keys off the picture
    // have none.
    void SetKeyMark(int32_t AKey, bool bPressed);

    std::function<void(QPoint)> OnMouseDown;
    std::function<void(QPoint)> OnMouseUp;

protected:
    void mousePressEvent(QMouseEvent *AEvent) override;
    void mouseReleaseEvent(QMouseEvent *AEvent) override;
};

class TVek4FormCalcKeyAndTempo : public TVek4ModalDialog {
public:
    TVek4FormCalcKeyAndTempo();
    ~TVek4FormCalcKeyAndTempo() override;

    // Draws the keyboard; the record itself is not shown.
    void SetHMIFromInfo(const TrecVek4FormInfo_CalcKeyAndTempo &AInfo);
    // The record is left as it was.
    void GetInfoFromHMI(TrecVek4FormInfo_CalcKeyAndTempo &) const {}

    // The main window's commands that "设置调号" and "设置速度" run (lent, may be nullptr); each button is
    // disabled while its command is missing.
    void SetCommands(TVek4CommandTable *ACommands);
    // Where the taps' milliseconds come from; a monotonic clock of the window's own when not set.
    void SetClock(std::function<int64_t()> AClock) { FClock = std::move(AClock); }

    // The window became active: the keyboard is the piano (its key states cleared); it lost activation: the
    // keys go back to the other windows.
    void FormActivate();
    void FormDeactivate();
    bool GetQuorvinKeyEnabled() const { return FQuorvinKeyEnabled; }

    int32_t GetTranspose() const { return FTranspose; }
    int32_t SoundingNoteByMouse() const { return FSoundingNoteIndex_ByMouse; }
    // The key "设置调号" sets: the track bar's position as a key 0..11.
    int32_t KeyToInsert() const;

    // The buttons' and keys' actions.
    void SetTranspose(int32_t APosition);
    void ApplyDegree(int32_t ADegree);
    void TapTempo();
    void InsertKey();
    void InsertTempo();
    void ShowHelp();

    TVek4KeyboardPicture *imgKeyboard = nullptr;
    QLabel *lblNoteName = nullptr;
    QLabel *lblTranspose = nullptr;
    QSlider *trkTranspose = nullptr;
    QToolButton *sbtnClickMe = nullptr;
    QLabel *lblTempo = nullptr;
    QPushButton *btnInsertKey = nullptr;
    QPushButton *btnInsertTempo = nullptr;
    QPushButton *btnResetTranspose = nullptr;
    QPushButton *btnHelp = nullptr;

protected:
    bool event(QEvent *AEvent) override;

private:
    // Key AKey sounded (transposed), marked and named; its MIDI note.
    int32_t PressKey(int32_t AKey);
    void ReleaseKey(int32_t AKey);
    void OnSoundKeyDown(int32_t NoteIndex, bool bAtLeftKB, int32_t KeyIndex);
    void OnSoundKeyUp(int32_t NoteIndex);
    void OnOtherKey(uint16_t Key);
    void SetQuorvinKeyEnabled(bool Value);
    int64_t Now() const;
    bool HasCommand(const char *AId) const;

    std::unique_ptr<TQuorvinKey> MyQuorvinKey;
    bool FQuorvinKeyEnabled = false;
    int32_t FTranspose = 0;
    // The MIDI note the mouse sounded last; -1 before the first click, so that a degree key does nothing.
    int32_t FSoundingNoteIndex_ByMouse = -1;
    // The key the mouse holds down, whose mark the release takes away; -1 when none.
    int32_t FMouseKey = -1;
    TVek4TempoTapper FTapper;
    std::function<int64_t()> FClock;
    TVek4CommandTable *FCommands = nullptr;
};

// Creates the finder over the main window's commands, shows it modally and frees it; True when it was closed
// with OK. The record is left as it was.
bool ShowDialog_CalcKeyAndTempo(TrecVek4FormInfo_CalcKeyAndTempo &AInfo, TVek4CommandTable *ACommands,
                                QWidget *ACentreOn = nullptr);
// The gallery's entry: the finder without the main window, its two title buttons disabled.
TVek4RegisteredDialog HMI_CalcKeyAndTempoEntry();
