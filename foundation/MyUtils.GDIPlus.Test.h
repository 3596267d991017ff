#pragma once
// Debug drawing with one shared red hairline pen, smoothing off for each call.

#include "MyUtils.GDIPlus.Types.h"

#include <QPen>

class TKtGraphics;

namespace TKtGDIPlusTest {

const QPen &RedPen0();
void DrawTestLine(TKtGraphics *g, TGPPointF Pt1, TGPPointF Pt2);
void DrawTestRectangle(TKtGraphics *g, const TGPRectF &ARect);

} // namespace TKtGDIPlusTest
