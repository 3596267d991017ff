// Line, paragraph and page queries over lines and pages filled by hand, as the layout will fill them:
// conversions between basic, measure, line and page indexes, and the ten flags drawn beside a line.

#include "EngineQueryTest.h"

#include "Vek4.Basic.DocOptions.h"

namespace {

// basic:   0 1 2 | 3 4 5 6  | 7 | 8 9 10 11
// symbols: 1 2 | | 3 4 | $  | $ | 5 6 |  7
// measure: 0 0 0 | 1 1 1 -  | - | 2 2 2  3
// Line 0 holds measure 0, line 1 measure 1 and the first Return, line 2 the second Return alone,
// line 3 measures 2 and 3. Page 0 holds lines 0-2, page 1 line 3. The first Return asks for horizontal
// justification and an indent of 5.
class LinesTest : public EngineQueryTest {
protected:
    void SetUp() override {
        EngineQueryTest::SetUp();
        s = BuildText(QStringLiteral("1 2 | 3 4 | $(True,5.00) $ 5 6 | 7"));
        TVek4SimpleBuffer &M = *s->Model;
        ASSERT_EQ(M.Basic_GetCount(), 12);
        ASSERT_EQ(M.Measure_GetCount(), 4);
        // In place of the lines the layout made.
        M.LineInfoArray.clear();
        M.LineRangeArray.clear();
        AddLine(M, TKtRange::Create2(0, 2), TKtRange::Create2(0, 0), false);
        AddLine(M, TKtRange::Create2(3, 6), TKtRange::Create2(1, 1), true);
        AddLine(M, TKtRange::Create2(7, 7), TKtRange::Invalid(), true);
        AddLine(M, TKtRange::Create2(8, 11), TKtRange::Create2(2, 3), false);
        M.PageRangeArray = {TKtRange::Create2(0, 2), TKtRange::Create2(3, 3)};
        M.GetParagraphRangeArray();
        M.GetParagraphInfoArray();
        M.PageInfoArray_GetIndexRange();
    }
    static void AddLine(TVek4SimpleBuffer &M, TKtRange ABasic, TKtRange AMeasures, bool bWithReturn) {
        TrecVek4LineInfoItem L;
        L.BasicIndexRange = ABasic;
        L.MeasureIndexRange = AMeasures;
        L.bWithReturn = bWithReturn;
        M.LineInfoArray.push_back(L);
        M.LineRangeArray.push_back(ABasic);
    }
    // Puts the symbol so that the right edge of its total box stands AOffset mm right of the layout.
    static void PutRightEdge(TVek4SimpleBuffer &M, int32_t AIndex, float AOffset) {
        TVek4Symbol *S = M.Basic_GetSymbol(AIndex);
        const TGPRectF Box(-1, -3, 2, 3);
        S->CalcInfo.Bounds_Total.Layout = Box;
        S->CalcInfo.Bounds_Self.Layout = Box;
        S->SetPos(TGPPointF(DocOptions().Param_Paper.GetLayoutRight() + AOffset - 1, 50));
    }
    // A lock holds the symbol's current coefficient; a coefficient of 0 means automatic, so set one first.
    static void Lock(TVek4SimpleBuffer &M, int32_t AIndex, bool bLocked = true) {
        TVek4Symbol *S = M.Basic_GetSymbol(AIndex);
        S->SetAWCoef(1.5f);
        S->SetAWCoefIsLocked(bLocked);
    }
    std::unique_ptr<TBuiltScore> s;
};

} // namespace

TEST_F(LinesTest, RangesAndConversions) {
    const TVek4SimpleBuffer &M = *s->Model;
    EXPECT_EQ(M.Line_GetCount(), 4);
    EXPECT_EQ(M.Line_GetBasicIndexRange_NoReturn(1), TKtRange::Create2(3, 5));
    EXPECT_EQ(M.Line_GetBasicIndexRange_NoReturn(2), TKtRange::Create(7, 0)) << "a Return-only line";
    EXPECT_EQ(M.Line_GetLastBasicIndexExcludeReturn(2), -1);
    EXPECT_EQ(M.Line_GetFirstNote(3), 8);
    EXPECT_EQ(M.Line_GetLastNote(3), 11);
    EXPECT_EQ(M.Line_GetLastNonEmptyLine(), 3);
    // A Return belongs to the line it closes.
    EXPECT_EQ(M.GetLineIndexFromBasicIndex(6), 1);
    EXPECT_EQ(M.GetLineIndexFromBasicIndex(12), -1);
    EXPECT_EQ(M.GetLineIndexFromMeasureIndex(3), 3);
    EXPECT_EQ(M.GetLineRangeFromBasicIndexRange(TKtRange::Create2(4, 9)), TKtRange::Create2(1, 3));
    EXPECT_EQ(M.MeasureRange_GetLineRange(TKtRange::Create2(1, 2)), TKtRange::Create2(1, 3));
    EXPECT_EQ(M.GetMeasureRangeFromLineIndexRange(TKtRange::Create2(1, 2)), TKtRange::Create2(1, 1));
    EXPECT_TRUE(M.Measure_IsAtLineStart(2));
    EXPECT_FALSE(M.Measure_IsAtLineEnd(2));
    EXPECT_TRUE(M.Measure_IsAtLineEnd(3));
    EXPECT_TRUE(M.MeasureRange_AtSameLine(TKtRange::Create2(2, 3)));
    EXPECT_FALSE(M.MeasureRange_AtSameLine(TKtRange::Create2(1, 2)));
    EXPECT_EQ(M.Line_RemoveEmptyLine(TKtRange::Create2(1, 2)), TKtRange::Create2(1, 1));
    EXPECT_EQ(M.Line_RemoveEmptyLine(TKtRange::Create2(2, 2)), TKtRange::Invalid());
    EXPECT_EQ(M.GetLineNumberOfLine(3), QStringLiteral("4"));
    EXPECT_EQ(M.GetLineNumberOfLine(4), QString());
}

TEST_F(LinesTest, NonEmptyLineSearchesStayOnThePageWhenAsked) {
    const TVek4SimpleBuffer &M = *s->Model;
    EXPECT_EQ(M.Line_FindNextNonEmptyLine(2, true), -1) << "only an empty line follows on page 0";
    EXPECT_EQ(M.Line_FindNextNonEmptyLine(2, false), 3);
    EXPECT_EQ(M.Line_FindPrevNonEmptyLine(2, true), 1);
    EXPECT_EQ(M.Line_FindNextNonEmptyLine(9, false), -1);
    EXPECT_EQ(M.FindNoEmptyLine(2, TKtRange::Create2(0, 3), false), 3);
    EXPECT_EQ(M.FindNoEmptyLine(2, TKtRange::Create2(0, 2), false), -1);
    EXPECT_EQ(M.FindLineWithNote(2, TKtRange::Create2(0, 3), true), 1);
    EXPECT_EQ(M.FindLineWithNote(4, TKtRange::Create2(0, 3), true), -1) << "start outside the range";
}

TEST_F(LinesTest, ParagraphsAndPages) {
    const TVek4SimpleBuffer &M = *s->Model;
    ASSERT_EQ(M.Paragraph_GetCount(), 3);
    EXPECT_EQ(M.Paragraph_GetLineIndexRange(0), TKtRange::Create2(0, 1));
    EXPECT_EQ(M.Paragraph_GetMeasureIndexRange(0), TKtRange::Create2(0, 1));
    EXPECT_TRUE(M.Paragraph_IsEmpty(1));
    EXPECT_EQ(M.Paragraph_GetMeasureIndexRange(1), TKtRange::Invalid()) << "a lone Return";
    EXPECT_EQ(M.Paragraph_GetMeasureCount(1), 0);
    EXPECT_EQ(M.Paragraph_GetReturnBasicIndex(4), 6);
    EXPECT_EQ(M.Paragraph_GetReturnBasicIndex(9), -1) << "the last paragraph ends without a Return";
    EXPECT_TRUE(M.Paragraph_GetJustifyHorz(0));
    EXPECT_FALSE(M.Paragraph_GetJustifyVert(0));
    EXPECT_TRUE(M.Line_IsParagraphEnd(1));
    EXPECT_FALSE(M.Line_IsParagraphEnd(0));
    EXPECT_FLOAT_EQ(M.Line_GetIndent(1), 5);
    EXPECT_FALSE(M.AllParagraphJustifyHorzIsTrue(false));
    EXPECT_EQ(M.GetNonEmptyParagraphArrayFromParagraphRange(TKtRange::Create2(0, 2)),
              (std::vector<int32_t>{0, 2}));

    EXPECT_EQ(M.GetPagesCount(), 2);
    EXPECT_EQ(M.GetPageIndexFromBasicIndex(9), 1);
    EXPECT_EQ(M.GetPageIndexFromMeasureIndex(1), 0);
    EXPECT_EQ(M.GetPageIndexFromSymbolBufferIndex(TrecVek4SymbolBufferIndex{sbtBasic, 11}), 1);
    EXPECT_EQ(M.GetPageIndexFromSymbol(M.Basic_GetSymbol(2)), 0);
    EXPECT_EQ(M.GetPageIndexFromSymbol(nullptr), -1);
    EXPECT_EQ(M.PageBuffer_GetPageIndex(0), -1) << "no page symbol";
    EXPECT_TRUE(M.IsSamePage(0, 2));
    EXPECT_FALSE(M.IsSamePage(TKtRange::Create2(2, 3)));
    EXPECT_EQ(M.Page_GetParagraphIndexRange(0, false), TKtRange::Create2(0, 1));
    EXPECT_EQ(M.Page_GetLastParagraph(1, true), 2);
    ASSERT_EQ(M.PageInfoArray.size(), 2u);
    EXPECT_EQ(M.PageInfoArray[0].BasicIndexRange, TKtRange::Create2(0, 7));
    // The page's last line is a lone Return: the measures still run to those of its line 1.
    EXPECT_EQ(M.PageInfoArray[0].MeasureIndexRange, TKtRange::Create2(0, 1));
    EXPECT_EQ(M.PageInfoArray[1].MeasureIndexRange, TKtRange::Create2(2, 3));
}

TEST_F(LinesTest, APageInsideOneParagraphHasNoFullParagraph) {
    TVek4SimpleBuffer &M = *s->Model;
    M.PageRangeArray = {TKtRange::Create2(0, 0), TKtRange::Create2(1, 3)};
    // Paragraph 0 runs on to line 1 of the next page.
    EXPECT_EQ(M.Page_GetParagraphIndexRange(0, false), TKtRange::Create2(0, 0));
    EXPECT_FALSE(M.Page_GetParagraphIndexRange(0, true).IsNonEmpty());
    EXPECT_EQ(M.Page_GetLastParagraph(0, true), -1);
    EXPECT_EQ(M.Page_GetParagraphIndexRange(1, true), TKtRange::Create2(1, 2));
}

TEST_F(LinesTest, TheTenFlagsBesideEachLine) {
    TVek4SimpleBuffer &M = *s->Model;
    PutRightEdge(M, 2, 0.19f);  // line 0 reaches the right edge with its barline
    Lock(M, 5);                 // line 1: only its last symbol before the Return
    PutRightEdge(M, 11, 0.21f); // line 3 runs over
    struct Row {
        int32_t Line;
        TrecVek4LineAuxInfo Flags;
    } Rows[] = {
        // empty, DV error, Return, indent, no barline, locked, all locked, parts, justify, barline off
        {0, {false, true, false, true, false, false, false, false, true, false}},
        {1, {false, true, true, true, false, true, false, false, false, true}},
        {2, {true, false, true, false, false, false, false, false, false, false}},
        {3, {false, true, false, false, true, false, false, false, false, false}},
    };
    for (const Row &R : Rows) {
        TrecVek4LineAuxInfo Got;
        ASSERT_TRUE(M.Line_GetAuxInfo(R.Line, Got));
        EXPECT_EQ(Got, R.Flags) << "line " << R.Line;
    }
    EXPECT_TRUE(M.Line_IsOverWidth(3));
    EXPECT_FALSE(M.Line_IsOverWidth(0));
    PutRightEdge(M, 11, -0.21f);
    bool bBarlineOff = true;
    EXPECT_FALSE(M.Line_IsJustify(3, bBarlineOff));
    PutRightEdge(M, 11, -0.19f);
    EXPECT_TRUE(M.Line_IsJustify(3, bBarlineOff));
    EXPECT_FALSE(bBarlineOff) << "a note, not a barline";

    TrecVek4LineAuxInfo Untouched;
    Untouched.bJustify = true;
    EXPECT_FALSE(M.Line_GetAuxInfo(4, Untouched));
    EXPECT_TRUE(Untouched.bJustify);
}

TEST_F(LinesTest, AllLockedNeedsEverySymbolButTheLast) {
    TVek4SimpleBuffer &M = *s->Model;
    for (int32_t i = 8; i <= 10; ++i)
        Lock(M, i);
    EXPECT_TRUE(M.Line_IsAllSymbolsLocked(3));
    Lock(M, 9, false);
    EXPECT_FALSE(M.Line_IsAllSymbolsLocked(3));
    EXPECT_TRUE(M.Line_IsWithLockedSymbol(3));
    EXPECT_FALSE(M.Line_IsAllSymbolsLocked(2)) << "an empty line";
}
