// Paragraph options (justification, indents, gaps) and the justification of single lines: the plans
// applied and rebuilt, and the commands with their messages and undo steps.

#include "EditCommandsTest.h"
#include "EditHarness.h"

#include "Vek4.Basic.DocOptions.h"
#include "Vek4.Buffer.SimpleBuffer.ParagraphOptions.h"
#include "Vek4.Buffer.SimpleBuffer.SpacingLines.h"
#include "Vek4.Buffer.SimpleBuffer.h"

#include <cmath>

// Checks paragraph edits at two levels. The plan tests load a voice text, run a planner by its
// registry name with integer arguments or through a lambda, and judge the outcome: the accept
// flag, the replacement items, the new text and the model built again from that text. Planning
// leaves the loaded model as it was, so several plans in one test start from the same score, and a
// test that wants to go on from a result loads its text first. The command tests work through a
// scripted host, whose hooks fill in the dialog records, and look at the document, the undo count
// and the prompts.
class ParagraphPlansTest : public EditHarnessTest {};

TEST_F(ParagraphPlansTest, JustifyingKeepsTheOtherOptionsAndEndsTheLastParagraph) {
    LoadVoice(QStringLiteral("1 2 | $(False,4.00,2.00) 3 4 | $ 5 6 |"));
    ASSERT_EQ(Model().GetParagraphsCount(), 3);
    // The arguments are the first paragraph, the last paragraph (inclusive) and the new flag, so
    // all three paragraphs are covered.
    const TEditOutcome R = Plan("CanChangeParagraphOptions_JustifyHorz_Range", {0, 2, 1});
    ASSERT_TRUE(R.Plan.bResult);
    EXPECT_EQ(R.Plan.TextReplaceItems.size(), 3u);
    // The last paragraph had no Return: one is written after a blank.
    EXPECT_TRUE(R.NewText.contains(QStringLiteral("$(True,4.00,2.00) 3 4 | $(True) 5 6 | $(True) ")))
        << R.NewText.toStdString();
    const TVek4SimpleBuffer &New = *R.Built->Model;
    ASSERT_EQ(New.GetParagraphsCount(), 3);
    for (int32_t P = 0; P < 3; ++P) EXPECT_TRUE(New.Paragraph_GetJustifyHorz(P)) << P;
    // A paragraph's options are written on the Return that ends it: the 4.00 and 2.00 standing
    // before "3 4" belong to paragraph 0. Setting its flag rewrites that whole group, which is why
    // the other two values are checked.
    EXPECT_FLOAT_EQ(New.Paragraph_GetIndentValue(0), 4.0f);
    EXPECT_FLOAT_EQ(New.Paragraph_GetParagraphGapCoef(0), 2.0f);
}

TEST_F(ParagraphPlansTest, BadRangesValuesAndAHighlightAreRefused) {
    LoadVoice(QStringLiteral("1 2 | $ 3 4 | $"));
    // Both tables share one unnamed struct. Rows holds calls that are wrong in themselves: the
    // score has paragraphs 0 and 1 only, so {0, 5} runs past the end, {-1, 0} starts before it and
    // {2, 1} is reversed. Selection holds calls with good arguments, which are refused only
    // because of the editing state.
    const struct {
        const char *Name;
        std::vector<int32_t> Args;
    } Rows[] = {
        {"CanChangeParagraphOptions_JustifyHorz_Range", {0, 5, 1}},
        {"CanChangeParagraphOptions_JustifyHorz_Range", {-1, 0, 1}},
        {"CanRemoveParagraphIndent_Range", {2, 1}},
        {"System_CanChangeParagraphOptions_Indent_Range", {0, 0, -1000}},
        {"System_CanChangeParagraphOptions_Indent_Range", {0, 0, 900000}},
        {"CanChangeParagraphOptions_Range", {0, 0, 0, 0, -500, 0}},
    }, Selection[] = {
        {"CanChangeParagraphOptions_JustifyHorz_Selection", {1}},
        {"CanRemoveParagraphIndent_Selection", {}},
        {"CanAdjustParagraphIndent_Grid_Selection", {0}},
    };
    for (const auto &Row : Rows) EXPECT_FALSE(Plan(Row.Name, Row.Args).Plan.bResult) << Row.Name;
    // Registry arguments are integers and cannot carry NaN or infinity, so the planner is called
    // directly. NaN needs its own case because each ordered comparison with it is false: a check
    // written as "too small or too large" would let it pass.
    for (float V : {std::nanf(""), INFINITY}) {
        EXPECT_FALSE(Plan([&](TVek4SimpleBuffer &M) {
                         TrecVek4PlanResult P;
                         P.bResult = System_CanChangeParagraphOptions_Indent_Range(M, TKtRange::Create(0, 1),
                                                                                  P.TextReplaceItems, V);
                         return P;
                     }).Plan.bResult);
    }
    // Accepted first, without a highlight, so that the refusals after the next line can come from
    // the highlight alone.
    for (const auto &Row : Selection) EXPECT_TRUE(Plan(Row.Name, Row.Args).Plan.bResult) << Row.Name;
    Model().Highlight_Set(TrecVek4Highlight{0, -1, -1});
    for (const auto &Row : Selection) EXPECT_FALSE(Plan(Row.Name, Row.Args).Plan.bResult) << Row.Name;
}

TEST_F(ParagraphPlansTest, IndentStepsFollowTheGridAndStopAtZero) {
    const float G = DocOptions_GetScaledDigitWidth();
    // With a grid step of 0 the targets G and 2 * G would both be 0 and the checks below would
    // prove nothing.
    ASSERT_GT(G, 0);
    LoadVoice(QStringLiteral("1 2 | $ 3 4 | $"));
    SetCaret(0, true);
    // Argument 0 moves the indent inwards by a step, argument 1 moves it back out.
    TEditOutcome R = Plan("CanAdjustParagraphIndent_Grid_Selection", {0});
    ASSERT_TRUE(R.Plan.bResult);
    // The indent passes through the text with two decimals, which can shift it by up to 0.005; the
    // tolerance is just above that.
    EXPECT_NEAR(R.Built->Model->Paragraph_GetIndentValue(0), G, 0.006f);
    EXPECT_FLOAT_EQ(R.Built->Model->Paragraph_GetIndentValue(1), 0.0f);
    // From 0 nothing goes further out.
    EXPECT_FALSE(Plan("CanAdjustParagraphIndent_Grid_Selection", {1}).Plan.bResult);
    // An indent between two grid points goes to the next one in either direction.
    Load(QStringLiteral(".Voice\r1 2 | $(False,%1) 3 4 | $\r").arg(G * 1.5, 0, 'f', 2));
    SetCaret(0, true);
    // The start is 1.5 steps. With G = 2.00 the indent 3.00 must become 4.00 going in and 2.00
    // going out, not 5.00 and 1.00 as adding or taking a whole step would give.
    EXPECT_NEAR(Plan("CanAdjustParagraphIndent_Grid_Selection", {0}).Built->Model->Paragraph_GetIndentValue(0),
                2 * G, 0.006f);
    EXPECT_NEAR(Plan("CanAdjustParagraphIndent_Grid_Selection", {1}).Built->Model->Paragraph_GetIndentValue(0), G,
                0.006f);
}

TEST_F(ParagraphPlansTest, UnlockingLinesAlsoRemovesTheirIndents) {
    LoadVoice(QStringLiteral("1{C:3.000} 2 | $(False,8.00) 3 4 | $"));
    // Makes sure that {C:3.000} really locked the first note; otherwise the unlocked state checked
    // at the end would hold without the planner doing anything.
    ASSERT_TRUE(Model().Basic_GetSymbol(0)->GetAWCoefIsLocked());
    const TEditOutcome R = Plan("CanUnlockAWCoefAndRemoveIndent_LineRange", {0, 0});
    ASSERT_TRUE(R.Plan.bResult);
    EXPECT_FLOAT_EQ(R.Built->Model->Paragraph_GetIndentValue(0), 0.0f);
    EXPECT_FALSE(R.Built->Model->Basic_GetSymbol(0)->GetAWCoefIsLocked());
}

TEST_F(ParagraphPlansTest, JustifyingALineFillsTheLayoutWidth) {
    LoadVoice(QStringLiteral("1 2 3 4 | 5 6 | $ 1 2 |"));
    const float Right = DocOptions().Param_Paper.GetLayoutRight();
    const TEditOutcome R = Plan("CanAdjustAllSymbolPosAtLineToJustifyLine_Line", {0, 1});
    ASSERT_TRUE(R.Plan.bResult);
    const TVek4SimpleBuffer &New = *R.Built->Model;
    // The range leaves out the Return, so the last symbol is the closing barline. Its position
    // plus its right width is the edge that must meet the right side of the layout.
    const TVek4Symbol *Last = New.Basic_GetSymbol(New.Line_GetBasicIndexRange_NoReturn(0).GetEndIndex());
    EXPECT_NEAR(float(Last->GetPos().x()) + Last->RightWidth(), Right, 0.05f);

    // The last symbol's way: the note before the closing barline takes the free room.
    const TEditOutcome L = Plan("CanAdjustLastSymbolPosAtLineToJustifyLine", {0});
    ASSERT_TRUE(L.Plan.bResult);
    const TVek4SimpleBuffer &NewL = *L.Built->Model;
    const TVek4Symbol *LastL = NewL.Basic_GetSymbol(NewL.Line_GetBasicIndexRange_NoReturn(0).GetEndIndex());
    EXPECT_NEAR(float(LastL->GetPos().x()) + LastL->RightWidth(), Right, 0.05f);
    // One note takes all the room, so a single replacement does the work.
    EXPECT_EQ(L.Plan.TextReplaceItems.size(), 1u);

    // The selected measure widened: the line reaches the edge too.
    SetCaret(6, true);
    // Symbol 6 is the note 6 in the second measure. Nothing is selected, so the caret decides
    // which measure is widened.
    const TEditOutcome M = Plan("CanAdjustMeasuresWidthToJustifyLine_Selection", {1});
    ASSERT_TRUE(M.Plan.bResult);
    const TVek4SimpleBuffer &NewM = *M.Built->Model;
    const TVek4Symbol *LastM = NewM.Basic_GetSymbol(NewM.Line_GetBasicIndexRange_NoReturn(0).GetEndIndex());
    EXPECT_NEAR(float(LastM->GetPos().x()) + LastM->RightWidth(), Right, 0.1f);
}

TEST_F(ParagraphPlansTest, LinesThatCannotBeJustifiedAreRefused) {
    // Everything locked: nothing may stretch.
    LoadVoice(QStringLiteral("1{C:1.000} 2{C:1.000} | $ 3 4 | $(True)"));
    EXPECT_FALSE(Plan("CanAdjustAllSymbolPosAtLineToJustifyLine_Line", {0, 0}).Plan.bResult);
    // A line of a justified paragraph, and a line that does not exist.
    EXPECT_FALSE(Plan("CanAdjustAllSymbolPosAtLineToJustifyLine_Line", {1, 1}).Plan.bResult);
    EXPECT_FALSE(Plan("CanAdjustLastSymbolPosAtLineToJustifyLine", {1}).Plan.bResult);
    EXPECT_FALSE(Plan("CanAdjustAllSymbolPosAtLineToJustifyLine_Line", {7, 1}).Plan.bResult);
}

TEST_F(ParagraphPlansTest, EvenMeasuresKeepTheLineWidth) {
    // The measures hold six, one and two notes, so their widths differ clearly before the plan.
    LoadVoice(QStringLiteral("1 2 3 4 5 6 | 1 | 2 3 | $"));
    const TVek4Symbol *LastBefore = Model().Basic_GetSymbol(Model().Line_GetBasicIndexRange_NoReturn(0).GetEndIndex());
    const float EndBefore = float(LastBefore->GetPos().x());
    const TEditOutcome R = Plan("CanScatterBarlines_KeepWidth_Line", {0});
    ASSERT_TRUE(R.Plan.bResult);
    const TVek4SimpleBuffer &New = *R.Built->Model;
    std::vector<float> Widths;
    for (int32_t M = 0; M < 3; ++M)
        Widths.push_back(New.Layout_GetMeasureWidth_NoLeftWidthAndRightWidth(TKtRange::Create(M, 1)));
    EXPECT_NEAR(Widths[0], Widths[1], 0.05f);
    EXPECT_NEAR(Widths[1], Widths[2], 0.05f);
    const TVek4Symbol *Last = New.Basic_GetSymbol(New.Line_GetBasicIndexRange_NoReturn(0).GetEndIndex());
    // Equal measures could also be had by stretching or shrinking the whole line; the closing
    // barline staying in place rules that out.
    EXPECT_NEAR(float(Last->GetPos().x()), EndBefore, 0.05f);
}

class ParagraphCommandsTest : public EditCommandsTest {};

TEST_F(ParagraphCommandsTest, TheJustifyToggleSwitchesAllParagraphsInOneStep) {
    // Only the first of three paragraphs is justified. Flipping each one would give off, on, on;
    // the toggle must instead turn all of them on while at least one is off.
    OpenVoice(QStringLiteral("1 2 | $(True) 3 4 | $ 5 6 | $"));
    Select(0, 1);
    ASSERT_TRUE(CheckOnlyCalcThenRun([&](bool c) { return Commands->Operation_ToggleParagraphJustifyHorz_All(c); }));
    // The command was also asked to only calculate; a count of 1 shows that this left no undo
    // step.
    EXPECT_EQ(Host->UndoCount(), 1);
    EXPECT_TRUE(Host->Model().AllParagraphJustifyHorzIsTrue(false));
    EXPECT_TRUE(Host->Model().Selection_IsEmpty());
    ASSERT_TRUE(Commands->Operation_ToggleParagraphJustifyHorz_All());
    EXPECT_EQ(Host->UndoCount(), 2);
    for (int32_t P = 0; P < Host->Model().GetParagraphsCount(); ++P)
        EXPECT_FALSE(Host->Model().Paragraph_GetJustifyHorz(P)) << P;
    // By the key: F10 justifies all again.
    EXPECT_TRUE(Key(VK_F10));
    EXPECT_TRUE(Host->Model().AllParagraphJustifyHorzIsTrue(false));
}

TEST_F(ParagraphCommandsTest, TheGapStepWarnsOnASmallLineGap) {
    // The warning and the refusal are separate outcomes: 0.2 warns and still steps, while 0.05
    // warns and is refused. -0.2 acts like 0.2, so the size of the gap counts and not its sign.
    const struct {
        float LineGap;
        bool bMessage, bChanged;
    } Cases[] = {{0.3f, false, true}, {0.2f, true, true}, {-0.2f, true, true}, {0.05f, true, false}};
    for (const auto &C : Cases) {
        SCOPED_TRACE(C.LineGap);
        OpenVoice(QStringLiteral("1 2 | $ 3 4 | $"));
        Host->VertSpacingEdit = [&](TrecVek4FormInfo_EditOptions_VertSpacing &I) {
            I.Value.VertSpacingParam.GapCoef_Lyric_Score = C.LineGap;
        };
        ASSERT_TRUE(Commands->Operation_EditOptions_VertSpacing());
        Host->Calls.clear();
        // Read after the line gap was set, so that whatever the setup recorded stays out of the
        // count. The calls are cleared for the same reason.
        const int32_t Undo = Host->UndoCount();
        Host->PutCaret(0, true);
        EXPECT_EQ(Commands->Operation_AdjustParagraphGap(false, true), C.bChanged);
        EXPECT_EQ(Host->UndoCount(), Undo + (C.bChanged ? 1 : 0));
        const QStringList Expected =
            C.bMessage ? QStringList{QStringLiteral("?Message: 目前的全局行距过小(%1)，将会导致调整光标行距时效果不明显甚至无效果.")
                                         .arg(double(C.LineGap), 0, 'f', 2)}
                       : QStringList();
        EXPECT_EQ(Host->Prompts().filter(QStringLiteral("?Message")), Expected);
        if (C.bChanged) EXPECT_FLOAT_EQ(Host->Model().Paragraph_GetParagraphGapCoef(0), 1.5f);
    }
    // A gap that would fall below 0 is refused.
    OpenVoice(QStringLiteral("1 2 | $(False,0,0.30) 3 4 | $"));
    Host->PutCaret(0, true);
    // True as first argument makes the gap smaller. A step larger than 0.30 would take this
    // paragraph below 0, and the command refuses instead of stopping at 0.
    EXPECT_FALSE(Commands->Operation_AdjustParagraphGap(true, true));
    EXPECT_EQ(Host->UndoCount(), 0);
}

TEST_F(ParagraphCommandsTest, BackspaceRemovesTheIndentOfAnEmptyIndentedLine) {
    // The empty line between two Returns of an indented paragraph, as Enter leaves it.
    OpenVoice(QStringLiteral("1 2 | $(False,6.00) $(False,6.00) 3 4"));
    Host->PutCaret(4, false);
    // Symbols 3 and 4 are the two Returns. A caret before symbol 4 stands in the empty line
    // between them, the state in which Backspace has its special meaning.
    ASSERT_TRUE(Host->Model().CaretIsEmptyLineAndWithIndent());
    const QString Kinds0 = Kinds();
    EXPECT_TRUE(Key(VK_BACK));
    // The same string of symbol kinds means that no Return was deleted; only the options on one of
    // them changed.
    EXPECT_EQ(Kinds(), Kinds0);
    EXPECT_FLOAT_EQ(Host->Model().Paragraph_GetIndentValue(1), 0.0f);
    EXPECT_FLOAT_EQ(Host->Model().Paragraph_GetIndentValue(0), 6.0f);
    EXPECT_EQ(Host->UndoCount(), 1);
    // Elsewhere Backspace deletes as before.
    OpenVoice(QStringLiteral("1 2 | $(False,6.00) 3 4"));
    Host->PutCaret(5, true);
    EXPECT_TRUE(Key(VK_BACK));
    // One letter per symbol: notes, a barline and the Return. The last note is gone and the Return
    // stays.
    EXPECT_EQ(Kinds(), QStringLiteral("NNBRN"));
}

TEST_F(ParagraphCommandsTest, TheParagraphDialogSetsTheCaretParagraph) {
    OpenVoice(QStringLiteral("1 2 | $ 3 4 | $"));
    Host->EditReturnEdit = [](TrecVek4FormInfo_EditReturn &I) {
        EXPECT_EQ(I.EditType, setChange);
        I.Value.PrivateOptions.IndentValue = 5;
        I.Value.PrivateOptions.bPageBreak = true;
    };
    // Symbol 3 is the first Return, so symbol 4 lies in paragraph 1, the one the dialog must
    // change.
    Host->PutCaret(4, true);
    ASSERT_TRUE(Commands->Operation_EditCurrParagraphAttribute());
    EXPECT_FLOAT_EQ(Host->Model().Paragraph_GetIndentValue(1), 5.0f);
    EXPECT_TRUE(Host->Model().Paragraph_GetPageBreak(1));
    EXPECT_FLOAT_EQ(Host->Model().Paragraph_GetIndentValue(0), 0.0f);
    EXPECT_EQ(Host->UndoCount(), 1);
    // A value the page cannot take, and a cancelled dialog, change nothing.
    Host->EditReturnEdit = [](TrecVek4FormInfo_EditReturn &I) { I.Value.PrivateOptions.IndentValue = -3; };
    // Taken after the first, accepted edit, so the refused and the cancelled dialog are compared
    // with that state and the undo count stays at 1.
    const QString Before = Host->Text();
    EXPECT_FALSE(Commands->Operation_EditCurrParagraphAttribute());
    Host->EditReturnEdit = nullptr;
    EXPECT_FALSE(Commands->Operation_EditCurrParagraphAttribute());
    EXPECT_EQ(Host->Text(), Before);
    EXPECT_EQ(Host->UndoCount(), 1);
}

TEST_F(ParagraphCommandsTest, JustifyingTheCaretLineNeedsALineThatCanStretch) {
    OpenVoice(QStringLiteral("1 2 3 4 | $(True) 5 6 |"));
    Host->EditMode = emLayout;
    Host->PutCaret(1, true);
    EXPECT_FALSE(CheckOnlyCalcThenRun(
        [&](bool c) { return Commands->Operation_JustifyCaretLine_AdjustAllSymbol(true, c); }));
    // The whole list of prompts is compared, so the message must come exactly once and asking only
    // to calculate must stay silent.
    EXPECT_EQ(Host->Prompts(),
              QStringList{QStringLiteral("?Message: 欲将当前行(即光标所在行)两端对齐，要求该行不能是空的，不能有选区，"
                                         "不能有高亮符号，并且该行所在段落不能处在两端对齐状态！")});
    Host->Calls.clear();
    // Symbol 6 is the first note after the Return, in a paragraph that has no Return of its own
    // and so is not justified.
    Host->PutCaret(6, true);
    EXPECT_TRUE(CheckOnlyCalcThenRun(
        [&](bool c) { return Commands->Operation_JustifyCaretLine_AdjustAllSymbol(true, c); }));
    EXPECT_EQ(Host->UndoCount(), 1);
}

TEST_F(ParagraphCommandsTest, QuickSpacingStepsTheDocumentOptions) {
    OpenVoice(QStringLiteral("1 2 | $ 3 4 | $"));
    const float Gap = DocOptions().Param_VertSpacing.GapCoef_Lyric_Score;
    const float Ref = DocOptions().Param_HorzSpacing_AW.RefAWCoef;
    ASSERT_TRUE(Commands->Operation_QuickAdjustVertSpacing(false));
    // False widens the gap by a tenth. The tolerance leaves room for a result rounded to two
    // decimals.
    EXPECT_NEAR(DocOptions().Param_VertSpacing.GapCoef_Lyric_Score, Gap * 1.1f, 0.006f);
    ASSERT_TRUE(Commands->Operation_QuickAdjustHorzSpacing(true, true));
    EXPECT_LT(DocOptions().Param_HorzSpacing_AW.RefAWCoef, Ref);
    EXPECT_EQ(Host->UndoCount(), 2);
}

TEST_F(ParagraphPlansTest, ASystemsPartsCloseUpAndItsLastPartKeepsItsGap) {
    Load(EngineFixtureText("systems.vekabc"));
    // System 0: lines 0-2, the empty line 1 between its two parts.
    const TEditOutcome R = Plan("System_CanUpdateLineGap_FromSystemLineIndex", {0});
    ASSERT_TRUE(R.Plan.bResult);
    EXPECT_EQ(R.Plan.TextReplaceItems.size(), 2u);
    const TVek4SimpleBuffer &New = *R.Built->Model;
    EXPECT_FLOAT_EQ(New.Line_GetParagraphGapCoef(0), 0.5f);
    EXPECT_FLOAT_EQ(New.Line_GetParagraphGapCoef(1), 0.5f);
    EXPECT_FLOAT_EQ(New.Line_GetParagraphGapCoef(2), 1.0f);
    // Once closed up nothing is left to do; a system of one part has nothing to close.
    Load(R.NewText);
    // A plan with nothing to change is refused rather than accepted with an empty list of items.
    EXPECT_FALSE(Plan("System_CanUpdateLineGap_FromSystemLineIndex", {0}).Plan.bResult);
    EXPECT_FALSE(Plan("System_CanUpdateLineGap_FromSystemLineIndex", {3}).Plan.bResult);
    EXPECT_FALSE(Plan("System_CanUpdateLineGap_FromSystemLineIndex", {40}).Plan.bResult);
}
