/*
 * Sends MIDI messages to one output device and remembers which notes are sounding, so that they
 * can be ended later. Short messages, except the metronome's, pass through PrepareShortMsg and,
 * unless dropped there, are entered in a status table shared by the whole process. Scheduled
 * messages enter that table when handed over, not when they play, so their note-offs are also kept
 * in a second list for CancelScheduled. Opening a device or changing the system mode sends
 * controllers, volumes and tuning again, because a mode change can wipe them.
 */
#include "MidiOut.h"

#include <QThread>

#include <algorithm>
#include <cmath>

namespace {
// A scheduled note-off this long past its time has certainly been played.
constexpr double ScheduledNoteOffKeep_ms = 100.0;
} // namespace

// ---------------------------------------------------------------------------------------------
// Status

void TMidiOutStatus::Reset() {
    // Each channel starts with 16 slots, where -1 marks a free one.
    for (std::vector<int32_t> &Slots : PlayingNotes)
        Slots.assign(16, -1);
}

void TMidiOutStatus::OnMidiMsg(uint8_t Status, uint8_t Data1, uint8_t Data2) {
    std::vector<int32_t> &Slots = PlayingNotes[Status & 0x0F];
    switch (Status & 0xF0) {
    case 0x80: {
        // Frees one slot only: a note struck twice holds two slots and needs two note-offs.
        auto It = std::find(Slots.begin(), Slots.end(), int32_t(Data1));
        if (It != Slots.end()) *It = -1;
        break;
    }
    case 0x90: {
        // The list grows once every slot is taken, so no sounding note is lost. Velocity is not
        // looked at here: a note-on with velocity 0 must already have become a note-off.
        auto It = std::find(Slots.begin(), Slots.end(), -1);
        if (It != Slots.end())
            *It = Data1;
        else
            Slots.push_back(Data1);
        break;
    }
    case 0xB0:
        // Controllers 120 (all sound off) and 123 (all notes off) end the whole channel at once.
        if (Data1 == 120 || Data1 == 123) std::fill(Slots.begin(), Slots.end(), -1);
        break;
    default:
        break;
    }
    (void)Data2;
}

std::vector<int32_t> TMidiOutStatus::GetPlayingNotes(uint8_t Channel) const {
    std::vector<int32_t> Notes;
    for (int32_t Note : PlayingNotes[Channel & 0x0F])
        if (Note >= 0) Notes.push_back(Note);
    return Notes;
}

TMidiOutStatus &MidiOutStatus() {
    static TMidiOutStatus Status;
    return Status;
}

uint8_t MidiOut_GetDefaultChannelVolume(uint8_t Channel) {
    switch (Channel) {
    case 0:
    case 1:
        return 110;
    case 2:
        return 90;
    case 3:
    case 4:
    case 5:
    case 6:
    case 9:
        return 80;
    default:
        return 100;
    }
}

QString MidiOut_GetOpenMessage(int32_t DeviceCount, int32_t Result) {
    // Tested first because SetDevID then reports MMSYSERR_BADDEVICEID, which would otherwise show
    // as a bare error code.
    if (DeviceCount == 0) return QStringLiteral("没有MIDI输出设备！");
    switch (Result) {
    case MMSYSERR_NOERROR:
        return {};
    case MMSYSERR_ALLOCATED:
        return QStringLiteral("MIDI设备被占用.");
    case MMSYSERR_NODRIVER:
        return QStringLiteral("没有MIDI驱动！");
    default:
        return QStringLiteral("MIDI错误(Code=%1).").arg(Result);
    }
}

// ---------------------------------------------------------------------------------------------
// Device

TMidiOut::TMidiOut(TMidiOutConfig AConfig) : FConfig(std::move(AConfig)) {
    // The clock is settled before the provider, so that a provider made here runs on the same time
    // as Now().
    if (!FConfig.TimeSource) FConfig.TimeSource = TimeSource_System();
    if (!FConfig.Provider) {
        TKtSynthSettings Settings;
        Settings.TimeSource = FConfig.TimeSource;
        FConfig.Provider = std::make_shared<TKtSystemMidiDeviceProvider>(Settings);
    }
    FMidiTotalVolume = 127;
    FSystemMode = msmGM;
    MidiOutStatus().Reset();
    FDeviceCount = FConfig.Provider->GetDeviceCount();
    for (int32_t I = 0; I < FDeviceCount; ++I) {
        TKtMidiOutCaps C;
        // A failed query still adds its entry, which keeps both lists indexed by device number.
        FCapsResults.push_back(FConfig.Provider->GetDeviceCaps(I, C));
        FCaps.push_back(C);
    }
    SetDevID(MIDI_MAPPER);
}

TMidiOut::~TMidiOut() {
    Close();
}

double TMidiOut::Now() const {
    return FConfig.TimeSource();
}

void TMidiOut::Close() {
    if (!FDevice) return;
    FDevice->Reset();
    FDevice.reset();
    // These note-offs belong to the closed device; if kept, a later CancelScheduled would enter
    // their notes as sounding on the next one.
    FScheduledNoteOffs.clear();
    MidiOutStatus().Reset();
}

void TMidiOut::SetDevID(int32_t ADevID) {
    Close();
    FDevID = ADevID;
    FOpenReason.clear();
    if (FDeviceCount > 0) {
        LastResult = FConfig.Provider->OpenDevice(ADevID, FDevice);
        if (LastResult != MMSYSERR_NOERROR) {
            FDevice.reset();
            FOpenReason = FConfig.Provider->GetLastOpenReason();
        }
    } else {
        FDevice.reset();
        LastResult = MMSYSERR_BADDEVICEID;
    }
    ResetControllers_AllChannel();
    // Worked out before the mode messages go out, since a failing PutLongMsg overwrites
    // LastResult.
    FMessageForOpenMidi = MidiOut_GetOpenMessage(FDeviceCount, LastResult);
    MidiOutStatus().Reset();
    SetSystemMode(FSystemMode);
}

// Rewrites a note-on with velocity 0 as a note-off, so 0x93 60 0 becomes 0x83 60 64, then lets the
// hook drop the message by setting Ignore. False means dropped.
bool TMidiOut::PrepareShortMsg(uint8_t &Status, uint8_t &Data1, uint8_t &Data2,
                               TSenderTypeOfPutShortMsg Sender) {
    if ((Status & 0xF0) == 0x90 && Data2 == 0) {
        Status = uint8_t(0x80 | (Status & 0x0F));
        Data2 = 64;
    }
    bool Ignore = false;
    if (BeforePutShortMsg) BeforePutShortMsg(Status, Data1, Data2, Ignore, Sender);
    return !Ignore;
}

int32_t TMidiOut::PutShortMsg(uint8_t Status, uint8_t Data1, uint8_t Data2, TSenderTypeOfPutShortMsg Sender) {
    // Metronome clicks skip the hooks and the status table, so MuteChannel does not end them.
    if (Sender == stpsmMetronome)
        return FDevice ? FDevice->ShortMsg(MidiShortMsg_Pack(Status, Data1, Data2)) : MMSYSERR_INVALHANDLE;
    if (!PrepareShortMsg(Status, Data1, Data2, Sender)) return MMSYSERR_NOERROR;
    const int32_t Result =
        FDevice ? FDevice->ShortMsg(MidiShortMsg_Pack(Status, Data1, Data2)) : MMSYSERR_INVALHANDLE;
    // Recorded whatever the device returned, even with no device open.
    MidiOutStatus().OnMidiMsg(Status, Data1, Data2);
    if (AfterPutShortMsg) AfterPutShortMsg(Status, Data1, Data2, Sender);
    return Result;
}

int32_t TMidiOut::PutShortMsgAt(uint8_t Status, uint8_t Data1, uint8_t Data2, TSenderTypeOfPutShortMsg Sender,
                                double AtMs) {
    if (!CanSchedule()) return PutShortMsg(Status, Data1, Data2, Sender);
    if (Sender != stpsmMetronome && !PrepareShortMsg(Status, Data1, Data2, Sender)) return MMSYSERR_NOERROR;
    const int32_t Result = FDevice->ScheduleShortMsg(MidiShortMsg_Pack(Status, Data1, Data2), AtMs);
    if (Sender == stpsmMetronome) return Result;
    // The table runs ahead of the sound: a note whose note-off is scheduled is already forgotten
    // here while it may still be playing.
    MidiOutStatus().OnMidiMsg(Status, Data1, Data2);
    if ((Status & 0xF0) == 0x80) {
        // Old entries are dropped on each new note-off to keep the list short. At time 5000 those
        // due before 4900 go.
        const double Oldest = Now() - ScheduledNoteOffKeep_ms;
        std::erase_if(FScheduledNoteOffs, [Oldest](const TScheduledNoteOff &N) { return N.AtMs < Oldest; });
        FScheduledNoteOffs.push_back({uint8_t(Status & 0x0F), Data1, AtMs});
    }
    if (AfterPutShortMsg) AfterPutShortMsg(Status, Data1, Data2, Sender);
    return Result;
}

void TMidiOut::CancelScheduled() {
    if (!FDevice) return;
    FDevice->CancelScheduled();
    // A dropped note-off leaves its note sounding: it is remembered again so that muting ends it.
    // Near the present it is not known whether the device has played it yet; an extra note-off
    // is harmless, a missing one leaves the note hanging.
    const double Oldest = Now() - ScheduledNoteOffKeep_ms;
    // Only the table gets this note-on; nothing is sent. At time 1000, note-offs due at 950 and
    // 1400 bring their notes back, while one due at 850 does not.
    for (const TScheduledNoteOff &N : FScheduledNoteOffs)
        if (N.AtMs >= Oldest) MidiOutStatus().OnMidiMsg(uint8_t(0x90 | N.Channel), N.Note, 64);
    FScheduledNoteOffs.clear();
}

void TMidiOut::NoteOn(uint8_t ChannelNum, uint8_t NoteIndex, uint8_t Velocity) {
    // A channel above 15 would spill into the next status: 0x90 + 16 is 0xA0, key aftertouch.
    if (ChannelNum > 15 || NoteIndex > 127) return;
    PutShortMsg(uint8_t(0x90 + ChannelNum), NoteIndex, std::min<uint8_t>(Velocity, 127), stpsmUser);
}

void TMidiOut::NoteOff(uint32_t ChannelNum, int32_t NoteIndex) {
    if (ChannelNum > 15 || NoteIndex < 0 || NoteIndex > 127) return;
    PutShortMsg(uint8_t(0x80 + ChannelNum), uint8_t(NoteIndex), 64, stpsmUser);
}

void TMidiOut::ChangeProgramNum(uint8_t ChannelNum, uint8_t ProgramNum) {
    PutShortMsg(uint8_t(0xC0 + ChannelNum), ProgramNum, 0, stpsmUser);
}

void TMidiOut::Controller(uint8_t Channel, uint8_t AController, int32_t Value) {
    PutShortMsg(uint8_t(0xB0 + Channel), AController, uint8_t(Value & 0xFF), stpsmUser);
}

// The bank controllers 0 and 32 must go first, because a bank choice takes effect only with the
// program change that follows.
void TMidiOut::SetChannelPatch(uint8_t Channel, const TPatch &Value) {
    Controller(Channel, 0, Value.Bank_MSB);
    Controller(Channel, 32, Value.Bank_LSB);
    ChangeProgramNum(Channel, Value.ProgramNum);
}

void TMidiOut::ResetControllers(uint8_t Channel) {
    Controller(Channel, 121, 0);
    // Volume follows the controller reset, so the channel ends at its default whether or not that
    // reset touches volume.
    ResetChannelVolume(Channel);
}

void TMidiOut::ResetChannelVolume(uint8_t Channel) {
    Controller(Channel, 7, MidiOut_GetDefaultChannelVolume(Channel));
}

void TMidiOut::ResetControllers_AllChannel() {
    for (uint8_t Channel = 0; Channel < 16; ++Channel)
        ResetControllers(Channel);
}

void TMidiOut::Reset() {
    if (!FDevice) return;
    for (uint8_t Channel = 0; Channel < 16; ++Channel) {
        ResetControllers(Channel);
        ChannelAllSoundsOff(Channel);
    }
}

void TMidiOut::MuteChannel(uint8_t Channel) {
    if (Channel > 15) return;
    // GetPlayingNotes returns a copy, which the loop needs because each NoteOff changes the table.
    // A note held twice is listed twice and gets two note-offs.
    for (int32_t Note : MidiOutStatus().GetPlayingNotes(Channel))
        NoteOff(Channel, Note);
}

void TMidiOut::SetUsefulChannelStatus_AllChannel(const TUsefulChannelStatus_AllChannel &AStatus) {
    for (uint8_t Channel = 0; Channel < 16; ++Channel) {
        SetChannelVolume(Channel, AStatus[Channel].MainVolume);
        SetChannelPatch(Channel, AStatus[Channel].Patch);
        SetChannelExpression(Channel, AStatus[Channel].Expression);
    }
}

int32_t TMidiOut::PutLongMsg(const uint8_t *TheSysex, uint16_t MsgLength) {
    if (!FDevice) return MMSYSERR_INVALHANDLE;
    const int32_t Result = FDevice->LongMsg(TheSysex, MsgLength);
    // Only failures are stored; a later success leaves the earlier error standing.
    if (Result != MMSYSERR_NOERROR) LastResult = Result;
    return Result;
}

int32_t TMidiOut::PutSysexWithString(const QByteArray &SysexStr) {
    return PutLongMsg(reinterpret_cast<const uint8_t *>(SysexStr.constData()), uint16_t(SysexStr.size()));
}

// Number and value are each split into two 7-bit halves, so both must lie within 0 to 16383.
// Parameter 1 with value 8192 sends 0 and 1, then 64 and 0.
void TMidiOut::PutRPN(uint8_t Channel, int32_t ParamNum, int32_t ParamValue) {
    Controller(Channel, 101, ParamNum / 128);
    Controller(Channel, 100, ParamNum % 128);
    Controller(Channel, 6, ParamValue / 128);
    Controller(Channel, 38, ParamValue % 128);
    // The null parameter, so that later data-entry messages change nothing.
    Controller(Channel, 101, 127);
    Controller(Channel, 100, 127);
}

void TMidiOut::SetMidiTotalVolume(uint8_t AValue) {
    // Data bytes inside a system-exclusive message must stay below 0x80.
    AValue = std::min<uint8_t>(AValue, 127);
    const uint8_t Sysex[] = {0xF0, 0x7F, 0x7F, 0x04, 0x01, 0x00, AValue, 0xF7};
    PutLongMsg(Sysex, sizeof(Sysex));
    // Kept even if sending failed, so that SetSystemMode can send it again.
    FMidiTotalVolume = AValue;
}

void TMidiOut::SetTotalFineTune(int32_t ACents) {
    ACents = std::clamp(ACents, -100, 100);
    FTotalFineTune = int8_t(ACents);
    // Centre is 8192 and 100 cents span 8192 steps: 50 cents give 12288, -100 give 0, and 100
    // would give 16384, so it is held at 16383.
    const int32_t Value = std::clamp(int32_t(std::nearbyint(ACents * 8192.0 / 100.0)) + 8192, 0, 16383);
    for (uint8_t Channel = 0; Channel < 16; ++Channel)
        if (Channel != MidiPercussionChannel) PutRPN(Channel, 1, Value);
}

void TMidiOut::SetSystemMode(TMidiSystemMode AMode) {
    FSystemMode = AMode;
    switch (AMode) {
    case msmWindows:
        Reset();
        break;
    case msmGM: {
        const uint8_t Sysex[] = {0xF0, 0x7E, 0x7F, 0x09, 0x01, 0xF7};
        PutLongMsg(Sysex, sizeof(Sysex));
        break;
    }
    case msmXG: {
        const uint8_t Sysex[] = {0xF0, 0x43, 0x10, 0x4C, 0x00, 0x00, 0x7E, 0x00, 0xF7};
        PutLongMsg(Sysex, sizeof(Sysex));
        break;
    }
    case msmGS: {
        const uint8_t Sysex[] = {0xF0, 0x41, 0x10, 0x42, 0x12, 0x40, 0x00, 0x7F, 0x00, 0x41, 0xF7};
        PutLongMsg(Sysex, sizeof(Sysex));
        break;
    }
    }
    if (FDevice && FConfig.ModeResetPause_ms > 0) QThread::msleep(unsigned(FConfig.ModeResetPause_ms));
    // Must come after the mode message, which may return the device to its own defaults and undo
    // anything set earlier.
    ResetControllers_AllChannel();
    SetMidiTotalVolume(FMidiTotalVolume);
    SetTotalFineTune(FTotalFineTune);
}
