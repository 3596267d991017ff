// The whole-selection note operations: their planners judged by the text they leave, and their commands
// through the scripted host (the dialogs' default records, calculation only, Cancel, refusals).

#include "EditCommandsTest.h"
#include "EditHarness.h"

#include "Vek4.ABC.SymbolCommon.h"
#include "Vek4.Buffer.SimpleBuffer.SelectionOperations.h"

namespace {
const auto Voice = EditText_Voice;
} // namespace

class SelectionOperationPlannersTest : public EditHarnessTest {
protected:
    // The text after a registry planner over the symbols First to Last; the original text when refused.
    QString After(const char *AVoice, const char *AName, std::vector<int32_t> AArgs) {
        LoadVoice(QString::fromUtf8(AVoice));
        return Plan(AName, std::move(AArgs)).NewText;
    }
};

TEST_F(SelectionOperationPlannersTest, EachPlannerOnASmallSelection) {
    struct TCase {
        const char *Name;
        const char *Before;
        const char *Planner;
        std::vector<int32_t> Args;
        const char *After; // the text when refused stays Before
    };
    const TCase Cases[] = {
        // Semitones in 1=C are spelled with sharps; 7 goes over the octave.
        {"transpose +2", "1 3 7 0 $", "CanTransposeSemitone_Range", {0, 3, 2}, "2 #4 #1g 0 $"},
        {"transpose -12 keeps the chord whole",
         "[15] 2_ $",
         "CanTransposeSemitone_Range",
         {0, 1, -12},
         "[1d5d] 2d_ $"},
        // One pitch past the highest octave the text can write: nothing moves.
        {"transpose out of range", "1 7ggg $", "CanTransposeSemitone_Range", {0, 1, 2}, "1 7ggg $"},
        {"transpose by 0", "1 $", "CanTransposeSemitone_Range", {0, 0, 0}, "1 $"},
        // #1 as b2 and b3 as #2; #4 left as it is; the chord re-spelled too.
        {"rewrite by pairs",
         "#1 b3 #4 [#1b3] $",
         "CanRewriteAccidental_Range",
         {0, 3, 2, 21000},
         "b2 #2 #4 [b2#2] $"},
        {"rewrite all flat", "#1g #6 $", "CanRewriteAccidental_Range", {0, 1, 1, 0}, "b2g b7 $"},
        {"rewrite with an unknown mode", "#1 $", "CanRewriteAccidental_Range", {0, 0, 3, 0}, "#1 $"},
        {"rewrite with an unknown pair choice",
         "#1 $",
         "CanRewriteAccidental_Range",
         {0, 0, 2, 30000},
         "#1 $"},
        // Key G, movable do: the F# of the staff, typed as 4, is the leading note below 1.
        {"staff key G", "4 5 1 $", "CanStaffToJP_Range", {0, 2, 1, 1}, "7d 1 4d $"},
        {"staff key G, fixed do", "4 5 $", "CanStaffToJP_Range", {0, 1, 1, 0}, "#4 5 $"},
        {"staff key with 8 sharps", "4 $", "CanStaffToJP_Range", {0, 0, 8, 1}, "4 $"},
        {"staff key 0", "4 $", "CanStaffToJP_Range", {0, 0, 0, 1}, "4 $"},
        {"double", "1 2_ 3__ 0. $", "CanZoomDuration_Range", {0, 3, 1}, "1- 2 3_ 0-- $"},
        {"halve", "1- 2 3_ $", "CanZoomDuration_Range", {0, 2, -1}, "1 2_ 3__ $"},
        {"halve a sixty-fourth", "1 2____ $", "CanZoomDuration_Range", {0, 1, -1}, "1 2____ $"},
        {"double a dotted quarter with two dots", "1.. 2 $", "CanZoomDuration_Range", {0, 1, 1}, "1.. 2 $"},
        {"factor 1", "1 $", "CanZoomDuration_Range", {0, 0, 0}, "1 $"},
        {"factor 4", "1 $", "CanZoomDuration_Range", {0, 0, 2}, "1 $"},
        // Groups of 3 eighths: the fourth eighth starts a new group.
        {"beam groups 3+3+2",
         "1_ 2_ 3_ 4_ 5_ 6_ 7_ 1g_ $",
         "CanSetUnderlineGroup_Range",
         {0, 7, 332},
         "1_{C:0,All,Connect} 2_{C:0,All,Connect} 3_{C:0,All,Unconnect} 4_{C:0,All,Connect} "
         "5_{C:0,All,Connect} 6_{C:0,All,Unconnect} 7_{C:0,All,Connect} 1g_ $"},
        {"connect type",
         "1_ 2_ | 3 $",
         "CanSetUnderlineConnectType_Range",
         {0, 3, 2},
         "1_{C:0,All,Unconnect} 2_{C:0,All,Unconnect} | 3{C:0,All,Unconnect} $"},
        {"drums", "1 2 | 3 4 $", "CanConvertNoteToDrum_Range", {0, 4, 0x4ED3, 3}, "X仓 X仓 | X仓 4 $"},
        {"a drum text longer than the run", "1 2 $", "CanConvertNoteToDrum_Range", {0, 1, 'X', 3}, "1 2 $"},
        {"rests and skips", "1 2 3 $", "CanConvertNoteToDrum_Range", {0, 2, '0', 2}, "0 0 3 $"},
    };
    for (const TCase &C : Cases) {
        SCOPED_TRACE(C.Name);
        EXPECT_TEXT(After(C.Before, C.Planner, C.Args), Voice(C.After));
    }
}

// The re-spelling never changes what sounds.
TEST_F(SelectionOperationPlannersTest, RewriteKeepsTheMidiNumber) {
    TVek4RewriteAccidentData Flat, Sharp;
    Flat.fill(aditFlat);
    Sharp.fill(aditSharp);
    for (int32_t Midi = 48; Midi < 84; ++Midi) {
        TrecVek4Pitch P;
        ASSERT_TRUE(P.FromMidiNote(Midi));
        const TrecVek4Pitch F = Pitch_RewriteAccidental(P, Flat);
        EXPECT_EQ(F.ToMidiNote(0), Midi) << F.ToABCText().toStdString();
        EXPECT_EQ(Pitch_RewriteAccidental(F, Sharp).ToABCText(), P.ToABCText());
    }
}

// A colour set on three notes writes three control-option groups, which read back as that colour;
// the automatic colour takes them away again.
TEST_F(SelectionOperationPlannersTest, StyleAndColourInControlOptions) {
    LoadVoice(QStringLiteral("1 2_{C:1.500} 3 $"));
    const QString Coloured = Plan("CanSetStyleAndColor_Range", {0, 2, 2, 0xFF0000}).NewText;
    EXPECT_TEXT(Coloured,
                Voice("1{C:0,All,Auto,SmallSize,$FFFF0000} 2_{C:1.500,All,Auto,SmallSize,$FFFF0000} "
                      "3{C:0,All,Auto,SmallSize,$FFFF0000} $"));
    Load(Coloured);
    const TVek4Symbol *S = Model().Basic_GetSymbol(0);
    ASSERT_NE(S, nullptr);
    EXPECT_EQ(S->GetColor(), 0xFFFF0000u);
    EXPECT_EQ(S->GetSubStyle(), nssSmallSize);
    EXPECT_TEXT(Plan("CanSetStyleAndColor_Range", {0, 2, -1, -1}).NewText, Voice("1 2_{C:1.500} 3 $"));
}

// Drum syllables typed at the caret: blanks and "/" skipped, each character one drum quarter.
TEST_F(SelectionOperationPlannersTest, DrumCharsAtTheCaret) {
    EXPECT_EQ(DrumChars_ToVoiceText(QStringLiteral("仓/X 0")), QStringLiteral("X仓 X 0"));
    LoadVoice(QStringLiteral("1 2 $"));
    SetCaret(0, true);
    const int32_t Count = Model().Basic_GetCount();
    const TEditOutcome R = Plan("CanInsertDrumChars_Caret", {0x4ED3, 2});
    ASSERT_TRUE(R.Plan.bResult);
    ASSERT_TRUE(R.Built);
    EXPECT_EQ(R.Built->Model->Basic_GetCount(), Count + 2);
    EXPECT_EQ(R.Plan.NewSelection, Caret(2, true));
}

class SelectionOperationCommandsTest : public EditCommandsTest {
protected:
    using TCommand = std::function<bool(TVek4EditCommands &, bool)>;
    // Every dialog of the host confirmed with a change that acts on "1 2 3".
    void ConfirmEveryDialog() {
        Host->TransposeEdit = [](TrecVek4FormInfo_Transpose &I) { I.Offset = 1; };
        Host->RewriteAccidentalEdit = [](TrecVek4RewriteAccidentAttr &I) { I.Data.fill(aditFlat); };
        Host->StaffToJPEdit = [](TrecVek5FormInfo_StaffToJP &I) { I.SharpCount = -1; };
        Host->ZoomDurationEdit = [](bool &b) { b = true; };
        Host->UnderlineGroupEdit = [](TrecVek4FormInfo_SetUnderlineGroup &) {};
        Host->StyleAndColorEdit = [](TrecVek5FormInfo_SetNoteStyleAndColorFromSelection &I) {
            I.bAutoColor = false;
            I.Color = 0xFF0000FFu;
        };
        Host->ChangeNoteToDrumEdit = [](TrecVek4FormInfo_ChangeNoteToDrum &I) {
            I.Value = QStringLiteral("X");
        };
    }
    static std::vector<std::pair<const char *, TCommand>> DialogCommands() {
        return {
            {"transpose", [](TVek4EditCommands &C,
                             bool b) { return C.Operation_Transpose_Selection_WithDialog_Semitone(b); }},
            {"rewrite", [](TVek4EditCommands &C,
                           bool b) { return C.Operation_RewriteAccidental_Selection_WithDialog(b); }},
            {"staff",
             [](TVek4EditCommands &C, bool b) { return C.Operation_StaffToJP_Selection_WithDialog(b); }},
            {"zoom",
             [](TVek4EditCommands &C, bool b) { return C.Operation_ZoomDuration_Selection_WithDialog(b); }},
            {"groups", [](TVek4EditCommands &C,
                          bool b) { return C.Operation_SetUnderlineGroup_Selection_WithDialog(b); }},
            {"style", [](TVek4EditCommands &C,
                         bool b) { return C.Operation_SetSytleAndColor_Selection_WithDialog(b); }},
            {"drum",
             [](TVek4EditCommands &C, bool b) { return C.Operation_ChangeToToDrum_CaretOrSelection(b); }},
        };
    }
};

// Asked only to calculate, each answers without a dialog or a change, and foretells a confirmed run,
// which changes the text in one undo step.
TEST_F(SelectionOperationCommandsTest, CalculationForetellsAConfirmedRun) {
    for (const auto &[Name, Command] : DialogCommands()) {
        SCOPED_TRACE(Name);
        OpenVoice(QStringLiteral("#1_ 2_ 3_ 4_ $"));
        ConfirmEveryDialog();
        Select(0, 3);
        const QString Before = Host->Text();
        const auto &Run = Command;
        EXPECT_TRUE(CheckOnlyCalcThenRun([&](bool b) { return Run(*Commands, b); }));
        EXPECT_NE(Host->Text(), Before);
        EXPECT_EQ(Host->UndoCount(), 1);
    }
}

// Cancel changes nothing and records nothing; outside standard mode and without a selection the
// commands say why and open no dialog.
TEST_F(SelectionOperationCommandsTest, CancelModeAndEmptySelection) {
    for (const auto &[Name, Command] : DialogCommands()) {
        SCOPED_TRACE(Name);
        OpenVoice(QStringLiteral("1_ 2_ 3_ $"));
        Select(0, 2);
        const QString Before = Host->Text();
        EXPECT_FALSE(Command(*Commands, false));
        EXPECT_EQ(Host->Text(), Before);
        EXPECT_EQ(Host->UndoCount(), 0);
        EXPECT_EQ(Host->Prompts().size(), 1);
        EXPECT_TRUE(Host->Prompts().value(0).startsWith(QStringLiteral("?Dialog: ")));

        Host->Calls.clear();
        Host->EditMode = emExtend;
        EXPECT_FALSE(Command(*Commands, false));
        const QString ModeMessage = QLatin1String(Name) == QLatin1String("groups")
                                        ? QStringLiteral("?Message: "
                                                         "此操作是针对选区进行的，所以必须先有选区("
                                                         "就是先用鼠标抹黑要操作的对象，通常是若干音符).")
                                        : QStringLiteral("?Message: 此操作要求必须在标准模式下进行.");
        EXPECT_EQ(Host->Prompts(), QStringList{ModeMessage});

        Host->Calls.clear();
        Host->EditMode = emStandard;
        Host->PutCaret(0, true);
        ConfirmEveryDialog();
        const bool bDrum = QLatin1String(Name) == QLatin1String("drum");
        // Without a selection the drum command types syllables at the caret instead.
        EXPECT_EQ(Command(*Commands, false), bDrum);
        if (!bDrum) {
            EXPECT_EQ(Host->Prompts().size(), 1);
            EXPECT_FALSE(Host->Prompts().value(0).startsWith(QStringLiteral("?Dialog")));
        }
    }
}

// The records the dialogs open with: the document's key for the transposition; for the drum
// conversion the run from the beat's first note with the place of the selection's first note.
TEST_F(SelectionOperationCommandsTest, DialogRecordsAndBadAnswers) {
    OpenVoice(QStringLiteral("1_ 2_ 3 4 7ggg $"));
    TrecVek4FormInfo_Transpose Opened;
    Host->TransposeEdit = [&](TrecVek4FormInfo_Transpose &I) {
        Opened = I;
        I.Offset = 2;
    };
    Select(1, 4);
    // The highest note cannot go up: nothing moves, no undo step.
    EXPECT_FALSE(Commands->Operation_Transpose_Selection_WithDialog_Semitone());
    EXPECT_EQ(Opened.Offset, 0);
    EXPECT_EQ(Opened.OldKey, Host->Model().GetInitKey());
    EXPECT_EQ(Host->UndoCount(), 0);

    TrecVek4FormInfo_ChangeNoteToDrum Drum;
    Host->ChangeNoteToDrumEdit = [&](TrecVek4FormInfo_ChangeNoteToDrum &I) {
        Drum = I;
        I.Value = QStringLiteral("XXXXX");
    };
    Select(1, 3);
    // Five characters for three notes: refused.
    EXPECT_FALSE(Commands->Operation_ChangeToToDrum_CaretOrSelection());
    EXPECT_FALSE(Drum.bInsertChar);
    EXPECT_TEXT(Drum.ABCText_Voice, QStringLiteral("1_ 2_ 3 4"));
    EXPECT_EQ(Drum.NoteOffset_FullBeat, 1);
    EXPECT_EQ(Drum.InitBeatPos_8thCount_FullBeat, 0);
    EXPECT_EQ(Host->UndoCount(), 0);

    Host->StaffToJPEdit = [](TrecVek5FormInfo_StaffToJP &I) { I.SharpCount = 9; };
    EXPECT_FALSE(Commands->Operation_StaffToJP_Selection_WithDialog());
    EXPECT_EQ(Host->UndoCount(), 0);
}

// The connection keys act on the selection only; the highlighted note takes a drum sign.
TEST_F(SelectionOperationCommandsTest, ConnectKeysAndHighlightedDrumSign) {
    OpenVoice(QStringLiteral("1_ 2_ $"));
    Select(0, 1);
    EXPECT_TRUE(CheckOnlyCalcThenRun(
        [&](bool b) { return Commands->Operation_SetUnderlineConnectType(ulctAlwaysConnect, b); }));
    EXPECT_TEXT(Host->Text(), Voice("1_{C:0,All,Connect} 2_{C:0,All,Connect} $"));
    Host->PutCaret(0, true);
    EXPECT_FALSE(Commands->Operation_SetUnderlineConnectType(ulctAuto));
    EXPECT_EQ(Host->Prompts().size(), 1);

    Host->EditMode = emExtend;
    TrecVek4Highlight H;
    H.InitializeToBasic(1);
    Host->PutHighlight(H);
    Host->PickerAnswer = QString(QChar(0xF20D));
    EXPECT_TRUE(CheckOnlyCalcThenRun(
        [&](bool b) { return Commands->Operation_ConvertHighlightNoteToDrum_CoreFont_WithDialog(b); }));
    EXPECT_EQ(Host->PickerOpenedOnPage, 0);
}

// A sub-style and a colour of a note's own are written after the hide level and the connection, and
// read back; a group without them keeps its short forms.
TEST(ControlOptionsStyleAndColour, WrittenAndReadBack) {
    struct TCase {
        const char *Text;
        bool bForceSubStyle;
        TVek4NoteSubStyle SubStyle;
        bool bForceColor;
        uint32_t Color;
    };
    const TCase Cases[] = {
        {"C:0,All,Auto,ItalicGrace,Auto", true, nssItalicGrace, false, 0xFF000000u},
        {"C:0,All,Connect,Auto,$800000FF", false, nssNormal, true, 0x800000FFu},
        {"C:0,All,Auto,zip,$FF00FF00", true, nssZip, true, 0xFF00FF00u},
    };
    for (const TCase &C : Cases) {
        SCOPED_TRACE(C.Text);
        const QString Text = QString::fromLatin1(C.Text);
        TrecVek4SymbolControlOptions O;
        int32_t End = -1;
        ASSERT_TRUE(ABC_ParseControlOptions(Text, TKtRange::Create(0, int32_t(Text.size())), O, End));
        EXPECT_EQ(O.bForceSubStyle, C.bForceSubStyle);
        EXPECT_EQ(O.SubStyle, C.SubStyle);
        EXPECT_EQ(O.bForceColor, C.bForceColor);
        EXPECT_EQ(O.Color, C.Color);
        EXPECT_EQ(O.ToABCText().compare(QLatin1Char('{') + Text + QLatin1Char('}'), Qt::CaseInsensitive), 0);
    }
    // A colour that is not eight hexadecimal digits is not read; the style before it is.
    const QString Bad = QStringLiteral("C:0,All,Auto,Zip,$12");
    TrecVek4SymbolControlOptions O;
    int32_t End = -1;
    ASSERT_TRUE(ABC_ParseControlOptions(Bad, TKtRange::Create(0, int32_t(Bad.size())), O, End));
    EXPECT_TRUE(O.bForceSubStyle);
    EXPECT_FALSE(O.bForceColor);
    TrecVek4SymbolControlOptions Hidden;
    Hidden.HideLevel = shlAll;
    EXPECT_EQ(Hidden.ToABCText(), QStringLiteral("{C:0,None}"));
}
