// Screen rectangles, page-symbol drop positions and the symbol under the mouse pointer, on the
// caret_lines fixture laid out by hand (two pages side by side, see HandLaidLines.h) and shown through a
// fake view whose screen lies 1000 x 500 pixels away from its device pixels.

#include "EngineQueryTest.h"
#include "HandLaidLines.h"

#include "MyUtils.GDIPlus.Transform.h"
#include "Vek4.Buffer.ScoreViewPort.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

const QPoint ScreenOffset(1000, 500);

class TFakeViewPort : public TVek4ScoreViewPort {
public:
    TFakeViewPort(const TVek4SimpleBuffer &AModel, const TKtGraphics *g) : M(AModel), G(g) {}
    QPoint PagePosToScreenPos(const TrecVek4PagePos &APagePos) const override {
        return M.PagePosToDevicePos(APagePos) + ScreenOffset;
    }
    TGPPointF GetViewOffsetFromTwoDevicePts(QPoint AFrom, QPoint ATo) const override {
        return TKtGDIPlusTransform::DeviceToWorld_Point(G, TGPPointF(ATo)) -
               TKtGDIPlusTransform::DeviceToWorld_Point(G, TGPPointF(AFrom));
    }
    QPoint GetCursorPos_Client() const override { return Cursor; }
    bool CaretIsShown() const override { return true; }

    QPoint Cursor;

private:
    const TVek4SimpleBuffer &M;
    const TKtGraphics *G;
};

class ScoreViewTest : public EngineQueryTest {
protected:
    void SetUp() override {
        EngineQueryTest::SetUp();
        s = std::make_unique<TBuiltScore>(EngineFixtureText("caret_lines.vekabc"));
        ASSERT_EQ(s->Model->Basic_GetCount(), 19);
        LayOutByHand(*s->Model);
        // 200 % zoom, so that page millimetres and device pixels differ by more than the resolution.
        TKtGDIPlusTransform::SetWorldTransform(&g, 2, 2, 0, 0);
        View = std::make_unique<TFakeViewPort>(*s->Model, &g);
    }
    TVek4SimpleBuffer &M() { return *s->Model; }
    QPoint Device(int32_t APage, float X, float Y) {
        return M().PagePosToDevicePos(TrecVek4PagePos::Create(APage, TGPPointF(X, Y)));
    }
    QPoint DeviceOfSymbolCentre(int32_t ABasicIndex) {
        const TGPPointF C = M().Basic_GetSymbol(ABasicIndex)->BoundsWithPos().center();
        return Device(M().GetPageIndexFromBasicIndex(ABasicIndex), float(C.x()), float(C.y()));
    }

    std::unique_ptr<TBuiltScore> s;
    std::unique_ptr<TFakeViewPort> View;
};

} // namespace

TEST_F(ScoreViewTest, WithoutAViewTheQueriesAnswerNothingAndDropsUseTheCorner) {
    ASSERT_EQ(M().ScoreViewPort, nullptr);
    EXPECT_EQ(M().GetSymbolRect_Screen(M().Basic_GetSymbol(12)), QRect());
    View->Cursor = DeviceOfSymbolCentre(12);
    EXPECT_EQ(M().GetBasicIndexUnderCursor(), -1);
    const QRect R(Device(1, 50, 50), QSize(40, 20));
    EXPECT_EQ(M().GetNewPagePos_ForPageSymbol(R), M().DevicePosToPagePos(R.topLeft()));
}

TEST_F(ScoreViewTest, ASymbolRectangleIsItsDeviceRectangleMovedToTheScreen) {
    M().ScoreViewPort = View.get();
    for (int32_t i : {0, 12}) {
        const int32_t Page = M().GetPageIndexFromBasicIndex(i);
        TrecVek4RectAtPage B;
        B.Initialize(Page, M().Basic_GetSymbol(i)->BoundsWithPos());
        const QRect Expected = M().PageRectToDeviceRect(B).translated(ScreenOffset);
        EXPECT_FALSE(Expected.isEmpty()) << i;
        EXPECT_EQ(M().GetSymbolRect_Screen(M().Basic_GetSymbol(i)), Expected) << i;
    }
    EXPECT_EQ(M().GetSymbolRect_Screen(nullptr), QRect());
    // A symbol on no page: the second page's lines are taken off it.
    M().PageRangeArray[1].SetToInvalid();
    ASSERT_EQ(M().GetPageIndexFromBasicIndex(12), -1);
    EXPECT_EQ(M().GetSymbolRect_Screen(M().Basic_GetSymbol(12)), QRect());
}

TEST_F(ScoreViewTest, ADroppedPageSymbolTakesThePageUnderItsCentre) {
    M().ScoreViewPort = View.get();
    // The pages stand at view x 5..215 and 225..435, so x 210..220 of page 0 is the gap between them.
    // Each dropped rectangle is 20 x 10 mm.
    auto Drop = [this](int32_t APage, float X, float Y, float W = 20, float H = 10) {
        const QPoint A = Device(APage, X, Y);
        return M().GetNewPagePos_ForPageSymbol(QRect(
            A, QSize(Device(APage, X + W, Y + H).x() - A.x(), Device(APage, X + W, Y + H).y() - A.y())));
    };
    struct Row {
        const char *Case;
        int32_t CornerPage;
        TGPPointF Corner;
        int32_t Page;
        TGPPointF Pos; // mm on that page
    };
    const Row Rows[] = {
        {"wholly on a page", 1, TGPPointF(50, 50), 1, TGPPointF(50, 50)},
        {"corner in the gap, centre on the next page", 1, TGPPointF(-8, 50), 1, TGPPointF(-8, 50)},
        {"centre in the gap: the corner's page", 0, TGPPointF(205, 50), 0, TGPPointF(205, 50)},
    };
    for (const Row &r : Rows) {
        const TrecVek4PagePos P = Drop(r.CornerPage, float(r.Corner.x()), float(r.Corner.y()));
        EXPECT_EQ(P.PageIndex, r.Page) << r.Case;
        EXPECT_NEAR(P.PosAtPage.x(), r.Pos.x(), 0.5) << r.Case;
        EXPECT_NEAR(P.PosAtPage.y(), r.Pos.y(), 0.5) << r.Case;
    }
    // Corner and centre between the pages: no page.
    EXPECT_FALSE(Drop(0, 212, 50, 2, 2).IsValid());
}

TEST_F(ScoreViewTest, TheSymbolUnderTheCursorCountsOnlyInTheCaretsSong) {
    M().ScoreViewPort = View.get();
    M().InternalStatus.Selection.InitializeToEmpty(0, false);
    View->Cursor = DeviceOfSymbolCentre(12);
    EXPECT_EQ(M().GetBasicIndexUnderCursor(), 12);
    View->Cursor = Device(1, 100, 200); // below every line
    EXPECT_EQ(M().GetBasicIndexUnderCursor(), -1);

    // Split the score into two songs at the page break: symbol 12 lies in the second.
    M().SectionInfoArray.assign(2, TrecVek4SectionInfoItem());
    M().SectionInfoArray[0].BasicIndexRange = TKtRange::Create2(0, 9);
    M().SectionInfoArray[1].BasicIndexRange = TKtRange::Create2(10, 18);
    View->Cursor = DeviceOfSymbolCentre(12);
    EXPECT_EQ(M().GetBasicIndexUnderCursor(), -1);
    M().InternalStatus.Selection.InitializeToEmpty(11, false);
    EXPECT_EQ(M().GetBasicIndexUnderCursor(), 12);
}
