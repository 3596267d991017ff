// Temporary voices as a whole: voice plans moved into the score text, conversion of notes into a voice,
// the auto-align switch, the check of a voice against its host, and alignment with the host notes.
// Correct output: plans touch only the voice's line (or its voice text) and leave the text alone when
// they refuse; an aligned voice's notes stand over the host notes of the same beat.

#include "EditHarness.h"

#include "Vek4.Buffer.SimpleBuffer.AttachBranchPlanners.h"
#include "Vek4.Buffer.SimpleBuffer.h"
#include "Vek4.Symbol.AttachBranch.h"

#include <cmath>

namespace {

// Two measures of quarter notes, a voice hung on the second note (basic index 1).
QString Doc(const QString &ABranchValues, const QString &AOffset = QStringLiteral("0.00"),
            const QString &AVoicePrefix = QString()) {
    // The prefix goes straight after the ".Voice" header, so it pushes every later character back
    // by its own length. The values are appended after arg() has run, so their text is not
    // searched for place markers. In basic indexes the quarters are 0 to 3, the barline 4, the
    // second measure 5 to 8 and the Return 9.
    return QStringLiteral(".Voice\r") + AVoicePrefix +
           QStringLiteral("1 2 3 4 | 5 6 7 1' $\r.Attachments\r") +
           QStringLiteral("Branch@1,2(%1,-3.00) = ").arg(AOffset) + ABranchValues + QStringLiteral("\r");
}

// Plans can change the attach buffer, so a voice is looked up again in each rebuilt model instead
// of reusing its old index. The answer is -1 when the score holds no voice.
int32_t FirstBranch(const TVek4SimpleBuffer &M) {
    for (int32_t a = 0; a < M.Attach_GetCount(); ++a)
        if (M.Attach_IsAttachBranch(a)) return a;
    return -1;
}

// Barlines and Returns are basic symbols too, so Basic_GetCount() would not do for counting what a
// plan adds to the melody.
int32_t NoteCount(const TVek4SimpleBuffer &M) {
    int32_t n = 0;
    for (int32_t i = 0; i < M.Basic_GetCount(); ++i)
        n += M.Basic_IsNote(i) ? 1 : 0;
    return n;
}

// Serves failure messages and also a search: the quotes around each new text let a test find an
// item whose whole text is one word, such as "False".
std::string Items(const TVek4ABCTextReplaceItems &AItems) {
    std::string R;
    for (const TrecVek4ABCTextReplaceItem &I : AItems)
        R += "[" + std::to_string(I.TextRange.StartIndex) + "," + std::to_string(I.TextRange.Length) +
             "] \"" + I.NewText.toStdString() + "\"\n";
    return R;
}

} // namespace

// The tests share one pattern: Load() sets the score, Plan() runs a planner by name with integer
// arguments, and the outcome carries the plan and the model built from the changed text. Model()
// goes on showing the loaded score, so it serves as the "before" side of a comparison and several
// plans can start from one Load().
class TemporaryVoicePlannersTest : public EditHarnessTest {};

// Runs one edit on two texts that differ only by seven spaces before the first note. If a range
// were counted from the wrong origin, or lay in front of the voice line, its start would not move
// by exactly seven.
TEST_F(TemporaryVoicePlannersTest, VoicePlanMovesWithTheVoiceLine) {
    const QString Voice = QStringLiteral("False, 4, 4, 2, {5 6 7}, {}");
    TVek4ABCTextReplaceItems Plans[2];
    const int32_t Shift = 7;
    for (int32_t k = 0; k < 2; ++k) {
        // The first pass adds no spaces (0 * 7) and the second adds seven.
        Load(Doc(Voice, QStringLiteral("0.00"), QString(k * Shift, QLatin1Char(' '))));
        const TEditOutcome R = Plan("CanEditAttachBranch_SetupAccompMarkerOfTwoSides", {0, 1, 0, 1, 0});
        ASSERT_TRUE(R.Plan.bResult) << k;
        Plans[k] = R.Plan.TextReplaceItems;
    }
    // Equal sizes must hold before the loop indexes both plans with one counter, and an empty plan
    // would let the loop pass without comparing anything.
    ASSERT_EQ(Plans[0].size(), Plans[1].size());
    ASSERT_FALSE(Plans[0].empty());
    for (size_t i = 0; i < Plans[0].size(); ++i) {
        EXPECT_EQ(Plans[1][i].TextRange.StartIndex - Plans[0][i].TextRange.StartIndex, Shift) << i;
        EXPECT_EQ(Plans[1][i].TextRange.Length, Plans[0][i].TextRange.Length) << i;
        EXPECT_EQ(Plans[1][i].NewText, Plans[0][i].NewText) << i;
    }
}

TEST_F(TemporaryVoicePlannersTest, ConversionShowsHiddenSymbolsAddsMarkersAndDropsLineBreaks) {
    // The basic indexes run 1 2 3 4 as 0 to 3, the first Return as 4, 5 and 6 as 5 and 6, and the
    // last Return as 7, so the range 0 to 7 covers both lines.
    Load(QStringLiteral(".Voice\r1 2{C:0,None} 3{C:1.5,None} 4 $\r5 6 $\r"));
    const TEditOutcome R = Plan("CanConvertRange_ToAttachBranch", {0, 7, 0, 1, 1, 1});
    ASSERT_TRUE(R.Plan.bResult);
    ASSERT_EQ(R.Plan.TextReplaceItems.size(), 1u);
    const QString Line = R.Plan.TextReplaceItems[0].NewText;
    // The voice text has control options with braces of their own, so the next closing brace would
    // end it too early. The closing brace followed by the empty last field marks its real end.
    const int32_t Open = Line.indexOf(QLatin1Char('{')), Close = Line.indexOf(QStringLiteral("}, {}"));
    ASSERT_GE(Open, 0);
    ASSERT_GT(Close, Open);
    // Leaves out both outer braces; the two assertions above keep a failed search (-1) from
    // reaching this cut.
    const QString VoiceText = Line.mid(Open + 1, Close - Open - 1);
    EXPECT_TRUE(VoiceText.startsWith(QStringLiteral(" ({C:0,None} "))) << VoiceText.toStdString();
    EXPECT_TRUE(VoiceText.endsWith(QStringLiteral(" ){C:0,None} "))) << VoiceText.toStdString();
    EXPECT_TRUE(VoiceText.contains(QStringLiteral("2{C:0,All} 3{C:1.5,All}"))) << VoiceText.toStdString();
    // An attachment takes one line of the score text, and a '\r' carried over from the melody
    // would cut it in two.
    EXPECT_FALSE(VoiceText.contains(QLatin1Char('\r')));
    // The markers are the only hidden symbols left; the range itself stays in the melody.
    EXPECT_EQ(VoiceText.count(QStringLiteral(",None}")), 2);
    EXPECT_EQ(R.Built->Model->Basic_GetCount(), Model().Basic_GetCount());
    EXPECT_GE(FirstBranch(*R.Built->Model), 0);
}

TEST_F(TemporaryVoicePlannersTest, ConversionPastTheLineLengthIsRefused) {
    // 480 notes with their barlines: 1,200 characters of voice text.
    QString Notes;
    for (int32_t m = 0; m < 120; ++m)
        Notes += QStringLiteral("1 2 3 4 | ");
    ASSERT_GT(Notes.size(), 1000);
    LoadVoice(Notes + QStringLiteral("$"));
    // Steps back over the closing Return to the last barline, so the range is all notes and
    // barlines.
    const int32_t Last = Model().Basic_GetCount() - 2;
    // This call and the next differ only in the end index, so the length of the range alone
    // decides between refusal and success.
    EXPECT_FALSE(Plan("CanConvertRange_ToAttachBranch", {0, Last, 0, 0, 0, 0}).Plan.bResult);
    // A short range of the same line converts.
    EXPECT_TRUE(Plan("CanConvertRange_ToAttachBranch", {0, 3, 0, 0, 0, 0}).Plan.bResult);
}

TEST_F(TemporaryVoicePlannersTest, AutoAlignSwitchAndManualSpacing) {
    // The first field of the values is the switch. The four rows pair each present state with each
    // request: the planner agrees only when the request differs from what the text already says.
    struct Case {
        const char *Values;
        bool bSet;    // the value asked for
        bool bAnswer; // the planner's answer
    } Cases[] = {{"False, 4, 4, 2, {5 6 7}, {}", false, false},
                 {"False, 4, 4, 2, {5 6 7}, {}", true, true},
                 {"True, 4, 4, 2, {5 6 7}, {}", true, false},
                 {"True, 4, 4, 2, {5 6 7}, {}", false, true}};
    for (const Case &C : Cases) {
        Load(Doc(QLatin1String(C.Values)));
        const TEditOutcome R =
            Plan("CanEditAttachBranch_SetAutoAlign", {FirstBranch(Model()), C.bSet ? 1 : 0});
        EXPECT_EQ(R.Plan.bResult, C.bAnswer) << C.Values << " " << C.bSet;
        if (C.bAnswer) {
            // Reads the switch from the rebuilt model, which shows that the written word parses
            // back as the wanted value.
            EXPECT_EQ(CanEditAttachBranch_GetAutoAlign(*R.Built->Model, FirstBranch(*R.Built->Model)),
                      C.bSet);
        }
    }
    // Spacing changed by hand switches automatic alignment off in the same plan.
    Load(Doc(QStringLiteral("True, 4, 4, 2, {5 6 7}, {}")));
    const TEditOutcome R = Plan("CanEditAttachBranch_AdjustAWCoef_All", {FirstBranch(Model()), 20});
    ASSERT_TRUE(R.Plan.bResult);
    const std::string List = Items(R.Plan.TextReplaceItems);
    EXPECT_NE(List.find("\"False\""), std::string::npos) << List;
    EXPECT_FALSE(CanEditAttachBranch_GetAutoAlign(*R.Built->Model, FirstBranch(*R.Built->Model)));
    // Without automatic alignment nothing but the spacing changes.
    Load(Doc(QStringLiteral("False, 4, 4, 2, {5 6 7}, {}")));
    const TEditOutcome Manual = Plan("CanEditAttachBranch_AdjustAWCoef_All", {FirstBranch(Model()), 20});
    ASSERT_TRUE(Manual.Plan.bResult);
    // Both plans make the same spacing change, so the one extra item in the automatic voice's plan
    // is the switch being turned off.
    EXPECT_EQ(Manual.Plan.TextReplaceItems.size() + 1, R.Plan.TextReplaceItems.size());
}

TEST_F(TemporaryVoicePlannersTest, CheckAgainstTheHost) {
    // The values read: automatic alignment, the two numbers of the meter, the start beat in
    // eighths, the voice text and a last field left empty here. Each row changes one thing from
    // the first, which agrees with its host.
    struct Case {
        const char *Name;
        const char *Offset;
        const char *Values;
        bool bAnswer;
        int32_t AttachTo; // -1: not to be corrected
        // With a barline in the voice, its first measure must end where the host's does. {5 6 | 7}
        // has two quarters before the barline, so it starts at 8 - 4 = 4 eighths. {5 6 7 | 1} has
        // three, so 8 - 6 = 2, which the text already says. Without a barline the host note
        // decides: the third quarter stands at 4 eighths.
        int32_t Eighths;  // -1: not to be corrected
        bool bMeter;
    } Cases[] = {
        {"nothing changed", "0.00", "False, 4, 4, 2, {5 6 7}, {}", true, -1, -1, false},
        {"host moved", "2.99", "False, 4, 4, 2, {5 6 7}, {}", true, 2, 4, false},
        {"meter changed", "0.00", "False, 3, 4, 2, {5 6 7}, {}", true, -1, -1, true},
        {"first measure ends with a barline", "0.00", "False, 4, 4, 2, {5 6 | 7}, {}", true, -1, 4, false},
        {"first measure fills the host", "0.00", "False, 4, 4, 2, {5 6 7 | 1}, {}", true, -1, -1, false},
        {"meter not valid", "0.00", "False, 4, 0, 2, {5 6 7}, {}", false, -1, -1, false},
        {"text does not read", "0.00", "False, 4, 4, 2, {@@}, {}", false, -1, -1, false},
    };
    for (const Case &C : Cases) {
        Load(Doc(QLatin1String(C.Values), QLatin1String(C.Offset)));
        const int32_t a = FirstBranch(Model());
        TrecVek5AttachBranchCheckResult Check;
        TrecVek4ABCTextReplaceItem Item;
        const QString Before = Text();
        EXPECT_EQ(Model().AttachBranch_Check(a, Check, Item), C.bAnswer) << C.Name;
        // The check only proposes a change through Item; the score text itself must stay as
        // loaded, also when the check refuses.
        EXPECT_EQ(Text(), Before);
        // The flags are compared in refused rows as well: a voice that fails the check must not
        // come with corrections.
        EXPECT_EQ(Check.AttachTo_bNeedCorrect, C.AttachTo >= 0) << C.Name;
        if (C.AttachTo >= 0) {
            EXPECT_EQ(Check.AttachTo_NewValue, C.AttachTo) << C.Name;
        }
        EXPECT_EQ(Check.InitBeatPos_bNeedCorrect, C.Eighths >= 0) << C.Name;
        if (C.Eighths >= 0) {
            EXPECT_EQ(Check.InitBeatPos_NewValue_8th, C.Eighths) << C.Name;
        }
        EXPECT_EQ(Check.InitMeter_bNeedCorrect, C.bMeter) << C.Name;
        const bool bChange = C.AttachTo >= 0 || C.Eighths >= 0 || C.bMeter;
        // The item is filled exactly when something needs correcting, so a caller can tell from it
        // whether there is anything to apply.
        EXPECT_EQ(Item.IsInvalid(), !bChange) << C.Name;
        if (!bChange) continue;
        // The rewritten line reads back with the found values.
        const QString New = ABC_ApplyReplaceItems(Before, TVek4ABCTextReplaceItems{Item});
        TBuiltScore Rebuilt(New);
        const int32_t b = FirstBranch(*Rebuilt.Model);
        TrecVek5AttachBranchCheckResult Again;
        TrecVek4ABCTextReplaceItem None;
        EXPECT_TRUE(Rebuilt.Model->AttachBranch_Check(b, Again, None)) << C.Name;
        // A second check on the corrected text must find meter and start beat settled; otherwise
        // each check would go on rewriting the line. The new host note is compared separately
        // below.
        EXPECT_FALSE(Again.InitMeter_bNeedCorrect || Again.InitBeatPos_bNeedCorrect) << C.Name;
        // Hung on another note, the voice keeps its place on the page.
        EXPECT_NEAR(Rebuilt.Model->Attach_GetSymbol(b)->GetPos().x(),
                    Model().Attach_GetSymbol(a)->GetPos().x(), 0.05)
            << C.Name;
        if (C.AttachTo >= 0) {
            EXPECT_EQ(Rebuilt.Model->Attach_GetBasicIndex(b), C.AttachTo) << C.Name;
        }
    }
}

TEST_F(TemporaryVoicePlannersTest, CheckRefusesAHostThatIsNoNote) {
    Load(QStringLiteral(".Voice\r1 2 3 4 | 5 6 7 1' $\r.Attachments\r"
                        "Branch@@5(0.00,-3.00) = False, 4, 4, 0, {5 6 7}, {}\r"));
    const int32_t a = FirstBranch(Model());
    ASSERT_GE(a, 0);
    // Confirms that the address "@@5" reaches the fifth symbol, the barline at index 4, so the
    // refusal below comes from the kind of host and not from a misread address.
    ASSERT_TRUE(Model().Basic_IsBarline(Model().Attach_GetBasicIndex(a)));
    TrecVek5AttachBranchCheckResult Check;
    TrecVek4ABCTextReplaceItem Item;
    EXPECT_FALSE(Model().AttachBranch_Check(a, Check, Item));
    EXPECT_TRUE(Item.IsInvalid());
}

// The page x of every voice note and of every host note.
struct TNoteXs {
    // Two pairs of parallel lists: Voice[i] belongs to VoiceBeats[i], and Host[i] to HostBeats[i].
    std::vector<float> Voice, VoiceBeats, Host, HostBeats;
};

// Only the host measure in which the voice hangs is collected, because the beats are counted
// within a measure and would repeat in the next one.
static TNoteXs NoteXs(TVek4SimpleBuffer &M, int32_t AAttachBranch) {
    TNoteXs R;
    auto *B = static_cast<TVek4SymbolAttachBranch *>(M.Attach_GetSymbol(AAttachBranch));
    const TrecVek4AttachBranchData *D = B->GetDataPtr(false);
    // Without voice data the voice lists stay empty, and the loop ends before it touches the
    // pointer.
    for (int32_t i = 0; D && i < D->Basic_GetCount(); ++i)
        if (D->Basic_IsNote(i)) {
            // Symbols inside the voice are placed relative to the voice, so its own x is added to
            // compare them with host notes.
            R.Voice.push_back(float(B->GetPos().x() + D->Basic_GetSymbol(i)->GetPos().x()));
            R.VoiceBeats.push_back(D->Basic_GetSymbol(i)->CalcInfo.DV.DVSumWithinMeasure_Before);
        }
    const int32_t Measure = M.GetMeasureIndexFromBasicIndex(M.Attach_GetBasicIndex(AAttachBranch));
    const TKtRange Range = M.Measure_GetBasicIndexRange(Measure);
    // GetEndIndex() is the last index inside the range, hence the <=.
    for (int32_t i = Range.StartIndex; i <= Range.GetEndIndex(); ++i)
        if (M.Basic_IsNote(i)) {
            R.Host.push_back(float(M.Basic_GetSymbol(i)->GetPos().x()));
            R.HostBeats.push_back(M.GetBeatPos(i));
        }
    return R;
}

TEST_F(TemporaryVoicePlannersTest, AutoAlignedVoiceStandsOverTheHostBeats) {
    // The second voice starts at 2 eighths and its notes fall on quarters 1, 2, 2.5 and 3. The
    // third starts at 0 and falls on 0, 1, 1.5, 2 and 3. Notes on a half beat have no host note to
    // stand over and are not compared.
    struct Case {
        const char *Voice;
        int32_t Eighths;
        bool bSameRhythm;
    } Cases[] = {{"{2 3 4}", 2, true}, {"{5 6_ 7_ 1'}", 2, false}, {"{1 2_ 3_ 4 5}", 0, false}};
    for (const Case &C : Cases) {
        const QString Values =
            QStringLiteral("True, 4, 4, %1, %2, {}").arg(C.Eighths).arg(QLatin1String(C.Voice));
        Load(Doc(Values));
        TVek4SimpleBuffer &M = Model();
        const int32_t a = FirstBranch(M);
        ASSERT_GE(a, 0) << C.Voice;
        // The voice hung on the second note but starting at beat 0 is moved left by the layout.
        const TNoteXs X = NoteXs(M, a);
        int32_t Matched = 0;
        for (size_t v = 0; v < X.Voice.size(); ++v)
            for (size_t h = 0; h < X.Host.size(); ++h)
                if (std::fabs(X.VoiceBeats[v] - X.HostBeats[h]) < 0.001f) {
                    EXPECT_NEAR(X.Voice[v], X.Host[h], 0.05) << C.Voice << " note " << v;
                    ++Matched;
                }
        // Keeps the loop from passing with nothing compared; {2 3 4}, for example, meets the host
        // on beats 1, 2 and 3.
        EXPECT_GE(Matched, 2) << C.Voice;
        // The host's spacing, scaled by the digit sizes, when the rhythm is the host's.
        auto *B = static_cast<TVek4SymbolAttachBranch *>(M.Attach_GetSymbol(a));
        const TrecVek4AttachBranchData *D = B->GetDataPtr(false);
        if (C.bSameRhythm) {
            // The last voice symbol is left out, since no voice note follows whose place its
            // spacing would set.
            for (int32_t i = 0; i + 1 < D->Basic_GetCount(); ++i) {
                // The voice hangs on host index 1 and has the same rhythm, so voice symbol i
                // answers to host symbol 1 + i.
                const TVek4Symbol *Host = M.Basic_GetSymbol(M.Attach_GetBasicIndex(a) + i);
                const TVek4Symbol *V = D->Basic_GetSymbol(i);
                EXPECT_NEAR(V->GetAWCoef() * V->DigitSize().width(),
                            Host->GetAWCoef() * Host->DigitSize().width(), 0.001)
                    << C.Voice << " symbol " << i;
            }
        }
        // The alignment planner writes the same spacing into the text: turned off, the voice keeps its place.
        const TEditOutcome Aligned = Plan("CanAlignBranch", {a});
        ASSERT_TRUE(Aligned.Plan.bResult) << C.Voice;
        TrecVek4ABCTextReplaceItem Off;
        // The switch is planned on the aligned model because its range must fit the aligned text,
        // to which it is applied. Left on, the layout would align the voice again and hide a wrong
        // spacing in the text.
        TBuiltScore Manual(ABC_ApplyReplaceItems(Aligned.NewText, [&] {
            TVek4ABCTextReplaceItems L;
            EXPECT_TRUE(CanEditAttachBranch_SetAutoAlign(*Aligned.Built->Model, a, false, Off));
            L.push_back(Off);
            return L;
        }()));
        const TNoteXs Y = NoteXs(*Manual.Model, FirstBranch(*Manual.Model));
        ASSERT_EQ(Y.Voice.size(), X.Voice.size());
        for (size_t v = 0; v < X.Voice.size(); ++v)
            EXPECT_NEAR(Y.Voice[v], X.Voice[v], 0.05) << C.Voice << " note " << v;
    }
}

TEST_F(TemporaryVoicePlannersTest, VoiceThatCannotBeAlignedStaysWhereItIs) {
    // A voice of more than 300 symbols: the alignment record cannot hold it.
    QString Long;
    for (int32_t i = 0; i < 310; ++i)
        Long += QStringLiteral("1_ ");
    // With the switch off this is plain placement; with it on, the layout must fall back to that
    // same place, over the host note at index 1.
    for (const bool bAuto : {false, true}) {
        Load(Doc(QStringLiteral("%1, 4, 4, 2, {%2}, {}").arg(QLatin1String(bAuto ? "True" : "False"), Long)));
        const int32_t a = FirstBranch(Model());
        ASSERT_GE(a, 0);
        const float x = float(Model().Attach_GetSymbol(a)->GetPos().x());
        EXPECT_NEAR(x, float(Model().Basic_GetSymbol(1)->GetPos().x()), 0.01) << bAuto;
        EXPECT_FALSE(Plan("CanAlignBranch", {a}).Plan.bResult);
    }
}

TEST_F(TemporaryVoicePlannersTest, WholeLineRewritesAndMelody) {
    Load(Doc(QStringLiteral("False, 4, 4, 2, {5 6 7}, {}")));
    const int32_t a = FirstBranch(Model());
    // Automatic to zip and back.
    const TEditOutcome Zip = Plan("CanEditAttachBranch_ToggleSubStyleToForceUse_BetweenAutoAndZip", {a});
    ASSERT_TRUE(Zip.Plan.bResult);
    // Both start with values other than the expected ones, so the checks below pass only if the
    // getter has filled them in.
    bool bForce = false;
    TVek4NoteSubStyle Style = nssNormal;
    ASSERT_TRUE(CanEditAttachBranch_GetSubStyleToForceUse(*Zip.Built->Model, FirstBranch(*Zip.Built->Model),
                                                          bForce, Style));
    EXPECT_TRUE(bForce);
    EXPECT_EQ(Style, nssZip);
    // The voice appended to the melody, and the voice still there.
    const TEditOutcome Melody = Plan("CanConvertAttachBranchToMelody", {a});
    ASSERT_TRUE(Melody.Plan.bResult);
    EXPECT_EQ(Melody.Plan.TextReplaceItems[0].NewText, QStringLiteral(" $ 5 6 7 $ $ "));
    EXPECT_GE(FirstBranch(*Melody.Built->Model), 0);
    // The three added notes are 5 6 7; the Returns written around them are not counted.
    EXPECT_EQ(NoteCount(*Melody.Built->Model), NoteCount(Model()) + 3);
    // Anything but a voice is refused.
    EXPECT_FALSE(Plan("CanEditAttachBranch_ToggleStyle", {a + 1}).Plan.bResult);
    // -1 is what FirstBranch() gives for a score without a voice, so the planner must cope with
    // it.
    EXPECT_FALSE(Plan("CanAlignBranch", {-1}).Plan.bResult);
}

TEST_F(TemporaryVoicePlannersTest, SecondVerseMelodyMakesRoomUnderTheFirstVerse) {
    // Kept apart from the attachments so that the second verse can be put between them, where it
    // still belongs to the ".Words" section.
    const QString Voice = QStringLiteral(".Voice\r1 2 3 4 | 5 6 7 1' $\r.Words\rW1@1,1: a b c d e f g h\r");
    const QString Branch =
        QStringLiteral(".Attachments\rBranch@1,2(0.00,-3.00) = False, 4, 4, 2, {3 4 5}, {}\r");
    // Without a second verse there is nothing to sing the voice to.
    Load(Voice + Branch);
    EXPECT_FALSE(Plan("CanConvertAttachBranchToMelodyOfSecondVerse", {FirstBranch(Model())}).Plan.bResult);
    Load(Voice + QStringLiteral("W2@1,1: i j k l m n o p\r") + Branch);
    const TEditOutcome R = Plan("CanConvertAttachBranchToMelodyOfSecondVerse", {FirstBranch(Model())});
    ASSERT_TRUE(R.Plan.bResult);
    TVek4SimpleBuffer &New = *R.Built->Model;
    const int32_t b = FirstBranch(New);
    bool bForce = false;
    TVek4NoteSubStyle Style = nssNormal;
    ASSERT_TRUE(CanEditAttachBranch_GetSubStyleToForceUse(New, b, bForce, Style));
    EXPECT_TRUE(bForce);
    EXPECT_EQ(Style, nssZip);
    // The squeezed voice stands below the first verse and above the second.
    const float Top = float(New.Attach_GetSymbol(b)->BoundsWithPos().top());
    const float Bottom = float(New.Attach_GetSymbol(b)->BoundsWithPos().bottom());
    // Page y grows downwards, so a greater y means lower on the page.
    EXPECT_GT(Top, float(New.Attach_GetSymbol(New.Lyric_GetFirstLyric(0, 0))->GetPos().y()));
    EXPECT_LT(Bottom, float(New.Attach_GetSymbol(New.Lyric_GetFirstLyric(0, 1))->GetPos().y()));
}

TEST_F(TemporaryVoicePlannersTest, AVoiceResizedFromTheLeftKeepsItsRightEnd) {
    Load(EngineFixtureText("temporary_voice.vekabc"));
    const float Before = float(Model().Attach_GetOffsetCoef(0).x());
    // Through the resize dispatch, as a drag of the right or left handle reaches it.
    const TEditOutcome Right = Plan("CanResizeAttachmentsSymbol", {0, int32_t(srtToRight), 200});
    ASSERT_TRUE(Right.Plan.bResult);
    EXPECT_FLOAT_EQ(float(Right.Built->Model->Attach_GetOffsetCoef(0).x()), Before);
    const TEditOutcome Left = Plan("CanResizeAttachmentsSymbol", {0, int32_t(srtToLeft), 200});
    ASSERT_TRUE(Left.Plan.bResult);
    // The voice grows by 2.0 to the left, so its offset drops by that width, turned into the digit
    // units in which offsets are kept. The 200 passed to the planner answers to this 2.0.
    EXPECT_NEAR(float(Left.Built->Model->Attach_GetOffsetCoef(0).x()), Before - WidthToDigitCoef(2.0f), 0.01f);
    // The voice is as much wider either way.
    EXPECT_EQ(Left.Plan.TextReplaceItems.size(), Right.Plan.TextReplaceItems.size() + 1);
    // A voice can be resized only sideways here, and a drag of zero, passed straight to the
    // voice's own planner, gives no plan either.
    EXPECT_FALSE(Plan("CanResizeAttachmentsSymbol", {0, int32_t(srtToTop), 200}).Plan.bResult);
    EXPECT_FALSE(Plan("CanResizeAttachmentsSymbol_AttachBranch", {0, int32_t(srtToRight), 0}).Plan.bResult);
}
