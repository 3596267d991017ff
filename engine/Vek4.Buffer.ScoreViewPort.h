#pragma once
// What the page model asks of the score view that shows it: where a page point appears on the screen,
// how far apart two device pixels are on the pages, where the mouse pointer is and whether the view
// shows its caret. The view lives
// above the engine; the main window hands the model one of these after every rebuild. A model without
// one answers as if nothing were shown.

#include "MyUtils.GDIPlus.Types.h"
#include "Vek4.Basic.Position.h"

#include <QPoint>

class TVek4ScoreViewPort {
public:
    virtual ~TVek4ScoreViewPort() = default;

    // The screen point at which the view shows a page position.
    virtual QPoint PagePosToScreenPos(const TrecVek4PagePos &APagePos) const = 0;
    // The offset in page millimetres between two device pixels of the view, under its zoom.
    virtual TGPPointF GetViewOffsetFromTwoDevicePts(QPoint ADevicePt_from, QPoint ADevicePt_to) const = 0;
    // The mouse pointer in the view's client (device) pixels.
    virtual QPoint GetCursorPos_Client() const = 0;
    // Whether the view shows its caret (it hides it while a selection or a highlight stands for it).
    virtual bool CaretIsShown() const = 0;
    // The width of the view's paint box in device pixels; 0 for a view that shows nothing.
    virtual int32_t PaintBoxWidth_Pixel() const { return 0; }
    // Brings the rectangle between two page positions into view while a song plays, scrolling no further
    // down than the bottom of the song's last line on that page. A view that cannot scroll ignores it.
    virtual void ScrollToVisibleWhenPlay(const TrecVek4PagePos & /*APagePos1*/,
                                         const TrecVek4PagePos & /*APagePos2*/,
                                         float /*BottomOfLastLine_WithinPage*/) {}
};
