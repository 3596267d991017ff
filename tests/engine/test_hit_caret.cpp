// Hit tests, nearest lines and symbols, caret geometry and every caret move, on the caret_lines fixture
// laid out by hand (see HandLaidLines.h): what lies under a point, where a click puts the caret, and
// where each arrow, page and home/end key takes it.

#include "EngineQueryTest.h"
#include "../foundation/GuiAppForTests.h"
#include "HandLaidLines.h"

#include "MyUtils.GDIPlus.Surface.h"
#include "MyUtils.GDIPlus.Transform.h"
#include "Vek4.Basic.DocOptions.h"
#include "Vek4.Basic.MusicFont.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class HitCaretTest : public EngineQueryTest {
protected:
    void SetUp() override {
        EngineQueryTest::SetUp();
        s = std::make_unique<TBuiltScore>(EngineFixtureText("caret_lines.vekabc"));
        ASSERT_EQ(s->Model->Basic_GetCount(), 19);
        LayOutByHand(*s->Model);
        CaretColumnX_Clear();
    }
    TVek4SimpleBuffer &M() { return *s->Model; }
    // One device pixel in millimetres at the current zoom.
    float Pixel() const { return TKtGDIPlusTransform::DeviceToWorld_Width(&g, 1); }
    TGPPointF View(int32_t APage, TGPPointF P) const { return HandLaidPageRect(APage).topLeft() + P; }

    std::unique_ptr<TBuiltScore> s;
};

TrecVek4CaretPos_Index Caret(int32_t AIndex, bool AbRight) {
    return TrecVek4CaretPos_Index::Create(AIndex, AbRight);
}
TrecVek4PagePos At(int32_t APage, float X, float Y) {
    return TrecVek4PagePos::Create(APage, TGPPointF(X, Y));
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// Hit test

TEST_F(HitCaretTest, SymbolsAreHitAtTheirCentresAndWithinTwoPixelsOfTheirEdges) {
    struct Row {
        int32_t Basic, Line, Page;
    };
    for (const Row r : {Row{0, 0, 0}, Row{4, 1, 0}, Row{9, 3, 0}, Row{12, 5, 1}, Row{14, 5, 1}}) {
        const TGPRectF B = M().Basic_GetSymbol(r.Basic)->BoundsWithPos();
        const TrecVek4BufferPos Centre = M().ViewPosToBufferPos(View(r.Page, B.center()));
        EXPECT_EQ(Centre.PageIndex, r.Page) << r.Basic;
        EXPECT_EQ(Centre.LineIndex, r.Line) << r.Basic;
        EXPECT_EQ(Centre.BasicIndex, r.Basic);
        EXPECT_EQ(Centre.MeasureIndex, -1);
        EXPECT_EQ(Centre.PosAtPage, B.center());
        const TGPPointF Right(B.right(), B.center().y());
        EXPECT_EQ(M().ViewPosToBufferPos(View(r.Page, Right + TGPPointF(1.5f * Pixel(), 0))).BasicIndex,
                  r.Basic);
        EXPECT_NE(M().ViewPosToBufferPos(View(r.Page, Right + TGPPointF(2.5f * Pixel(), 0))).BasicIndex,
                  r.Basic);
    }
}

TEST_F(HitCaretTest, TheToleranceIsTwoPixelsAtEveryZoom) {
    const TGPRectF B = M().Basic_GetSymbol(3)->BoundsWithPos();
    const float Before = Pixel();
    // One and a half pixels below the symbol at 100 %: three at 200 %.
    const TGPPointF Below = View(0, TGPPointF(B.center().x(), B.bottom() + 1.5f * Before));
    EXPECT_EQ(M().ViewPosToBufferPos(Below).BasicIndex, 3);
    TKtGDIPlusTransform::SetWorldTransform(&g, 2, 2, 0, 0);
    EXPECT_FLOAT_EQ(Pixel(), Before / 2);
    EXPECT_EQ(M().ViewPosToBufferPos(Below).BasicIndex, -1);
    // The device point of the same view point hits the same.
    const QPoint D = M().PagePosToDevicePos(At(0, float(B.center().x()), float(B.center().y())));
    EXPECT_EQ(M().DevicePosToBufferPos(D).BasicIndex, 3);
    EXPECT_EQ(M().DevicePosToBufferPos(D).DevicePos, D);
    EXPECT_EQ(M().DevicePosToBasicIndex(D, false, false), 3);
}

TEST_F(HitCaretTest, OfOverlappingAttachmentsTheSmallestWinsAndOfEqualOnesTheFirst) {
    // Attach 0 and 2 are the same articulation on notes 0 and 1; attach 1 another kind on note 0.
    TVek4Symbol *A0 = M().Attach_GetSymbol(0), *A1 = M().Attach_GetSymbol(1), *A2 = M().Attach_GetSymbol(2);
    ASSERT_NE(A2, nullptr);
    const TGPPointF P(100, 20);
    for (TVek4Symbol *A : {A0, A1, A2})
        A->SetPos(P - A->Bounds().center());
    const float Area0 = float(A0->Bounds().width() * A0->Bounds().height());
    const float Area1 = float(A1->Bounds().width() * A1->Bounds().height());
    ASSERT_NE(Area0, Area1);
    EXPECT_EQ(M().ViewPosToBufferPos(View(0, P)).AttachIndex, Area1 < Area0 ? 1 : 0);
    A1->SetPos(TGPPointF(150, 150));
    EXPECT_EQ(M().ViewPosToBufferPos(View(0, P)).AttachIndex, 0);
    // Attachments are found on the page of their note only.
    EXPECT_EQ(M().ViewPosToBufferPos(View(1, P)).AttachIndex, -1);

    // A point on a note and on one of its attachments reports both.
    const TGPPointF N = M().Basic_GetSymbol(1)->BoundsWithPos().center();
    A2->SetPos(N - A2->Bounds().center());
    const TrecVek4BufferPos Both = M().ViewPosToBufferPos(View(0, N));
    EXPECT_EQ(Both.BasicIndex, 1);
    EXPECT_EQ(Both.AttachIndex, 2);
}

TEST_F(HitCaretTest, TitleItemsOnPageZeroAndNothingOffThePages) {
    M().TitleBlockBounds = TGPRectF(20, 5, 170, 20);
    M().TitleItemsBoundsArray.assign(7, TGPRectF());
    M().TitleItemsBoundsArray[1] = TGPRectF(80, 8, 50, 8);
    M().TitleItemsBoundsArray[4] = TGPRectF(20, 18, 30, 6);
    TrecVek4BufferPos r = M().ViewPosToBufferPos(View(0, TGPPointF(100, 12)));
    EXPECT_TRUE(r.bAtTitleBlock);
    EXPECT_EQ(r.TitleItemIndex, 1);
    EXPECT_EQ(r.LineIndex, -1);
    r = M().ViewPosToBufferPos(View(0, TGPPointF(60, 12)));
    EXPECT_TRUE(r.bAtTitleBlock);
    EXPECT_EQ(r.TitleItemIndex, -1);
    EXPECT_FALSE(M().ViewPosToBufferPos(View(1, TGPPointF(100, 12))).bAtTitleBlock);

    // Between the pages.
    r = M().ViewPosToBufferPos(TGPPointF(217, 50));
    EXPECT_EQ(r, TrecVek4BufferPos());
    EXPECT_EQ(r.PosAtPage, TGPPointF(-1, -1));
}

TEST_F(HitCaretTest, AnEmptyModelReportsPagePositionAndTitleItemOnly) {
    TBuiltScore e(EngineFixtureText("empty_voice.vekabc"));
    ASSERT_TRUE(e.Model->IsEmpty_Basic());
    e.Model->PageRectArray_View = {HandLaidPageRect(0)};
    e.Model->TitleBlockBounds = TGPRectF(20, 5, 170, 20);
    e.Model->TitleItemsBoundsArray = {TGPRectF(), TGPRectF(20, 5, 170, 20)};
    const TrecVek4BufferPos r = e.Model->ViewPosToBufferPos(View(0, TGPPointF(30, 10)));
    EXPECT_EQ(r.PageIndex, 0);
    EXPECT_EQ(r.PosAtPage, TGPPointF(30, 10));
    EXPECT_EQ(r.TitleItemIndex, 1);
    EXPECT_EQ(r.LineIndex, -1);
    EXPECT_EQ(r.BasicIndex, -1);
    EXPECT_EQ(r.AttachIndex, -1);
    EXPECT_EQ(r.PageSymbolIndex, -1);
}

TEST_F(HitCaretTest, ViewAndPageCoordinates) {
    EXPECT_EQ(M().ViewPosToPagePos(TGPPointF(230, 15)), At(1, 5, 10));
    EXPECT_EQ(M().ViewPosToPagePos(TGPPointF(2, 2)).PageIndex, -1);
    EXPECT_EQ(M().PagePosToViewPos(At(1, 5, 10)), TGPPointF(230, 15));
    EXPECT_EQ(M().PagePosToViewPos(At(2, 5, 10)), TGPPointF(5, 10));
    // A selecting rectangle belongs to the page under its centre.
    const TrecVek4RectAtPage R =
        M().DeviceRectToPageRect_ForSelectingArea(M().PageRectToDeviceRect({1, TGPRectF(10, 20, 30, 40)}));
    EXPECT_EQ(R.PageIndex, 1);
    EXPECT_NEAR(R.Rect.x(), 10, Pixel());
    EXPECT_NEAR(R.Rect.width(), 30, 2 * Pixel());
}

// ---------------------------------------------------------------------------------------------------
// Nearest line, symbol and note; where a click puts the caret

TEST_F(HitCaretTest, NearestLineOfAPagePosition) {
    const float DigitMiddleShift = 0.5f * float(DocOptions_GetDigitSize().height());
    ASSERT_LT(DigitMiddleShift, 4);
    struct Row {
        float Y;
        bool bCentre, bNoEmpty;
        int32_t Line;
    };
    // Page 0: baselines 40, 60, 80 (empty line), 100; tops 12 above, bottoms 4 below.
    for (const Row r : {Row{10, false, false, 0}, Row{45, false, false, 0}, Row{47, false, false, 1},
                        Row{70, false, false, 2}, Row{150, false, false, 3},
                        // Over the empty line: the span from line 1's top (48) to line 3's bottom (104).
                        Row{70, false, true, 1}, Row{75, false, true, 1}, Row{77, false, true, 3},
                        // Digit middles of lines 1 and 3: the border lies at 80 less the shift.
                        Row{75, true, true, 1}, Row{81, true, true, 3}})
        EXPECT_EQ(M().GetLineIndexFromPagePos(At(0, 50, r.Y), r.bCentre, r.bNoEmpty), r.Line)
            << r.Y << " " << r.bCentre << r.bNoEmpty;
    EXPECT_EQ(M().GetLineIndexFromPagePos(At(1, 50, 150), false, false), 6);
    EXPECT_EQ(M().GetLineIndexFromPagePos(At(5, 50, 50), false, false), -1);
    EXPECT_EQ(M().GetLineIndexFromPagePos(At(-1, 50, 50), false, false), -1);
}

TEST_F(HitCaretTest, NearestSymbolOfALine) {
    struct Row {
        float X;
        bool bCentre;
        int32_t Basic;
    };
    // Line 1: symbols 3, 4, 5 at 30, 40, 50.
    for (const Row r : {Row{20, false, 3}, Row{60, false, 5}, Row{39, false, 3}, Row{40, false, 4},
                        Row{34, true, 3}, Row{36, true, 4}, Row{46, true, 5}})
        EXPECT_EQ(M().GetBasicIndexFromPosXAndLineIndex(r.X, 1, r.bCentre), r.Basic) << r.X << r.bCentre;
    EXPECT_EQ(M().GetBasicIndexFromPosXAndLineIndex(30, 9, false), -1);
    // Without Returns: the symbol before the line's Return stands for it.
    EXPECT_EQ(M().PagePosToBasicIndex(At(0, 55, 60), false, false, false), 5);
    EXPECT_EQ(M().PagePosToBasicIndex(At(0, 55, 60), false, false, true), 4);
    EXPECT_EQ(M().PagePosToBasicIndex(At(7, 55, 60), false, false, true), -1);
}

TEST_F(HitCaretTest, NearestNote) {
    struct Row {
        int32_t Page;
        float X, Y;
        int32_t Note;
    };
    // Line 0: notes 0, 1 at 30, 40; line 1: notes 3, 4 at 30, 40; line 3: notes 7, 8 at 30, 45; line 5:
    // notes 12, 13, 15 at 30, 43, 75.
    for (const Row r : {Row{0, 33, 58, 3}, Row{0, 36, 58, 4}, Row{0, 70, 58, 4}, Row{0, 10, 30, 0},
                        // The empty line holds no notes: below line 1's bottom the next line with notes wins.
                        Row{0, 10, 80, 7}, Row{0, 40, 200, 8}, Row{1, 58, 58, 13}, Row{1, 60, 58, 15}})
        EXPECT_EQ(M().GetBasicIndexFromPagePos_NoteOnly(At(r.Page, r.X, r.Y)), r.Note) << r.X << "," << r.Y;
}

TEST_F(HitCaretTest, WhereAClickPutsTheCaret) {
    struct Row {
        float X, Y;
        TrecVek4CaretPos_Index Caret;
    };
    for (const Row r :
         {Row{20, 40, Caret(0, false)}, Row{45, 40, Caret(1, true)}, Row{60, 40, Caret(2, true)},
          // A line ending with a Return: the caret stays before the Return.
          Row{60, 60, Caret(4, true)}, Row{50, 60, Caret(4, true)},
          // The empty line.
          Row{60, 80, Caret(6, false)}, Row{10, 80, Caret(6, false)}})
        EXPECT_EQ(M().PagePosToCaretPos(At(0, r.X, r.Y)), r.Caret) << r.X << "," << r.Y;
    EXPECT_EQ(M().PagePosToCaretPos(At(9, 45, 40)), Caret(0, false));
}

// ---------------------------------------------------------------------------------------------------
// Caret geometry and queries

TEST_F(HitCaretTest, CaretGeometry) {
    const float Dh = float(DocOptions_GetDigitSize().height());
    TrecVek4CaretPos_PtAndSize C;
    const TGPRectF B = M().Basic_GetSymbol(12)->BoundsWithPos();
    M().ConvertCaretInfo_IndexToPosAndSize(Caret(12, true), C);
    EXPECT_EQ(C.PtLT.PageIndex, 1);
    EXPECT_FLOAT_EQ(float(C.PtLT.PosAtPage.x()), float(B.right()) + 0.5f);
    EXPECT_FLOAT_EQ(float(C.PtLT.PosAtPage.y()), 60 - 1.6f * Dh);
    EXPECT_FLOAT_EQ(C.Height, 2.1f * Dh);
    M().ConvertCaretInfo_IndexToPosAndSize(Caret(12, false), C);
    EXPECT_FLOAT_EQ(float(C.PtLT.PosAtPage.x()), float(B.left()));
    // The document end stands right of the last symbol.
    TrecVek4CaretPos_PtAndSize End;
    M().ConvertCaretInfo_IndexToPosAndSize(Caret(19, false), End);
    M().ConvertCaretInfo_IndexToPosAndSize(Caret(18, true), C);
    EXPECT_EQ(End.PtLT, C.PtLT);

    TBuiltScore e(EngineFixtureText("empty_voice.vekabc"));
    e.Model->ConvertCaretInfo_IndexToPosAndSize(Caret(3, true), C);
    EXPECT_EQ(C.PtLT, At(0, DocOptions().Param_Paper.MarginLeft, e.Model->FirstLineTop_Min));
}

TEST_F(HitCaretTest, MeasureAndEditPositionOfTheCaret) {
    struct Row {
        TrecVek4CaretPos_Index Caret;
        int32_t Measure;
    };
    // A barline inside a line edits the measure after it; one at the line's end its own.
    for (const Row r : {Row{Caret(13, true), 4}, Row{Caret(14, true), 5}, Row{Caret(16, true), 5},
                        Row{Caret(9, false), 2}, Row{Caret(5, false), -1}}) {
        M().Selection_Set({r.Caret, r.Caret});
        EXPECT_EQ(M().GetMeasureIndexOfCaret(), r.Measure) << r.Caret.BasicIndex;
    }
    M().Selection_Set({Caret(19, false), Caret(19, false)});
    EXPECT_EQ(M().GetCaretEditPos(), 18);
    EXPECT_EQ(M().GetCaretRightPos(), 19);
}

// ---------------------------------------------------------------------------------------------------
// Caret moves

TEST_F(HitCaretTest, CaretMoves) {
    struct Row {
        TrecVek4CaretPos_Index From;
        TVek4MoveDirection Dir;
        bool bResult;
        TrecVek4CaretPos_Index To;
    };
    const Row Rows[] = {
        {Caret(4, true), mdNone, true, Caret(4, true)},
        {Caret(0, true), mdLeft, true, Caret(0, false)},
        {Caret(4, true), mdLeft, true, Caret(3, true)},
        {Caret(3, true), mdLeft, true, Caret(3, false)},
        {Caret(3, false), mdLeft, true, Caret(2, true)},
        // From the empty line over the Return that ends the paragraph before it.
        {Caret(6, false), mdLeft, true, Caret(4, true)},
        // Into the empty line.
        {Caret(7, false), mdLeft, true, Caret(6, false)},
        {Caret(19, false), mdLeft, true, Caret(17, true)},
        {Caret(0, false), mdRight, true, Caret(0, true)},
        {Caret(0, true), mdRight, true, Caret(1, true)},
        {Caret(2, false), mdRight, true, Caret(2, true)},
        {Caret(2, true), mdRight, true, Caret(3, false)},
        {Caret(4, true), mdRight, true, Caret(6, false)},
        {Caret(5, false), mdRight, true, Caret(6, false)},
        {Caret(17, true), mdRight, true, Caret(17, true)},
        {Caret(18, false), mdRight, true, Caret(18, false)},
        {Caret(19, false), mdRight, true, Caret(18, true)},
        {Caret(1, true), mdUp, false, Caret(1, true)},
        {Caret(17, true), mdDown, false, Caret(17, true)},
        {Caret(4, true), mdDown, true, Caret(6, false)},
        {Caret(0, false), mdNextMeasure, true, Caret(3, true)},
        {Caret(13, false), mdNextMeasure, true, Caret(15, true)},
        {Caret(17, false), mdNextMeasure, true, Caret(17, false)},
        {Caret(5, false), mdNextMeasure, false, Caret(5, false)},
        {Caret(3, true), mdPrevMeasure, true, Caret(0, true)},
        {Caret(1, true), mdPrevMeasure, true, Caret(1, true)},
        {Caret(1, true), mdNextPage, true, Caret(10, true)},
        {Caret(12, true), mdNextPage, true, Caret(12, true)},
        {Caret(12, true), mdPrevPage, true, Caret(0, true)},
        {Caret(4, true), mdLineStart, true, Caret(3, false)},
        {Caret(3, false), mdLineEnd, true, Caret(4, true)},
        {Caret(6, false), mdLineEnd, true, Caret(6, false)},
        {Caret(0, false), mdLineEnd, true, Caret(2, true)},
        {Caret(12, true), mdDocStart, true, Caret(0, false)},
        {Caret(0, false), mdDocEnd, true, Caret(17, true)},
    };
    for (const Row &r : Rows) {
        M().Selection_Set({r.From, r.From});
        TrecVek4CaretPos_Index To = Caret(-5, false);
        EXPECT_EQ(M().CanMoveCaret(r.From, r.Dir, To), r.bResult)
            << r.From.BasicIndex << " dir " << int(r.Dir);
        EXPECT_EQ(To, r.To) << r.From.BasicIndex << r.From.bRight << " dir " << int(r.Dir);
    }
    TBuiltScore e(EngineFixtureText("empty_voice.vekabc"));
    TrecVek4CaretPos_Index To = Caret(-5, false);
    EXPECT_FALSE(e.Model->CanMoveCaret(Caret(0, false), mdRight, To));
    EXPECT_EQ(To, Caret(-5, false));
}

TEST_F(HitCaretTest, UpAndDownKeepTheColumnOfTheFirstPress) {
    // Lines 3, 4, 5 hold symbols at x 30 45 70 / 30 40 / 30 43 60 75 90.
    auto Move = [&](TrecVek4CaretPos_Index AFrom, TVek4MoveDirection ADir) {
        M().Selection_Set({AFrom, AFrom});
        TrecVek4CaretPos_Index To;
        EXPECT_TRUE(M().CanMoveCaret(AFrom, ADir, To));
        return To;
    };
    TrecVek4CaretPos_Index C = Move(Caret(8, true), mdDown);
    EXPECT_EQ(C, Caret(11, true));
    EXPECT_FLOAT_EQ(CaretColumnX(), 45);
    // Line 4 is shorter; the column of the first press still decides on line 5.
    C = Move(C, mdDown);
    EXPECT_EQ(C, Caret(13, true));
    C = Move(C, mdUp);
    EXPECT_EQ(C, Caret(11, true));
    C = Move(C, mdUp);
    EXPECT_EQ(C, Caret(8, true));
    // Any other move forgets the column.
    Move(C, mdLeft);
    EXPECT_FALSE(CaretColumnX_IsSet());
    // From the start of a line the caret goes to the start of the next one.
    EXPECT_EQ(Move(Caret(12, false), mdUp), Caret(10, false));
}

// ---------------------------------------------------------------------------------------------------
// A score laid out by the layout (layout_pages: six one-measure lines, a page break after line 2)

TEST_F(HitCaretTest, ALaidOutScore) {
    TBuiltScore L(EngineFixtureText("layout_pages.vekabc"));
    TVek4SimpleBuffer &B = *L.Model;
    ASSERT_EQ(B.GetPagesCount(), 2);
    ASSERT_EQ(B.Line_GetCount(), 6);
    B.PageRectArray_View = {HandLaidPageRect(0), HandLaidPageRect(1)};

    // Every symbol with an area is found at its centre, on its line and page.
    int32_t Found = 0;
    for (int32_t i = 0; i < B.Basic_GetCount(); ++i) {
        const TGPRectF R = B.Basic_GetSymbol(i)->BoundsWithPos();
        if (RectF_IsEmptyArea(R)) continue;
        const int32_t Page = B.GetPageIndexFromBasicIndex(i);
        const TrecVek4BufferPos P = B.ViewPosToBufferPos(View(Page, R.center()));
        EXPECT_EQ(P.BasicIndex, i);
        EXPECT_EQ(P.LineIndex, B.GetLineIndexFromBasicIndex(i)) << i;
        EXPECT_EQ(P.PageIndex, Page) << i;
        // A click there puts the caret right of it, or left of the line's first symbol.
        EXPECT_EQ(
            B.PagePosToBasicIndex(At(Page, float(B.Basic_GetSymbol(i)->GetPos().x()), float(R.center().y())),
                                  false, false, false),
            i);
        ++Found;
    }
    EXPECT_GE(Found, 30);

    // Stepping right from the start reaches every insertion point once, over barlines, lines and the
    // page break, and stepping left comes back the same way.
    std::vector<TrecVek4CaretPos_Index> Right = {Caret(0, false)};
    for (TrecVek4CaretPos_Index To; B.CanMoveCaret(Right.back(), mdRight, To) && To != Right.back();)
        Right.push_back(To);
    EXPECT_EQ(Right.back(), Caret(B.Basic_GetLast() - 1, true));
    for (size_t k = 1; k < Right.size(); ++k)
        EXPECT_GT(Right[k].GetRightPos(), Right[k - 1].GetRightPos()) << k;
    std::vector<TrecVek4CaretPos_Index> Left = {Right.back()};
    for (TrecVek4CaretPos_Index To; B.CanMoveCaret(Left.back(), mdLeft, To) && To != Left.back();)
        Left.push_back(To);
    EXPECT_EQ(std::vector<TrecVek4CaretPos_Index>(Left.rbegin(), Left.rend()), Right);

    // Next page from the first symbol goes to the first symbol of page 1; next measure over the barline.
    TrecVek4CaretPos_Index To;
    ASSERT_TRUE(B.CanMoveCaret(Caret(1, true), mdNextPage, To));
    EXPECT_EQ(To, Caret(B.Line_GetFirstBasicIndex(B.Page_GetLineIndexRange(1).StartIndex), true));
    EXPECT_EQ(B.GetPageIndexFromBasicIndex(To.BasicIndex), 1);
    ASSERT_TRUE(B.CanMoveCaret(Caret(1, true), mdNextMeasure, To));
    EXPECT_EQ(To, Caret(B.Measure_GetFirstBasicIndex(1), true));
    B.Selection_Set({Caret(1, true), Caret(1, true)});
    ASSERT_TRUE(B.CanMoveCaret(Caret(1, true), mdDown, To));
    EXPECT_EQ(B.GetLineIndexFromBasicIndex(To.BasicIndex), 1);
}

TEST_F(HitCaretTest, SymbolsOnTheDeviceAndPageModePositions) {
    const TGPRectF B = M().Basic_GetSymbol(12)->BoundsWithPos();
    const QRect D = M().GetDeviceRectOfSymbol({sbtBasic, 12});
    EXPECT_TRUE(D.contains(M().PagePosToDevicePos(At(1, float(B.center().x()), float(B.center().y())))));
    EXPECT_FALSE(D.contains(M().PagePosToDevicePos(At(0, float(B.center().x()), float(B.center().y())))));
    EXPECT_EQ(M().GetDeviceRectOfSymbol({sbtBasic, 19}), QRect());
    EXPECT_EQ(M().GetDevicePosOfBasicSymbolRefPt(12), M().PagePosToDevicePos(At(1, 30, 60)));
    EXPECT_EQ(M().GetDevicePosOfAttachSymbolRefPt(9), QPoint(0, 0));
    EXPECT_EQ(M().DevicePosToBasicIndex_NoteOnly(M().PagePosToDevicePos(At(0, 33, 58))), 3);

    // The visible part of the page-mode page: its centre, on that page.
    M().ScoreArea = TGPRectF(100, 50, 200, 100);
    M().InternalStatus.CurrPageIndexForPageMode = 1;
    EXPECT_EQ(M().PageMode_GetNewSymbolPos(), At(1, 37.5f, 95));
    M().InternalStatus.CurrPageIndexForPageMode = 2;
    EXPECT_EQ(M().PageMode_GetNewSymbolPos(), At(0, 0, 0));
    // The centre of the visible score, or, between the pages, the point the page gaps away from it.
    EXPECT_EQ(M().PageMode_GetPagePosOfScoreCenter(), At(0, 195, 95));
    M().ScoreArea = TGPRectF(117, 50, 200, 100);
    EXPECT_EQ(M().PageMode_GetPagePosOfScoreCenter(),
              At(0, 217 - References().PageGapX - 5, 100 - References().PageGapY - 5));
    M().ScoreArea = TGPRectF(1000, 1000, 10, 10);
    EXPECT_EQ(M().PageMode_GetPagePosOfScoreCenter(),
              TrecVek4PagePos::Create(0, DocOptions().Param_Paper.GetPaperCenterPt()));
}

TEST_F(HitCaretTest, CaretQueriesAndInputsOutsideTheModel) {
    // The next note of the caret, within its song only.
    M().Selection_Set({Caret(5, false), Caret(5, false)});
    EXPECT_EQ(M().GetFirstNoteFromCaret(), 7);
    EXPECT_EQ(M().GetParagraphIndexOfCaret(), 0);
    M().Selection_Set({Caret(18, false), Caret(18, false)});
    EXPECT_EQ(M().GetFirstNoteFromCaret(), -1);
    TBuiltScore Songs(
        EngineFixtureText("two_songs.vekabc")); // the Return 9 ends song 0, note 11 is song 1's first
    Songs.Model->Selection_Set({Caret(9, false), Caret(9, false)});
    EXPECT_EQ(Songs.Model->GetFirstNoteFromCaret(), -1);

    // A caret before the first symbol moves as the document start; a selection outside the buffer has no
    // rectangles.
    TrecVek4CaretPos_Index To;
    EXPECT_TRUE(M().CanMoveCaret(Caret(-4, true), mdRight, To));
    EXPECT_EQ(To, Caret(0, true));
    M().Selection_Set({Caret(15, true), Caret(30, true)});
    EXPECT_TRUE(M().GetSelectionRectArray().empty());
}
