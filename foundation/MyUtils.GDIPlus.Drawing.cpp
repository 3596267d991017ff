/*
 * Draws lines, rectangles, fills and a grid on a TKtGraphics, building the pens and brushes for
 * each call. The dashed helpers get their pen from CreateDashPen and pass it to DrawLine or
 * DrawRectangle, which do nothing when the graphics is null. Helpers that change the smoothing or
 * the transform put the old state back before they return, so the caller's settings carry on.
 */
#include "MyUtils.GDIPlus.Drawing.h"

#include "MyUtils.GDIPlus.Surface.h"
#include "MyUtils.GDIPlus.Transform.h"
#include "MyUtils.Range.h"

namespace TKtGDIPlusDrawing {

QPen CreateDashPen(float APenWidth, TGPColor AColor, float APatternLength_Solid, float APatternLength_Gap) {
    QPen pen = KtPen(AColor, APenWidth);
    // Both lengths must be positive, otherwise the pen stays solid.
    if (APatternLength_Solid > 0 && APatternLength_Gap > 0)
        pen.setDashPattern({APatternLength_Solid, APatternLength_Gap});
    return pen;
}

void DrawLine(TKtGraphics *g, TGPPointF Pt1, TGPPointF Pt2, float LineWidth, TGPColor Color) {
    DrawLine(g, Pt1, Pt2, KtPen(Color, LineWidth));
}

void DrawLine(TKtGraphics *g, TGPPointF Pt1, TGPPointF Pt2, const QPen &Pen) {
    if (g) g->DrawLine(Pen, Pt1, Pt2);
}

void DrawHairLine(TKtGraphics *g, TGPPointF Pt1, TGPPointF Pt2, TGPColor Color) {
    if (!g) return;
    const TGPSmoothingMode old = g->GetSmoothingMode();
    g->SetSmoothingMode(SmoothingModeNone);
    g->DrawLine(KtPen(Color, -1), Pt1, Pt2);
    g->SetSmoothingMode(old);
}

void DrawDashedLine(TKtGraphics *g, TGPPointF Pt1, TGPPointF Pt2, TGPColor AColor) {
    DrawLine(g, Pt1, Pt2, CreateDashPen(-1, AColor, 3, 3));
}

// The ends are fixed at -1000 and 1000 in world coordinates, not measured from CenterPt, so the
// lines meet at CenterPt only while it lies within that range.
void DrawCrossDashedLine(TKtGraphics *g, TGPPointF CenterPt, TGPColor Color) {
    DrawDashedLine(g, TGPPointF(-1000, CenterPt.y()), TGPPointF(1000, CenterPt.y()), Color);
    DrawDashedLine(g, TGPPointF(CenterPt.x(), -1000), TGPPointF(CenterPt.x(), 1000), Color);
}

void DrawRectangle(TKtGraphics *g, const TGPRectF &ARect, const QPen &Pen) {
    if (g) g->DrawRectangle(Pen, ARect);
}

void DrawRectangle_Dashed(TKtGraphics *g, const TGPRectF &ARect, TGPColor AColor, float APenWidth) {
    // The dashes are 4 and 2 pen widths long: page millimetres 4 x and 2 x the width.
    DrawRectangle(g, ARect, CreateDashPen(APenWidth, AColor, 4, 2));
}

void DrawRectangle_Dashed_Hair(TKtGraphics *g, const TGPRectF &ARect, TGPColor AColor) {
    DrawRectangle(g, ARect, CreateDashPen(-1, AColor, 3, 3));
}

void FillRect_DeviceUnit(TKtGraphics *g, const TGPRectF &DstRect, TGPColor Color) {
    if (!g) return;
    // Save has to precede the resets below. They make one unit equal one device pixel, and Restore
    // brings back the caller's transform and page settings.
    const uint32_t state = g->Save();
    g->SetSmoothingMode(SmoothingModeNone);
    g->ResetTransform();
    g->SetPageScale(1);
    g->SetPageUnit(UnitPixel);
    g->FillRectangle(KtSolidBrush(Color), DstRect);
    g->Restore(state);
}

void FillRect_WorldUnit(TKtGraphics *g, const TGPRectF &DstRect, TGPColor Color) {
    // The conversion uses the current transform of g, so it must happen before FillRect_DeviceUnit
    // resets it.
    if (g) FillRect_DeviceUnit(g, TKtGDIPlusTransform::WorldToDevice_Rect_GP(g, DstRect), Color);
}

void DrawGrid(TKtGraphics *g, const TGPRectF &DstRect, float SmallGridSize,
              int32_t SmallGridCountPerLargeGrid, bool bSemiTrans) {
    // The negated comparison also rejects NaN. A step of zero would keep the loops below from ever
    // reaching the far edge.
    if (!g || !(SmallGridSize > 0) || SmallGridCountPerLargeGrid <= 0) return;
    const uint8_t alpha = bSemiTrans ? 64 : 255;
    // Lines one device pixel wide at every zoom.
    const QPen large = KtPen(GPColor_Make(alpha, 0x80, 0x80, 0x80), 0);
    const QPen small = KtPen(GPColor_Make(alpha, 0xE0, 0xE0, 0xE0), 0);
    const uint32_t state = g->Save();
    g->SetSmoothingMode(SmoothingModeNone);
    const float x0 = float(DstRect.x()), y0 = float(DstRect.y());
    const float right = float(DstRect.right()), bottom = float(DstRect.bottom());
    // Counts large cells from the origin, with a tolerance for float error: with a step of 1 and 5
    // per large cell, offset 5 gives 1.0 and is large, offset 4 gives 0.8 and is small.
    auto isLarge = [&](float v, float origin) {
        return Math_IsInteger((v - origin) / SmallGridSize / float(SmallGridCountPerLargeGrid), 0.02f);
    };
    for (int i = 0;; ++i) {
        // Computed from i rather than by repeated adding, so rounding errors do not pile up across
        // a wide grid.
        const float x = x0 + float(i) * SmallGridSize;
        // The tolerance leaves out a line that rounding puts just short of the edge. A width of 10
        // with a step of 1 draws lines at 0 to 9.
        if (!Math_IsLess(x, right, 0.01f)) break;
        g->DrawLine(isLarge(x, x0) ? large : small, TGPPointF(x, y0), TGPPointF(x, bottom));
    }
    for (int i = 0;; ++i) {
        const float y = y0 + float(i) * SmallGridSize;
        if (!Math_IsLess(y, bottom, 0.01f)) break;
        g->DrawLine(isLarge(y, y0) ? large : small, TGPPointF(x0, y), TGPPointF(right, y));
    }
    g->Restore(state);
}

} // namespace TKtGDIPlusDrawing
