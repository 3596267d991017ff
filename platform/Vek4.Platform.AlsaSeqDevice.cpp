/*
 * Sends MIDI to a port that another program offers on the ALSA sequencer. ListPorts looks for
 * candidates through a short-lived client; Open creates a client with one port, subscribes the
 * chosen port to it and makes the encoder. Short messages then go through Output, which turns
 * bytes into a sequencer event, while system exclusive data is wrapped in an event directly.
 * Events are addressed to the subscribers of the own port, so the connection made in Open decides
 * where they arrive.
 */
#include "Vek4.Platform.AlsaSeqDevice.h"

#include <alsa/asoundlib.h>

#include <cerrno>
#include <cstdarg>

namespace {
// The library reports every failure on stderr by itself; a missing sequencer is a normal case
// here and is reported through the result codes instead.
void QuietAlsaErrors(const char *, int, const char *, int, const char *, ...) {}

// The initializer of a local static runs once even with concurrent callers, so the process-wide
// handler is installed a single time.
void SilenceAlsaOnce() {
    static const bool Done = [] {
        snd_lib_error_set_handler(&QuietAlsaErrors);
        return true;
    }();
    (void)Done;
}

// Expects a channel status, which ShortMsg has checked: 0xC5 (program change) gives 2, 0x95 (note
// on) gives 3.
int32_t MessageLength(uint8_t Status) {
    switch (Status & 0xF0) {
    case 0xC0:
    case 0xD0:
        return 2;
    default:
        return 3;
    }
}
} // namespace

std::vector<TKtAlsaSeqPort> TKtAlsaSeqDevice::ListPorts() {
    SilenceAlsaOnce();
    std::vector<TKtAlsaSeqPort> Ports;
    snd_seq_t *Seq = nullptr;
    if (snd_seq_open(&Seq, "default", SND_SEQ_OPEN_OUTPUT, 0) < 0) return Ports;
    const int Own = snd_seq_client_id(Seq);
    snd_seq_client_info_t *ClientInfo = nullptr;
    snd_seq_port_info_t *PortInfo = nullptr;
    snd_seq_client_info_malloc(&ClientInfo);
    snd_seq_port_info_malloc(&PortInfo);
    // Client -1, and port -1 below, place the query before the first entry; each call then steps
    // to the next until a negative result ends the loop.
    snd_seq_client_info_set_client(ClientInfo, -1);
    while (snd_seq_query_next_client(Seq, ClientInfo) >= 0) {
        const int Client = snd_seq_client_info_get_client(ClientInfo);
        if (Client == SND_SEQ_CLIENT_SYSTEM || Client == Own) continue;
        snd_seq_port_info_set_client(PortInfo, Client);
        snd_seq_port_info_set_port(PortInfo, -1);
        while (snd_seq_query_next_port(Seq, PortInfo) >= 0) {
            const unsigned Caps = snd_seq_port_info_get_capability(PortInfo);
            // WRITE accepts events and SUBS_WRITE accepts a subscription, which Open relies on, so
            // one of them alone is not enough.
            const unsigned Needed = SND_SEQ_PORT_CAP_WRITE | SND_SEQ_PORT_CAP_SUBS_WRITE;
            if ((Caps & Needed) != Needed || (Caps & SND_SEQ_PORT_CAP_NO_EXPORT) != 0) continue;
            TKtAlsaSeqPort P;
            P.Client = Client;
            P.Port = snd_seq_port_info_get_port(PortInfo);
            P.Name = QString::fromLocal8Bit(snd_seq_client_info_get_name(ClientInfo)) + QStringLiteral(": ") +
                     QString::fromLocal8Bit(snd_seq_port_info_get_name(PortInfo));
            Ports.push_back(P);
        }
    }
    snd_seq_port_info_free(PortInfo);
    snd_seq_client_info_free(ClientInfo);
    snd_seq_close(Seq);
    return Ports;
}

int32_t TKtAlsaSeqDevice::Open(const TKtAlsaSeqPort &Port, std::unique_ptr<TKtAlsaSeqDevice> &Device,
                               QString *AReason) {
    SilenceAlsaOnce();
    Device.reset();
    const auto Fail = [&](int32_t AResult, const QString &AWhat, int AErr) {
        if (AReason != nullptr)
            *AReason = AWhat + QStringLiteral("：") + QString::fromLocal8Bit(snd_strerror(AErr));
        return AResult;
    };
    // Dev owns whatever exists so far, so an early return releases it through the destructor, and
    // Device stays empty until all steps succeed.
    std::unique_ptr<TKtAlsaSeqDevice> Dev(new TKtAlsaSeqDevice());
    if (const int Err = snd_seq_open(&Dev->FSeq, "default", SND_SEQ_OPEN_OUTPUT, 0); Err < 0) {
        Dev->FSeq = nullptr;
        return Fail(MMSYSERR_NODRIVER, QStringLiteral("无法打开ALSA音序器"), Err);
    }
    snd_seq_set_client_name(Dev->FSeq, "Vekarn");
    Dev->FOwnPort = snd_seq_create_simple_port(
        Dev->FSeq, "Vekarn output", SND_SEQ_PORT_CAP_READ | SND_SEQ_PORT_CAP_SUBS_READ,
        SND_SEQ_PORT_TYPE_MIDI_GENERIC | SND_SEQ_PORT_TYPE_APPLICATION);
    if (Dev->FOwnPort < 0) return Fail(MMSYSERR_ERROR, QStringLiteral("无法建立ALSA端口"), Dev->FOwnPort);
    if (const int Err = snd_seq_connect_to(Dev->FSeq, Dev->FOwnPort, Port.Client, Port.Port); Err < 0)
        return Fail((Err == -EBUSY || Err == -EPERM) ? MMSYSERR_ALLOCATED : MMSYSERR_ERROR,
                    QStringLiteral("无法连接 %1").arg(Port.Name), Err);
    if (const int Err = snd_midi_event_new(256, &Dev->FEncoder); Err < 0)
        return Fail(MMSYSERR_NOMEM, QStringLiteral("内存不足"), Err);
    snd_midi_event_no_status(Dev->FEncoder, 1);
    Device = std::move(Dev);
    return MMSYSERR_NOERROR;
}

TKtAlsaSeqDevice::~TKtAlsaSeqDevice() {
    if (FEncoder != nullptr) snd_midi_event_free(FEncoder);
    if (FSeq != nullptr) {
        snd_seq_drain_output(FSeq);
        snd_seq_close(FSeq);
    }
}

int32_t TKtAlsaSeqDevice::Output(const uint8_t *Bytes, long Count) {
    snd_seq_event_t Event;
    snd_seq_ev_clear(&Event);
    // Drops any partial message left by an earlier failed encode.
    snd_midi_event_reset_encode(FEncoder);
    if (snd_midi_event_encode(FEncoder, Bytes, Count, &Event) < 0 || Event.type == SND_SEQ_EVENT_NONE)
        return MMSYSERR_INVALPARAM;
    snd_seq_ev_set_source(&Event, FOwnPort);
    snd_seq_ev_set_subs(&Event);
    // Direct means no queue: the event is delivered at once instead of at a scheduled time.
    snd_seq_ev_set_direct(&Event);
    return snd_seq_event_output_direct(FSeq, &Event) < 0 ? MMSYSERR_ERROR : MMSYSERR_NOERROR;
}

int32_t TKtAlsaSeqDevice::ShortMsg(uint32_t Msg) {
    const uint8_t Bytes[3] = {MidiShortMsg_Status(Msg), MidiShortMsg_Data1(Msg), MidiShortMsg_Data2(Msg)};
    if (Bytes[0] < 0x80 || Bytes[0] >= 0xF0) return MMSYSERR_INVALPARAM;
    return Output(Bytes, MessageLength(Bytes[0]));
}

int32_t TKtAlsaSeqDevice::LongMsg(const uint8_t *Data, int32_t Length) {
    if (Data == nullptr || Length < 2 || Data[0] != 0xF0) return MMSYSERR_INVALPARAM;
    snd_seq_event_t Event;
    snd_seq_ev_clear(&Event);
    // The event points at Data instead of copying it, so Data must stay valid until the direct
    // output below returns.
    snd_seq_ev_set_sysex(&Event, static_cast<unsigned>(Length), const_cast<uint8_t *>(Data));
    snd_seq_ev_set_source(&Event, FOwnPort);
    snd_seq_ev_set_subs(&Event);
    snd_seq_ev_set_direct(&Event);
    return snd_seq_event_output_direct(FSeq, &Event) < 0 ? MMSYSERR_ERROR : MMSYSERR_NOERROR;
}

void TKtAlsaSeqDevice::Reset() {
    for (uint8_t Channel = 0; Channel < 16; ++Channel) {
        // Controller 123 releases the notes, then 120 cuts whatever still sounds, such as long
        // release tails. Channel 9 gets status 0xB9.
        ShortMsg(MidiShortMsg_Pack(uint8_t(0xB0 | Channel), 123, 0));
        ShortMsg(MidiShortMsg_Pack(uint8_t(0xB0 | Channel), 120, 0));
    }
}
