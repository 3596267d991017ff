#pragma once
// Outlines of the straight, dashed, dotted, wavy and bracket-shaped lines that stand over or beside the
// music: the lines of attached brackets and the general-line, rectangle, ellipse and arc elements of texts.
//
// Every builder is stateless: it takes a digit size (DW x DH, the note digit of the symbol's style or of the
// document), a start point and a length in page millimetres (y down) and returns a new outline with its box.
// The standard line thickness is t = 0.07 DH. With AbOnlyCalc only the box is filled and no outline is built.
// No outline (nullptr) means nothing to draw.
//
// Counts that follow from a length (dashes, dots, wave glyphs) are capped at LinePath_MaxFigureCount, so a
// document cannot ask for billions of figures; no real score comes near the cap.

#include "MyUtils.GDIPlus.KtPath.h"
#include "MyUtils.GDIPlus.Types.h"
#include "Vek4.Basic.CoreFont.h"
#include "Vek4.Basic.Position.h"
#include "Vek4.Symbol.TextElement.h"

#include <QString>

#include <cstdint>

constexpr int32_t LinePath_MaxFigureCount = 10000;

// The wave glyph of a wave kind 0..4 and its scale; any other kind takes kind 0's.
const TrecVek4CoreFontSymbolInfoItem &WaveLine_GetGlyph(int32_t AWaveKind, float &AScale);

// Dispatches by line type to the builders below; only solid and wave lines honour AbVert, and a bracket line
// learns its part (full, left, right) only from the two hook flags.
TKtPathPtr GeneralLine_CreatePath(const TGPSizeF &ADigitSize, const TGPPointF &AStartPt,
                                  TVek4GeneralLineType AType, float ALength, bool AbVert, bool AbLeftHook,
                                  bool AbRightHook, const QString &AText, TVek4FangZiTextPos ATextPos,
                                  bool AbFangZiIsDown, TGPRectF &ABounds, bool AbOnlyCalc);

// A bar of thickness t (0.1 DW when vertical), or with an arrowhead: a double-sided head 10t long and 5t
// high, or a single barb 15t long rising from a bar along the bottom.
TKtPathPtr SolidLine_CreatePath(const TGPSizeF &ADigitSize, const TGPPointF &AStartPt, bool AbVert,
                                float ALength, bool AbArrow, bool AbSingleSide, TGPRectF &ABounds,
                                bool AbOnlyCalc);
// Dashes 0.6 DW long with gaps stretched from 0.42 DW so that whole dashes fill the length exactly; an
// arrowhead 10t long and 6t high ends the line when asked.
TKtPathPtr DashedLine_CreatePath(const TGPSizeF &ADigitSize, const TGPPointF &AStartPt, bool AbArrow,
                                 float ALength, TGPRectF &ABounds, bool AbOnlyCalc);
// Dots of 0.14 DH about every half digit width, one at each end, at least two.
TKtPathPtr DottedLine_CreatePath(const TGPSizeF &ADigitSize, const TGPPointF &AStartPt, TGPRectF &ABounds,
                                 float ALength, bool AbOnlyCalc);
// A wave glyph row with an optional ring or trill sign at its start (the ring wins) and arrowhead at its
// end; vertical lines run downwards from the start point.
TKtPathPtr WaveLine_CreatePath(const TGPSizeF &ADigitSize, const TGPPointF &AStartPt, int32_t AWaveKind,
                               float ALength, bool AbVert, bool AbArrow, bool AbCircle, bool AbTr,
                               TGPRectF &ABounds, bool AbOnlyCalc);
// Whole copies of the kind's glyph side by side, stretched to exactly the length (at least one copy).
TKtPathPtr WaveGlyphLine_CreatePath(const TGPSizeF &ADigitSize, const TGPPointF &AStartPt, int32_t AWaveKind,
                                    float ALength, TGPRectF &ABounds, bool AbOnlyCalc);
// A bar with a hook down at each end and two rings in its middle.
TKtPathPtr RepeatNoCountLine_CreatePath(const TGPSizeF &ADigitSize, const TGPPointF &AStartPt,
                                        TGPRectF &ABounds, float ALength, bool AbOnlyCalc);
TKtPathPtr RepeatNoCountLine_BuildPath(const TGPSizeF &ADigitSize, const TGPPointF &AStartPt,
                                       TGPRectF &ABounds, float ALength, bool AbOnlyCalc);
// A horizontal brace one digit high, ends down and tip up at the middle.
TKtPathPtr DaKuoHao_CreatePath(const TGPSizeF &ADigitSize, const TGPPointF &AStartPt, TGPRectF &ABounds,
                               float ALength, bool AbOnlyCalc);
// A line with hooks 10t long at the ends asked for and a text in a gap of the line. A text that begins with
// "H:" keeps its place but is not drawn. With AbFangZiIsDown the hooks point up.
TKtPathPtr SolidFangZiLine_CreatePath(const TGPSizeF &ADigitSize, const TGPPointF &AStartPt, bool AbLeftHook,
                                      float ALength, bool AbRightHook, const QString &AText,
                                      TVek4FangZiTextPos ATextPos, bool AbFangZiIsDown, TGPRectF &ABounds,
                                      bool AbOnlyCalc);
TKtPathPtr DashedFangZiLine_CreatePath(const TGPSizeF &ADigitSize, const TGPPointF &AStartPt, bool AbLeftHook,
                                       float ALength, bool AbRightHook, const QString &AText,
                                       TVek4FangZiTextPos ATextPos, bool AbFangZiIsDown, TGPRectF &ABounds,
                                       bool AbOnlyCalc);
// The rectangle or inscribed ellipse of (start, size); nothing, with an empty box, unless both sides are
// greater than 0.
TKtPathPtr TextRectangle_CreatePath(const TGPPointF &AStartPt, const TGPSizeF &ASize, TGPRectF &ABounds,
                                    bool AbOnlyCalc);
TKtPathPtr TextEllipse_CreatePath(const TGPPointF &AStartPt, const TGPSizeF &ASize, TGPRectF &ABounds,
                                  bool AbOnlyCalc);
// An arc element of a text: style index 0..4 an elliptic filled arc, 5..9 a flat filled arc, with the
// decoration none, arrow, dot, arrow and dot, short line by the index mod 5; any other index a plain elliptic
// arc. Nothing, with an empty box, unless the length is greater than 0.
TKtPathPtr TextArc_CreatePath(const TGPPointF &AStartPt, int32_t AArcStyleIndex, TGPRectF &ABounds,
                              float ALength);
