// Speed entry: the recorder's conversion of a ten-minute recording (2,400 taps a quarter note apart at 240
// beats a minute, 3,000 melody notes) to score text, and a key of the numeric block pressed in the
// speed-entry window to the note-on on the recording MIDI device, with the 40-page song open in the main
// window behind it (the window's piano, the recorder's event and the device's message).
#include "BenchWindow.h"
#include "KtMetronome.h"
#include "MyUtils.Melody.h"
#include "MyUtils.MidiRecorder.h"
#include "Vek4.Platform.RecordingMidiDevice.h"
#include "frmSpeedEntryByPlay.h"

#include <QCheckBox>
#include <QKeyEvent>

#include <benchmark/benchmark.h>

namespace {

TrecMidiRecordEventBuffer TenMinuteRecording() {
    TrecMidiRecordEventBuffer R;
    R.SetToDefault();
    R.InitMeter_FenZi = 4;
    R.InitMeter_FenMu = 4;
    constexpr int32_t Taps = 2400, Notes = 3000;
    constexpr float TapGap = 250, NoteGap = Taps * TapGap / Notes;
    int32_t Tap = 0, Note = 0;
    // In time order: each tap before the notes that start with it.
    while (Tap < Taps || Note < Notes) {
        const float TapTime = Tap * TapGap, NoteTime = Note * NoteGap;
        if (Tap < Taps && (Note >= Notes || TapTime <= NoteTime)) {
            R.AddEvent_ManualTap(TapTime);
            ++Tap;
        } else {
            const int32_t Pitch = 60 + (Note * 7) % 13;
            R.AddEvent_NoteOn(NoteTime, 0, 0, Pitch, 100);
            R.AddEvent_NoteOff(NoteTime + NoteGap / 2, 0, 0, Pitch);
            ++Note;
        }
    }
    R.AddEvent_End(Taps * TapGap, 0);
    return R;
}

void SpeedEntry_ProcessTenMinutes(benchmark::State &state) {
    const TrecMidiRecordEventBuffer Recording = TenMinuteRecording();
    qsizetype Length = 0;
    for (auto _ : state) {
        state.PauseTiming();
        TrecMidiRecordEventBuffer R = Recording;
        state.ResumeTiming();
        R.Process();
        const QString Text = R.NoteArray_ToString();
        Length = Text.size();
        benchmark::DoNotOptimize(Length);
    }
    state.counters["text_chars"] = double(Length);
}
BENCHMARK(SpeedEntry_ProcessTenMinutes)->Unit(benchmark::kMillisecond);

void SpeedEntry_KeyToNoteOn(benchmark::State &state) {
    // Before the song is built: building it would otherwise make a gui application the window cannot use.
    Bench_EnsureWidgetApplication();
    TBenchWindow Window(Bench_SongOfPages(40));
    auto Provider = std::make_shared<TKtRecordingMidiDeviceProvider>(1);
    TVek4MelodyConfig Config;
    Config.DeviceProvider = Provider;
    Config.ModeResetPause_ms = 0;
    GlobalVek4Melody() = std::make_unique<TVek4Melody>(Config);
    {
        TVek4FormSpeedEntryByPlay Form;
        TrecVek4Info_SpeedEntryByPlay Info;
        Info.SetToDefault();
        HMI_FillDialog(Form, Info);
        Form.cbSound->setChecked(true);
        Form.FormActivate();
        Form.StartRecord();
        int64_t Sent = 0;
        for (auto _ : state) {
            QKeyEvent Press(QEvent::KeyPress, Qt::Key_1, Qt::KeypadModifier);
            QCoreApplication::sendEvent(&Form, &Press);
            state.PauseTiming();
            QKeyEvent Release(QEvent::KeyRelease, Qt::Key_1, Qt::KeypadModifier);
            QCoreApplication::sendEvent(&Form, &Release);
            Sent += 2;
            state.ResumeTiming();
        }
        Form.StopRecord();
        if (Provider->Record->ShortMessages().size() < Sent)
            state.SkipWithError("a note did not reach the device");
    }
    GlobalMetronome().reset();
    GlobalVek4Melody().reset();
}
BENCHMARK(SpeedEntry_KeyToNoteOn)->Unit(benchmark::kMicrosecond);

} // namespace
