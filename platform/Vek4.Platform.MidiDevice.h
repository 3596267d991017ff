#pragma once
// MIDI output devices. The player sends every sound through one open device: channel messages
// at once or, on devices with a clock of their own, at a given time; system-exclusive messages at
// once. A device provider counts the devices, describes them and opens one of them; the system
// provider offers the built-in synthesizer first and the ALSA sequencer's ports after it.
//
// Results are numbered as the player reports them to the user: 0 is success.

#include "Vek4.Platform.TimeSource.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

constexpr int32_t MMSYSERR_NOERROR = 0;
constexpr int32_t MMSYSERR_ERROR = 1;
constexpr int32_t MMSYSERR_BADDEVICEID = 2;
constexpr int32_t MMSYSERR_NOTENABLED = 3;
constexpr int32_t MMSYSERR_ALLOCATED = 4;
constexpr int32_t MMSYSERR_INVALHANDLE = 5;
constexpr int32_t MMSYSERR_NODRIVER = 6;
constexpr int32_t MMSYSERR_NOMEM = 7;
constexpr int32_t MMSYSERR_NOTSUPPORTED = 8;
constexpr int32_t MMSYSERR_INVALPARAM = 11;

// The device identifier of the default device.
constexpr int32_t MIDI_MAPPER = -1;

// Kinds of device, as the capability record numbers them.
constexpr uint16_t MOD_MIDIPORT = 1;
constexpr uint16_t MOD_SWSYNTH = 7;

struct TKtMidiOutCaps {
    QString Name;
    uint16_t Technology = MOD_MIDIPORT;
    uint16_t Voices = 0; // 0 for ports, which do not know
    uint16_t Notes = 0;
    uint16_t ChannelMask = 0xFFFF;
};

// A short message packed as status + 256 * data 1 + 65536 * data 2.
constexpr uint32_t MidiShortMsg_Pack(uint8_t Status, uint8_t Data1, uint8_t Data2) {
    return uint32_t(Status) | (uint32_t(Data1) << 8) | (uint32_t(Data2) << 16);
}
constexpr uint8_t MidiShortMsg_Status(uint32_t Msg) {
    return uint8_t(Msg & 0xFF);
}
constexpr uint8_t MidiShortMsg_Data1(uint32_t Msg) {
    return uint8_t((Msg >> 8) & 0xFF);
}
constexpr uint8_t MidiShortMsg_Data2(uint32_t Msg) {
    return uint8_t((Msg >> 16) & 0xFF);
}

// One open device; closing it is destroying it.
class TKtMidiOutDevice {
public:
    virtual ~TKtMidiOutDevice() = default;

    virtual int32_t ShortMsg(uint32_t Msg) = 0;
    // A complete system-exclusive message, F0 to F7.
    virtual int32_t LongMsg(const uint8_t *Data, int32_t Length) = 0;
    // Every sounding note ends and nothing scheduled remains.
    virtual void Reset() = 0;

    // Devices that can play a message at a later time of the shared time source (milliseconds
    // of TKtTimeSource). The others play a scheduled message at once.
    virtual bool CanSchedule() const { return false; }
    virtual int32_t ScheduleShortMsg(uint32_t Msg, double AtMs) { return ShortMsg(Msg); }
    // Drops every message scheduled and not yet played.
    virtual void CancelScheduled() {}
};

class TKtMidiDeviceProvider {
public:
    virtual ~TKtMidiDeviceProvider() = default;

    virtual int32_t GetDeviceCount() = 0;
    // DevID is 0 .. count - 1, or MIDI_MAPPER for the default device.
    virtual int32_t GetDeviceCaps(int32_t DevID, TKtMidiOutCaps &Caps) = 0;
    // On success Device holds the open device; on failure it is empty.
    virtual int32_t OpenDevice(int32_t DevID, std::unique_ptr<TKtMidiOutDevice> &Device) = 0;
    // Why the last OpenDevice failed, in the user's words; empty after a success or when not known.
    virtual QString GetLastOpenReason() const { return {}; }
};

// How the built-in synthesizer sounds and where it plays.
struct TKtSynthSettings {
    // Empty: the system's General MIDI soundfont (SoundFont_FindDefault).
    QString SoundFontPath;
    // Empty: the first sound system that opens (PipeWire, PulseAudio, ALSA). "none": no audio
    // output; the owner renders the sound itself. Any other name is FluidSynth's driver name;
    // "file" writes the sound to AudioFileName (raw 16-bit stereo when the name ends in ".raw").
    QString AudioDriver;
    QString AudioFileName;
    int32_t PeriodSize = 0; // frames per audio period; 0 keeps the driver's default
    double SampleRate = 44100.0;
    float Gain = 0.5f; // at master volume 127
    TKtTimeSource TimeSource;
};

// The first General MIDI soundfont of the system that exists; empty when there is none.
QString SoundFont_FindDefault();

// The built-in synthesizer (device 0, when a soundfont is there) and the ALSA sequencer's
// writable ports (the following devices). The default device is the synthesizer, or the first
// port when there is no soundfont.
class TKtSystemMidiDeviceProvider : public TKtMidiDeviceProvider {
public:
    explicit TKtSystemMidiDeviceProvider(const TKtSynthSettings &ASettings);
    ~TKtSystemMidiDeviceProvider() override;

    int32_t GetDeviceCount() override;
    int32_t GetDeviceCaps(int32_t DevID, TKtMidiOutCaps &Caps) override;
    int32_t OpenDevice(int32_t DevID, std::unique_ptr<TKtMidiOutDevice> &Device) override;
    QString GetLastOpenReason() const override { return FLastOpenReason; }

    const TKtSynthSettings &Settings() const { return FSettings; }

private:
    struct TDevice;
    void Enumerate();

    TKtSynthSettings FSettings;
    QString FLastOpenReason;
    bool FEnumerated = false;
    std::vector<TDevice> FDevices;
};
