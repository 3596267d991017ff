// The event buffer: quarter notes to milliseconds through its tempo map, notes and their ends,
// what Update sorts and cleans, the count-in, key encodings, the state at a time, and the bytes of
// the standard MIDI file written from it.
#include "MidiFile.h"
#include "PlaybackTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

namespace {
// The dump lines of one list ("ch0", "meta", ...) after building and updating a fresh buffer.
QStringList Dump(const std::function<void(TMidiBuffer &)> &Build, const QString &List) {
    TMidiBuffer B;
    Build(B);
    B.Update();
    QStringList Lines;
    // The blank after the list name keeps "ch1" from also taking the lines of "ch10".
    for (const QString &Line : B.DumpAsText().split(QLatin1Char('\n')))
        if (Line.startsWith(List + QLatin1Char(' '))) Lines << Line.mid(List.size() + 1);
    return Lines;
}

TMidiBufferInitStatus Init(int Transpose, TTact Tact, float Tempo) {
    TMidiBufferInitStatus S;
    S.Initialize(Transpose, Tact, uint8_t(0), Tempo);
    return S;
}
} // namespace

TEST(MidiBuffer, TempoMap) {
    TMidiBuffer B;
    B.InitBuffer(Init(0, TTact(), 120));
    EXPECT_FLOAT_EQ(B.ConvertAtTime_4th_To_ms(1), 500);
    B.AddTempo(4, 60);
    // Four quarters at 120 take 4 x 500 ms; the fifth, at 60, adds 1000. Both conversions work
    // before Update.
    EXPECT_FLOAT_EQ(B.ConvertAtTime_4th_To_ms(4), 2000);
    EXPECT_FLOAT_EQ(B.ConvertAtTime_4th_To_ms(5), 3000);
    B.Update();
    // 3000 ms is quarter 5, and a quarter has 480 ticks.
    EXPECT_EQ(B.ConvertMsToTick(3000), 2400);

    // Milliseconds go back to their ticks at, between and after several tempo changes.
    TMidiBuffer Changes;
    for (const auto &[Q, Tempo] : {std::pair{2.0f, 60.0f}, {3.0f, 240.0f}, {7.0f, 90.0f}})
        Changes.AddTempo(Q, Tempo);
    for (float Q : {0.0f, 1.0f, 2.0f, 2.5f, 3.0f, 5.0f, 7.0f, 9.5f})
        EXPECT_EQ(Changes.ConvertMsToTick(Changes.ConvertAtTime_4th_To_ms(Q)), int32_t(480 * Q)) << Q;

    // Tempo changes past the table's 1000 entries stay in the list but no longer count.
    TMidiBuffer Many;
    for (int Q = 0; Q < TMidiBuffer::TempoTableSize; ++Q)
        Many.AddTempo(float(Q), 60);
    Many.AddTempo(float(TMidiBuffer::TempoTableSize), 120);
    // All 1001 quarters count at 60, 1000 ms each. If the last change still counted, the final
    // quarter would take 500 ms and the sum would be 1000500.
    EXPECT_FLOAT_EQ(Many.ConvertAtTime_4th_To_ms(TMidiBuffer::TempoTableSize + 1), 1001000);
    EXPECT_EQ(Many.TrackEventList.MetaEvent.size(), size_t(TMidiBuffer::TempoTableSize + 1));
}

TEST(MidiBuffer, NotesEndFiveMillisecondsEarlyAndShortOnesRightAfterTheirStart) {
    const QStringList Lines = Dump(
        [](TMidiBuffer &B) {
            B.AddNote(0, 1, 0, 60, 100, 7);      // 500 ms
            // The end is rounded to a whole tick: 1.02 x 480 = 489.6 becomes 490, which is 510.42
            // ms, and 5 ms less gives the 505.42 expected below.
            B.AddNote(1, 0.02f, 0, 62, 100, 8);  // 490 ticks less 480: 10.42 ms
            // 2.001 x 480 = 960.48 rounds to the tick of the start, so taking 5 ms off would put
            // the note-off before its note-on.
            B.AddNote(2, 0.001f, 0, 64, 100, 9); // shorter than 5 ms: 1 ms
            B.AddNote(3, 1, 16, 65, 100, 9);     // no such channel
        },
        QStringLiteral("ch0"));
    EXPECT_EQ(Lines, (QStringList{"0.00 ON 60 100 r=7", "495.00 OFF 60", "500.00 ON 62 100 r=8",
                                  "505.42 OFF 62", "1000.00 ON 64 100 r=9", "1001.00 OFF 64"}));
}

TEST(MidiBuffer, UpdateSortsAndCleansEachChannel) {
    struct Case {
        const char *Name;
        std::function<void(TMidiBuffer &)> Build;
        QStringList Expected;
    };
    const Case Cases[] = {
        {"of two programs before a note only the later stays, moved to the start",
         [](TMidiBuffer &B) {
             B.AddProgram(0, 0, 5);
             B.AddProgram(0.5f, 0, 7);
             B.AddNote(1, 1, 0, 60, 100, -1);
         },
         {"0.00 PROG 7", "500.00 ON 60 100 r=-1", "995.00 OFF 60"}},
        {"a repeated equal program goes",
         [](TMidiBuffer &B) {
             B.AddProgram(0, 0, 5);
             B.AddNote(0, 1, 0, 60, 100, -1);
             // This one stands at 1000 ms, after the first note, so it goes for being equal to the
             // program in force and not by the rule of the row above.
             B.AddProgram(2, 0, 5);
             B.AddNote(3, 1, 0, 62, 100, -1);
         },
         {"0.00 PROG 5", "0.00 ON 60 100 r=-1", "495.00 OFF 60", "1500.00 ON 62 100 r=-1", "1995.00 OFF 62"}},
        {"a note-off without its note goes; a note without its end gets one at the last event",
         [](TMidiBuffer &B) {
             B.AddChannelMsg_ms(100, 0x80, 61, 64);
             // This key has no note-off. The last event is the end of key 64 at 1495 ms; the added
             // end takes the same time and is placed after it.
             B.AddChannelMsg_ms(200, 0x90, 62, 90);
             B.AddNote(2, 1, 0, 64, 100, -1);
         },
         {"200.00 ON 62 90 r=-1", "1000.00 ON 64 100 r=-1", "1495.00 OFF 64", "1495.00 OFF 62"}},
        {"before the first note the last setting of a controller counts; later equal values go",
         [](TMidiBuffer &B) {
             // Controllers are followed separately: 7 keeps 90 and 10 keeps 64, both moved to 0
             // ms. After the note, 90 at 600 ms changes nothing and goes, while 80 at 700 ms
             // stays.
             B.AddChannelMsg_ms(0, 0xB0, 7, 100);
             B.AddChannelMsg_ms(10, 0xB0, 7, 90);
             B.AddChannelMsg_ms(20, 0xB0, 10, 64);
             B.AddNote(1, 1, 0, 60, 100, -1);
             B.AddChannelMsg_ms(600, 0xB0, 7, 90);
             B.AddChannelMsg_ms(700, 0xB0, 7, 80);
         },
         {"0.00 CC 7 90", "0.00 CC 10 64", "500.00 ON 60 100 r=-1", "700.00 CC 7 80", "995.00 OFF 60"}},
        {"at one time: programs, then note-offs, then note-ons",
         [](TMidiBuffer &B) {
             B.AddNote(0, 1, 0, 60, 100, -1);
             // The first note ends at 495 ms, 500 less 5, so three kinds of event meet there. The
             // program must come first to apply to the new note, and a note-off sent after a
             // note-on of the same key would cut that note short.
             B.AddChannelMsg_ms(495, 0x90, 62, 100);
             B.AddChannelMsg_ms(495, 0xC0, 3, 0);
             B.AddChannelMsg_ms(900, 0x80, 62, 64);
         },
         {"0.00 ON 60 100 r=-1", "495.00 PROG 3", "495.00 OFF 60", "495.00 ON 62 100 r=-1", "900.00 OFF 62"}},
    };
    for (const Case &C : Cases)
        EXPECT_EQ(Dump(C.Build, QStringLiteral("ch0")), C.Expected) << C.Name;

    // Meta events at one time: tempo first, the others as they came.
    EXPECT_EQ(Dump(
                  [](TMidiBuffer &B) {
                      // Added as key, meter, tempo, so only the tempo has to move.
                      B.AddTranspose(0, 2);
                      B.AddTact(0, TTact::Create(3, 4));
                      B.AddTempo(0, 90);
                  },
                  QStringLiteral("meta")),
              (QStringList{"0.00 TEMPO 90.00", "0.00 KEY 2", "0.00 TACT 3/4"}));
}

TEST(MidiBuffer, CountIn) {
    TMidiBuffer B;
    B.InitBuffer(Init(0, TTact::Create(3, 4), 90));
    B.AddNote(0, 1, 0, 60, 100, 5);
    // Two measures of 3/4 make six clicks, 60000 / 90 = 666.67 ms apart. The first of each measure
    // is key 77 at the full 127, the others key 76 at 102, about four fifths of it.
    B.AddPrepareBeat(2, 77, 76, 127);
    QStringList Clicks;
    for (const QString &Line : B.DumpAsText().split(QLatin1Char('\n')))
        if (Line.startsWith(QLatin1String("ch9")) && Line.contains(QLatin1String(" ON "))) Clicks << Line;
    EXPECT_EQ(Clicks, (QStringList{"ch9 0.00 ON 77 127 r=-2", "ch9 666.67 ON 76 102 r=-2",
                                   "ch9 1333.33 ON 76 102 r=-2", "ch9 2000.00 ON 77 127 r=-2",
                                   "ch9 2666.67 ON 76 102 r=-2", "ch9 3333.33 ON 76 102 r=-2"}));
    // The six clicks take 4000 ms and push the note from 0 to there. The tempo and meter at the
    // start must still be those given to InitBuffer.
    EXPECT_NEAR(B.ChannelFirstNoteTime(0), 4000, 0.01);
    EXPECT_NEAR(B.FirstNoteTime(), 4000, 0.01);
    EXPECT_NEAR(B.InitTempo(), 90, 0.001);
    EXPECT_EQ(B.InitTact(), TTact::Create(3, 4));
}

TEST(MidiBuffer, KeyEncodings) {
    for (int T = -24; T <= 24; ++T) {
        const int Back = MidiKey_TransposeFromSignature(MidiKey_SignatureFromTranspose(T));
        // A key signature does not keep the octave, so only the distance within 12 semitones has
        // to be 0: 10 becomes two flats and comes back as -2. Adding 12 brings negative remainders
        // of % into 0..11.
        EXPECT_EQ(((Back - T) % 12 + 12) % 12, 0) << T;
        EXPECT_GE(Back, -2);
        EXPECT_LE(Back, 9);
    }
    EXPECT_EQ(MidiKey_SignatureFromTranspose(10), -2);
    EXPECT_EQ(MidiKey_TransposeFromSignature(-2), -2);
    // Seven flats is C flat, which sounds as B, one semitone below C.
    EXPECT_EQ(MidiKey_TransposeFromSignature(-7), -1);

    TMidiBuffer B;
    B.InitBuffer(Init(9, TTact(), 120)); // A: three sharps, 9 semitones
    B.AddNote(0, 1, 0, 60, 100, -1);
    B.Update();
    // 9 and -3 are 12 semitones apart and so the same key; here the lower one is read back,
    // although MidiKey_TransposeFromSignature has the range -2..9.
    EXPECT_EQ(B.InitTranspose(), -3);
}

TEST(MidiBuffer, StateAtTime) {
    TMidiBuffer B;
    B.InitBuffer(Init(2, TTact(), 120));
    // At 120 a quarter is 500 ms, so note Q starts at 500 x Q ms and carries Q as its index for
    // the lookups at the end.
    for (int Q = 0; Q < 30; ++Q)
        B.AddNote(float(Q), 1, 0, 60, 100, Q);
    B.AddProgram(16, 0, 40);
    B.AddTempo(20, 60); // 10 000 ms
    B.AddTact(20, TTact::Create(3, 4));
    B.AddChannelMsg_ms(3000, 0xB0, 7, 70);
    B.AddChannelMsg_ms(3000, 0xB0, 10, 20);
    B.AddChannelMsg_ms(3000, 0xE0, 0, 0x50);
    B.AddNote(9, 1, 10, 62, 100, 99); // part 9 plays on channel 10
    B.Update();

    TUsefulChannelStatus_AllChannel Status;
    B.GetUsefulChannelStatusAtTime_AllChannel(10000, Status);
    EXPECT_EQ(Status[0].Patch.ProgramNum, 40);
    EXPECT_EQ(Status[0].MainVolume, 70);
    // Pan is counted from the centre: 20 - 64 = -44. The wheel below is centred too: its high data
    // byte gives 10240 - 8192 = 2048.
    EXPECT_EQ(Status[0].Pan, -44);
    EXPECT_EQ(Status[0].PitchWheel, 0x50 * 128 - 8192);
    EXPECT_EQ(Status[0].Expression, 127);
    EXPECT_EQ(Status[1], TUsefulChannelStatus());

    TTempoAndTactAndKeyInfo Info;
    // One millisecond before the change the old tempo holds; a change at exactly the time asked
    // for already counts.
    B.GetTempoAndTactAndKeyInfoAtTime(9999, Info);
    EXPECT_FLOAT_EQ(Info.Tempo, 120);
    EXPECT_EQ(Info.Key, 2);
    B.GetTempoAndTactAndKeyInfoAtTime(10000, Info);
    EXPECT_FLOAT_EQ(Info.Tempo, 60);
    EXPECT_EQ(Info.Tact, TTact::Create(3, 4));

    EXPECT_FLOAT_EQ(B.GetMeasureAtTime(10000), 5.0f);
    // Twenty quarters fill five measures of 4/4. From 10000 ms on, three quarters at 60 make a
    // measure of 3000 ms, so this is one more.
    EXPECT_FLOAT_EQ(B.GetMeasureAtTime(13000), 6.0f);
    EXPECT_FLOAT_EQ(B.TotalTime(), 14995); // times are fixed when the notes are added

    TEventIndexAtTime Index;
    B.GetEventIndexAtTime(10250, Index);
    // The index is that of the last event already reached: note 20 began at 10000 ms and does not
    // end until 10495.
    const TMidiEventType &Passed = B.TrackEventList.ChannelEvent[0][size_t(Index.ChannelEventIndex[0])];
    EXPECT_TRUE(Passed.IsNoteOn());
    EXPECT_FLOAT_EQ(Passed.time, 10000);
    // A channel without events also gives 0, so a caller must check that the list has an entry
    // before using the index.
    EXPECT_EQ(Index.ChannelEventIndex[5], 0);

    EXPECT_FLOAT_EQ(B.GetTimeFromBasicIndex(4, 0, false), 2000);
    // The second argument is the part, not the channel: part 9 finds the note that was put on
    // channel 10 at quarter 9. -1 means that nothing was found.
    EXPECT_FLOAT_EQ(B.GetTimeFromBasicIndex(99, 9, false), 4500);
    EXPECT_FLOAT_EQ(B.GetTimeFromBasicIndex(99, 15, false), -1);
    EXPECT_FLOAT_EQ(B.GetTimeFromBasicIndex(4, 0, true), -1);
}

TEST(MidiBuffer, StandardMidiFileBytes) {
    TMidiBuffer B;
    B.Clear();
    B.AddTempo(0, 120);
    B.AddTact(0, TTact::Create(3, 4));
    B.AddTranspose(0, 2);
    B.AddNote(0, 1, 0, 60, 100, 0);
    B.AddNote(1, 1, 0, 1, 1, 1); // a rest: never written
    B.Update();
    // The track lengths 0x19 and 0x0D count the bytes that follow them, 7 + 8 + 6 + 4 and 4 + 5 +
    // 4, so they change with any event added. 07A120 is 500000 microseconds a quarter. 835B is a
    // variable-length 3 x 128 + 91 = 475 ticks, the note's end at 495 ms in whole ticks.
    const QByteArray Expected = QByteArray::fromHex("4D546864 00000006 0001 0002 01E0"
                                                    "4D54726B 00000019"
                                                    "00FF5103 07A120"
                                                    "00FF5804 03021808"
                                                    "00FF5902 0200"
                                                    "00FF2F00"
                                                    "4D54726B 0000000D"
                                                    "00903C64"
                                                    "835B803C40"
                                                    "00FF2F00");
    // Both sides are turned into spaced hex so that a mismatch prints as readable bytes.
    EXPECT_EQ(TMidiWrite(&B).ToBytes().toHex(' '), Expected.toHex(' '));
}
