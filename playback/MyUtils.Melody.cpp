/*
 * Turns a score into sound: callers fill one MIDI buffer with tacts, tempos, programs and notes,
 * and a cursor reads it back against the program-wide metronome clock. ProcessBeforePlayOn builds
 * a new clock and cursor; from then on the cursor's events arrive in OnEventForPlay, which plays
 * them, steers the clock and posts progress to the main window. When the device has a clock of its
 * own, notes travel a second, earlier path through PutShortMsgAt. A missing output is a null
 * FMidiOut, which the sending methods test, so playback carries on silently. Short previews of
 * notes bypass the buffer and are ended by a tick counter.
 */
#include "MyUtils.Melody.h"

#include <QDebug>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace {
// The position in the table is the result code: 4 yields the MMSYSERR_ALLOCATED text. Removing or
// moving an entry would shift the texts of all the codes behind it.
const char *const MidiResultTexts[] = {
    "MMSYSERR_NOERROR",
    "MMSYSERR_ERROR: unspecified error",
    "MMSYSERR_BADDEVICEID: The specified device identifier is out of range",
    "MMSYSERR_NOTENABLED: driver failed enable",
    "MMSYSERR_ALLOCATED: device already allocated",
    "MMSYSERR_INVALHANDLE: device handle is invalid",
    "MMSYSERR_NODRIVER: no device driver present",
    "MMSYSERR_NOMEM: memory allocation error",
    "MMSYSERR_NOTSUPPORTED: function is not supported",
    "MMSYSERR_BADERRNUM: error value out of range",
    "MMSYSERR_INVALFLAG: invalid flag passed",
    "",
    "MMSYSERR_HANDLEBUSY: handle being used simultaneously on another thread (eg callback)",
    "MMSYSERR_INVALIDALIAS: specified alias not found",
    "MMSYSERR_BADDB: bad registry database",
    "MMSYSERR_KEYNOTFOUND: registry key not found",
    "MMSYSERR_READERROR: registry read error",
    "MMSYSERR_WRITEERROR: registry write error",
    "MMSYSERR_DELETEERROR: registry delete error",
    "MMSYSERR_VALNOTFOUND: registry value not found",
    "MMSYSERR_NODRIVERCB: driver does not call DriverCallback",
    "MMSYSERR_MOREDATA: more data to be returned",
};

// Wraps the three raw bytes in an event so that the rest test stays the one in TMidiEventType and
// is not written a second time here.
bool BytesAreRest(uint8_t Status, uint8_t Data1, uint8_t Data2) {
    TMidiEventType E;
    E.EventType = {metMIDI};
    E.Data = {Status, Data1, Data2, 0};
    return E.IsRest();
}
} // namespace

QString Melody_GetMidiResultText(int32_t Result) {
    // Codes outside the table, negative ones included, give a null string; callers get no generic
    // text in its place.
    if (Result < 0 || Result >= int32_t(std::size(MidiResultTexts))) return {};
    return QString::fromLatin1(MidiResultTexts[Result]);
}

QString Melody_GetOpenFailureMessage(const QString &AMessageForOpenMidi) {
    return AMessageForOpenMidi +
           QStringLiteral(
               "\n将会造成播放无声，但不会影响制谱。\n此问题与本软件无关，属于操作系统层次的问题。\n"
               "最好是重新安装完整版操作系统并更新音频驱动. \n还可以网络搜索“MIDI无声”.");
}

// Joins device name, message and reason in that order and leaves out the name or the reason when
// it is empty. An attempt that did not fail gives an empty string.
QString TVek4MidiOpenAttempt::ResultText() const {
    if (!Failed()) return {};
    QString Text = MessageForOpenMidi;
    if (!DeviceName.isEmpty()) Text = DeviceName + QStringLiteral("：") + Text;
    if (!Reason.isEmpty()) Text += QLatin1Char(' ') + Reason;
    return Text;
}

// Returns the owning pointer by reference, so callers can replace or reset the clock through it.
// It is null until ProcessBeforePlayOn first fills it and again after CloseMidiDevice, so users
// have to test it.
std::unique_ptr<TMetronome> &GlobalMetronome() {
    static std::unique_ptr<TMetronome> Clock;
    return Clock;
}

std::unique_ptr<TVek4Melody> &GlobalVek4Melody() {
    static std::unique_ptr<TVek4Melody> Melody;
    return Melody;
}

// ---------------------------------------------------------------------------------------------
// Life

TVek4Melody::TVek4Melody(TVek4MelodyConfig AConfig) : FConfig(std::move(AConfig)) {
    // The time source is settled before the provider is made, because the synthesizer settings
    // copy it below. Both then count on the same clock, which timed messages need in order to play
    // at the intended moment.
    if (!FConfig.TimeSource) FConfig.TimeSource = TimeSource_System();
    if (!FConfig.DeviceProvider) {
        TKtSynthSettings Synth = FConfig.Synth;
        if (!Synth.TimeSource) Synth.TimeSource = FConfig.TimeSource;
        FConfig.DeviceProvider = std::make_shared<TKtSystemMidiDeviceProvider>(Synth);
    }
    // -1 stands for no velocity set: its low byte is 255, which
    // GetNoteVelocity_ForAddXXX_PartIndex turns into 100.
    FNoteVelocity = -1;
    // With manual ticks no timer exists, and FTimerCount moves only when PreviewTimerTick is
    // called from outside. Otherwise a tick comes about every 50 ms, which needs a running Qt
    // event loop in this thread.
    if (!FConfig.bManualTicks) {
        FTimer = std::make_unique<QTimer>();
        FTimer->setInterval(50);
        QObject::connect(FTimer.get(), &QTimer::timeout, [this] { PreviewTimerTick(); });
        FTimer->start();
    }
    FBufferStatus.SetToDefault();
    OpenMidiDevice();
}

TVek4Melody::~TVek4Melody() {
    // Closing also destroys the global clock, whose callbacks hold a pointer to this object and
    // must not outlive it.
    CloseMidiDevice();
    if (FTimer) FTimer->stop();
}

bool TVek4Melody::OpenMidiDevice() {
    // The old output is destroyed before the new one is created, so the two never hold the device
    // at the same time.
    FMidiOut.reset();
    TMidiOutConfig Config;
    Config.Provider = FConfig.DeviceProvider;
    Config.ModeResetPause_ms = FConfig.ModeResetPause_ms;
    Config.TimeSource = FConfig.TimeSource;
    FMidiOut = std::make_unique<TMidiOut>(Config);
    FOpenAttempt = TVek4MidiOpenAttempt();
    FOpenAttempt.bTried = true;
    FOpenAttempt.Result = FMidiOut->GetLastResult();
    FOpenAttempt.MessageForOpenMidi = FMidiOut->MessageForOpenMidi();
    // An empty message is the sign of success. The output opens in General MIDI mode and is
    // switched to msmWindows only here, once a device is there to receive it.
    if (FMidiOut->MessageForOpenMidi().isEmpty()) {
        FMidiOut->SetSystemMode(msmWindows);
        return true;
    }
    // The name is asked from the provider, since the failed output has no open device to ask. If
    // that fails too, DeviceName stays empty and ResultText leaves it out.
    TKtMidiOutCaps Caps;
    if (FConfig.DeviceProvider->GetDeviceCaps(MIDI_MAPPER, Caps) == MMSYSERR_NOERROR)
        FOpenAttempt.DeviceName = Caps.Name;
    // The reason has to be copied before FMidiOut is reset below.
    FOpenAttempt.Reason = FMidiOut->OpenReason();
    FOpenAttempt.UserMessage = Melody_GetOpenFailureMessage(FMidiOut->MessageForOpenMidi());
    if (FConfig.ShowMessage)
        FConfig.ShowMessage(FOpenAttempt.UserMessage);
    else
        qWarning().noquote() << FOpenAttempt.UserMessage << FOpenAttempt.Reason;
    // An output that did not open is dropped, so that a non-null FMidiOut means an open device to
    // the rest of the class.
    FMidiOut.reset();
    return false;
}

bool TVek4Melody::CloseMidiDevice() {
    FMidiOut.reset();
    // The cursor goes before the clock it has its notification in.
    FMidiPlay.reset();
    // The clock is global, but its callbacks capture this object, so it goes together with the
    // output.
    GlobalMetronome().reset();
    return true;
}

QStringList TVek4Melody::GetAllMidioutDeviceList() const {
    QStringList List;
    const int32_t Count = FConfig.DeviceProvider->GetDeviceCount();
    for (int32_t I = 0; I < Count; ++I) {
        TKtMidiOutCaps Caps;
        const int32_t Result = FConfig.DeviceProvider->GetDeviceCaps(I, Caps);
        // The failed open is known only by the name that MIDI_MAPPER reported, not by an index
        // into this list, hence the comparison of names. Devices that share the name all show the
        // failure.
        const bool bFailedAtStart = FOpenAttempt.Failed() && Caps.Name == FOpenAttempt.DeviceName;
        // The two-argument form of arg() fills both places in one pass, so a device name that
        // itself contains %2 is left intact.
        List << QStringLiteral("%1 (%2)").arg(Caps.Name, bFailedAtStart ? FOpenAttempt.MessageForOpenMidi
                                                                        : Melody_GetMidiResultText(Result));
    }
    // The list is never empty: without devices it holds this one line of text, so its length is
    // not a device count.
    if (List.isEmpty()) List << QStringLiteral("没有找到MIDI输出设备.");
    return List;
}

// ---------------------------------------------------------------------------------------------
// Buffer building

void TVek4Melody::ClearBuffer() {
    FMidiBuffer.Clear();
}

void TVek4Melody::InitBuffer(const TMidiBufferInitStatus &InitStatus) {
    FMidiBuffer.InitBuffer(InitStatus);
}

void TVek4Melody::InitMidiBuffer_FromParts(int32_t Transpose, TTact Tact, float Tempo,
                                           const TVek4VoicePrograms &Voice) {
    // The defaults come first, so that anything the two Initialize calls leave alone still has a
    // value. The cast to uint8_t selects the overload that takes a single number; the second call
    // passes the program list.
    TMidiBufferInitStatus Status;
    Status.SetToDefault();
    Status.Initialize(Transpose, Tact, uint8_t(0), Tempo);
    Status.Initialize(Transpose, Tact, 8, std::vector<int32_t>(Voice.begin(), Voice.end()), Tempo);
    InitBuffer(Status);
}

void TVek4Melody::InitMidiBuffer_FromMeterAndKeyAndTempo(
    const TrecVek5MeterAndKeyAndTempo &AMeterAndKeyAndTempo) {
    TVek4VoicePrograms Voice{};
    // At the start of a song each voice needs a program, so a negative one becomes 0. A later
    // change in AddMeterAndKeyAndTempo keeps negatives instead: {-1, 40} starts as 0 and 40, but
    // in mid-song changes only the second channel.
    for (size_t i = 0; i < Voice.size(); ++i)
        Voice[i] = std::max(0, AMeterAndKeyAndTempo.Voice.Programs[i]);
    InitMidiBuffer_FromParts(AMeterAndKeyAndTempo.Key.ToKey12(), AMeterAndKeyAndTempo.Meter.ToTact(),
                             float(AMeterAndKeyAndTempo.Tempo), Voice);
}

void TVek4Melody::AddMeterAndKeyAndTempo(float AtTime_4th, const TrecVek5MeterAndKeyAndTempo &NewValue) {
    // Only the valid parts of the value are written, so a change of tempo alone leaves meter, key
    // and voices as they were.
    if (NewValue.MeterIsValid()) AddTact(AtTime_4th, NewValue.Meter.ToTact());
    if (NewValue.KeyIsValid()) AddTranspose(AtTime_4th, NewValue.Key.ToKey12());
    if (NewValue.TempoIsValid()) AddTempo(AtTime_4th, float(NewValue.Tempo));
    if (NewValue.VoiceIsValid()) {
        TVek4VoicePrograms Voice{};
        for (size_t i = 0; i < Voice.size(); ++i)
            Voice[i] = NewValue.Voice.Programs[i];
        AddVoice(AtTime_4th, Voice);
    }
    if (NewValue.ExtraTransposeIsValid()) AddExtraTranspose(AtTime_4th, NewValue.ExtraTranspose);
}

void TVek4Melody::AddTact(float AtTime_4th, TTact NewTact) {
    FMidiBuffer.AddTact(AtTime_4th, NewTact);
}

void TVek4Melody::AddTempo(float AtTime_4th, float NewTempo) {
    FMidiBuffer.AddTempo(AtTime_4th, NewTempo);
}

void TVek4Melody::AddTranspose(float AtTime_4th, int32_t NewTranspose) {
    FMidiBuffer.AddTranspose(AtTime_4th, NewTranspose);
}

void TVek4Melody::AddVoice(float AtTime_4th, const TVek4VoicePrograms &NewVoice) {
    // A program outside 0..127 means no change for that channel, so no event is written for it.
    // NewVoice must hold at least nine entries.
    for (int32_t Channel = 0; Channel < 9; ++Channel)
        if (NewVoice[size_t(Channel)] >= 0 && NewVoice[size_t(Channel)] <= 127)
            FMidiBuffer.AddProgram(AtTime_4th, Channel, NewVoice[size_t(Channel)]);
}

// The time is ignored: the shift applies to whatever notes are added after this call, so it has to
// be called in step with the notes. It lasts until the next call or until ProcessBeforePlayOn sets
// it to 0; clearing the buffer does not touch it.
void TVek4Melody::AddExtraTranspose(float, int32_t NewExtraTranspose) {
    FExtraTranspose = NewExtraTranspose;
}

// Percussion, rests and shifts beyond 24 semitones either way return the note unchanged. Otherwise
// 60 with a shift of 12 gives 72, while 120 gives 132 and bKeep false; the returned byte must then
// not be used.
uint8_t TVek4Melody::TransposedNote(int32_t ChannelNum, uint8_t NoteIndex, bool bRest, bool &bKeep) const {
    bKeep = true;
    if (ChannelNum == MidiPercussionChannel || bRest || FExtraTranspose < -24 || FExtraTranspose > 24)
        return NoteIndex;
    const int32_t Note = NoteIndex + FExtraTranspose;
    // A note raised or lowered past the MIDI range cannot sound: it is left out rather than wrapped.
    bKeep = Note >= 0 && Note <= 127;
    return uint8_t(Note);
}

void TVek4Melody::AddNote(float AtTime_4th, float Duration_4th, int32_t ChannelNum, uint8_t NoteIndex,
                          uint8_t Velocity, int32_t PlayingNoteOfBasicBufferIndex) {
    bool Keep = true;
    // Note 1 with velocity 1 is the mark of a rest, as AddRest_PartIndex writes it. It must escape
    // the shift: moved up by 12 it would become note 13 and no longer be recognised.
    const uint8_t Note = TransposedNote(ChannelNum, NoteIndex, NoteIndex == 1 && Velocity == 1, Keep);
    if (Keep)
        FMidiBuffer.AddNote(AtTime_4th, Duration_4th, ChannelNum, Note, Velocity,
                            PlayingNoteOfBasicBufferIndex);
}

void TVek4Melody::AddNotes(float AtTime_4th, float Duration_4th, int32_t ChannelNum,
                           const std::vector<uint8_t> &Notes, uint8_t Velocity,
                           int32_t PlayingNoteOfBasicBufferIndex) {
    // A negative time or duration drops the whole chord.
    if (AtTime_4th < 0 || Duration_4th < 0) return;
    for (uint8_t NoteIndex : Notes) {
        bool Keep = true;
        // Notes are tested one by one, so a chord at the edge of the range loses the notes that
        // fall outside and keeps the others. No rest mark is recognised here; note 1 is shifted
        // like any other.
        const uint8_t Note = TransposedNote(ChannelNum, NoteIndex, false, Keep);
        if (Keep)
            FMidiBuffer.AddNote(AtTime_4th, Duration_4th, ChannelNum, Note, Velocity,
                                PlayingNoteOfBasicBufferIndex);
    }
}

// Only the low byte of FNoteVelocity counts, and 128 or more falls back to 100: 64 stays 64, -1
// gives 100.
uint8_t TVek4Melody::GetNoteVelocity_ForAddXXX_PartIndex() const {
    const uint8_t Low = uint8_t(FNoteVelocity & 0xFF);
    return Low >= 128 ? 100 : Low;
}

void TVek4Melody::AddNote_PartIndex(int32_t APartIndex, uint8_t NoteIndex, float AtTime_4th,
                                    float Duration_4th, int32_t PlayingNoteOfBasicBufferIndex) {
    // A part without a MIDI channel gives a negative number, and its notes are left out silently.
    const int32_t Channel = GetMidiChannelFromPartIndex(APartIndex);
    if (Channel >= 0)
        AddNote(AtTime_4th, Duration_4th, Channel, NoteIndex, GetNoteVelocity_ForAddXXX_PartIndex(),
                PlayingNoteOfBasicBufferIndex);
}

void TVek4Melody::AddNote_PartIndex_ForGrace(int32_t APartIndex, uint8_t NoteIndex, float AtTime_4th,
                                             float Duration_4th, int32_t PlayingNoteOfBasicBufferIndex) {
    AddNote_PartIndex(APartIndex, NoteIndex, AtTime_4th, Duration_4th, PlayingNoteOfBasicBufferIndex);
}

void TVek4Melody::AddNotes_PartIndex(int32_t APartIndex, const std::vector<uint8_t> &Notes, float AtTime_4th,
                                     float Duration_4th, int32_t PlayingNoteOfBasicBufferIndex) {
    const int32_t Channel = GetMidiChannelFromPartIndex(APartIndex);
    if (Channel >= 0)
        AddNotes(AtTime_4th, Duration_4th, Channel, Notes, GetNoteVelocity_ForAddXXX_PartIndex(),
                 PlayingNoteOfBasicBufferIndex);
}

void TVek4Melody::AddRest_PartIndex(int32_t APartIndex, float AtTime_4th, float Duration_4th,
                                    int32_t PlayingNoteOfBasicBufferIndex) {
    const int32_t Channel = GetMidiChannelFromPartIndex(APartIndex);
    // Note 1 with velocity 1 is what AddNote takes for a rest, so the pause gets its own place in
    // the buffer and can still be reported during playback.
    if (Channel >= 0) AddNote(AtTime_4th, Duration_4th, Channel, 1, 1, PlayingNoteOfBasicBufferIndex);
}

void TVek4Melody::AddDrum(float AtTime_4th, float Duration_4th, int32_t PlayingNoteOfBasicBufferIndex,
                          uint8_t NoteForX) {
    // The percussion channel is exempt from the extra transposition, so NoteForX keeps selecting
    // the same drum.
    AddNote(AtTime_4th, Duration_4th, MidiPercussionChannel, NoteForX, GetNoteVelocity_ForAddXXX_PartIndex(),
            PlayingNoteOfBasicBufferIndex);
}

void TVek4Melody::AddMetronome(float AtTime_4th, bool bFirstBeat, uint8_t Note_First, uint8_t Note_Other,
                               uint8_t Velocity) {
    // The other beats are softer: a velocity of 100 gives 80, and 127 gives 101.6, rounded to 102.
    const uint8_t Other = uint8_t(std::nearbyint(0.8 * Velocity));
    // MidiEvent_NoHighlight goes where other notes carry their index, as a click belongs to no
    // note of the score.
    AddNote(AtTime_4th, 0.25f, MidiPercussionChannel, bFirstBeat ? Note_First : Note_Other,
            bFirstBeat ? Velocity : Other, MidiEvent_NoHighlight);
}

void TVek4Melody::AddPrepareBeat(bool bMetronomeEnable, bool bWithPrepareBeat, uint8_t Note_First,
                                 uint8_t Note_Other, uint8_t Velocity) {
    if (bMetronomeEnable && bWithPrepareBeat) FMidiBuffer.AddPrepareBeat(2, Note_First, Note_Other, Velocity);
}

// The Add methods do not call this themselves; it is left to the caller after a batch of
// additions.
void TVek4Melody::UpdateBuffer() {
    FMidiBuffer.Update();
}

// ---------------------------------------------------------------------------------------------
// Playback

bool TVek4Melody::ProcessBeforePlayOn() {
    // The old cursor points at the old clock, which the assignment below destroys, so it has to go
    // first.
    FMidiPlay.reset();
    std::unique_ptr<TMetronome> &Clock = GlobalMetronome();
    Clock = std::make_unique<TMetronome>(FConfig.TimeSource, FConfig.bManualTicks);
    // The clicks go through NoteOn and NoteOff of this class, which do nothing without an output,
    // so the metronome can run with no device open.
    Clock->Proc_MetronomeNoteOn = [this](uint8_t Channel, uint8_t Note, uint8_t Velocity) {
        NoteOn(Channel, Note, Velocity);
    };
    Clock->Proc_MetronomeNoteOff = [this](uint8_t Channel, uint8_t Note) { NoteOff(Channel, Note); };
    Clock->OnTimeBaseChange = [this] { OnClockTimeBaseChange(); };

    // The cursor keeps plain pointers to the buffer and the clock; both must outlive it.
    FMidiPlay = std::make_unique<TMidiPlay>(&FMidiBuffer, Clock.get());
    FMidiPlay->OnEventForPlay = [this](const TMidiPlaySender &Sender, TEventTypeForPlay Type, uint8_t D1,
                                       uint8_t D2, uint8_t D3, int32_t Reserved, float Time) {
        OnEventForPlay(Sender, Type, D1, D2, D3, Reserved, Time);
    };
    // Decided once per start of playback. When true, OnScheduleForPlay sends the sound and
    // OnEventForPlay must not, or each note would be played twice.
    FScheduling = FMidiOut && FMidiOut->CanSchedule() && FConfig.ScheduleAhead_ms > 0;
    if (FScheduling) {
        FMidiPlay->SetScheduleAhead_ms(FConfig.ScheduleAhead_ms);
        FMidiPlay->OnScheduleForPlay = [this](TMidiPlay *, uint8_t Status, uint8_t D1, uint8_t D2,
                                              float Time) {
            // The event time is a position in the song; the clock converts it to the time at which
            // the device has to play it. The clock is looked up on each call, because the global
            // pointer may have been reset.
            TMetronome *Clock = GlobalMetronome().get();
            if (FMidiOut && Clock != nullptr)
                FMidiOut->PutShortMsgAt(Status, D1, D2, stpsmPlayer,
                                        Clock->GetTickCountFromTimeEscaped(Time));
        };
    }
    // Silences what a preview or an earlier playback left sounding or scheduled before the new
    // song begins.
    MuteAllChannels();
    FExtraTranspose = 0;
    return true;
}

bool TVek4Melody::ProcessAfterPlayOff() {
    MuteAllChannels();
    return true;
}

void TVek4Melody::SetTempoAndTactAndKeyForForward(const TTempoAndTactAndKeyInfo &APInfo) {
    if (TMetronome *Clock = GlobalMetronome().get()) {
        Clock->SetTempo(APInfo.Tempo);
        Clock->SetTact(APInfo.Tact);
    }
}

void TVek4Melody::OnClockTimeBaseChange() {
    // What the device holds for later was timed on the old time base: it goes, what sounds stops,
    // and the cursor hands the rest over again on its next step.
    if (!FScheduling || !FMidiPlay) return;
    // Muting cancels all that the device still holds, so it must come before events are handed
    // over again; afterwards it would drop the new ones as well.
    MuteAllChannels();
    FMidiPlay->RewindSchedule();
}

// All notices share one message number: the code says what changed and the value carries the new
// state.
void TVek4Melody::Post(TVek4PlayingNoteCode Code, int32_t Value) {
    WindowMessage_PostToMainWindow(WM_MELODY_PLAYINGNOTE, intptr_t(Code), intptr_t(Value));
}

void TVek4Melody::OnEventForPlay(const TMidiPlaySender &Sender, TEventTypeForPlay EventType, uint8_t Data1,
                                 uint8_t Data2, uint8_t Data3, int32_t Reserved, float EventTime_ms) {
    // Without an output playback still runs silently: the clock, the highlight and the end of the
    // song do not depend on sound.
    TMetronome *Clock = GlobalMetronome().get();
    if (Clock == nullptr) return;
    switch (EventType) {
    case etpTranspose:
        // The key travels as an unsigned byte; the cast restores its sign, so 253 arrives as -3.
        Post(pncKey, int8_t(Data1));
        break;
    case etpTempo: {
        const float Tempo = TMidiBuffer::GetTempoFromTempoData(Data1, Data2, Data3);
        // The clock gets the exact tempo and the window a whole number: 92.6 is shown as 93.
        Clock->SetTempo(Tempo);
        Post(pncTempo, int32_t(std::nearbyint(Tempo)));
        break;
    }
    case etpTact:
        Clock->SetTact(TTact::Create(Data1, Data2));
        Post(pncMeter, Data1);
        break;
    case etpMidiMsg:
        // With a look-ahead the sound went to the device earlier, with its time.
        if (!FScheduling && FMidiOut && !BytesAreRest(Data1, Data2, Data3))
            FMidiOut->PutShortMsg(Data1, Data2, Data3, stpsmPlayer);
        // Notes on any of the 16 channels are reported, whether or not they were sent above, so
        // the highlight also follows rests and works without a device. Events from before the
        // starting position are passed over, or a jump into the song would run the highlight
        // through what was skipped.
        if (Data1 >= 0x90 && Data1 <= 0x9F && FMidiPlay && EventTime_ms >= FMidiPlay->StartFrom_ms)
            Post(pncNote, Reserved);
        break;
    case etpEndPlay:
        // The player is stopped before the channels are muted, and the end is posted last, when
        // the sound is already off.
        if (Sender.Player != nullptr) Sender.Player->SetPlayOn(false);
        MuteAllChannels();
        ProcessAfterPlayOff();
        Post(pncEnd, 0);
        break;
    case etpSetUsefulChannelStatusForForward:
        // The status comes through a pointer in the sender, which may be null, and there is
        // nothing to restore without an output.
        if (FMidiOut && Sender.ChannelStatus != nullptr)
            FMidiOut->SetUsefulChannelStatus_AllChannel(*Sender.ChannelStatus);
        break;
    case etpSetTempoAndTactAndKeyForForward:
        if (Sender.TempoAndTactAndKey != nullptr) SetTempoAndTactAndKeyForForward(*Sender.TempoAndTactAndKey);
        break;
    case etpMuteForForward:
        MuteAllChannels();
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------------------------------------
// Direct sound

void TVek4Melody::NoteOn(uint8_t ChannelNum, uint8_t NoteIndex, uint8_t Velocity) {
    if (FMidiOut) FMidiOut->NoteOn(ChannelNum, NoteIndex, Velocity);
}

void TVek4Melody::NoteOff(uint8_t ChannelNum, uint8_t NoteIndex) {
    if (FMidiOut) FMidiOut->NoteOff(ChannelNum, NoteIndex);
}

void TVek4Melody::ChangeProgram(uint8_t ChannelNum, uint8_t Voice) {
    if (FMidiOut) FMidiOut->ChangeProgramNum(ChannelNum, Voice);
}

void TVek4Melody::MuteChannel(uint8_t Channel) {
    if (FMidiOut) FMidiOut->MuteChannel(Channel);
}

void TVek4Melody::MuteAllChannels() {
    if (!FMidiOut) return;
    // Cancelling must come before muting. A note whose end was already scheduled no longer counts
    // as sounding; dropping that end puts it back on the list, and only then can MuteChannel reach
    // it. The other way round it would hang.
    FMidiOut->CancelScheduled();
    for (uint8_t Channel = 0; Channel < 16; ++Channel)
        FMidiOut->MuteChannel(Channel);
}

// ---------------------------------------------------------------------------------------------
// Preview

bool TVek4Melody::tmpMidiNotesOn(const std::vector<uint8_t> &ANotes, int32_t Channel, int32_t,
                                 int32_t Velocity, int32_t, bool bEnsureDuration) {
    // Returns false only for an empty list or a channel outside 0..15. The result does not tell
    // whether anything was heard: without an output it is still true.
    if (ANotes.empty() || Channel < 0 || Channel > 15) return false;
    ChangeProgram(uint8_t(Channel), 0);
    // Ends the previous preview on this channel, so that quick successive previews replace each
    // other and do not pile up.
    MuteChannel(uint8_t(Channel));
    for (uint8_t Note : ANotes)
        NoteOn(uint8_t(Channel), Note, uint8_t(std::clamp(Velocity, 0, 255)));
    // Starts the minimum time afresh and drops a pending request for silence, which would
    // otherwise cut off the new notes.
    if (bEnsureDuration) FPlayingNoteItemOfNeedEnsureDuration = {true, false, FTimerCount};
    return true;
}

bool TVek4Melody::tmpMidiDrumOn(int32_t Velocity) {
    return tmpMidiNotesOn({65}, MidiPercussionChannel, -1, Velocity, 0, false);
}

bool TVek4Melody::tmpMidiAllNotesOff(bool bEnsureDuration) {
    TrecVek4NotesItemOfNeedEnsureDuration &P = FPlayingNoteItemOfNeedEnsureDuration;
    if (!bEnsureDuration) {
        MuteAllChannels();
        return true;
    }
    // A preview that has not sounded its minimum time is silenced later by the timer; one that
    // is not marked as playing is silenced at once, since no timer would ever end it.
    if (!P.bPlaying || FTimerCount - P.TimerCount > 2) {
        MuteAllChannels();
        // Clearing the record keeps the timer from muting a second time later on.
        P = {};
    } else {
        // Only the wish is noted here; PreviewTimerTick carries it out once the time is up.
        P.bNeedSilent = true;
    }
    return true;
}

void TVek4Melody::PreviewTimerTick() {
    ++FTimerCount;
    TrecVek4NotesItemOfNeedEnsureDuration &P = FPlayingNoteItemOfNeedEnsureDuration;
    // The silence waits for more than two ticks: a preview begun at count 10 can end at 13. With
    // the 50 ms timer that is roughly 100 to 150 ms, depending on where between two ticks it
    // began. Without a request for silence the preview goes on sounding.
    if (P.bPlaying && P.bNeedSilent && FTimerCount - P.TimerCount > 2) {
        MuteAllChannels();
        P = {};
    }
}
