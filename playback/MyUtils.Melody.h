#pragma once
// The player: the one object through which the program sounds. It owns the MIDI output, the event
// buffer and the play cursor of the current playback, and through a second global reference the
// musical clock. It offers the buffer-building calls of the song renderer (positions and lengths
// in quarter notes), playback start and stop, the handler of the cursor's events (which sends
// them to the device, drives the clock and tells the main window which note sounds), direct notes
// and a short note preview with a minimum sounding time.
//
// The main window learns what plays from the playing-note message WM_USER+123, posted to it:
// wParam is the code, lParam the value (see TVek4PlayingNoteCode).

#include "KtMetronome.h"
#include "MidiFile.h"
#include "MidiOut.h"
#include "Vek4.Platform.WindowMessage.h"
#include "Vek4.Symbol.Records.h"

#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class QTimer;

constexpr uint32_t WM_MELODY_PLAYINGNOTE = WM_USER + 123;

enum TVek4PlayingNoteCode : uint8_t {
    pncNote = 0,   // a note-on (or rest) passed; lParam its score position
    pncEnd = 5,    // the song has ended; lParam 0
    pncKey = 8,    // lParam the key's semitones
    pncMeter = 9,  // lParam the meter's numerator
    pncTempo = 10, // lParam the tempo, rounded
};

// The nine programs of channels 0 to 8.
using TVek4VoicePrograms = std::array<int32_t, 9>;

struct TrecVek4NotesItemOfNeedEnsureDuration {
    bool bPlaying = false;
    bool bNeedSilent = false;
    int32_t TimerCount = 0;
};

// What became of opening the output when the player was made. Kept after an output that failed is freed,
// so that the device check can still say why nothing sounds.
struct TVek4MidiOpenAttempt {
    bool bTried = false;
    int32_t Result = MMSYSERR_NOERROR;
    // The default device, as the device list names it; empty when there is none.
    QString DeviceName;
    // The open result for the user ("没有MIDI驱动！"...); empty when the output opened.
    QString MessageForOpenMidi;
    // The device layer's own account of the failure; empty when it opened or nothing is known.
    QString Reason;
    // The whole message the user is shown once for a failure; empty when the output opened.
    QString UserMessage;

    bool Failed() const { return bTried && !MessageForOpenMidi.isEmpty(); }
    // The result with its reason, as the device check shows it: empty when it opened.
    QString ResultText() const;
};

struct TVek4MelodyConfig {
    // Where the output devices come from; nullptr: the system's, the synthesizer set up by Synth.
    std::shared_ptr<TKtMidiDeviceProvider> DeviceProvider;
    TKtSynthSettings Synth;
    int32_t ModeResetPause_ms = 50;
    TKtTimeSource TimeSource;
    // Clocks and the preview timer do not run by themselves; the owner ticks them.
    bool bManualTicks = false;
    // How far ahead (real ms) notes are handed to a device that plays them on its own clock, so
    // that a late tick of the main thread does not delay them; 0 sends each at its tick. Half a
    // second covers the main thread's longest stalls (a rebuild of a long score, a dialog opening);
    // what is handed over and not yet played is dropped on pause, jump, speed change and stop.
    float ScheduleAhead_ms = 500;
    // Shows the user why nothing will sound; empty: a warning in the log.
    std::function<void(const QString &)> ShowMessage;
};

class TVek4Melody {
public:
    explicit TVek4Melody(TVek4MelodyConfig AConfig = {});
    ~TVek4Melody();
    TVek4Melody(const TVek4Melody &) = delete;
    TVek4Melody &operator=(const TVek4Melody &) = delete;

    // Buffer building ----------------------------------------------------------------------------
    void ClearBuffer();
    void InitBuffer(const TMidiBufferInitStatus &InitStatus);
    // The buffer starts with this transposition, meter and tempo, and these programs on channels
    // 0 to 8 (negative ones: 0), every other channel on program 0.
    void InitMidiBuffer_FromParts(int32_t Transpose, TTact Tact, float Tempo,
                                  const TVek4VoicePrograms &Voice);
    // The buffer starts with the record's key, meter, tempo and voice.
    void InitMidiBuffer_FromMeterAndKeyAndTempo(const TrecVek5MeterAndKeyAndTempo &AMeterAndKeyAndTempo);
    // Each part the record holds valid, in the order meter, key, tempo, voice, extra transposition.
    void AddMeterAndKeyAndTempo(float AtTime_4th, const TrecVek5MeterAndKeyAndTempo &NewValue);
    void AddTact(float AtTime_4th, TTact NewTact);
    void AddTempo(float AtTime_4th, float NewTempo);
    void AddTranspose(float AtTime_4th, int32_t NewTranspose);
    // A program change on each channel 0 to 8; programs outside 0..127 change nothing.
    void AddVoice(float AtTime_4th, const TVek4VoicePrograms &NewVoice);
    // Takes effect for every note added from now on; the position is not used.
    void AddExtraTranspose(float AtTime_4th, int32_t NewExtraTranspose);
    void AddNote(float AtTime_4th, float Duration_4th, int32_t ChannelNum, uint8_t NoteIndex,
                 uint8_t Velocity, int32_t PlayingNoteOfBasicBufferIndex);
    void AddNotes(float AtTime_4th, float Duration_4th, int32_t ChannelNum, const std::vector<uint8_t> &Notes,
                  uint8_t Velocity, int32_t PlayingNoteOfBasicBufferIndex);
    void AddNote_PartIndex(int32_t APartIndex, uint8_t NoteIndex, float AtTime_4th, float Duration_4th,
                           int32_t PlayingNoteOfBasicBufferIndex);
    void AddNote_PartIndex_ForGrace(int32_t APartIndex, uint8_t NoteIndex, float AtTime_4th,
                                    float Duration_4th, int32_t PlayingNoteOfBasicBufferIndex);
    void AddNotes_PartIndex(int32_t APartIndex, const std::vector<uint8_t> &Notes, float AtTime_4th,
                            float Duration_4th, int32_t PlayingNoteOfBasicBufferIndex);
    void AddRest_PartIndex(int32_t APartIndex, float AtTime_4th, float Duration_4th,
                           int32_t PlayingNoteOfBasicBufferIndex);
    // A drum hit on the percussion channel: NoteForX is the play options' drum note.
    void AddDrum(float AtTime_4th, float Duration_4th, int32_t PlayingNoteOfBasicBufferIndex,
                 uint8_t NoteForX = 65);
    // A click: the first beat's note at Velocity, other beats' at 80 % of it.
    void AddMetronome(float AtTime_4th, bool bFirstBeat, uint8_t Note_First, uint8_t Note_Other,
                      uint8_t Velocity);
    // Two measures of count-in when the metronome and its count-in are both on.
    void AddPrepareBeat(bool bMetronomeEnable, bool bWithPrepareBeat, uint8_t Note_First, uint8_t Note_Other,
                        uint8_t Velocity);
    void UpdateBuffer();
    // Velocity of part notes: the low byte of FNoteVelocity, 100 when that byte is 128 or more.
    uint8_t GetNoteVelocity_ForAddXXX_PartIndex() const;

    // Playback -----------------------------------------------------------------------------------
    // A new clock and a new cursor bound to the buffer; every channel muted.
    bool ProcessBeforePlayOn();
    bool ProcessAfterPlayOff();
    void SetTempoAndTactAndKeyForForward(const TTempoAndTactAndKeyInfo &APInfo);
    // The handler of the cursor's events.
    void OnEventForPlay(const TMidiPlaySender &Sender, TEventTypeForPlay EventType, uint8_t Data1,
                        uint8_t Data2, uint8_t Data3, int32_t Reserved, float EventTime_ms);

    // Direct sound (nothing without an output) -----------------------------------------------
    void NoteOn(uint8_t ChannelNum, uint8_t NoteIndex, uint8_t Velocity);
    void NoteOff(uint8_t ChannelNum, uint8_t NoteIndex);
    void ChangeProgram(uint8_t ChannelNum, uint8_t Voice);
    void MuteChannel(uint8_t Channel);
    // Drops what the device has scheduled, then mutes channels 0 to 15.
    void MuteAllChannels();

    // Note preview -------------------------------------------------------------------------------
    bool tmpMidiNotesOn(const std::vector<uint8_t> &ANotes, int32_t Channel, int32_t Voice, int32_t Velocity,
                        int32_t Key, bool bEnsureDuration);
    bool tmpMidiDrumOn(int32_t Velocity);
    bool tmpMidiAllNotesOff(bool bEnsureDuration);
    // One tick of the 50 ms preview timer.
    void PreviewTimerTick();
    const TrecVek4NotesItemOfNeedEnsureDuration &PlayingNoteItemOfNeedEnsureDuration() const {
        return FPlayingNoteItemOfNeedEnsureDuration;
    }
    int32_t TimerCount() const { return FTimerCount; }

    // Device -------------------------------------------------------------------------------------
    bool OpenMidiDevice();
    bool CloseMidiDevice();
    // "name (result text)" per device, or the single line "没有找到MIDI输出设备.". The default device
    // whose open failed shows that open result instead: asking for its capabilities did succeed, and
    // saying so would only mislead.
    QStringList GetAllMidioutDeviceList() const;
    const TVek4MidiOpenAttempt &OpenAttempt() const { return FOpenAttempt; }

    TMidiOut *MidiOut() const { return FMidiOut.get(); }
    TMidiBuffer *MidiBuffer() { return &FMidiBuffer; }
    TMidiPlay *MidiPlay() const { return FMidiPlay.get(); }
    TMidiWrite *MidiWrite() { return &FMidiWrite; }

    // Semitones added to every note added from now on (not on channel 9); only -24..24 applies.
    int32_t FExtraTranspose = 0;
    // Velocity of part notes; -1 unset.
    int32_t FNoteVelocity = -1;

private:
    uint8_t TransposedNote(int32_t ChannelNum, uint8_t NoteIndex, bool bRest, bool &bKeep) const;
    void OnClockTimeBaseChange();
    void Post(TVek4PlayingNoteCode Code, int32_t Value);

    TVek4MelodyConfig FConfig;
    std::unique_ptr<QTimer> FTimer;
    int32_t FTimerCount = 0;
    TrecVek4NotesItemOfNeedEnsureDuration FPlayingNoteItemOfNeedEnsureDuration;
    TMidiBufferInitStatus FBufferStatus;
    std::unique_ptr<TMidiOut> FMidiOut;
    TMidiBuffer FMidiBuffer;
    std::unique_ptr<TMidiPlay> FMidiPlay;
    TMidiWrite FMidiWrite{&FMidiBuffer};
    bool FScheduling = false;
    TVek4MidiOpenAttempt FOpenAttempt;
};

// The clock of the current playback: replaced by the player at every start, freed with its
// device. The speed-entry window creates one here when there is none.
std::unique_ptr<TMetronome> &GlobalMetronome();
// The program's player, created and freed by the main window.
std::unique_ptr<TVek4Melody> &GlobalVek4Melody();

// The text of a result of asking for a device's capabilities; empty for unknown codes.
QString Melody_GetMidiResultText(int32_t Result);
// What the user is told when the output cannot open: the open result (AMessageForOpenMidi), that playing
// will be silent though writing scores is not affected, and what may help.
QString Melody_GetOpenFailureMessage(const QString &AMessageForOpenMidi);
