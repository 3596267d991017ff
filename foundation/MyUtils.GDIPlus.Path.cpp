/*
 * Builds, combines, transforms and paints outlines as free functions over TKtPath. The Create
 * functions return a new path owned by the caller; frames are made of an outer outline and a
 * reversed inner one, so they can be filled like any other shape. The remaining functions change a
 * path in place, or hand it to a TKtGraphics for filling or stroking. Null or empty paths pass
 * through as no-ops, and most overloads end in one guarded function, so a change to the null or
 * dash rules belongs there.
 */
#include "MyUtils.GDIPlus.Path.h"

#include "MyUtils.GDIPlus.Surface.h"
#include "MyUtils.GDIPlus.Text.h"
#include "MyUtils.GDIPlus.Transform.h"

#include <algorithm>
#include <cmath>

namespace TKtGDIPlusPath {

namespace {

constexpr qreal kDegToRad = 3.14159265358979323846 / 180.0;
// Curve tolerance for pens of width 1 and more; PathWiden reduces it for thinner ones.
constexpr qreal kFlatness = 0.25;

// Each side moves by D, so width and height change by 2 * D; a negative D shrinks the rectangle.
TGPRectF Grown(const TGPRectF &R, qreal D) {
    return R.adjusted(-D, -D, D, D);
}

// Outer outline plus the inner one reversed.
TKtPathPtr Frame(TKtPathPtr AOuter, TKtPathPtr AInner) {
    // The reversed inner contour turns against the outer one, so it stays a hole under either fill
    // mode. The outer outline is already closed, which leaves bConnect no open figure to join.
    Path_ReverseAndAddAndClose(AOuter.get(), AInner.get(), true);
    return AOuter;
}

QVector<qreal> DashEntries(float Solid_mm, float Gap_mm, qreal UnitLength) {
    if (!(Solid_mm > 0) || !(Gap_mm > 0) || !(UnitLength > 0)) return {};
    return {Solid_mm / UnitLength, Gap_mm / UnitLength};
}

} // namespace

TKtPathPtr CreateRect(const TGPRectF &Rect) {
    TKtPathPtr p = KtPath_New();
    p->AddRectangle(Rect);
    return p;
}

TKtPathPtr CreateEllispe(const TGPRectF &Rect) {
    TKtPathPtr p = KtPath_New();
    p->AddEllipse(Rect);
    return p;
}

// Pt_Start lies on the line's axis, with half the thickness on each side: a horizontal line from
// (10, 20), 30 long and 2 thick, becomes the rectangle (10, 19, 30, 2).
TKtPathPtr CreateLineWithThickness(TGPPointF Pt_Start, float Length, float Thickness, bool bVert) {
    if (bVert) return CreateRect(TGPRectF(Pt_Start.x() - Thickness / 2, Pt_Start.y(), Thickness, Length));
    return CreateRect(TGPRectF(Pt_Start.x(), Pt_Start.y() - Thickness / 2, Length, Thickness));
}

// The band straddles the edge of Rect: 100 x 50 with thickness 4 gives an outer 104 x 54 and an
// inner 96 x 46.
TKtPathPtr CreateRectWithThickness(const TGPRectF &Rect, float Thickness) {
    return Frame(CreateRect(Grown(Rect, Thickness / 2)), CreateRect(Grown(Rect, -Thickness / 2)));
}

// The band measures exactly Thickness at the four axis ends; unless Rect is square it differs
// slightly between them, as the two ellipses are not parallel curves.
TKtPathPtr CreateEllispeWithThickness(const TGPRectF &Rect, float Thickness) {
    return Frame(CreateEllispe(Grown(Rect, Thickness / 2)), CreateEllispe(Grown(Rect, -Thickness / 2)));
}

TKtPathPtr CreateCircleWithThickness(TGPPointF CenterPt, float Radius, float Thickness) {
    const qreal ro = Radius + Thickness / 2, ri = Radius - Thickness / 2;
    return Frame(CreateEllispe(TGPRectF(CenterPt.x() - ro, CenterPt.y() - ro, 2 * ro, 2 * ro)),
                 CreateEllispe(TGPRectF(CenterPt.x() - ri, CenterPt.y() - ri, 2 * ri, 2 * ri)));
}

// One corner box visits the corners clockwise from the top left. The top, right and bottom edges
// are the lines that join each arc to the one before, and CloseFigure adds the left edge. Radius
// is not limited here, so it should not exceed half the shorter side. A zero, negative or NaN
// radius gives a plain rectangle.
TKtPathPtr CreateRoundedRect(const TGPRectF &Rect, float Radius) {
    if (!(Radius > 0)) return CreateRect(Rect);
    TKtPathPtr p = KtPath_New();
    const qreal d = 2 * qreal(Radius);
    TGPRectF box(Rect.x(), Rect.y(), d, d);
    p->AddArc(box, 180, 90);
    box.translate(Rect.width() - d, 0);
    p->AddArc(box, 270, 90);
    box.translate(0, Rect.height() - d);
    p->AddArc(box, 0, 90);
    box.translate(-(Rect.width() - d), 0);
    p->AddArc(box, 90, 90);
    p->CloseFigure();
    return p;
}

// Changing the radius by the same half thickness as the rectangle keeps both arcs of a corner on
// one centre, so the band is equally wide around it. When Radius is at most Thickness / 2 the
// inner corners become square.
TKtPathPtr CreateRoundedRectWithThickness(const TGPRectF &Rect, float Radius, float Thickness) {
    return Frame(CreateRoundedRect(Grown(Rect, Thickness / 2), Radius + Thickness / 2),
                 CreateRoundedRect(Grown(Rect, -Thickness / 2), Radius - Thickness / 2));
}

namespace {

// FrameType indexes the table unchecked and must be 0 to 3. For a 40 x 20 rectangle type 2 gives
// 5, and type 3 gives 10, which rounds the short ends into half circles.
float FrameRadius(const TGPRectF &Rect, int32_t FrameType) {
    static const float coef[4] = {0, 0.12f, 0.25f, 0.5f};
    return coef[FrameType] * float(std::min(Rect.width(), Rect.height()));
}

// The height alone sets the diameter: 40 x 20 at x = 0 gives a 20 x 20 box at x = 10, while a
// rectangle narrower than it is high gets a circle reaching past both its sides.
TGPRectF CircleBox(const TGPRectF &Rect) {
    return TGPRectF(Rect.x() + Rect.width() / 2 - Rect.height() / 2, Rect.y(), Rect.height(), Rect.height());
}

} // namespace

// An unknown FrameType yields null, which the path helpers accept as no path.
TKtPathPtr CreateRoundedRectWithoutThickness(const TGPRectF &Rect, int32_t FrameType) {
    switch (FrameType) {
    case 0:
        return CreateRect(Rect);
    case 1:
    case 2:
    case 3:
        return CreateRoundedRect(Rect, FrameRadius(Rect, FrameType));
    case 4:
        return CreateEllispe(Rect);
    case 5:
        return CreateEllispe(CircleBox(Rect));
    default:
        return nullptr;
    }
}

TKtPathPtr CreateRoundedRectWithThickness(const TGPRectF &Rect, float Thickness, int32_t FrameType) {
    switch (FrameType) {
    case 0:
        return CreateRectWithThickness(Rect, Thickness);
    case 1:
    case 2:
    case 3:
        return CreateRoundedRectWithThickness(Rect, FrameRadius(Rect, FrameType), Thickness);
    case 4:
        return CreateEllispeWithThickness(Rect, Thickness);
    case 5:
        return CreateEllispeWithThickness(CircleBox(Rect), Thickness);
    default:
        return nullptr;
    }
}

// An invalid font gives null, but a failed outline gives an empty path: Reset drops whatever was
// appended before the failure.
TKtPathPtr CreateTextPath(const TKtGraphics *g, const TKtFont &Font, const QString &Text, TGPPointF Pt,
                          TTextRectPos PtPos) {
    if (!Font.IsValid()) return nullptr;
    const TGPRectF box = TKtGDIPlusText::MeasureStringAtPos(g, Text, Font, Pt, PtPos);
    TKtPathPtr p = KtPath_New();
    if (!TKtGDIPlusText::AppendTextOutline(*p, Font, Text, box.topLeft())) p->Reset();
    return p;
}

TKtPathPtr CreateTextPath_AtLT(const TKtFont &Font, const QString &Text, TGPPointF Pt_LT,
                               const TKtFontFamily *AFontFamily) {
    if (!Font.IsValid()) return nullptr;
    TKtPathPtr p = KtPath_New();
    if (!TKtGDIPlusText::AppendTextOutline(*p, Font, Text, Pt_LT, AFontFamily)) p->Reset();
    return p;
}

// Bounds is zeroed first so that it is defined even on the early return. With bOnlyCalc the layout
// gets no path to fill, so null is then the normal result and Bounds the only output.
TKtPathPtr CreateTextPath_MultiLines(const TKtGraphics *g, const TKtFont &Font, const QString &Text,
                                     TGPPointF Pt_LT, float LayoutWidth, TGPStringAlignment Alignment,
                                     TGPRectF &Bounds, bool bOnlyCalc) {
    Bounds = TGPRectF(0, 0, 0, 0);
    if (!g || !Font.IsValid()) return nullptr;
    TKtFont font = Font;
    font.Size = TKtGDIPlusText::FontSizeOnSurface(g, Font);
    TKtPathPtr p = bOnlyCalc ? nullptr : KtPath_New();
    Bounds = TKtGDIPlusText::LayoutTextDefault(font, Text, Pt_LT, LayoutWidth, Alignment, p.get());
    return p;
}

bool PathIsEmpty(const TKtPath *APath) {
    return !APath || APath->IsEmpty();
}

// The fill mode is set on the whole destination at each addition, so the last call decides it for
// the figures already there. An empty source leaves destination and mode alone.
void PathAdd(TKtPathPtr &dstPath, const TKtPath *srcPath, bool bConnect, bool bAlternate) {
    if (PathIsEmpty(srcPath)) return;
    if (dstPath)
        dstPath->AddPath(*srcPath, bConnect);
    else
        dstPath = KtPath_Clone(srcPath);
    dstPath->SetFillMode(bAlternate ? FillModeAlternate : FillModeWinding);
}

// Takes over the source only when there is no destination yet; otherwise the points are appended
// and the caller's pointer keeps its path.
void PathAdd(TKtPathPtr &dstPath, TKtPathPtr &&srcPath, bool bConnect, bool bAlternate) {
    if (dstPath || PathIsEmpty(srcPath.get())) return PathAdd(dstPath, srcPath.get(), bConnect, bAlternate);
    dstPath = std::move(srcPath);
    dstPath->SetFillMode(bAlternate ? FillModeAlternate : FillModeWinding);
}

// Turns two edges drawn in the same direction into one closed band: A to B plus C to D, connected,
// runs A, B, D, C and back to A. srcPath stays reversed afterwards.
void Path_ReverseAndAddAndClose(TKtPath *dstPath, TKtPath *srcPath, bool bConnect) {
    if (!dstPath || PathIsEmpty(srcPath)) return;
    srcPath->Reverse();
    dstPath->AddPath(*srcPath, bConnect);
    dstPath->CloseFigure();
}

void PathTransform(TKtPath *APath, const QTransform *AMatrix) {
    if (!PathIsEmpty(APath) && AMatrix) APath->Transform(*AMatrix);
}

void PathTranslate(TKtPath *APath, float Dx, float Dy) {
    if (!PathIsEmpty(APath)) APath->Translate(Dx, Dy);
}

void PathTranslate(TKtPath *APath, TGPPointF DeltaPt) {
    PathTranslate(APath, float(DeltaPt.x()), float(DeltaPt.y()));
}

// The bounds move even when the path is null or empty.
void PathTranslate_WithBounds(TKtPath *APath, TGPPointF DeltaPt, TGPRectF &ABounds) {
    PathTranslate(APath, DeltaPt);
    ABounds.translate(DeltaPt);
}

// Scales about the origin, so an outline standing away from it also changes its place.
void PathScale(TKtPath *APath, float Sx, float Sy) {
    const QTransform m = QTransform::fromScale(Sx, Sy);
    PathTransform(APath, &m);
}

void PathScaleAt(TKtPath *APath, float Sx, float Sy, TGPPointF CenterPt) {
    const QTransform m = TKtGDIPlusTransform::GetMatrix_ScaleAt(CenterPt, Sx, Sy);
    PathTransform(APath, &m);
}

void PathScaleAt_WithBounds(TKtPath *APath, float Sx, float Sy, TGPPointF CenterPt, TGPRectF &ABounds) {
    PathScaleAt(APath, Sx, Sy, CenterPt);
    ABounds = TKtGDIPlusTransform::Rect_ScaleAt(ABounds, CenterPt, Sx, Sy);
}

void PathRotate(TKtPath *APath, float Angle_deg) {
    QTransform m;
    m.rotate(Angle_deg);
    PathTransform(APath, &m);
}

// Shears about y = 0: x becomes x - y * tan(angle). With y pointing down, points above the
// baseline lean right; at 45 degrees (0, -10) goes to (10, -10).
void PathItalic(TKtPath *APath, float Angle_deg) {
    const QTransform m(1, 0, -std::tan(Angle_deg * kDegToRad), 1, 0, 0);
    PathTransform(APath, &m);
}

// Mirrors left to right about the vertical line x = AxleX: with the axis at 50, x = 30 becomes 70.
// Contours change their turning direction.
void PathMirrorY(TKtPath *APath, float AxleX) {
    const QTransform m(-1, 0, 0, 1, 2 * qreal(AxleX), 0);
    PathTransform(APath, &m);
}

// A pen of width 0 leaves the path as it is. Only a custom dash pattern is honoured; Qt's built-in
// dash styles widen as a solid line. A pen 0.2 wide gets a flatness of 0.05.
void PathWiden(TKtPath *APath, const QPen *APen) {
    if (PathIsEmpty(APath) || !APen) return;
    const qreal w = APen->widthF();
    if (!(w > 0)) return;
    const QVector<qreal> dash = APen->style() == Qt::CustomDashLine ? APen->dashPattern() : QVector<qreal>();
    // Thin pens are widened as if the path were scaled up to a pen of width 1: the flatness follows the
    // width.
    APath->Widen(w, dash, w < 1 ? kFlatness * w : kFlatness);
}

void PathWiden_Solid(TKtPath *APath, float AThickness) {
    const QPen pen = KtPen(0xFF000000u, AThickness);
    if (AThickness > 0) PathWiden(APath, &pen);
}

void PathWiden_Dashed(TKtPath *APath, float AThickness, const TKtGraphics *g, float ADashPattern_Length_Solid,
                      float ADashPattern_Length_Gap) {
    if (!(AThickness > 0)) return;
    QPen pen = KtPen(0xFF000000u, AThickness);
    const QVector<qreal> dash = DashEntries(ADashPattern_Length_Solid, ADashPattern_Length_Gap, AThickness);
    // Setting a pattern also switches the pen to Qt::CustomDashLine, the style PathWiden looks
    // for.
    if (!dash.isEmpty()) pen.setDashPattern(dash);
    PathWiden(APath, &pen);
}

// Gives the upright box around the four transformed corners: a 10 x 10 square turned by 45 degrees
// yields sides of about 14.14. Bounds without a positive width and height give the zero rectangle.
TGPRectF GetNewBoundsAfterTransform(const TGPRectF &OldBounds, const QTransform *AMatrix) {
    if (!(OldBounds.width() > 0) || !(OldBounds.height() > 0)) return TGPRectF(0, 0, 0, 0);
    TKtPath p;
    p.AddRectangle(OldBounds);
    return p.GetBounds(AMatrix);
}

TKtPathPtr GetSubPath(const TKtPath *srcPath, int32_t SubPathIndex) {
    if (PathIsEmpty(srcPath) || SubPathIndex < 0 || SubPathIndex >= srcPath->FigureCount()) return nullptr;
    return std::make_unique<TKtPath>(srcPath->Figure(SubPathIndex));
}

void PathFill(TKtGraphics *g, const TKtPath *APath, TGPColor AColor) {
    const QBrush brush = KtSolidBrush(AColor);
    PathFill(g, APath, &brush);
}

void PathFill(TKtGraphics *g, const TKtPath *APath, const QBrush *ABrush) {
    if (!g || !ABrush || PathIsEmpty(APath)) return;
    g->FillPath(*ABrush, *APath);
}

void PathFill_Rectangle(TKtGraphics *g, const TGPRectF &ARectangle, TGPColor AColor) {
    const TKtPathPtr p = CreateRect(ARectangle);
    PathFill(g, p.get(), AColor);
}

void PathStroke(TKtGraphics *g, const TKtPath *APath, const QPen *APen) {
    if (!g || !APen || PathIsEmpty(APath)) return;
    g->DrawPath(*APen, *APath);
}

void PathStroke_Solid(TKtGraphics *g, const TKtPath *APath, TGPColor AColor, float APenWidth) {
    const QPen pen = KtPen(AColor, APenWidth);
    PathStroke(g, APath, &pen);
}

void PathStroke_Dashed(TKtGraphics *g, const TKtPath *APath, TGPColor AColor, float APenWidth,
                       float ADashPatternLength_Solid, float ADashPatternLength_Gap) {
    // Checked before PathStroke does so, because the hairline unit below reads the transform of g.
    if (!g) return;
    QPen pen = KtPen(AColor, APenWidth);
    // A hairline's dashes are counted in device pixels: the page millimetres are converted to them.
    const qreal unit =
        APenWidth > 0 ? qreal(APenWidth) : 1.0 / std::max<qreal>(1e-9, g->WorldToDeviceTransform().m11());
    // For a hairline at 4 device pixels per millimetre the unit is 0.25, so 3 mm solid and 1 mm
    // gap become 12 and 4 pixels.
    const QVector<qreal> dash = DashEntries(ADashPatternLength_Solid, ADashPatternLength_Gap, unit);
    if (!dash.isEmpty()) pen.setDashPattern(dash);
    PathStroke(g, APath, &pen);
}

void PathStroke_Rectangle(TKtGraphics *g, const TGPRectF &ARectangle, TGPColor AColor, float APenWidth) {
    const TKtPathPtr p = CreateRect(ARectangle);
    PathStroke_Solid(g, p.get(), AColor, APenWidth);
}

} // namespace TKtGDIPlusPath
