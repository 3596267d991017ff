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
#include "Vek4.Basic.DocOptions.h"
#include "Vek4.Buffer.ScoreViewPort.h"
#include "Vek4.Buffer.SimpleBuffer.h"

#include <QCoreApplication>
#include <QFile>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <tuple>
#include <utility>
#include <vector>

namespace {

// Options that keep a dump short: no clicks, no shortening, no slur overlap.
TrecVek5MakeBufferOptions PlainOptions() {
    // SetToDefault overwrites the options, so it has to run before the three fields are switched
    // off. A case that needs clicks or shortening turns them on again in its own function.
    TrecVek5MakeBufferOptions O;
    O.SetToDefault(true);
    O.bWithMetronome = false;
    O.bShortenDuration = false;
    O.bWithSlur = false;
    return O;
}

// Gives each test a global TVek4Melody of its own. The provider records what would be sent, and
// the clock moves only when a test changes Time.Now and calls DoTick, so playback gives the same
// times on each run.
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
        // Released while Time still exists, because the melody was given its time source, and
        // before the base class takes down what it set up.
        GlobalVek4Melody().reset();
        EngineQueryTest::TearDown();
    }

    // The dump of song 0 of the voice text, without the opening state; note-offs only when asked.
    QStringList Render(const QString &AText, const TrecVek5MakeBufferOptions &AOptions,
                       bool bWithOffs = false) {
        // A text that begins with a dot brings its own sections, such as .Attachments; a bare one
        // is wrapped as a .Voice section. Score keeps the model until the next Render replaces it.
        Score = std::make_unique<TBuiltScore>(
            AText.startsWith(u'.') ? AText : QStringLiteral(".Voice\r") + AText + u'\r');
        EXPECT_TRUE(Score->Model->Melody_MakeBuffer_ForAnySong(0, AOptions));
        Score->Model->Melody_UpdateBuffer();
        QStringList Lines;
        for (const QString &L : GlobalVek4Melody()->MidiBuffer()->DumpAsText().split(u'\n')) {
            // The space before 0.00 matters: without it 500.00 and 1000.00 would match too, and a
            // program change in mid-song, such as the accompaniment's at 1000, would vanish from
            // the dump. Notes and meta lines at 0 stay, being neither PROG nor CC.
            const bool bOpening = L.contains(QLatin1String(" 0.00 ")) &&
                                  (L.contains(QLatin1String(" PROG ")) || L.contains(QLatin1String(" CC ")));
            if (L.startsWith(QLatin1String("sysex")) || bOpening) continue;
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

// One line per dump line of a raw text.
QStringList Lines(const char *AText) {
    // The raw strings start with a line break; without the trimming the first expected line would
    // be empty.
    return QString::fromUtf8(AText).trimmed().split(u'\n');
}

// One golden case. Expected is compared as a whole, so the order counts too: meta lines first,
// then channel by channel, by time within each.
struct TRenderCase {
    const char *Name;
    QString Text;
    std::function<void(TrecVek5MakeBufferOptions &)> Options;
    // Set where lengths matter. A plain quarter at 120 ends at 495; with an accent it ends at 245,
    // half its 500 ms less the same 5, while an accented half note keeps its length.
    // bShortenDuration turns 995 into 945 at tempo 60.
    bool bWithOffs;
    // r is the symbol's position in the score, with barlines, line ends and quoted texts counted:
    // in "5 | 1" the second note has r=2. A dash adds its number times 65536, so the first dash
    // after symbol 3 gives 65536 + 3 = 65539. Clicks, the later notes of a trill and the temporary
    // voice have -2, no position.
    QStringList Expected;
};

// A tied or dashed note is struck once. Where it is held on, the buffer gets note 1 with velocity
// 1, the same mark as a rest, so that the position still moves. In the tie over a barline 67
// starts at 1500, the mark with r=5 follows at 2000, and both end at 2495.
std::vector<TRenderCase> RenderCases() {
    // For cases whose result comes from the score alone, such as the ritardando. From the marked
    // note on, each eighth has 0.92 times the tempo before it: 120 becomes 110.40, an eighth then
    // lasts 30000 / 110.4 = 271.74 ms, and the next step, 101.57, stands at 2771.74. The following
    // quarter comes two steps on, at 3067.11 and not at 3000.
    const auto Plain = [](TrecVek5MakeBufferOptions &) {};
    // The first beat clicks as note 77 at velocity 127, the others as 76 at 102. A pickup fills
    // the end of its measure, so in 4/4 a single beat starts at 3 * 500 = 1500 and the clicks
    // count the three beats before it. In a ritardando the clicks move with the notes, the fourth
    // to 1567.11.
    const auto Clicks = [](TrecVek5MakeBufferOptions &O) { O.bWithMetronome = true; };
    // Grace notes take their time from the main note: two last 125 ms each and push 67 to 250,
    // three last 62.5 each and push it 187.5 past its beat, and five are left out, so 69 starts on
    // the beat at 1000. The trill changes about every 80 ms; its times fit 480ths of the 1000 ms
    // quarter, 38 for 79.17 and 77 for 160.42, and its last note runs from 800 to the end.
    return {
        {"tempo change", QStringLiteral("1 2 \"{J=60}\" 3 4 |"), Plain, true, Lines(R"(
meta 0.00 TEMPO 120.00
meta 0.00 KEY 0
meta 0.00 TACT 4/4
meta 1000.00 TEMPO 60.00
meta 1000.00 TEMPO 60.00
meta 1000.00 TACT 4/4
meta 1000.00 KEY 0
ch0 0.00 ON 60 100 r=0
ch0 495.00 OFF 60
ch0 500.00 ON 62 100 r=1
ch0 995.00 OFF 62
ch0 1000.00 ON 64 100 r=3
ch0 1995.00 OFF 64
ch0 2000.00 ON 65 100 r=4
ch0 2995.00 OFF 65
ch1 1000.00 PROG 0
ch2 1000.00 PROG 0
ch3 1000.00 PROG 0
ch4 1000.00 PROG 0
ch5 1000.00 PROG 0
ch6 1000.00 PROG 0
ch7 1000.00 PROG 0
ch8 1000.00 PROG 0)")},
        {"pickup", QStringLiteral("5 | 1 2 3 4 |"), Clicks, false, Lines(R"(
meta 0.00 TEMPO 120.00
meta 0.00 KEY 0
meta 0.00 TACT 4/4
ch0 1500.00 ON 67 100 r=0
ch0 2000.00 ON 60 100 r=2
ch0 2500.00 ON 62 100 r=3
ch0 3000.00 ON 64 100 r=4
ch0 3500.00 ON 65 100 r=5
ch1 1500.00 PROG 0
ch2 1500.00 PROG 0
ch3 1500.00 PROG 0
ch4 1500.00 PROG 0
ch5 1500.00 PROG 0
ch6 1500.00 PROG 0
ch7 1500.00 PROG 0
ch8 1500.00 PROG 0
ch9 0.00 ON 77 127 r=-2
ch9 500.00 ON 76 102 r=-2
ch9 1000.00 ON 76 102 r=-2
ch9 1500.00 ON 76 102 r=-2
ch9 2000.00 ON 77 127 r=-2
ch9 2500.00 ON 76 102 r=-2
ch9 3000.00 ON 76 102 r=-2
ch9 3500.00 ON 76 102 r=-2)")},
        {"tie over a barline", QStringLiteral("1 2 3 (5 | 5) 6 7 1 |"), Plain, true, Lines(R"(
meta 0.00 TEMPO 120.00
meta 0.00 KEY 0
meta 0.00 TACT 4/4
ch0 0.00 ON 60 100 r=0
ch0 495.00 OFF 60
ch0 500.00 ON 62 100 r=1
ch0 995.00 OFF 62
ch0 1000.00 ON 64 100 r=2
ch0 1495.00 OFF 64
ch0 1500.00 ON 67 100 r=3
ch0 2000.00 ON 1 1 r=5
ch0 2495.00 OFF 67
ch0 2495.00 OFF 1
ch0 2500.00 ON 69 100 r=6
ch0 2995.00 OFF 69
ch0 3000.00 ON 71 100 r=7
ch0 3495.00 OFF 71
ch0 3500.00 ON 60 100 r=8
ch0 3995.00 OFF 60)")},
        {"tie over a line end", QStringLiteral("1 2 3 (5 $\r5) 6 7 1 |"), Plain, true, Lines(R"(
meta 0.00 TEMPO 120.00
meta 0.00 KEY 0
meta 0.00 TACT 4/4
ch0 0.00 ON 60 100 r=0
ch0 495.00 OFF 60
ch0 500.00 ON 62 100 r=1
ch0 995.00 OFF 62
ch0 1000.00 ON 64 100 r=2
ch0 1495.00 OFF 64
ch0 1500.00 ON 67 100 r=3
ch0 2000.00 ON 1 1 r=5
ch0 2495.00 OFF 67
ch0 2495.00 OFF 1
ch0 2500.00 ON 69 100 r=6
ch0 2995.00 OFF 69
ch0 3000.00 ON 71 100 r=7
ch0 3495.00 OFF 71
ch0 3500.00 ON 60 100 r=8
ch0 3995.00 OFF 60)")},
        {"grace notes 2 3 5", QStringLiteral("{12}5 {123}5 {12345}6 0 |"), Plain, true, Lines(R"(
meta 0.00 TEMPO 120.00
meta 0.00 KEY 0
meta 0.00 TACT 4/4
ch0 0.00 ON 60 100 r=0
ch0 120.00 OFF 60
ch0 125.00 ON 62 100 r=0
ch0 245.00 OFF 62
ch0 250.00 ON 67 100 r=0
ch0 495.00 OFF 67
ch0 500.00 ON 60 100 r=1
ch0 557.50 OFF 60
ch0 562.50 ON 62 100 r=1
ch0 620.00 OFF 62
ch0 625.00 ON 64 100 r=1
ch0 682.50 OFF 64
ch0 687.50 ON 67 100 r=1
ch0 995.00 OFF 67
ch0 1000.00 ON 69 100 r=2
ch0 1495.00 OFF 69
ch0 1500.00 ON 1 1 r=3
ch0 1995.00 OFF 1)")},
        {"trill at 60", QStringLiteral("\"{J=60}\" {ChanYin}5 0 0 0 |"), Plain, true, Lines(R"(
meta 0.00 TEMPO 60.00
meta 0.00 KEY 0
meta 0.00 TACT 4/4
ch0 0.00 ON 67 100 r=1
ch0 74.17 OFF 67
ch0 79.17 ON 69 100 r=-2
ch0 155.42 OFF 69
ch0 160.42 ON 67 100 r=-2
ch0 234.58 OFF 67
ch0 239.58 ON 69 100 r=-2
ch0 315.83 OFF 69
ch0 320.83 ON 67 100 r=-2
ch0 395.00 OFF 67
ch0 400.00 ON 69 100 r=-2
ch0 474.17 OFF 69
ch0 479.17 ON 67 100 r=-2
ch0 555.42 OFF 67
ch0 560.42 ON 69 100 r=-2
ch0 634.58 OFF 69
ch0 639.58 ON 67 100 r=-2
ch0 715.83 OFF 67
ch0 720.83 ON 69 100 r=-2
ch0 795.00 OFF 69
ch0 800.00 ON 67 100 r=-2
ch0 995.00 OFF 67
ch0 1000.00 ON 1 1 r=2
ch0 1995.00 OFF 1
ch0 2000.00 ON 1 1 r=3
ch0 2995.00 OFF 1
ch0 3000.00 ON 1 1 r=4
ch0 3995.00 OFF 1)")},
        {"accent quarter and half", QStringLiteral("{ZhongYin}1 {ZhongYin}2- 0 |"), Plain, true, Lines(R"(
meta 0.00 TEMPO 120.00
meta 0.00 KEY 0
meta 0.00 TACT 4/4
ch0 0.00 ON 60 127 r=0
ch0 245.00 OFF 60
ch0 500.00 ON 62 127 r=1
ch0 1000.00 ON 1 1 r=65537
ch0 1495.00 OFF 62
ch0 1495.00 OFF 1
ch0 1500.00 ON 1 1 r=2
ch0 1995.00 OFF 1)")},
        {"shortening at 60", QStringLiteral("\"{J=60}\" 1 2 3 4 |"),
         [](TrecVek5MakeBufferOptions &O) { O.bShortenDuration = true; }, true, Lines(R"(
meta 0.00 TEMPO 60.00
meta 0.00 KEY 0
meta 0.00 TACT 4/4
ch0 0.00 ON 60 100 r=1
ch0 945.00 OFF 60
ch0 1000.00 ON 62 100 r=2
ch0 1945.00 OFF 62
ch0 2000.00 ON 64 100 r=3
ch0 2945.00 OFF 64
ch0 3000.00 ON 65 100 r=4
ch0 3945.00 OFF 65)")},
        {"three dashes", QStringLiteral("1--- |"), Plain, false, Lines(R"(
meta 0.00 TEMPO 120.00
meta 0.00 KEY 0
meta 0.00 TACT 4/4
ch0 0.00 ON 60 100 r=0
ch0 500.00 ON 1 1 r=65536
ch0 1000.00 ON 1 1 r=131072
ch0 1500.00 ON 1 1 r=196608)")},
        {"repeat sends the opening again", QStringLiteral("\"{J=90}\" 1 2 3 4 :|"), Plain, false, Lines(R"(
meta 0.00 TEMPO 90.00
meta 0.00 KEY 0
meta 0.00 TACT 4/4
meta 2666.67 TEMPO 90.00
meta 2666.67 TACT 4/4
meta 2666.67 KEY 0
ch0 0.00 ON 60 100 r=1
ch0 666.67 ON 62 100 r=2
ch0 1333.33 ON 64 100 r=3
ch0 2000.00 ON 65 100 r=4
ch0 2666.67 ON 60 100 r=1
ch0 3333.33 ON 62 100 r=2
ch0 4000.00 ON 64 100 r=3
ch0 4666.67 ON 65 100 r=4
ch1 2666.67 PROG 0
ch2 2666.67 PROG 0
ch3 2666.67 PROG 0
ch4 2666.67 PROG 0
ch5 2666.67 PROG 0
ch6 2666.67 PROG 0
ch7 2666.67 PROG 0
ch8 2666.67 PROG 0)")},
        {"solo part", QStringLiteral("1 2 3 4 |"),
         [](TrecVek5MakeBufferOptions &O) {
             // The song has a single part, number 0, so soloing part 1 silences the melody and
             // leaves the clicks.
             O.bWithMetronome = true;
             O.PartIndexOfSolo = 1;
         },
         false, Lines(R"(
meta 0.00 TEMPO 120.00
meta 0.00 KEY 0
meta 0.00 TACT 4/4
ch9 0.00 ON 77 127 r=-2
ch9 500.00 ON 76 102 r=-2
ch9 1000.00 ON 76 102 r=-2
ch9 1500.00 ON 76 102 r=-2)")},
        {"accompaniment into the next line", QStringLiteral("1 2 ( 3 4 | 5 6 7 1 $\r1 2 ) 3 4 |"),
         [](TrecVek5MakeBufferOptions &O) {
             // The span between the free-standing brackets gets this velocity and voice. Program
             // 48 is sent at 1000, right before the span's first note, and program 0 at 5000,
             // right before the melody goes on at 100. The line end on the way does not close the
             // span.
             O.VelocityForAccomp = 60;
             O.FAccompVoice = 48;
         },
         false, Lines(R"(
meta 0.00 TEMPO 120.00
meta 0.00 KEY 0
meta 0.00 TACT 4/4
ch0 0.00 ON 60 100 r=0
ch0 500.00 ON 62 100 r=1
ch0 1000.00 PROG 48
ch0 1000.00 ON 64 60 r=3
ch0 1500.00 ON 65 60 r=4
ch0 2000.00 ON 67 60 r=6
ch0 2500.00 ON 69 60 r=7
ch0 3000.00 ON 71 60 r=8
ch0 3500.00 ON 60 60 r=9
ch0 4000.00 ON 60 60 r=11
ch0 4500.00 ON 62 60 r=12
ch0 5000.00 PROG 0
ch0 5000.00 ON 64 100 r=14
ch0 5500.00 ON 65 100 r=15
ch1 5000.00 PROG 0
ch2 5000.00 PROG 0
ch3 5000.00 PROG 0
ch4 5000.00 PROG 0
ch5 5000.00 PROG 0
ch6 5000.00 PROG 0
ch7 5000.00 PROG 0
ch8 5000.00 PROG 0)")},
        {"ritardando",
         QStringLiteral(".Voice\r1 2 3 4 | 5 6 7 1 |\r.Attachments\rText@1,6(0.00,-2.50) = Default, rit.\r"),
         Plain, false, Lines(R"(
meta 0.00 TEMPO 120.00
meta 0.00 KEY 0
meta 0.00 TACT 4/4
meta 2500.00 TEMPO 110.40
meta 2771.74 TEMPO 101.57
meta 3067.11 TEMPO 93.44
meta 3388.16 TEMPO 85.97
meta 3737.13 TEMPO 79.09
meta 4116.45 TEMPO 72.76
ch0 0.00 ON 60 100 r=0
ch0 500.00 ON 62 100 r=1
ch0 1000.00 ON 64 100 r=2
ch0 1500.00 ON 65 100 r=3
ch0 2000.00 ON 67 100 r=5
ch0 2500.00 ON 69 100 r=6
ch0 3067.11 ON 71 100 r=7
ch0 3737.13 ON 60 100 r=8)")},
        {"rit. on an earlier line",
         QStringLiteral(".Voice\r1 2 3 4 $\r5 6 7 1 |\r.Attachments\rText@1,2(0.00,-2.50) = Default, rit.\r"),
         Plain, false, Lines(R"(
meta 0.00 TEMPO 120.00
meta 0.00 KEY 0
meta 0.00 TACT 4/4
ch0 0.00 ON 60 100 r=0
ch0 500.00 ON 62 100 r=1
ch0 1000.00 ON 64 100 r=2
ch0 1500.00 ON 65 100 r=3
ch0 2000.00 ON 67 100 r=5
ch0 2500.00 ON 69 100 r=6
ch0 3000.00 ON 71 100 r=7
ch0 3500.00 ON 60 100 r=8)")},
        {"rit. measure with clicks",
         QStringLiteral(".Voice\r1 2 3 4 |\r.Attachments\rText@1,3(0.00,-2.50) = Default, rit.\r"), Clicks,
         false, Lines(R"(
meta 0.00 TEMPO 120.00
meta 0.00 KEY 0
meta 0.00 TACT 4/4
meta 1000.00 TEMPO 110.40
meta 1271.74 TEMPO 101.57
meta 1567.11 TEMPO 93.44
meta 1888.16 TEMPO 85.97
ch0 0.00 ON 60 100 r=0
ch0 500.00 ON 62 100 r=1
ch0 1000.00 ON 64 100 r=2
ch0 1567.11 ON 65 100 r=3
ch9 0.00 ON 77 127 r=-2
ch9 500.00 ON 76 102 r=-2
ch9 1000.00 ON 76 102 r=-2
ch9 1567.11 ON 76 102 r=-2)")},
        {"nine parts render eight",
         QStringLiteral(".Voice\r1--- | $\r2--- | $\r3--- | $\r4--- | $\r5--- | $\r6--- | $\r7--- | $\r1'--- "
                        "| $\r2'--- | $\r.Attachments\r"
                        "Brace@1,1(-1.50,-2.18) = ZhiKuoHao, Right, 500.00, []\r"),
         Plain, false, Lines(R"(
meta 0.00 TEMPO 120.00
meta 0.00 KEY 0
meta 0.00 TACT 4/4
ch0 0.00 ON 60 100 r=0
ch0 500.00 ON 1 1 r=65536
ch0 1000.00 ON 1 1 r=131072
ch0 1500.00 ON 1 1 r=196608
ch1 0.00 ON 62 100 r=3
ch1 500.00 ON 1 1 r=65539
ch1 1000.00 ON 1 1 r=131075
ch1 1500.00 ON 1 1 r=196611
ch2 0.00 ON 64 100 r=6
ch2 500.00 ON 1 1 r=65542
ch2 1000.00 ON 1 1 r=131078
ch2 1500.00 ON 1 1 r=196614
ch3 0.00 ON 65 100 r=9
ch3 500.00 ON 1 1 r=65545
ch3 1000.00 ON 1 1 r=131081
ch3 1500.00 ON 1 1 r=196617
ch4 0.00 ON 67 100 r=12
ch4 500.00 ON 1 1 r=65548
ch4 1000.00 ON 1 1 r=131084
ch4 1500.00 ON 1 1 r=196620
ch5 0.00 ON 69 100 r=15
ch5 500.00 ON 1 1 r=65551
ch5 1000.00 ON 1 1 r=131087
ch5 1500.00 ON 1 1 r=196623
ch6 0.00 ON 71 100 r=18
ch6 500.00 ON 1 1 r=65554
ch6 1000.00 ON 1 1 r=131090
ch6 1500.00 ON 1 1 r=196626
ch7 0.00 ON 72 100 r=21
ch7 500.00 ON 1 1 r=65557
ch7 1000.00 ON 1 1 r=131093
ch7 1500.00 ON 1 1 r=196629)")},
        {"multi-part tie over a system line end",
         QStringLiteral(".Voice\r1 2 3 5 $\r3 4 5 6 $\r5 6 7 1 |$\r6 5 4 3 |$\r.Attachments\r"
                        "Brace@1,1(-1.50,-2.18) = ZhiKuoHao, Right, 20.00, []\r"
                        "Brace@3,1(-1.50,-2.18) = ZhiKuoHao, Right, 20.00, []\r"
                        "Arc@2,4(0.00,-1.60) = Left, 1, 10.00\r"
                        "Arc@4,1(0.00,-1.60) = Right, 1, 10.00\r"),
         Plain, true, Lines(R"(
meta 0.00 TEMPO 120.00
meta 0.00 KEY 0
meta 0.00 TACT 4/4
ch0 0.00 ON 60 100 r=0
ch0 495.00 OFF 60
ch0 500.00 ON 62 100 r=1
ch0 995.00 OFF 62
ch0 1000.00 ON 64 100 r=2
ch0 1495.00 OFF 64
ch0 1500.00 ON 67 100 r=3
ch0 1995.00 OFF 67
ch0 2000.00 ON 67 100 r=10
ch0 2495.00 OFF 67
ch0 2500.00 ON 69 100 r=11
ch0 2995.00 OFF 69
ch0 3000.00 ON 71 100 r=12
ch0 3495.00 OFF 71
ch0 3500.00 ON 60 100 r=13
ch0 3995.00 OFF 60
ch1 0.00 ON 64 100 r=5
ch1 495.00 OFF 64
ch1 500.00 ON 65 100 r=6
ch1 995.00 OFF 65
ch1 1000.00 ON 67 100 r=7
ch1 1495.00 OFF 67
ch1 1500.00 ON 69 100 r=8
ch1 2000.00 ON 1 1 r=16
ch1 2495.00 OFF 69
ch1 2495.00 OFF 1
ch1 2500.00 ON 67 100 r=17
ch1 2995.00 OFF 67
ch1 3000.00 ON 65 100 r=18
ch1 3495.00 OFF 65
ch1 3500.00 ON 64 100 r=19
ch1 3995.00 OFF 64)")},
        {"temporary voice on channel 8",
         QStringLiteral(".Voice\r1 2 3 4 |\r.Attachments\r"
                        "Branch@1,1(0.00,-2.70) = False, 4, 4, 0, {5 6 7_ 1'_}, {}\r"),
         [](TrecVek5MakeBufferOptions &O) { O.VelocityForAccomp = 70; }, false, Lines(R"(
meta 0.00 TEMPO 120.00
meta 0.00 KEY 0
meta 0.00 TACT 4/4
ch0 0.00 ON 60 100 r=0
ch0 500.00 ON 62 100 r=1
ch0 1000.00 ON 64 100 r=2
ch0 1500.00 ON 65 100 r=3
ch8 0.00 ON 67 70 r=-2
ch8 500.00 ON 69 70 r=-2
ch8 1000.00 ON 71 70 r=-2
ch8 1250.00 ON 72 70 r=-2)")},
    };
}

TEST_F(RenderTest, GoldenDumps) {
    // With VEKARN_PRINT_RENDER set, the test prints the dumps it got, in the form of the expected
    // texts, and compares nothing.
    const bool bPrint = qEnvironmentVariableIsSet("VEKARN_PRINT_RENDER");
    for (const TRenderCase &c : RenderCases()) {
        // Built anew for each case, because the function changes the options in place and a solo
        // part would carry over into the next case.
        TrecVek5MakeBufferOptions O = PlainOptions();
        c.Options(O);
        const QStringList Lines = Render(c.Text, O, c.bWithOffs);
        if (bPrint) {
            printf("== %s\n", c.Name);
            for (const QString &L : Lines)
                printf("%s\n", qPrintable(L));
            continue;
        }
        EXPECT_EQ(Lines, c.Expected) << c.Name;
    }
}

namespace {

// Takes the place of the main window while it lives: messages about the playing note arrive as
// posted events and are kept as pairs of WParam and LParam. The destructor clears the
// registration, so no message goes to a destroyed object.
class PlayingNoteSink : public QObject {
public:
    PlayingNoteSink() { WindowMessage_RegisterMainWindow(this); }
    ~PlayingNoteSink() override { WindowMessage_RegisterMainWindow(nullptr); }
    bool event(QEvent *E) override {
        if (E->type() != TKtWindowMessageEvent::EventType()) return QObject::event(E);
        const auto *M = static_cast<TKtWindowMessageEvent *>(E);
        if (M->Msg == WM_MELODY_PLAYINGNOTE && (M->WParam == pncNote || M->WParam == pncEnd))
            Got.emplace_back(int(M->WParam), int(M->LParam));
        return true;
    }
    std::vector<std::pair<int, int>> Take() {
        // The test body runs no event loop, so posted messages wait in the queue until they are
        // delivered here; without this call Got would still be empty.
        QCoreApplication::sendPostedEvents(this);
        return std::exchange(Got, {});
    }
    std::vector<std::pair<int, int>> Got;
};

} // namespace

TEST_F(RenderTest, TheCheckBeforeRenderingGivesItsCodesInOrder) {
    struct Row {
        const char *Name;
        QString Voice;
        std::function<void(TrecVek5MakeBufferOptions &)> Options;
        int32_t Code;
    };
    // The check returns the first code that applies: 1 for no note, 2 for a velocity too low, 3
    // for a solo part, and 0 if nothing stands in the way. Rows that break several rules at once
    // pin the order, such as velocity 10 with a solo part and no note, which gives 1.
    const Row Rows[] = {
        {"fine", QStringLiteral("1 2 |"), [](TrecVek5MakeBufferOptions &) {}, 0},
        {"no note, whatever else is wrong", QStringLiteral("| |"),
         [](TrecVek5MakeBufferOptions &O) {
             O.VelocityForMelody = 10;
             O.PartIndexOfSolo = 1;
         },
         1},
        {"a velocity of 30 before a solo part", QStringLiteral("1 2 |"),
         [](TrecVek5MakeBufferOptions &O) {
             // 30 is still too low and 31 passes. The metronome's velocity counts although
             // PlainOptions has the clicks off.
             O.Metronome.Velocity = 30;
             O.PartIndexOfSolo = 1;
         },
         2},
        {"31 is loud enough", QStringLiteral("1 2 |"),
         [](TrecVek5MakeBufferOptions &O) { O.VelocityForAccomp = 31; }, 0},
        {"a solo part", QStringLiteral("1 2 |"), [](TrecVek5MakeBufferOptions &O) { O.PartIndexOfSolo = 0; },
         3},
    };
    for (const Row &r : Rows) {
        TrecVek5MakeBufferOptions O = PlainOptions();
        r.Options(O);
        auto b = BuildText(r.Voice);
        EXPECT_EQ(b->Model->Melody_Check_BeforePlayMakeBuffer(O), r.Code) << r.Name;
    }
}

TEST_F(RenderTest, PlayingHoldsTheSpeedWithinHalfAndDouble) {
    auto b = BuildText(QStringLiteral("1 2 |"));
    TVek4SimpleBuffer &M = *b->Model;
    EXPECT_FALSE(M.Melody_SetPlayOn(true, 1)) << "nothing rendered yet";
    ASSERT_TRUE(M.Melody_MakeBuffer_FromSongOfCaret(PlainOptions()));
    // Ratios outside 0.5 to 2 are pulled to the nearer limit, and 1.25 passes unchanged. The
    // buffer rendered once above serves all three rounds.
    for (const auto &[Asked, Used] :
         std::vector<std::pair<float, float>>{{3.0f, 2.0f}, {0.1f, 0.5f}, {1.25f, 1.25f}}) {
        // A leftover position, so that the check for -1 below shows the start putting it back.
        M.BasicBufferIndexOfPlayingNote = 7;
        ASSERT_TRUE(M.Melody_SetPlayOn(true, Asked));
        EXPECT_FLOAT_EQ(GlobalMetronome()->GetSpeedRatio(), Used) << Asked;
        EXPECT_EQ(M.BasicBufferIndexOfPlayingNote, -1);
        EXPECT_TRUE(M.Melody_IsPlaying());
        EXPECT_FALSE(M.Melody_SetPlayOn(true, Asked)) << "already on";
        // A start is refused while the song plays, so each round has to stop before the next can
        // begin.
        ASSERT_TRUE(M.Melody_SetPlayOn(false, 1));
        EXPECT_FALSE(M.Melody_IsPlaying());
    }
}

TEST_F(RenderTest, APlayedSongTellsItsNotesAndItsEnd) {
    PlayingNoteSink Sink;
    auto b = BuildText(
        QStringLiteral("1 2 $\r3 4 $\r.Attachments\rBrace@1,1(-1.50,-2.18) = ZhiKuoHao, Right, 500.00, []"));
    TVek4SimpleBuffer &M = *b->Model;
    ASSERT_TRUE(M.Melody_MakeBuffer_FromSongOfCaret(PlainOptions()));
    ASSERT_TRUE(M.MakeBufferAndPlay(PlainOptions(), false, true, 1));
    Provider->Record->Clear();
    // Two quarters last about 1000 ms, some 200 steps of 5. The bound of 2000 steps keeps the loop
    // finite if the end never comes, and the check after it fails then.
    for (int i = 0; i < 2000 && M.Melody_IsPlaying(); ++i) {
        Time.Now += 5;
        GlobalMetronome()->DoTick();
    }
    EXPECT_FALSE(M.Melody_IsPlaying());
    // Part 0's notes 0 and 1, part 1's (basic 3 and 4) as -2.
    EXPECT_EQ(Sink.Take(), (std::vector<std::pair<int, int>>{{0, 0}, {0, -2}, {0, 1}, {0, -2}, {5, 0}}));
}

namespace {

// A view of 0.25 mm per pixel that records what it is asked to show.
class TRecordingViewPort : public TVek4ScoreViewPort {
public:
    QPoint PagePosToScreenPos(const TrecVek4PagePos &) const override { return {}; }
    TGPPointF GetViewOffsetFromTwoDevicePts(QPoint AFrom, QPoint ATo) const override {
        return TGPPointF(0.25 * (ATo.x() - AFrom.x()), 0.25 * (ATo.y() - AFrom.y()));
    }
    QPoint GetCursorPos_Client() const override { return {}; }
    bool CaretIsShown() const override { return false; }
    int32_t PaintBoxWidth_Pixel() const override { return WidthPixel; }
    // Notes the request and moves nothing. A and B are the upper left and lower right corners of
    // the area to show.
    void ScrollToVisibleWhenPlay(const TrecVek4PagePos &A, const TrecVek4PagePos &B, float Bottom) override {
        Asked.push_back({A, B, Bottom});
    }
    struct TAsk {
        TrecVek4PagePos A, B;
        float Bottom;
    };
    int32_t WidthPixel = 4000;
    std::vector<TAsk> Asked;
};

} // namespace

TEST_F(RenderTest, ThePlayingNoteIsShownWithItsSystem) {
    auto b = BuildText(QStringLiteral("1 2 3 4 | 5 6 7 1 $\r3 4 5 6 | 1 1 1 1 $\r1 2 3 4 |\r.Attachments\r"
                                      "Brace@1,1(-1.50,-2.18) = ZhiKuoHao, Right, 20.00, []"));
    TVek4SimpleBuffer &M = *b->Model;
    // Barlines count as positions: the first four notes are 0 to 3, the barline is 4, and so 6 is
    // the second note of the next measure.
    M.BasicBufferIndexOfPlayingNote = 6; // "6" in the second measure of part 0
    M.PlayingNote_ScrollToVisible();     // no view: nothing to do
    TRecordingViewPort Port;
    M.ScoreViewPort = &Port;
    // None of these may move the view: -2 is a note without a position, 4 is the barline, and
    // 65536 + 6 has a dash number above the symbol's position.
    for (int32_t NotANote : {-2, 4, 65536 + 6}) {
        M.BasicBufferIndexOfPlayingNote = NotANote;
        M.PlayingNote_ScrollToVisible();
    }
    EXPECT_TRUE(Port.Asked.empty());

    const double Margin = 2 * DocOptions_GetDigitSize().height();
    const TrecVek4PagePos Note = M.Basic_GetPagePos(6);
    const TKtRange Measure = M.Measure_GetBasicIndexRange(1);
    const double Top = M.Line_GetTop(0) - Margin, Bottom = M.Line_GetBottom(1) + Margin;
    // A wide view takes the whole measure; a narrow one (10 mm) follows the note for half its width.
    for (const auto &[Pixels, Left, Right] : std::vector<std::tuple<int32_t, double, double>>{
             {4000, M.Basic_GetSymbol(Measure.StartIndex)->BoundsWithPos().left(),
              M.Basic_GetSymbol(Measure.GetEndIndex())->BoundsWithPos().right()},
             {40, Note.PosAtPage.x(), Note.PosAtPage.x() + 5}}) {
        Port.Asked.clear();
        // At 0.25 mm per pixel, 40 pixels are 10 mm: too narrow for the measure, so the area ends
        // 5 mm to the right of the note, plus the margin. 4000 pixels are 1000 mm and hold the
        // whole measure.
        Port.WidthPixel = Pixels;
        M.BasicBufferIndexOfPlayingNote = 6;
        M.PlayingNote_ScrollToVisible();
        ASSERT_EQ(Port.Asked.size(), 1u) << Pixels;
        const TRecordingViewPort::TAsk &A = Port.Asked[0];
        EXPECT_EQ(A.A.PageIndex, Note.PageIndex);
        EXPECT_NEAR(A.A.PosAtPage.x(), Left - Margin, 1e-3) << Pixels;
        EXPECT_NEAR(A.B.PosAtPage.x(), Right + Margin, 1e-3) << Pixels;
        EXPECT_NEAR(A.A.PosAtPage.y(), Top, 1e-3);
        EXPECT_NEAR(A.B.PosAtPage.y(), Bottom, 1e-3);
        EXPECT_NEAR(A.Bottom, M.Line_GetBottom(2), 1e-3) << "the song's last line on the page";
    }
    // Port is destroyed before the model, which was declared earlier, so the pointer is taken back
    // to keep the model from holding a dead view.
    M.ScoreViewPort = nullptr;
}

// Renders the demo song again and compares the result byte for byte with the exported file in the
// resources. A change in the rendering, the MIDI writer or the default options that alters a byte
// fails here until the file is exported anew.
TEST_F(RenderTest, TheCommittedDemoExportIsAFreshExport) {
    QString Text;
    int32_t Version = 0;
    ASSERT_EQ(
        ABC_Document_LoadFromFile(QStringLiteral(VEKARN_RESOURCES "/demo/播放功能.vekabc"), Text, Version),
        dlrOK);
    TBuiltScore Score(Text);
    TrecVek5MakeBufferOptions O;
    // These have to match the options the file was exported with, so PlainOptions would not do
    // here.
    O.SetToDefaultFromApplicationOptions();
    ASSERT_TRUE(Score.Model->Melody_MakeBuffer_ForAnySong(0, O));
    Score.Model->Melody_UpdateBuffer();
    QFile Committed(QStringLiteral(VEKARN_RESOURCES "/demo/export/Vekarn示范曲-播放功能.mid"));
    ASSERT_TRUE(Committed.open(QIODevice::ReadOnly));
    // Comparing inside EXPECT_TRUE keeps the bytes of two MIDI files out of the failure text,
    // which shows the hint below.
    EXPECT_TRUE(Committed.readAll() == GlobalVek4Melody()->MidiWrite()->ToBytes())
        << "run scripts/export-demo-midi.sh and commit the file";
}
