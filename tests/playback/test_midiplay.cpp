// The play cursor on a clock moved by hand: what each step hands to the handler, the one score
// position per step, the jump, the end of the song, and channel messages handed over ahead.
#include "MidiFile.h"
#include "PlaybackTestSupport.h"

#include <gtest/gtest.h>

namespace {
// Indexed by the numeric value of TEventTypeForPlay, so the entries must keep the order of that
// enumeration, and a new event type needs its name here.
const char *const TypeNames[] = {"key",  "tempo",  "meter",           "midi", "end", "second", "notify",
                                 "beat", "status", "tempo+meter+key", "mute"};

// Members are built in this order and destroyed in reverse: Clock reads Time, and Play holds
// pointers to Buffer and Clock, so those come first. The handler captures this, so a rig must stay
// where it was built.
struct CursorRig {
    FakeTime Time;
    TMidiBuffer Buffer;
    TMetronome Clock{Time.Source(), true};
    TMidiPlay Play{&Buffer, &Clock};
    QStringList Events;
    QStringList Scheduled;

    CursorRig() {
        Play.OnEventForPlay = [this](const TMidiPlaySender &S, TEventTypeForPlay Type, uint8_t D1, uint8_t D2,
                                     uint8_t D3, int32_t Reserved, float Time_ms) {
            QString Line = QStringLiteral("%1 %2 r=%3 t=%4")
                               .arg(QLatin1String(TypeNames[Type]), Msg(D1, D2, D3))
                               .arg(Reserved)
                               .arg(double(Time_ms));
            if (S.ChannelStatus != nullptr)
                Line += QStringLiteral(" program0=%1 volume0=%2 expression0=%3")
                            .arg((*S.ChannelStatus)[0].Patch.ProgramNum)
                            .arg((*S.ChannelStatus)[0].MainVolume)
                            .arg((*S.ChannelStatus)[0].Expression);
            if (S.TempoAndTactAndKey != nullptr)
                Line += QStringLiteral(" tempo=%1 meter=%2/%3")
                            .arg(double(S.TempoAndTactAndKey->Tempo))
                            .arg(S.TempoAndTactAndKey->Tact.FenZi)
                            .arg(S.TempoAndTactAndKey->Tact.FenMu);
            Events << Line;
        };
    }
    // Time stands still between ticks. Tick(0) runs a step without moving it, which passes what is
    // due right now.
    void Tick(double Ms = 5) {
        Time.Now += Ms;
        Clock.DoTick();
    }
    QStringList Take() {
        QStringList E = Events;
        Events.clear();
        return E;
    }
    // Msg prints the status byte in hex, so a leading 9 picks the note-ons of all channels, rests
    // (note 1, velocity 1) included.
    static QStringList NoteOns(const QStringList &Lines) {
        QStringList L;
        for (const QString &Line : Lines)
            if (Line.startsWith(QLatin1String("midi 9"))) L << Line;
        return L;
    }
};

TMidiBufferInitStatus Init() {
    TMidiBufferInitStatus S;
    S.Initialize(0, TTact(), uint8_t(0), 120);
    return S;
}
} // namespace

// Five notes fall due in one step. Channel 0 keeps its position 10, and the melodic notes on
// channels 1 and 2 get -2 in place of 11 and 12. The note on beat 1 is alone in its step, so it
// keeps 15 although it is on channel 1.
TEST(MidiPlay, OneScorePositionPerStep) {
    CursorRig R;
    R.Buffer.InitBuffer(Init());
    R.Buffer.AddNote(0, 1, 0, 60, 100, 10);
    R.Buffer.AddNote(0, 1, 1, 64, 100, 11);
    R.Buffer.AddNote(0, 1, 2, 67, 100, 12);
    R.Buffer.AddNote(0, 1, 3, 1, 1, 13);    // a rest keeps its position
    R.Buffer.AddNote(0, 1, 9, 65, 100, 14); // so does the drum part's hit
    R.Buffer.AddNote(1, 1, 1, 65, 100, 15);
    R.Buffer.Update();
    R.Play.SetPlayOn(true);
    EXPECT_TRUE(R.Clock.GetStart());
    R.Tick(0);
    const QStringList First = R.Take();
    ASSERT_GE(First.size(), 3);
    // 07 A1 20 is 500000 microseconds to the quarter note, which is tempo 120.
    EXPECT_EQ(First.mid(0, 3),
              (QStringList{"tempo 07 A1 20 r=-1 t=0", "key 00 00 00 r=-1 t=0", "meter 04 04 00 r=-1 t=0"}));
    EXPECT_EQ(CursorRig::NoteOns(First),
              (QStringList{"midi 90 3C 64 r=10 t=0", "midi 91 40 64 r=-2 t=0", "midi 92 43 64 r=-2 t=0",
                           "midi 93 01 01 r=13 t=0", "midi 99 41 64 r=14 t=0"}));
    // 100 ticks of 5 ms end exactly on 500 ms, where the second beat starts.
    for (int I = 0; I < 100; ++I)
        R.Tick();
    EXPECT_EQ(CursorRig::NoteOns(R.Take()), QStringList{"midi 91 41 64 r=15 t=500"});
}

TEST(MidiPlay, JumpRestoresStateAndPassesTheLastEventAgain) {
    CursorRig R;
    R.Buffer.InitBuffer(Init());
    // Quarter notes of 500 ms: note 20 starts at 10000, and the jump to 10250 lands inside it. The
    // program change at beat 16 lies at 8000 ms, before the jump, hence program0=40 in the
    // restored status.
    for (int Q = 0; Q < 30; ++Q)
        R.Buffer.AddNote(float(Q), 1, 0, 60, 100, Q);
    R.Buffer.AddProgram(16, 0, 40);
    R.Buffer.Update();
    R.Play.SetPlayOn(true);
    R.Tick(0);
    R.Tick();
    R.Take();
    R.Play.GoToPosFromStart_AtTime(10250);
    // The jump reports at once, without a tick: first the mute, then the channel state, then
    // tempo, meter and key together.
    EXPECT_EQ(R.Take(), (QStringList{"mute 00 00 00 r=-1 t=10250",
                                     "status 00 00 00 r=-1 t=10250 program0=40 volume0=100 expression0=127",
                                     "tempo+meter+key 00 00 00 r=-1 t=10250 tempo=120 meter=4/4"}));
    EXPECT_FLOAT_EQ(R.Play.StartFrom_ms, 10250);
    EXPECT_TRUE(R.Clock.HighTimerEnabled());
    R.Tick();
    // Every list passes its last event at or before the jump again.
    EXPECT_EQ(R.Take(), (QStringList{"meter 04 04 00 r=-1 t=0", "midi 90 3C 64 r=20 t=10000"}));
    EXPECT_NEAR(R.Clock.TimeEscaped(), 10255, 0.01);
    // A measure is four quarters of 500 ms, so 10255 ms are 5.1275 measures.
    EXPECT_NEAR(R.Clock.MeasureEscaped(), 10255.0 / 2000.0, 1e-4);
}

TEST(MidiPlay, EndOfSong) {
    CursorRig R;
    R.Buffer.AddNote(0, 1, 0, 60, 100, 0);
    R.Buffer.Update();
    R.Play.SetPlayOn(true);
    // Replaces the rig's handler, so Events holds nothing but the end. Stopping from inside the
    // handler is what ends the loop below; its 200 ticks, 1000 ms, are a bound in case no end
    // comes.
    R.Play.OnEventForPlay = [&](const TMidiPlaySender &S, TEventTypeForPlay Type, uint8_t, uint8_t, uint8_t,
                                int32_t, float T) {
        if (Type == etpEndPlay) {
            R.Events << QStringLiteral("end t=%1").arg(double(T));
            S.Player->SetPlayOn(false);
        }
    };
    for (int I = 0; I < 200 && R.Play.GetPlayOn(); ++I)
        R.Tick();
    EXPECT_EQ(R.Events, QStringList{"end t=500"});
    EXPECT_FALSE(R.Clock.GetStart());
    EXPECT_EQ(R.Clock.NotifyCount(), 0);

    // A buffer without notes does not play.
    TMidiBuffer Empty;
    TMidiPlay Silent(&Empty, &R.Clock);
    Silent.SetPlayOn(true);
    EXPECT_FALSE(Silent.GetPlayOn());
}

TEST(MidiPlay, ChannelMessagesHandedOverAhead) {
    CursorRig R;
    R.Buffer.AddNote(0, 0.25f, 0, 60, 100, 0);     // 0 .. 120 ms
    R.Buffer.AddNote(0.25f, 0.25f, 0, 62, 100, 1); // 125 .. 245 ms
    R.Buffer.AddNote(0.5f, 0.25f, 0, 1, 1, 2);     // a rest: never handed over
    R.Buffer.AddNote(1, 0.25f, 0, 64, 100, 3);     // 500 ms
    R.Buffer.Update();
    R.Play.SetScheduleAhead_ms(80);
    R.Play.OnScheduleForPlay = [&](TMidiPlay *, uint8_t Status, uint8_t D1, uint8_t D2, float T) {
        R.Scheduled << QStringLiteral("%1 @%2").arg(Msg(Status, D1, D2)).arg(double(T));
    };
    R.Play.SetPlayOn(true);
    R.Tick(0);
    EXPECT_EQ(R.Scheduled, QStringList{"90 3C 64 @0"});
    R.Clock.SetSpeedRatio(2); // the window is real time: 80 ms cover 160 ms of the song
    // 50 ms of real time move the song to 100 ms, and the window reaches 100 + 160 = 260. That
    // takes in 120, 125 and 245 but not the note at 500. Note 62 is handed over here but not yet
    // passed, so NoteOns shows 60 alone.
    R.Tick(50);
    EXPECT_EQ(R.Scheduled, (QStringList{"90 3C 64 @0", "80 3C 40 @120", "90 3E 64 @125", "80 3E 40 @245"}));
    // The messages are still passed at their time, for the highlight.
    EXPECT_EQ(CursorRig::NoteOns(R.Take()), QStringList{"midi 90 3C 64 r=0 t=0"});

    // After the device dropped what it held, the cursor hands it over again from where it is.
    R.Scheduled.clear();
    // The next tick brings the song to 110 ms and the window to 270. The note-on at 0 lies behind
    // the cursor and is not handed over again.
    R.Play.RewindSchedule();
    R.Tick(5);
    EXPECT_EQ(R.Scheduled, (QStringList{"80 3C 40 @120", "90 3E 64 @125", "80 3E 40 @245"}));
}
