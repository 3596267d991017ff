/*
 * Plays MIDI through a FluidSynth synthesizer inside the program. Open loads the sound font, joins
 * synthesizer, sequencer and audio output, and hands the device out once all of them work.
 * Immediate messages go straight to the synthesizer through ApplyMsg; scheduled ones become
 * sequencer events for the device's own client, return through SequencerCallback when the sample
 * clock reaches them, and end in the same ApplyMsg. The first message scheduled after opening or
 * cancelling fixes the offset between the caller's clock and the sequencer's ticks. Without an
 * audio driver, Render produces the samples and thereby moves that clock.
 */
#include "Vek4.Platform.FluidSynthDevice.h"

#include "Vek4.Platform.LazyLibrary.h"

#include <QByteArray>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QScopeGuard>
#include <QStringList>

#include <fluidsynth.h>

#include <algorithm>
#include <cmath>

namespace {
// Warnings are shown by default; the debug lines from LogToQt appear when the logging rules enable
// this category.
Q_LOGGING_CATEGORY(lcSynth, "vekarn.synth", QtWarningMsg)

// The synthesizer library and the forty or so libraries it pulls in (sound servers, codecs) are loaded
// when the first device opens, not when the program starts: the first page appears sooner.
#define VEK_FLUID_FUNCTIONS(X)                                                                               \
    X(delete_fluid_audio_driver)                                                                             \
    X(delete_fluid_event)                                                                                    \
    X(delete_fluid_sequencer)                                                                                \
    X(delete_fluid_settings)                                                                                 \
    X(delete_fluid_synth)                                                                                    \
    X(fluid_event_channel_pressure)                                                                          \
    X(fluid_event_control_change)                                                                            \
    X(fluid_event_get_channel)                                                                               \
    X(fluid_event_get_control)                                                                               \
    X(fluid_event_get_key)                                                                                   \
    X(fluid_event_get_pitch)                                                                                 \
    X(fluid_event_get_program)                                                                               \
    X(fluid_event_get_type)                                                                                  \
    X(fluid_event_get_value)                                                                                 \
    X(fluid_event_get_velocity)                                                                              \
    X(fluid_event_key_pressure)                                                                              \
    X(fluid_event_noteoff)                                                                                   \
    X(fluid_event_noteon)                                                                                    \
    X(fluid_event_pitch_bend)                                                                                \
    X(fluid_event_program_change)                                                                            \
    X(fluid_event_set_dest)                                                                                  \
    X(fluid_event_set_source)                                                                                \
    X(fluid_sequencer_get_tick)                                                                              \
    X(fluid_sequencer_register_client)                                                                       \
    X(fluid_sequencer_register_fluidsynth)                                                                   \
    X(fluid_sequencer_remove_events)                                                                         \
    X(fluid_sequencer_send_at)                                                                               \
    X(fluid_set_log_function)                                                                                \
    X(fluid_settings_foreach_option)                                                                         \
    X(fluid_settings_getint)                                                                                 \
    X(fluid_settings_setint)                                                                                 \
    X(fluid_settings_setnum)                                                                                 \
    X(fluid_settings_setstr)                                                                                 \
    X(fluid_synth_all_notes_off)                                                                             \
    X(fluid_synth_cc)                                                                                        \
    X(fluid_synth_channel_pressure)                                                                          \
    X(fluid_synth_key_pressure)                                                                              \
    X(fluid_synth_noteoff)                                                                                   \
    X(fluid_synth_noteon)                                                                                    \
    X(fluid_synth_pitch_bend)                                                                                \
    X(fluid_synth_program_change)                                                                            \
    X(fluid_synth_set_gain)                                                                                  \
    X(fluid_synth_sfload)                                                                                    \
    X(fluid_synth_sysex)                                                                                     \
    X(fluid_synth_write_float)                                                                               \
    X(new_fluid_audio_driver)                                                                                \
    X(new_fluid_event)                                                                                       \
    X(new_fluid_sequencer2)                                                                                  \
    X(new_fluid_settings)                                                                                    \
    X(new_fluid_synth)

VEK_LAZY_LIBRARY(TFluidApi, FluidApiOrNull, VEK_FLUID_FUNCTIONS, "libfluidsynth.so.3", "libfluidsynth.so")

// Only reached once a device is open, which needs the library.
const TFluidApi &Fluid() {
    return *FluidApiOrNull();
}

// While a device opens, FluidSynth's errors are also kept here: they are the real reason a sound
// system refused, which the user is told along with the result.
thread_local QStringList *OpenErrors = nullptr;

// FluidSynth's level numbers grow as severity falls, so this test takes panics and errors.
// OpenErrors is per thread: a message logged on another thread still reaches the Qt log but is not
// collected.
void LogToQt(int Level, const char *Message, void *) {
    if (Level <= FLUID_ERR) {
        qCWarning(lcSynth) << Message;
        if (OpenErrors != nullptr) *OpenErrors << QString::fromUtf8(Message);
    } else {
        qCDebug(lcSynth) << Message;
    }
}

// Calls Fluid(), so the library must be known to be loaded; Open checks that first.
void RouteFluidLogOnce() {
    static const bool Done = [] {
        for (int Level = FLUID_PANIC; Level <= FLUID_DBG; ++Level)
            Fluid().fluid_set_log_function(Level, &LogToQt, nullptr);
        return true;
    }();
    (void)Done;
}

// Sound systems tried in order when no driver is named. JACK is left out on purpose: its client
// library may start a server of its own.
const char *const AutoDrivers[] = {"pipewire", "pulseaudio", "alsa"};

// Lists the values this FluidSynth build accepts for "audio.driver" and looks for an exact match.
// A match says the driver was built in, not that its sound system is running.
bool DriverIsAvailable(fluid_settings_t *Settings, const char *Name) {
    struct Search {
        const char *Name;
        bool Found;
    } S{Name, false};
    // The callback is a plain C function and can capture nothing, so it reports through S. S may
    // live on the stack because the listing ends before this call returns.
    Fluid().fluid_settings_foreach_option(Settings, "audio.driver", &S,
                                          [](void *Data, const char *, const char *Option) {
                                              auto *P = static_cast<Search *>(Data);
                                              if (qstrcmp(P->Name, Option) == 0) P->Found = true;
                                          });
    return S.Found;
}

// The universal master volume message is F0 7F, device, 04 01, low byte, high byte, F7. The length
// is tested first, so the fixed indexes stay in range; the device number in Data[2] may be
// anything.
bool IsMasterVolume(const uint8_t *Data, int32_t Length) {
    return Length == 8 && Data[0] == 0xF0 && Data[1] == 0x7F && Data[3] == 0x04 && Data[4] == 0x01 &&
           Data[7] == 0xF7;
}
} // namespace

// Builds the device in the order its parts depend on each other. Dev owns the parts made so far,
// and the destructor skips null ones, so each early return cleans up by itself and leaves Device
// empty.
int32_t TKtFluidSynthDevice::Open(const TKtSynthSettings &Settings,
                                  std::unique_ptr<TKtFluidSynthDevice> &Device, QString *AReason) {
    Device.reset();
    // Has to precede any use of Fluid(), which dereferences the table without a check.
    if (FluidApiOrNull() == nullptr) {
        if (AReason != nullptr) *AReason = QStringLiteral("无法加载合成器库 libfluidsynth");
        return MMSYSERR_NODRIVER;
    }
    RouteFluidLogOnce();
    QStringList Errors;
    OpenErrors = &Errors;
    // Errors is a local, so the pointer to it is cleared on each way out; otherwise later log
    // messages on this thread would write to a dead list.
    const auto StopCollecting = qScopeGuard([] { OpenErrors = nullptr; });
    const auto Fail = [&](int32_t AResult, const QString &AWhat) {
        // The last collected error is appended, as the one closest to the step that failed.
        if (AReason != nullptr)
            *AReason = Errors.isEmpty() ? AWhat : AWhat + QStringLiteral("：") + Errors.last();
        return AResult;
    };
    // A path in the settings wins over the search for a default. A directory is refused just like
    // a missing file.
    const QString Path = Settings.SoundFontPath.isEmpty() ? SoundFont_FindDefault() : Settings.SoundFontPath;
    if (Path.isEmpty() || !QFileInfo(Path).isFile())
        return Fail(MMSYSERR_ERROR, QStringLiteral("找不到音色库文件(SoundFont)"));

    std::unique_ptr<TKtFluidSynthDevice> Dev(new TKtFluidSynthDevice());
    // This clock gives Now(), so the times passed to ScheduleShortMsg must be on its scale, in
    // milliseconds.
    Dev->FTimeSource = Settings.TimeSource ? Settings.TimeSource : TimeSource_System();
    Dev->FSoundFontPath = Path;
    Dev->FGain = Settings.Gain;

    Dev->FSettings = Fluid().new_fluid_settings();
    const QString NoMemory = QStringLiteral("内存不足");
    if (Dev->FSettings == nullptr) return Fail(MMSYSERR_NOMEM, NoMemory);
    // The synthesizer takes its sample rate from the settings when it is created, so these values
    // must be set before new_fluid_synth.
    Fluid().fluid_settings_setnum(Dev->FSettings, "synth.sample-rate", Settings.SampleRate);
    Fluid().fluid_settings_setnum(Dev->FSettings, "synth.gain", Settings.Gain);
    if (Settings.PeriodSize > 0)
        Fluid().fluid_settings_setint(Dev->FSettings, "audio.period-size", Settings.PeriodSize);

    Dev->FSynth = Fluid().new_fluid_synth(Dev->FSettings);
    if (Dev->FSynth == nullptr) return Fail(MMSYSERR_NOMEM, NoMemory);
    // The final 1 makes the channels pick their presets again, now from the font just loaded.
    if (Fluid().fluid_synth_sfload(Dev->FSynth, QFile::encodeName(Path).constData(), 1) == FLUID_FAILED)
        return Fail(MMSYSERR_ERROR, QStringLiteral("音色库文件无法加载 %1").arg(Path));

    // The synthesizer drives the sequencer from its sample clock; our own client receives the
    // events so that each one is applied (and can be observed) when the synthesizer reaches it.
    Dev->FSequencer = Fluid().new_fluid_sequencer2(0);
    // One event object serves all scheduled messages; the sequencer copies it when it is sent.
    Dev->FEvent = Fluid().new_fluid_event();
    if (Dev->FSequencer == nullptr || Dev->FEvent == nullptr) return Fail(MMSYSERR_NOMEM, NoMemory);
    // This registration ties the sequencer's time to the samples the synthesizer renders. Events
    // are not sent to this client here; they go to FOwnClient.
    Dev->FSynthClient = Fluid().fluid_sequencer_register_fluidsynth(Dev->FSequencer, Dev->FSynth);
    // The raw pointer given to the callback stays valid after Dev is moved into Device, because
    // the move hands over ownership and leaves the object at its address.
    Dev->FOwnClient = Fluid().fluid_sequencer_register_client(
        Dev->FSequencer, "vekarn", &TKtFluidSynthDevice::SequencerCallback, Dev.get());
    if (Dev->FSynthClient == FLUID_FAILED || Dev->FOwnClient == FLUID_FAILED)
        return Fail(MMSYSERR_NOMEM, NoMemory);

    const QString Driver = Settings.AudioDriver;
    QStringList Tried;
    // No driver is created on purpose, and time stands still until Render is called.
    if (Driver == QLatin1String("none")) {
        Dev->FAudioDriverName = Driver;
    } else if (!Driver.isEmpty()) {
        const QByteArray Name = Driver.toLatin1();
        // Checked first, so that an unknown name gets its own message instead of a general failure
        // to open.
        if (!DriverIsAvailable(Dev->FSettings, Name.constData()))
            return Fail(MMSYSERR_NODRIVER, QStringLiteral("没有名为 %1 的声音输出").arg(Driver));
        Fluid().fluid_settings_setstr(Dev->FSettings, "audio.driver", Name.constData());
        if (Driver == QLatin1String("file")) {
            const QByteArray File = QFile::encodeName(Settings.AudioFileName);
            Fluid().fluid_settings_setstr(Dev->FSettings, "audio.file.name", File.constData());
            // A raw file has no header to describe its samples, so the layout is fixed here:
            // signed 16 bit, low byte first. For other names the file type and format settings are
            // left as they are.
            if (Settings.AudioFileName.endsWith(QLatin1String(".raw"))) {
                Fluid().fluid_settings_setstr(Dev->FSettings, "audio.file.type", "raw");
                Fluid().fluid_settings_setstr(Dev->FSettings, "audio.file.format", "s16");
                Fluid().fluid_settings_setstr(Dev->FSettings, "audio.file.endian", "little");
            }
        }
        Tried << Driver;
        // The driver begins rendering on its own thread as soon as it exists, which is why the
        // synthesizer, sequencer and clients are complete by now.
        Dev->FDriver = Fluid().new_fluid_audio_driver(Dev->FSettings, Dev->FSynth);
        Dev->FAudioDriverName = Driver;
    } else {
        for (const char *Name : AutoDrivers) {
            // A system this build does not know is skipped and not listed in Tried, so the failure
            // text names just those really attempted, for instance "pipewire/alsa".
            if (!DriverIsAvailable(Dev->FSettings, Name)) continue;
            Tried << QLatin1String(Name);
            Fluid().fluid_settings_setstr(Dev->FSettings, "audio.driver", Name);
            Dev->FDriver = Fluid().new_fluid_audio_driver(Dev->FSettings, Dev->FSynth);
            // The first driver that opens wins, and the name is recorded only then.
            if (Dev->FDriver != nullptr) {
                Dev->FAudioDriverName = QLatin1String(Name);
                break;
            }
        }
    }
    // A null driver is right for "none" alone. After a fruitless automatic search the name is
    // still empty, so that case fails here too.
    if (Dev->FDriver == nullptr && Dev->FAudioDriverName != QLatin1String("none"))
        return Fail(MMSYSERR_NODRIVER, Tried.isEmpty()
                                           ? QStringLiteral("没有可用的声音输出")
                                           : QStringLiteral("无法打开声音输出 %1").arg(Tried.join(u'/')));

    // A message scheduled for "now" must still lie ahead of the block the synthesizer renders next.
    if (Dev->FDriver != nullptr) {
        // Used if the setting cannot be read.
        int Period = 64;
        Fluid().fluid_settings_getint(Dev->FSettings, "audio.period-size", &Period);
        // One period in milliseconds, rounded up, plus 2 to spare. A period of 1024 at 48000 Hz
        // lasts 21.33 ms, giving 22 + 2 = 24.
        Dev->FMargin_ms = std::ceil(Period * 1000.0 / Settings.SampleRate) + 2.0;
    }
    Device = std::move(Dev);
    return MMSYSERR_NOERROR;
}

TKtFluidSynthDevice::~TKtFluidSynthDevice() {
    // The audio thread stops first; it is the one that drives the sequencer.
    if (FDriver != nullptr) Fluid().delete_fluid_audio_driver(FDriver);
    // The sequencer goes before the synthesizer it is attached to, and the settings go last
    // because the driver and the synthesizer were made from them.
    if (FSequencer != nullptr) Fluid().delete_fluid_sequencer(FSequencer);
    if (FEvent != nullptr) Fluid().delete_fluid_event(FEvent);
    if (FSynth != nullptr) Fluid().delete_fluid_synth(FSynth);
    if (FSettings != nullptr) Fluid().delete_fluid_settings(FSettings);
}

double TKtFluidSynthDevice::Now() const {
    return FTimeSource();
}

// The single place where a message changes the synthesizer, shared by the immediate path and the
// sequencer callback, so both treat a message alike. Data bytes are cut to seven bits, and a
// system status does nothing.
void TKtFluidSynthDevice::ApplyMsg(uint32_t Msg) {
    const uint8_t Status = MidiShortMsg_Status(Msg);
    const int Channel = Status & 0x0F;
    const int D1 = MidiShortMsg_Data1(Msg) & 0x7F;
    const int D2 = MidiShortMsg_Data2(Msg) & 0x7F;
    switch (Status & 0xF0) {
    case 0x80:
        Fluid().fluid_synth_noteoff(FSynth, Channel, D1);
        break;
    case 0x90:
        // By the MIDI standard a note on with velocity 0 is a note off.
        if (D2 == 0)
            Fluid().fluid_synth_noteoff(FSynth, Channel, D1);
        else
            Fluid().fluid_synth_noteon(FSynth, Channel, D1, D2);
        break;
    case 0xA0:
        Fluid().fluid_synth_key_pressure(FSynth, Channel, D1, D2);
        break;
    case 0xB0:
        Fluid().fluid_synth_cc(FSynth, Channel, D1, D2);
        break;
    case 0xC0:
        Fluid().fluid_synth_program_change(FSynth, Channel, D1);
        break;
    case 0xD0:
        Fluid().fluid_synth_channel_pressure(FSynth, Channel, D1);
        break;
    case 0xE0:
        // The bend is 14 bits wide, low seven first: D1 = 0 and D2 = 64 give 8192, the centre
        // position.
        Fluid().fluid_synth_pitch_bend(FSynth, Channel, D1 | (D2 << 7));
        break;
    default:
        break;
    }
}

// Bypasses the sequencer, so this message can overtake ones already scheduled. Success means the
// status was a channel status (0x80 to 0xEF); the synthesizer's own results are not passed on.
int32_t TKtFluidSynthDevice::ShortMsg(uint32_t Msg) {
    if (MidiShortMsg_Status(Msg) < 0x80 || MidiShortMsg_Status(Msg) >= 0xF0) return MMSYSERR_INVALPARAM;
    ApplyMsg(Msg);
    return MMSYSERR_NOERROR;
}

int32_t TKtFluidSynthDevice::LongMsg(const uint8_t *Data, int32_t Length) {
    // Both framing bytes are required, since the general path below strips one from each end.
    if (Data == nullptr || Length < 2 || Data[0] != 0xF0 || Data[Length - 1] != 0xF7)
        return MMSYSERR_INVALPARAM;
    // The synthesizer has no master volume message of its own: it becomes the output gain.
    if (IsMasterVolume(Data, Length)) {
        // Takes the high volume byte and scales the gain from the settings, not the current one,
        // so repeated messages do not add up. With FGain 0.5 a value of 64 gives about 0.252, and
        // 127 restores 0.5.
        Fluid().fluid_synth_set_gain(FSynth, FGain * float(Data[6] & 0x7F) / 127.0f);
        return MMSYSERR_NOERROR;
    }
    // FluidSynth wants the content without F0 and F7: a message of 6 bytes is passed as the 4 in
    // the middle. The null pointers mean that no reply is collected.
    const int Handled = Fluid().fluid_synth_sysex(FSynth, reinterpret_cast<const char *>(Data + 1),
                                                  Length - 2, nullptr, nullptr, nullptr, 0);
    return Handled == FLUID_OK ? MMSYSERR_NOERROR : MMSYSERR_ERROR;
}

void TKtFluidSynthDevice::Reset() {
    // The queue is emptied before the notes are released; otherwise a note on still waiting there
    // could sound after the reset.
    CancelScheduled();
    for (int Channel = 0; Channel < 16; ++Channel)
        Fluid().fluid_synth_all_notes_off(FSynth, Channel);
}

// Turns AtMs, a time on the Now() scale, into a sequencer tick and queues the message for that
// moment. Nothing reaches the synthesizer here; SequencerCallback applies the message later.
int32_t TKtFluidSynthDevice::ScheduleShortMsg(uint32_t Msg, double AtMs) {
    const uint8_t Status = MidiShortMsg_Status(Msg);
    if (Status < 0x80 || Status >= 0xF0) return MMSYSERR_INVALPARAM;
    // The sequencer runs at its default scale of 1000 ticks a second, so a tick is a millisecond
    // and can be added to AtMs directly.
    const double Tick = double(Fluid().fluid_sequencer_get_tick(FSequencer));
    if (!FSynced) {
        // With Tick 500, Now() 12000 and a margin of 4, the offset is -11496, and a message for
        // 12100 lands on tick 604. The offset is kept for the messages that follow, so their
        // spacing is preserved even if the calls arrive unevenly.
        FOffset = Tick - Now() + FMargin_ms;
        FSynced = true;
    }
    // A message that is already late is moved up to the current tick and plays at once. This also
    // keeps the value from going negative before the cast to unsigned below.
    const double At = std::max(Tick, std::nearbyint(AtMs + FOffset));
    const int Channel = Status & 0x0F;
    const short D1 = MidiShortMsg_Data1(Msg) & 0x7F;
    const short D2 = MidiShortMsg_Data2(Msg) & 0x7F;
    fluid_event_t *Event = FEvent;
    Fluid().fluid_event_set_source(Event, -1);
    // Addressed to the device's own client and not to the synthesizer's, so that delivery passes
    // through SequencerCallback and can be observed.
    Fluid().fluid_event_set_dest(Event, FOwnClient);
    switch (Status & 0xF0) {
    case 0x80:
        Fluid().fluid_event_noteoff(Event, Channel, D1);
        break;
    case 0x90:
        // Stored as a real note off, so the observer later sees status 0x80 for it, not 0x90 with
        // velocity 0.
        if (D2 == 0)
            Fluid().fluid_event_noteoff(Event, Channel, D1);
        else
            Fluid().fluid_event_noteon(Event, Channel, D1, D2);
        break;
    case 0xA0:
        Fluid().fluid_event_key_pressure(Event, Channel, D1, D2);
        break;
    case 0xB0:
        Fluid().fluid_event_control_change(Event, Channel, D1, D2);
        break;
    case 0xC0:
        Fluid().fluid_event_program_change(Event, Channel, D1);
        break;
    case 0xD0:
        Fluid().fluid_event_channel_pressure(Event, Channel, D1);
        break;
    // The status was checked above, so 0xE0 is the one kind left for this branch.
    default:
        Fluid().fluid_event_pitch_bend(Event, Channel, D1 | (D2 << 7));
        break;
    }
    // The final 1 marks At as an absolute tick; with 0 it would count from the current one.
    return Fluid().fluid_sequencer_send_at(FSequencer, Event, static_cast<unsigned int>(At), 1) == FLUID_OK
               ? MMSYSERR_NOERROR
               : MMSYSERR_ERROR;
}

void TKtFluidSynthDevice::CancelScheduled() {
    // The two -1 values match any source and any event type, so whatever still waits for this
    // client is removed.
    Fluid().fluid_sequencer_remove_events(FSequencer, -1, FOwnClient, -1);
    // Makes the next scheduled message measure a fresh offset, so that playback started after a
    // pause lines up with the clock again.
    FSynced = false;
}

// Counts on the same scale as the time given to the delivery observer, so the two can be compared.
uint32_t TKtFluidSynthDevice::GetDeviceTick() const {
    return Fluid().fluid_sequencer_get_tick(FSequencer);
}

// Left and Right are separate buffers with room for Frames samples each. Rendering advances the
// sequencer, so events that fall due run SequencerCallback, and with it the observer, inside this
// call.
bool TKtFluidSynthDevice::Render(float *Left, float *Right, int32_t Frames) {
    // With a driver the audio thread already renders; a second reader would take samples away from
    // it and push the clock forward.
    if (FDriver != nullptr) return false;
    return Fluid().fluid_synth_write_float(FSynth, Frames, Left, 0, 1, Right, 0, 1) == FLUID_OK;
}

void TKtFluidSynthDevice::SetDeliveryObserver(std::function<void(uint32_t, uint32_t)> AObserver) {
    // SequencerCallback holds this lock while it calls the observer, so once this returns the old
    // observer is no longer running. An observer must not call this method itself: the mutex is
    // not recursive and the thread would block on itself.
    std::lock_guard<std::mutex> Lock(FObserverLock);
    FObserver = std::move(AObserver);
}

// Runs on whichever thread is rendering: the audio thread, or the caller of Render. It rebuilds
// the short message from the event, applies it and then reports it, so work done in the observer
// delays the sound.
void TKtFluidSynthDevice::SequencerCallback(unsigned int Time, fluid_event_t *Event, fluid_sequencer_t *,
                                            void *Data) {
    auto *Self = static_cast<TKtFluidSynthDevice *>(Data);
    const int Channel = Fluid().fluid_event_get_channel(Event);
    uint32_t Msg = 0;
    switch (Fluid().fluid_event_get_type(Event)) {
    case FLUID_SEQ_NOTEON:
        Msg = MidiShortMsg_Pack(uint8_t(0x90 | Channel), uint8_t(Fluid().fluid_event_get_key(Event)),
                                uint8_t(Fluid().fluid_event_get_velocity(Event)));
        break;
    case FLUID_SEQ_NOTEOFF:
        // The event carries no release velocity, so a middle value is filled in. ApplyMsg ignores
        // it for a note off; the observer is the one to see it.
        Msg = MidiShortMsg_Pack(uint8_t(0x80 | Channel), uint8_t(Fluid().fluid_event_get_key(Event)), 64);
        break;
    case FLUID_SEQ_KEYPRESSURE:
        Msg = MidiShortMsg_Pack(uint8_t(0xA0 | Channel), uint8_t(Fluid().fluid_event_get_key(Event)),
                                uint8_t(Fluid().fluid_event_get_value(Event)));
        break;
    case FLUID_SEQ_CONTROLCHANGE:
        Msg = MidiShortMsg_Pack(uint8_t(0xB0 | Channel), uint8_t(Fluid().fluid_event_get_control(Event)),
                                uint8_t(Fluid().fluid_event_get_value(Event)));
        break;
    case FLUID_SEQ_PROGRAMCHANGE:
        Msg = MidiShortMsg_Pack(uint8_t(0xC0 | Channel), uint8_t(Fluid().fluid_event_get_program(Event)), 0);
        break;
    case FLUID_SEQ_CHANNELPRESSURE:
        Msg = MidiShortMsg_Pack(uint8_t(0xD0 | Channel), uint8_t(Fluid().fluid_event_get_value(Event)), 0);
        break;
    case FLUID_SEQ_PITCHBEND: {
        const int Value = Fluid().fluid_event_get_pitch(Event);
        // The reverse of the packing in ScheduleShortMsg: 8192 splits into 0 and 64.
        Msg = MidiShortMsg_Pack(uint8_t(0xE0 | Channel), uint8_t(Value & 0x7F), uint8_t((Value >> 7) & 0x7F));
        break;
    }
    default:
        // Other events, such as the notice that a client is being unregistered, carry no MIDI
        // message and are neither applied nor observed.
        return;
    }
    // Applied before the lock is taken, so the synthesizer has already changed when the observer
    // hears of it, and a thread exchanging the observer does not hold the message up.
    Self->ApplyMsg(Msg);
    std::lock_guard<std::mutex> Lock(Self->FObserverLock);
    if (Self->FObserver) Self->FObserver(Time, Msg);
}
