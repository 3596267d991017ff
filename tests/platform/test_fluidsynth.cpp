// The built-in synthesizer: notes it renders are not silent, scheduled notes start at their time
// on its sample clock, and it fails with a result (never a crash) when it cannot sound.
#include "Vek4.Platform.FluidSynthDevice.h"

#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {
// Root mean square of the samples from From up to, but not including, To. Indexes past the end are
// skipped while the divisor stays To - From, so they count as silence. An empty range gives 0
// instead of a division by zero.
double Rms(const std::vector<float> &Samples, size_t From, size_t To) {
    double Sum = 0;
    for (size_t I = From; I < To && I < Samples.size(); ++I)
        Sum += double(Samples[I]) * Samples[I];
    return To > From ? std::sqrt(Sum / double(To - From)) : 0.0;
}

// The small soundfont loads fastest; any General MIDI one does.
QString TestSoundFont() {
    // When the small font is absent the default one is taken. With none at all the path is empty,
    // and the tests that need sound skip themselves or stop early.
    const QString Small = QStringLiteral("/usr/share/sounds/sf2/TimGM6mb.sf2");
    return QFile::exists(Small) ? Small : SoundFont_FindDefault();
}

TKtSynthSettings Settings(const QString &Driver) {
    TKtSynthSettings S;
    S.SoundFontPath = TestSoundFont();
    S.AudioDriver = Driver;
    // The sample clock test renders in steps of the same 64 frames.
    S.PeriodSize = 64;
    return S;
}
} // namespace

TEST(FluidSynth, RendersThroughTheFileDriver) {
    if (TestSoundFont().isEmpty()) GTEST_SKIP() << "no General MIDI soundfont installed";
    QTemporaryDir Dir;
    ASSERT_TRUE(Dir.isValid());
    TKtSynthSettings S = Settings(QStringLiteral("file"));
    S.AudioFileName = Dir.filePath(QStringLiteral("out.raw"));
    {
        std::unique_ptr<TKtFluidSynthDevice> Device;
        ASSERT_EQ(TKtFluidSynthDevice::Open(S, Device), MMSYSERR_NOERROR);
        Device->ShortMsg(MidiShortMsg_Pack(0xC0, 0, 0));
        Device->ShortMsg(MidiShortMsg_Pack(0x90, 60, 110));
        Device->ScheduleShortMsg(MidiShortMsg_Pack(0x90, 64, 110), TimeSource_SystemNow() + 50);
        // The test waits in real time because this device runs on the system clock. 400 ms leave
        // ample room above the 100 ms asked for below, also on a slow machine.
        QThread::msleep(400);
        EXPECT_GT(Device->GetDeviceTick(), 100u);
    } // closing flushes the file
    QFile File(S.AudioFileName);
    ASSERT_TRUE(File.open(QIODevice::ReadOnly));
    const QByteArray Raw = File.readAll();
    ASSERT_GT(Raw.size(), 4 * 4410); // at least 100 ms of 16-bit stereo
    std::vector<float> Samples(size_t(Raw.size() / 2));
    // The low byte comes first. Going through uint8_t keeps a byte above 0x7F from being
    // sign-extended before the two are joined: 00 FF gives 0xFF00, which as int16_t is -256.
    for (size_t I = 0; I < Samples.size(); ++I)
        Samples[I] =
            float(int16_t(uint16_t(uint8_t(Raw[int(2 * I)])) | uint16_t(uint8_t(Raw[int(2 * I + 1)]) << 8)));
    // The samples are on the 16-bit scale, where 100 lies about 50 dB below full level. Left and
    // right are measured together, as they alternate in the file.
    EXPECT_GT(Rms(Samples, 0, Samples.size()), 100.0);
}

TEST(FluidSynth, ScheduledNotesStartAtTheirTimeOnTheSampleClock) {
    if (TestSoundFont().isEmpty()) GTEST_SKIP() << "no General MIDI soundfont installed";
    double Now = 0;
    TKtSynthSettings S = Settings(QStringLiteral("none"));
    // This clock stays at 0, so time can advance only by the frames rendered. Now is declared
    // before the device because the lambda refers to it and must not outlive it.
    S.TimeSource = [&Now] { return Now; };
    std::unique_ptr<TKtFluidSynthDevice> Device;
    ASSERT_EQ(TKtFluidSynthDevice::Open(S, Device), MMSYSERR_NOERROR);
    std::vector<uint32_t> Delivered;
    Device->SetDeliveryObserver([&](uint32_t Tick, uint32_t) { Delivered.push_back(Tick); });
    Device->ScheduleShortMsg(MidiShortMsg_Pack(0x90, 60, 110), 100);
    Device->ScheduleShortMsg(MidiShortMsg_Pack(0x80, 60, 64), 300);

    const int32_t Frames = 44100 / 2; // 500 ms
    std::vector<float> Left(static_cast<size_t>(Frames)), Right(static_cast<size_t>(Frames));
    // 22050 frames are 344 steps of 64 and a rest of 34. std::min shortens the last step so that
    // Render does not write past the buffers.
    for (int32_t Done = 0; Done < Frames; Done += 64)
        ASSERT_TRUE(Device->Render(Left.data() + Done, Right.data() + Done, std::min(64, Frames - Done)));
    ASSERT_EQ(Delivered.size(), 2u);
    // 100 ms is frame 4410, which lies inside the step from 4352 to 4415. The reported time must
    // still be the scheduled one, not the start of that step.
    EXPECT_EQ(Delivered[0], 100u);
    EXPECT_EQ(Delivered[1], 300u);
    EXPECT_LT(Rms(Left, 0, 4410), 1e-4);    // 0 .. 100 ms: silence
    EXPECT_GT(Rms(Left, 4410, 8820), 1e-3); // 100 .. 200 ms: the note
    Device->CancelScheduled();
}

TEST(FluidSynth, FailsWithAResultWhenItCannotSound) {
    std::unique_ptr<TKtFluidSynthDevice> Device;
    TKtSynthSettings NoFont = Settings(QStringLiteral("none"));
    NoFont.SoundFontPath = QStringLiteral("/nonexistent/font.sf2");
    EXPECT_EQ(TKtFluidSynthDevice::Open(NoFont, Device), MMSYSERR_ERROR);
    EXPECT_EQ(Device, nullptr);
    // The second failure needs a font that loads; without one it could not be told from the first.
    if (TestSoundFont().isEmpty()) return;
    EXPECT_EQ(TKtFluidSynthDevice::Open(Settings(QStringLiteral("no-such-driver")), Device),
              MMSYSERR_NODRIVER);
    // After a failed open the out parameter stays null, so a caller can test the pointer as well
    // as the result.
    EXPECT_EQ(Device, nullptr);
}
