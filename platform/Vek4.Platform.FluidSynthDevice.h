#pragma once
// The built-in synthesizer: FluidSynth with a General MIDI soundfont, playing through the sound
// system (or into a file, or rendered by the owner). Scheduled messages go through FluidSynth's
// sequencer, which runs on the synthesizer's own sample clock, so a message plays at its time
// however late the main thread hands it over, as long as it is handed over before that time.

#include "Vek4.Platform.MidiDevice.h"

#include <atomic>
#include <functional>
#include <mutex>

struct _fluid_hashtable_t;
struct _fluid_synth_t;
struct _fluid_audio_driver_t;
struct _fluid_sequencer_t;
struct _fluid_event_t;

class TKtFluidSynthDevice : public TKtMidiOutDevice {
public:
    // MMSYSERR_NOERROR with Device set, else: no soundfont file or one FluidSynth cannot load
    // (MMSYSERR_ERROR), no audio output (MMSYSERR_NODRIVER), no memory (MMSYSERR_NOMEM). On failure
    // AReason, when given, says in the user's words what went wrong, with FluidSynth's own last error.
    static int32_t Open(const TKtSynthSettings &Settings, std::unique_ptr<TKtFluidSynthDevice> &Device,
                        QString *AReason = nullptr);
    ~TKtFluidSynthDevice() override;

    int32_t ShortMsg(uint32_t Msg) override;
    int32_t LongMsg(const uint8_t *Data, int32_t Length) override;
    void Reset() override;
    bool CanSchedule() const override { return true; }
    int32_t ScheduleShortMsg(uint32_t Msg, double AtMs) override;
    void CancelScheduled() override;

    // The synthesizer's clock: milliseconds of sound produced since the device opened.
    uint32_t GetDeviceTick() const;
    // Renders Frames stereo frames when the device has no audio output ("none"); false otherwise.
    bool Render(float *Left, float *Right, int32_t Frames);
    // Called on the audio thread with the synthesizer's clock whenever a scheduled message is
    // played; for measurements.
    void SetDeliveryObserver(std::function<void(uint32_t Tick, uint32_t Msg)> AObserver);
    const QString &SoundFontPath() const { return FSoundFontPath; }
    const QString &AudioDriverName() const { return FAudioDriverName; }

private:
    TKtFluidSynthDevice() = default;
    static void SequencerCallback(unsigned int Time, _fluid_event_t *Event, _fluid_sequencer_t *Seq,
                                  void *Data);
    void ApplyMsg(uint32_t Msg);
    double Now() const;

    _fluid_hashtable_t *FSettings = nullptr;
    _fluid_synth_t *FSynth = nullptr;
    _fluid_sequencer_t *FSequencer = nullptr;
    _fluid_audio_driver_t *FDriver = nullptr;
    _fluid_event_t *FEvent = nullptr;
    short FSynthClient = -1;
    short FOwnClient = -1;
    TKtTimeSource FTimeSource;
    QString FSoundFontPath;
    QString FAudioDriverName;
    float FGain = 0.5f;
    // Device tick minus time-source milliseconds, fixed at the first message scheduled after a
    // cancel so that every message of one run keeps its distance to the others.
    bool FSynced = false;
    double FOffset = 0;
    double FMargin_ms = 0;
    std::mutex FObserverLock;
    std::function<void(uint32_t, uint32_t)> FObserver;
};
