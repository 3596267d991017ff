// Durations, underlines, rhythm patterns, notes turned into grace notes or chords: each planner is run
// through the harness and judged by the text it leaves.

#include "EditHarness.h"

#include "Vek4.Buffer.SimpleBuffer.Durations.h"
#include "Vek4.Buffer.SimpleBuffer.h"
#include "Vek4.Edit.Globals.h"

namespace {
const auto Voice = EditText_Voice;
const auto Str = EditText_Str;
} // namespace

class DurationPlannersTest : public EditHarnessTest {
protected:
    // The voice after the planner, or the voice unchanged when it refused (bExpect false).
    void ExpectVoice(const char *ABefore, const char *APlanner, std::vector<int32_t> AArgs,
                     const char *AAfter, bool bExpect = true) {
        SCOPED_TRACE(std::string(APlanner) + " on " + ABefore);
        LoadVoice(QString::fromUtf8(ABefore));
        const TEditOutcome R = Plan(APlanner, std::move(AArgs));
        EXPECT_EQ(R.Plan.bResult, bExpect);
        EXPECT_TEXT(R.NewText, Voice(AAfter));
    }
};

// One underline more for the range's common duration; notes of different lengths, or a range that starts
// with no note, become quarters first; sixty-fourths wrap round to quarters.
TEST_F(DurationPlannersTest, UnderlineToggleOverARange) {
    struct TCase {
        const char *Before;
        int32_t First, Last;
        const char *After;
    };
    const TCase Cases[] = {
        {"1 2_ 3 4 |", 0, 3, "1 2 3 4 |"},
        {"1 2 3 4 |", 0, 3, "1_ 2_ 3_ 4_ |"},
        {"1____ 2____ 3____ 4____ |", 0, 3, "1 2 3 4 |"},
        {"1_ 2_ 3_ 4_ |", 0, 3, "1__ 2__ 3__ 4__ |"},
        // The barline has no duration to write and is passed over; a range that starts with one has no
        // common duration.
        {"1 | 2 3", 0, 3, "1_ | 2_ 3_"},
        {"| 1_ 2_", 0, 2, "| 1 2"},
    };
    for (const TCase &C : Cases) {
        SCOPED_TRACE(C.Before);
        LoadVoice(QString::fromUtf8(C.Before));
        const TEditOutcome R = Plan("CanToggleUnderline_Range", {C.First, C.Last});
        EXPECT_TEXT(R.NewText, Voice(C.After));
    }
}

// The caret form steps the note one underline shorter and from a thirty-second or sixty-fourth back to a
// quarter; a selection stands in its way.
TEST_F(DurationPlannersTest, CaretUnderlineToggleCycles) {
    struct TCase {
        const char *Before;
        const char *After;
    };
    const TCase Cases[] = {
        {"1 2", "1 2_"},    {"1 2_", "1 2__"}, {"1 2___", "1 2"},
        {"1 2____", "1 2"}, {"1 2.", "1 2_."}, {"1 2-", "1 2_"},
    };
    for (const TCase &C : Cases) {
        SCOPED_TRACE(C.Before);
        LoadVoice(QString::fromUtf8(C.Before));
        SetCaret(1, true);
        EXPECT_TEXT(Plan("CanChangeNote_ToggleUnderline_Caret").NewText, Voice(C.After));
    }
    LoadVoice(QStringLiteral("1 2"));
    SetSelection(0, 1);
    EXPECT_FALSE(Plan("CanChangeNote_ToggleUnderline_Caret").Plan.bResult);
}

TEST_F(DurationPlannersTest, SetDurationAndUnderlineCounts) {
    // Rests and drum notes take durations like any note; the barline is passed over.
    ExpectVoice("1 0 | 2", "CanChangeNote_SetDuration_Range", {0, 3, sd8th}, "1_ 0_ | 2_");
    ExpectVoice("1 2", "CanChangeNote_SetDuration", {1, sd2th}, "1 2-");
    ExpectVoice("1 | 2", "CanChangeNote_SetDuration", {1, sd8th}, "1 | 2", false);
    for (int32_t Count = 0; Count <= 5; ++Count) {
        static const char *const After[] = {"1 2", "1_ 2_", "1__ 2__", "1___ 2___", "1____ 2____", "1 2"};
        ExpectVoice("1_ 2_", "CanSetUnderline_Range", {0, 1, Count}, After[Count]);
    }
    // The caret-or-selection form acts on the caret note and leaves an empty selection.
    LoadVoice(QStringLiteral("1 2 3"));
    SetCaret(1, true);
    const TEditOutcome R = Plan("CanSetUnderline_CaretOrSelection", {2});
    EXPECT_TEXT(R.NewText, Voice("1 2__ 3"));
    EXPECT_TRUE(R.Plan.NewSelection.IsEmpty());
}

// Two eighths before a quarter become its grace notes: one item deletes them, one writes the quarter's
// grace token (replacing grace notes it had); the anchors of attachments follow.
TEST_F(DurationPlannersTest, NotesBecomeLeftGraceNotes) {
    LoadVoice(QStringLiteral("1 3_ 5_ 6 |"));
    const TEditOutcome R = Plan("CanConvertRangeToGrace", {1, 2});
    ASSERT_TRUE(R.Plan.bResult);
    EXPECT_EQ(R.Plan.TextReplaceItems.size(), 2u);
    EXPECT_TEXT(R.NewText, Voice("1  {35}6 |"));
    ExpectVoice("1 3_ 5_ {7}6 |", "CanConvertRangeToGrace", {1, 2}, "1  {35}6 |");
    // An attachment on the following note (the fourth) stays on it.
    Load(Voice("1 3_ 5_ 6 |") + QStringLiteral(".Attachments\r") +
         QStringLiteral("Text@@4(0.00,-2.50) = Default, a, {}, [U], $FF0000FF, False, False\r"));
    const TEditOutcome A = Plan("CanConvertRangeToGrace", {1, 2});
    ASSERT_TRUE(A.Plan.bResult);
    EXPECT_TRUE(A.NewText.contains(QStringLiteral("Text@@2("))) << Str(A.NewText);
    // Notes of different lengths, a chord, no note after: refused.
    ExpectVoice("1 3_ 5 6 |", "CanConvertRangeToGrace", {1, 2}, "1 3_ 5 6 |", false);
    ExpectVoice("1 [35]_ 5_ 6", "CanConvertRangeToGrace", {1, 2}, "1 [35]_ 5_ 6", false);
    ExpectVoice("1 3_ 5_ |", "CanConvertRangeToGrace", {1, 2}, "1 3_ 5_ |", false);
    // An empty range at a note takes its grace notes away.
    ExpectVoice("1 {35}6", "CanConvertRangeToGrace", {1, 0}, "1 6");
}

// Notes after a note become its right grace notes: a text attachment on it, the notes deleted.
TEST_F(DurationPlannersTest, NotesBecomeRightGraceNotes) {
    LoadVoice(QStringLiteral("1 3_ 5_ |"));
    const TEditOutcome R = Plan("CanConvertRangeToRightGrace", {1, 2});
    ASSERT_TRUE(R.Plan.bResult);
    ASSERT_NE(R.Built, nullptr);
    EXPECT_TRUE(R.NewText.startsWith(Voice("1  |"))) << Str(R.NewText);
    EXPECT_TRUE(R.NewText.contains(QStringLiteral("Text@1,1(1.35,-1.00) = AttachText1, {hyy:35}")))
        << Str(R.NewText);
    EXPECT_EQ(R.Built->Model->Basic_GetCount(), Score->Model->Basic_GetCount() - 2);
    // Nothing before the range to carry them.
    ExpectVoice("3_ 5_ |", "CanConvertRangeToRightGrace", {0, 1}, "3_ 5_ |", false);
}

TEST_F(DurationPlannersTest, NotesBecomeAChord) {
    ExpectVoice("1 3 5 |", "CanConvertRangeToChord", {0, 2}, "[135]  |");
    // A pitch already in the chord is not written twice; a rest has no pitch to give.
    ExpectVoice("1 1 5 |", "CanConvertRangeToChord", {0, 2}, "[15]  |");
    ExpectVoice("1 0 5 |", "CanConvertRangeToChord", {0, 2}, "1 0 5 |", false);
    // The picker's pitches with the note's main pitch first.
    ExpectVoice("3 |", "CanSetPitchesOfChord", {0, 153}, "[315] |");
}

TEST_F(DurationPlannersTest, UnderlineConnectFlips) {
    // Two eighths in one beat are joined: the flip writes "never join", and the other way round.
    LoadVoice(QStringLiteral("1_ 2_ 3 4"));
    const TEditOutcome R = Plan("CanToggleUnderlineConnectType", {0});
    ASSERT_TRUE(R.Plan.bResult);
    ASSERT_NE(R.Built, nullptr);
    EXPECT_EQ(R.Built->Model->Basic_GetSymbol(0)->GetControlOptionsPtr()->UnderlineConnectType,
              ulctAlwaysUnconnect);
    LoadVoice(QStringLiteral("1_ 2 3 4"));
    EXPECT_FALSE(Plan("CanToggleUnderlineConnectType", {0}).Plan.bResult);
}

// Rhythm patterns: the next pattern of a beat; a tuplet pattern comes with its bracket.
TEST_F(DurationPlannersTest, RhythmPatternOfABeat) {
    LoadVoice(QStringLiteral("1 2 3 4 |"));
    const TEditOutcome R = Plan("CanToggleDVGroup_Range", {0, 1, 1, 1});
    ASSERT_TRUE(R.Plan.bResult);
    EXPECT_NE(R.NewText, Text());
    // A barline inside the range is refused.
    LoadVoice(QStringLiteral("1 | 2 3 4 |"));
    EXPECT_FALSE(Plan("CanToggleDVGroup_Range", {0, 2, 0, 1}).Plan.bResult);
}
// A chosen pattern: a tuplet pattern is written together with its bracket, and refused when the bracket
// would cross an arc; a plain pattern over a tuplet takes the bracket away.
TEST_F(DurationPlannersTest, ChosenPatternsAndTheirTupletBrackets) {
    const auto SetPattern = [this](const char *APattern) {
        TrecVek4DVGroupItem Item;
        EXPECT_TRUE(Item.FromString(QString::fromLatin1(APattern)));
        return Plan([&](TVek4SimpleBuffer &M) {
            TrecVek4PlanResult R;
            R.bWithSelection = true;
            R.bResult = CanSetDVGroup_CaretOrSelection(M, Item, R.TextReplaceItems, R.NewSelection);
            return R;
        });
    };
    const char *Triplet = "4th,3Notes,1/8,ExtraYes,TupletYes,PPPP,1,1,1";
    struct TCase {
        const char *Before;
        const char *Pattern;
        const char *After; // nullptr: refused
    };
    const TCase Cases[] = {
        {"1 2 3 4 |", Triplet, "{(3}1_ 2_ 3_) 4 |"},
        {"(1 2 3) 4 |", Triplet, "{(3}1_ 2_ 3_) 4 |"},
        {"1 (2 3 4) |", Triplet, nullptr},
        {"{(3}1_ 2_ 3_) 4 |", "8th,3Notes,1/16,ExtraNo,TupletNo,Prt1,1,1,4", "1__ 2__ 3 4 |"},
    };
    for (const TCase &C : Cases) {
        SCOPED_TRACE(C.Before);
        LoadVoice(QString::fromUtf8(C.Before));
        SetSelection(0, 2);
        const TEditOutcome R = SetPattern(C.Pattern);
        EXPECT_EQ(R.Plan.bResult, C.After != nullptr);
        EXPECT_TEXT(R.NewText, Voice(C.After ? C.After : C.Before));
    }
}
