#pragma once
// Direct drawing helpers: lines, hairlines, dashed marks, rectangles, fills aligned to device pixels and the
// millimetre grid. Pens and brushes live for one call.

#include "MyUtils.GDIPlus.Types.h"

#include <QPen>

class TKtGraphics;

namespace TKtGDIPlusDrawing {

// A pen with the dash pattern [Solid, Gap], both counted in pen widths.
QPen CreateDashPen(float APenWidth, TGPColor AColor, float APatternLength_Solid, float APatternLength_Gap);
void DrawLine(TKtGraphics *g, TGPPointF Pt1, TGPPointF Pt2, float LineWidth, TGPColor Color);
void DrawLine(TKtGraphics *g, TGPPointF Pt1, TGPPointF Pt2, const QPen &Pen);
// One device pixel wide, smoothing off for the call.
void DrawHairLine(TKtGraphics *g, TGPPointF Pt1, TGPPointF Pt2, TGPColor Color);
// A hairline dashed 3 pixels on, 3 off.
void DrawDashedLine(TKtGraphics *g, TGPPointF Pt1, TGPPointF Pt2, TGPColor AColor);
void DrawCrossDashedLine(TKtGraphics *g, TGPPointF CenterPt, TGPColor Color);
void DrawRectangle(TKtGraphics *g, const TGPRectF &ARect, const QPen &Pen);
// Dashes 4 pen widths long with gaps of 2 pen widths.
void DrawRectangle_Dashed(TKtGraphics *g, const TGPRectF &ARect, TGPColor AColor, float APenWidth);
void DrawRectangle_Dashed_Hair(TKtGraphics *g, const TGPRectF &ARect, TGPColor AColor);
// Fills a rectangle given in device pixels, covering whole pixels whatever the zoom.
void FillRect_DeviceUnit(TKtGraphics *g, const TGPRectF &DstRect, TGPColor Color);
void FillRect_WorldUnit(TKtGraphics *g, const TGPRectF &DstRect, TGPColor Color);
// Grid lines every SmallGridSize, every SmallGridCountPerLargeGrid-th one darker; no line on the right or
// bottom edge itself.
void DrawGrid(TKtGraphics *g, const TGPRectF &DstRect, float SmallGridSize,
              int32_t SmallGridCountPerLargeGrid, bool bSemiTrans);

} // namespace TKtGDIPlusDrawing
