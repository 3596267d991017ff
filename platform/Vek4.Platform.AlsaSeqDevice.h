#pragma once
// Output to a port of the ALSA sequencer: an external or software synthesizer that another
// program provides. Messages go out at once; this device does not schedule.

#include "Vek4.Platform.MidiDevice.h"

#include <QString>

#include <vector>

struct _snd_seq;
struct snd_midi_event;

struct TKtAlsaSeqPort {
    int Client = -1;
    int Port = -1;
    QString Name; // "client name: port name"
};

class TKtAlsaSeqDevice : public TKtMidiOutDevice {
public:
    // The writable ports other programs offer; empty when there is no sequencer.
    static std::vector<TKtAlsaSeqPort> ListPorts();
    // MMSYSERR_NODRIVER without a sequencer, MMSYSERR_ALLOCATED when the port refuses the
    // connection as busy or not permitted, MMSYSERR_ERROR for any other failure. On failure AReason,
    // when given, says what went wrong with ALSA's own words for it.
    static int32_t Open(const TKtAlsaSeqPort &Port, std::unique_ptr<TKtAlsaSeqDevice> &Device,
                        QString *AReason = nullptr);
    ~TKtAlsaSeqDevice() override;

    int32_t ShortMsg(uint32_t Msg) override;
    int32_t LongMsg(const uint8_t *Data, int32_t Length) override;
    void Reset() override;

private:
    TKtAlsaSeqDevice() = default;
    int32_t Output(const uint8_t *Bytes, long Count);

    _snd_seq *FSeq = nullptr;
    snd_midi_event *FEncoder = nullptr;
    int FOwnPort = -1;
};
