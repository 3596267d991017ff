#pragma once
// The MIDI output: every sound of the program leaves through one open device. Channel messages,
// system-exclusive messages, synthesizer resets and channel muting; a global status remembers
// which notes each channel is sounding, so that a channel can be silenced note by note.
//
// Devices with a clock of their own also take channel messages for a later time (PutShortMsgAt):
// the player hands notes over a little ahead and the device plays them on time even when the main
// thread is busy. CancelScheduled drops what has not played yet.

#include "MidiGloable.h"
#include "Vek4.Platform.MidiDevice.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <vector>

enum TSenderTypeOfPutShortMsg : uint8_t {
    stpsmUser,
    stpsmPlayer,
    stpsmAutoAccomp,
    stpsmControl,
    stpsmMidiIn,
    stpsmMetronome
};

// The state of one channel that matters when playback jumps to a position.
struct TUsefulChannelStatus {
    uint8_t MainVolume = 100;
    TPatch Patch;
    uint8_t Expression = 127;
    uint8_t Modulation = 0;
    int8_t Pan = 0; // controller value minus 64
    uint8_t Chorus = 0;
    uint8_t Reverb = 40;
    bool Sustain = false;
    int32_t PitchWheel = 0; // centre 0, -8192..8191

    void SetToDefault() { *this = TUsefulChannelStatus(); }
    bool operator==(const TUsefulChannelStatus &) const = default;
};
using TUsefulChannelStatus_AllChannel = std::array<TUsefulChannelStatus, 16>;

// The notes each channel is sounding. A channel starts with 16 free slots (-1) and gets more when
// more notes sound at once, so that muting always reaches every one of them.
class TMidiOutStatus {
public:
    TMidiOutStatus() { Reset(); }

    void Reset();
    void OnMidiMsg(uint8_t Status, uint8_t Data1, uint8_t Data2);
    // The sounding notes of a channel in slot order (a note may be there twice).
    std::vector<int32_t> GetPlayingNotes(uint8_t Channel) const;

    std::array<std::vector<int32_t>, 16> PlayingNotes;
};

// The one status of the program.
TMidiOutStatus &MidiOutStatus();

// Volume (controller 7) a channel gets whenever its controllers are reset.
uint8_t MidiOut_GetDefaultChannelVolume(uint8_t Channel);

using TBeforePutShortMsgProc = std::function<void(uint8_t &Status, uint8_t &Data1, uint8_t &Data2,
                                                  bool &Ignore, TSenderTypeOfPutShortMsg Sender)>;
using TAfterPutShortMsgProc =
    std::function<void(uint8_t Status, uint8_t Data1, uint8_t Data2, TSenderTypeOfPutShortMsg Sender)>;

struct TMidiOutConfig {
    // Where the devices come from; nullptr: the system's devices with default synthesizer settings.
    std::shared_ptr<TKtMidiDeviceProvider> Provider;
    // The pause after a synthesizer reset, so that the synthesizer is ready for what follows.
    int32_t ModeResetPause_ms = 50;
    TKtTimeSource TimeSource;
};

class TMidiOut {
public:
    // Counts the devices, reads their capabilities and opens the default device in General MIDI
    // mode; MessageForOpenMidi tells whether that worked.
    explicit TMidiOut(TMidiOutConfig AConfig = {});
    ~TMidiOut();
    TMidiOut(const TMidiOut &) = delete;
    TMidiOut &operator=(const TMidiOut &) = delete;

    bool IsOpen() const { return FDevice != nullptr; }
    // The open device; nullptr when none is open.
    TKtMidiOutDevice *Device() const { return FDevice.get(); }
    int32_t GetDevID() const { return FDevID; }
    // Closes whatever is open and opens that device.
    void SetDevID(int32_t ADevID);
    void Close();
    int32_t DeviceCount() const { return FDeviceCount; }
    int32_t GetLastResult() const { return LastResult; }
    const QString &MessageForOpenMidi() const { return FMessageForOpenMidi; }
    // What the device layer said about a failed open; empty after a success or when it does not know.
    const QString &OpenReason() const { return FOpenReason; }
    // Capabilities of each device, read at creation, with the result of asking for them.
    const std::vector<TKtMidiOutCaps> &Caps() const { return FCaps; }
    const std::vector<int32_t> &CapsResults() const { return FCapsResults; }

    TMidiSystemMode GetSystemMode() const { return FSystemMode; }
    void SetSystemMode(TMidiSystemMode AMode);
    uint8_t GetMidiTotalVolume() const { return FMidiTotalVolume; }
    void SetMidiTotalVolume(uint8_t AValue);
    int8_t GetTotalFineTune() const { return FTotalFineTune; }
    void SetTotalFineTune(int32_t ACents);

    int32_t PutShortMsg(uint8_t Status, uint8_t Data1, uint8_t Data2, TSenderTypeOfPutShortMsg Sender);
    // As PutShortMsg, played when the time source reaches AtMs; at once on devices without a clock.
    int32_t PutShortMsgAt(uint8_t Status, uint8_t Data1, uint8_t Data2, TSenderTypeOfPutShortMsg Sender,
                          double AtMs);
    bool CanSchedule() const { return FDevice != nullptr && FDevice->CanSchedule(); }
    // Drops what is scheduled and not played; notes whose end was dropped count as sounding again.
    void CancelScheduled();

    void NoteOn(uint8_t ChannelNum, uint8_t NoteIndex, uint8_t Velocity);
    void NoteOff(uint32_t ChannelNum, int32_t NoteIndex);
    void ChangeProgramNum(uint8_t ChannelNum, uint8_t ProgramNum);
    void Controller(uint8_t Channel, uint8_t AController, int32_t Value);
    void SetChannelVolume(uint8_t Channel, uint8_t Value) { Controller(Channel, 7, Value); }
    void SetChannelExpression(uint8_t Channel, uint8_t Value) { Controller(Channel, 11, Value); }
    void SetChannelPatch(uint8_t Channel, const TPatch &Value);
    void ResetControllers(uint8_t Channel);
    void ResetChannelVolume(uint8_t Channel);
    void ResetControllers_AllChannel();
    void ChannelAllSoundsOff(uint8_t Channel) { Controller(Channel, 120, 0); }
    void Reset();
    void MuteChannel(uint8_t Channel);
    void SetUsefulChannelStatus_AllChannel(const TUsefulChannelStatus_AllChannel &AStatus);

    int32_t PutLongMsg(const uint8_t *TheSysex, uint16_t MsgLength);
    int32_t PutSysexWithString(const QByteArray &SysexStr);
    void PutRPN(uint8_t Channel, int32_t ParamNum, int32_t ParamValue);

    int32_t LastResult = MMSYSERR_NOERROR;
    TBeforePutShortMsgProc BeforePutShortMsg;
    TAfterPutShortMsgProc AfterPutShortMsg;

private:
    // Velocity-0 rewrite, hook and status: what both the immediate and the timed send do first.
    // False when the hook dropped the message.
    bool PrepareShortMsg(uint8_t &Status, uint8_t &Data1, uint8_t &Data2, TSenderTypeOfPutShortMsg Sender);
    double Now() const;

    struct TScheduledNoteOff {
        uint8_t Channel;
        uint8_t Note;
        double AtMs;
    };

    TMidiOutConfig FConfig;
    std::unique_ptr<TKtMidiOutDevice> FDevice;
    int32_t FDevID = MIDI_MAPPER;
    int32_t FDeviceCount = 0;
    std::vector<TKtMidiOutCaps> FCaps;
    std::vector<int32_t> FCapsResults;
    QString FMessageForOpenMidi;
    QString FOpenReason;
    TMidiSystemMode FSystemMode = msmGM;
    uint8_t FMidiTotalVolume = 127;
    int8_t FTotalFineTune = 0;
    std::vector<TScheduledNoteOff> FScheduledNoteOffs;
};

// The user's text for an open result: empty for success.
QString MidiOut_GetOpenMessage(int32_t DeviceCount, int32_t Result);
