/*
 * Builds the outlines of straight, dashed, dotted and wavy lines, brackets, braces, frames and
 * arcs as paths that can be filled. GeneralLine_CreatePath picks a builder by line type, and the
 * richer builders put simpler ones together: an arrowed wave or a bracket with text hands
 * shortened stretches to the wave, dash or solid builder. Most builders set ABounds first and
 * return null when only the box is wanted, so measuring and drawing share one set of formulas.
 * Sizes follow the digit size, with a line thickness of 0.07 digit heights, and the start point is
 * the top-left corner of the box.
 */
#include "Vek4.Symbol.LinePath.h"

#include "MyUtils.GDIPlus.Path.h"
#include "Vek4.Basic.DocOptions.h"
#include "Vek4.Symbol.Arc.h"
#include "Vek4.Symbol.Common.h"

#include <algorithm>
#include <array>
#include <cmath>

using namespace TKtGDIPlusPath;

namespace {

constexpr float LineThicknessCoef = 0.07f; // of DH

float DW(const TGPSizeF &S) {
    return float(S.width());
}
float DH(const TGPSizeF &S) {
    return float(S.height());
}

// A count from a computed real: at least ALow, at most the cap, and ALow for anything that is not a number.
int32_t CappedCount(double AValue, int32_t ALow) {
    // Written as a negated comparison because every comparison with NaN is false, so NaN ends here
    // as well.
    if (!(AValue >= ALow)) return ALow;
    // The cap must be tested before the cast: converting a double outside the int32_t range is
    // undefined behaviour, and an infinite value is caught here too.
    if (AValue > LinePath_MaxFigureCount) return LinePath_MaxFigureCount;
    return int32_t(AValue);
}

TKtPathPtr Polygon(std::initializer_list<QPointF> APoints) {
    TKtPathPtr p = KtPath_New();
    const std::vector<QPointF> pts(APoints);
    p->AddPolygon(pts);
    return p;
}

// The glyph with its ink box scaled uniformly by DW / 400 x AScale and its reference point on the origin.
TKtPathPtr ScaledGlyph(const TrecVek4CoreFontSymbolInfoItem &AInfo, const TGPSizeF &ADigitSize, float AScale,
                       TGPRectF &ABounds, bool AbOnlyCalc) {
    const qreal k = ADigitSize.width() / CoreFont_DigitInkWidth * AScale;
    const TGPSizeF size(AInfo.BlackBox.width() * k, AInfo.BlackBox.height() * k);
    return Symbol_CreateCoreGlyphPath(DestGraphics_Get(), AInfo, size, ABounds, AbOnlyCalc);
}

// A triangle pointing right with its tip at (R, Cy); the base stands ALength to the left and
// reaches AHalfHeight above and below Cy.
TKtPathPtr ArrowHead(qreal R, qreal Cy, qreal ALength, qreal AHalfHeight) {
    return Polygon(
        {QPointF(R - ALength, Cy - AHalfHeight), QPointF(R, Cy), QPointF(R - ALength, Cy + AHalfHeight)});
}

} // namespace

// Glyph and scale belong together, so both are chosen here, for measuring as well as drawing.
// Kinds 1 to 4 are the alternative waves; any other number, 0 included, falls back to the plain
// wave.
const TrecVek4CoreFontSymbolInfoItem &WaveLine_GetGlyph(int32_t AWaveKind, float &AScale) {
    switch (AWaveKind) {
    case 1:
        AScale = 1.4f;
        return CoreFontSymbol_Wave2_Horz;
    case 2:
        AScale = 0.7f;
        return CoreFontSymbol_Wave3_Horz;
    case 3:
        AScale = 0.8f;
        return CoreFontSymbol_Wave4_Horz;
    case 4:
        AScale = 1.3f;
        return CoreFontSymbol_Wave5_Horz;
    default:
        AScale = 1.1f;
        return CoreFontSymbol_Wave_Horz;
    }
}

TKtPathPtr GeneralLine_CreatePath(const TGPSizeF &ADigitSize, const TGPPointF &AStartPt,
                                  TVek4GeneralLineType AType, float ALength, bool AbVert, bool AbLeftHook,
                                  bool AbRightHook, const QString &AText, TVek4FangZiTextPos ATextPos,
                                  bool AbFangZiIsDown, TGPRectF &ABounds, bool AbOnlyCalc) {
    const TGPSizeF &d = ADigitSize;
    const TGPPointF &p = AStartPt;
    // Cleared first, so that a type without a case below returns null with an empty box.
    ABounds = TGPRectF();
    // AbVert reaches only the plain solid line and the waves without an added sign; the other
    // types are laid out horizontally whatever the caller passes.
    switch (AType) {
    case gltSolidLine:
        return SolidLine_CreatePath(d, p, AbVert, ALength, false, false, ABounds, AbOnlyCalc);
    case gltSolidLine_Arrow:
        return SolidLine_CreatePath(d, p, false, ALength, true, false, ABounds, AbOnlyCalc);
    case gltSolidLine_Arrow_SingleSide:
        return SolidLine_CreatePath(d, p, false, ALength, true, true, ABounds, AbOnlyCalc);
    case gltDashedLine:
        return DashedLine_CreatePath(d, p, false, ALength, ABounds, AbOnlyCalc);
    case gltDashedLine_Arrow:
        return DashedLine_CreatePath(d, p, true, ALength, ABounds, AbOnlyCalc);
    case gltDottedLine:
        return DottedLine_CreatePath(d, p, ABounds, ALength, AbOnlyCalc);
    case gltWaveline:
        return WaveLine_CreatePath(d, p, 0, ALength, AbVert, false, false, false, ABounds, AbOnlyCalc);
    case gltWaveline2:
    case gltWaveline3:
    case gltWaveline4:
    case gltWaveline5:
        // Needs gltWaveline2 to gltWaveline5 to stay consecutive in the enum: gltWaveline4 is 2
        // past the first and gives wave kind 3.
        return WaveLine_CreatePath(d, p, int32_t(AType - gltWaveline2) + 1, ALength, AbVert, false, false,
                                   false, ABounds, AbOnlyCalc);
    case gltWaveline_Arrow:
        return WaveLine_CreatePath(d, p, 0, ALength, false, true, false, false, ABounds, AbOnlyCalc);
    case gltWaveline_tr:
        return WaveLine_CreatePath(d, p, 0, ALength, false, false, false, true, ABounds, AbOnlyCalc);
    case gltWaveline_Circle:
        return WaveLine_CreatePath(d, p, 0, ALength, false, false, true, false, ABounds, AbOnlyCalc);
    // Full, left and right brackets take the same route. The type does not decide the hooks, so
    // the caller must pass matching AbLeftHook and AbRightHook.
    case gltDashedFangZi_Full:
    case gltDashedFangZi_Left:
    case gltDashedFangZi_Right:
        return DashedFangZiLine_CreatePath(d, p, AbLeftHook, ALength, AbRightHook, AText, ATextPos,
                                           AbFangZiIsDown, ABounds, AbOnlyCalc);
    case gltSolidFangZi_Full:
    case gltSolidFangZi_Left:
    case gltSolidFangZi_Right:
        return SolidFangZiLine_CreatePath(d, p, AbLeftHook, ALength, AbRightHook, AText, ATextPos,
                                          AbFangZiIsDown, ABounds, AbOnlyCalc);
    case gltRepeatNoCount:
        return RepeatNoCountLine_CreatePath(d, p, ABounds, ALength, AbOnlyCalc);
    case gltDaKuoHao:
        return DaKuoHao_CreatePath(d, p, ABounds, ALength, AbOnlyCalc);
    }
    return nullptr;
}

TKtPathPtr SolidLine_CreatePath(const TGPSizeF &ADigitSize, const TGPPointF &AStartPt, bool AbVert,
                                float ALength, bool AbArrow, bool AbSingleSide, TGPRectF &ABounds,
                                bool AbOnlyCalc) {
    const qreal t = LineThicknessCoef * DH(ADigitSize);
    const qreal X = AStartPt.x(), Y = AStartPt.y(), L = ALength;
    if (!AbArrow) {
        // A vertical line takes its thickness from the digit width (0.1 DW), a horizontal one from
        // the digit height. The box is the line itself, so it serves directly as the rectangle to
        // fill.
        ABounds = AbVert ? TGPRectF(X, Y, 0.1 * DW(ADigitSize), L) : TGPRectF(X, Y, L, t);
        return AbOnlyCalc ? nullptr : CreateRect(ABounds);
    }
    if (!AbSingleSide) {
        ABounds = TGPRectF(X, Y, L, 5 * t);
        if (AbOnlyCalc) return nullptr;
        // The shaft runs along the middle of a box 5 t high, and the head takes the last 10 t. For
        // a digit height of 4, t is 0.28, the head is 2.8 long and the box 1.4 high.
        const qreal mid = Y + 2.5 * t, xh = X + L - 10 * t;
        return Polygon({QPointF(X, mid - t / 2), QPointF(xh, mid - t / 2), QPointF(xh, Y),
                        QPointF(X + L, mid), QPointF(xh, Y + 5 * t), QPointF(xh, mid + t / 2),
                        QPointF(X, mid + t / 2)});
    }
    // The shaft lies along the bottom of the box and the barb rises on the upper side only. It
    // leaves the shaft 0.6 a = 9 t before the end, reaches the top 15 t before the end, is t wide
    // there and slopes down to the tip.
    const qreal a = 15 * t;
    ABounds = TGPRectF(X, Y, L, t / 2 + 3.75 * t);
    if (AbOnlyCalc) return nullptr;
    const qreal R = ABounds.right(), B = ABounds.bottom();
    return Polygon({QPointF(X, B - t), QPointF(R - 0.6 * a, B - t), QPointF(R - a, Y), QPointF(R - a + t, Y),
                    QPointF(R, B - t), QPointF(R, B), QPointF(X, B)});
}

TKtPathPtr DashedLine_CreatePath(const TGPSizeF &ADigitSize, const TGPPointF &AStartPt, bool AbArrow,
                                 float ALength, TGPRectF &ABounds, bool AbOnlyCalc) {
    const qreal dw = DW(ADigitSize), t = LineThicknessCoef * DH(ADigitSize);
    const qreal X = AStartPt.x(), Y = AStartPt.y(), L = ALength;
    const qreal dashLength = 0.6 * dw;
    qreal fill = L;
    if (AbArrow) {
        // The dashes stop 0.3 mm before the arrow head, which is 10 t long; the box grows to 6 t
        // to hold the head's two halves of 3 t.
        fill = L - 10 * t - 0.3;
        ABounds = TGPRectF(X, Y, L, 6 * t);
    } else {
        ABounds = TGPRectF(X, Y, L, t);
    }
    // The box is already set here, so measuring works for a zero digit width too; only the drawing
    // divides by dw.
    if (AbOnlyCalc || !(dw > 0)) return nullptr;
    const qreal Cy = ABounds.center().y();
    // Whole dashes at a nominal period of 1.02 DW, stretched so that the last one ends exactly at the end:
    // n periods and n + 1 dashes.
    const qreal c = fill / dw;
    // With a length of 30 and a digit width of 3, c is 10 and 9.4 / 1.02 truncates to 9, so n is
    // 10. The period becomes 0.94 x 3 = 2.82, and the eleventh dash starts at 28.2 and ends at 30.
    const int32_t n = CappedCount(std::trunc((c - 0.6) / 1.02) + 1, 1);
    const qreal period = (c - 0.6) / n * dw;
    TKtPathPtr path = KtPath_New();
    for (int32_t i = 0; i <= n; ++i)
        path->AddRectangle(TGPRectF(X + i * period, Cy - t / 2, dashLength, t));
    if (AbArrow) PathAdd(path, ArrowHead(ABounds.right(), Cy, 10 * t, 3 * t).get(), false, true);
    return path;
}

TKtPathPtr DottedLine_CreatePath(const TGPSizeF &ADigitSize, const TGPPointF &AStartPt, TGPRectF &ABounds,
                                 float ALength, bool AbOnlyCalc) {
    const qreal d = 0.14 * DH(ADigitSize), dw = DW(ADigitSize);
    const qreal X = AStartPt.x(), Y = AStartPt.y(), L = ALength;
    ABounds = TGPRectF(X, Y, L, d);
    if (AbOnlyCalc) return nullptr;
    // Dots stand about half a digit width apart. At least two are made, since the step below
    // divides by n - 1.
    const int32_t n = dw > 0 ? CappedCount(std::round(L / (0.5 * dw)) + 1, 2) : 2;
    // The dot's own width is taken off so that the last dot ends exactly at L. With L = 30, DW = 3
    // and DH = 4 there are 21 dots of 0.56, a step of 1.472 apart.
    const qreal step = (L - d) / (n - 1);
    TKtPathPtr path = KtPath_New();
    for (int32_t i = 0; i < n; ++i)
        path->AddEllipse(TGPRectF(X + i * step, Y, d, d));
    return path;
}

TKtPathPtr WaveGlyphLine_CreatePath(const TGPSizeF &ADigitSize, const TGPPointF &AStartPt, int32_t AWaveKind,
                                    float ALength, TGPRectF &ABounds, bool AbOnlyCalc) {
    float scale = 1;
    const TrecVek4CoreFontSymbolInfoItem &glyph = WaveLine_GetGlyph(AWaveKind, scale);
    TGPRectF gb;
    // The glyph's box is needed even when only measuring, because its height is the height of the
    // line.
    TKtPathPtr one = ScaledGlyph(glyph, ADigitSize, scale, gb, AbOnlyCalc);
    const qreal w = gb.width(), h = gb.height(), L = ALength;
    ABounds = TGPRectF(AStartPt.x(), AStartPt.y(), L, h);
    // A glyph without width (no such glyph in the font) has nothing to repeat.
    if (AbOnlyCalc || !one || !(w > 0)) return nullptr;
    // The nearest whole number of waves is taken and the row then fitted to the length. With L =
    // 30 and w = 4, 7.5 rounds to 8 copies, and the row of 32 is squeezed by 0.9375. A line
    // shorter than half a wave still gets one.
    const int32_t n = CappedCount(std::round(L / w), 1);
    // The copies stand with their ink box from x = 0 along the top y = 0.
    PathTranslate(one.get(), float(-gb.left()), float(-gb.top()));
    TKtPathPtr row;
    // One outline is moved on by its width after each addition, so copy i lies at i x w.
    for (int32_t i = 0; i < n; ++i) {
        PathAdd(row, one.get(), true, true);
        PathTranslate(one.get(), float(w), 0);
    }
    // Qt applies the scale to the points before the translation, so the start point is not scaled.
    // Only x is scaled; the wave keeps its height.
    const QTransform m = QTransform::fromTranslate(AStartPt.x(), AStartPt.y()).scale(L / (n * w), 1);
    PathTransform(row.get(), &m);
    return row;
}

TKtPathPtr WaveLine_CreatePath(const TGPSizeF &ADigitSize, const TGPPointF &AStartPt, int32_t AWaveKind,
                               float ALength, bool AbVert, bool AbArrow, bool AbCircle, bool AbTr,
                               TGPRectF &ABounds, bool AbOnlyCalc) {
    const qreal u = LineThicknessCoef * DH(ADigitSize), L = ALength;
    const qreal X = AStartPt.x(), Y = AStartPt.y();
    TGPRectF waveBounds;
    // Measures the wave alone, because its height is needed before the common centre line can be
    // set.
    WaveGlyphLine_CreatePath(ADigitSize, TGPPointF(0, 0), AWaveKind, ALength, waveBounds, true);
    const qreal hw = waveBounds.height(), dc = 6.5 * u;
    float trScale = 1.1f;
    TGPRectF trBounds;
    ScaledGlyph(CoreFontSymbol_ChanYin, ADigitSize, trScale, trBounds, true);
    const qreal wt = trBounds.width(), ht = trBounds.height();

    // The box is as high as the tallest part. A vertical line has the same measures with the sides
    // swapped.
    qreal H = hw;
    if (AbCircle) H = std::max(H, dc);
    if (AbTr) H = std::max(H, ht);
    if (AbArrow) H = std::max(H, 6 * u);
    ABounds = AbVert ? TGPRectF(X, Y, H, L) : TGPRectF(X, Y, L, H);
    if (AbOnlyCalc) return nullptr;

    // Built horizontally from the origin; placed (and turned) at the end.
    qreal Cy = H / 2;
    // Lowers the centre line that the wave and arrow head share, while the sign before them stays
    // at the top.
    if (AbTr) Cy += 0.05 * DH(ADigitSize);
    TKtPathPtr start;
    // Lead and tail are the lengths the start sign and the arrow head take from the wave, gaps of
    // 0.4 and 0.3 mm included. For DH = 4, a circle takes 0.4 + 1.82 and an arrow 0.3 + 2.8, so a
    // line of 30 with both leaves 24.68 for the wave.
    qreal lead = 0, tail = 0;
    // The circle wins when both a circle and the other sign are requested, although both have
    // counted towards the height.
    if (AbCircle) {
        start = CreateCircleWithThickness(TGPPointF(dc / 2, dc / 2), float(dc / 2), float(u));
        lead = 0.4 + dc;
    } else if (AbTr) {
        TGPRectF b;
        start = ScaledGlyph(CoreFontSymbol_ChanYin, ADigitSize, trScale, b, false);
        PathTranslate(start.get(), float(-b.left()), float(-b.top()));
        lead = 0.4 + wt;
    }
    TKtPathPtr arrow;
    if (AbArrow) {
        arrow = ArrowHead(L, Cy, 10 * u, 3 * u);
        tail = 0.3 + 10 * u;
    }
    TGPRectF b;
    TKtPathPtr wave = WaveGlyphLine_CreatePath(ADigitSize, TGPPointF(lead, Cy - hw / 2), AWaveKind,
                                               float(L - lead - tail), b, false);
    TKtPathPtr path;
    PathAdd(path, start.get(), false, true);
    PathAdd(path, wave.get(), false, true);
    PathAdd(path, arrow.get(), false, true);
    // A quarter turn clockwise runs the line downwards from the start point inside (X, Y, H, L).
    const QTransform m = AbVert ? QTransform(0, 1, -1, 0, X + H, Y) : QTransform::fromTranslate(X, Y);
    // The turn maps (x, y) to (X + H - y, Y + x). The H in the offset brings the turned shape back
    // to the right of X, so it fills the box set above.
    PathTransform(path.get(), &m);
    return path;
}

TKtPathPtr RepeatNoCountLine_CreatePath(const TGPSizeF &ADigitSize, const TGPPointF &AStartPt,
                                        TGPRectF &ABounds, float ALength, bool AbOnlyCalc) {
    return RepeatNoCountLine_BuildPath(ADigitSize, AStartPt, ABounds, ALength, AbOnlyCalc);
}

TKtPathPtr RepeatNoCountLine_BuildPath(const TGPSizeF &ADigitSize, const TGPPointF &AStartPt,
                                       TGPRectF &ABounds, float ALength, bool AbOnlyCalc) {
    const qreal dw = DW(ADigitSize), dh = DH(ADigitSize), t = LineThicknessCoef * dh;
    const qreal r = 0.5 * dh, h = 0.6 * dh, L = ALength;
    // The width is L + t because each hook is t wide and lies inside the box, which puts the
    // hooks' centre lines L apart. Path and box are both built at the origin and moved to the
    // start point at the end.
    ABounds = TGPRectF(0, 0, L + t, r / 2 + h + t / 2);
    TKtPathPtr path;
    if (!AbOnlyCalc) {
        const qreal y0 = r / 2 + t / 2, B = ABounds.bottom(), W = ABounds.width();
        // The distance between the circles grows with the square root of the length. At L = 10 dw
        // it is 2.5 dw; at 4 dw it comes to 1.58 dw, below 2 dw, and is cut to 1.11 dw. At 50 dw,
        // 5.59 dw is cut to 3.91 dw.
        qreal g = dw > 0 && L > 0 ? 2.5 * dw * std::sqrt(L / (10 * dw)) : 0;
        if (g < 2 * dw) g *= 0.7;
        if (g > 5 * dw) g *= 0.7;
        // xm is the centre of the left circle and xm + g that of the right one, which places the
        // pair symmetrically about W / 2.
        const qreal xm = (W - g) / 2;
        // B - h equals y0, so the bar's centre line passes through the circles' centres.
        const qreal barTop = B - h - t / 2, barBottom = B - h + t / 2;
        // The left hook and bar form one polygon that stops at the circle's left side; the right
        // half below mirrors it.
        PathAdd(path,
                Polygon({QPointF(0, B), QPointF(t, B), QPointF(t, barBottom), QPointF(xm - r / 2, barBottom),
                         QPointF(xm - r / 2, barTop), QPointF(0, barTop)})
                    .get(),
                false, true);
        PathAdd(path, CreateCircleWithThickness(TGPPointF(xm, y0), float(r / 2), float(t)).get(), false,
                true);
        PathAdd(path, CreateCircleWithThickness(TGPPointF(xm + g, y0), float(r / 2), float(t)).get(), false,
                true);
        PathAdd(
            path,
            Polygon({QPointF(W, B), QPointF(W - t, B), QPointF(W - t, barBottom),
                     QPointF(xm + g + r / 2, barBottom), QPointF(xm + g + r / 2, barTop), QPointF(W, barTop)})
                .get(),
            false, true);
        PathTranslate(path.get(), AStartPt);
    }
    ABounds.translate(AStartPt);
    return path;
}

TKtPathPtr DaKuoHao_CreatePath(const TGPSizeF &ADigitSize, const TGPPointF &AStartPt, TGPRectF &ABounds,
                               float ALength, bool AbOnlyCalc) {
    const qreal dh = DH(ADigitSize), t = LineThicknessCoef * dh, r = 0.5 * dh, L = ALength;
    ABounds = TGPRectF(AStartPt.x(), AStartPt.y(), L, dh);
    if (AbOnlyCalc) return nullptr;
    // The two halves of the brace end t / 4 on either side of the middle, so the tip is slightly
    // blunt.
    const qreal xl = L / 2 - t / 4, xr = L / 2 + t / 4;
    const auto square = [r](qreal cx, qreal cy) { return QRectF(cx - r, cy - r, 2 * r, 2 * r); };
    TKtPathPtr path = KtPath_New();
    path->AddArc(square(r, 2 * r), 180, 90);     // (0, 2r) up to (r, r)
    path->AddArc(square(xl - r, 0), 90, -90);    // up to the tip (xl, 0)
    path->AddArc(square(xr + r, 0), 180, -90);   // from (xr, 0) down to (xr + r, r)
    path->AddArc(square(L - r, 2 * r), 270, 90); // (L - r, r) down to (L, 2r)
    // Up to here the path is only a centre line. Widening turns it into an outline of thickness t,
    // and is done before the move to the start point.
    PathWiden_Solid(path.get(), float(t));
    PathTranslate(path.get(), AStartPt);
    return path;
}

namespace {

TKtPathPtr FangZiLine_CreatePath(bool AbDashed, const TGPSizeF &ADigitSize, const TGPPointF &AStartPt,
                                 bool AbLeftHook, float ALength, bool AbRightHook, const QString &AText,
                                 TVek4FangZiTextPos ATextPos, bool AbFangZiIsDown, TGPRectF &ABounds,
                                 bool AbOnlyCalc) {
    const qreal t = LineThicknessCoef * DH(ADigitSize), k = 10 * t, gap = 6 * t;
    const float textScale = AbDashed ? 1.0f : 0.8f;
    const qreal x0 = AStartPt.x(), L = ALength, x1 = x0 + L, Y = AStartPt.y();

    QString text = AText;
    bool bHidden = false;
    // The prefix "H:" hides the text but keeps its place: it is still measured and the line still
    // leaves the gap. "H:" with nothing after it counts as no text and gives an unbroken line.
    if (text.startsWith(QStringLiteral("H:"))) {
        text.remove(0, 2);
        bHidden = true;
    }
    const bool bText = !text.isEmpty();
    TGPRectF tb;
    if (bText)
        TextPath_GetScaledAtPos(fuText, text, AStartPt, true, tb, textScale, textScale, rpMiddleMiddle);
    // The text was measured centred on the start point, so d is half its height. For Y = 10 and a
    // text 3 high, tb.top() is 8.5, d is 1.5, and the line runs at 11.5, halfway down a text whose
    // top is at Y.
    const qreal d = bText ? Y - tb.top() : 0, Wt = bText ? tb.width() : 0;
    const qreal yl = Y + d;
    ABounds = TGPRectF(x0, Y, L, k + d);
    if (AbOnlyCalc) return nullptr;

    TKtPathPtr path;
    if (AbLeftHook)
        PathAdd(path, CreateLineWithThickness(TGPPointF(x0, yl), float(k), float(t), true).get(), false,
                true);
    if (AbRightHook)
        PathAdd(path, CreateLineWithThickness(TGPPointF(x1, yl), float(k), float(t), true).get(), false,
                true);
    // Draws one stretch of the bracket's line at yl. The stretch's own box is dropped, because
    // ABounds already covers the whole bracket.
    const auto line = [&](qreal xa, qreal xb) {
        TGPRectF b;
        TKtPathPtr p =
            AbDashed ? DashedLine_CreatePath(ADigitSize, TGPPointF(xa, yl), false, float(xb - xa), b, false)
                     : SolidLine_CreatePath(ADigitSize, TGPPointF(xa, yl), false, float(xb - xa), false,
                                            false, b, false);
        PathAdd(path, p.get(), false, true);
    };
    qreal textX = x0;
    if (!bText) {
        line(x0, x1);
    } else {
        switch (ATextPos) {
        case fztpStart:
            textX = x0;
            line(x0 + Wt + gap, x1);
            break;
        case fztpLeft:
        case fztpMiddle:
        case fztpRight: {
            // The text is centred on a quarter, half or three quarters of the length. In the
            // middle of L = 40, with a text 6 wide and a gap of 1.68, it starts at 17; the line
            // stops at 15.32 and resumes at 24.68.
            const qreal f = ATextPos == fztpLeft ? 0.25 : ATextPos == fztpMiddle ? 0.5 : 0.75;
            textX = x0 + f * L - Wt / 2;
            line(x0, textX - gap);
            line(textX + Wt + gap, x1);
            break;
        }
        case fztpEnd:
            textX = x1 - Wt;
            line(x0, textX - gap);
            break;
        }
    }
    // The hooks are drawn downwards and mirrored here to point up. With text the mirror axis is
    // the line's position, so the line stays beside the text; without text it is the middle of the
    // box, which keeps the shape inside it.
    if (AbFangZiIsDown) {
        const qreal axis = bText ? yl : ABounds.center().y();
        const QTransform m(1, 0, 0, -1, 0, 2 * axis);
        PathTransform(path.get(), &m);
    }
    // The text is added after the mirroring, which would otherwise turn it upside down.
    if (bText && !bHidden) {
        TKtPathPtr tp = TextPath_GetScaledAtPos(fuText, text, TGPPointF(textX, Y), false, tb, textScale,
                                                textScale, rpLeftTop);
        PathAdd(path, tp.get(), false, true);
    }
    return path;
}

} // namespace

TKtPathPtr SolidFangZiLine_CreatePath(const TGPSizeF &ADigitSize, const TGPPointF &AStartPt, bool AbLeftHook,
                                      float ALength, bool AbRightHook, const QString &AText,
                                      TVek4FangZiTextPos ATextPos, bool AbFangZiIsDown, TGPRectF &ABounds,
                                      bool AbOnlyCalc) {
    return FangZiLine_CreatePath(false, ADigitSize, AStartPt, AbLeftHook, ALength, AbRightHook, AText,
                                 ATextPos, AbFangZiIsDown, ABounds, AbOnlyCalc);
}

TKtPathPtr DashedFangZiLine_CreatePath(const TGPSizeF &ADigitSize, const TGPPointF &AStartPt, bool AbLeftHook,
                                       float ALength, bool AbRightHook, const QString &AText,
                                       TVek4FangZiTextPos ATextPos, bool AbFangZiIsDown, TGPRectF &ABounds,
                                       bool AbOnlyCalc) {
    return FangZiLine_CreatePath(true, ADigitSize, AStartPt, AbLeftHook, ALength, AbRightHook, AText,
                                 ATextPos, AbFangZiIsDown, ABounds, AbOnlyCalc);
}

TKtPathPtr TextRectangle_CreatePath(const TGPPointF &AStartPt, const TGPSizeF &ASize, TGPRectF &ABounds,
                                    bool AbOnlyCalc) {
    ABounds = TGPRectF();
    // The negated test rejects NaN sizes as well as zero and negative ones; the box then stays
    // empty.
    if (!(ASize.width() > 0 && ASize.height() > 0)) return nullptr;
    ABounds = TGPRectF(AStartPt, ASize);
    return AbOnlyCalc ? nullptr : CreateRect(ABounds);
}

TKtPathPtr TextEllipse_CreatePath(const TGPPointF &AStartPt, const TGPSizeF &ASize, TGPRectF &ABounds,
                                  bool AbOnlyCalc) {
    ABounds = TGPRectF();
    if (!(ASize.width() > 0 && ASize.height() > 0)) return nullptr;
    ABounds = TGPRectF(AStartPt, ASize);
    return AbOnlyCalc ? nullptr : CreateEllispe(ABounds);
}

TKtPathPtr TextArc_CreatePath(const TGPPointF &AStartPt, int32_t AArcStyleIndex, TGPRectF &ABounds,
                              float ALength) {
    ABounds = TGPRectF();
    if (!(ALength > 0)) return nullptr;
    TrecVek4ArcABCInfo info;
    info.SetToDefault();
    TVek4SymbolArcShape shape = assEllipseFill;
    // The ten styles are two shapes with five arrow styles each: index 7 gives the flat shape with
    // arrow style 2. An index outside 0..9 keeps the elliptic shape and the default arrow style.
    if (AArcStyleIndex >= 0 && AArcStyleIndex <= 9) {
        shape = AArcStyleIndex < 5 ? assEllipseFill : assFlatFill;
        info.ArrowStyle = TVek4ArcArrowStyle(AArcStyleIndex % 5);
    }
    std::unique_ptr<TVek4SymbolArc> arc = TVek4SymbolArc::Create_Full(ALength, info, shape);
    // The update has to come before the paths and bounds are read from the arc. The temporary arc
    // is built around its own origin, so path and box are both moved to the start point
    // afterwards.
    arc->Update(true);
    TKtPathPtr path;
    SymbolPathArray_ToPath(arc->GetSymbolPathes(), path);
    ABounds = arc->Bounds().translated(AStartPt);
    PathTranslate(path.get(), AStartPt);
    return path;
}
