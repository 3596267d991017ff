// The musical clock on a time source moved by hand: scaled time and measures at tempo, meter and
// speed changes, pauses, continuing from a position, and the notification rules.
#include "KtMetronome.h"
#include "PlaybackTestSupport.h"

#include <gtest/gtest.h>

namespace {
struct Clock {
    FakeTime Time;
    TMetronome M{Time.Source(), true};

    Clock() {
        M.SetStart(true);
        M.DoTick();
    }
    // Ticks every 5 ms until Ms milliseconds of real time have passed.
    void Run(double Ms) {
        const double End = Time.Now + Ms;
        while (Time.Now + 5 <= End + 1e-9) {
            Time.Now += 5;
            M.DoTick();
        }
    }
};

struct BeatPos {
    int Measure, Beat, Sixteenth;
    bool operator==(const BeatPos &) const = default;
};
BeatPos BeatOf(const TMetronome &M) {
    BeatPos B{int(M.MeasureEscaped()), 0, 0};
    TMetronome::GetBeatAnd16thBeatFromMeasureAndTact(M.MeasureEscaped(), M.GetTact(), B.Beat, B.Sixteenth);
    return B;
}

TMetronomeNotifyProc Counter(int &Calls, TMetronomeNotifyFilter *Last = nullptr) {
    return [&Calls, Last](TMetronome *, TMetronomeNotifyFilter E, float, float, TTact, int32_t, int32_t,
                          bool &) {
        ++Calls;
        if (Last != nullptr) *Last = E;
    };
}
} // namespace

TEST(Metronome, TimeAndMeasuresAtTempoMeterAndSpeed) {
    {
        Clock C;
        C.Run(2000);
        EXPECT_FLOAT_EQ(C.M.TimeEscaped(), 2000.0f);
        EXPECT_FLOAT_EQ(C.M.MeasureEscaped(), 1.0f);
        EXPECT_EQ(BeatOf(C.M), (BeatPos{1, 0, 0}));
        EXPECT_EQ(C.M.RealTimeEscaped(), 2000);
    }
    {
        Clock C;
        C.M.SetSpeedRatio(2);
        C.Run(1000);
        EXPECT_FLOAT_EQ(C.M.TimeEscaped(), 2000.0f);
        EXPECT_FLOAT_EQ(C.M.MeasureEscaped(), 1.0f);
    }
    {
        // 6/8 at 60: a measure of 3000 ms with six beats of 500 ms.
        Clock C;
        C.M.SetTempo(60);
        C.M.SetTact(TTact::Create(6, 8));
        C.Run(1760);
        EXPECT_EQ(BeatOf(C.M), (BeatPos{0, 3, 2}));
        C.Run(1240);
        EXPECT_EQ(BeatOf(C.M), (BeatPos{1, 0, 0}));
    }
}

TEST(Metronome, ChangesKeepTimeAndMeasuresContinuous) {
    Clock C;
    C.Run(1000); // half a measure at 120 in 4/4
    C.M.SetTempo(60);
    C.M.SetSpeedRatio(0.5f);
    EXPECT_FLOAT_EQ(C.M.GetTimeEscaped(C.Time.Now), 1000.0f);
    C.Run(5);
    EXPECT_NEAR(C.M.TimeEscaped(), 1002.5f, 1e-3);
    EXPECT_NEAR(C.M.MeasureEscaped(), 0.5f + 2.5f / 4000.0f, 1e-6);
    // The clock tells when a later time will be reached, as things stand.
    EXPECT_DOUBLE_EQ(C.M.GetTickCountFromTimeEscaped(1102.5f), C.Time.Now + 200.0);
}

TEST(Metronome, PauseFreezesMusicalTimeButNotRealTime) {
    Clock C;
    int OneShot = 0;
    int EveryTick = 0;
    C.M.AddNotify_OneShot_RealTime(QStringLiteral("later"), 100, Counter(OneShot));
    C.M.AddNotify_Period_Normal(QStringLiteral("tick"), {mneNewTimer}, Counter(EveryTick));
    C.Run(50);
    C.M.SetPause(true);
    const int TicksBefore = EveryTick;
    C.Run(500);
    EXPECT_FLOAT_EQ(C.M.TimeEscaped(), 50.0f);
    EXPECT_EQ(EveryTick, TicksBefore);
    EXPECT_EQ(OneShot, 0);
    EXPECT_EQ(C.M.RealTimeEscaped(), 550);
    C.M.SetPause(false);
    C.Run(5);
    EXPECT_EQ(OneShot, 1); // its period ran out during the pause
    EXPECT_NEAR(C.M.TimeEscaped(), 55.0f, 5.01f);
    C.Run(100);
    EXPECT_EQ(OneShot, 1);
    EXPECT_EQ(C.M.IndexOfNotify(QStringLiteral("later")), -1);
}

TEST(Metronome, StartFromRaisesNoEventForItsOwnPosition) {
    Clock C;
    int Measures = 0;
    C.M.AddNotify_Period_Normal(QStringLiteral("m"), {mneNewMeasure}, Counter(Measures));
    C.M.StartFrom(120, TTact(), 7000, 3.5f);
    C.Run(5);
    EXPECT_EQ(Measures, 0);
    EXPECT_NEAR(C.M.MeasureEscaped(), 3.5f + 5.0f / 2000.0f, 1e-5);
    C.Run(995);
    EXPECT_EQ(Measures, 1);
}

TEST(Metronome, NotificationRules) {
    Clock C;
    int AtMeasure = 0, AtBeat = 0, Added = 0, Periodic = 0;
    TMetronomeNotifyFilter Last;
    C.M.AddNotify_Period_Normal(QStringLiteral("measure 2"), {mneAtMeasure}, Counter(AtMeasure), 2);
    C.M.AddNotify_Period_Normal(QStringLiteral("beat 3"), {mneAtBeat}, Counter(AtBeat), 3);
    // A callback that adds an entry: the new one is first seen on the next tick.
    C.M.AddNotify_Period_Normal(
        QStringLiteral("adder"), {mneNewSecond, mneNewBeat},
        [&](TMetronome *M, TMetronomeNotifyFilter E, float, float, TTact, int32_t, int32_t, bool &Delete) {
            ++Periodic;
            Last = E;
            M->AddNotify_Period_Normal(QStringLiteral("added"), {mneNewTimer}, Counter(Added));
            EXPECT_EQ(Added, 0);
            Delete = true;
        });
    EXPECT_FALSE(C.M.AddNotify_Period_Normal(QStringLiteral("adder"), {mneNewTimer}, Counter(Added)));
    C.Run(505); // the first beat change
    EXPECT_EQ(Periodic, 1);
    EXPECT_EQ(Last, (TMetronomeNotifyFilter{mneNewBeat}));
    EXPECT_GT(Added, 0);
    EXPECT_EQ(C.M.IndexOfNotify(QStringLiteral("adder")), -1);

    C.Run(1000); // beat 3 of measure 0
    EXPECT_EQ(AtBeat, 1);
    C.Run(1500); // measure 1 reached: rounds to 1, not 2
    EXPECT_EQ(AtMeasure, 0);
    C.Run(2000); // measure 2
    EXPECT_EQ(AtMeasure, 1);
    EXPECT_EQ(C.M.IndexOfNotify(QStringLiteral("measure 2")), -1);
    EXPECT_EQ(AtBeat, 1);

    // Deleting the last entry stops the clock.
    EXPECT_TRUE(C.M.GetStart());
    EXPECT_TRUE(C.M.DeleteNotify(QStringLiteral("added")));
    EXPECT_FALSE(C.M.GetStart());
    EXPECT_FALSE(C.M.DeleteNotify(QStringLiteral("added")));
    EXPECT_FALSE(C.M.DeleteNotify(7));
}

TEST(Metronome, OwnClicks) {
    FakeTime Time;
    TMetronome M(Time.Source(), true);
    QStringList Sound;
    M.Proc_MetronomeNoteOn = [&](uint8_t Ch, uint8_t Note, uint8_t Vel) {
        Sound << Msg(0x90 + Ch, Note, Vel);
    };
    M.Proc_MetronomeNoteOff = [&](uint8_t Ch, uint8_t Note) { Sound << Msg(0x80 + Ch, Note, 0); };
    M.NoSound = false;
    M.SetMetronomeOn(true);
    EXPECT_TRUE(M.GetStart());
    for (int I = 0; I < 200; ++I) { // one second at 120: beats 0 and 1
        M.DoTick();
        Time.Now += 5;
    }
    EXPECT_EQ(Sound, (QStringList{Msg(0x89, 77, 0), Msg(0x89, 76, 0), Msg(0x99, 77, 127), Msg(0x89, 77, 0),
                                  Msg(0x99, 76, 127), Msg(0x89, 76, 0)}));
    M.SetMetronomeOn(false);
    EXPECT_EQ(M.NotifyCount(), 0);
}
