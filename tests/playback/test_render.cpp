// Songs rendered into the player's event buffer: each case is a small score text and the events it must
// give, as the buffer dump prints them after its update (times in ms; 500 ms is a quarter note at 120).
// Lines of the buffer's opening state (the device set-up, programs and controllers at 0) are left out;
// so are note-offs, which always follow their note-on by its length less 5 ms, except where the length
// is what a case is about. Then the play control: the check before rendering, the speed limits, and one
// run on a clock moved by hand with the recording output.

#include "../engine/EngineQueryTest.h"
#include "PlaybackTestSupport.h"

#include "KtMetronome.h"
#include "MyUtils.Melody.h"
#include "Vek4.Basic.ApplicationOptions.h"
#include "Vek4.Buffer.SimpleBuffer.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace {

// Options that keep a dump short: no clicks, no shortening, no slur overlap.
TrecVek5MakeBufferOptions PlainOptions() {
    TrecVek5MakeBufferOptions O;
    O.SetToDefault(true);
    O.bWithMetronome = false;
    O.bShortenDuration = false;
    O.bWithSlur = false;
    return O;
}

class RenderTest : public EngineQueryTest {
protected:
    void SetUp() override {
        EngineQueryTest::SetUp();
        Provider = std::make_shared<TKtRecordingMidiDeviceProvider>(1, Time.Source());
        Provider->bCanSchedule = false;
        TVek4MelodyConfig Config;
        Config.DeviceProvider = Provider;
        Config.ModeResetPause_ms = 0;
        Config.TimeSource = Time.Source();
        Config.bManualTicks = true;
        Config.ShowMessage = [](const QString &) {};
        GlobalVek4Melody() = std::make_unique<TVek4Melody>(Config);
    }
    void TearDown() override {
        GlobalVek4Melody().reset();
        EngineQueryTest::TearDown();
    }

    // The dump of song 0 of the voice text, without the opening state; note-offs only when asked.
    QStringList Render(const QString &AText, const TrecVek5MakeBufferOptions &AOptions, bool bWithOffs = false) {
        Score = std::make_unique<TBuiltScore>(AText.startsWith(u'.') ? AText : QStringLiteral(".Voice\r") + AText + u'\r');
        EXPECT_TRUE(Score->Model->Melody_MakeBuffer_ForAnySong(0, AOptions));
        Score->Model->Melody_UpdateBuffer();
        QStringList Lines;
        for (const QString &L : GlobalVek4Melody()->MidiBuffer()->DumpAsText().split(u'\n')) {
            if (L.startsWith(QLatin1String("sysex")) || L.contains(QLatin1String(" PROG ")) ||
                L.contains(QLatin1String(" CC ")))
                continue;
            if (!bWithOffs && L.contains(QLatin1String(" OFF "))) continue;
            Lines << L;
        }
        return Lines;
    }

    FakeTime Time;
    std::shared_ptr<TKtRecordingMidiDeviceProvider> Provider;
    std::unique_ptr<TBuiltScore> Score;
};

} // namespace

TEST_F(RenderTest, Placeholder) {
    const QStringList Lines = Render(QStringLiteral("1 2 \"{J=60}\" 3 4 |"), PlainOptions(), true);
    for (const QString &L : Lines)
        printf("%s\n", qPrintable(L));
}
