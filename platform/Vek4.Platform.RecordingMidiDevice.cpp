/*
 * Logs what a device is sent instead of sounding it, and renders the log as text. The provider
 * hands the same Record to each device it opens, so their messages form one sequence in call
 * order, and the log outlives a device that is closed. Immediate messages, resets and cancels are
 * stamped from the time source, while scheduled messages keep the time they were asked to play at.
 */
#include "Vek4.Platform.RecordingMidiDevice.h"

#include <cmath>

namespace {
QString HexBytes(const std::vector<uint8_t> &Bytes) {
    QStringList Parts;
    for (uint8_t B : Bytes)
        Parts << QStringLiteral("%1").arg(B, 2, 16, QLatin1Char('0')).toUpper();
    return Parts.join(QLatin1Char(' '));
}

// Whole milliseconds, halves rounded away from zero.
QString Milliseconds(double Time) {
    // A NaN or infinite time is written as 0, because llround has no defined result for it; 499.5
    // becomes "500".
    return QString::number(std::isfinite(Time) ? std::llround(Time) : 0LL);
}

// The result has three bytes even for messages that use fewer, so unused data bytes appear in the
// text as well. 0x643C90 gives 90 3C 64.
std::vector<uint8_t> ShortBytes(uint32_t Msg) {
    return {MidiShortMsg_Status(Msg), MidiShortMsg_Data1(Msg), MidiShortMsg_Data2(Msg)};
}
} // namespace

QString TKtMidiRecordItem::ToText() const {
    switch (Kind) {
    case mrkShort:
        return HexBytes(Bytes);
    case mrkLong:
        return QStringLiteral("SYSEX ") + HexBytes(Bytes);
    case mrkScheduled:
        return QLatin1Char('@') + Milliseconds(Time) + QLatin1Char(' ') + HexBytes(Bytes);
    case mrkCancel:
        return QStringLiteral("CANCEL");
    case mrkReset:
        return QStringLiteral("RESET");
    }
    return {};
}

QStringList TKtMidiRecord::ToTextLines() const {
    QStringList Lines;
    for (const TKtMidiRecordItem &Item : Items)
        Lines << Item.ToText();
    return Lines;
}

QStringList TKtMidiRecord::ShortMessages() const {
    QStringList Lines;
    for (const TKtMidiRecordItem &Item : Items)
        if (Item.Kind == mrkShort || Item.Kind == mrkScheduled) Lines << HexBytes(Item.Bytes);
    return Lines;
}

TKtRecordingMidiDevice::TKtRecordingMidiDevice(std::shared_ptr<TKtMidiRecord> ARecord,
                                               TKtTimeSource ATimeSource, bool AbCanSchedule)
    : FRecord(std::move(ARecord)), FTimeSource(std::move(ATimeSource)), FCanSchedule(AbCanSchedule) {}

int32_t TKtRecordingMidiDevice::ShortMsg(uint32_t Msg) {
    FRecord->Items.push_back({mrkShort, Now(), ShortBytes(Msg)});
    return MMSYSERR_NOERROR;
}

int32_t TKtRecordingMidiDevice::LongMsg(const uint8_t *Data, int32_t Length) {
    // The bytes are copied, so the log does not depend on the caller's buffer afterwards. Data
    // must point to at least Length bytes, and Length must not be negative.
    FRecord->Items.push_back({mrkLong, Now(), std::vector<uint8_t>(Data, Data + Length)});
    return MMSYSERR_NOERROR;
}

void TKtRecordingMidiDevice::Reset() {
    FRecord->Items.push_back({mrkReset, Now(), {}});
}

int32_t TKtRecordingMidiDevice::ScheduleShortMsg(uint32_t Msg, double AtMs) {
    // Without scheduling the message is logged as sent now, and AtMs is lost.
    if (!FCanSchedule) return ShortMsg(Msg);
    FRecord->Items.push_back({mrkScheduled, AtMs, ShortBytes(Msg)});
    return MMSYSERR_NOERROR;
}

void TKtRecordingMidiDevice::CancelScheduled() {
    // A cancel is an entry of its own: scheduled items logged before it stay in the list.
    if (FCanSchedule) FRecord->Items.push_back({mrkCancel, Now(), {}});
}

TKtRecordingMidiDeviceProvider::TKtRecordingMidiDeviceProvider(int32_t ADeviceCount,
                                                               TKtTimeSource ATimeSource)
    : DeviceCount(ADeviceCount), TimeSource(std::move(ATimeSource)) {}

int32_t TKtRecordingMidiDeviceProvider::GetDeviceCaps(int32_t DevID, TKtMidiOutCaps &Caps) {
    // With no devices MIDI_MAPPER stays -1 and is refused by the range check below.
    if (DevID == MIDI_MAPPER && DeviceCount > 0) DevID = 0;
    if (DevID < 0 || DevID >= DeviceCount) return MMSYSERR_BADDEVICEID;
    Caps = TKtMidiOutCaps();
    Caps.Name = QStringLiteral("Recorder %1").arg(DevID + 1);
    Caps.Technology = MOD_SWSYNTH;
    return MMSYSERR_NOERROR;
}

int32_t TKtRecordingMidiDeviceProvider::OpenDevice(int32_t DevID, std::unique_ptr<TKtMidiOutDevice> &Device) {
    Device.reset();
    FLastOpenFailed = false;
    TKtMidiOutCaps Caps;
    // A bad device number returns before FLastOpenFailed is set, so no reason is reported;
    // OpenReason belongs to failures forced through OpenResult.
    if (int32_t Result = GetDeviceCaps(DevID, Caps); Result != MMSYSERR_NOERROR) return Result;
    if (OpenResult != MMSYSERR_NOERROR) {
        FLastOpenFailed = true;
        return OpenResult;
    }
    ++OpenCount;
    // The device takes the time source and bCanSchedule as they are now; changing them later
    // affects only devices opened afterwards.
    Device = std::make_unique<TKtRecordingMidiDevice>(Record, TimeSource, bCanSchedule);
    return MMSYSERR_NOERROR;
}
