// The recorder of played notes: recordings written one event a line ("MS tap", "MS on NOTE [main]",
// "MS off NOTE", "MS end") turned into score text, and the text writers on their own.
#include "MyUtils.MidiRecorder.h"
#include "PlaybackTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

struct TRecording {
    const char *Name;
    TrecVek4Meter Meter;
    bool bHalf;
    TResolutionMode Grid;
    const char *Events; // ";" between events
    const char *Text;
    TrecVek4Meter CaretMeter = {0, 0}; // 0/0: the recording's meter
};

// Settings go in first, then the events, and Process runs last because it works on both. A line
// that is refused fails the test by name but does not stop the row.
QString Record(const TRecording &R) {
    TrecMidiRecordEventBuffer Recorder;
    Recorder.SetToDefault();
    Recorder.InitMeter_FenZi = R.Meter.FenZi;
    Recorder.InitMeter_FenMu = R.Meter.FenMu;
    Recorder.bHalfBeatPerTap = R.bHalf;
    Recorder.ResolutionMode = R.Grid;
    // In the order they happened; events at one time as written.
    QStringList Lines = QString::fromLatin1(R.Events).split(u';');
    // Many rows list the taps before the notes, so the lines are merged by time here. The sort
    // must be stable because a tap and a key at 0 ms keep their written order. simplified() drops
    // the blank after ";", without which " 500 tap" would have an empty first field and sort as 0.
    std::stable_sort(Lines.begin(), Lines.end(), [](const QString &A, const QString &B) {
        return A.simplified().section(u' ', 0, 0).toFloat() < B.simplified().section(u' ', 0, 0).toFloat();
    });
    for (const QString &Line : Lines)
        EXPECT_EQ(MidiRecorder_ReadEventLine(Line, Recorder), QString())
            << R.Name << ": " << Line.toStdString();
    Recorder.Process();
    const TrecVek4Meter Caret = R.CaretMeter.FenZi == 0 ? R.Meter : R.CaretMeter;
    // Where the two meters differ, the text opens with the recording's own, as in " 3/4 1  2  3  |
    // ". A recording with too little in it stays empty even then, as "two notes" shows.
    return MidiRecorder_TextAtMeter(Recorder.NoteArray_ToString(), R.Meter, Caret);
}

// Four taps 500 ms apart and the stop a beat after the last.
#define TAPS4 "0 tap; 500 tap; 1000 tap; 1500 tap; 2000 end"
// The keys 1, 2, 3 and 5 pressed with the taps and let go 200 ms later.
#define NOTES_1235                                                                                           \
    "0 on 60; 200 off 60; 500 on 62; 700 off 62; 1000 on 64; 1200 off 64; 1500 on 67; 1700 off 67"

// A note runs to the start of the next and the last one to the end event; letting the key go early
// does not shorten it. In "ten 32nds" a beat is 500 ms, so 625 ms is 1.25 beats or 10
// thirty-seconds, written as 8 + 2 with a tie, and the 375 ms left up to 1000 are 6, a dotted
// eighth. With half a beat a tap, 500 ms count as an eighth.
TEST(MidiRecorder, RecordingsBecomeScoreText) {
    const TrecVek4Meter M44{4, 4}, M34{3, 4}, M24{2, 4};
    const TRecording Cases[] = {
        {"quarters", M44, false, rmAuto, TAPS4 ";" NOTES_1235, "1  2  3  5  |  "},
        {"half a beat a tap", M44, true, rmAuto, TAPS4 ";" NOTES_1235, "1_2_  3_5_  "},
        // 50 ms before the first tap counts (at 0 ms); 150 ms before is dropped, else its 4 would stand
        // first.
        {"before the first tap", M44, false, rmAuto,
         "850 on 65; 950 on 60; 1000 tap; 1500 on 62; 1500 tap; 2000 on 64; 2000 tap; 2500 on 67; 2500 tap;"
         "3000 end",
         "1  2  3  5  |  "},
        {"rest before a late first note", M44, false, rmAuto,
         TAPS4 "; 300 on 60; 500 on 62; 1000 on 64; 1500 on 67", "0_1_  2  3  5  |  "},
        // The second key within 80 ms and the main keyboard's note are not in the text.
        {"one voice", M44, false, rmAuto,
         TAPS4 "; 0 on 60; 50 on 62; 250 on 72 main; 500 on 64; 1000 on 65; 1500 on 67", "1  3  4  5  |  "},
        {"tied over the bar line", M44, false, rmAuto,
         "0 tap; 500 tap; 1000 tap; 1500 tap; 2000 tap; 2500 end; 0 on 60; 500 on 62; 1000 on 64; 1500 on 67",
         "1  2  3  (5  |  5)  "},
        {"dotted quarter", M44, false, rmAuto, TAPS4 "; 0 on 67; 750 on 64; 1000 on 60", "5.3_  1-  |  "},
        {"ten 32nds", M44, false, rm16th, TAPS4 "; 0 on 67; 625 on 64; 1000 on 60", "(5  5__)3_.  1-  |  "},
        {"a line every four bars", M24, false, rmAuto,
         "0 tap; 500 tap; 1000 tap; 1500 tap; 2000 tap; 2500 tap; 3000 tap; 3500 tap; 4000 tap; 4500 tap;"
         "5000 end; 0 on 60; 1000 on 62; 2000 on 64; 3000 on 65; 4000 on 67",
         "1-  |  2-  |  3-  |  4-  |\r\n  5-  |  "},
        {"another meter than the caret's", M34, false, rmAuto,
         "0 tap; 500 tap; 1000 tap; 1500 end; 0 on 60; 500 on 62; 1000 on 64", " 3/4 1  2  3  |  ", M44},
        {"two taps", M44, false, rmAuto, "0 tap; 500 tap; 1000 end; " NOTES_1235, ""},
        {"two notes", M34, false, rmAuto, TAPS4 "; 0 on 60; 500 on 62", "", M44},
        // A 0 ms interval counts as 1 ms: the notes keep their places after it.
        {"two taps at one time", M44, false, rmAuto,
         "0 tap; 0 tap; 500 tap; 1000 tap; 1500 end; 0 on 60; 500 on 62; 1000 on 64", "1  2  3  |  "},
    };
    for (const TRecording &C : Cases)
        EXPECT_EQ(Record(C), QString::fromLatin1(C.Text)) << C.Name;
}

TEST(MidiRecorder, RecordedEventsAndTapMap) {
    TrecMidiRecordEventBuffer R;
    R.SetToDefault();
    R.InitMeter_FenZi = 4;
    R.AddEvent_NoteOn(10, 3.5f, 0, 60, 100);
    // Taps place the notes: the clock's own measures are not kept.
    EXPECT_EQ(R.Events.back().AtTime_Measure, 0);
    for (const QString &Line : QStringLiteral(TAPS4).split(u';'))
        MidiRecorder_ReadEventLine(Line, R);
    R.AddEvent_NoteOn(1750, 0, 0, 62, 100);
    R.AddEvent_NoteOn(1800, 0, 0, 64, 100);
    R.ConvertToMidiNoteBuffer();
    // Four taps and the end event make five entries. ASSERT leaves the test on any other size,
    // since the next lines index entry 4.
    ASSERT_EQ(R.ManualTapItemArray.size(), 5u);
    // Entry 4 is the end at 2000 ms: four beats of 500 ms fill one measure of 4/4, hence 1.0 here
    // and 2000 ms a measure below. By the same measure, 750 ms is 750 / 2000 = 0.375.
    EXPECT_FLOAT_EQ(R.ManualTapItemArray[4].AtTime_Measure, 1.0f);
    EXPECT_FLOAT_EQ(R.ManualTapItemArray[4].MsPerMeasure_WithinTap, 2000.0f);
    EXPECT_FLOAT_EQ(R.GetMeasureFromMs(750), 0.375f);
    EXPECT_FLOAT_EQ(R.GetMsFromMeasure(0.375f), 750);
    EXPECT_EQ(R.GetMsFromMeasure(-1), 0);
    // The key at 1750 ms stands at 0.875 of a measure, which is 28 thirty-seconds and a multiple
    // of 4, so a grid of eighths is fine enough for it.
    EXPECT_EQ(R.NoteArray_AutoCalcQuantifyResolution_32th(0), 4);
    EXPECT_EQ(R.Get32thPerBeat(), 8);
    EXPECT_EQ(R.Get32thPerMeasure(), 32);
}

// The result is the grid step in thirty-seconds, doubled until the step is at least as long as the
// limit. 149 falls short of 150 but 2 x 149 reaches it, while 2 x 74 = 148 does not, so the step
// becomes 4. Equality is enough, as 75 shows.
TEST(MidiRecorder, GridFromTheLengthOfA32nd) {
    EXPECT_EQ(MidiRecorder_ResolutionFromRatio(150, 150), 1);
    EXPECT_EQ(MidiRecorder_ResolutionFromRatio(149, 150), 2);
    EXPECT_EQ(MidiRecorder_ResolutionFromRatio(75, 150), 2);
    EXPECT_EQ(MidiRecorder_ResolutionFromRatio(74, 150), 4);
    // Halves go to the even neighbour.
    EXPECT_FLOAT_EQ(MidiRecorder_RoundToGrid(0.25f, 0.375f), 0.5f);
    EXPECT_FLOAT_EQ(MidiRecorder_RoundToGrid(0.25f, 0.125f), 0.0f);
}

// Lengths count thirty-seconds: "5" is 8, each "_" halves it, "." adds half and "-" adds 8 more. A
// length that one sign cannot hold is written as several, longest first: 11 is 8 + 2 + 1,
// "55__5___".
TEST(MidiRecorder, LengthsAsWritten) {
    // The table of lengths 1..32 for the pitch 5.
    const char *const Texts[32] = {
        "5___",    "5__",    "5__.",       "5_",    "5_5___",    "5_.",      "5_5__5___",    "5",
        "55___",   "55__",   "55__5___",   "5.",    "55_5___",   "55_5__",   "55_5__5___",   "5-",
        "5-5___",  "5-5__",  "5-5__5___",  "5-5_",  "5-5_5___",  "5-5_5__",  "5-5_5__5___",  "5--",
        "5--5___", "5--5__", "5--5__5___", "5--5_", "5--5_5___", "5--5_5__", "5--5_5__5___", "5---",
    };
    for (int32_t L = 1; L <= 32; ++L) {
        EXPECT_EQ(MidiRecorder_NoteDurationToText(67, L, false), QString::fromLatin1(Texts[L - 1])) << L;
    }
    EXPECT_EQ(MidiRecorder_NoteDurationToText(0, 16, false), QStringLiteral("0 0"));
    EXPECT_EQ(MidiRecorder_NoteDurationToText(0, 24, false), QStringLiteral("0 0 0"));
    EXPECT_EQ(MidiRecorder_NoteDurationToText(0, 32, false), QStringLiteral("0 0 0 0"));
    // With true the parts of a note are joined by parentheses. A rest gets none, but it is then
    // held with a dash instead of being repeated as above.
    EXPECT_EQ(MidiRecorder_NoteDurationToText(0, 20, true), QStringLiteral("0-0_"));
    EXPECT_EQ(MidiRecorder_NoteDurationToText(67, 20, true), QStringLiteral("(5-5_)"));
    // A length outside 1..32 or a pitch above 127 gives no text.
    EXPECT_EQ(MidiRecorder_NoteDurationToText(67, 0, false), QString());
    EXPECT_EQ(MidiRecorder_NoteDurationToText(67, 33, false), QString());
    EXPECT_EQ(MidiRecorder_NoteDurationToText(128, 8, false), QString());
}

// Each pair of neighbouring notes gets its own tie, so of three notes the middle one ends the
// first tie and begins the second. One note alone has nothing to be tied to and comes back
// unchanged.
TEST(MidiRecorder, TiesPitchesAndBarLines) {
    EXPECT_EQ(MidiRecorder_WrapTie(QStringLiteral("5_5___")), QStringLiteral("(5_5___)"));
    EXPECT_EQ(MidiRecorder_WrapTie(QStringLiteral("5-5_5___")), QStringLiteral("(5-(5_)5___)"));
    EXPECT_EQ(MidiRecorder_WrapTie(QStringLiteral("#4  |  #4  ")), QStringLiteral("(#4  |  #4)  "));
    EXPECT_EQ(MidiRecorder_WrapTie(QStringLiteral("5-")), QStringLiteral("5-"));

    EXPECT_EQ(MidiRecorder_PitchToText(0), QStringLiteral("0"));
    EXPECT_EQ(MidiRecorder_PitchToText(55), QStringLiteral("5,"));
    EXPECT_EQ(MidiRecorder_PitchToText(60), QStringLiteral("1"));
    EXPECT_EQ(MidiRecorder_PitchToText(72), QStringLiteral("1'"));
    EXPECT_EQ(MidiRecorder_PitchToText(61), QStringLiteral("#1"));
    EXPECT_EQ(MidiRecorder_PitchToText(128), QString());

    // A dotted quarter on a beat stays whole; off the eighth positions it is cut at the beat.
    EXPECT_EQ(MidiRecorder_SplitNoteToText(67, 12, 0, 32, 8), QStringLiteral("5."));
    // After the pitch come length, start, measure and beat, in thirty-seconds. From 2 the next
    // beat is at 8, so the 12 are cut into 6 + 6, two dotted eighths.
    EXPECT_EQ(MidiRecorder_SplitNoteToText(67, 12, 2, 32, 8), QStringLiteral("(5_.  5_.)"));
    // 24 + 16 passes the end of the measure at 32, so 8 stand before the bar line and 8 after it.
    EXPECT_EQ(MidiRecorder_SplitNoteToText(67, 16, 24, 32, 8), QStringLiteral("(5  |  5)  "));
    EXPECT_EQ(MidiRecorder_SplitNoteToText(67, 8, 32, 32, 8), QString());
    EXPECT_EQ(MidiRecorder_BreakLinesEveryNBars(QStringLiteral("1|2|3"), 2), QStringLiteral("1|2|\r\n3"));
}

// The return value is the reason a line was refused. It is also empty for comments and blank
// lines, which count as read without adding an event.
TEST(MidiRecorder, UnreadableLinesSayWhy) {
    TrecMidiRecordEventBuffer R;
    EXPECT_EQ(MidiRecorder_ReadEventLine(QStringLiteral("# a comment"), R), QString());
    EXPECT_EQ(MidiRecorder_ReadEventLine(QStringLiteral("  "), R), QString());
    EXPECT_EQ(MidiRecorder_ReadEventLine(QStringLiteral("x tap"), R), QStringLiteral("no time in ms"));
    EXPECT_EQ(MidiRecorder_ReadEventLine(QStringLiteral("10 on 200"), R), QStringLiteral("no note 0..127"));
    EXPECT_EQ(MidiRecorder_ReadEventLine(QStringLiteral("10 hop"), R),
              QStringLiteral("unknown event \"hop\""));
    // A refused line must leave no half-made event behind.
    EXPECT_TRUE(R.IsEmpty());
}

} // namespace
