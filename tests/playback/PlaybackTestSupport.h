#pragma once
// Shared pieces of the playback tests: a clock the test moves by hand, and a recording output.

#include "MidiOut.h"
#include "Vek4.Platform.RecordingMidiDevice.h"

#include <QStringList>

#include <memory>
#include <ostream>

// Readable failure messages for texts.
inline void PrintTo(const QString &S, std::ostream *Os) {
    *Os << '"' << S.toStdString() << '"';
}

struct FakeTime {
    double Now = 1000.0;
    TKtTimeSource Source() {
        return [this] { return Now; };
    }
};

// A MIDI output on one recording device, created without pauses, with its start-up messages
// already cleared from the record.
struct RecordedOutput {
    FakeTime Time;
    std::shared_ptr<TKtRecordingMidiDeviceProvider> Provider;
    std::unique_ptr<TMidiOut> Out;

    explicit RecordedOutput(bool bCanSchedule = false) {
        Provider = std::make_shared<TKtRecordingMidiDeviceProvider>(1, Time.Source());
        Provider->bCanSchedule = bCanSchedule;
        TMidiOutConfig Config;
        Config.Provider = Provider;
        Config.ModeResetPause_ms = 0;
        Config.TimeSource = Time.Source();
        Out = std::make_unique<TMidiOut>(Config);
        Provider->Record->Clear();
    }
    QStringList Sent() const { return Provider->Record->ShortMessages(); }
    QStringList Lines() const { return Provider->Record->ToTextLines(); }
};

// "B0 07 6E"
inline QString Msg(int Status, int D1, int D2) {
    return QStringLiteral("%1 %2 %3")
        .arg(Status, 2, 16, QLatin1Char('0'))
        .arg(D1, 2, 16, QLatin1Char('0'))
        .arg(D2, 2, 16, QLatin1Char('0'))
        .toUpper();
}
