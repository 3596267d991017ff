// Typing notes at the caret (with the automatic barline), and the planners that change only the pitch
// part of notes: octaves, accidentals, grace and chord pitches, transposition. Each is run through the
// harness and judged by the text it leaves.

#include "EditHarness.h"

#include "Vek4.Buffer.SimpleBuffer.NoteEntry.h"
#include "Vek4.Buffer.SimpleBuffer.h"
#include "Vek4.Edit.Globals.h"

namespace {
const auto Voice = EditText_Voice;
const auto Str = EditText_Str;

// The program-wide values note entry reads, put back after each test.
class TEntryGlobals {
public:
    TEntryGlobals(bool bAutoBarline, int32_t ACount)
        : FAuto(Edit_GetAutoInsertBarline()), FCount(Edit_GetNotesEnteredCount()) {
        Edit_SetAutoInsertBarline(bAutoBarline);
        Edit_SetNotesEnteredCount(ACount);
    }
    ~TEntryGlobals() {
        Edit_SetAutoInsertBarline(FAuto);
        Edit_SetNotesEnteredCount(FCount);
    }

private:
    bool FAuto;
    int32_t FCount;
};
} // namespace

class NoteEntryPlannersTest : public EditHarnessTest {
protected:
    // A middle-octave quarter note of that digit typed at the caret.
    TEditOutcome TypeNote(int32_t ADigit, bool &bBarline) {
        return Plan([&](TVek4SimpleBuffer &M) {
            TrecVek4MusicPureNote Note;
            TrecVek4Pitch P;
            P.Initialize_ToNormalPitch(TVek4Digit(ADigit), 0, ssNone);
            Note.Initialize(P, sd4th);
            TrecVek4PlanResult R;
            R.bWithSelection = true;
            R.bResult = CanInsertSymbol_PureNote_Caret(M, Note, R.TextReplaceItems, bBarline, R.NewSelection);
            return R;
        });
    }
    // The text after a planner run; the planner's verdict is expected True.
    QString After(const char *AName, std::vector<int32_t> AArgs = {}) {
        const TEditOutcome R = Plan(AName, std::move(AArgs));
        EXPECT_TRUE(R.Plan.bResult) << AName;
        return R.NewText;
    }
};

// The barline comes by itself only in front of the first note typed after a full measure, and never in
// a free meter; the caret always ends right of the new note.
TEST_F(NoteEntryPlannersTest, AutomaticBarlineTable) {
    struct TCase {
        const char *Name;
        const char *Before;
        int32_t CaretRightOf;
        bool bAuto;
        int32_t Count;
        const char *After;
        bool bBarline;
    };
    const TCase Cases[] = {
        {"full 4/4 measure, count 0", "1 2 3 4 $", 3, true, 0, "1 2 3 4 | 5 $", true},
        {"full measure, count 1", "1 2 3 4 $", 3, true, 1, "1 2 3 45 $", false},
        {"full measure, automatic barlines off", "1 2 3 4 $", 3, false, 0, "1 2 3 45 $", false},
        {"measure not full", "1 2 3 $", 2, true, 0, "1 2 35 $", false},
        {"full 3/4 after a meter change", "3/4 1 2 3 $", 3, true, 0, "3/4 1 2 3 | 5 $", true},
        {"free meter", "0/4 1 2 3 4 $", 4, true, 0, "0/4 1 2 3 45 $", false},
        {"a barline left of the caret", "1 2 3 4 | $", 4, true, 0, "1 2 3 4 | 5 $", false},
        {"in front of a note: the barline with it", "1 2 3 4 1 $", 3, true, 0, "1 2 3 4  | 51 $", true},
    };
    for (const TCase &C : Cases) {
        SCOPED_TRACE(C.Name);
        const TEntryGlobals Globals(C.bAuto, C.Count);
        LoadVoice(QString::fromUtf8(C.Before));
        SetCaret(C.CaretRightOf, true);
        bool bBarline = !C.bBarline;
        const TEditOutcome R = TypeNote(5, bBarline);
        ASSERT_TRUE(R.Plan.bResult);
        EXPECT_TEXT(R.NewText, Voice(C.After));
        EXPECT_EQ(bBarline, C.bBarline);
        const int32_t NewNote = C.CaretRightOf + (C.bBarline ? 2 : 1);
        EXPECT_EQ(R.Plan.NewSelection, Caret(NewNote, true));
        EXPECT_TRUE(R.Built->Model->Basic_IsNote(NewNote));
    }
}

TEST_F(NoteEntryPlannersTest, AutomaticBarlineTestOnItsOwn) {
    LoadVoice(QStringLiteral("1 2 3 4 $"));
    SetCaret(3, true);
    const TEditOutcome R = Plan("CanAutoInsertBarline_Caret");
    ASSERT_TRUE(R.Plan.bResult);
    EXPECT_TEXT(R.NewText, Voice("1 2 3 4 |  $"));
    EXPECT_EQ(R.Plan.NewSelection, Caret(4, true));
    // A selection, or a caret after a measure that is not full, gives no barline.
    SetSelection(0, 3);
    EXPECT_FALSE(Plan("CanAutoInsertBarline_Caret").Plan.bResult);
    SetCaret(2, true);
    EXPECT_FALSE(Plan("CanAutoInsertBarline_Caret").Plan.bResult);
}

TEST_F(NoteEntryPlannersTest, TypedNoteCarriesAttachmentsAlongAndNeedsAnEmptySelection) {
    const TEntryGlobals Globals(true, 0);
    const QString Item =
        QStringLiteral("Text@@5(0.00,-2.50) = Default, a, {}, [U], $FF0000FF, False, False\r");
    Load(Voice("1 2 3 4 5 $") + QStringLiteral(".Attachments\r") + Item);
    SetCaret(3, true);
    bool bBarline = false;
    const TEditOutcome R = TypeNote(6, bBarline);
    ASSERT_TRUE(R.Plan.bResult);
    EXPECT_TRUE(bBarline);
    // The text hung on the fifth note stays on it, now two symbols further.
    EXPECT_TEXT(R.NewText, Voice("1 2 3 4  | 65 $") + QStringLiteral(".Attachments\r") +
                               QString(Item).replace(QStringLiteral("@@5"), QStringLiteral("@@7")));
    SetSelection(0, 1);
    EXPECT_FALSE(TypeNote(6, bBarline).Plan.bResult);
    // An empty score takes the note into its voice section, with nothing to close.
    LoadVoice(QString());
    const TEditOutcome First = TypeNote(6, bBarline);
    ASSERT_TRUE(First.Plan.bResult);
    EXPECT_FALSE(bBarline);
    EXPECT_TEXT(First.NewText, QStringLiteral(".Voice\r6 $\r\r"));
}

// none -> sharp -> flat -> natural -> none, on a caret note and on a selection where chords, rests and
// drum notes are passed over.
TEST_F(NoteEntryPlannersTest, AccidentalCycles) {
    struct TCase {
        const char *Name;
        const char *Start;
        bool bSelectAll;
        const char *Steps[4];
    };
    const TCase Cases[] = {
        {"caret note", "1 2 $", false, {"#1 2 $", "b1 2 $", "#b1 2 $", "1 2 $"}},
        {"from sharp", "#1 2 $", false, {"b1 2 $", "#b1 2 $", "1 2 $", "#1 2 $"}},
        {"selection: the first eligible note decides, all follow",
         "[13] 0 X 2 b3 $",
         true,
         {"[13] 0 X #2 #3 $", "[13] 0 X b2 b3 $", "[13] 0 X #b2 #b3 $", "[13] 0 X 2 3 $"}},
        {"octave marks stay", "1g 2d $", true, {"#1g #2d $", "b1g b2d $", "#b1g #b2d $", "1g 2d $"}},
    };
    for (const TCase &C : Cases) {
        SCOPED_TRACE(C.Name);
        QString Text = Voice(C.Start);
        for (const char *Step : C.Steps) {
            Load(Text);
            if (C.bSelectAll)
                SetSelection(0, Model().Basic_GetCount() - 2);
            else
                SetCaret(0, true);
            Text = After("CanChangeNote_ToggleAccidental_CaretOrSelection");
            EXPECT_TEXT(Text, Voice(Step));
        }
    }
    LoadVoice(QStringLiteral("[13] 0 X | $"));
    SetSelection(0, 3);
    EXPECT_FALSE(Plan("CanChangeNote_ToggleAccidental_CaretOrSelection").Plan.bResult);
}

TEST_F(NoteEntryPlannersTest, OctaveTakesGraceNotesAlongAndStopsAtTheOuterOctaves) {
    struct TCase {
        const char *Name;
        const char *Before;
        bool bDecrease;
        const char *After; // nullptr: refused
    };
    const TCase Cases[] = {
        {"with grace notes, up", "{12}3_ $", false, "{1g2g}3g_ $"},
        {"with grace notes, down", "{(DunYin}{12}3_ $", true, "{(DunYin}{1d2d}3d_ $"},
        {"chord up", "[15]- $", false, "[1g5g]- $"},
        {"top octave", "1ggg $", false, nullptr},
        {"a grace note at the top octave holds the note", "{1ggg}1 $", false, nullptr},
        {"bottom octave", "1ddd $", true, nullptr},
        {"rest", "0 $", false, nullptr},
        {"drum", "X $", false, nullptr},
    };
    for (const TCase &C : Cases) {
        SCOPED_TRACE(C.Name);
        LoadVoice(QString::fromUtf8(C.Before));
        SetCaret(0, true);
        const TEditOutcome R = Plan("CanChangeNote_Octave_Caret", {C.bDecrease ? 1 : 0});
        EXPECT_EQ(R.Plan.bResult, C.After != nullptr);
        if (C.After) {
            EXPECT_TEXT(R.NewText, Voice(C.After));
        }
    }
    // A selection moves every note that can move.
    LoadVoice(QStringLiteral("1ggg 2 | 0 3 $"));
    SetSelection(0, 4);
    EXPECT_TEXT(After("CanChangeNote_Octave_Selection", {0}), Voice("1ggg 2g | 0 3g $"));
}

// One drum note steps its drum character; several drum notes are transposed as pitches, which drums
// refuse, so nothing changes.
TEST_F(NoteEntryPlannersTest, DrumNotesTransposed) {
    LoadVoice(QStringLiteral("X一_ 1 $"));
    SetCaret(0, true);
    EXPECT_TEXT(After("CanTranspose_CaretOrSelection", {1, 0, 0}), Voice("X丁_ 1 $"));
    EXPECT_TEXT(After("CanTranspose_CaretOrSelection", {-1, 1, 0}),
                Voice("X丄_ 1 $").replace(u'丄', QChar(0x4DFF)));
    LoadVoice(QStringLiteral("X一 X丁 $"));
    SetSelection(0, 1);
    EXPECT_FALSE(Plan("CanTranspose_CaretOrSelection", {1, 0, 0}).Plan.bResult);
    // Among pitched notes the drums of a range stay as they are.
    LoadVoice(QStringLiteral("X一 1 $"));
    EXPECT_TEXT(After("CanTranspose_Range", {0, 1, 1, 0}), Voice("X一 2 $"));
}

TEST_F(NoteEntryPlannersTest, TranspositionBySteptsAndSemitones) {
    struct TCase {
        const char *Name;
        int32_t Offset;
        bool bSemitone;
        const char *After;
    };
    // The chord's top pitch cannot go up a step, so the chord keeps its text while the others move;
    // grace pitches and rests stay.
    const char *const Before = "{6}1_ 3 0 [15] [17ggg] 7 $";
    const TCase Cases[] = {
        {"one step up", 1, false, "{6}2_ 4 0 [26] [17ggg] 1g $"},
        {"two steps down", -2, false, "{6}6d_ 1 0 [6d3] [6d5ggg] 5 $"},
        {"a semitone up, spelled with sharps", 1, true, "{6}#1_ 4 0 [#1#5] [17ggg] 1g $"},
        {"an octave of semitones down", -12, true, "{6}1d_ 3d 0 [1d5d] [1d7gg] 7d $"},
    };
    for (const TCase &C : Cases) {
        SCOPED_TRACE(C.Name);
        LoadVoice(QString::fromUtf8(Before));
        EXPECT_TEXT(After("CanTranspose_CaretOrSelection", {C.Offset, C.bSemitone ? 1 : 0, 1}),
                    Voice(C.After));
    }
    // With no selection and without the whole document only the caret's note moves; the selection stays.
    LoadVoice(QString::fromUtf8(Before));
    SetCaret(1, true);
    const TEditOutcome R = Plan("CanTranspose_CaretOrSelection", {1, 0, 0});
    EXPECT_TEXT(R.NewText, Voice("{6}1_ 4 0 [15] [17ggg] 7 $"));
    EXPECT_EQ(R.Plan.NewSelection, Caret(1, true));
}

TEST_F(NoteEntryPlannersTest, PitchesGraceAndChordPitches) {
    LoadVoice(QStringLiteral("{1}3_. | 5 $"));
    SetCaret(0, true);
    // The same grace pitch again takes it back; another is appended.
    EXPECT_TEXT(After("CanChangeNote_AddOrRemoveGracePitch_Caret", {1, 0, 0}), Voice("3_. | 5 $"));
    EXPECT_TEXT(After("CanChangeNote_AddOrRemoveGracePitch_Caret", {2, 0, 1}), Voice("{1#2}3_. | 5 $"));
    EXPECT_TEXT(After("CanChangeNote_AddOrRemoveChordPitch_Caret", {5, 0, 0}), Voice("{1}[35]_. | 5 $"));
    EXPECT_TEXT(After("CanSetPitchesOfLeftGrace", {2, 67}), Voice("{1}3_. | {67}5 $"));
    EXPECT_TEXT(After("CanSetPitchesOfLeftGrace", {0, 0}), Voice("3_. | 5 $"));
    EXPECT_FALSE(Plan("CanSetPitchesOfLeftGrace", {1, 67}).Plan.bResult) << "a barline";
    EXPECT_FALSE(Plan("CanSetPitchesOfLeftGrace", {2, 123456712}).Plan.bResult) << "nine grace pitches";
    LoadVoice(QStringLiteral("[35] 3 {12345671g}X $"));
    SetCaret(0, true);
    EXPECT_TEXT(After("CanChangeNote_AddOrRemoveChordPitch_Caret", {5, 0, 0}), Voice("3 3 {12345671g}X $"));
    SetCaret(1, true);
    EXPECT_FALSE(Plan("CanChangeNote_AddOrRemoveChordPitch_Caret", {3, 0, 0}).Plan.bResult)
        << "the only pitch";
    SetCaret(2, true);
    EXPECT_FALSE(Plan("CanChangeNote_AddOrRemoveChordPitch_Caret", {3, 0, 0}).Plan.bResult) << "a drum";
    EXPECT_FALSE(Plan("CanChangeNote_AddOrRemoveGracePitch_Caret", {3, 0, 0}).Plan.bResult) << "a ninth";
    EXPECT_TEXT(After("CanChangeNote_AddOrRemoveGracePitch_Caret", {1, 1, 0}), Voice("[35] 3 {1234567}X $"));
    // Setting a pitch reaches rests, drums and chords; the selection ends at its tail.
    LoadVoice(QStringLiteral("[35]_ 0- X | 1 $"));
    SetSelection(0, 3);
    const TEditOutcome R = Plan("CanChangeNote_Pitch_Selection", {6, -1, 0});
    EXPECT_TEXT(R.NewText, Voice("6d_ 6d- 6d | 1 $"));
    EXPECT_EQ(R.Plan.NewSelection, Caret(3, true));
    // No pitch at all would write "[]", which reads as no note: refused rather than losing the note.
    EXPECT_FALSE(Plan([](TVek4SimpleBuffer &M) {
                     TrecVek4PlanResult P;
                     TrecVek4ABCTextReplaceItem Item;
                     P.bResult = CanChangeNote_Pitches(M, 0, {}, Item);
                     ABC_TextReplaceItems_Add(P.TextReplaceItems, Item);
                     return P;
                 }).Plan.bResult);
}

TEST_F(NoteEntryPlannersTest, NoteGivenAsText) {
    const QString Item =
        QStringLiteral("Text@@3(0.00,-2.50) = Default, a, {}, [U], $FF0000FF, False, False\r");
    const QString Before = Voice("1 2 3 $") + QStringLiteral(".Attachments\r") + Item;
    const auto Edit = [&](TVek4SymbolEditType AType, int32_t AIndex, const char *AText) {
        Load(Before);
        return Plan([&](TVek4SimpleBuffer &M) {
            TrecVek4PlanResult R;
            R.bResult = CanEditNote(M, AType, AIndex, R.TextReplaceItems, QString::fromUtf8(AText));
            return R;
        });
    };
    EXPECT_TEXT(Edit(setAdd, 1, "{3}5_").NewText,
                Voice("1 {3}5_2 3 $") + QStringLiteral(".Attachments\r") +
                    QString(Item).replace(QStringLiteral("@@3"), QStringLiteral("@@4")));
    EXPECT_TEXT(Edit(setChange, 2, "6-").NewText,
                Voice("1 2 6- $") + QStringLiteral(".Attachments\r") + Item);
    EXPECT_TRUE(Edit(setRemove, 0, "1").Plan.bResult);
    EXPECT_FALSE(Edit(setChange, 3, "6").Plan.bResult) << "a Return is no note";
    EXPECT_FALSE(Edit(setAdd, 1, "|").Plan.bResult) << "not a note";
}

TEST(NoteEntryDrumPreview, NotesFromTheBeatBecomeDrums) {
    QString Result;
    EXPECT_TRUE(
        ABCText_ConvertNoteToDrum_ForPreview(QStringLiteral("1 2_ 3 4"), 1, Result, QStringLiteral("X0")));
    EXPECT_TEXT(Result, QStringLiteral("1 X_ 0 4"));
    EXPECT_FALSE(ABCText_ConvertNoteToDrum_ForPreview(QStringLiteral("1 2"), 5, Result, QStringLiteral("X")));
    EXPECT_TEXT(Result, QStringLiteral("1 2"));
}
