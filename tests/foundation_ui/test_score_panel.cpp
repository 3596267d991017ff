// The score view: page layout in columns and rows, scroll bars, zoom, the caret and the selection drawn
// from state, and every mouse, key and drawing request reaching the owner through its one handler.
//
// The views here run at 25.4 dots per inch, so at scale 1 one device pixel is one millimetre, on paper
// 100 x 150 mm with the default gaps of 5 mm.

#include "MyUtils.GDIPlus.OutlineCache.h"
#include "MyUtils.GDIPlus.Surface.h"
#include "Vek4.Basic.DocumentScope.h"
#include "Vek4.Basic.ApplicationOptions.h"
#include "Vek4.Basic.DocOptions.h"
#include "Vek4.Component.ScorePanel.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

bool EnsureApplication() {
    if (!QCoreApplication::instance()) {
        static int argc = 1;
        static char arg0[] = "vekarn-tests";
        static char *argv[] = {arg0, nullptr};
        new QApplication(argc, argv);
    }
    return qobject_cast<QApplication *>(QCoreApplication::instance()) != nullptr;
}

class ScorePanelTest : public ::testing::Test {
protected:
    std::vector<TrecVek4ScorePanelEventInfo> Events;
    std::vector<TrecVek4RectAtPage> Selection;
    // What the owner does with a key: consume it (set it to 0) or not.
    bool bConsumeKeys = true;
    // What the owner draws when the view asks for the foreground.
    std::function<void()> OnForeGround;
    std::unique_ptr<QWidget> Host;
    std::unique_ptr<TKtScorePanel> Panel;

    void SetUp() override {
        ASSERT_TRUE(EnsureApplication());
        Scope = std::make_unique<TVek4DocumentScope>(nullptr, TVek4DocumentScope::dssDefaults);
        DocOptions().Param_Paper.Initialize(100, 150, 10, 10, 10, 10);
        ScorePanel_SetMainFormActivated(true);
        Host = std::make_unique<QWidget>();
        Host->resize(250, 400);
        Host->show();
        Panel = std::make_unique<TKtScorePanel>(Host.get(),
                                                [this](TKtScorePanel &, TrecVek4ScorePanelEventInfo &E) {
                                                    Events.push_back(E);
                                                    if (E.aType == spetRequestSelectionRectArray)
                                                        Panel->FSelectionRectArray = Selection;
                                                    if (E.aType == spetKeyDown && bConsumeKeys)
                                                        E.KeyDown_Key = 0;
                                                    if (E.aType == spetRequestDrawForeGround && OnForeGround)
                                                        OnForeGround();
                                                });
        Panel->SetDpi(25.4, 25.4);
        Panel->show();
    }
    void TearDown() override {
        Panel.reset();
        Host.reset();
        ScorePanel_SetMainFormActivated(false);
        Scope.reset();
    }

    std::vector<TVek4ScorePanelEventType> Types() const {
        std::vector<TVek4ScorePanelEventType> T;
        for (const auto &E : Events)
            T.push_back(E.aType);
        return T;
    }
    // Views scrolled here run at scale 2 on three pages: one column, a vertical bar only.
    void ZoomToTwoOnThreePages() {
        Panel->SetTransformInfo_Scale(2);
        Panel->Redraw(3);
    }
    void SendMouse(QEvent::Type AType, QPoint APos, Qt::MouseButton AButton, Qt::MouseButtons AHeld) {
        QMouseEvent E(AType, QPointF(APos), QPointF(Panel->PaintBox->mapToGlobal(APos)), AButton, AHeld,
                      Qt::NoModifier);
        QCoreApplication::sendEvent(Panel->PaintBox, &E);
    }
    bool SendWheel(int ADelta, Qt::KeyboardModifiers AModifiers) {
        QWheelEvent E(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, ADelta), Qt::NoButton, AModifiers,
                      Qt::NoScrollPhase, false);
        E.setAccepted(false);
        QCoreApplication::sendEvent(Panel.get(), &E);
        return E.isAccepted();
    }
    QImage PaintedBox() {
        QImage Img(Panel->PaintBox->size(), QImage::Format_ARGB32);
        Panel->PaintBox->render(&Img);
        return Img;
    }

private:
    std::unique_ptr<TVek4DocumentScope> Scope;
};

} // namespace

// ---------------------------------------------------------------------------------------------
// Page layout

TEST_F(ScorePanelTest, ColumnsFollowTheViewWidthOrTheReferences) {
    struct Case {
        int32_t RefColumns, Pages;
        float ViewWidth;
        int32_t Columns;
    };
    // Paper 100 mm wide: a tenth of a paper width to spare counts as a whole one.
    const Case Cases[] = {{0, 3, 205, 2}, {0, 3, 185, 1}, {0, 3, 50, 1},  {0, 1, 205, 1},
                          {3, 5, 50, 3},  {3, 2, 900, 2}, {0, 9, 1000, 9}};
    for (const Case &C : Cases) {
        References().PageColumnCount = C.RefColumns;
        EXPECT_EQ(TKtScorePanel::GetRealColumnCount(C.Pages, C.ViewWidth), C.Columns)
            << C.RefColumns << " " << C.Pages << " " << C.ViewWidth;
    }
}

TEST_F(ScorePanelTest, MinTotalSizeHoldsRowsAndColumnsWithGaps) {
    int32_t Columns = -1;
    // 3 pages on 2 columns: 2 rows.
    EXPECT_EQ(TKtScorePanel::GetMinTotalSize(3, 205, Columns), TGPSizeF(2 * 100 + 3 * 5, 2 * 150 + 3 * 5));
    EXPECT_EQ(Columns, 2);
    References().PageGapX = 2;
    References().PageGapY = 8;
    EXPECT_EQ(TKtScorePanel::GetMinTotalSize(4, 50, Columns), TGPSizeF(100 + 2 * 2, 4 * 150 + 5 * 8));
    EXPECT_EQ(Columns, 1);
    EXPECT_EQ(TKtScorePanel::GetMinTotalSize(0, 500, Columns), TGPSizeF(0, 0));
}

TEST_F(ScorePanelTest, ScrollBarsShowByTheViewAndPlaneSizes) {
    struct Case {
        TGPSizeF V, T;
        bool bHorz, bVert;
    };
    const float h = 15;
    const Case Cases[] = {
        // As wide as the pages plus the bar: no horizontal bar.
        {{115, 100}, {100, 200}, false, true},
        {{115, 300}, {100, 200}, false, false},
        // Narrower than that but as wide as the pages: both bars or neither.
        {{105, 100}, {100, 200}, true, true},
        {{105, 200}, {100, 200}, false, false},
        // Narrower than the pages: the horizontal bar takes height from the view.
        {{90, 300}, {100, 290}, true, true},
        {{90, 310}, {100, 290}, true, false},
    };
    for (const Case &C : Cases) {
        bool bHorz = !C.bHorz, bVert = !C.bVert;
        TKtScorePanel::GetScrollBarVisible(C.V, C.T, h, bHorz, bVert);
        EXPECT_EQ(bHorz, C.bHorz) << C.V.width() << "x" << C.V.height();
        EXPECT_EQ(bVert, C.bVert) << C.V.width() << "x" << C.V.height();
    }
}

TEST_F(ScorePanelTest, PagesSmallerThanTheViewAreCentred) {
    Panel->Redraw(3);
    const TrecCalcInfo_ScrollBarAndPaintBox &C = Panel->CalcInfo;
    EXPECT_EQ(C.PageColumnCount, 2);
    EXPECT_FALSE(C.bScrollBarVisible_Horz);
    EXPECT_FALSE(C.bScrollBarVisible_Vert);
    EXPECT_EQ(C.PaintBoxSize_Pixel, QSize(250, 400));
    EXPECT_EQ(Panel->PaintBox->geometry(), QRect(0, 0, 250, 400));
    // Margins: half the room left over plus the gap.
    const float Mx = (250 - 215) / 2.0f + 5, My = (400 - 315) / 2.0f + 5;
    const std::vector<TGPRectF> Expected = {
        {Mx, My, 100, 150}, {Mx + 105, My, 100, 150}, {Mx, My + 155, 100, 150}};
    EXPECT_EQ(C.PageRectArray, Expected);
}

TEST_F(ScorePanelTest, ScrollBarRangesAndPositionsAfterZoomAndScroll) {
    ZoomToTwoOnThreePages();
    const TrecCalcInfo_ScrollBarAndPaintBox &C = Panel->CalcInfo;
    const int32_t Bar = C.HorzScrollBarHeight_Pixel;
    ASSERT_GT(Bar, 0);
    // 125 x 200 mm of view at scale 2: one column, 3 rows.
    EXPECT_EQ(C.PageColumnCount, 1);
    EXPECT_EQ(C.MinTotalSize_World, TGPSizeF(110, 470));
    EXPECT_FALSE(C.bScrollBarVisible_Horz);
    EXPECT_TRUE(C.bScrollBarVisible_Vert);
    EXPECT_EQ(C.PaintBoxSize_Pixel, QSize(250 - Bar, 400));
    EXPECT_FALSE(Panel->sbVert->isHidden());
    EXPECT_TRUE(Panel->sbHorz->isHidden());
    EXPECT_EQ(Panel->sbVert->geometry(), QRect(250 - Bar, 0, Bar, 400));
    EXPECT_EQ(Panel->sbVert->PageSize(), 2128); // Round(5000 x 200 / 470)
    EXPECT_EQ(Panel->sbVert->Position(), 0);
    EXPECT_EQ(Panel->sbVert->maximum(), 5000 - 2128 + 1);
    EXPECT_EQ(Panel->sbVert->SmallChange(), 62); // Round(5000 / 40 / 2), ties to even

    // A location between two bar positions is brought onto the nearer one.
    Panel->SetTransformInfo_Location(TGPPointF(0, 100));
    Panel->Redraw(0);
    EXPECT_EQ(Panel->sbVert->Position(), 1064);
    EXPECT_NEAR(Panel->GetViewLocation().y(), 1064 * 470 / 5000.0, 1e-3);
    EXPECT_EQ(Panel->GetViewLocation().x(), 0);

    // Widening the window at that zoom: two columns fit, the plane shrinks, and the bar keeps its place
    // within its new range.
    Host->resize(500, 400);
    EXPECT_EQ(Panel->PaintBox->MemBitmapSize(), QSize(500, 400));
    EXPECT_EQ(C.PageColumnCount, 2);
    EXPECT_EQ(C.MinTotalSize_World, TGPSizeF(215, 315));
    EXPECT_EQ(Panel->sbVert->PageSize(), 3175); // Round(5000 x 200 / 315)
    EXPECT_EQ(Panel->sbVert->Position(), 1588); // Round(5000 x 100.016 / 315)
}

TEST_F(ScorePanelTest, ScrollBarActionsMoveTheView) {
    ZoomToTwoOnThreePages();
    TKtScrollBar *Bar = Panel->sbVert;
    Bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(Bar->Position(), 62);
    EXPECT_NEAR(Panel->GetViewLocation().y(), 62 * 470 / 5000.0, 1e-3);
    Bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(Bar->Position(), 62 + 2128);
    Bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(Bar->Position(), 5000 - 2128 + 1);
    Bar->triggerAction(QAbstractSlider::SliderToMinimum);
    EXPECT_EQ(Bar->Position(), 0);
    EXPECT_EQ(Panel->GetViewLocation().y(), 0);
}

TEST_F(ScorePanelTest, BackBufferFollowsTheWidgetAndStaysTheMeasuringSurface) {
    EXPECT_EQ(Panel->PaintBox->MemBitmapSize(), QSize(250, 400));
    EXPECT_EQ(DestGraphics_Get(), Panel->GetMemGraphics());
    Panel->SetTransformInfo_Scale(3);
    Host->resize(640, 300);
    EXPECT_EQ(Panel->PaintBox->MemBitmapSize(), QSize(640, 300));
    EXPECT_EQ(DestGraphics_Get(), Panel->GetMemGraphics());
    // The surface made for the new size keeps the millimetre unit and the view transform.
    EXPECT_EQ(Panel->GetMemGraphics()->GetPageUnit(), UnitMillimeter);
    EXPECT_EQ(Panel->GetViewScale(), 3);
    Panel.reset();
    EXPECT_EQ(DestGraphics_Get(), nullptr);
}

// ---------------------------------------------------------------------------------------------
// Zoom

TEST_F(ScorePanelTest, ZoomKeepsTheCentreUnderItsPixel) {
    Panel->Redraw(3);
    TrecVek4GraphicsTransformInfo T;
    T.Location = TGPPointF(10, 20);
    T.Scale = 1.5f;
    Panel->SetTransformInfo(T);
    const TGPPointF Centre(60, 70);
    const TGPPointF Before = Panel->ViewPosToDevicePosF(Centre);
    Panel->SetTransformInfo_ZoomAtCenterPt(Centre, 4);
    EXPECT_EQ(Panel->GetViewScale(), 4);
    EXPECT_NEAR(Panel->ViewPosToDevicePosF(Centre).x(), Before.x(), 1e-3);
    EXPECT_NEAR(Panel->ViewPosToDevicePosF(Centre).y(), Before.y(), 1e-3);
}

TEST_F(ScorePanelTest, ZoomStepsStayWithinTheClamp) {
    struct Case {
        float From;
        bool bOut;
        float To;
    };
    const Case Cases[] = {{1, false, 1.1f}, {1, true, 1 / 1.1f},     {15, false, 16},
                          {16, false, 16},  {0.065f, true, 0.0625f}, {0.0625f, true, 0.0625f}};
    for (const Case &C : Cases) {
        Panel->SetTransformInfo_Scale(C.From);
        Panel->SetTransformInfo_ZoomAtCenterPt2(TGPPointF(50, 50), C.bOut);
        EXPECT_FLOAT_EQ(Panel->GetViewScale(), C.To) << C.From << (C.bOut ? " out" : " in");
    }
    // A scale that means nothing is not taken.
    Panel->SetTransformInfo_Scale(0);
    EXPECT_FLOAT_EQ(Panel->GetViewScale(), 0.0625f);
}

TEST_F(ScorePanelTest, TransformChangesReachTheOwner) {
    Events.clear();
    Panel->SetTransformInfo_Location(TGPPointF(3, 4));
    ASSERT_EQ(Types(), std::vector<TVek4ScorePanelEventType>{spetTransformChanged});
    EXPECT_EQ(Events[0].TransformChanged_NewTransform.Location, TGPPointF(3, 4));
    EXPECT_EQ(Events[0].TransformChanged_NewTransform.Scale, 1);
    EXPECT_EQ(Panel->CalcInfo.ViewLocation_World, TGPPointF(3, 4));
}

TEST_F(ScorePanelTest, CtrlWheelAsksTheOwnerToZoomOtherWheelsScroll) {
    // No vertical bar: a plain wheel does nothing but is still consumed.
    Panel->Redraw(1);
    Events.clear();
    EXPECT_TRUE(SendWheel(-120, Qt::NoModifier));
    EXPECT_TRUE(Events.empty());

    ZoomToTwoOnThreePages();
    Events.clear();
    EXPECT_TRUE(SendWheel(120, Qt::ControlModifier));
    EXPECT_TRUE(SendWheel(-120, Qt::ControlModifier));
    ASSERT_EQ(Events.size(), 2u);
    EXPECT_EQ(Events[0].aType, spetRequestWatch);
    EXPECT_FALSE(Events[0].ChangeViewScaleLevel_bOut);
    EXPECT_TRUE(Events[1].ChangeViewScaleLevel_bOut);
    EXPECT_EQ(Panel->sbVert->Position(), 0);

    // Ctrl with Shift scrolls by one line.
    Events.clear();
    EXPECT_TRUE(SendWheel(-120, Qt::ControlModifier | Qt::ShiftModifier));
    EXPECT_EQ(Panel->sbVert->Position(), 62);
    EXPECT_TRUE(SendWheel(120, Qt::NoModifier));
    EXPECT_EQ(Panel->sbVert->Position(), 0);
    for (const auto &E : Events)
        EXPECT_NE(E.aType, spetRequestWatch);
}

// ---------------------------------------------------------------------------------------------
// Mouse

TEST_F(ScorePanelTest, DragStartsAtThreePixelsOnEitherAxis) {
    struct Case {
        QPoint Move;
        bool bStarts;
    };
    const Case Cases[] = {
        {{2, 2}, false}, {{-2, -2}, false}, {{-3, 0}, true}, {{0, 3}, true}, {{3, -1}, true}};
    const QPoint Down(50, 60);
    for (const Case &C : Cases) {
        SendMouse(QEvent::MouseButtonPress, Down, Qt::LeftButton, Qt::LeftButton);
        Events.clear();
        SendMouse(QEvent::MouseMove, Down + C.Move, Qt::NoButton, Qt::LeftButton);
        SendMouse(QEvent::MouseMove, Down + C.Move, Qt::NoButton, Qt::LeftButton);
        ASSERT_EQ(Events.size(), 2u);
        EXPECT_EQ(Events[0].aType, spetPaintBoxMouseMove);
        EXPECT_EQ(Events[0].bStartDragging, C.bStarts) << C.Move.x() << "," << C.Move.y();
        EXPECT_EQ(Events[0].bDragging, C.bStarts);
        // Only the move that starts the drag says so; the drag goes on.
        EXPECT_FALSE(Events[1].bStartDragging);
        EXPECT_EQ(Events[1].bDragging, C.bStarts);
        SendMouse(QEvent::MouseButtonRelease, Down, Qt::LeftButton, Qt::NoButton);
        EXPECT_FALSE(Panel->bDragging);
    }
}

TEST_F(ScorePanelTest, MouseEventsReachTheOwnerWithDeviceAndPagePositions) {
    Panel->Redraw(3);
    Events.clear();
    // A release with no press before it on the paint box raises nothing.
    SendMouse(QEvent::MouseButtonRelease, QPoint(5, 5), Qt::LeftButton, Qt::NoButton);
    EXPECT_TRUE(Events.empty());

    const QPoint Pt(40, 100);
    SendMouse(QEvent::MouseButtonPress, Pt, Qt::RightButton, Qt::RightButton);
    SendMouse(QEvent::MouseButtonRelease, Pt, Qt::RightButton, Qt::NoButton);
    ASSERT_EQ(Types(), (std::vector<TVek4ScorePanelEventType>{spetPaintBoxMouseDown, spetPaintBoxMouseUp}));
    EXPECT_EQ(Events[0].MouseDown_Button, mbRight);
    EXPECT_EQ(Events[0].MouseDown_Shift, (TShiftState{ssRight}));
    EXPECT_EQ(QPoint(Events[0].MouseDown_X, Events[0].MouseDown_Y), Pt);
    EXPECT_EQ(Events[1].MouseUp_Button, mbRight);
    EXPECT_EQ(QPoint(Events[1].MouseUp_X, Events[1].MouseUp_Y), Pt);

    // The owner finds the page under the pointer through the view.
    const TrecVek4PagePos P = Panel->DevicePosToPagePos(Pt);
    const TGPRectF Page0 = Panel->CalcInfo.PageRectArray[0];
    EXPECT_EQ(P.PageIndex, 0);
    EXPECT_NEAR(P.PosAtPage.x(), 40 - Page0.x(), 1e-4);
    EXPECT_NEAR(P.PosAtPage.y(), 100 - Page0.y(), 1e-4);
    EXPECT_EQ(Panel->PagePosToDevicePos(P), Pt);
    EXPECT_EQ(Panel->DevicePosToPagePos(QPoint(2, 2)).PageIndex, -1);

    // A double click: the double click, then a press marked double, so its release is reported.
    Events.clear();
    SendMouse(QEvent::MouseButtonDblClick, Pt, Qt::LeftButton, Qt::LeftButton);
    SendMouse(QEvent::MouseButtonRelease, Pt, Qt::LeftButton, Qt::NoButton);
    ASSERT_EQ(Types(), (std::vector<TVek4ScorePanelEventType>{spetPaintBoxMouseDblClick,
                                                              spetPaintBoxMouseDown, spetPaintBoxMouseUp}));
    EXPECT_TRUE(Events[1].MouseDown_Shift.Contains(ssDouble));
}

// ---------------------------------------------------------------------------------------------
// Drawing

TEST_F(ScorePanelTest, DrawRequestsComeInFrameOrderAndFollowTheAuxFlags) {
    Panel->Redraw(2);
    const std::vector<TVek4ScorePanelEventType> All = {spetBeforeDraw,
                                                       spetRequestDrawHighlight,
                                                       spetRequestDrawForeGround,
                                                       spetRequestSelectionRectArray,
                                                       spetRequestDrawHighlightSymbolIndicator,
                                                       spetRequestDrawAWCoefLockedIndicator,
                                                       spetRequestDrawPageBreakMarker,
                                                       spetRequestDrawWithinSymbolEditStatusIndicator,
                                                       spetRequestDrawPlayingNote};
    Events.clear();
    Panel->Draw();
    EXPECT_EQ(Types(), All);

    TrecVek4References_AuxInfo &Aux = References().AuxInfo;
    Aux.SymbolAttachIndicator_bDraw = false;
    Aux.AWCeofLockedMarker_bDraw = false;
    Aux.bShowReturn = false;
    Events.clear();
    Panel->Draw();
    EXPECT_EQ(Types(), (std::vector<TVek4ScorePanelEventType>{
                           spetBeforeDraw, spetRequestDrawHighlight, spetRequestDrawForeGround,
                           spetRequestSelectionRectArray, spetRequestDrawWithinSymbolEditStatusIndicator,
                           spetRequestDrawPlayingNote}));
}

TEST_F(ScorePanelTest, PagesAreDrawnOnGreyWithTheirBackground) {
    ApplicationOptions().Page.Color.NonHighlightedMode_SetColor_BackGnd(0xFFFFFFF0);
    References().AuxInfo.PageMarginMarker_bDraw = false;
    // Margins of whole millimetres: the first page at (25, 50).
    Host->resize(255, 405);
    Panel->Redraw(3);
    ASSERT_EQ(Panel->CalcInfo.PageRectArray[0], TGPRectF(25, 50, 100, 150));
    const QImage Img = PaintedBox();
    EXPECT_EQ(Img.pixel(2, 2), 0xFF808080);
    EXPECT_EQ(Img.pixel(75, 125), 0xFFFFFFF0);
    // The frame inside the page's edge, the shadow 1 mm wide outside it.
    EXPECT_EQ(Img.pixel(75, 50), 0xFF000000);
    EXPECT_EQ(Img.pixel(124, 125), 0xFF000000);
    // The shadow is filled anti-aliased: black within a unit of a channel.
    EXPECT_LE(qGray(Img.pixel(125, 125)), 1);
    EXPECT_LE(qGray(Img.pixel(75, 200)), 1);
    EXPECT_EQ(Img.pixel(126, 125), 0xFF808080);

    // The background picture is made for scale 1 and drawn over each page at every scale.
    Panel->SetTransformInfo_Scale(2);
    EXPECT_EQ(Panel->GetPageSize_Device(true), TGPSizeF(100, 150));
    EXPECT_EQ(Panel->GetPageSize_Device(false), TGPSizeF(200, 300));
    Panel->PageBmp = QImage(100, 150, QImage::Format_ARGB32);
    Panel->PageBmp.fill(0xFF20C040);
    Panel->Redraw(0);
    const QPoint Centre = Panel->ViewRectToDeviceRect(Panel->CalcInfo.PageRectArray[0]).center();
    EXPECT_EQ(PaintedBox().pixel(Centre), 0xFF20C040);
}

TEST_F(ScorePanelTest, OutlinesAreFilledFromPicturesKeptAcrossFramesAndBuffers) {
    References().AuxInfo.PageMarginMarker_bDraw = false;
    Host->resize(255, 405);
    TKtPath Dot;
    Dot.AddEllipse(QRectF(40.3, 60.2, 6, 6));
    OnForeGround = [&] { Panel->GetMemGraphics()->FillPath(KtSolidBrush(0xFF000000u), Dot); };
    Panel->PaintBox->SetOutlineCacheEnabled(true);
    Panel->Redraw(1);
    const TKtOutlineCache *Cache = Panel->PaintBox->GetOutlineCache();
    ASSERT_NE(Cache, nullptr);
    const size_t Pictures = Cache->Count();
    EXPECT_GE(Pictures, 1u);
    const QPoint DotCentre = Panel->ViewPosToDevicePos(TGPPointF(43.3, 63.2));
    EXPECT_EQ(PaintedBox().pixel(DotCentre), 0xFF000000);
    // A new frame and a new back buffer of another size draw the same outline from the same picture.
    Host->resize(265, 405);
    Panel->Redraw(0);
    EXPECT_EQ(Panel->PaintBox->GetOutlineCache(), Cache);
    EXPECT_EQ(Cache->Count(), Pictures);
    EXPECT_EQ(PaintedBox().pixel(Panel->ViewPosToDevicePos(TGPPointF(43.3, 63.2))), 0xFF000000);
}

TEST_F(ScorePanelTest, SelectionIsInvertedOnceFromTheOwnersRectangles) {
    References().AuxInfo.PageMarginMarker_bDraw = false;
    TrecVek4RectAtPage A, B;
    A.Initialize(0, QRectF(10, 10, 40, 10));
    // The next line: its widened rectangle overlaps A's.
    B.Initialize(0, QRectF(10, 22, 40, 10));
    Selection = {A, B};
    Panel->Redraw(3);
    const QImage Img = PaintedBox();
    const TGPRectF P = Panel->CalcInfo.PageRectArray[0];
    auto At = [&](qreal X, qreal Y) { return Img.pixel(int(P.x() + X), int(P.y() + Y)); };
    EXPECT_EQ(At(30, 15), 0xFF000000);
    EXPECT_EQ(At(30, 21), 0xFF000000); // where the widened rectangles overlap
    EXPECT_EQ(At(30, 27), 0xFF000000);
    EXPECT_EQ(At(30, 40), 0xFFFFFFFF);

    // Hit tests look at the first rectangle only.
    const QRect First = Panel->GetSelectionRect();
    EXPECT_EQ(First, Panel->PageRectToDeviceRect(A));
    EXPECT_TRUE(Panel->PtInSelection(First.center()));
    EXPECT_FALSE(Panel->PtInSelection(Panel->PageRectToDeviceRect(B).center()));
    Panel->FSelectionRectArray.clear();
    EXPECT_TRUE(Panel->GetSelectionRect().isEmpty());
    EXPECT_FALSE(Panel->PtInSelection(First.center()));
}

TEST_F(ScorePanelTest, PageFrameForPageModeIgnoresPagesOutsideTheArray) {
    Panel->Redraw(2);
    QStringList Calls;
    Panel->GetMemGraphics()->SetRecorder(&Calls);
    Panel->DrawPageFrameForPageMode(2);
    Panel->DrawPageFrameForPageMode(-1);
    EXPECT_TRUE(Calls.isEmpty());
    Panel->DrawPageFrameForPageMode(1);
    ASSERT_EQ(Calls.size(), 1);
    EXPECT_TRUE(Calls[0].startsWith("DrawPath #800000FF w=2.000")) << Calls[0].toStdString();
    Panel->GetMemGraphics()->SetRecorder(nullptr);
}

// ---------------------------------------------------------------------------------------------
// Caret

TEST_F(ScorePanelTest, CaretBlinksFromStateOverTheCopy) {
    Panel->Redraw(1);
    const TGPRectF P = Panel->CalcInfo.PageRectArray[0];
    TrecVek4CaretPos_PtAndSize Caret;
    Caret.PtLT = TrecVek4PagePos::Create(0, QPointF(30, 40));
    Caret.Height = 8;
    Panel->SetCaretPos_PtAndSize(Caret);
    EXPECT_FALSE(Panel->CaretIsShowing());
    EXPECT_EQ(Panel->GetCaretRect_Device(), QRect(int(P.x()) + 30 - 1, int(P.y()) + 40, 2, 8));

    Panel->SetShowCaret(true);
    EXPECT_TRUE(Panel->CaretIsShowing());
    const QPoint In = Panel->GetCaretRect_Device().center();
    // Painting twice does not take it away: it is drawn from its state.
    EXPECT_EQ(PaintedBox().pixel(In), 0xFF0000FF);
    EXPECT_EQ(PaintedBox().pixel(In), 0xFF0000FF);
    Panel->OnCaretTimer();
    EXPECT_FALSE(Panel->CaretIsShowing());
    EXPECT_NE(PaintedBox().pixel(In), 0xFF0000FF);
    Panel->OnCaretTimer();
    EXPECT_TRUE(Panel->CaretIsShowing());
    // A new frame on screen hides it until the next blink.
    Panel->UpdateScreen();
    EXPECT_FALSE(Panel->CaretIsShowing());

    // Moving the caret while it blinks shows it at once at its new place.
    Caret.PtLT.PosAtPage = QPointF(60, 40);
    Panel->SetCaretPos_PtAndSize(Caret);
    EXPECT_TRUE(Panel->CaretIsShowing());
    EXPECT_EQ(Panel->CaretPt_Device(), QPoint(int(P.x()) + 60, int(P.y()) + 40));
    Panel->SetShowCaret(false);
    EXPECT_FALSE(Panel->CaretIsShowing());
    EXPECT_NE(PaintedBox().pixel(Panel->GetCaretRect_Device().center()), 0xFF0000FF);
}

TEST_F(ScorePanelTest, ScrollToCaretKeepsFiveMillimetres) {
    ZoomToTwoOnThreePages();
    Panel->SetTransformInfo_Location(TGPPointF(0, 100));
    Panel->Redraw(0);
    const TGPRectF V = Panel->GetWorldRect_PaintBox();
    const TGPRectF P = Panel->CalcInfo.PageRectArray[0];
    auto CaretAt = [&](qreal ViewX, qreal ViewY, float Height) {
        TrecVek4CaretPos_PtAndSize C;
        C.PtLT = TrecVek4PagePos::Create(0, QPointF(ViewX - P.x(), ViewY - P.y()));
        C.Height = Height;
        return C;
    };
    struct Case {
        qreal X, Y;
        float Height;
        bool bScroll;
        qreal dx, dy;
    };
    // The caret is two device pixels (1 mm at scale 2) wide.
    const Case Cases[] = {
        {V.left() + 2, V.top() + 50, 6, true, -3, 0},
        {V.left() + 20, V.top() + 50, 6, false, 0, 0},
        {V.left() + 20, V.bottom() - 10, 6, true, 0, 1},
        {V.right() - 5, V.top() + 1, 6, true, 1, -4},
    };
    for (const Case &C : Cases) {
        TGPPointF NewLocation(-1, -1);
        const TGPPointF Old = Panel->GetViewLocation();
        EXPECT_EQ(Panel->_ScrollToCaretVisible_Calc(CaretAt(C.X, C.Y, C.Height), NewLocation), C.bScroll)
            << C.X << "," << C.Y;
        if (!C.bScroll) continue;
        EXPECT_NEAR(NewLocation.x() - Old.x(), C.dx, 1e-3);
        EXPECT_NEAR(NewLocation.y() - Old.y(), C.dy, 1e-3);
    }
    // A caret on no page asks for nothing.
    TrecVek4CaretPos_PtAndSize Lost;
    Lost.PtLT = TrecVek4PagePos::Create(7, QPointF(1, 1));
    TGPPointF NewLocation;
    EXPECT_FALSE(Panel->_ScrollToCaretVisible_Calc(Lost, NewLocation));
}

TEST_F(ScorePanelTest, PlayingNoteIsFollowedDownThePages) {
    // At scale 4 the view is less tall than a page.
    Panel->SetTransformInfo_Scale(4);
    Panel->Redraw(3);
    ASSERT_EQ(Panel->CalcInfo.MinTotalSize_World.height(), 470);
    const TGPRectF P2 = Panel->CalcInfo.PageRectArray[2];
    const float ViewHeight = float(Panel->GetWorldRect_PaintBox().height());
    const float Step = 470 / 5000.0f; // the view lands on a bar position
    // Far below the view: it comes to the view's top; across it is visible already.
    Panel->ScrollToVisibleWhenPlay(TrecVek4PagePos::Create(2, QPointF(20, 10)),
                                   TrecVek4PagePos::Create(2, QPointF(24, 10)), 120);
    EXPECT_NEAR(Panel->GetViewLocation().y(), P2.y() + 10, Step);
    EXPECT_EQ(Panel->GetViewLocation().x(), 0);
    // Late on the page: no further down than the last line's bottom and two digit heights at the view's
    // bottom.
    Panel->SetTransformInfo_Location(TGPPointF(0, 0));
    const TrecVek4PagePos Late = TrecVek4PagePos::Create(2, QPointF(20, 130));
    Panel->ScrollToVisibleWhenPlay(Late, Late, 120);
    EXPECT_NEAR(Panel->GetViewLocation().y(), P2.y() + 120 + DigitCoefToHeight(2) - ViewHeight, Step);
}

// ---------------------------------------------------------------------------------------------
// Keys and input method

TEST_F(ScorePanelTest, KeysPassTheKeyFilterToTheOwner) {
    auto Press = [&](int AKey, Qt::KeyboardModifiers AMods, bool bRepeat, const QString &AText = QString()) {
        Events.clear();
        QKeyEvent E(QEvent::KeyPress, AKey, AMods, 0, 0, 0, AText, bRepeat);
        E.setAccepted(false);
        QCoreApplication::sendEvent(Panel.get(), &E);
        return E.isAccepted();
    };
    EXPECT_TRUE(Press(Qt::Key_A, Qt::ShiftModifier, false, "A"));
    ASSERT_EQ(Types(), std::vector<TVek4ScorePanelEventType>{spetKeyDown});
    EXPECT_EQ(Events[0].KeyDown_Key, 'A');
    EXPECT_EQ(Events[0].KeyDown_Shift, (TShiftState{ssShift}));
    EXPECT_EQ(Events[0].KeyDown_Text, "A");
    // Auto-repeat is swallowed except for the arrows.
    EXPECT_TRUE(Press(Qt::Key_A, Qt::NoModifier, true));
    EXPECT_TRUE(Events.empty());
    Press(Qt::Key_Left, Qt::NoModifier, true);
    ASSERT_EQ(Events.size(), 1u);
    EXPECT_EQ(Events[0].KeyDown_Key, VK_LEFT);
    // The keypad with NumLock off gives its digits.
    Press(Qt::Key_End, Qt::KeypadModifier, false);
    ASSERT_EQ(Events.size(), 1u);
    EXPECT_EQ(Events[0].KeyDown_Key, VK_NUMPAD1);
    // Tab stays with the view.
    Press(Qt::Key_Tab, Qt::NoModifier, false);
    ASSERT_EQ(Events.size(), 1u);
    EXPECT_EQ(Events[0].KeyDown_Key, VK_TAB);

    Events.clear();
    QKeyEvent Up(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier);
    QCoreApplication::sendEvent(Panel.get(), &Up);
    ASSERT_EQ(Types(), std::vector<TVek4ScorePanelEventType>{spetKeyUp});
    EXPECT_EQ(Events[0].KeyUp_Key, 'A');
}

TEST_F(ScorePanelTest, InputMethodModeFromTheOptions) {
    struct Case {
        int32_t Value;
        bool bStartOn;
        bool bOn;
        TImeMode Mode;
    };
    const Case Cases[] = {{5, false, true, imOpen},      {2, true, false, imClose},
                          {3, true, false, imAlpha},     {4, true, false, imDisable},
                          {6, true, false, imSAlpha},    {1, true, true, imDontCare},
                          {1, false, false, imDontCare}, {9, true, true, imDontCare}};
    for (const Case &C : Cases) {
        Panel->SetMyImeMode(imDontCare);
        Panel->setAttribute(Qt::WA_InputMethodEnabled, C.bStartOn);
        ApplicationOptions().ImeModeWhenStartup.Value = C.Value;
        Panel->MySetImeMode();
        EXPECT_EQ(Panel->testAttribute(Qt::WA_InputMethodEnabled), C.bOn) << C.Value;
        EXPECT_EQ(Panel->GetMyImeMode(), C.Mode) << C.Value;
    }
}
