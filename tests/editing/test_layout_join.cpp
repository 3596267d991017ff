// Joining lines, measures moved between lines, and parts that start or end inside a line.

#include "EditCommandsTest.h"
#include "EditHarness.h"

#include "Vek4.Basic.DocOptions.h"
#include "Vek4.Buffer.SimpleBuffer.LayoutJoin.h"
#include "Vek4.Buffer.SimpleBuffer.h"

// Fixture for layout operations that are planned but not applied to an open document. Load or
// LoadVoice sets the score behind Model(), and Plan runs an operation by name with integer
// arguments. Its outcome holds the verdict, the text replacements, the new text and a model built
// from it, so old and new can be compared.
class LayoutJoinTest : public EditHarnessTest {};

TEST_F(LayoutJoinTest, ParagraphsOfTwoLinesJoinAndOthersAreRefused) {
    Load(EngineFixtureText("layout_measures.vekabc"));
    // The join needs exactly two lines, so the fixture's layout is checked first.
    ASSERT_EQ(Model().Paragraph_GetLineCount(0), 2);
    const TEditOutcome R = Plan("Layout_CanMakeIntoParagraphToSingleLine", {0});
    ASSERT_TRUE(R.Plan.bResult);
    ASSERT_EQ(R.Plan.TextReplaceItems.size(), 1u);
    // The number depends on the symbols in layout_measures.vekabc and changes with that file.
    EXPECT_EQ(R.Plan.TextReplaceItems[0].NewText.count(QStringLiteral("{C:")), 39);
    const TVek4SimpleBuffer &New = *R.Built->Model;
    EXPECT_EQ(New.Paragraph_GetLineCount(0), 1);
    // Joining changes the layout only; no symbol may be lost or added.
    EXPECT_EQ(New.Basic_GetCount(), Model().Basic_GetCount());

    // One line, three lines.
    LoadVoice(QStringLiteral("1 2 3 4 | $"));
    EXPECT_FALSE(Plan("Layout_CanMakeIntoParagraphToSingleLine", {0}).Plan.bResult);
    QString Long;
    for (int i = 0; i < 24; ++i) Long += QStringLiteral("1 2 3 4 | ");
    LoadVoice(Long + QStringLiteral("$"));
    // Guards the case: if the 24 measures fitted on two lines, the refusal below would not test
    // the line count.
    ASSERT_GT(Model().Paragraph_GetLineCount(0), 2);
    EXPECT_FALSE(Plan("Layout_CanMakeIntoParagraphToSingleLine", {0}).Plan.bResult);
    // A paragraph indented so far that its joined line would need a zoom far below 0.45.
    LoadVoice(QStringLiteral("1 2 3 4 | 5 6 | $(False,%1)").arg(DocOptions().GetLayoutWidth() - 22, 0, 'f', 2));
    // Still two lines, so the refusal must come from the zoom and not from the line count.
    ASSERT_EQ(Model().Paragraph_GetLineCount(0), 2);
    EXPECT_FALSE(Plan("Layout_CanMakeIntoParagraphToSingleLine", {0}).Plan.bResult);
}

TEST_F(LayoutJoinTest, AMeasurePulledUpTakesTheReturnBehindIt) {
    LoadVoice(QStringLiteral("1{C:3.000} 2 3 4 | 5 6 7 1 | 1 2 3 4 | $ 5 6 7 1 | 1 2 3 4 | 5 6 7 1 | $"));
    ASSERT_EQ(Model().GetLineIndexFromMeasureIndex(3), 1);
    const TEditOutcome R = Plan("Layout_CanMakeInto_NewMethod", {3});
    ASSERT_TRUE(R.Plan.bResult);
    const TVek4SimpleBuffer &New = *R.Built->Model;
    EXPECT_EQ(New.Line_GetMeasureCount(0), 4);
    EXPECT_TRUE(New.Line_IsWithReturn(0));
    // The width stored on the first note is dropped, since the line it was set for has changed.
    EXPECT_FALSE(R.NewText.contains(QStringLiteral("{C:3.000}")));
    // And pushed down again: the measure goes behind the Return, both lines unlocked.
    Load(R.NewText);
    // Works on the score loaded just before, because a plan leaves its result in the outcome and
    // not in Model().
    const TEditOutcome O = Plan("Layout_CanMakeOut_Line", {0});
    ASSERT_TRUE(O.Plan.bResult);
    EXPECT_EQ(O.Built->Model->Line_GetMeasureCount(0), 3);
    EXPECT_FALSE(O.NewText.contains(QStringLiteral("{C:")));
    // Measure 0 is on the first line, so there is no line above to take it.
    EXPECT_FALSE(Plan("Layout_CanMakeInto_NewMethod", {0}).Plan.bResult);
}

TEST_F(LayoutJoinTest, PartsInsideALineAreChecked) {
    const struct {
        const char *Voice;
        // First and last line, counted from 0. In the first case symbols 0-4 are the first measure
        // with its barline, 10 is the Return and 11 starts the line below. The copy goes in at 11
        // and fills 11-15. With three lines the last one starts at 17, but the first paste has
        // moved it by five, hence paste 22.
        int32_t First, Last;
        // True copies the second measure, 5-9, to the end of the lower line, before its Return at
        // 16.
        bool bJoin;
        const char *Found; // nullptr: refused
    } Cases[] = {
        {"1 2 3 4 | 5 6 7 1 | $ 5 6 7 1 | $", 0, 1, false, "brace 4 copy 0-4 paste 11 hide 11-15"},
        {"1 2 3 4 | 5 6 7 1 | $ 1 2 3 4 | $", 0, 1, true, "brace 4 copy 5-9 paste 16 hide 16-20"},
        {"1 2 3 4 | 5 6 7 1 | $ 5 6 7 1 | $ 5 6 7 1 | $", 0, 2, false,
         "brace 4 copy 0-4 paste 11 paste 22 hide 11-15 hide 22-26"},
        {"1 2 3 4 | 5 6 7 1 | $", 0, 0, false, nullptr},              // one line
        {"1 2 3 4 | 5 6 7 1 | $ 5 6 7 | $", 0, 1, false, "brace 6 copy 0-5 paste 11 hide 11-16"}, // a pickup
        {"1 2 3 4 | 5 6 7 1 | $ 5 6 7 1 | $ 5 6 7 | $", 0, 2, false, nullptr}, // the parts' lengths differ
        {"1 2 3 4 | $ 5 6 7 1 | 1 2 3 4 | $", 0, 1, false, nullptr},  // more measures below
        {"1 2 3 4 | 5 6 7 1 | $ 5 6 7 1 $", 0, 1, false, nullptr},    // no barline at the end
    };
    for (const auto &C : Cases) {
        SCOPED_TRACE(C.Voice);
        LoadVoice(QString::fromUtf8(C.Voice));
        const TEditOutcome R = Plan("LineMiddleMultiParts_Check", {C.First, C.Last, C.bJoin ? 1 : 0});
        EXPECT_EQ(R.Plan.bResult, C.Found != nullptr);
        // The message describes the found parts only on success; for refused cases just the
        // verdict is checked.
        if (C.Found) EXPECT_EQ(R.Plan.Message, QString::fromUtf8(C.Found));
    }
}

class LineMiddlePartsTest : public EditCommandsTest {};

// Runs the real command on an open document, where the selection, undo steps and prompts count
// too.
TEST_F(LineMiddlePartsTest, ASplitBecomesASystemWithAMiddleBraceInOneStep) {
    OpenVoice(QStringLiteral("1 2 3 4 | 5 6 7 1 | $ 5 6 7 1 | $"));
    // Symbols 0 to 15 reach the last barline and leave out the Return at 16.
    Select(0, 15);
    const QString Before = Host->Text();
    ASSERT_TRUE(Commands->Operation_LineMiddleMultiParts_Selection_New(false))
        << Host->Prompts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Host->UndoCount(), 1);
    EXPECT_EQ(Host->Text().count(QStringLiteral("Brace@")), 2);
    // The second part got the first measure, every symbol of it hidden.
    EXPECT_EQ(Host->Model().Line_GetMeasureCount(1), 2);
    // Four notes and the barline of the copied measure.
    EXPECT_EQ(Host->Text().count(QStringLiteral("{C:0,None}")), 5);

    // Bad selections: the message, nothing changed.
    OpenVoice(QStringLiteral("1 2 3 4 | 5 6 7 1 | $ 5 6 7 1 $"));
    Select(0, 14);
    const QString Text = Host->Text();
    EXPECT_FALSE(Commands->Operation_LineMiddleMultiParts_Selection_New(false));
    EXPECT_EQ(Host->Prompts(), QStringList{QStringLiteral("?Message: 行间多声部错误：选区内容不合法.")});
    EXPECT_EQ(Host->Text(), Text);
    EXPECT_EQ(Host->UndoCount(), 0);
    // Drops the recorded calls, so that the next check sees only the new prompt.
    Host->Calls.clear();
    Host->PutCaret(0, true);
    EXPECT_FALSE(Commands->Operation_LineMiddleMultiParts_Selection_New(false));
    EXPECT_EQ(Host->Prompts(), QStringList{QStringLiteral("?Message: 此操作要求必须有选区.")});
}
