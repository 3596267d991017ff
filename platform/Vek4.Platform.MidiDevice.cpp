/*
 * Presents the built-in synthesizer and the ALSA sequencer ports as one numbered list of MIDI
 * outputs. Enumerate builds the list on first use and later calls take it as it is, so a device
 * number keeps its meaning. The synthesizer comes first when its soundfont file exists, which also
 * makes it the choice for MIDI_MAPPER.
 */
#include "Vek4.Platform.MidiDevice.h"

#include "Vek4.Platform.AlsaSeqDevice.h"
#include "Vek4.Platform.FluidSynthDevice.h"

#include <QFileInfo>

QString SoundFont_FindDefault() {
    // The General MIDI alternative first, then the small soundfont the program depends on.
    const char *const Candidates[] = {
        "/usr/share/sounds/sf2/default-GM.sf2",
        "/usr/share/sounds/sf2/TimGM6mb.sf2",
        "/usr/share/sounds/sf2/FluidR3_GM.sf2",
    };
    for (const char *Path : Candidates) {
        const QFileInfo Info(QString::fromLatin1(Path));
        // The canonical path follows links, so the device name built in Enumerate shows the real
        // soundfont file.
        if (Info.exists() && Info.isFile()) return Info.canonicalFilePath();
    }
    return {};
}

struct TKtSystemMidiDeviceProvider::TDevice {
    TKtMidiOutCaps Caps;
    bool bSynth = false;
    TKtAlsaSeqPort Port;
};

TKtSystemMidiDeviceProvider::TKtSystemMidiDeviceProvider(const TKtSynthSettings &ASettings)
    : FSettings(ASettings) {}

TKtSystemMidiDeviceProvider::~TKtSystemMidiDeviceProvider() = default;

void TKtSystemMidiDeviceProvider::Enumerate() {
    if (FEnumerated) return;
    FEnumerated = true;
    const QString SoundFont =
        FSettings.SoundFontPath.isEmpty() ? SoundFont_FindDefault() : FSettings.SoundFontPath;
    // A configured path that is not a file leaves the synthesizer out; the default is not tried
    // instead. With a soundfont and two ports, the synthesizer is 0 and the ports are 1 and 2.
    if (!SoundFont.isEmpty() && QFileInfo(SoundFont).isFile()) {
        TDevice Synth;
        Synth.bSynth = true;
        Synth.Caps.Name = QStringLiteral("FluidSynth (%1)").arg(QFileInfo(SoundFont).fileName());
        Synth.Caps.Technology = MOD_SWSYNTH;
        Synth.Caps.Voices = 256;
        Synth.Caps.Notes = 256;
        FDevices.push_back(Synth);
    }
    for (const TKtAlsaSeqPort &Port : TKtAlsaSeqDevice::ListPorts()) {
        TDevice D;
        D.Caps.Name = Port.Name;
        D.Port = Port;
        FDevices.push_back(D);
    }
}

int32_t TKtSystemMidiDeviceProvider::GetDeviceCount() {
    Enumerate();
    return int32_t(FDevices.size());
}

int32_t TKtSystemMidiDeviceProvider::GetDeviceCaps(int32_t DevID, TKtMidiOutCaps &Caps) {
    Enumerate();
    // With an empty list the range test refuses every number, MIDI_MAPPER included, and Caps stays
    // untouched.
    if (DevID == MIDI_MAPPER && !FDevices.empty()) DevID = 0;
    if (DevID < 0 || DevID >= int32_t(FDevices.size())) return MMSYSERR_BADDEVICEID;
    Caps = FDevices[size_t(DevID)].Caps;
    return MMSYSERR_NOERROR;
}

int32_t TKtSystemMidiDeviceProvider::OpenDevice(int32_t DevID, std::unique_ptr<TKtMidiOutDevice> &Device) {
    // Whatever Device held is released before another is opened. The old reason is cleared too, so
    // a bad number returns with an empty one.
    Device.reset();
    FLastOpenReason.clear();
    Enumerate();
    if (DevID == MIDI_MAPPER && !FDevices.empty()) DevID = 0;
    if (DevID < 0 || DevID >= int32_t(FDevices.size())) return MMSYSERR_BADDEVICEID;
    const TDevice &D = FDevices[size_t(DevID)];
    if (D.bSynth) {
        std::unique_ptr<TKtFluidSynthDevice> Synth;
        const int32_t Result = TKtFluidSynthDevice::Open(FSettings, Synth, &FLastOpenReason);
        Device = std::move(Synth);
        return Result;
    }
    std::unique_ptr<TKtAlsaSeqDevice> Port;
    const int32_t Result = TKtAlsaSeqDevice::Open(D.Port, Port, &FLastOpenReason);
    Device = std::move(Port);
    return Result;
}
