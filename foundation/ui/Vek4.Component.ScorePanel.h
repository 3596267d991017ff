#pragma once
// The score view: the pages of the page model side by side in columns and rows on one view plane, with
// scroll bars, zoom, a blinking caret and the selection. It knows nothing of symbols; everything that
// depends on the score is asked of its owner through one event handler, which answers by drawing into the
// view's back buffer or by filling the view's fields. Every user action leaves the view as an event; the
// view never changes the document.
//
// Three coordinate spaces: device (pixels of the paint box), view (millimetres on the view plane, where
// every page has a fixed rectangle) and page (a page index and millimetres within that page). The back
// buffer's surface carries the view transform: the view point Location lies at the device origin, and
// Scale is the zoom.

#include "MyUtils.GDIPlus.Types.h"
#include "MyUtils.GDIPlusPaintBox.h"
#include "MyUtils.Keyboard.h"
#include "Vek4.Basic.Position.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QScrollBar>
#include <QSize>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QTimer;
class TKtGraphics;
class TVek4DestGraphicsScope;

// ---------------------------------------------------------------------------------------------
// Values

struct TrecVek4GraphicsTransformInfo {
    // The view point shown at the device origin, mm.
    TGPPointF Location;
    float Scale = 1;

    // Zooms to ANewScale keeping the view point ACenterPt under the same device pixel.
    void ZoomAtCenter(TGPPointF ACenterPt, float ANewScale);

    friend bool operator==(const TrecVek4GraphicsTransformInfo &A, const TrecVek4GraphicsTransformInfo &B) {
        return A.Location == B.Location && A.Scale == B.Scale;
    }
};

// The sixteen kinds keep their ordinals; the two key kinds come after them.
enum TVek4ScorePanelEventType : uint8_t {
    spetTransformChanged,
    spetPaintBoxMouseMove,
    spetPaintBoxMouseDown,
    spetPaintBoxMouseUp,
    spetPaintBoxMouseDblClick,
    spetBeforeDraw,
    spetRequestSelectionRectArray,
    spetRequestDrawForeGround,
    spetRequestDrawHighlight,
    spetRequestDrawHighlightSymbolIndicator,
    spetRequestDrawAWCoefLockedIndicator,
    spetRequestDrawPageBreakMarker,
    spetRequestDrawWithinSymbolEditStatusIndicator,
    spetRequestDrawPlayingNote,
    spetRequestWatch,
    spedReserved, // never raised
    // A key pressed or released on the view, after the key filter: the owner sets the key to 0 when it
    // has consumed it.
    spetKeyDown,
    spetKeyUp,
    // Characters an input method committed on the view, with no key press of their own.
    spetKeyPress
};

// One event; only the fields of its kind are meaningful.
struct TrecVek4ScorePanelEventInfo {
    TVek4ScorePanelEventType aType = spedReserved;
    // spetTransformChanged
    TrecVek4GraphicsTransformInfo TransformChanged_NewTransform;
    // spetPaintBoxMouseMove: device pixels; bStartDragging only on the move that starts a drag.
    TShiftState MouseMove_Shift;
    int32_t MouseMove_X = 0;
    int32_t MouseMove_Y = 0;
    bool bStartDragging = false;
    bool bDragging = false;
    // spetPaintBoxMouseDown
    TMouseButton MouseDown_Button = mbLeft;
    TShiftState MouseDown_Shift;
    int32_t MouseDown_X = 0;
    int32_t MouseDown_Y = 0;
    // spetPaintBoxMouseUp
    TMouseButton MouseUp_Button = mbLeft;
    TShiftState MouseUp_Shift;
    int32_t MouseUp_X = 0;
    int32_t MouseUp_Y = 0;
    // spetRequestWatch: zoom out rather than in.
    bool ChangeViewScaleLevel_bOut = false;
    // spetKeyDown: the virtual-key code after the key filter, the modifiers and held mouse buttons, and
    // the characters the key types (for the owner's character filter).
    uint16_t KeyDown_Key = 0;
    TShiftState KeyDown_Shift;
    QString KeyDown_Text;
    // spetKeyUp
    uint16_t KeyUp_Key = 0;
    TShiftState KeyUp_Shift;
    // spetKeyPress
    QString KeyPress_Text;
};

class TKtScorePanel;
using TScorePanelEventHandler =
    std::function<void(TKtScorePanel &Sender, TrecVek4ScorePanelEventInfo &AInfo)>;

// The view's layout state, recomputed by GetCalcInfo.
struct TrecCalcInfo_ScrollBarAndPaintBox {
    int32_t PageCount = 0;
    QSize ViewSize_Pixel;
    // The horizontal bar's height, also the vertical bar's width.
    int32_t HorzScrollBarHeight_Pixel = 0;
    // The view plane that holds all pages.
    TGPSizeF MinTotalSize_World;
    float HorzScrollBarHeight_World = 0;
    TGPSizeF ViewSize_World;
    bool bScrollBarVisible_Horz = false;
    bool bScrollBarVisible_Vert = false;
    // The client area less the visible bars.
    QSize PaintBoxSize_Pixel;
    TGPSizeF PaintBoxSize_World;
    TGPPointF ViewLocation_World;
    int32_t ScrollBarPageSize_Horz = 0;
    int32_t ScrollBarPageSize_Vert = 0;
    int32_t ScrollBarPosition_Horz = 0;
    int32_t ScrollBarPosition_Vert = 0;
    // Pages per row actually used.
    int32_t PageColumnCount = 0;
    // Each page on the view plane, mm.
    std::vector<TGPRectF> PageRectArray;
};

// The input-method modes of the toolkit, in its order.
enum TImeMode : uint8_t { imDisable, imClose, imOpen, imDontCare, imSAlpha, imAlpha };

// Scroll actions of a bar, in the toolkit's order.
enum TScrollCode : uint8_t {
    scLineUp,
    scLineDown,
    scPageUp,
    scPageDown,
    scPosition,
    scTrack,
    scTop,
    scBottom,
    scEndScroll
};

// The main window's start-up flag: set on its first activation; the view redraws on resize only after it.
bool ScorePanel_GetMainFormActivated();
void ScorePanel_SetMainFormActivated(bool AValue);

// ---------------------------------------------------------------------------------------------
// A scroll bar counted the toolkit's way: positions Min .. Max - PageSize + 1, a thumb PageSize long.
// It never takes the focus, so arrows and Tab stay with the view.

class TKtScrollBar : public QScrollBar {
public:
    TKtScrollBar(Qt::Orientation AOrientation, QWidget *AParent);

    int32_t Min() const { return FMin; }
    int32_t Max() const { return FMax; }
    int32_t PageSize() const { return FPageSize; }
    int32_t Position() const { return value(); }
    int32_t SmallChange() const { return FSmallChange; }
    int32_t LargeChange() const { return FLargeChange; }
    void SetMin(int32_t AValue);
    void SetMax(int32_t AValue);
    void SetPageSize(int32_t AValue);
    void SetPosition(int32_t AValue);
    void SetSmallChange(int32_t AValue);
    void SetLargeChange(int32_t AValue) { FLargeChange = AValue; }

    // The scroll handler: the action, and the position it leads to, which the handler may change.
    std::function<void(TKtScrollBar *Sender, TScrollCode ACode, int32_t &AScrollPos)> OnScroll;

private:
    void UpdateRange();
    void ActionTriggered(int AAction);

    int32_t FMin = 0;
    int32_t FMax = 100;
    int32_t FPageSize = 0;
    int32_t FSmallChange = 1;
    int32_t FLargeChange = 1;
};

// ---------------------------------------------------------------------------------------------
// The view

class TKtScorePanel : public QWidget {
public:
    TKtScorePanel(QWidget *AOwner, TScorePanelEventHandler AScorePanelEventHandler);
    ~TKtScorePanel() override;

    // Mouse-button state for drag detection.
    bool bMouseDown = false;
    bool bDragging = false;
    QPoint Pos_MouseDown;

    TKtScrollBar *sbHorz = nullptr;
    TKtScrollBar *sbVert = nullptr;
    TrecCalcInfo_ScrollBarAndPaintBox CalcInfo;
    TKtGDIPlusPaintBox *PaintBox = nullptr;
    // The page background picture at page size, or a null image.
    QImage PageBmp;
    // The selection's rectangles, filled by the owner when the view asks for them.
    std::vector<TrecVek4RectAtPage> FSelectionRectArray;

    // Drawing and screen
    // One complete frame into the back buffer.
    void Draw();
    // Shows the back buffer; the caret line is hidden until its next blink.
    void UpdateScreen();
    // APagesCount > 0 becomes the page count; then layout, frame and screen.
    void Redraw(int32_t APagesCount);
    void GetCalcInfo();
    void UpdateHMIFromCalcInfo();
    void GetCalcInfoAndUpdateHMI();
    void UpdatePageBkGndImage();
    void DrawPageFrameForPageMode(int32_t APageIndex);
    TKtGraphics *GetMemGraphics() const;
    QPainter *GetMemCanvas() const;
    void GetViewPortRectAndSetClip();

    // Layout of the pages (reading the paper of the document options and the gaps and column count of
    // the display references)
    // References' column count when not 0, else as many paper widths as fit (with a tenth to spare), at
    // least 1; never more than APageCount.
    static int32_t GetRealColumnCount(int32_t APageCount, float AViewWidth_World);
    static TGPSizeF GetMinTotalSize(int32_t APageCount, float AViewWidth_World, int32_t &APageColumnCount);
    // Which bars a view of size V needs for a plane of size T, with bars AScrollBarHeight thick.
    static void GetScrollBarVisible(TGPSizeF V, TGPSizeF T, float AScrollBarHeight, bool &bHorz, bool &bVert);
    TGPSizeF GetTotalSize() const { return CalcInfo.MinTotalSize_World; }
    void SetTotalSize(TGPSizeF AValue) { CalcInfo.MinTotalSize_World = AValue; }

    // Transform and zoom
    static constexpr float MinViewScale = 0.0625f;
    static constexpr float MaxViewScale = 16.0f;
    static constexpr float ViewScaleStep = 1.1f;
    TrecVek4GraphicsTransformInfo GetTransformInfo() const;
    // A scale that is not a positive finite number is not taken; the old one stays.
    void SetTransformInfo(const TrecVek4GraphicsTransformInfo &Value);
    void SetTransformInfo_Location(TGPPointF P);
    void SetTransformInfo_Location_X(float X);
    void SetTransformInfo_Location_Y(float Y);
    void SetTransformInfo_Scale(float S);
    void SetViewLocation(TGPPointF P) { SetTransformInfo_Location(P); }
    TGPPointF GetViewLocation() const { return GetTransformInfo().Location; }
    // The location that puts APagePos in the middle of the client area.
    void SetTransformInfo_Location_CenterPt(const TrecVek4PagePos &APagePos);
    void SetTransformInfo_ZoomAtCenterPt(TGPPointF ACenterPt, float NewScale);
    // One zoom step (1.1) in or out, within MinViewScale .. MaxViewScale.
    void SetTransformInfo_ZoomAtCenterPt2(TGPPointF ACenterPt, bool bOut);
    float GetViewScale() const { return GetTransformInfo().Scale; }
    void SetViewScale(float S);
    static float GetViewScaleFromScaleLevel(TVek4ViewScaleLevel L);
    void SetViewScaleLevel(TVek4ViewScaleLevel L);
    TGPPointF GetViewLocation_World() const;

    // Coordinate conversions
    TGPPointF DevicePosToViewPos(QPoint P) const;
    TGPPointF DevicePosFToViewPos(TGPPointF P) const;
    TGPRectF DeviceRectToViewRect(const QRect &R) const;
    TrecVek4PagePos DevicePosToPagePos(QPoint P) const;
    QPoint ViewPosToDevicePos(TGPPointF P) const;
    TGPPointF ViewPosToDevicePosF(TGPPointF P) const;
    QRect ViewRectToDeviceRect(const TGPRectF &R) const;
    TGPRectF ViewRectToDeviceRectF(const TGPRectF &R) const;
    TrecVek4PagePos ViewPosToPagePos(TGPPointF P) const;
    TGPPointF PagePosToViewPos(const TrecVek4PagePos &APagePos) const;
    TGPPointF PagePosToViewPos(int32_t APageIndex, TGPPointF APosAtPage) const;
    QPoint PagePosToDevicePos(const TrecVek4PagePos &APagePos) const;
    QPoint PagePosToScreenPos(const TrecVek4PagePos &APagePos) const;
    QPoint PagePosToScreenPos(int32_t APageIndex, TGPPointF APosAtPage) const;
    TGPRectF PageRectToViewRect(const TrecVek4RectAtPage &ARect) const;
    QRect PageRectToDeviceRect(const TrecVek4RectAtPage &ARect) const;
    TGPPointF GetViewOffsetFromTwoDevicePts(QPoint AFrom, QPoint ATo) const;
    TGPPointF GetViewOffsetFromTwoDevicePts(TGPPointF AFrom, TGPPointF ATo) const;
    QPoint GetDeviceOffsetFromTwoViewPts(TGPPointF AFrom, TGPPointF ATo) const;
    float GetViewDistanceFromDeviceDistance(float ADeviceDistance) const;
    TGPSizeF GetViewSize_World() const;
    TGPRectF GetWorldRect_Panel() const;
    TGPRectF GetWorldRect_PaintBox() const;
    TGPSizeF GetPageSize_Device(bool bAssumeViewScaleIsOne) const;
    static void ViewPosIsVisible_Rect(TGPPointF AViewPos, const TGPRectF &AViewPortRect, bool &bVisibleX,
                                      bool &bVisibleY);

    // Caret
    bool GetShowCaret() const { return FShowCaret; }
    void SetShowCaret(bool Value);
    const TrecVek4CaretPos_PtAndSize &GetCaretPos_PtAndSize() const { return FCaretPos_PtAndSize; }
    void SetCaretPos_PtAndSize(const TrecVek4CaretPos_PtAndSize &Value);
    void EnableCaret();
    void DisableCaret();
    void EnableCaretTimer();
    void OnCaretTimer();
    // Flips the caret line on the screen.
    void DrawCaret();
    QPoint CaretPt_Device() const;
    bool CaretIsShowing() const { return FCaretIsShowing; }
    // The caret line in device pixels of the paint box; empty when the caret lies on no page.
    QRect GetCaretRect_Device() const;

    // Selection
    // The device rectangle of the first selection rectangle only; empty without any.
    QRect GetSelectionRect() const;
    bool PtInSelection(QPoint Pt) const;

    // Scrolling into view
    // The view location that brings the caret with a 5 mm margin into the paint box; false when it is in.
    bool _ScrollToCaretVisible_Calc(const TrecVek4CaretPos_PtAndSize &NewCaretPos_PtAndSize,
                                    TGPPointF &NewViewLocation) const;
    void ScrollToVisibleWhenPlay(const TrecVek4PagePos &APagePos1, const TrecVek4PagePos &APagePos2,
                                 float BottomOfLastLine_WithinPage);

    // The scroll handler of both bars.
    void ScrollBarScroll(TKtScrollBar *Sender, TScrollCode ScrollCode, int32_t &ScrollPos);

    // Other
    void MySetFocus();
    // The input-method mode from the application options: 1 imDontCare, 2 imClose, 3 imAlpha, 4 imDisable,
    // 5 imOpen, 6 imSAlpha; other values leave it. Only on and off exist here: imOpen turns the input
    // method on, imDontCare leaves it as it is, every other mode turns it off.
    void MySetImeMode();
    TImeMode GetMyImeMode() const { return FMyImeMode; }
    void SetMyImeMode(TImeMode AMode);
    // Pins the resolution of the back buffer's surface (the screen's by default).
    void SetDpi(qreal ADpiX, qreal ADpiY);

protected:
    void resizeEvent(QResizeEvent *AEvent) override;
    void paintEvent(QPaintEvent *AEvent) override;
    void wheelEvent(QWheelEvent *AEvent) override;
    void keyPressEvent(QKeyEvent *AEvent) override;
    void keyReleaseEvent(QKeyEvent *AEvent) override;
    void inputMethodEvent(QInputMethodEvent *AEvent) override;
    bool focusNextPrevChild(bool bNext) override;
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;

private:
    void DoEvent(TrecVek4ScorePanelEventInfo &AInfo);
    void DoEvent(TVek4ScorePanelEventType AType);
    // Makes the back buffer the panel's size; a new surface becomes the measuring surface.
    void EnsureBackBuffer();
    void DrawBackGround();
    void DrawPages();
    void DrawGrid();
    void DrawSelection();
    void UpdateScrollBarLineStep(float AScale);
    void PaintBoxPaint();
    void PaintBoxPaintOver(QPainter &P);
    void PaintBoxMouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y);
    void PaintBoxMouseMove(TShiftState Shift, int32_t X, int32_t Y);
    void PaintBoxMouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y);
    void PaintBoxDblClick();
    void KeyEvent(QKeyEvent *AEvent);

    TScorePanelEventHandler FScorePanelEvent;
    std::unique_ptr<TVek4DestGraphicsScope> FDestGraphicsScope;
    bool FBackBufferValid = false;
    bool FCaretIsShowing = false;
    bool FShowCaret = false;
    std::unique_ptr<QTimer> Timer_Caret;
    TrecVek4CaretPos_PtAndSize FCaretPos_PtAndSize;
    TImeMode FMyImeMode = imDontCare;
};
