/*
 * Draws marker lines and rectangles on a surface and puts the caller's smoothing mode back
 * afterwards; a null surface is ignored.
 */
#include "MyUtils.GDIPlus.Test.h"

#include "MyUtils.GDIPlus.Surface.h"

namespace TKtGDIPlusTest {

const QPen &RedPen0() {
    // The negative width makes KtPen choose a cosmetic pen, so page scale does not thicken it.
    static const QPen pen = KtPen(0xFFFF0000u, -1);
    return pen;
}

void DrawTestLine(TKtGraphics *g, TGPPointF Pt1, TGPPointF Pt2) {
    if (!g) return;
    const TGPSmoothingMode old = g->GetSmoothingMode();
    g->SetSmoothingMode(SmoothingModeNone);
    g->DrawLine(RedPen0(), Pt1, Pt2);
    g->SetSmoothingMode(old);
}

void DrawTestRectangle(TKtGraphics *g, const TGPRectF &ARect) {
    if (!g) return;
    const TGPSmoothingMode old = g->GetSmoothingMode();
    g->SetSmoothingMode(SmoothingModeNone);
    g->DrawRectangle(RedPen0(), ARect);
    g->SetSmoothingMode(old);
}

} // namespace TKtGDIPlusTest
