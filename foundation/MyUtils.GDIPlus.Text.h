#pragma once
// Measuring and drawing strings. All measuring follows the typographic format: a line's box is as wide as the
// sum of its glyph advances (no kerning, no padding, trailing spaces not counted) and as high as the family's
// line spacing, with the baseline at the cell ascent below the top. Measures are in the font's unit and do
// not depend on the device, so every target lays text out the same way.

#include "MyUtils.GDIPlus.Font.h"
#include "MyUtils.GDIPlus.KtPath.h"
#include "MyUtils.GDIPlus.Types.h"
#include "MyUtils.Range.h"

#include <QPoint>
#include <QString>
#include <QStringView>

class QPainter;
class TKtGraphics;

// How a string is laid out. The typographic format measures tight; the default format adds a sixth of an em
// on either side of every line, wraps at the layout width and aligns the lines.
struct TKtStringFormat {
    bool bTypographic = true;
    TGPStringAlignment Alignment = StringAlignmentNear;
};

namespace TKtGDIPlusText {

const TKtStringFormat &StringFormatGenericTypographic();

TGPRectF MeasureStringAtLT(const TKtGraphics *g, const QString &Text, const TKtFont &Font, TGPPointF Pt_LT);
float GetStringWidth(const TKtGraphics *g, const QString &Text, const TKtFont &Font);
// The text's box when its point RefPtPos lies on RefPt; empty without a surface, without a font or when the
// surface's page unit is not the font's unit. AFontFamily, when given, supplies the metrics.
TGPRectF MeasureStringAtPos(const TKtGraphics *g, const QString &Text, const TKtFont &Font, TGPPointF RefPt,
                            TTextRectPos RefPtPos, const TKtFontFamily *AFontFamily = nullptr);
// The box of the characters TextRange of Text laid out from Pt_LT; an em dash takes the width of a full-width
// character.
TGPRectF MeasureStringRange(const TKtGraphics *g, const QString &Text, const TKtFont &Font, TGPPointF Pt_LT,
                            const TKtRange &TextRange);
void DrawStringAtLT(TKtGraphics *g, const QString &Text, const TKtFont &Font, TGPPointF Pt_LT, TGPColor Color,
                    bool bDrawBounds);
// Draws on a plain painter in its own pixel coordinates, in the painter's font, anti-aliased.
void DrawStringAtLT_FromVcl(QPainter *ACanvas, TGPColor AColor, const QString &Text, QPoint Pt_LT);

// The device-independent core, in the font's unit.
// Size of the text's box (lines split at CR, LF or CR LF).
TGPSizeF MeasureText(const TKtFont &Font, QStringView Text);
// Appends the outline of Text with its box's top-left at Pt_LT. False when the font has no face.
bool AppendTextOutline(TKtPath &ADst, const TKtFont &Font, QStringView Text, TGPPointF Pt_LT,
                       const TKtFontFamily *AFontFamily = nullptr);
// Lays Text out in the default format within the width ALayoutWidth from Pt_LT (0: no wrapping): the box of
// the laid-out text, and its outline unless ADst is null.
TGPRectF LayoutTextDefault(const TKtFont &Font, QStringView Text, TGPPointF Pt_LT, float ALayoutWidth,
                           TGPStringAlignment Alignment, TKtPath *ADst);
// The size of a font in world units of g (1 when the units agree).
float FontSizeOnSurface(const TKtGraphics *g, const TKtFont &Font);

} // namespace TKtGDIPlusText
