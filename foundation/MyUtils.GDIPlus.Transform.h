#pragma once
// Page transform, world transform as a scale and an offset, and conversions between world coordinates (page
// millimetres after the world transform) and device pixels of a surface.

#include "MyUtils.GDIPlus.Types.h"

#include <QRect>
#include <QTransform>

class TKtGraphics;

namespace TKtGDIPlusTransform {

void SetPageTransform(TKtGraphics *g, TGPUnit PageUnit, float PageScale);
// A world point p maps to (p + Offset) x Scale in page units.
void SetWorldTransform(TKtGraphics *g, float ScaleX, float ScaleY, float OffsetX, float OffsetY);
void GetInfoFromMatrix(const QTransform &m, float &ScaleX, float &ScaleY, float &OffsetX, float &OffsetY);
void GetWorldTransformInfo(const TKtGraphics *g, float &ScaleX, float &ScaleY, float &OffsetX,
                           float &OffsetY);
QTransform GetMatrix_ScaleAt(TGPPointF CenterPt, float ZoomX, float ZoomY);
TGPRectF Rect_ScaleAt(const TGPRectF &ARect, TGPPointF CenterPt, float ZoomX, float ZoomY);

TGPPointF WorldToDevice_Point(const TKtGraphics *g, TGPPointF WorldPt);
TGPPointF DeviceToWorld_Point(const TKtGraphics *g, TGPPointF DevicePt);
TGPPointF DeviceToWorld_Point(const TKtGraphics *g, float X, float Y);
TGPRectF WorldToDevice_Rect_GP(const TKtGraphics *g, const TGPRectF &WorldRect);
TGPRectF DeviceToWorld_Rect(const TKtGraphics *g, const TGPRectF &DeviceRect);
// Position and size are rounded separately: the right edge is Round(X) + Round(Width).
QRect WorldToDevice_Rect_VCL(const TKtGraphics *g, const TGPRectF &WorldRect);
TGPSizeF WorldToDevice_Size(const TKtGraphics *g, TGPSizeF WorldSize);
float WorldToDevice_Height(const TKtGraphics *g, float WorldHeight);
TGPSizeF DeviceToWorld_Size(const TKtGraphics *g, TGPSizeF DeviceSize);
float DeviceToWorld_Width(const TKtGraphics *g, float DeviceWidth);

} // namespace TKtGDIPlusTransform
