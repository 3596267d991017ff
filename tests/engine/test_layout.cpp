// The layout: line breaks at measure ends and Returns with their 0.2 mm tolerance, justification of
// lines, the vertical stacking of lines, page breaks with their 0.5 mm tolerance and page placement.
// Each fixture is built once at the default paper, then laid out again at widths and heights taken
// from its own measured lines, so the expectations hold whatever the fonts measure.

#include "EngineQueryTest.h"
#include "../foundation/GuiAppForTests.h"
#include "PageModelFixtures.h"

#include "MyUtils.Format.h"
#include "MyUtils.GDIPlus.Surface.h"
#include "Vek4.Basic.DocOptions.h"
#include "Vek4.Basic.MusicFont.h"
#include "Vek4.Buffer.SimpleBufferDump.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string_view>

namespace {

class LayoutTest : public EngineQueryTest {
protected:
    // Lays the model out again on the current document options.
    static void Relayout(TVek4SimpleBuffer &M) {
        for (const TVek4SimpleBuffer::TLayoutStep &Step : TVek4SimpleBuffer::LayoutSteps())
            Step.Run(M);
    }
    static void SetLayoutWidth(float W) {
        TrecVek4DocOptionsParam_Paper &P = DocOptions().Param_Paper;
        P.Width = P.MarginLeft + P.MarginRight + W;
    }
    static void SetLayoutHeight(float H) {
        TrecVek4DocOptionsParam_Paper &P = DocOptions().Param_Paper;
        P.Height = P.MarginTop + P.MarginBottom + H;
    }
};

TEST_F(LayoutTest, LineBreaksAtTheWidthToleranceEdges) {
    auto s = Build("layout_measures.vekabc");
    TVek4SimpleBuffer &M = *s->Model;
    ASSERT_EQ(M.Measure_GetCount(), 8);
    SetLayoutWidth(2000);
    Relayout(M);
    ASSERT_EQ(M.Line_GetCount(), 1);
    const float TwoMeasures = M._GetTotalWidthFromMeasureIndexRange(TKtRange::Create(0, 2));
    ASSERT_GT(TwoMeasures, 0);

    struct {
        float Excess; // how far the first two measures reach beyond the layout width
        int32_t FirstLineMeasures;
    } const Rows[] = {{0.0f, 2}, {0.15f, 2}, {0.25f, 1}};
    for (const auto &R : Rows) {
        SetLayoutWidth(TwoMeasures - R.Excess);
        Relayout(M);
        ASSERT_GE(M.Line_GetCount(), 1);
        EXPECT_EQ(M.LineInfoArray[0].MeasureIndexRange, TKtRange::Create(0, R.FirstLineMeasures)) << R.Excess;
        // Lines end at measure ends and the Return joins the last one.
        int32_t NextMeasure = 0;
        for (const TrecVek4LineInfoItem &L : M.LineInfoArray) {
            EXPECT_EQ(L.MeasureIndexRange.StartIndex, NextMeasure);
            NextMeasure = L.MeasureIndexRange.GetEndIndex() + 1;
        }
        EXPECT_EQ(NextMeasure, 8);
        EXPECT_TRUE(M.LineInfoArray.back().bWithReturn);
        EXPECT_EQ(M.LineInfoArray.back().BasicIndexRange.GetEndIndex(), M.Basic_GetLast());
    }
}

TEST_F(LayoutTest, EachLineHoldsTheMostMeasuresWhoseSummedWidthsFit) {
    auto s = Build("layout_measures.vekabc");
    TVek4SimpleBuffer &M = *s->Model;
    SetLayoutWidth(2000);
    Relayout(M);
    ASSERT_EQ(M.Line_GetCount(), 1);
    const int32_t n = M.Measure_GetCount();
    std::vector<float> Widths; // of measures 0..k, summed from scratch
    for (int32_t k = 0; k < n; ++k)
        Widths.push_back(M._GetTotalWidthFromMeasureIndexRange(TKtRange::Create(0, k + 1)));
    constexpr float Tolerance = 0.2f;
    for (int32_t k = 0; k < n; ++k)
        for (const float d : {-0.3f, -0.1f, 0.1f}) {
            SCOPED_TRACE(testing::Message() << k << " " << d);
            SetLayoutWidth(Widths[size_t(k)] + d);
            // Up to the line breaks: the advance widths are still those the breaks were made from.
            for (const TVek4SimpleBuffer::TLayoutStep &Step : TVek4SimpleBuffer::LayoutSteps()) {
                Step.Run(M);
                if (std::string_view(Step.Name) == "GetLineRangeArray") break;
            }
            const float W = DocOptions().GetLayoutWidth();
            int32_t Next = 0;
            for (const TrecVek4LineInfoItem &L : M.LineInfoArray) {
                if (L.IsEmpty()) continue;
                const TKtRange R = L.MeasureIndexRange;
                EXPECT_EQ(R.StartIndex, Next);
                Next = R.GetEndIndex() + 1;
                if (R.Length > 1) {
                    EXPECT_LE(M._GetTotalWidthFromMeasureIndexRange(R) - W, Tolerance);
                }
                if (Next < n) {
                    const TKtRange Longer = TKtRange::Create(R.StartIndex, R.Length + 1);
                    EXPECT_GT(M._GetTotalWidthFromMeasureIndexRange(Longer) - W, Tolerance);
                }
            }
            EXPECT_EQ(Next, n);
        }
}

TEST_F(LayoutTest, AMeasureWiderThanTheLayoutStandsAlone) {
    auto s = Build("layout_measures.vekabc");
    TVek4SimpleBuffer &M = *s->Model;
    SetLayoutWidth(5);
    Relayout(M);
    ASSERT_EQ(M.Line_GetCount(), 8);
    for (int32_t i = 0; i < 8; ++i) {
        EXPECT_EQ(M.LineInfoArray[size_t(i)].MeasureIndexRange, TKtRange::Create(i, 1));
        EXPECT_EQ(M.LineRangeArray[size_t(i)], M.LineInfoArray[size_t(i)].MeasureIndexRange);
    }
}

TEST_F(LayoutTest, ReturnsMakeLinesAndEmptyLinesHalveTheGap) {
    auto s = Build("layout_returns.vekabc");
    const TVek4SimpleBuffer &M = *s->Model;
    ASSERT_EQ(M.Line_GetCount(), 5);
    const auto &L = M.LineInfoArray;
    EXPECT_TRUE(L[0].IsEmpty());
    EXPECT_EQ(L[0].BasicIndexRange, TKtRange::Create(0, 1));
    EXPECT_EQ(L[1].MeasureIndexRange, TKtRange::Create(0, 2));
    EXPECT_TRUE(L[1].bWithReturn);
    EXPECT_TRUE(L[2].IsEmpty());
    EXPECT_EQ(L[3].MeasureIndexRange, TKtRange::Create(2, 1));
    EXPECT_FALSE(L[4].bWithReturn);

    const float G = DigitCoefToHeight(DocOptions().Param_VertSpacing.GapCoef_Lyric_Score);
    const float Gaps[] = {G / 2, G / 2, G / 2, G * 1.5f};
    for (size_t i = 1; i < L.size(); ++i)
        EXPECT_NEAR(L[i].GetBoundsTop() - L[i - 1].GetBoundsBottom(), Gaps[i - 1], 1e-4) << i;
    // The first line touches the room left below the title block; every line starts at the margin.
    EXPECT_NEAR(L[0].GetBoundsTop(), M.FirstLineTop_Min, 1e-4);
    for (const TrecVek4LineInfoItem &Line : L)
        EXPECT_NEAR(Line.Bounds.Layout.left(), DocOptions().Param_Paper.MarginLeft, 1e-4);
    // Symbols stand on their line's baseline.
    EXPECT_NEAR(M.Basic_GetSymbol(13)->GetPos().y(), L[3].BaselineY, 1e-4);
}

TEST_F(LayoutTest, JustifiedLinesReachTheRightEdge) {
    auto s = Build("layout_justify.vekabc");
    TVek4SimpleBuffer &M = *s->Model;
    SetLayoutWidth(2000);
    Relayout(M);
    const float FourMeasures = M._GetTotalWidthFromMeasureIndexRange(TKtRange::Create(0, 4));

    SetLayoutWidth(FourMeasures + 5);
    DocOptions().Param_FitFactor.bFitWidthForLastLine = false;
    Relayout(M);
    ASSERT_EQ(M.Line_GetCount(), 4);
    const int32_t Counts[] = {4, 2, 4, 2};
    for (int32_t i = 0; i < 4; ++i) {
        const TrecVek4LineInfoItem &L = M.LineInfoArray[size_t(i)];
        EXPECT_EQ(L.MeasureIndexRange.Length, Counts[i]) << i;
        if (i < 3) {
            EXPECT_GT(L.ZoomFactor, 1) << i;
            EXPECT_NEAR(M.Layout_GetLineGapX_Line(i), 0, 1e-3) << "the last line of a paragraph too: " << i;
        }
    }
    EXPECT_FLOAT_EQ(M.LineInfoArray[3].ZoomFactor, 1) << "the last line of the score keeps its width";
    EXPECT_GT(M.Layout_GetLineGapX_Line(3), 1);

    // A line that would need a factor of the maximum or more keeps its width.
    DocOptions().Param_FitFactor.MaxFactorForFitWidth = 1.5f;
    Relayout(M);
    EXPECT_FLOAT_EQ(M.LineInfoArray[1].ZoomFactor, 1);
    EXPECT_GT(M.LineInfoArray[0].ZoomFactor, 1);
}

TEST_F(LayoutTest, AJustifiedLineWithinToleranceShrinksToFit) {
    auto s = Build("layout_justify.vekabc");
    TVek4SimpleBuffer &M = *s->Model;
    SetLayoutWidth(2000);
    Relayout(M);
    const float FourMeasures = M._GetTotalWidthFromMeasureIndexRange(TKtRange::Create(0, 4));
    SetLayoutWidth(FourMeasures - 0.15f);
    Relayout(M);
    const TrecVek4LineInfoItem &L = M.LineInfoArray[0];
    EXPECT_EQ(L.MeasureIndexRange.Length, 4);
    EXPECT_LT(L.ZoomFactor, 1);
    EXPECT_NEAR(M.Layout_GetLineGapX_Line(0), 0, 1e-3);
}

TEST_F(LayoutTest, ParagraphsWithoutJustificationKeepFactorOne) {
    auto s = Build("layout_measures.vekabc");
    TVek4SimpleBuffer &M = *s->Model;
    SetLayoutWidth(60);
    Relayout(M);
    ASSERT_GT(M.Line_GetCount(), 1);
    for (const TrecVek4LineInfoItem &L : M.LineInfoArray)
        EXPECT_FLOAT_EQ(L.ZoomFactor, 1);
}

TEST_F(LayoutTest, PageBreaksAtTheHeightToleranceEdgesAndAtParagraphBreaks) {
    auto s = Build("layout_pages.vekabc");
    TVek4SimpleBuffer &M = *s->Model;
    ASSERT_EQ(M.Line_GetCount(), 6);
    ASSERT_EQ(M.PageRangeArray.size(), 2u);
    EXPECT_EQ(M.PageRangeArray[0], TKtRange::Create(0, 3));
    EXPECT_EQ(M.PageRangeArray[1], TKtRange::Create(3, 3));
    const float MarginTop = DocOptions().Param_Paper.MarginTop;
    // Without vertical spreading the first page's lines stand where they were stacked; its second
    // line's reach from the top margin decides.
    DocOptions().Param_FitFactor.MaxFactorForFitHeight = 1;
    Relayout(M);
    const float Used = M.LineInfoArray[1].GetBoundsBottom() - MarginTop;

    struct {
        float Excess;
        int32_t FirstPageLines;
    } const Rows[] = {{0.4f, 2}, {0.6f, 1}};
    for (const auto &R : Rows) {
        SetLayoutHeight(Used - R.Excess);
        Relayout(M);
        ASSERT_GE(M.PageRangeArray.size(), 2u);
        EXPECT_EQ(M.PageRangeArray[0], TKtRange::Create(0, R.FirstPageLines)) << R.Excess;
        // Every later page starts at the top margin.
        for (size_t p = 1; p < M.PageRangeArray.size(); ++p)
            EXPECT_NEAR(M.LineInfoArray[size_t(M.PageRangeArray[p].StartIndex)].GetBoundsTop(), MarginTop,
                        1e-4);
        EXPECT_EQ(M.PageInfoArray.size(), M.PageRangeArray.size());
    }
}

TEST_F(LayoutTest, VerticalJustificationSpreadsTheLinesOfTheFirstPage) {
    auto s = Build("layout_pages.vekabc");
    TVek4SimpleBuffer &M = *s->Model;
    // Page 0 holds lines 0-2 and ends with the paragraph that asks for justification.
    ASSERT_EQ(M.PageRangeArray[0], TKtRange::Create(0, 3));
    ASSERT_FALSE(M.bWithTitleBlock);
    const auto &L = M.LineInfoArray;
    const float Top0 = L[0].GetBoundsTop();
    EXPECT_NEAR(Top0, M.FirstLineTop_Min, 1e-4) << "without a title block the first line stays";
    const float G = DigitCoefToHeight(DocOptions().Param_VertSpacing.GapCoef_Lyric_Score);
    // The lines are alike, so the spread gaps are equal: each is the natural gap plus one step.
    const float Gap1 = L[1].GetBoundsTop() - L[0].GetBoundsBottom();
    const float Gap2 = L[2].GetBoundsTop() - L[1].GetBoundsBottom();
    EXPECT_NEAR(Gap1, Gap2, 1e-3);
    const float Extra = 2 * (Gap1 - G);
    EXPECT_GT(Extra, 0);
    const float Natural = L[2].GetBoundsBottom() - Top0 - Extra;
    const float Available = DocOptions().Param_Paper.GetLayoutBottom() - M.FirstLineTop_Min;
    const float MaxFactor = DocOptions().Param_FitFactor.MaxFactorForFitHeight;
    EXPECT_NEAR(Extra, std::min(Available - Natural, (MaxFactor - 1) * Natural), 1e-3);
    // The second page is not justified: its lines keep the natural gap.
    EXPECT_NEAR(L[4].GetBoundsTop() - L[3].GetBoundsBottom(), G, 1e-4);
}

TEST_F(LayoutTest, AttachmentsFollowTheirSymbols) {
    TBuiltScore s(EngineFixtureText("articulations.vekabc"));
    const TVek4SimpleBuffer &M = *s.Model;
    ASSERT_GT(M.Attach_GetCount(), 0);
    for (int32_t i = 0; i < M.Attach_GetCount(); ++i) {
        const TVek4Symbol *A = M.Attach_GetSymbol(i);
        const auto &Info = A->CalcInfo.InfoWhenAsAttachSymbol;
        EXPECT_EQ(A->GetPos(), M.Basic_GetSymbol(Info.SourceIndex)->GetPos() + Info.AttachPosxxx);
    }
}

TEST_F(LayoutTest, EmptyScoreHasNoLinesAndNoPages) {
    auto s = Build("empty_voice.vekabc");
    EXPECT_EQ(s->Model->Line_GetCount(), 0);
    EXPECT_TRUE(s->Model->PageRangeArray.empty());
    EXPECT_EQ(s->Model->GetPagesCount(), 1);
}

TEST_F(LayoutTest, AJustifiedLineWhoseFixedPartFillsTheLayoutIsLeftAlone) {
    auto s = Build("layout_justify.vekabc");
    TVek4SimpleBuffer &M = *s->Model;
    // Two locked notes already fill the 5 mm layout: any factor would be zero or negative and fold
    // the free advance widths back over the locked ones.
    DocOptions().HorzSpacing_IgnoreLockedAWCoef = false;
    for (int32_t i : {0, 1}) {
        TVek4Symbol *S = M.Basic_GetSymbol(i);
        S->GetControlOptionsPtr()->AWCoef.LockTo(3);
        S->SetAWCoef(3);
    }
    SetLayoutWidth(5);
    Relayout(M);
    ASSERT_EQ(M.LineInfoArray[0].MeasureIndexRange, TKtRange::Create(0, 1));
    EXPECT_FLOAT_EQ(M.LineInfoArray[0].ZoomFactor, 1);
    for (int32_t i = 0; i < M.Basic_GetCount(); ++i)
        EXPECT_GE(M.Basic_GetSymbol(i)->GetAWCoef(), 0) << i;
    EXPECT_LT(M.Basic_GetSymbol(1)->GetPos().x(), M.Basic_GetSymbol(2)->GetPos().x());
}

TEST_F(LayoutTest, AnOverfullJustifiedPageIsNotPulledTogether) {
    auto s = Build("layout_pages.vekabc");
    TVek4SimpleBuffer &M = *s->Model;
    DocOptions().Param_FitFactor.MaxFactorForFitHeight = 1;
    Relayout(M);
    const float G = DigitCoefToHeight(DocOptions().Param_VertSpacing.GapCoef_Lyric_Score);
    // The justified page 0 (lines 0-2) reaches 0.4 mm beyond its room: within the tolerance it keeps
    // all three lines, and the room left is negative.
    const float Bottom = M.LineInfoArray[2].GetBoundsBottom();
    SetLayoutHeight(Bottom - DocOptions().Param_Paper.MarginTop - 0.4f);
    DocOptions().Param_FitFactor.MaxFactorForFitHeight = 2;
    Relayout(M);
    ASSERT_EQ(M.PageRangeArray[0], TKtRange::Create(0, 3));
    for (size_t i = 1; i < 3; ++i)
        EXPECT_NEAR(M.LineInfoArray[i].GetBoundsTop() - M.LineInfoArray[i - 1].GetBoundsBottom(), G, 1e-4)
            << i;
}

TEST_F(LayoutTest, LineAndMeasureWidthQueries) {
    auto s = Build("layout_measures.vekabc");
    TVek4SimpleBuffer &M = *s->Model;
    SetLayoutWidth(2000);
    Relayout(M);
    ASSERT_EQ(M.Line_GetCount(), 1);
    const float Right = DocOptions().Param_Paper.GetLayoutRight();
    const TVek4Symbol *LastBarline = M.Basic_GetSymbol(M.Measure_GetLastBasicIndex(7));
    const float Gap = Right - (float(LastBarline->GetPos().x()) + LastBarline->RightWidth());
    EXPECT_FLOAT_EQ(M.Layout_GetLineGapX_Measure(7), Gap);
    EXPECT_FLOAT_EQ(M.Layout_GetLineGapX_Line(0), Gap);
    EXPECT_FLOAT_EQ(M.Layout_GetLineRight(0), Right - Gap);
    EXPECT_FLOAT_EQ(M.Layout_GetLineLeft(0), DocOptions().Param_Paper.MarginLeft);
    // Unjustified, the line's width is what the symbols need.
    EXPECT_NEAR(M.Layout_GetLineLeft(0) + M.Layout_GetTotalWidth(0), M.Layout_GetLineRight(0), 1e-3);
    for (int32_t Invalid : {-1, 1}) {
        EXPECT_EQ(M.Layout_GetLineGapX_Line(Invalid), 0);
        EXPECT_EQ(M.Layout_GetLineLeft(Invalid), 0);
        EXPECT_EQ(M.Layout_GetLineRight(Invalid), 0);
        EXPECT_EQ(M.Layout_GetTotalWidth(Invalid), 0);
    }

    // A measure range is measured from the barline before it, or from its first symbol at a line start.
    auto X = [&](int32_t i) { return float(M.Basic_GetSymbol(i)->GetPos().x()); };
    const int32_t End0 = M.Measure_GetLastBasicIndex(0), End2 = M.Measure_GetLastBasicIndex(2);
    EXPECT_FLOAT_EQ(M.Layout_GetMeasureWidth_NoLeftWidthAndRightWidth(TKtRange::Create(0, 1)),
                    X(End0) - X(0));
    EXPECT_FLOAT_EQ(M.Layout_GetMeasureWidth_NoLeftWidthAndRightWidth(TKtRange::Create(1, 2)),
                    X(End2) - X(End0));
    EXPECT_EQ(M.Layout_GetMeasureWidth_NoLeftWidthAndRightWidth(TKtRange::Create(7, 2)), 0);

    TVek4Symbol *Note = M.Basic_GetSymbol(End0 + 1);
    Note->GetControlOptionsPtr()->AWCoef.LockTo(Note->GetAWCoef());
    const TKtRange Range = TKtRange::Create(1, 2);
    EXPECT_FLOAT_EQ(M.Layout_GetMeasureFixedWidth_NoLeftWidthAndRightWidth(Range, false), Note->GetAW());
    EXPECT_EQ(M.Layout_GetMeasureFixedWidth_NoLeftWidthAndRightWidth(Range, true), 0);
    DocOptions().HorzSpacing_IgnoreLockedAWCoef = false;
    const float Ends = M._GetLeftWidthPlusRightWidth_Range(M.Line_GetBasicIndexRange_NoReturn(0));
    EXPECT_FLOAT_EQ(M.Layout_GetFixedWidth(0), Ends + Note->GetAW());
    DocOptions().HorzSpacing_IgnoreLockedAWCoef = true;
    EXPECT_FLOAT_EQ(M.Layout_GetFixedWidth(0), Ends);
}

TEST_F(LayoutTest, TheDumpListsLinesPagesAndPositions) {
    auto s = Build("layout_returns.vekabc");
    const QString Dump = SimpleBuffer_Dump(*s->Model);
    const QString Expected[] = {
        QStringLiteral("lines: 5\n"),
        QStringLiteral("  0 measures - basic 0+1 return baseline "),
        QStringLiteral("  1 measures 0+2 basic 1+11 return baseline "),
        QStringLiteral("  4 measures 3+1 basic 19+5 baseline "),
        QStringLiteral("pages: 1\n  0 lines 0+5\n"),
        QStringLiteral("  1 note voice #1 @"),
    };
    for (const QString &E : Expected)
        EXPECT_TRUE(Dump.contains(E)) << E.toStdString() << "\n" << Dump.toStdString();
    const TVek4Symbol *Note = s->Model->Basic_GetSymbol(1);
    EXPECT_TRUE(Dump.contains(
        QStringLiteral("\"1\" at (%1, %2) aw ")
            .arg(FloatToFixedText(Note->GetPos().x(), 2), FloatToFixedText(Note->GetPos().y(), 2))));
}

} // namespace
