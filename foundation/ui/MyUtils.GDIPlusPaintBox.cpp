/*
 * Holds a chain of three objects, an image, a painter on it and a drawing surface on that painter,
 * and copies the image to the widget in paintEvent between two owner callbacks. CreateMemBitmap
 * builds the chain anew when the size or pixel ratio changes. The resolution and the outline cache
 * belong to the box and are handed to each new surface, while the other drawing state is read from
 * the old one. Mouse events are translated into the toolkit's button and shift types and passed to
 * whichever callbacks are set.
 */
#include "MyUtils.GDIPlusPaintBox.h"

#include "MyUtils.GDIPlus.Transform.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>

// AResult is left unset on False, so a caller must test the result before it reads the button.
bool MouseButtonFromQt(Qt::MouseButton AButton, TMouseButton &AResult) {
    switch (AButton) {
    case Qt::LeftButton:
        AResult = mbLeft;
        return true;
    case Qt::RightButton:
        AResult = mbRight;
        return true;
    case Qt::MiddleButton:
        AResult = mbMiddle;
        return true;
    default:
        return false;
    }
}

TKtGDIPlusPaintBox::TKtGDIPlusPaintBox(QWidget *AOwner) : QWidget(AOwner) {
    // Every pixel comes from the back buffer, so nothing is erased before a paint.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    // The resolution must be known before CreateMemBitmap, which passes it to the first surface.
    // Without an owner it stays at 96.
    if (AOwner) {
        FDpiX = AOwner->logicalDpiX();
        FDpiY = AOwner->logicalDpiY();
    }
    CreateMemBitmap(AOwner ? AOwner->size() : QSize(1, 1));
}

TKtGDIPlusPaintBox::~TKtGDIPlusPaintBox() {
    // The surface draws with the painter, and the painter on the bitmap: release them in that order.
    FGraphics.reset();
    FCanvas.reset();
}

bool TKtGDIPlusPaintBox::CreateMemBitmap(QSize ASize) {
    // A painter cannot begin on an empty image; the smallest buffer is one pixel.
    ASize = ASize.expandedTo(QSize(1, 1));
    const qreal Ratio = std::max<qreal>(1, devicePixelRatioF());
    // The ratio counts as well as the size: a move to a screen with another scale needs a new
    // image even for an unchanged view.
    if (FGraphics && ASize == FBitmapSize && Ratio == FBitmap.devicePixelRatio()) return false;

    std::unique_ptr<TKtGraphics> Old = std::move(FGraphics);
    // The painter has to end before the image under it is replaced. The old surface stays a little
    // longer, only to hand over its state.
    FCanvas.reset();
    // The image is sized in physical pixels: 200 x 100 at ratio 1.5 becomes 300 x 150, and the
    // ratio set on it lets drawing go on in device-independent units.
    FBitmap = QImage((QSizeF(ASize) * Ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    FBitmap.setDevicePixelRatio(Ratio);
    FBitmap.fill(QColor(0x80, 0x80, 0x80));
    FBitmapSize = ASize;
    FCanvas = std::make_unique<QPainter>(&FBitmap);
    FGraphics = std::make_unique<TKtGraphics>(FCanvas.get());
    FGraphics->SetDpi(FDpiX, FDpiY);
    FGraphics->SetOutlineCache(FOutlineCache.get());
    if (Old) {
        FGraphics->SetPageUnit(Old->GetPageUnit());
        FGraphics->SetPageScale(Old->GetPageScale());
        FGraphics->SetTransform(Old->GetTransform());
        FGraphics->SetSmoothingMode(Old->GetSmoothingMode());
        FGraphics->SetTextRenderingHint(Old->GetTextRenderingHint());
    }
    return true;
}

QPainter *TKtGDIPlusPaintBox::MemBitmapCanvas() const {
    if (FCanvas) FCanvas->resetTransform();
    return FCanvas.get();
}

void TKtGDIPlusPaintBox::SetDpi(qreal ADpiX, qreal ADpiY) {
    // Written as a negated comparison so that NaN is refused along with zero and negative values.
    if (!(ADpiX > 0) || !(ADpiY > 0)) return;
    FDpiX = ADpiX;
    FDpiY = ADpiY;
    if (FGraphics) FGraphics->SetDpi(ADpiX, ADpiY);
}

void TKtGDIPlusPaintBox::SetOutlineCacheEnabled(bool bEnabled) {
    if (bEnabled == bool(FOutlineCache)) return;
    // The surface lets go of the cache before the assignment below destroys it; otherwise it would
    // keep a dangling pointer.
    if (FGraphics) FGraphics->SetOutlineCache(nullptr);
    FOutlineCache = bEnabled ? std::make_unique<TKtOutlineCache>() : nullptr;
    if (FGraphics) FGraphics->SetOutlineCache(FOutlineCache.get());
}

void TKtGDIPlusPaintBox::UpdateToScreen() {
    update();
}

TGPRectF TKtGDIPlusPaintBox::GetWorldRect() const {
    return TKtGDIPlusTransform::DeviceToWorld_Rect(FGraphics.get(), TGPRectF(0, 0, width(), height()));
}

void TKtGDIPlusPaintBox::paintEvent(QPaintEvent *AEvent) {
    // Runs before the image is read, so a buffer that the owner replaces here is already the one
    // copied below.
    if (OnPaint) OnPaint();
    QPainter P(this);
    P.setClipRegion(AEvent->region());
    P.drawImage(QPoint(0, 0), FBitmap);
    if (OnPaintOver) OnPaintOver(P);
}

void TKtGDIPlusPaintBox::mousePressEvent(QMouseEvent *AEvent) {
    TMouseButton Button;
    if (!MouseButtonFromQt(AEvent->button(), Button)) return;
    const QPoint Pt = AEvent->position().toPoint();
    if (OnMouseDown)
        OnMouseDown(Button, ShiftStateFromQt(AEvent->modifiers(), AEvent->buttons()), Pt.x(), Pt.y());
}

void TKtGDIPlusPaintBox::mouseMoveEvent(QMouseEvent *AEvent) {
    const QPoint Pt = AEvent->position().toPoint();
    if (OnMouseMove) OnMouseMove(ShiftStateFromQt(AEvent->modifiers(), AEvent->buttons()), Pt.x(), Pt.y());
}

void TKtGDIPlusPaintBox::mouseReleaseEvent(QMouseEvent *AEvent) {
    TMouseButton Button;
    if (!MouseButtonFromQt(AEvent->button(), Button)) return;
    const QPoint Pt = AEvent->position().toPoint();
    // In a release event Qt no longer counts the released button among buttons(), so the shift set
    // lacks it; Button names it.
    if (OnMouseUp)
        OnMouseUp(Button, ShiftStateFromQt(AEvent->modifiers(), AEvent->buttons()), Pt.x(), Pt.y());
}

void TKtGDIPlusPaintBox::mouseDoubleClickEvent(QMouseEvent *AEvent) {
    // The second press of a double click: the double click first, then the press marked as double, so a
    // release always follows a press.
    if (OnDblClick) OnDblClick();
    TMouseButton Button;
    if (!MouseButtonFromQt(AEvent->button(), Button)) return;
    TShiftState Shift = ShiftStateFromQt(AEvent->modifiers(), AEvent->buttons());
    Shift.Include(ssDouble);
    const QPoint Pt = AEvent->position().toPoint();
    if (OnMouseDown) OnMouseDown(Button, Shift, Pt.x(), Pt.y());
}
