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
};
