/*
 * Sets a surface's page and world transforms, reads the world transform back as a scale and an
 * offset, and converts points, rectangles and sizes between world coordinates and device pixels.
 * Going to the device, a point passes through the world matrix and then through the
 * pixels-per-page-unit factors; coming back, the steps are undone in reverse. Rectangle
 * conversions are built on the point conversions by their two corners. With a null surface,
 * setters do nothing and conversions hand their input back, apart from the rounding to whole
 * pixels.
 */
#include "MyUtils.GDIPlus.Transform.h"

#include "MyUtils.GDIPlus.Common.h"
#include "MyUtils.GDIPlus.Surface.h"

#include <cmath>

namespace TKtGDIPlusTransform {

namespace {

// Pixels per page unit in x and y, page scale included (through the unit ratios of the common unit).
void PixelsPerPageUnit(const TKtGraphics *g, double &Kx, double &Ky) {
    // Dereferences g without a check, so callers test for null first. The page scale is shared by
    // both axes, while the resolution may differ between x and y.
    const float scale = g->GetPageScale();
    Kx = double(scale) * TKtGDIPlusCommon::GetUnitConverRatio(g->GetPageUnit(), UnitPixel, g->GetDpiX());
    Ky = double(scale) * TKtGDIPlusCommon::GetUnitConverRatio(g->GetPageUnit(), UnitPixel, g->GetDpiY());
}

// Under the default rounding mode ties go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
int RoundHalfEven(double v) {
    return int(std::nearbyint(v));
}

} // namespace

void SetPageTransform(TKtGraphics *g, TGPUnit PageUnit, float PageScale) {
    if (!g) return;
    g->SetPageUnit(PageUnit);
    g->SetPageScale(PageScale);
}

void SetWorldTransform(TKtGraphics *g, float ScaleX, float ScaleY, float OffsetX, float OffsetY) {
    if (!g) return;
    // The reset makes the call replace the old transform instead of adding to it. Scaling before
    // translating leaves the offset in unscaled world units, which GetInfoFromMatrix relies on.
    g->ResetTransform();
    g->ScaleTransform(ScaleX, ScaleY);
    g->TranslateTransform(OffsetX, OffsetY);
}

void GetInfoFromMatrix(const QTransform &m, float &ScaleX, float &ScaleY, float &OffsetX, float &OffsetY) {
    ScaleX = float(m.m11());
    ScaleY = float(m.m22());
    // The matrix holds the offset already multiplied by the scale, so it is divided out: scale 2
    // and offset 5 are stored as dx 10, and 10 / 2 gives 5. A zero scale reports offset 0.
    OffsetX = ScaleX != 0 ? float(m.dx() / m.m11()) : 0;
    OffsetY = ScaleY != 0 ? float(m.dy() / m.m22()) : 0;
}

void GetWorldTransformInfo(const TKtGraphics *g, float &ScaleX, float &ScaleY, float &OffsetX,
                           float &OffsetY) {
    // Without a surface the identity matrix is read, giving scale 1 and offset 0.
    GetInfoFromMatrix(g ? g->GetTransform() : QTransform(), ScaleX, ScaleY, OffsetX, OffsetY);
}

QTransform GetMatrix_ScaleAt(TGPPointF CenterPt, float ZoomX, float ZoomY) {
    // Prepending translate, scale and translate back: a point is moved by -Center, scaled, moved back.
    QTransform m;
    // In a Qt matrix product the left operand acts on the point first, so the step written last
    // here is applied first.
    m = QTransform::fromTranslate(CenterPt.x(), CenterPt.y()) * m;
    m = QTransform::fromScale(ZoomX, ZoomY) * m;
    m = QTransform::fromTranslate(-CenterPt.x(), -CenterPt.y()) * m;
    return m;
}

// Gives the box directly, without a matrix. With centre 10, zoom 2, x 4 and width 3, the left edge
// becomes 10 - 2 x 6 = -2 and the width 6.
TGPRectF Rect_ScaleAt(const TGPRectF &ARect, TGPPointF CenterPt, float ZoomX, float ZoomY) {
    return TGPRectF(CenterPt.x() - ZoomX * (CenterPt.x() - ARect.x()),
                    CenterPt.y() - ZoomY * (CenterPt.y() - ARect.y()), ZoomX * ARect.width(),
                    ZoomY * ARect.height());
}

TGPPointF WorldToDevice_Point(const TKtGraphics *g, TGPPointF WorldPt) {
    if (!g) return WorldPt;
    double kx, ky;
    PixelsPerPageUnit(g, kx, ky);
    const QPointF p = g->GetTransform().map(WorldPt);
    return TGPPointF(p.x() * kx, p.y() * ky);
}

TGPPointF DeviceToWorld_Point(const TKtGraphics *g, TGPPointF DevicePt) {
    if (!g) return DevicePt;
    double kx, ky;
    PixelsPerPageUnit(g, kx, ky);
    const QTransform m = g->GetTransform();
    const double px = DevicePt.x() / kx, py = DevicePt.y() / ky;
    // Inverts only the diagonal scale and the offset, so it undoes WorldToDevice_Point just for
    // matrices without rotation or shear. An axis with scale zero yields 0 instead of a division
    // by zero.
    return TGPPointF(m.m11() != 0 ? (px - m.dx()) / m.m11() : 0, m.m22() != 0 ? (py - m.dy()) / m.m22() : 0);
}

TGPPointF DeviceToWorld_Point(const TKtGraphics *g, float X, float Y) {
    return DeviceToWorld_Point(g, TGPPointF(X, Y));
}

TGPRectF WorldToDevice_Rect_GP(const TKtGraphics *g, const TGPRectF &WorldRect) {
    const TGPPointF a = WorldToDevice_Point(g, WorldRect.topLeft());
    const TGPPointF b = WorldToDevice_Point(g, WorldRect.bottomRight());
    return TGPRectF(a, b);
}

TGPRectF DeviceToWorld_Rect(const TKtGraphics *g, const TGPRectF &DeviceRect) {
    const TGPPointF a = DeviceToWorld_Point(g, DeviceRect.topLeft());
    const TGPPointF b = DeviceToWorld_Point(g, DeviceRect.bottomRight());
    return TGPRectF(a, b);
}

QRect WorldToDevice_Rect_VCL(const TKtGraphics *g, const TGPRectF &WorldRect) {
    const TGPRectF r = WorldToDevice_Rect_GP(g, WorldRect);
    const int left = RoundHalfEven(r.x()), top = RoundHalfEven(r.y());
    // Rounding the width by itself keeps the pixel size independent of position: width 1.4 stays 1
    // pixel at x 0.4 and at x 0.6, where rounding both edges would give 2 and 1.
    const int right = left + RoundHalfEven(r.width()), bottom = top + RoundHalfEven(r.height());
    // QRect's right edge is inclusive; the toolkit's rectangle is exclusive on the right and bottom.
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

TGPSizeF WorldToDevice_Size(const TKtGraphics *g, TGPSizeF WorldSize) {
    // Both corners of a box at the origin carry the same offset, so it cancels out and only the
    // scales remain.
    return WorldToDevice_Rect_GP(g, TGPRectF(0, 0, WorldSize.width(), WorldSize.height())).size();
}

float WorldToDevice_Height(const TKtGraphics *g, float WorldHeight) {
    return float(WorldToDevice_Size(g, TGPSizeF(0, WorldHeight)).height());
}

TGPSizeF DeviceToWorld_Size(const TKtGraphics *g, TGPSizeF DeviceSize) {
    if (!g) return DeviceSize;
    const QTransform m = g->GetTransform();
    const double s = g->GetPageScale();
    const double rx = TKtGDIPlusCommon::GetUnitConverRatio(UnitPixel, g->GetPageUnit(), g->GetDpiX());
    const double ry = TKtGDIPlusCommon::GetUnitConverRatio(UnitPixel, g->GetPageUnit(), g->GetDpiY());
    // Sizes ignore the matrix offset; only the unit ratio, world scale and page scale are undone.
    return TGPSizeF(m.m11() != 0 ? DeviceSize.width() * rx / m.m11() / s : 0,
                    m.m22() != 0 ? DeviceSize.height() * ry / m.m22() / s : 0);
}

float DeviceToWorld_Width(const TKtGraphics *g, float DeviceWidth) {
    return float(DeviceToWorld_Size(g, TGPSizeF(DeviceWidth, 0)).width());
}

} // namespace TKtGDIPlusTransform
