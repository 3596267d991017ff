#pragma once
// The factory of outline paths (rectangles, frames, rings, rounded frames, text outlines) and the operations
// that move, scale, shear, mirror, merge, widen, fill and stroke them. No path at all (nullptr) is accepted
// everywhere and ignored; every Create returns a new path that the caller owns.
//
// Dash lengths handed to these helpers are page millimetres: they look the same on every target.

#include "MyUtils.GDIPlus.Font.h"
#include "MyUtils.GDIPlus.KtPath.h"
#include "MyUtils.GDIPlus.Types.h"

#include <QBrush>
#include <QPen>
#include <QString>
#include <QTransform>

class TKtGraphics;

namespace TKtGDIPlusPath {

TKtPathPtr CreateRect(const TGPRectF &Rect);
TKtPathPtr CreateEllispe(const TGPRectF &Rect);
TKtPathPtr CreateLineWithThickness(TGPPointF Pt_Start, float Length, float Thickness, bool bVert);
// Frames: the outer outline plus the inner one reversed, a band of Thickness centred on the nominal outline.
TKtPathPtr CreateRectWithThickness(const TGPRectF &Rect, float Thickness);
TKtPathPtr CreateEllispeWithThickness(const TGPRectF &Rect, float Thickness);
TKtPathPtr CreateCircleWithThickness(TGPPointF CenterPt, float Radius, float Thickness);
// Radius 0 or below: the plain rectangle.
TKtPathPtr CreateRoundedRect(const TGPRectF &Rect, float Radius);
TKtPathPtr CreateRoundedRectWithThickness(const TGPRectF &Rect, float Radius, float Thickness);
// Frame types: 0 rectangle, 1..3 rounded with radius 0.12, 0.25, 0.5 x the shorter side, 4 ellipse, 5 circle
// of the rectangle's height centred in it; any other type gives no path.
TKtPathPtr CreateRoundedRectWithoutThickness(const TGPRectF &Rect, int32_t FrameType);
TKtPathPtr CreateRoundedRectWithThickness(const TGPRectF &Rect, float Thickness, int32_t FrameType);

// Outline of Text placed so that its box point PtPos lies on Pt; no font gives no path.
TKtPathPtr CreateTextPath(const TKtGraphics *g, const TKtFont &Font, const QString &Text, TGPPointF Pt,
                          TTextRectPos PtPos);
TKtPathPtr CreateTextPath_AtLT(const TKtFont &Font, const QString &Text, TGPPointF Pt_LT,
                               const TKtFontFamily *AFontFamily = nullptr);
// Text wrapped within LayoutWidth and aligned; Bounds is the laid-out box. With bOnlyCalc only Bounds.
TKtPathPtr CreateTextPath_MultiLines(const TKtGraphics *g, const TKtFont &Font, const QString &Text,
                                     TGPPointF Pt_LT, float LayoutWidth, TGPStringAlignment Alignment,
                                     TGPRectF &Bounds, bool bOnlyCalc);

bool PathIsEmpty(const TKtPath *APath);
// Appends srcPath (a copy of it into a missing destination) and sets the destination's fill mode; an empty
// source changes nothing.
void PathAdd(TKtPathPtr &dstPath, const TKtPath *srcPath, bool bConnect, bool bAlternate);
// The same with a source the caller gives up: it becomes the destination when there is none.
void PathAdd(TKtPathPtr &dstPath, TKtPathPtr &&srcPath, bool bConnect, bool bAlternate);
// Reverses srcPath in place, appends it to dstPath and closes dstPath's current figure.
void Path_ReverseAndAddAndClose(TKtPath *dstPath, TKtPath *srcPath, bool bConnect);
void PathTransform(TKtPath *APath, const QTransform *AMatrix);
void PathTranslate(TKtPath *APath, float Dx, float Dy);
void PathTranslate(TKtPath *APath, TGPPointF DeltaPt);
void PathTranslate_WithBounds(TKtPath *APath, TGPPointF DeltaPt, TGPRectF &ABounds);
void PathScale(TKtPath *APath, float Sx, float Sy);
void PathScaleAt(TKtPath *APath, float Sx, float Sy, TGPPointF CenterPt);
void PathScaleAt_WithBounds(TKtPath *APath, float Sx, float Sy, TGPPointF CenterPt, TGPRectF &ABounds);
// Clockwise on the page about the origin.
void PathRotate(TKtPath *APath, float Angle_deg);
// x' = x - tan(Angle) y: points above the line y = 0 lean right.
void PathItalic(TKtPath *APath, float Angle_deg);
void PathMirrorY(TKtPath *APath, float AxleX);
// The outline of the path's stroke with the pen (its width and dash pattern), as a band exactly the pen's
// width; curves flattened to 0.25, or to 0.25 x the width for pens thinner than 1.
void PathWiden(TKtPath *APath, const QPen *APen);
void PathWiden_Solid(TKtPath *APath, float AThickness);
void PathWiden_Dashed(TKtPath *APath, float AThickness, const TKtGraphics *g, float ADashPattern_Length_Solid,
                      float ADashPattern_Length_Gap);
TGPRectF GetNewBoundsAfterTransform(const TGPRectF &OldBounds, const QTransform *AMatrix);
TKtPathPtr GetSubPath(const TKtPath *srcPath, int32_t SubPathIndex);

void PathFill(TKtGraphics *g, const TKtPath *APath, TGPColor AColor);
void PathFill(TKtGraphics *g, const TKtPath *APath, const QBrush *ABrush);
void PathFill_Rectangle(TKtGraphics *g, const TGPRectF &ARectangle, TGPColor AColor);
void PathStroke(TKtGraphics *g, const TKtPath *APath, const QPen *APen);
void PathStroke_Solid(TKtGraphics *g, const TKtPath *APath, TGPColor AColor, float APenWidth);
void PathStroke_Dashed(TKtGraphics *g, const TKtPath *APath, TGPColor AColor, float APenWidth,
                       float ADashPatternLength_Solid, float ADashPatternLength_Gap);
void PathStroke_Rectangle(TKtGraphics *g, const TGPRectF &ARectangle, TGPColor AColor, float APenWidth);

} // namespace TKtGDIPlusPath
