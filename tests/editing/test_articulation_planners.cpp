// Articulations at notes (the F7 cycle, adding with and without toggling, ranges), the steps of attached
// values (bar numbers, chord-name tokens, circled and written notes, first characters of plain texts),
// tuplet numbers and colours of attachments, and bar numbers added at a measure.

#include "EditHarness.h"

#include "Vek4.ABC.SectionAttachments.h"
#include "Vek4.Buffer.SimpleBuffer.h"

namespace {
// A voice with one ".Attachments" text line on its first note.
QString WithText(const char *AVoice, const QString &AText) {
    // The arg call applies only to the last literal, so a percent sign in the voice is never taken
    // for a place marker. StepsOfAttachedTexts checks the fixed parts around %1, so a change to
    // them must be made there too.
    return QStringLiteral(".Voice\r") + QString::fromUtf8(AVoice) +
           QStringLiteral(
               "\r.Attachments\rText@1,1(0.00,-2.50) = Default, %1, {}, [U], $FF0000FF, False, False\r")
               .arg(AText);
}
// The text of the one attachment of a rebuilt score.
QString FirstAttachText(const TVek4SimpleBuffer &M) {
    // A missing attachment gives an empty string, which fails the comparison with a non-empty
    // expected text instead of crashing.
    const TrecVek4SectionItem_Attachments *P = M.Attachments_GetPtr_FromAttachIndex(0);
    return P ? P->Text.Text_ABC : QString();
}
} // namespace

// Plan works out an edit and hands back its result, new text and rebuilt model, while the loaded
// score stays as it was. Several plans in one case therefore start from the same text unless the
// outcome is loaded again.
class ArticulationPlannersTest : public EditHarnessTest {
protected:
    // The planner of the registry on the highlighted first attachment.
    TEditOutcome OnHighlight(const char *APlanner, std::vector<int32_t> AArgs) {
        // The highlight planners take their target from the model and not from an argument, so it
        // must be set after each Load and before Plan. The middle field is the attachment index.
        Model().Highlight_Set(TrecVek4Highlight{-1, 0, -1});
        return Plan(APlanner, std::move(AArgs));
    }
};

TEST_F(ArticulationPlannersTest, SevenTogglesCycleAnUnmarkedNoteBackToUnmarked) {
    LoadVoice(QStringLiteral("1 2 $"));
    // Six marks in their fixed order, then none: the seventh toggle takes off ChanYin and closes
    // the cycle.
    const char *Expected[] = {"{BoYin}1 2 $",  "{ZhongYin}1 2 $", "{DunYin}1 2 $", "{BaoChiYin}1 2 $",
                              "{YanYin}1 2 $", "{ChanYin}1 2 $",  "1 2 $"};
    for (const char *E : Expected) {
        const TEditOutcome R = Plan("CanChangeNote_ToggleArticulation", {0});
        // An assertion, because the next round loads this outcome and would otherwise go on from a
        // refused plan.
        ASSERT_TRUE(R.Plan.bResult) << E;
        EXPECT_TEXT(R.NewText, EditText_Voice(E));
        // Plan leaves the loaded score alone, so the result has to be loaded for the next toggle
        // to start from it.
        Load(R.NewText);
    }
}

TEST_F(ArticulationPlannersTest, ToggleRefusals) {
    // Two articulations, a barline, a selection.
    LoadVoice(QStringLiteral("{BoYin,DunYin}1 2 | 3 $"));
    EXPECT_FALSE(Plan("CanChangeNote_ToggleArticulation", {0}).Plan.bResult);
    // Marks in braces do not count as symbols: 0 and 1 are the notes, 2 is the barline.
    EXPECT_FALSE(Plan("CanChangeNote_ToggleArticulation", {2}).Plan.bResult);
    // Symbol 1 is a plain note that could take a mark, so the selection alone causes this refusal.
    SetSelection(1, 1);
    EXPECT_FALSE(Plan("CanChangeNote_ToggleArticulation", {1}).Plan.bResult);
}

TEST_F(ArticulationPlannersTest, AddingAnExistingMarkIsRefusedOrTogglesItOff) {
    LoadVoice(QStringLiteral("{BoYin}1 2 $"));
    // setAdd of BoYin (4) at note 0: refused without toggling.
    EXPECT_FALSE(Plan("CanEditArticulation", {setAdd, 0, -1, mfsaBoYin, 0}).Plan.bResult);
    // The arguments are the action, the note, the attachment, the mark and the toggle flag. Only
    // the last differs from the refused call above.
    const TEditOutcome Off = Plan("CanEditArticulation", {setAdd, 0, -1, mfsaBoYin, 1});
    ASSERT_TRUE(Off.Plan.bResult);
    EXPECT_TEXT(Off.NewText, EditText_Voice("1 2 $"));
    // The removal above was only planned, so BoYin is still there and DunYin is added behind it.
    const TEditOutcome Added = Plan("CanEditArticulation", {setAdd, 0, -1, mfsaDunYin, 0});
    ASSERT_TRUE(Added.Plan.bResult);
    EXPECT_TEXT(Added.NewText, EditText_Voice("{BoYin,DunYin}1 2 $"));
}

TEST_F(ArticulationPlannersTest, ChangeAndRemoveFindTheMarkInItsNotesList) {
    LoadVoice(QStringLiteral("{BoYin,DunYin}1 2 $"));
    // There is no break, so the index of the last articulation is kept.
    int32_t Second = -1;
    for (int32_t a = 0; a < Model().Attach_GetCount(); ++a)
        if (Model().Attach_IsArticulation(a)) Second = a; // the last one built: DunYin
    ASSERT_GE(Second, 0);
    // The note is given as -1: the attachment index alone must lead to the note and to the right
    // entry of its list, leaving BoYin in place.
    const TEditOutcome Changed = Plan("CanEditArticulation", {setChange, -1, Second, mfsaChanYin, 0});
    ASSERT_TRUE(Changed.Plan.bResult);
    EXPECT_TEXT(Changed.NewText, EditText_Voice("{BoYin,ChanYin}1 2 $"));
    // This variant reads the mark from the highlight. It starts again from BoYin and DunYin, since
    // the change to ChanYin was only planned.
    Model().Highlight_Set(TrecVek4Highlight{-1, Second, -1});
    const TEditOutcome Removed = Plan("CanChangeOrRemoveArticulation_Highlight", {setRemove, 0});
    ASSERT_TRUE(Removed.Plan.bResult);
    EXPECT_TEXT(Removed.NewText, EditText_Voice("{BoYin}1 2 $"));
}

TEST_F(ArticulationPlannersTest, RangeSkipsRestsAndBarlines) {
    LoadVoice(QStringLiteral("1 0 | {ZhongYin}2 $"));
    // The range covers note, rest, barline and marked note, symbols 0 to 3. One note that can take
    // the mark is enough for the plan to succeed, and the last note does not get a second
    // ZhongYin.
    const TEditOutcome R = Plan("CanAddArticulation_Range", {0, 3, mfsaZhongYin, 0});
    ASSERT_TRUE(R.Plan.bResult);
    EXPECT_TEXT(R.NewText, EditText_Voice("{ZhongYin}1 0 | {ZhongYin}2 $"));
    // Nothing left to take it.
    EXPECT_FALSE(Plan("CanAddArticulation_Range", {1, 3, mfsaZhongYin, 0}).Plan.bResult);
}

TEST_F(ArticulationPlannersTest, StepsOfAttachedTexts) {
    // Bar numbers are brought to at least two digits and keep a longer width: 1 down gives 00, 010
    // up gives 011, 99 up gives 100. For chord names one token steps and the other stays. First
    // characters jump over unusable codes: D7FF goes up to E000, A0 down to 7E, 2027 up to 202A.
    struct Case {
        const char *Planner;
        QString Text;
        // 1 steps down and 0 steps up: {nwc:3,2} with 0 becomes {nwc:4,2}.
        int32_t Down;
        QString Expected; // empty: refused
    } Cases[] = {
        {"CanChangeAttachText_BarNumber_Highlight", QStringLiteral("{bny:1,1}"), 1,
         QStringLiteral("{bny:00,1}")},
        {"CanChangeAttachText_BarNumber_Highlight", QStringLiteral("{bny:09,2}"), 0,
         QStringLiteral("{bny:10,2}")},
        {"CanChangeAttachText_BarNumber_Highlight", QStringLiteral("{bny:010,1}"), 0,
         QStringLiteral("{bny:011,1}")},
        {"CanChangeAttachText_BarNumber_Highlight", QStringLiteral("{bny:99,1}"), 0,
         QStringLiteral("{bny:100,1}")},
        {"CanChangeAttachText_BarNumber_Highlight", QStringLiteral("{bny:1a,1}"), 0, QString()},
        {"CanChangeAttachText_BarNumber_Highlight", QStringLiteral("abc"), 0, QString()},
        {"CanChangeAttachText_ChordName_Highlight", QStringLiteral("{cnn:C[o2][O7]}"), 0,
         QStringLiteral("{cnn:C[o3][O7]}")},
        {"CanChangeAttachText_ChordName_Highlight", QStringLiteral("{cnn:C[o1][O3]}"), 1,
         QStringLiteral("{cnn:C[o1][O2]}")},
        {"CanChangeAttachText_NoteWithCircle_Highlight", QStringLiteral("{nwc:3,2}"), 0,
         QStringLiteral("{nwc:4,2}")},
        {"CanChangeAttachText_NoteWithCircle_Highlight", QStringLiteral("{nwc:1,x}"), 1,
         QStringLiteral("{nwc:7d,0}")},
        {"CanChangeAttachText_NoteWithCircle_Highlight", QStringLiteral("{nwc:,2}"), 0, QString()},
        {"CanChangeAttachText_NormalText_ChangeFirstChar_Highlight", QStringLiteral("A"), 0,
         QStringLiteral("B")},
        {"CanChangeAttachText_NormalText_ChangeFirstChar_Highlight", QStringLiteral("abc"), 0,
         QStringLiteral("bbc")},
        // A character the score language reads as markup is written as its code.
        {"CanChangeAttachText_NormalText_ChangeFirstChar_Highlight", QStringLiteral("zed"), 0,
         QStringLiteral("\\x007Bed")},
        // Over the surrogates, over the controls and the line breaks.
        {"CanChangeAttachText_NormalText_ChangeFirstChar_Highlight", QString(QChar(0xD7FF)) + u'a', 0,
         QStringLiteral("\\xE000a")},
        {"CanChangeAttachText_NormalText_ChangeFirstChar_Highlight", QStringLiteral("\\x00A0a"), 1,
         QStringLiteral("\\x007Ea")},
        {"CanChangeAttachText_NormalText_ChangeFirstChar_Highlight", QString(QChar(0x2027)) + u'a', 0,
         QStringLiteral("\\x202Aa")},
        {"CanChangeAttachText_NormalText_ChangeFirstChar_Highlight", QStringLiteral("!a"), 1,
         QStringLiteral("\\x0020a")},
        // A first character outside the Basic Multilingual Plane is not stepped.
        {"CanChangeAttachText_NormalText_ChangeFirstChar_Highlight", QString::fromUcs4(U"\U0001D11Ea"), 0,
         QString()},
    };
    for (const Case &C : Cases) {
        // Each case gets a fresh score whose only attachment has index 0, the one OnHighlight
        // picks.
        Load(WithText("1 2 $", C.Text));
        const TEditOutcome R = OnHighlight(C.Planner, {C.Down});
        EXPECT_EQ(R.Plan.bResult, !C.Expected.isEmpty()) << C.Planner << " " << C.Text.toStdString();
        // A refused case ends here, since the checks below read the rebuilt model of an accepted
        // plan.
        if (!R.Plan.bResult) continue;
        // Text_ABC holds the text as written in the score, so a stepped character is compared in
        // its code form, such as \x007B, and not as the character itself.
        EXPECT_TEXT(FirstAttachText(*R.Built->Model), C.Expected) << C.Text.toStdString();
        // The line keeps its place and look.
        EXPECT_TRUE(R.NewText.contains(QStringLiteral("Text@1,1(0.00,-2.50) = Default, ")));
        EXPECT_TRUE(R.NewText.endsWith(QStringLiteral(", {}, [U], $FF0000FF, False, False\r")));
    }
}

TEST_F(ArticulationPlannersTest, WrittenAndSingleChordNotesStepByANaturalStep) {
    // One underline makes the 3 an eighth note. The step up must change the pitch to 4 and keep
    // that duration.
    Load(WithText("1 2 $", QStringLiteral("{3_}")));
    TrecVek4MusicPureNote Note;
    TEditOutcome R = OnHighlight("CanChangeAttachText_PureNote_Highlight", {0});
    ASSERT_TRUE(R.Plan.bResult);
    ASSERT_TRUE(R.Built->Model->Attach_IsAttachText_PureNote(0, Note));
    EXPECT_EQ(Note.Pitch.ToABCText().toStdString(), "4");
    EXPECT_EQ(Note.Duration, sd8th);
    Load(WithText("1 2 $", QStringLiteral("{[5]}")));
    TrecVek4Pitch Pitch;
    TVek4NoteSubStyle SubStyle = nssNormal, Before = nssNormal;
    // The loaded model supplies the style in Before; Pitch is only filled in passing and is
    // overwritten by the result below.
    ASSERT_TRUE(Model().Attach_IsAttachText_Chord_SingleNote(0, Pitch, Before));
    // 1 steps down, so 5 becomes 4.
    R = OnHighlight("CanChangeAttachText_Chord_SingleNote_Highlight", {1});
    ASSERT_TRUE(R.Plan.bResult);
    ASSERT_TRUE(R.Built->Model->Attach_IsAttachText_Chord_SingleNote(0, Pitch, SubStyle));
    EXPECT_EQ(Pitch.ToABCText().toStdString(), "4");
    EXPECT_EQ(SubStyle, Before);
}

TEST_F(ArticulationPlannersTest, ColourZeroIsAutomatic) {
    Load(WithText("1 2 $", QStringLiteral("abc")));
    TEditOutcome R = Plan("CanChangeColor_AttachText", {0, 0});
    ASSERT_TRUE(R.Plan.bResult);
    // P points into the model held by R, so it is good only until R is assigned again.
    const TrecVek4SectionItem_Attachments *P = R.Built->Model->Attachments_GetPtr_FromAttachIndex(0);
    ASSERT_NE(P, nullptr);
    EXPECT_TRUE(P->Text.bAutoColor);
    // Planner arguments are signed 32-bit values; the cast carries the bits of a colour with full
    // alpha, which the unsigned comparison below reads back.
    R = Plan("CanChangeColor_AttachText", {0, int32_t(0xFF00FF00u)});
    ASSERT_TRUE(R.Plan.bResult);
    // R now holds another model, so the pointer has to be fetched anew.
    P = R.Built->Model->Attachments_GetPtr_FromAttachIndex(0);
    EXPECT_FALSE(P->Text.bAutoColor);
    EXPECT_EQ(P->Text.Color, 0xFF00FF00u);
}

TEST_F(ArticulationPlannersTest, TupletNumberOfAWholeAttachedArc) {
    const QString Doc = QStringLiteral(".Voice\r1 2 3 $\r.Attachments\r"
                                       "Arc@1,1(0.00,-1.60) = Full, 1, 10.00\r");
    Load(Doc);
    ASSERT_TRUE(Model().Attach_IsAttachArc(0)) << "the fixture's arc line does not read";
    // Values below, above and on the negative side of the accepted range; 33 shows that the upper
    // limit is lower than that.
    for (const int32_t Bad : {1, 33, -3})
        EXPECT_FALSE(OnHighlight("CanChangeAttachArc_TupletNumber_Highlight", {Bad}).Plan.bResult) << Bad;
    const TEditOutcome R = OnHighlight("CanChangeAttachArc_TupletNumber_Highlight", {3});
    ASSERT_TRUE(R.Plan.bResult);
    EXPECT_EQ(R.Built->Model->Attachments_GetPtr_FromAttachIndex(0)->Arc.TupletNumber, 3);
    // The edit keeps the arc at index 0, so the highlight must still name it and the next step can
    // act on the same arc.
    EXPECT_EQ(R.Plan.NewHighlight, (TrecVek4Highlight{-1, 0, -1}));
}

TEST_F(ArticulationPlannersTest, FirstBarNumberIsTheMeasuresNumberPlusOne) {
    LoadVoice(QStringLiteral("1 2 | 3 4 | 5 $"));
    // Measures count from 0 here, so 1 is the second measure and its number is 02.
    const TEditOutcome R = Plan("CanAddBarNumber_FromMeasure", {1});
    ASSERT_TRUE(R.Plan.bResult);
    const TVek4SimpleBuffer &New = *R.Built->Model;
    const TrecVek4SectionItem_Attachments *P =
        New.Attachments_GetPtr_FromAttachIndex(New.Attach_GetLastAttachments());
    ASSERT_NE(P, nullptr);
    EXPECT_TEXT(P->Text.Text_ABC, QStringLiteral("{bny:02,1}"));
    // With no earlier number to copy from, the offset is the default one.
    EXPECT_EQ(P->Header.OffsetCoef, QPointF(0, -2.0));
    // Symbols 0 to 2 are the two notes and the barline, so 3 is the first note of the second
    // measure.
    EXPECT_EQ(New.Attach_GetBasicIndex(New.Attach_GetLastAttachments()), 3);
}

TEST_F(ArticulationPlannersTest, LaterBarNumberContinuesTheNearestEarlierOneCountingLongRests) {
    // Measure 1 is a long rest of four bars; the earlier number 5 with frame 3 stands at note 0.
    Load(QStringLiteral(".Voice\r1 2 | 3 | 4 5 | 6 7 | 1 $\r.Attachments\r"
                        "Text@1,1(0.50,-3.00) = Default, {bny:05,3}, {}, [U], $FF0000FF, False, False\r"
                        "Text@2,1(0.00,-0.50) = Default, {ims:0,5.0,4}, {}, [U], $FF0000FF, False, False\r"));
    // Symbol 8 is the 6 that opens the fourth measure. Counting from bar 5 in the first measure,
    // the long rest takes bars 6 to 9, the third measure is 10, and this one is 11.
    const TEditOutcome R = Plan("CanAddBarNumber_FromBasicIndex", {8});
    ASSERT_TRUE(R.Plan.bResult);
    const TVek4SimpleBuffer &New = *R.Built->Model;
    const TrecVek4SectionItem_Attachments *P =
        New.Attachments_GetPtr_FromAttachIndex(New.Attach_GetLastAttachments());
    ASSERT_NE(P, nullptr);
    // Without the long rest being counted as four bars this would read 08. The frame 3 comes from
    // the earlier number.
    EXPECT_TEXT(P->Text.Text_ABC, QStringLiteral("{bny:11,3}"));
    // The offset is also taken over from the earlier number instead of the default of 0 and -2.
    EXPECT_EQ(P->Header.OffsetCoef, QPointF(0.5, -3.0));
}

TEST_F(ArticulationPlannersTest, BarNumbersOfTheSelectedLinesAreNumberedAnew) {
    Load(QStringLiteral(".Voice\r1 | 2 | 3 $\r4 | 5 | 6 $\r.Attachments\r"
                        "Text@2,1(0.00,-2.00) = Default, {bny:07,1}, {}, [U], $FF0000FF, False, False\r"));
    // One selected symbol stands for its whole line: the plans below also reach the second and
    // third measures of that line.
    SetSelection(0, 0);
    // Every line, starting at 10: the old number goes, 10 and 13 come.
    TEditOutcome R = Plan("CanAddBarNumber_Selection", {1, 5, 10, 0});
    ASSERT_TRUE(R.Plan.bResult);
    EXPECT_FALSE(R.NewText.contains(QStringLiteral("{bny:07,1}")));
    // In the mode of one number per line, the start value 10 goes to the line's first measure.
    EXPECT_TRUE(R.NewText.contains(QStringLiteral("Text@1,1(0.00,-2.00) = AttachText1, {bny:10,1}")));
    // The second line begins three measures later and would get 13 if it were numbered too.
    EXPECT_FALSE(R.NewText.contains(QStringLiteral("{bny:13,1}"))) << "only the selected line";
    // Every second measure; then a delete request.
    R = Plan("CanAddBarNumber_Selection", {0, 2, 1, 0});
    ASSERT_TRUE(R.Plan.bResult);
    // Every second measure counted from 1: the first measure gets 01, the third 03, and the second
    // is passed over.
    EXPECT_TRUE(R.NewText.contains(QStringLiteral("{bny:01,1}")));
    EXPECT_TRUE(R.NewText.contains(QStringLiteral("{bny:03,1}")));
    EXPECT_FALSE(R.NewText.contains(QStringLiteral("{bny:02,1}")));
    // The last argument turns the call into a delete request. It works on the loaded score, where
    // 07 is still present because the earlier plans were not loaded.
    R = Plan("CanAddBarNumber_Selection", {0, 9999, 1, 1});
    ASSERT_TRUE(R.Plan.bResult);
    EXPECT_FALSE(R.NewText.contains(QStringLiteral("bny:")));
}
