// Meters, texts, accompaniment markers, barline styles, page breaks, Return deletion and hide levels
// planned on small voices: the text before, the call, the text after, and the refusals.

#include "EditHarness.h"

#include "Vek4.Buffer.SimpleBuffer.h"
#include "Vek4.Edit.Globals.h"

namespace {
// Takes bodies joined with text from ToABCText, which are already QStrings; the overload for plain
// literals converts and ends here. Both wrap the body in the voice header and a closing row break.
QString Voice(const QString &AVoice) {
    return QStringLiteral(".Voice\r") + AVoice + QStringLiteral("\r");
}
QString Voice(const char *AVoice) {
    return Voice(QString::fromUtf8(AVoice));
}

// The automatic barline switch, put back after each test.
class TAutoBarline {
public:
    // The old setting is saved in the initializer list, which runs before the body changes the
    // switch. The other order would save the new value and restore nothing.
    explicit TAutoBarline(bool bOn) : FOld(Edit_GetAutoInsertBarline()) { Edit_SetAutoInsertBarline(bOn); }
    // Runs on each way out of the scope, also when a failed ASSERT returns early, so the global
    // switch does not leak into later tests.
    ~TAutoBarline() { Edit_SetAutoInsertBarline(FOld); }

private:
    bool FOld;
};
} // namespace

// An empty fixture that only groups the tests. LoadVoice, Plan and the caret helpers come from the
// harness; a plan hands back the new text and a built model and leaves the loaded voice as it was.
class BasicSymbolPlannersTest : public EditHarnessTest {};

// Repeat-both and invisible step back to normal; everything else steps along the cycle.
TEST_F(BasicSymbolPlannersTest, BarlineStyleCycleOverEightToggles) {
    // The cycle has seven styles. The eighth toggle gives "|:" again and so proves that it closes
    // after the normal barline.
    const char *Expected[] = {"1 |: 2 $", "1 :| 2 $",  "1 |] 2 $", "1 || 2 $",
                              "1 :: 2 $", "1 :|: 2 $", "1 | 2 $",  "1 |: 2 $"};
    LoadVoice(QStringLiteral("1 | 2 $"));
    for (const char *E : Expected) {
        SCOPED_TRACE(E);
        const TEditOutcome R = Plan("CanToggleBarlineStyle", {1});
        ASSERT_TRUE(R.Plan.bResult);
        EXPECT_EQ(R.NewText, Voice(E));
        // Planning does not alter the loaded voice, so the result is loaded for the next step. It
        // already holds the ".Voice" header, hence Load and not LoadVoice.
        Load(R.NewText);
    }
    LoadVoice(QStringLiteral("1 [|] 2 $"));
    EXPECT_EQ(Plan("CanToggleBarlineStyle", {1}).NewText, Voice("1 | 2 $"));
    // The style is all that changes: a volta on the barline stays.
    LoadVoice(QStringLiteral("1 2 | 3 4 |[1. 5 6 :| 7 $"));
    // Barline 5 is the one with the volta, counting notes 0 and 1, barline 2, notes 3 and 4. Only
    // its "|" becomes "|:", and "[1." follows unchanged.
    EXPECT_EQ(Plan("CanToggleBarlineStyle", {5}).NewText, Voice("1 2 | 3 4 |:[1. 5 6 :| 7 $"));
    // Symbol 0 is a note and -1 is no symbol, so there is no barline to step.
    EXPECT_FALSE(Plan("CanToggleBarlineStyle", {0}).Plan.bResult);
    EXPECT_FALSE(Plan("CanToggleBarlineStyle", {-1}).Plan.bResult);
}

TEST_F(BasicSymbolPlannersTest, ToggleAtTheCaretStepsTheBarlineLeftOfIt) {
    // The toggle looks at the symbol left of the caret position, however the caret is attached:
    // right of symbol 1 and left of symbol 2 are the same place and give the same text. At the
    // very start nothing stands on the left, so a barline is added even though one follows.
    struct TCase {
        const char *Name;
        const char *Before;
        TrecVek4Selection Caret;
        const char *After;
    } Cases[] = {
        {"right of a barline: its style steps", "1 | 2 $", Caret(1, true), "1 |: 2 $"},
        {"left of the note after it: the same barline", "1 | 2 $", Caret(2, false), "1 |: 2 $"},
        {"right of a note: a new normal barline", "1 2 $", Caret(0, true), "1  | 2 $"},
        {"at the score's start: a new barline", "| 1 $", Caret(0, false), " |  | 1 $"},
    };
    for (const TCase &C : Cases) {
        SCOPED_TRACE(C.Name);
        LoadVoice(QString::fromUtf8(C.Before));
        Model().Selection_Set(C.Caret);
        const TEditOutcome R = Plan("CanInsertOrToggleBarline_Style_Caret");
        ASSERT_TRUE(R.Plan.bResult);
        EXPECT_EQ(R.NewText, Voice(C.After));
    }
    // With a selection there is no caret to look left from, and the plan is refused.
    LoadVoice(QStringLiteral("1 | 2 $"));
    SetSelection(0, 1);
    EXPECT_FALSE(Plan("CanInsertOrToggleBarline_Style_Caret").Plan.bResult);
}

TEST_F(BasicSymbolPlannersTest, InsertOrReplaceSetsTheStyleOfTheCaretBarline) {
    // Unlike the toggle, this planner goes by the symbol the caret is attached to. Attached to the
    // left side of barline 1, it replaces that barline and leaves the caret where it was.
    LoadVoice(QStringLiteral("1 | 2 $"));
    SetCaret(1, false);
    TEditOutcome R = Plan("CanInsertOrReplaceBarline_Style_Caret", {blsFinal});
    ASSERT_TRUE(R.Plan.bResult);
    EXPECT_EQ(R.NewText, Voice("1 |] 2 $"));
    EXPECT_EQ(R.Plan.NewSelection, Caret(1, false));
    // The first plan was not applied, so the voice still reads "1 | 2 $" and the old barline shows
    // up unchanged behind the new one.
    SetCaret(0, true);
    R = Plan("CanInsertOrReplaceBarline_Style_Caret", {blsDouble});
    ASSERT_TRUE(R.Plan.bResult);
    // Right of a note the caret's symbol is the note: a new barline comes.
    EXPECT_EQ(R.NewText, Voice("1 ||  | 2 $"));
    // Symbol 2 is the last note, so the new barline goes between it and the closing Return.
    SetCaret(2, true);
    R = Plan("CanInsertOrReplaceBarline_Style_Caret", {blsDouble});
    ASSERT_TRUE(R.Plan.bResult);
    EXPECT_EQ(R.NewText, Voice("1 | 2 ||  $"));
}

TEST_F(BasicSymbolPlannersTest, MetersAreInsertedChangedAndRemoved) {
    // The caret stands right of barline 2, so the meter becomes symbol 3 and the notes behind it
    // move up by one.
    LoadVoice(QStringLiteral("1 2 | 3 4 $"));
    SetCaret(2, true);
    TEditOutcome R = Plan("CanInsertSymbol_Meter_Caret", {3, 4});
    ASSERT_TRUE(R.Plan.bResult);
    EXPECT_EQ(R.NewText, Voice("1 2 |  3/4 3 4 $"));
    EXPECT_TRUE(R.Built->Model->Basic_IsMeter(3));

    LoadVoice(QStringLiteral("3/4 1 2 3 $"));
    EXPECT_EQ(Plan("CanEditSymbol_Meter", {setChange, 0, 6, 8}).NewText, Voice("6/8 1 2 3 $"));
    // A removal needs no meter values, so 0, 0 is accepted here, while a change to 3/0 is refused
    // below. Only the token goes; the blank behind it stays at the start of the row.
    EXPECT_EQ(Plan("CanEditSymbol_Meter", {setRemove, 0, 0, 0}).NewText, Voice(" 1 2 3 $"));
    // Only a meter changes or goes as a meter; a meter that does not read as one is never written.
    EXPECT_FALSE(Plan("CanEditSymbol_Meter", {setChange, 1, 6, 8}).Plan.bResult);
    // The index is right in this call, so the refusal comes from the denominator 0 alone. The
    // insertion is checked for the same value.
    EXPECT_FALSE(Plan("CanEditSymbol_Meter", {setChange, 0, 3, 0}).Plan.bResult);
    EXPECT_FALSE(Plan("CanInsertSymbol_Meter", {1, 3, 0}).Plan.bResult);
    // An index of -1 does not fall back to the caret in this planner.
    EXPECT_FALSE(Plan("CanEditSymbol_Meter", {setChange, -1, 3, 4}).Plan.bResult);
    // In place at the caret, never.
    EXPECT_FALSE(Plan("CanChangeMeter_Caret", {3, 4}).Plan.bResult);
}

// A meter typed at the caret (Ctrl+3) stands in the measure the caret is in, so the measures and the bar
// number of every note stay as they were: at the start of the score, of a measure (either side of its
// opening barline), of a line, and at the end of a measure, where it is written before the closing barline.
TEST_F(BasicSymbolPlannersTest, AMeterAtTheCaretStandsInItsMeasureAndKeepsTheBarNumbers) {
    // The practice song's first two lines: symbols 0-3, barline 4, 5-7, barline 8, ..., Return 17, then
    // the second line from 18.
    const QString Line2 = QStringLiteral("\r5 5 4 4 | 3 3 2- $");
    // The song holds no meter of its own, so the only meter found in a result is the inserted one.
    const QString Song = QStringLiteral("1 1 5 5 | 6 6 5- | 4 4 3 3 | 2 2 1- $") + Line2;
    struct TCase {
        const char *Name;
        TrecVek4Selection Caret;
        QString Voice;
        // The Return at 17 closes measure 3 just as a barline would, which is why a meter at the
        // start of the second line belongs to measure 4.
        int32_t Measure; // of the new meter, counted from 0
    } Cases[] = {
        {"start of the score", Caret(0, false),
         QStringLiteral(" 3/4 1 1 5 5 | 6 6 5- | 4 4 3 3 | 2 2 1- $") + Line2, 0},
        {"right of a barline", Caret(4, true),
         QStringLiteral("1 1 5 5 |  3/4 6 6 5- | 4 4 3 3 | 2 2 1- $") + Line2, 1},
        {"left of a measure's first note", Caret(5, false),
         QStringLiteral("1 1 5 5 |  3/4 6 6 5- | 4 4 3 3 | 2 2 1- $") + Line2, 1},
        {"start of a line", Caret(17, true),
         QStringLiteral("1 1 5 5 | 6 6 5- | 4 4 3 3 | 2 2 1- $\r 3/4 5 5 4 4 | 3 3 2- $"), 4},
        {"end of a measure", Caret(3, true),
         QStringLiteral("1 1 5 5 3/4  | 6 6 5- | 4 4 3 3 | 2 2 1- $") + Line2, 0},
    };
    // Lists the bar number of each note in order and skips other symbols. The new meter shifts the
    // symbol indices, but the lists from before and after can still be compared entry by entry.
    const auto NoteBarNumbers = [](const TVek4SimpleBuffer &M) {
        QStringList Bars;
        for (int32_t i = 0; i < M.Basic_GetCount(); ++i)
            if (M.Basic_IsNote(i)) Bars << M.GetBarNumberOfMeasure(M.GetMeasureIndexFromBasicIndex(i));
        return Bars;
    };
    for (const TCase &C : Cases) {
        SCOPED_TRACE(C.Name);
        LoadVoice(Song);
        // The measure count and the bar numbers are taken from the loaded song before planning, as
        // the values the result has to match.
        const int32_t Measures = Model().GetMeasuresCount();
        const QStringList Bars = NoteBarNumbers(Model());
        Model().Selection_Set(C.Caret);
        const TEditOutcome R = Plan("CanInsertSymbol_Meter_Caret", {3, 4});
        ASSERT_TRUE(R.Plan.bResult);
        EXPECT_TEXT(R.NewText, Voice(C.Voice));
        const TVek4SimpleBuffer &New = *R.Built->Model;
        EXPECT_EQ(New.GetMeasuresCount(), Measures);
        EXPECT_EQ(NoteBarNumbers(New), Bars);
        // Stops at the first meter. Its measure then shows on which side of the barline it landed,
        // which the unchanged bar numbers alone would not tell.
        int32_t Meter = -1;
        for (int32_t i = 0; i < New.Basic_GetCount() && Meter < 0; ++i)
            if (New.Basic_IsMeter(i)) Meter = i;
        EXPECT_EQ(New.GetMeasureIndexFromBasicIndex(Meter), C.Measure);
    }
}

// The planner takes no index; the highlight is the target. It is refused first with no highlight,
// then with the highlight on a note, and works only on the meter at 0.
TEST_F(BasicSymbolPlannersTest, MeterOfTheHighlightClearsTheHighlight) {
    LoadVoice(QStringLiteral("3/4 1 2 3 $"));
    EXPECT_FALSE(Plan("CanEditSymbol_Meter_Highlight", {setChange, 2, 4}).Plan.bResult);
    Model().Highlight_SetToBasic(1);
    EXPECT_FALSE(Plan("CanEditSymbol_Meter_Highlight", {setChange, 2, 4}).Plan.bResult);
    Model().Highlight_SetToBasic(0);
    const TEditOutcome R = Plan("CanEditSymbol_Meter_Highlight", {setChange, 2, 4});
    ASSERT_TRUE(R.Plan.bResult);
    EXPECT_EQ(R.NewText, Voice("2/4 1 2 3 $"));
    EXPECT_TRUE(R.Plan.NewHighlight.IsEmpty());
}

// A text stays one quoted token whatever it holds.
TEST_F(BasicSymbolPlannersTest, TextsStayOneToken) {
    // The planner call takes numbers, so a text is passed as the index of a sample: 0 gives "Fine"
    // here and 1 gives "D.C." further down.
    struct TCase {
        int32_t Sample;
        // Quotes and braces inside a text are written as hexadecimal codes, 0022 for the double
        // quote and 007B for the opening brace. A bare quote would end the token early.
        const char *After;
    } Cases[] = {
        {0, "1  \"Fine\" 2 $"},
        {2, "1  \"a\\nb\" 2 $"},
        {3, "1  \"say\\s\\x0022hi\\x0022\" 2 $"},
        {4, "1  \"x\\x007By\" 2 $"},
    };
    for (const TCase &C : Cases) {
        SCOPED_TRACE(C.After);
        LoadVoice(QStringLiteral("1 2 $"));
        SetCaret(0, true);
        const TEditOutcome R = Plan("CanInsertSymbol_Text_Caret", {C.Sample});
        ASSERT_TRUE(R.Plan.bResult);
        EXPECT_EQ(R.NewText, Voice(C.After));
        EXPECT_TRUE(R.Built->Model->Basic_IsText(1));
        // Two notes, the Return and one text make four symbols. A text that broke into several
        // tokens would raise the count.
        EXPECT_EQ(R.Built->Model->Basic_GetCount(), 4);
        EXPECT_EQ(R.Plan.NewSelection, Caret(1, true));
    }
    LoadVoice(QStringLiteral("1 \"old\" 2 $"));
    EXPECT_EQ(Plan("CanEditSymbol_Text", {setChange, 1, 1}).NewText, Voice("1 \"D.C.\" 2 $"));
    // The sample index is still passed but plays no part in a removal. The blanks on both sides of
    // the text remain, hence two in a row.
    EXPECT_EQ(Plan("CanEditSymbol_Text", {setRemove, 1, 1}).NewText, Voice("1  2 $"));
    EXPECT_FALSE(Plan("CanEditSymbol_Text", {setChange, 0, 1}).Plan.bResult);
    // Index 9 lies beyond the four symbols of the voice and is refused like the note at 0.
    EXPECT_FALSE(Plan("CanEditSymbol_Text", {setChange, 9, 1}).Plan.bResult);
}

TEST_F(BasicSymbolPlannersTest, AccompanimentMarkers) {
    // Symbol 1 is the start marker and symbol 3 the end marker. In a change the last argument
    // picks the kind, 1 for the end marker, so "(" becomes ")" in place.
    LoadVoice(QStringLiteral("1 ( 2 ) $"));
    EXPECT_EQ(Plan("CanEditSymbol_AccompMarker", {setChange, 1, 1}).NewText, Voice("1 ) 2 ) $"));
    EXPECT_EQ(Plan("CanEditSymbol_AccompMarker", {setRemove, 3, 0}).NewText, Voice("1 ( 2  $"));
    EXPECT_FALSE(Plan("CanEditSymbol_AccompMarker", {setChange, 0, 1}).Plan.bResult);
}

// An end marker at a full measure with automatic barlines: one item "marker | ", and the anchors behind
// it move by the two symbols.
TEST_F(BasicSymbolPlannersTest, EndMarkerAtAFullMeasureBringsItsBarline) {
    // The attachment is anchored to symbol 4, the last note, which stands behind the insertion.
    // Two new symbols turn "@@4" into "@@6", a single one into "@@5".
    const QString Attach = QStringLiteral(
        "\r.Attachments\rText@@4(0.00,-2.50) = Default, a, {}, [U], $FF0000FF, False, False\r");
    struct TCase {
        // With the switch on, the barline comes too, and the marker's kind sets the order: an end
        // marker goes before the barline, a start marker behind it. The caret ends right of the
        // last new symbol, 4 with a barline and 3 without.
        bool bAuto;
        bool bEnd;
        const char *Voice;
        const char *Anchor;
        int32_t NewCaret;
    } Cases[] = {
        {true, true, "2/4 1 2 ) | 3 4 $", "@@6", 4},
        {true, false, "2/4 1 2 | ( 3 4 $", "@@6", 4},
        {false, true, "2/4 1 2 ) 3 4 $", "@@5", 3},
    };
    for (const TCase &C : Cases) {
        SCOPED_TRACE(C.Voice);
        // Declared inside the loop so that each pass restores the switch before the next one sets
        // it.
        TAutoBarline Auto(C.bAuto);
        Load(QStringLiteral(".Voice\r2/4 1 2 3 4 $") + Attach);
        // The two notes fill the 2/4 measure, and that is the condition for the automatic barline.
        SetCaret(2, true);
        const TEditOutcome R = Plan("CanInsertSymbol_AccompMarker_Caret", {C.bEnd});
        ASSERT_TRUE(R.Plan.bResult);
        QString Expected = QStringLiteral(".Voice\r") + QString::fromUtf8(C.Voice) + Attach;
        Expected.replace(QStringLiteral("@@4"), QString::fromUtf8(C.Anchor));
        // simplified() reduces runs of blanks and row breaks to one blank, so symbols and anchors
        // are compared but not the exact spacing.
        EXPECT_EQ(R.NewText.simplified(), Expected.simplified());
        EXPECT_EQ(R.Plan.NewSelection, Caret(C.NewCaret, true));
    }
    // The switch is on here, so the refusal is due to the selection.
    TAutoBarline Auto(true);
    LoadVoice(QStringLiteral("1 2 $"));
    SetSelection(0, 1);
    EXPECT_FALSE(Plan("CanInsertSymbol_AccompMarker_Caret", {1}).Plan.bResult);
}

TEST_F(BasicSymbolPlannersTest, PageBreakAtTheCaret) {
    // The expected Returns are built as records and written by ToABCText, so the test does not
    // depend on how the options are spelled in the text.
    TrecVek4SymbolReturn Break;
    Break.PrivateOptions.bPageBreak = true;
    TrecVek4SymbolReturn BreakJustified = Break;
    BreakJustified.PrivateOptions.bJustifyVert = true;
    LoadVoice(QStringLiteral("1 2 3 4 $"));
    SetCaret(1, true);
    TEditOutcome R = Plan("CanInsertSymbol_PageBreak_Caret", {0});
    ASSERT_TRUE(R.Plan.bResult);
    EXPECT_EQ(R.NewText, Voice("1 2  " + Break.ToABCText(false) + " \r3 4 $"));
    // The new Return is symbol 2, so the caret left of symbol 3 is at the start of the next line.
    EXPECT_EQ(R.Plan.NewSelection, Caret(3, false));
    // Planned again on the unchanged voice. The argument 1 adds vertical justification to the page
    // break; the position is the same.
    R = Plan("CanInsertSymbol_PageBreak_Caret", {1});
    EXPECT_EQ(R.NewText, Voice("1 2  " + BreakJustified.ToABCText(false) + " \r3 4 $"));
}

TEST_F(BasicSymbolPlannersTest, ReturnEndingALineIsDeleted) {
    LoadVoice(QStringLiteral("1 2 $\r3 4 $"));
    // Only the "$" goes. The row break of the text stays, but it does not end a line of the score
    // by itself.
    EXPECT_EQ(Plan("CanDeleteReturn_FromLineIndex", {0}).NewText, Voice("1 2 \r3 4 $"));
    // The score's last Return closes its last line and stays.
    EXPECT_FALSE(Plan("CanDeleteReturn_FromLineIndex", {1}).Plan.bResult);
    // Lines count from 0 and the voice has two, so index 2 names none.
    EXPECT_FALSE(Plan("CanDeleteReturn_FromLineIndex", {2}).Plan.bResult);
    SetCaret(0, true);
    EXPECT_EQ(Plan("CanDeleteReturn_FromCaretLine").NewText, Voice("1 2 \r3 4 $"));
    SetSelection(0, 1);
    EXPECT_FALSE(Plan("CanDeleteReturn_FromCaretLine").Plan.bResult);
}

TEST_F(BasicSymbolPlannersTest, HideLevels) {
    LoadVoice(QStringLiteral("1 2 | 3 $"));
    TrecVek4SymbolControlOptions Hidden;
    Hidden.SetHideLevel(shlAll);
    // The options are taken as text from a record and stand directly behind the symbol they belong
    // to, with no blank between.
    const QString H = Hidden.ToABCText();
    EXPECT_EQ(Plan("CanChangeHideLevel", {1, shlAll}).NewText, Voice("1 2" + H + " | 3 $"));
    // Both ends of the range count: 0 to 2 hides the two notes and the barline and leaves the last
    // note as it was.
    EXPECT_EQ(Plan("CanChangeHideLevel_Range", {0, 2, shlAll}).NewText,
              Voice("1" + H + " 2" + H + " |" + H + " 3 $"));
    EXPECT_FALSE(Plan("CanChangeHideLevel", {9, shlAll}).Plan.bResult);
    // Back at shlNone the options text disappears entirely, so hiding a symbol and showing it
    // again returns the original voice.
    LoadVoice("1 2" + H + " | 3 $");
    EXPECT_EQ(Plan("CanChangeHideLevel", {1, shlNone}).NewText, Voice("1 2 | 3 $"));
}
