/*
 * Shows a score's pages in a scrollable, zoomable widget and sends input and drawing stages to one
 * event handler, which is asked to draw the foreground. Redraw runs the whole path: GetCalcInfo
 * lays out pages and bars from the panel size and the world transform, UpdateHMIFromCalcInfo moves
 * the child widgets, Draw fills the back buffer and UpdateScreen shows it. CalcInfo holds the
 * layout that page conversions, scrolling and selection read, so it must be current before they
 * are used. The caret and the drag feedback are painted over the copied buffer and do not enter
 * it.
 */
#include "Vek4.Component.ScorePanel.h"

#include "MyUtils.FineTimer.h"
#include "MyUtils.GDIPlus.Common.h"
#include "MyUtils.GDIPlus.Drawing.h"
#include "MyUtils.GDIPlus.Path.h"
#include "MyUtils.GDIPlus.Surface.h"
#include "MyUtils.GDIPlus.Transform.h"
#include "MyUtils.Range.h"
#include "MyUtils.VCL.h"
#include "Vek4.Basic.ApplicationOptions.h"
#include "Vek4.Basic.DocOptions.h"
#include "Vek4.PCKeyboard.h"

#include <QEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLayout>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QResizeEvent>
#include <QStyle>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// Colours are ARGB with the alpha in the top byte: 0xFF is opaque, and Color_SetAlpha is given 128
// for half transparency.
constexpr TGPColor ColorGrey = 0xFF808080;
constexpr TGPColor ColorBlack = 0xFF000000;
constexpr TGPColor ColorBlue = 0xFF0000FF;
// Length of the marks that continue the layout rectangle's edges beyond its corners, mm.
constexpr float MarginMarkLength = 5;
// A drag starts once the pointer is this many pixels away from the press on either axis.
constexpr int32_t DragThreshold = 3;
// Milliseconds of half a cycle: the caret is on for 400 and off for 400.
constexpr int CaretBlinkInterval = 400;
// Margin kept between the caret and the paint box's edges when scrolling to it, mm.
constexpr float CaretScrollMargin = 5;

// One flag for all panels. Until it is set, resizeEvent leaves the drawing to the first paint.
bool bMainFormActivated = false;

// Rounds to the nearest integer and, in the default rounding mode, takes halves to the even one:
// 62.5 gives 62 and 63.5 gives 64.
int32_t RoundToInt(double V) {
    return int32_t(std::nearbyint(V));
}

bool IsFinite(TGPPointF P) {
    return std::isfinite(P.x()) && std::isfinite(P.y());
}

} // namespace

bool ScorePanel_GetMainFormActivated() {
    return bMainFormActivated;
}
void ScorePanel_SetMainFormActivated(bool AValue) {
    bMainFormActivated = AValue;
}

// ---------------------------------------------------------------------------------------------

void TrecVek4GraphicsTransformInfo::ZoomAtCenter(TGPPointF ACenterPt, float ANewScale) {
    // Location is the world point at the view's corner, so a point's distance from it times the
    // scale is its place on screen. Shrinking that distance by the ratio of the scales keeps
    // ACenterPt still. Going from scale 1 to 2 with centre 100 and location 20, F is 0.5 and the
    // location becomes 60: (100 - 20) * 1 equals (100 - 60) * 2. ANewScale must not be zero, which
    // SetTransformInfo_ZoomAtCenterPt checks before calling.
    const float F = Scale / ANewScale;
    Location.setX(ACenterPt.x() - (ACenterPt.x() - Location.x()) * F);
    Location.setY(ACenterPt.y() - (ACenterPt.y() - Location.y()) * F);
    Scale = ANewScale;
}

// ---------------------------------------------------------------------------------------------

TKtScrollBar::TKtScrollBar(Qt::Orientation AOrientation, QWidget *AParent)
    : QScrollBar(AOrientation, AParent) {
    // A click on a bar must not take the keyboard away from the view.
    setFocusPolicy(Qt::NoFocus);
    connect(this, &QAbstractSlider::actionTriggered, this, [this](int AAction) { ActionTriggered(AAction); });
    UpdateRange();
}

void TKtScrollBar::SetMin(int32_t AValue) {
    FMin = AValue;
    UpdateRange();
}
void TKtScrollBar::SetMax(int32_t AValue) {
    FMax = AValue;
    UpdateRange();
}
void TKtScrollBar::SetPageSize(int32_t AValue) {
    FPageSize = std::max(0, AValue);
    UpdateRange();
}
// setValue does not emit actionTriggered, so a position set by code does not come back through
// OnScroll.
void TKtScrollBar::SetPosition(int32_t AValue) {
    setValue(AValue);
}
void TKtScrollBar::SetSmallChange(int32_t AValue) {
    FSmallChange = AValue;
    UpdateRange();
}

// Setting a step repaints the bar even when the step stays the same, and the view sets them on every
// frame; only changes are passed on.
void TKtScrollBar::UpdateRange() {
    // The last position is the one where the thumb's end reaches Max: with Min 0, Max 5000 and a
    // page of 1000 it is 4001. A page that covers the whole range leaves FMin as the single
    // position.
    setRange(FMin, std::max(FMin, FMax - FPageSize + 1));
    if (pageStep() != FPageSize) setPageStep(FPageSize);
    if (singleStep() != FSmallChange) setSingleStep(FSmallChange);
}

// Translates the toolkit's slider action into a scroll code and lets OnScroll replace the
// position. Pos starts as the position the toolkit proposes and is passed by reference, so the
// handler's clamped value is where the bar ends up.
void TKtScrollBar::ActionTriggered(int AAction) {
    TScrollCode Code;
    switch (AAction) {
    case QAbstractSlider::SliderSingleStepSub:
        Code = scLineUp;
        break;
    case QAbstractSlider::SliderSingleStepAdd:
        Code = scLineDown;
        break;
    case QAbstractSlider::SliderPageStepSub:
        Code = scPageUp;
        break;
    case QAbstractSlider::SliderPageStepAdd:
        Code = scPageDown;
        break;
    case QAbstractSlider::SliderMove:
        Code = scTrack;
        break;
    case QAbstractSlider::SliderToMinimum:
        Code = scTop;
        break;
    case QAbstractSlider::SliderToMaximum:
        Code = scBottom;
        break;
    default:
        return;
    }
    int32_t Pos = sliderPosition();
    if (OnScroll) OnScroll(this, Code, Pos);
    // The toolkit takes the slider position as the bar's new value once this signal returns.
    setSliderPosition(Pos);
}

// ---------------------------------------------------------------------------------------------
// Construction

TKtScorePanel::TKtScorePanel(QWidget *AOwner, TScorePanelEventHandler AScorePanelEventHandler)
    : QWidget(AOwner), FScorePanelEvent(std::move(AScorePanelEventHandler)) {
    setObjectName(QStringLiteral("ScorePanel"));
    // The view fills its owner: through the owner's layout when it has one, else by following its size.
    if (AOwner) {
        if (AOwner->layout())
            AOwner->layout()->addWidget(this);
        else {
            setGeometry(AOwner->rect());
            // From now on eventFilter copies the owner's size whenever the owner is resized.
            AOwner->installEventFilter(this);
        }
    }
    // Arrows and Tab belong to the view.
    setFocusPolicy(Qt::StrongFocus);

    // Bar positions are shares of the pages' whole extent, 5000 units for all of it, not pixels or
    // millimetres; GetCalcInfo and ScrollBarScroll convert by means of Max. The line step of 125
    // set here lasts until SetTransformInfo adapts it to the scale.
    const int32_t ScrollMax = 5000;
    sbHorz = new TKtScrollBar(Qt::Horizontal, this);
    sbHorz->setObjectName(QStringLiteral("ScrollBar_Horz"));
    sbHorz->SetMax(ScrollMax);
    sbHorz->SetMin(0);
    sbHorz->SetPageSize(0);
    sbHorz->SetSmallChange(ScrollMax / 40);
    sbHorz->SetLargeChange((ScrollMax / 40) * 5);
    sbHorz->SetPosition(0);
    sbHorz->setCursor(Qt::ArrowCursor);
    sbHorz->OnScroll = [this](TKtScrollBar *Sender, TScrollCode Code, int32_t &Pos) {
        ScrollBarScroll(Sender, Code, Pos);
    };
    sbVert = new TKtScrollBar(Qt::Vertical, this);
    sbVert->setObjectName(QStringLiteral("ScrollBar_Vert"));
    sbVert->SetMax(sbHorz->Max());
    sbVert->SetMin(sbHorz->Min());
    sbVert->SetPageSize(sbHorz->PageSize());
    sbVert->SetSmallChange(sbHorz->SmallChange());
    sbVert->SetLargeChange(sbHorz->LargeChange());
    sbVert->SetPosition(sbHorz->Position());
    sbVert->setCursor(Qt::ArrowCursor);
    // Both bars share one handler, and ScrollBarScroll tells them apart by Sender.
    sbVert->OnScroll = sbHorz->OnScroll;
    // The thickness is set even though the bars start hidden, because GetCalcInfo reads it from
    // sbHorz->height() before it decides whether they are shown.
    const int32_t BarExtent = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, sbHorz);
    sbHorz->setGeometry(0, 0, 0, BarExtent);
    sbVert->setGeometry(0, 0, BarExtent, 0);
    sbHorz->hide();
    sbVert->hide();

    PaintBox = new TKtGDIPlusPaintBox(this);
    PaintBox->setObjectName(QStringLiteral("GDIPlusPaintBox"));
    // The view repaints the same outlines on every key: it draws them from kept pictures.
    PaintBox->SetOutlineCacheEnabled(true);
    PaintBox->setGeometry(rect());
    PaintBox->OnPaint = [this] { PaintBoxPaint(); };
    PaintBox->OnPaintOver = [this](QPainter &P) { PaintBoxPaintOver(P); };
    PaintBox->OnMouseDown = [this](TMouseButton B, TShiftState S, int32_t X, int32_t Y) {
        PaintBoxMouseDown(B, S, X, Y);
    };
    PaintBox->OnMouseMove = [this](TShiftState S, int32_t X, int32_t Y) { PaintBoxMouseMove(S, X, Y); };
    PaintBox->OnMouseUp = [this](TMouseButton B, TShiftState S, int32_t X, int32_t Y) {
        PaintBoxMouseUp(B, S, X, Y);
    };
    PaintBox->OnDblClick = [this] { PaintBoxDblClick(); };

    // Comes after the paint box, since GetMemGraphics returns null without one.
    FDestGraphicsScope = std::make_unique<TVek4DestGraphicsScope>(GetMemGraphics(), true);
}

TKtScorePanel::~TKtScorePanel() {
    // The timer's callback uses the panel, so the timer goes first.
    Timer_Caret.reset();
    // The measuring surface lives in the paint box, which goes with the widget's children.
    FDestGraphicsScope.reset();
}

// Asks for a buffer of the panel's size rather than the paint box's, so a scroll bar coming or
// going does not change the size asked for. A newly made buffer is marked as not drawn, which
// makes PaintBoxPaint draw it if Draw has not done so by then.
void TKtScorePanel::EnsureBackBuffer() {
    if (!PaintBox || !PaintBox->CreateMemBitmap(size())) return;
    // A new surface: it replaces the old one as the measuring surface.
    FDestGraphicsScope.reset();
    // Assignment alone would build the new scope before destroying the old one; the reset above
    // keeps the two from overlapping.
    FDestGraphicsScope = std::make_unique<TVek4DestGraphicsScope>(GetMemGraphics());
    FBackBufferValid = false;
}

void TKtScorePanel::SetDpi(qreal ADpiX, qreal ADpiY) {
    if (PaintBox) PaintBox->SetDpi(ADpiX, ADpiY);
}

// Events are dropped when no handler was given; the view still draws its own background then.
void TKtScorePanel::DoEvent(TrecVek4ScorePanelEventInfo &AInfo) {
    if (FScorePanelEvent) FScorePanelEvent(*this, AInfo);
}

void TKtScorePanel::DoEvent(TVek4ScorePanelEventType AType) {
    TrecVek4ScorePanelEventInfo Info;
    Info.aType = AType;
    DoEvent(Info);
}

// ---------------------------------------------------------------------------------------------
// Drawing and screen

TKtGraphics *TKtScorePanel::GetMemGraphics() const {
    return PaintBox ? PaintBox->MemBitmapGraphics() : nullptr;
}

QPainter *TKtScorePanel::GetMemCanvas() const {
    return PaintBox ? PaintBox->MemBitmapCanvas() : nullptr;
}

// The clip is the paint box's area in world units. DrawPages reads it back to pass over pages that
// are out of sight.
void TKtScorePanel::GetViewPortRectAndSetClip() {
    if (TKtGraphics *g = GetMemGraphics()) g->SetClip(GetWorldRect_PaintBox());
}

// The caret counts as hidden once a new picture goes to the screen; a running caret timer shows it
// again at its next tick.
void TKtScorePanel::UpdateScreen() {
    if (PaintBox) PaintBox->UpdateToScreen();
    FCaretIsShowing = false;
}

// The full refresh after a change of size, scale or page count; a count of 0 or less keeps the
// current one. The layout comes first because Draw places the pages by CalcInfo.PageRectArray.
void TKtScorePanel::Redraw(int32_t APagesCount) {
    if (APagesCount > 0) CalcInfo.PageCount = APagesCount;
    GetCalcInfoAndUpdateHMI();
    Draw();
    UpdateScreen();
}

// Fills the back buffer from back to front, with the handler painting its layers as the matching
// events arrive. It relies on the current CalcInfo and does not lay out again, and it leaves
// showing the result to UpdateScreen or to the paint in progress.
void TKtScorePanel::Draw() {
    if (!PaintBox) return;
    // Must come first, since it may replace the surface on which the clip is set next.
    EnsureBackBuffer();
    TKtFineTimer::Pause_Enter(0, QStringLiteral("Enter-ScorePanel.Draw"));
    GetViewPortRectAndSetClip();
    DoEvent(spetBeforeDraw);
    DrawBackGround();
    TKtFineTimer::Pause(0, QStringLiteral("DrawBackGround"));
    // The highlight lies behind the symbols.
    DoEvent(spetRequestDrawHighlight);
    DoEvent(spetRequestDrawForeGround);
    TKtFineTimer::Pause(0, QStringLiteral("DrawForeGround"));
    // Follows the symbols because the selection inverts the pixels that are already there.
    DrawSelection();
    const TrecVek4References_AuxInfo &Aux = References().AuxInfo;
    if (Aux.SymbolAttachIndicator_bDraw) DoEvent(spetRequestDrawHighlightSymbolIndicator);
    if (Aux.AWCeofLockedMarker_bDraw) DoEvent(spetRequestDrawAWCoefLockedIndicator);
    if (Aux.bShowReturn) DoEvent(spetRequestDrawPageBreakMarker);
    TKtFineTimer::Pause_Exit(0, QStringLiteral("Exit-ScorePanel.Draw"));
    DoEvent(spetRequestDrawWithinSymbolEditStatusIndicator);
    DoEvent(spetRequestDrawPlayingNote);
    // Set last: until the whole sequence has run, a paint still treats the buffer as undrawn.
    FBackBufferValid = true;
}

void TKtScorePanel::DrawBackGround() {
    DrawPages();
    if (References().AuxInfo.bShowGrid) DrawGrid();
}

void TKtScorePanel::DrawPages() {
    TKtGraphics *g = GetMemGraphics();
    if (!g) return;
    g->Clear(ColorGrey);
    const TrecVek4DocOptionsParam_Paper &Paper = DocOptions().Param_Paper;
    const TrecVek4ApplicationOptions_Page_Color &Colors = ApplicationOptions().Page.Color;
    const TGPColor BackColor = Colors.GetColor_BackGnd();
    const bool bGradient = References().bHighlightedMode && Colors.HighlightedMode_GetBackGndIsGradientFill();
    const bool bMarginMarker = References().AuxInfo.PageMarginMarker_bDraw;
    // The picture was made at the screen's resolution for a scale of 1: that is its size on the page.
    const TGPSizeF BmpSize_World(PageBmp.width() * 25.4 / g->GetDpiX(),
                                 PageBmp.height() * 25.4 / g->GetDpiY());
    const QPen MarkPen = KtPen(ColorGrey, 0);
    const QBrush ShadowBrush = KtSolidBrush(ColorBlack);
    // Only the pages in sight are drawn: a page is passed over when nothing it draws (paper, picture,
    // shadows, margin marks) comes within a few pixels of the clip.
    const QRect Shown = TKtGDIPlusTransform::WorldToDevice_Rect_VCL(g, g->GetClipBounds()).adjusted(-4, -4, 4, 4);

    for (const TGPRectF &P : CalcInfo.PageRectArray) {
        const TGPRectF L = Paper.GetLayoutRect().translated(P.topLeft());
        // One millimetre more at the right and the bottom covers the two shadow strips drawn
        // further down.
        TGPRectF Reach = P.adjusted(0, 0, 1, 1);
        if (!PageBmp.isNull()) Reach = Reach.united(TGPRectF(P.topLeft(), BmpSize_World));
        if (bMarginMarker)
            Reach = Reach.united(L.adjusted(-MarginMarkLength, -MarginMarkLength, MarginMarkLength, MarginMarkLength));
        if (!TKtGDIPlusTransform::WorldToDevice_Rect_VCL(g, Reach).intersects(Shown)) continue;
        if (bGradient)
            TKtGDIPlusCommon::FillRectWithGradient(g, P, BackColor);
        else
            TKtGDIPlusDrawing::FillRect_WorldUnit(g, P, BackColor);
        if (!PageBmp.isNull()) g->DrawImage(PageBmp, TGPRectF(P.topLeft(), BmpSize_World));

        // The frame is drawn in device pixels without antialiasing, so it stays a sharp line at
        // any zoom. Saving and restoring keeps the changed hint away from later drawing on the
        // same canvas.
        if (QPainter *Canvas = GetMemCanvas()) {
            Canvas->save();
            Canvas->setRenderHint(QPainter::Antialiasing, false);
            TKtMyUtilsVCL::Canvas_DrawRect(Canvas, TKtGDIPlusTransform::WorldToDevice_Rect_VCL(g, P),
                                           Qt::black);
            Canvas->restore();
        }

        // Both strips are 1 mm thick and shifted by 1 mm along the page. The right one starts at
        // top + 1 and keeps the page's height, so it ends at bottom + 1 and closes the corner with
        // the lower one.
        g->FillRectangle(ShadowBrush, TGPRectF(P.right(), P.top() + 1, 1, P.height()));
        g->FillRectangle(ShadowBrush, TGPRectF(P.left() + 1, P.bottom(), P.width(), 1));

        // Two marks leave each corner of the layout rectangle, pointing away from it, so they do
        // not cross the music area.
        if (bMarginMarker) {
            const qreal M = MarginMarkLength;
            g->DrawLine(MarkPen, L.topLeft(), L.topLeft() - QPointF(M, 0));
            g->DrawLine(MarkPen, L.topLeft(), L.topLeft() - QPointF(0, M));
            g->DrawLine(MarkPen, L.topRight(), L.topRight() + QPointF(M, 0));
            g->DrawLine(MarkPen, L.topRight(), L.topRight() - QPointF(0, M));
            g->DrawLine(MarkPen, L.bottomLeft(), L.bottomLeft() - QPointF(M, 0));
            g->DrawLine(MarkPen, L.bottomLeft(), L.bottomLeft() + QPointF(0, M));
            g->DrawLine(MarkPen, L.bottomRight(), L.bottomRight() + QPointF(M, 0));
            g->DrawLine(MarkPen, L.bottomRight(), L.bottomRight() + QPointF(0, M));
            TKtGDIPlusDrawing::DrawRectangle_Dashed_Hair(g, L, Color_SetAlpha(ColorGrey, 128));
        }
    }
    g->Flush();
}

// Pages out of sight are not passed over here; the clip set by Draw limits what is painted.
void TKtScorePanel::DrawGrid() {
    TKtGraphics *g = GetMemGraphics();
    // A millimetre grid, every fourth line darker, half transparent.
    for (const TGPRectF &P : CalcInfo.PageRectArray)
        TKtGDIPlusDrawing::DrawGrid(g, P, 1, 4, true);
}

// The handler first refreshes FSelectionRectArray, and the areas are then inverted in the back
// buffer itself. The selection therefore stays until the next Draw, unlike the caret.
void TKtScorePanel::DrawSelection() {
    DoEvent(spetRequestSelectionRectArray);
    // The rectangles are joined first, so where widened rectangles of neighbouring lines overlap, the
    // overlap is inverted once like the rest.
    QRegion Area;
    for (const TrecVek4RectAtPage &R : FSelectionRectArray) {
        // A rectangle whose page is not in the current layout is passed over, as it has no place
        // on the screen.
        if (R.PageIndex < 0 || size_t(R.PageIndex) >= CalcInfo.PageRectArray.size()) continue;
        // Widened by 2 pixels at the sides and 3 above and below: 100 by 20 pixels become 104 by
        // 26.
        const QRect D = PageRectToDeviceRect(R).adjusted(-2, -3, 2, 3);
        if (!D.isEmpty()) Area += D;
    }
    QPainter *Canvas = GetMemCanvas();
    if (Area.isEmpty() || !Canvas) return;
    Canvas->save();
    Canvas->setRenderHint(QPainter::Antialiasing, false);
    // Difference with white turns each channel v into 255 - v, so black becomes white and 200
    // becomes 55. Inverting a pixel twice would undo it, which is why a region is walked: its
    // rectangles do not overlap.
    Canvas->setCompositionMode(QPainter::CompositionMode_Difference);
    for (const QRect &R : Area)
        Canvas->fillRect(R, Qt::white);
    Canvas->restore();
}

void TKtScorePanel::DrawPageFrameForPageMode(int32_t APageIndex) {
    // An index outside the laid-out pages draws nothing.
    if (APageIndex < 0 || size_t(APageIndex) >= CalcInfo.PageRectArray.size()) return;
    const TKtPathPtr Frame = TKtGDIPlusPath::CreateRect(CalcInfo.PageRectArray[size_t(APageIndex)]);
    TKtGDIPlusPath::PathStroke_Solid(GetMemGraphics(), Frame.get(), Color_SetAlpha(ColorBlue, 128), 2);
}

void TKtScorePanel::UpdatePageBkGndImage() {
    // The picture is made for scale 1 whatever the current zoom, so zooming does not call for a
    // new one; DrawPages turns its pixels back into millimetres. A page 210 mm wide at 96 dpi
    // gives 793.7, rounded to 794 pixels, which are then drawn 210.08 mm wide.
    const TGPSizeF S = GetPageSize_Device(true);
    PageBkImage_Draw(RoundToInt(S.width()), RoundToInt(S.height()), ApplicationOptions().Page, PageBmp);
}

// ---------------------------------------------------------------------------------------------
// Layout

int32_t TKtScorePanel::GetRealColumnCount(int32_t APageCount, float AViewWidth_World) {
    // Zero means as many columns as fit. The added 0.1 accepts a last column of which nine tenths
    // are in view: 400 mm over 210 mm paper gives 1.905 + 0.1 = 2.005, so 2 columns, while 380 mm
    // gives 1.91, so 1. The gaps are left out of this sum. The result is at least 1 and otherwise
    // no more than the page count.
    int32_t Count = References().PageColumnCount;
    if (Count == 0) {
        const float PaperWidth = DocOptions().Param_Paper.Width;
        Count = PaperWidth > 0 ? int32_t(std::floor(AViewWidth_World / PaperWidth + 0.1f)) : 1;
    }
    Count = std::max(Count, 1);
    return std::max(1, std::min(Count, APageCount));
}

TGPSizeF TKtScorePanel::GetMinTotalSize(int32_t APageCount, float AViewWidth_World,
                                        int32_t &APageColumnCount) {
    if (APageCount < 1) {
        // GetCalcInfo divides by the column count, but inside its loop over the pages, which does
        // not run when there are none.
        APageColumnCount = 0;
        return TGPSizeF(0, 0);
    }
    const TrecVek4DocOptionsParam_Paper &Paper = DocOptions().Param_Paper;
    const TrecVek4References &Refs = References();
    const int32_t C = GetRealColumnCount(APageCount, AViewWidth_World);
    // Rounds up: 5 pages in 2 columns need (5 - 1) / 2 + 1 = 3 rows.
    const int32_t R = (APageCount - 1) / C + 1;
    APageColumnCount = C;
    // Gaps lie before, between and after the pages, hence one more than the columns or rows: 2
    // columns of 210 with gaps of 5 take 420 + 15 = 435.
    return TGPSizeF(C * Paper.Width + (C + 1) * Refs.PageGapX, R * Paper.Height + (R + 1) * Refs.PageGapY);
}

// Decides both bars together, because each takes room from the other axis. Take pages of 200 by
// 300 and a bar of 5. A view of 210 by 290 gets the vertical bar alone. One of 203 by 290 gets
// both, since the vertical bar leaves 198 of the width. One of 190 by 303 gets both too, since the
// horizontal bar leaves 298 of the height.
void TKtScorePanel::GetScrollBarVisible(TGPSizeF V, TGPSizeF T, float AScrollBarHeight, bool &bHorz,
                                        bool &bVert) {
    const float h = AScrollBarHeight;
    if (V.width() >= T.width() + h) {
        bHorz = false;
        bVert = V.height() < T.height();
    } else if (V.width() >= T.width()) {
        bHorz = bVert = V.height() < T.height();
    } else {
        bHorz = true;
        bVert = V.height() - h < T.height();
    }
}

// Computes the layout for the current scale in an order where later steps use earlier results:
// total size, visible bars, paint box, bar states, location, page rectangles. It moves no widget,
// but it does set the transform's location, so each layout raises spetTransformChanged.
void TKtScorePanel::GetCalcInfo() {
    TKtGraphics *g = GetMemGraphics();
    if (!PaintBox || !g) return;
    TrecCalcInfo_ScrollBarAndPaintBox &C = CalcInfo;
    C.HorzScrollBarHeight_Pixel = sbHorz->height();
    C.ViewSize_Pixel = size();

    // The columns are chosen from the whole panel's width, because the bars depend on the total
    // size and are not known yet.
    const TGPSizeF ClientWorld = TKtGDIPlusTransform::DeviceToWorld_Size(g, TGPSizeF(C.ViewSize_Pixel));
    C.MinTotalSize_World = GetMinTotalSize(C.PageCount, float(ClientWorld.width()), C.PageColumnCount);

    C.HorzScrollBarHeight_World =
        TKtGDIPlusTransform::DeviceToWorld_Width(g, float(C.HorzScrollBarHeight_Pixel));
    C.ViewLocation_World = GetViewLocation_World();
    C.ViewSize_World = GetViewSize_World();

    const TGPSizeF &T = C.MinTotalSize_World;
    GetScrollBarVisible(C.ViewSize_World, T, C.HorzScrollBarHeight_World, C.bScrollBarVisible_Horz,
                        C.bScrollBarVisible_Vert);

    // One thickness serves both bars. A panel smaller than a bar gives an empty paint box, not one
    // of negative size.
    const int32_t Bar = C.HorzScrollBarHeight_Pixel;
    C.PaintBoxSize_Pixel =
        QSize(std::max(0, C.ViewSize_Pixel.width() - (C.bScrollBarVisible_Vert ? Bar : 0)),
              std::max(0, C.ViewSize_Pixel.height() - (C.bScrollBarVisible_Horz ? Bar : 0)));
    C.PaintBoxSize_World = TKtGDIPlusTransform::DeviceToWorld_Size(g, TGPSizeF(C.PaintBoxSize_Pixel));

    // Thumb and position of a visible bar, in the bar's units of Max per total extent.
    auto BarState = [](const TKtScrollBar *B, float AExtent, float ATotal, float ALocation,
                       int32_t &APageSize, int32_t &APosition) {
        // With Max 5000, 100 mm in sight out of 500 mm give a thumb of 1000, and a location of 50
        // mm gives position 500. The position stops at 5000 - 1000 + 1 = 4001, the same end that
        // TKtScrollBar::UpdateRange sets.
        APageSize = std::clamp(RoundToInt(float(B->Max()) * AExtent / ATotal), B->Min(), B->Max());
        APosition = std::clamp(RoundToInt(float(B->Max()) * ALocation / ATotal), B->Min(),
                               std::max(B->Min(), B->Max() - APageSize + 1));
    };
    // An axis without a bar shows its whole extent, so its location goes back to 0.
    TGPPointF NewLocation(0, 0);
    if (C.bScrollBarVisible_Horz) {
        BarState(sbHorz, float(C.PaintBoxSize_World.width()), float(T.width()),
                 float(C.ViewLocation_World.x()), C.ScrollBarPageSize_Horz, C.ScrollBarPosition_Horz);
        // The location is read back from the rounded and clamped position, so view and bar agree.
        // Over 500 mm it moves in steps of 500 / 5000 = 0.1 mm. This also pulls the view back when
        // its old location lies beyond the end of the pages.
        NewLocation.setX(float(C.ScrollBarPosition_Horz) * float(T.width()) / float(sbHorz->Max()));
    }
    if (C.bScrollBarVisible_Vert) {
        BarState(sbVert, float(C.PaintBoxSize_World.height()), float(T.height()),
                 float(C.ViewLocation_World.y()), C.ScrollBarPageSize_Vert, C.ScrollBarPosition_Vert);
        NewLocation.setY(float(C.ScrollBarPosition_Vert) * float(T.height()) / float(sbVert->Max()));
    }
    // Just the location changes here, so the world sizes computed above, which depend on the
    // scale, stay valid.
    SetTransformInfo_Location(NewLocation);

    // Pages smaller than the paint box are centred in it.
    const TrecVek4References &Refs = References();
    const TrecVek4DocOptionsParam_Paper &Paper = DocOptions().Param_Paper;
    // ATotal already holds the outer gaps, so AGap is added to half the spare room. For 500 in
    // view, two pages of 210 and gaps of 5, the margin is (500 - 435) / 2 + 5 = 37.5, and the same
    // is left on the far side.
    auto Margin = [](float AExtent, float ATotal, float AGap) {
        return AExtent > ATotal ? (AExtent - ATotal) / 2 + AGap : AGap;
    };
    const float MarginX = Margin(float(C.PaintBoxSize_World.width()), float(T.width()), Refs.PageGapX);
    const float MarginY = Margin(float(C.PaintBoxSize_World.height()), float(T.height()), Refs.PageGapY);
    C.PageRectArray.assign(size_t(std::max(0, C.PageCount)), TGPRectF());
    for (int32_t i = 0; i < C.PageCount; ++i) {
        // Pages fill the rows from left to right: with 2 columns, page 3 counted from 0 is in
        // column 1 of row 1.
        const int32_t Column = i % C.PageColumnCount, Row = i / C.PageColumnCount;
        C.PageRectArray[size_t(i)] =
            TGPRectF(Column * (Refs.PageGapX + Paper.Width) + MarginX,
                     Row * (Refs.PageGapY + Paper.Height) + MarginY, Paper.Width, Paper.Height);
    }
}

// Applies the finished layout to the child widgets and computes nothing, so GetCalcInfo has to run
// before it.
void TKtScorePanel::UpdateHMIFromCalcInfo() {
    if (!PaintBox) return;
    const TrecCalcInfo_ScrollBarAndPaintBox &C = CalcInfo;
    const QSize PB = C.PaintBoxSize_Pixel;
    const int32_t Bar = C.HorzScrollBarHeight_Pixel;
    PaintBox->setGeometry(0, 0, PB.width(), PB.height());
    if (C.bScrollBarVisible_Horz) {
        sbHorz->setGeometry(0, PB.height(), PB.width(), Bar);
        // The page size goes first because it sets the bar's last position, and the toolkit cuts
        // values to the range. When the page shrinks from 3000 to 1000, a position of 4000 set too
        // early would be cut to 2001.
        sbHorz->SetPageSize(C.ScrollBarPageSize_Horz);
        sbHorz->SetPosition(C.ScrollBarPosition_Horz);
        sbHorz->show();
    } else
        sbHorz->hide();
    if (C.bScrollBarVisible_Vert) {
        sbVert->setGeometry(PB.width(), 0, Bar, PB.height());
        sbVert->SetPageSize(C.ScrollBarPageSize_Vert);
        sbVert->SetPosition(C.ScrollBarPosition_Vert);
        sbVert->show();
    } else
        sbVert->hide();
    // The corner between the bars; the paint box and the bars paint themselves, and a repaint of the
    // whole panel would repaint the bars and everything behind them on every frame.
    update(PB.width(), PB.height(), Bar, Bar);
}

void TKtScorePanel::GetCalcInfoAndUpdateHMI() {
    GetCalcInfo();
    UpdateHMIFromCalcInfo();
}

// ---------------------------------------------------------------------------------------------
// Transform and zoom

TrecVek4GraphicsTransformInfo TKtScorePanel::GetTransformInfo() const {
    // The transform kept by the graphics surface is the one that counts. Location is its offset
    // negated, so an offset of -30 means that world x 30 lies at the left edge. One scale is
    // enough, since SetTransformInfo sets both axes alike.
    TrecVek4GraphicsTransformInfo Info;
    float Sx = 1, Sy = 1, Ox = 0, Oy = 0;
    TKtGDIPlusTransform::GetWorldTransformInfo(GetMemGraphics(), Sx, Sy, Ox, Oy);
    Info.Location = TGPPointF(-Ox, -Oy);
    Info.Scale = Sx;
    return Info;
}

// The transform setters below all end here. A bad scale or location is replaced by the current
// one, each on its own, and the event carries the values that were really set. Nothing is redrawn
// here, so a Draw or Redraw has to follow.
void TKtScorePanel::SetTransformInfo(const TrecVek4GraphicsTransformInfo &Value) {
    TKtGraphics *g = GetMemGraphics();
    if (!g) return;
    // A zero, negative or undefined scale or location would make every conversion meaningless.
    TrecVek4GraphicsTransformInfo V = Value;
    const TrecVek4GraphicsTransformInfo Old = GetTransformInfo();
    if (!(std::isfinite(V.Scale) && V.Scale > 0)) V.Scale = Old.Scale;
    if (!IsFinite(V.Location)) V.Location = Old.Location;
    TKtGDIPlusTransform::SetWorldTransform(g, V.Scale, V.Scale, float(-V.Location.x()),
                                           float(-V.Location.y()));
    CalcInfo.ViewLocation_World = V.Location;
    UpdateScrollBarLineStep(V.Scale);
    TrecVek4ScorePanelEventInfo Info;
    Info.aType = spetTransformChanged;
    Info.TransformChanged_NewTransform = V;
    DoEvent(Info);
}

// A bar position is a share of the pages' extent in millimetres, so the step is divided by the
// scale to scroll about the same number of pixels at any zoom: 5000 / 40 = 125 at scale 1, 250 at
// 0.5 and 25 at 5.
void TKtScorePanel::UpdateScrollBarLineStep(float AScale) {
    for (TKtScrollBar *B : {sbHorz, sbVert})
        B->SetSmallChange(RoundToInt(float(B->Max()) / 40 / AScale));
}

void TKtScorePanel::SetTransformInfo_Location(TGPPointF P) {
    TrecVek4GraphicsTransformInfo Info = GetTransformInfo();
    Info.Location = P;
    SetTransformInfo(Info);
}
void TKtScorePanel::SetTransformInfo_Location_X(float X) {
    TrecVek4GraphicsTransformInfo Info = GetTransformInfo();
    Info.Location.setX(X);
    SetTransformInfo(Info);
}
void TKtScorePanel::SetTransformInfo_Location_Y(float Y) {
    TrecVek4GraphicsTransformInfo Info = GetTransformInfo();
    Info.Location.setY(Y);
    SetTransformInfo(Info);
}
void TKtScorePanel::SetTransformInfo_Scale(float S) {
    TrecVek4GraphicsTransformInfo Info = GetTransformInfo();
    Info.Scale = S;
    SetTransformInfo(Info);
}

// Puts the page position in the middle of the panel: for a target at 300 and a view 200 wide, the
// location is 200. It uses the page rectangles of the last layout, and the next layout limits the
// location to the bars' range.
void TKtScorePanel::SetTransformInfo_Location_CenterPt(const TrecVek4PagePos &APagePos) {
    const TGPSizeF Half = GetViewSize_World() / 2;
    SetTransformInfo_Location(PagePosToViewPos(APagePos) - TGPPointF(Half.width(), Half.height()));
}

void TKtScorePanel::SetTransformInfo_ZoomAtCenterPt(TGPPointF ACenterPt, float NewScale) {
    // Checked before the call because ZoomAtCenter divides by the new scale.
    if (!(std::isfinite(NewScale) && NewScale > 0)) return;
    TrecVek4GraphicsTransformInfo Info = GetTransformInfo();
    Info.ZoomAtCenter(ACenterPt, NewScale);
    SetTransformInfo(Info);
}

void TKtScorePanel::SetTransformInfo_ZoomAtCenterPt2(TGPPointF ACenterPt, bool bOut) {
    const float Scale = GetViewScale();
    // The step is a factor, so zooming in and out again returns to about the same scale unless a
    // limit cut one of the steps. The limits are applied here and not in SetTransformInfo, so a
    // scale set directly may lie outside them.
    const float NewScale = bOut ? Scale / ViewScaleStep : Scale * ViewScaleStep;
    SetTransformInfo_ZoomAtCenterPt(ACenterPt, std::clamp(NewScale, MinViewScale, MaxViewScale));
}

void TKtScorePanel::SetViewScale(float S) {
    // The location is kept, so the zoom holds the view's top-left corner in place as far as the
    // new layout allows.
    SetTransformInfo_Scale(S);
    Redraw(0);
}

float TKtScorePanel::GetViewScaleFromScaleLevel(TVek4ViewScaleLevel L) {
    switch (L) {
    case vslPercent25:
        return 0.25f;
    case vslPercent50:
        return 0.5f;
    case vslPercent75:
        return 0.75f;
    case vslPercent100:
        return 1;
    case vslPercent150:
        return 1.5f;
    case vslPercent200:
        return 2;
    case vslPercent500:
        return 5;
    }
    // A value outside the enumeration counts as 100 percent.
    return 1;
}

void TKtScorePanel::SetViewScaleLevel(TVek4ViewScaleLevel L) {
    SetViewScale(GetViewScaleFromScaleLevel(L));
}

TGPPointF TKtScorePanel::GetViewLocation_World() const {
    return TKtGDIPlusTransform::DeviceToWorld_Point(GetMemGraphics(), TGPPointF(0, 0));
}

// ---------------------------------------------------------------------------------------------
// Coordinate conversions

TGPPointF TKtScorePanel::DevicePosToViewPos(QPoint P) const {
    // Device positions are pixels of the paint box, view positions are world millimetres with the
    // transform taken out, and page positions are a page index with a place on that page. The
    // conversions chain through view positions, so going from device to page takes two steps.
    return DevicePosFToViewPos(TGPPointF(P));
}
TGPPointF TKtScorePanel::DevicePosFToViewPos(TGPPointF P) const {
    return TKtGDIPlusTransform::DeviceToWorld_Point(GetMemGraphics(), P);
}
TGPRectF TKtScorePanel::DeviceRectToViewRect(const QRect &R) const {
    const TGPPointF A = DevicePosFToViewPos(TGPPointF(R.x(), R.y()));
    // The far corner is x + width, because Qt's right() lies one pixel short of it.
    const TGPPointF B = DevicePosFToViewPos(TGPPointF(R.x() + R.width(), R.y() + R.height()));
    return TGPRectF(A, B).normalized();
}
TrecVek4PagePos TKtScorePanel::DevicePosToPagePos(QPoint P) const {
    return ViewPosToPagePos(DevicePosToViewPos(P));
}

QPoint TKtScorePanel::ViewPosToDevicePos(TGPPointF P) const {
    const TGPPointF D = ViewPosToDevicePosF(P);
    return QPoint(RoundToInt(D.x()), RoundToInt(D.y()));
}
TGPPointF TKtScorePanel::ViewPosToDevicePosF(TGPPointF P) const {
    return TKtGDIPlusTransform::WorldToDevice_Point(GetMemGraphics(), P);
}
QRect TKtScorePanel::ViewRectToDeviceRect(const TGPRectF &R) const {
    // Both corners are rounded, not a corner and a size, so rectangles that touch in the world
    // touch in pixels too. An extent from pixel 10.4 to 20.6 becomes 10 to 21, a width of 11.
    const QPoint A = ViewPosToDevicePos(R.topLeft());
    const QPoint B = ViewPosToDevicePos(R.bottomRight());
    // The far corner lies just outside, as the toolkit's rectangles have it.
    return QRect(A.x(), A.y(), B.x() - A.x(), B.y() - A.y());
}
TGPRectF TKtScorePanel::ViewRectToDeviceRectF(const TGPRectF &R) const {
    return TGPRectF(ViewPosToDevicePosF(R.topLeft()), ViewPosToDevicePosF(R.bottomRight()));
}
// Works with the page rectangles of the last layout, so a changed page count needs a layout first.
TrecVek4PagePos TKtScorePanel::ViewPosToPagePos(TGPPointF P) const {
    TrecVek4PagePos Result;
    ViewPos_ToPagePos(CalcInfo.PageRectArray, P, Result);
    return Result;
}

TGPPointF TKtScorePanel::PagePosToViewPos(const TrecVek4PagePos &APagePos) const {
    TGPPointF Result;
    PagePos_ToViewPos(CalcInfo.PageRectArray, APagePos, Result);
    return Result;
}
TGPPointF TKtScorePanel::PagePosToViewPos(int32_t APageIndex, TGPPointF APosAtPage) const {
    return PagePosToViewPos(TrecVek4PagePos::Create(APageIndex, APosAtPage));
}
QPoint TKtScorePanel::PagePosToDevicePos(const TrecVek4PagePos &APagePos) const {
    return ViewPosToDevicePos(PagePosToViewPos(APagePos));
}
QPoint TKtScorePanel::PagePosToScreenPos(const TrecVek4PagePos &APagePos) const {
    const QPoint D = PagePosToDevicePos(APagePos);
    // Device positions count from the paint box's corner, so the paint box does the mapping, not
    // the panel.
    return PaintBox ? PaintBox->mapToGlobal(D) : D;
}
QPoint TKtScorePanel::PagePosToScreenPos(int32_t APageIndex, TGPPointF APosAtPage) const {
    return PagePosToScreenPos(TrecVek4PagePos::Create(APageIndex, APosAtPage));
}
TGPRectF TKtScorePanel::PageRectToViewRect(const TrecVek4RectAtPage &ARect) const {
    const TGPPointF A = PagePosToViewPos(ARect.PageIndex, ARect.Rect.topLeft());
    const TGPPointF B = PagePosToViewPos(ARect.PageIndex, ARect.Rect.bottomRight());
    return TGPRectF(A, B);
}
QRect TKtScorePanel::PageRectToDeviceRect(const TrecVek4RectAtPage &ARect) const {
    return ViewRectToDeviceRect(PageRectToViewRect(ARect));
}

// Subtracting the two converted points cancels the location and leaves the scale's effect: at
// twice the scale, the same pixels give half the millimetres.
TGPPointF TKtScorePanel::GetViewOffsetFromTwoDevicePts(QPoint AFrom, QPoint ATo) const {
    return DevicePosToViewPos(ATo) - DevicePosToViewPos(AFrom);
}
TGPPointF TKtScorePanel::GetViewOffsetFromTwoDevicePts(TGPPointF AFrom, TGPPointF ATo) const {
    return DevicePosFToViewPos(ATo) - DevicePosFToViewPos(AFrom);
}
QPoint TKtScorePanel::GetDeviceOffsetFromTwoViewPts(TGPPointF AFrom, TGPPointF ATo) const {
    return ViewPosToDevicePos(ATo) - ViewPosToDevicePos(AFrom);
}
float TKtScorePanel::GetViewDistanceFromDeviceDistance(float ADeviceDistance) const {
    // The distance is measured along x from the origin. hypot drops the sign, so a negative
    // distance gets it back below.
    const TGPPointF D = GetViewOffsetFromTwoDevicePts(TGPPointF(0, 0), TGPPointF(ADeviceDistance, 0));
    const float Length = float(std::hypot(D.x(), D.y()));
    return ADeviceDistance < 0 ? -Length : Length;
}

// Takes in the whole panel with the room under the scroll bars; GetWorldRect_PaintBox leaves the
// bars out.
TGPSizeF TKtScorePanel::GetViewSize_World() const {
    return TKtGDIPlusTransform::DeviceToWorld_Size(GetMemGraphics(), TGPSizeF(size()));
}
TGPRectF TKtScorePanel::GetWorldRect_Panel() const {
    return TKtGDIPlusTransform::DeviceToWorld_Rect(GetMemGraphics(), TGPRectF(0, 0, width(), height()));
}
TGPRectF TKtScorePanel::GetWorldRect_PaintBox() const {
    return PaintBox ? PaintBox->GetWorldRect() : TGPRectF();
}

TGPSizeF TKtScorePanel::GetPageSize_Device(bool bAssumeViewScaleIsOne) const {
    const TGPRectF Paper = DocOptions().Param_Paper.GetPaperRect();
    TGPSizeF S = TKtGDIPlusTransform::WorldToDevice_Rect_GP(GetMemGraphics(), Paper).size();
    // Dividing takes the zoom out again: at a scale of 2, a page 1588 pixels wide gives 794.
    if (bAssumeViewScaleIsOne) S /= GetViewScale();
    return S;
}

// Edges count as inside. The axes are reported apart so that ScrollToVisibleWhenPlay can move just
// the one that needs it.
void TKtScorePanel::ViewPosIsVisible_Rect(TGPPointF AViewPos, const TGPRectF &AViewPortRect, bool &bVisibleX,
                                          bool &bVisibleY) {
    bVisibleX = AViewPos.x() >= AViewPortRect.left() && AViewPos.x() <= AViewPortRect.right();
    bVisibleY = AViewPos.y() >= AViewPortRect.top() && AViewPos.y() <= AViewPortRect.bottom();
}

// ---------------------------------------------------------------------------------------------
// Caret: drawn over the copy of the back buffer from its state, so blinking never redraws the page.

void TKtScorePanel::SetShowCaret(bool Value) {
    FShowCaret = Value;
    if (Value)
        EnableCaret();
    else
        DisableCaret();
}

void TKtScorePanel::SetCaretPos_PtAndSize(const TrecVek4CaretPos_PtAndSize &Value) {
    // Must come before the new position is stored: hiding repaints the rectangle computed from the
    // old one, and without that the old caret would stay on the screen. If the caret is wanted, it
    // then shows at once and gets a full interval before it blinks.
    DisableCaret();
    FCaretPos_PtAndSize = Value;
    if (FShowCaret) {
        DrawCaret();
        EnableCaretTimer();
    }
}

void TKtScorePanel::EnableCaret() {
    // DrawCaret toggles, so the caret is turned off first to make sure that the next call turns it
    // on.
    DisableCaret();
    DrawCaret();
    EnableCaretTimer();
}

void TKtScorePanel::DisableCaret() {
    Timer_Caret.reset();
    // Called while the caret shows, the toggle hides it and has its place repainted.
    if (FCaretIsShowing) DrawCaret();
    FCaretIsShowing = false;
}

void TKtScorePanel::EnableCaretTimer() {
    // Assigning a new timer destroys a running one, so two timers do not blink the caret against
    // each other.
    Timer_Caret = std::make_unique<QTimer>();
    Timer_Caret->setInterval(CaretBlinkInterval);
    QObject::connect(Timer_Caret.get(), &QTimer::timeout, this, [this] { OnCaretTimer(); });
    Timer_Caret->start();
}

void TKtScorePanel::OnCaretTimer() {
    DrawCaret();
}

// Paints nothing itself. It flips the state and asks for a repaint of the caret's rectangle, where
// PaintBoxPaintOver then draws the caret or leaves the copied page as it is.
void TKtScorePanel::DrawCaret() {
    FCaretIsShowing = !FCaretIsShowing;
    const QRect R = GetCaretRect_Device();
    if (PaintBox && !R.isEmpty()) PaintBox->update(R);
}

QPoint TKtScorePanel::CaretPt_Device() const {
    return PagePosToDevicePos(FCaretPos_PtAndSize.PtLT);
}

QRect TKtScorePanel::GetCaretRect_Device() const {
    const int32_t Page = FCaretPos_PtAndSize.PtLT.PageIndex;
    // Without a valid page the rectangle is empty, so DrawCaret repaints nothing and
    // PaintBoxPaintOver fills nothing.
    if (Page < 0 || size_t(Page) >= CalcInfo.PageRectArray.size()) return QRect();
    const QPoint Pt = CaretPt_Device();
    const int32_t Height =
        RoundToInt(TKtGDIPlusTransform::WorldToDevice_Height(GetMemGraphics(), FCaretPos_PtAndSize.Height));
    // A line two pixels wide centred on the caret's x.
    return QRect(Pt.x() - 1, Pt.y(), 2, Height);
}

void TKtScorePanel::PaintBoxPaintOver(QPainter &P) {
    if (FCaretIsShowing) P.fillRect(GetCaretRect_Device(), KtColor(ColorBlue));
    if (!FDragFeedback.IsEmpty()) DrawDragFeedback(P);
}

// ---------------------------------------------------------------------------------------------
// Drag feedback

QRect TrecVek4DragFeedback::Bounds() const {
    // Has to cover everything DrawDragFeedback paints, since SetDragFeedback repaints no more than
    // this area; a change to one needs a change to the other.
    QRect R;
    if (!Rect.isEmpty()) R = Rect;
    if (bLine) R |= QRect(Line.p1(), Line.p2()).normalized().adjusted(0, 0, 1, 1);
    // Arms of 4 pixels around the centre need 4 + 1 + 4 = 9 pixels each way. As in the drawing,
    // there is no cross without a rectangle.
    if (bDuplicateCross && !Rect.isEmpty()) R |= QRect(CrossCentre() - QPoint(4, 4), QSize(9, 9));
    // The pens reach a pixel beyond the geometry.
    return R.isEmpty() ? R : R.adjusted(-2, -2, 2, 2);
}

void TKtScorePanel::SetDragFeedback(const TrecVek4DragFeedback &AValue) {
    if (AValue == FDragFeedback) return;
    // The old and the new area are joined, so the previous outline is wiped in the same repaint
    // that shows the new one.
    const QRect Dirty = FDragFeedback.Bounds() | AValue.Bounds();
    FDragFeedback = AValue;
    if (PaintBox && !Dirty.isEmpty()) PaintBox->update(Dirty);
}

void TKtScorePanel::DrawDragFeedback(QPainter &P) const {
    // A black dash over a white line shows on the paper and on the grey around it alike.
    QPen Under(Qt::white, 0);
    // A pen of width 0 is one pixel wide in Qt whatever the painter's scale, and the pattern gives
    // 3 pixels on and 3 off.
    QPen Dash(Qt::black, 0, Qt::CustomDashLine);
    Dash.setDashPattern({3, 3});
    P.save();
    P.setRenderHint(QPainter::Antialiasing, false);
    P.setBrush(Qt::NoBrush);
    const TrecVek4DragFeedback &F = FDragFeedback;
    // The order matters: drawn last, the white line would cover the dashes.
    for (const QPen &Pen : {Under, Dash}) {
        P.setPen(Pen);
        // The rectangle's right and bottom edges lie inside it.
        if (!F.Rect.isEmpty()) P.drawRect(F.Rect.adjusted(0, 0, -1, -1));
        if (F.bLine) P.drawLine(F.Line);
    }
    if (F.bDuplicateCross && !F.Rect.isEmpty()) {
        P.setPen(QPen(Qt::black, 0));
        const QPoint C = F.CrossCentre();
        P.drawLine(C - QPoint(4, 0), C + QPoint(4, 0));
        P.drawLine(C - QPoint(0, 4), C + QPoint(0, 4));
    }
    P.restore();
}

// ---------------------------------------------------------------------------------------------
// Selection

QRect TKtScorePanel::GetSelectionRect() const {
    // The first rectangle alone, without the widening that DrawSelection adds. PtInSelection tests
    // against it, and with an empty array it reports no hit.
    if (FSelectionRectArray.empty()) return QRect();
    return PageRectToDeviceRect(FSelectionRectArray.front());
}

bool TKtScorePanel::PtInSelection(QPoint Pt) const {
    const QRect R = GetSelectionRect();
    return !R.isEmpty() && R.contains(Pt);
}

// ---------------------------------------------------------------------------------------------
// Scrolling into view

bool TKtScorePanel::_ScrollToCaretVisible_Calc(const TrecVek4CaretPos_PtAndSize &NewCaretPos_PtAndSize,
                                               TGPPointF &NewViewLocation) const {
    // NewViewLocation is written just when the result is true. Nothing is scrolled here; that is
    // left to the caller.
    const int32_t Page = NewCaretPos_PtAndSize.PtLT.PageIndex;
    if (Page < 0 || size_t(Page) >= CalcInfo.PageRectArray.size()) return false;
    const TGPPointF TL = PagePosToViewPos(NewCaretPos_PtAndSize.PtLT);
    const TGPRectF Caret(TL, TGPSizeF(TKtGDIPlusTransform::DeviceToWorld_Width(GetMemGraphics(), 2),
                                      NewCaretPos_PtAndSize.Height));
    const TGPRectF V = GetWorldRect_PaintBox();
    const float M = CaretScrollMargin;
    // The shift that brings a span inside the view with its margin, or 0. For a view from 100 to
    // 200 and a margin of 5, a caret starting at 102 gives 102 - 100 - 5 = -3, and one ending at
    // 199 gives 199 + 5 - 200 = 4. The low side is tested first and wins when both are out. The
    // tolerance of 0.01 keeps rounding errors from causing tiny scrolls.
    auto Delta = [M](float ALow, float AHigh, float AViewLow, float AViewHigh) -> float {
        if (Math_IsLess(ALow, AViewLow + M, 0.01f)) return ALow - AViewLow - M;
        if (Math_IsGreater(AHigh + M, AViewHigh, 0.01f)) return AHigh + M - AViewHigh;
        return 0;
    };
    const float dx = Delta(float(Caret.left()), float(Caret.right()), float(V.left()), float(V.right()));
    const float dy = Delta(float(Caret.top()), float(Caret.bottom()), float(V.top()), float(V.bottom()));
    if (Math_IsZero(dx, 0.01f) && Math_IsZero(dy, 0.01f)) return false;
    // The shifts are in world units like the location, so they can be added without conversion.
    NewViewLocation = GetTransformInfo().Location + TGPPointF(dx, dy);
    return true;
}

void TKtScorePanel::ScrollToVisibleWhenPlay(const TrecVek4PagePos &APagePos1,
                                            const TrecVek4PagePos &APagePos2,
                                            float BottomOfLastLine_WithinPage) {
    // Keeps two page positions in sight during playing, each axis on its own. It redraws even when
    // nothing scrolled, because the playing note is drawn as a stage of Draw.
    const TGPPointF V1 = PagePosToViewPos(APagePos1);
    const TGPPointF V2 = PagePosToViewPos(APagePos2);
    const TGPRectF R = GetWorldRect_PaintBox();
    // With the option, the note is kept in the middle part of the view, not merely inside it.
    const TGPRectF W = ApplicationOptions().General.bLetIndicatorMiddleWhenPlay
                           ? TGPRectF(R.left() + 0.1 * R.width(), R.top() + 0.25 * R.height(),
                                      0.8 * R.width(), 0.5 * R.height())
                           : R;
    // Widens both limits below: the view may reach this much past the layout's right edge and past
    // the bottom of the last line.
    const float D = DigitCoefToHeight(2);
    const TGPPointF Current = GetTransformInfo().Location;
    TGPPointF NewLocation = Current;
    bool bChanged = false;
    bool bX1, bY1, bX2, bY2;
    ViewPosIsVisible_Rect(V1, W, bX1, bY1);
    ViewPosIsVisible_Rect(V2, W, bX2, bY2);
    if (!(bX1 && bX2)) {
        // No further right than showing the layout's right edge (and a little) at the view's right edge.
        const float LimitX =
            float(PagePosToViewPos(APagePos1.PageIndex,
                                   TGPPointF(DocOptions().Param_Paper.GetLayoutRight() + D - R.width(), 0))
                      .x());
        // W.left() - Current.x() is the inset of the wanted area, so V1 lands on that area's left
        // edge. With the option on, a view 100 wide at 0 and V1 at 95, the location becomes 95 -
        // 10 + 0 = 85, which leaves V1 10 into the view. When V1 lies beyond LimitX, the limit
        // itself is the location.
        NewLocation.setX(V1.x() > LimitX ? LimitX : V1.x() - W.left() + Current.x());
        bChanged = true;
    }
    if (!(bY1 && bY2)) {
        const float LimitY = float(
            PagePosToViewPos(APagePos1.PageIndex, TGPPointF(0, BottomOfLastLine_WithinPage + D - R.height()))
                .y());
        // The same for the height, where the wanted area starts a quarter down: in a view 100 high
        // at 0, V1 at 90 gives 90 - 25 + 0 = 65.
        NewLocation.setY(V1.y() > LimitY ? LimitY : V1.y() - W.top() + Current.y());
        bChanged = true;
    }
    if (bChanged) SetViewLocation(NewLocation);
    Redraw(0);
}

// ---------------------------------------------------------------------------------------------
// Scroll bars

void TKtScorePanel::ScrollBarScroll(TKtScrollBar *Sender, TScrollCode ScrollCode, int32_t &ScrollPos) {
    // The new position is worked out from the bar's own state, except for a thumb drag, where the
    // toolkit's position is taken. ScrollPos hands the clamped result back, and the caller has to
    // put it on the bar.
    if (!PaintBox || !Sender) return;
    int32_t Pos;
    switch (ScrollCode) {
    case scLineUp:
        Pos = Sender->Position() - Sender->SmallChange();
        break;
    case scLineDown:
        Pos = Sender->Position() + Sender->SmallChange();
        break;
    case scPageUp:
        Pos = Sender->Position() - Sender->PageSize();
        break;
    case scPageDown:
        Pos = Sender->Position() + Sender->PageSize();
        break;
    case scTrack:
        Pos = ScrollPos;
        break;
    // Scrolling to either end (from the bar's own menu) moves the view with the bar.
    case scTop:
        Pos = Sender->Min();
        break;
    case scBottom:
        // The last position that still has a full page after it: 5000 - 1000 + 1 = 4001.
        Pos = Sender->Max() - Sender->PageSize() + 1;
        break;
    default:
        return;
    }
    Pos = std::clamp(Pos, Sender->Min(), std::max(Sender->Min(), Sender->Max() - Sender->PageSize() + 1));
    ScrollPos = Pos;
    // The inverse of GetCalcInfo's formula: position 500 of 5000 over a total of 500 mm is a
    // location of 50 mm.
    const float Ratio = float(Pos) / float(Sender->Max());
    if (Sender == sbHorz)
        SetTransformInfo_Location_X(Ratio * float(CalcInfo.MinTotalSize_World.width()));
    else
        SetTransformInfo_Location_Y(Ratio * float(CalcInfo.MinTotalSize_World.height()));
    // Draw is enough, without the layout step of Redraw: page rectangles and visible bars do not
    // depend on the location, and the caller sets the thumb.
    Draw();
    UpdateScreen();
}

// ---------------------------------------------------------------------------------------------
// Input

void TKtScorePanel::PaintBoxMouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) {
    // Each press starts afresh: a second button pressed during a drag ends the drag state and
    // gives a new starting point.
    bDragging = false;
    bMouseDown = true;
    Pos_MouseDown = QPoint(X, Y);
    // The paint box receives the click, but the keys are handled by the panel.
    setFocus();
    TrecVek4ScorePanelEventInfo Info;
    Info.aType = spetPaintBoxMouseDown;
    Info.MouseDown_Button = Button;
    Info.MouseDown_Shift = Shift;
    Info.MouseDown_X = X;
    Info.MouseDown_Y = Y;
    DoEvent(Info);
}

void TKtScorePanel::PaintBoxMouseMove(TShiftState Shift, int32_t X, int32_t Y) {
    bool bStart = false;
    // After a press at (10, 10), a move to (12, 12) does not start a drag, while one to (13, 10)
    // does. bStart is true for that one event. bDragging then stays true until the next release or
    // press, even when the pointer comes back to where it started.
    if (bMouseDown && !bDragging &&
        (std::abs(X - Pos_MouseDown.x()) >= DragThreshold ||
         std::abs(Y - Pos_MouseDown.y()) >= DragThreshold)) {
        bDragging = true;
        bStart = true;
    }
    TrecVek4ScorePanelEventInfo Info;
    Info.aType = spetPaintBoxMouseMove;
    Info.MouseMove_Shift = Shift;
    Info.MouseMove_X = X;
    Info.MouseMove_Y = Y;
    Info.bStartDragging = bStart;
    Info.bDragging = bDragging;
    DoEvent(Info);
}

void TKtScorePanel::PaintBoxMouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) {
    bDragging = false;
    // A release with no press pending, such as that of the second button after the first was let
    // go, is not passed on.
    if (!bMouseDown) return;
    bMouseDown = false;
    TrecVek4ScorePanelEventInfo Info;
    Info.aType = spetPaintBoxMouseUp;
    Info.MouseUp_Button = Button;
    Info.MouseUp_Shift = Shift;
    Info.MouseUp_X = X;
    Info.MouseUp_Y = Y;
    DoEvent(Info);
}

void TKtScorePanel::PaintBoxDblClick() {
    DoEvent(spetPaintBoxMouseDblClick);
}

void TKtScorePanel::wheelEvent(QWheelEvent *AEvent) {
    const QPoint Angle = AEvent->angleDelta();
    // A sideways wheel is not the view's.
    if (Angle.y() == 0 && Angle.x() != 0) {
        // An ignored event goes on to the parent widget.
        AEvent->ignore();
        return;
    }
    // Ctrl must be the only modifier; with Shift added, the wheel scrolls. The view does not
    // change its scale here but asks the handler to, and turning the wheel down means zooming out.
    if (ShiftStateFromQt(AEvent->modifiers()) == TShiftState{ssCtrl}) {
        TrecVek4ScorePanelEventInfo Info;
        Info.aType = spetRequestWatch;
        Info.ChangeViewScaleLevel_bOut = Angle.y() < 0;
        DoEvent(Info);
    } else if (!sbVert->isHidden()) {
        // One line per wheel event, however large its angle. With the vertical bar hidden the
        // wheel does nothing, yet the event is still accepted.
        int32_t Pos = sbVert->Position();
        ScrollBarScroll(sbVert, Angle.y() > 0 ? scLineUp : scLineDown, Pos);
        // The wheel does not come from the bar, so the thumb has to be set here; for actions on
        // the bar itself, ActionTriggered does this.
        sbVert->SetPosition(Pos);
    }
    AEvent->accept();
}

void TKtScorePanel::keyPressEvent(QKeyEvent *AEvent) {
    KeyEvent(AEvent);
}

void TKtScorePanel::keyReleaseEvent(QKeyEvent *AEvent) {
    KeyEvent(AEvent);
}

void TKtScorePanel::KeyEvent(QKeyEvent *AEvent) {
    TKtKeyMessage Message;
    if (!KeyMessageFromQKeyEvent(*AEvent, Message)) {
        // The releases between auto-repeated presses stand for no key message.
        AEvent->accept();
        return;
    }
    PCKeyboard_RemapKeypadKeys(Message);
    // A Result of 1 after the remapping means that the key goes no further.
    if (Message.Result == 1) {
        AEvent->accept();
        return;
    }
    if (!FScorePanelEvent) {
        // With nobody listening, the key is left to the parent widget.
        AEvent->ignore();
        return;
    }
    const TShiftState Shift = ShiftStateFromQt(AEvent->modifiers(), QGuiApplication::mouseButtons());
    TrecVek4ScorePanelEventInfo Info;
    if (AEvent->type() == QEvent::KeyPress) {
        Info.aType = spetKeyDown;
        Info.KeyDown_Key = uint16_t(Message.WParam);
        Info.KeyDown_Shift = Shift;
        // The typed text travels with the press; a release carries just the key and the shift
        // state.
        Info.KeyDown_Text = AEvent->text();
    } else {
        Info.aType = spetKeyUp;
        Info.KeyUp_Key = uint16_t(Message.WParam);
        Info.KeyUp_Shift = Shift;
    }
    DoEvent(Info);
    AEvent->accept();
}

void TKtScorePanel::inputMethodEvent(QInputMethodEvent *AEvent) {
    // Only what the input method commits is typed; its preedit text stays in its own window.
    if (!AEvent->commitString().isEmpty() && FScorePanelEvent) {
        TrecVek4ScorePanelEventInfo Info;
        Info.aType = spetKeyPress;
        // One commit may hold several characters, for example a whole word, so handlers must not
        // expect a single one.
        Info.KeyPress_Text = AEvent->commitString();
        DoEvent(Info);
    }
    AEvent->accept();
}

bool TKtScorePanel::focusNextPrevChild(bool bNext) {
    // Qt moves the focus on Tab and Shift+Tab through this function; after false they arrive in
    // keyPressEvent as ordinary keys.
    return false;
}

void TKtScorePanel::MySetFocus() {
    // Qt would remember the request for a hidden widget and give it the focus once it is shown.
    if (isVisible()) setFocus();
}

void TKtScorePanel::MySetImeMode() {
    // Values 1 to 6 select a mode; with any other value, neither FMyImeMode nor the widget
    // changes.
    switch (ApplicationOptions().ImeModeWhenStartup.Value) {
    case 1:
        SetMyImeMode(imDontCare);
        break;
    case 2:
        SetMyImeMode(imClose);
        break;
    case 3:
        SetMyImeMode(imAlpha);
        break;
    case 4:
        SetMyImeMode(imDisable);
        break;
    case 5:
        SetMyImeMode(imOpen);
        break;
    case 6:
        SetMyImeMode(imSAlpha);
        break;
    default:
        break;
    }
}

void TKtScorePanel::SetMyImeMode(TImeMode AMode) {
    FMyImeMode = AMode;
    // Qt's attribute knows just on and off: imOpen switches input methods on, imDontCare leaves
    // them as they are, and the remaining modes all switch them off. FMyImeMode still keeps the
    // exact mode.
    if (AMode == imOpen)
        setAttribute(Qt::WA_InputMethodEnabled, true);
    else if (AMode != imDontCare)
        setAttribute(Qt::WA_InputMethodEnabled, false);
}

// ---------------------------------------------------------------------------------------------
// Paint and resize

void TKtScorePanel::PaintBoxPaint() {
    // Runs inside a paint, which goes on to show the buffer, so UpdateScreen is not called and its
    // reset of the caret state is done here.
    EnsureBackBuffer();
    // A back buffer with nothing drawn yet (new, or resized before the first redraw) is drawn now.
    if (!FBackBufferValid) {
        Draw();
        FCaretIsShowing = false;
    }
}

void TKtScorePanel::paintEvent(QPaintEvent *AEvent) {
    // The square between the bars is the one part the panel paints itself, and it exists just when
    // both bars are visible.
    if (!CalcInfo.bScrollBarVisible_Horz || !CalcInfo.bScrollBarVisible_Vert) return;
    const QSize PB = CalcInfo.PaintBoxSize_Pixel;
    const int32_t Bar = CalcInfo.HorzScrollBarHeight_Pixel;
    QPainter P(this);
    P.fillRect(QRect(PB.width(), PB.height(), Bar, Bar), palette().button());
}

void TKtScorePanel::resizeEvent(QResizeEvent *AEvent) {
    QWidget::resizeEvent(AEvent);
    // The redraw makes the back buffer at the new size. Before the window is up its size changes a few
    // times while it is laid out: the buffer is then made once, at the first paint, at the final size.
    if (ScorePanel_GetMainFormActivated()) Redraw(0);
}

bool TKtScorePanel::eventFilter(QObject *AWatched, QEvent *AEvent) {
    // If the owner has been given a layout in the meantime, that layout sets the size and the
    // filter stands back. The event is not swallowed, so the owner still handles its own resize.
    if (AWatched == parentWidget() && AEvent->type() == QEvent::Resize && !parentWidget()->layout())
        setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(AWatched, AEvent);
}
