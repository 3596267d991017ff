#pragma once
// A paint box that draws through an off-screen back buffer: a 32-bit image as large as the view it serves,
// with one drawing surface on it that keeps its page unit, world transform and hints for the box's life,
// also when the buffer is made anew for a new size. The screen is touched by one copy of the buffer per
// paint; the owner adds what lies over that copy (a caret) and receives the box's mouse input.

#include "MyUtils.GDIPlus.OutlineCache.h"
#include "MyUtils.GDIPlus.Surface.h"
#include "MyUtils.GDIPlus.Types.h"
#include "MyUtils.Keyboard.h"

#include <QImage>
#include <QWidget>
#include <functional>
#include <memory>

class QPainter;

enum TMouseButton : uint8_t { mbLeft, mbRight, mbMiddle };

// False for buttons the toolkit's mouse messages do not name (back, forward and the like).
bool MouseButtonFromQt(Qt::MouseButton AButton, TMouseButton &AResult);

class TKtGDIPlusPaintBox : public QWidget {
public:
    // A child of AOwner with a back buffer of AOwner's size.
    explicit TKtGDIPlusPaintBox(QWidget *AOwner);
    ~TKtGDIPlusPaintBox() override;

    // Makes the back buffer ASize (device-independent pixels) at the box's pixel ratio, keeping the
    // surface's state; the drawing surface object is replaced, so true tells the caller to drop pointers
    // to the old one. False when the buffer already has that size and ratio.
    bool CreateMemBitmap(QSize ASize);
    QSize MemBitmapSize() const { return FBitmapSize; }

    const QImage &MemBitmap() const { return FBitmap; }
    TKtGraphics *MemBitmapGraphics() const { return FGraphics.get(); }
    // The painter under the surface, set to device pixels; surface calls set their own transform again.
    QPainter *MemBitmapCanvas() const;

    // The resolution of the surface: the screen's unless pinned.
    void SetDpi(qreal ADpiX, qreal ADpiY);

    // Whether the surface fills outlines from pictures kept across frames (and across new buffers)
    // instead of rasterizing them each time: for a view that repaints much the same page on every key.
    void SetOutlineCacheEnabled(bool bEnabled);
    TKtOutlineCache *GetOutlineCache() const { return FOutlineCache.get(); }

    // Shows the back buffer (from the next paint of the box).
    void UpdateToScreen();
    // The box's client rectangle in world units of the surface.
    TGPRectF GetWorldRect() const;

    // Before the copy to the screen: the owner brings the back buffer up to date.
    std::function<void()> OnPaint;
    // After the copy, in device pixels of the box.
    std::function<void(QPainter &)> OnPaintOver;
    std::function<void(TMouseButton, TShiftState, int32_t X, int32_t Y)> OnMouseDown;
    std::function<void(TShiftState, int32_t X, int32_t Y)> OnMouseMove;
    std::function<void(TMouseButton, TShiftState, int32_t X, int32_t Y)> OnMouseUp;
    std::function<void()> OnDblClick;

protected:
    void paintEvent(QPaintEvent *AEvent) override;
    void mousePressEvent(QMouseEvent *AEvent) override;
    void mouseMoveEvent(QMouseEvent *AEvent) override;
    void mouseReleaseEvent(QMouseEvent *AEvent) override;
    void mouseDoubleClickEvent(QMouseEvent *AEvent) override;

private:
    QImage FBitmap;
    QSize FBitmapSize;
    std::unique_ptr<QPainter> FCanvas;
    std::unique_ptr<TKtGraphics> FGraphics;
    std::unique_ptr<TKtOutlineCache> FOutlineCache;
    qreal FDpiX = 96, FDpiY = 96;
};
