#pragma once
// The drawings of the text elements that have a small language or a shape of their own: the signs inside
// a measure (a multi-measure rest with its count, and two measure signs), bar numbers in frames, chord
// names, a note in a circle, a block of scattered lines, and free lines and curves through points.
//
// Each builder takes the element's start point on the middle line of the text and returns the outline
// (no path for nothing) and its box; the text layout starts the next element at the box's right edge.
// Page millimetres, y down. Outlines are measured on the current measuring surface. Nothing here fails:
// what does not read draws nothing and leaves the box empty.

#include "MyUtils.GDIPlus.KtPath.h"
#include "MyUtils.GDIPlus.Types.h"
#include "Vek4.Basic.FontInfo.h"
#include "Vek4.Basic.Position.h"

#include <QString>

// ---------------------------------------------------------------------------------------------------
// Signs inside a measure

// Types 0 (long rest), 1 (the text sign ")0(") and 2 (the core glyph sign); any other type draws nothing.
// A length below 5 is taken as 5.
TKtPathPtr InsideMeasure_CreatePath(TGPPointF APt, int32_t AType, float ALength, const QString &AText,
                                    TVek4FontUsage AFontUsage, TGPRectF &ABounds, bool bOnlyCalc);
// An H on its side one digit high from APt.X to APt.X + ALength, its bar 0.25 digit high on the middle
// line; the count (left out when empty or "0") 1.6 digits high standing on the middle line over its
// centre.
TKtPathPtr LongRest_CreatePath(TGPPointF APt, float ALength, const QString &AText, TVek4FontUsage AFontUsage,
                               TGPRectF &ABounds, bool bOnlyCalc);
TKtPathPtr InsideMeasureText_CreatePath(TGPPointF APt, float ALength, TVek4FontUsage AFontUsage,
                                        TGPRectF &ABounds, bool bOnlyCalc);
TKtPathPtr InsideMeasureGlyph_CreatePath(TGPPointF APt, float ALength, TGPRectF &ABounds, bool bOnlyCalc);

// ---------------------------------------------------------------------------------------------------
// Bar numbers

// A text "{w,h}" with both numbers above 0 asks for an empty box of that size; any other text gives (0, 0).
TGPSizeF BarNumber_GetBoxSize(const QString &AText);
// The number standing on the middle line with 0.7 mm on either side (or the empty box of
// BarNumber_GetBoxSize), in a frame: types 0..5 a band 0.2 thick (rectangle, three roundings, ellipse,
// circle), 6..11 the same dashed, 12..17 the filled shape with the number cut out of it; any other type
// no frame. A circle frame squares a box narrower than high.
TKtPathPtr BarNumber_CreatePath(TGPPointF APt, const QString &AText, int32_t AFrameType,
                                TVek4FontUsage AFontUsage, TGPRectF &ABounds, bool bOnlyCalc);

// ---------------------------------------------------------------------------------------------------
// Chord names
//
// "[frame0]".."[frame5]" in front frames the name and draws it at 85 per cent ("[frame]" asks for
// neither). Plain runs are drawn from the core font's chord-name glyphs; a bracket group "[A]" is an
// upper index ("[o1]" and "[o2]" in it are the two index signs), or one of the single codes "A".."G",
// "o1".."o7", "R1".."R7", "r1".."r7" drawn as one full-size glyph; "[,B]" a lower index; "[A,B]" the two
// stacked, the narrower moved right. A "[" without its "]" starts plain text to the end.

TKtPathPtr ChordName_CreatePath(TGPPointF APt, const QString &AText, TGPRectF &ABounds, bool bOnlyCalc);
// The core glyph of a single chord-name code, 0 when AText is none.
char16_t ChordName_SingleCodeGlyph(const QString &AText);

// ---------------------------------------------------------------------------------------------------
// Note in a circle: "pitch[,style]"; style 0 an elliptic ring, 1 a circle around the note made one digit
// high, 2 two bracket glyphs beside it; the whole at 80 per cent, its box's left edge on APt.X and its
// vertical centre on APt.Y. Any other style, or no pitch, draws nothing.

TKtPathPtr NoteWithCircle_CreatePath(TGPPointF APt, const QString &AText, TGPRectF &ABounds);

// ---------------------------------------------------------------------------------------------------
// Scattered text: "width, line;line;..." as a block of lines each spread to the block's width (at least
// the given width), its left edge on APt.X and its vertical centre on APt.Y.

TKtPathPtr ScatterText_CreatePath(TGPPointF APt, const QString &AText, TVek4FontUsage AFontUsage,
                                  TGPRectF &ABounds, bool bOnlyCalc);

// ---------------------------------------------------------------------------------------------------
// Lines and curves

// One figure through the points, by the flags: an open polyline or a polygon; with bCurve a chain of
// cubic Bézier segments (bBezier: a start point and three points per segment; points that do not make a
// whole segment are left out) or a cardinal spline of tension 0.5, closed with bClosed. An open, unfilled
// figure with bArrow gets a second figure, an arrowhead 1.2 wide whose tip lies 1.25 beyond the figure's
// last point along its last segment. ABounds is the points' box.
TKtPathPtr LinesAndCurves_CreatePath(const TrecLinesAndCurvesData &AData, TGPRectF &ABounds);
// The text read and its points moved so that their box's left edge is on APt.X and its vertical centre
// on APt.Y; AData is the moved data. With bOnlyCalc only the box and the data.
TKtPathPtr LinesAndCurvesText_CreatePath(TGPPointF APt, const QString &AText, TGPRectF &ABounds,
                                         TrecLinesAndCurvesData &AData, bool bOnlyCalc);
