#pragma once
// A MIDI output device that keeps every message with its time instead of sounding it: what the
// player sent, in order, readable as text. It can schedule, so the player's look-ahead path is
// recorded with the times it asked for.

#include "Vek4.Platform.MidiDevice.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

enum TKtMidiRecordKind : uint8_t { mrkShort, mrkLong, mrkScheduled, mrkCancel, mrkReset };

struct TKtMidiRecordItem {
    TKtMidiRecordKind Kind = mrkShort;
    double Time = 0; // when it was sent; for mrkScheduled the time it is to play at
    std::vector<uint8_t> Bytes;

    // "90 3C 64"; scheduled messages "@500 90 3C 64"; "SYSEX F0 .. F7"; "CANCEL"; "RESET".
    QString ToText() const;
};

// The log that every device of one recording provider appends to.
struct TKtMidiRecord {
    std::vector<TKtMidiRecordItem> Items;

    void Clear() { Items.clear(); }
    QStringList ToTextLines() const;
    // The short messages only (sent or scheduled), as "90 3C 64" without times.
    QStringList ShortMessages() const;
};

class TKtRecordingMidiDevice : public TKtMidiOutDevice {
public:
    TKtRecordingMidiDevice(std::shared_ptr<TKtMidiRecord> ARecord, TKtTimeSource ATimeSource,
                           bool AbCanSchedule);

    int32_t ShortMsg(uint32_t Msg) override;
    int32_t LongMsg(const uint8_t *Data, int32_t Length) override;
    void Reset() override;
    bool CanSchedule() const override { return FCanSchedule; }
    int32_t ScheduleShortMsg(uint32_t Msg, double AtMs) override;
    void CancelScheduled() override;

private:
    double Now() const { return FTimeSource ? FTimeSource() : 0.0; }

    std::shared_ptr<TKtMidiRecord> FRecord;
    TKtTimeSource FTimeSource;
    bool FCanSchedule;
};

// DeviceCount recording devices named "Recorder 1", "Recorder 2", ...; OpenResult other than 0
// makes every open fail with that result, and OpenReason is then the reason it gives.
class TKtRecordingMidiDeviceProvider : public TKtMidiDeviceProvider {
public:
    explicit TKtRecordingMidiDeviceProvider(int32_t ADeviceCount = 1, TKtTimeSource ATimeSource = {});

    int32_t GetDeviceCount() override { return DeviceCount; }
    int32_t GetDeviceCaps(int32_t DevID, TKtMidiOutCaps &Caps) override;
    int32_t OpenDevice(int32_t DevID, std::unique_ptr<TKtMidiOutDevice> &Device) override;
    QString GetLastOpenReason() const override { return FLastOpenFailed ? OpenReason : QString(); }

    int32_t DeviceCount;
    int32_t OpenResult = MMSYSERR_NOERROR;
    QString OpenReason;
    bool bCanSchedule = true;
    int32_t OpenCount = 0;
    TKtTimeSource TimeSource;
    std::shared_ptr<TKtMidiRecord> Record = std::make_shared<TKtMidiRecord>();

private:
    bool FLastOpenFailed = false;
};
