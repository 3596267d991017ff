/*
 * Measures text and turns it into outlines, summing glyph advances in ems and multiplying by the
 * font size. DrawStringAtLT and MeasureStringAtLT first convert that size to the surface's page
 * unit through ScaledFont, whereas MeasureText, AppendTextOutline and LayoutTextDefault use
 * Font.Size as it stands. ForEachLine splits the text, and AppendLine adds the glyphs of one line
 * to a path, which DrawStringAtLT then fills in one call.
 */
#include "MyUtils.GDIPlus.Text.h"

#include "MyUtils.GDIPlus.Surface.h"
#include "MyUtils.GDIPlus.Test.h"

#include <QPainter>
#include <algorithm>
#include <vector>

namespace TKtGDIPlusText {

namespace {

// Blanks at the end of a line are not part of its measured width.
inline bool IsTrailingBlank(char32_t c) {
    return c == u' ' || c == u'\t' || c == 0x3000;
}

inline char32_t NextCodePoint(QStringView s, qsizetype &i) {
    // Needs i < s.size(). The pair test looks at the whole string, so i can end one past a range
    // that stops inside a surrogate pair; callers must loop on i < b, not i != b.
    const char16_t h = s[i].unicode();
    ++i;
    if (QChar::isHighSurrogate(h) && i < s.size() && QChar::isLowSurrogate(s[i].unicode()))
        return QChar::surrogateToUcs4(h, s[i++].unicode());
    return h;
}

// Calls F(Start, End) for every line of s; lines end at CR, LF or CR LF.
template <class F> void ForEachLine(QStringView s, F f) {
    qsizetype start = 0;
    const qsizetype n = s.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = s[i].unicode();
        if (c == u'\r' || c == u'\n') {
            f(start, i);
            if (c == u'\r' && i + 1 < n && s[i + 1] == u'\n') ++i;
            start = i + 1;
        }
    }
    // Runs even when nothing is left, so empty text gives one empty line and a final break adds
    // one. A CR LF B gives (0, 1) and (3, 4).
    f(start, n);
}

// Width in ems of s[a, b), trailing blanks left out.
float LineWidthEm(TKtFontFace *face, QStringView s, qsizetype a, qsizetype b) {
    float w = 0, trimmed = 0;
    qsizetype i = a;
    while (i < b) {
        const char32_t c = NextCodePoint(s, i);
        w += face->Glyph(c).AdvanceEm;
        // Blanks inside the line count as soon as another character follows; a line of blanks
        // alone has width 0.
        if (!IsTrailingBlank(c)) trimmed = w;
    }
    return trimmed;
}

// Pen position in ems after s[a, b), blanks included.
float AdvanceEm(TKtFontFace *face, QStringView s, qsizetype a, qsizetype b) {
    float w = 0;
    qsizetype i = a;
    while (i < b)
        w += face->Glyph(NextCodePoint(s, i)).AdvanceEm;
    return w;
}

// Outline of one line of text, its pen starting at (X, Baseline).
void AppendLine(TKtPath &ADst, TKtFontFace *face, QStringView s, qsizetype a, qsizetype b, qreal X,
                qreal Baseline, qreal Size, int32_t Style) {
    qreal pen = X;
    qsizetype i = a;
    while (i < b) {
        const TKtGlyphRef g = face->Glyph(NextCodePoint(s, i));
        if (const TKtPath *outline = face->GlyphOutline(g))
            ADst.AddPathScaled(*outline, Size, QPointF(pen, Baseline));
        pen += g.AdvanceEm * Size;
    }
    if (Style & (FontStyleUnderline | FontStyleStrikeout)) {
        // Trailing blanks get no underline or strikeout. y grows downward, hence the plus for the
        // underline and the minus for the strikeout.
        const qreal w = LineWidthEm(face, s, a, b) * Size;
        if (w > 0 && (Style & FontStyleUnderline))
            ADst.AddRectangle(
                QRectF(X, Baseline + face->UnderlinePosEm * Size, w, face->UnderlineThicknessEm * Size));
        if (w > 0 && (Style & FontStyleStrikeout))
            ADst.AddRectangle(
                QRectF(X, Baseline - face->StrikeoutPosEm * Size, w, face->StrikeoutThicknessEm * Size));
    }
}

TKtFont ScaledFont(const TKtGraphics *g, const TKtFont &Font) {
    // Unit stays as it was, so scaling the result again would convert the size twice when the
    // units differ.
    TKtFont f = Font;
    f.Size = FontSizeOnSurface(g, Font);
    return f;
}

} // namespace

const TKtStringFormat &StringFormatGenericTypographic() {
    static const TKtStringFormat format;
    return format;
}

float FontSizeOnSurface(const TKtGraphics *g, const TKtFont &Font) {
    if (!g || g->GetPageUnit() == Font.Unit) return Font.Size;
    // The size goes to pixels and back: 12 pt at 96 dpi is 16 pixels, on a millimetre page 16 /
    // 3.78 = 4.23. Page scale 2 halves that to 2.12, so the text keeps its 16 pixels, while a font
    // in the page's own unit grows with the scale.
    const qreal worldToPixels = g->PageToDeviceTransform().m22();
    if (worldToPixels <= 0) return Font.Size;
    return float(Font.Size * DotsPerUnit(Font.Unit, g->GetDpiY()) / worldToPixels);
}

TGPSizeF MeasureText(const TKtFont &Font, QStringView Text) {
    TKtFontFace *face = Font.Face();
    if (!face || Text.isEmpty()) return TGPSizeF(0, 0);
    float widest = 0;
    int lines = 0;
    ForEachLine(Text, [&](qsizetype a, qsizetype b) {
        widest = std::max(widest, LineWidthEm(face, Text, a, b));
        ++lines;
    });
    return TGPSizeF(qreal(widest) * Font.Size, qreal(lines) * face->LineSpacingEm * Font.Size);
}

bool AppendTextOutline(TKtPath &ADst, const TKtFont &Font, QStringView Text, TGPPointF Pt_LT,
                       const TKtFontFamily *AFontFamily) {
    TKtFontFace *face = (AFontFamily && AFontFamily->IsValid()) ? AFontFamily->Face(Font.Style) : Font.Face();
    if (!face) return false;
    const qreal size = Font.Size;
    int line = 0;
    ForEachLine(Text, [&](qsizetype a, qsizetype b) {
        // At size 10 with ascent 0.9 and spacing 1.2, the first two baselines lie 9 and 21 below
        // the top.
        const qreal baseline = Pt_LT.y() + (line * face->LineSpacingEm + face->AscentEm) * size;
        AppendLine(ADst, face, Text, a, b, Pt_LT.x(), baseline, size, Font.Style);
        ++line;
    });
    return true;
}

namespace {

inline bool IsWide(char32_t c) {
    return c >= 0x2E80;
}

struct TLine {
    qsizetype Start, End;
    float WidthEm;
};

// Breaks s into lines no wider than MaxEm (0: no limit) after blanks or beside wide characters; a line holds
// at least one character.
std::vector<TLine> WrapLines(TKtFontFace *face, QStringView s, float MaxEm) {
    std::vector<TLine> lines;
    ForEachLine(s, [&](qsizetype a, qsizetype b) {
        qsizetype start = a;
        while (true) {
            float pen = 0;
            qsizetype i = start, breakAt = -1, end = b;
            char32_t prev = 0;
            while (i < b) {
                const qsizetype at = i;
                const char32_t c = NextCodePoint(s, i);
                const float adv = face->Glyph(c).AdvanceEm;
                // No break is noted before a blank, so blanks stay on the line they follow. This
                // comes before the width test so that c itself can open the next line.
                if (at > start && (IsTrailingBlank(prev) || IsWide(c) || IsWide(prev)) && !IsTrailingBlank(c))
                    breakAt = at;
                // Blanks may hang over the limit, and at > start guarantees progress. With
                // advances of 1 and MaxEm 4, "ab cde" overflows at d, goes back to breakAt = 3 and
                // gives "ab " and "cde"; a word without a break point is cut where it overflows.
                if (MaxEm > 0 && at > start && !IsTrailingBlank(c) && pen + adv > MaxEm) {
                    end = breakAt > start ? breakAt : at;
                    break;
                }
                pen += adv;
                prev = c;
            }
            lines.push_back({start, end, LineWidthEm(face, s, start, end)});
            if (end >= b) break;
            start = end;
        }
    });
    return lines;
}

} // namespace

TGPRectF LayoutTextDefault(const TKtFont &Font, QStringView Text, TGPPointF Pt_LT, float ALayoutWidth,
                           TGPStringAlignment Alignment, TKtPath *ADst) {
    TKtFontFace *face = Font.Face();
    if (!face || Text.isEmpty() || !(Font.Size > 0)) return TGPRectF(0, 0, 0, 0);
    const float size = Font.Size;
    // A sixth of the size stays free on both sides: size 12 and layout width 100 give pad 2 and a
    // limit of 96 / 12 = 8 ems.
    const float pad = size / 6;
    const float maxEm = ALayoutWidth > 0 ? std::max(0.0f, (ALayoutWidth - 2 * pad) / size) : 0;
    const std::vector<TLine> lines = WrapLines(face, Text, maxEm);
    float widest = 0;
    for (const TLine &l : lines)
        widest = std::max(widest, l.WidthEm * size);
    const float w = widest + 2 * pad;
    const float h = float(lines.size()) * face->LineSpacingEm * size;
    qreal x = Pt_LT.x();
    // With a layout width, a box 60 wide centred in 100 starts 20 to the right of Pt_LT. Without
    // one, Pt_LT.x is itself the centre or right edge, so the same centred box starts 30 to the
    // left.
    if (ALayoutWidth > 0) {
        if (Alignment == StringAlignmentCenter)
            x += (ALayoutWidth - w) / 2;
        else if (Alignment == StringAlignmentFar)
            x += ALayoutWidth - w;
    } else if (Alignment == StringAlignmentCenter) {
        x -= w / 2;
    } else if (Alignment == StringAlignmentFar) {
        x -= w;
    }
    const TGPRectF box(x, Pt_LT.y(), w, h);
    if (ADst) {
        for (size_t k = 0; k < lines.size(); ++k) {
            const qreal lw = lines[k].WidthEm * size;
            qreal lx = x + pad;
            if (Alignment == StringAlignmentCenter)
                lx += (widest - lw) / 2;
            else if (Alignment == StringAlignmentFar)
                lx += widest - lw;
            const qreal baseline = Pt_LT.y() + (k * face->LineSpacingEm + face->AscentEm) * size;
            AppendLine(*ADst, face, Text, lines[k].Start, lines[k].End, lx, baseline, size, Font.Style);
        }
    }
    return box;
}

TGPRectF MeasureStringAtLT(const TKtGraphics *g, const QString &Text, const TKtFont &Font, TGPPointF Pt_LT) {
    if (!g || !Font.IsValid()) return TGPRectF(0, 0, 0, 0);
    const TGPSizeF s = MeasureText(ScaledFont(g, Font), Text);
    return TGPRectF(Pt_LT, s);
}

float GetStringWidth(const TKtGraphics *g, const QString &Text, const TKtFont &Font) {
    return float(MeasureStringAtLT(g, Text, Font, TGPPointF(0, 0)).width());
}

TGPRectF MeasureStringAtPos(const TKtGraphics *g, const QString &Text, const TKtFont &Font, TGPPointF RefPt,
                            TTextRectPos RefPtPos, const TKtFontFamily *AFontFamily) {
    // The metrics come from the unscaled Font and the text size from the scaled one; equal units
    // make the two agree.
    if (!g || !Font.IsValid() || g->GetPageUnit() != Font.Unit) return TGPRectF(0, 0, 0, 0);
    float ascent = 0, descent = 0, spacing = 0, k = 0;
    TKtGDIPlusFont::GetFontMetrics(Font, ascent, descent, spacing, k, AFontFamily);
    TGPRectF r = MeasureStringAtLT(g, Text, Font, RefPt);
    const qreal w = r.width(), h = r.height();
    qreal dx = 0, dy = 0;
    // RefPtPos is column + 3 * row. Rows 0 to 2 put RefPt at the top, middle or bottom, row 3 at
    // the ascent and row 4 at ascent plus descent. The value 10 is column 1, row 3: centred on the
    // baseline.
    switch (RefPtPos % 3) {
    case 1:
        dx = -w / 2;
        break;
    case 2:
        dx = -w;
        break;
    default:
        break;
    }
    switch (RefPtPos / 3) {
    case 1:
        dy = -h / 2;
        break;
    case 2:
        dy = -h;
        break;
    case 3:
        dy = -ascent;
        break;
    case 4:
        dy = -(ascent + descent);
        break;
    default:
        break;
    }
    r.translate(dx, dy);
    return r;
}

TGPRectF MeasureStringRange(const TKtGraphics *g, const QString &Text, const TKtFont &Font, TGPPointF Pt_LT,
                            const TKtRange &TextRange) {
    TGPRectF result(0, 0, 0, 0);
    if (!g || !Font.IsValid() || Text.isEmpty() || TextRange.IsInvalidOrEmpty() ||
        TextRange.GetEndIndex() >= Text.size())
        return result;
    QString copy = Text;
    // An em dash is measured with the advance of U+6211. Both are one UTF-16 unit, so the indexes
    // of TextRange still fit the copy.
    copy.replace(QChar(0x2014), QChar(0x6211));
    const TKtFont font = ScaledFont(g, Font);
    TKtFontFace *face = font.Face();
    if (!face) return result;
    const qsizetype s0 = TextRange.StartIndex, s1 = TextRange.StartIndex + TextRange.Length;
    int line = 0;
    bool any = false;
    ForEachLine(copy, [&](qsizetype a, qsizetype b) {
        // The range is cut to each line: start 1, length 3 in AB LF CD takes [1, 2) and [3, 4),
        // and the result is the box around both. Trailing blanks count here, unlike in
        // MeasureText.
        const qsizetype from = std::max(a, s0), to = std::min(b, s1);
        if (from < to) {
            const qreal x0 = Pt_LT.x() + AdvanceEm(face, copy, a, from) * font.Size;
            const qreal x1 = x0 + AdvanceEm(face, copy, from, to) * font.Size;
            const TGPRectF r(x0, Pt_LT.y() + line * face->LineSpacingEm * font.Size, x1 - x0,
                             face->LineSpacingEm * font.Size);
            result = any ? result.united(r) : r;
            any = true;
        }
        ++line;
    });
    return result;
}

void DrawStringAtLT(TKtGraphics *g, const QString &Text, const TKtFont &Font, TGPPointF Pt_LT, TGPColor Color,
                    bool bDrawBounds) {
    if (!g || !Font.IsValid()) return;
    const TKtFont font = ScaledFont(g, Font);
    // Under the alternate rule, spots where a glyph crosses its underline or strikeout would stay
    // unfilled.
    TKtPath path(FillModeWinding);
    AppendTextOutline(path, font, Text, Pt_LT);
    g->FillPath(KtSolidBrush(Color), path);
    if (bDrawBounds) {
        // Takes the original Font because MeasureStringAtLT scales it itself; the metrics below
        // need the scaled one.
        const TGPRectF box = MeasureStringAtLT(g, Text, Font, Pt_LT);
        TKtGDIPlusTest::DrawTestRectangle(g, box);
        const float ascent = TKtGDIPlusFont::GetFontMetrics_WinAscent(font);
        const float descent = TKtGDIPlusFont::GetFontMetrics_WinDescent(font);
        const qreal y1 = Pt_LT.y() + ascent, y2 = y1 + descent;
        TKtGDIPlusTest::DrawTestLine(g, TGPPointF(box.left() - 5, y1), TGPPointF(box.right() + 5, y1));
        TKtGDIPlusTest::DrawTestLine(g, TGPPointF(box.left() - 5, y2), TGPPointF(box.right() + 5, y2));
    }
}

void DrawStringAtLT_FromVcl(QPainter *ACanvas, TGPColor AColor, const QString &Text, QPoint Pt_LT) {
    if (!ACanvas) return;
    const TKtFont font = TKtGDIPlusFont::CreateGDIPLusFontFromGDIFont(ACanvas->font());
    // The surface changes the painter's transform and render hints, so the caller's are saved
    // around it. With pixel units and page scale 1 the text lands at Pt_LT in the canvas's own
    // coordinates.
    ACanvas->save();
    TKtGraphics g(ACanvas);
    g.SetPageUnit(UnitPixel);
    g.SetSmoothingMode(SmoothingModeAntiAlias);
    g.SetTextRenderingHint(TextRenderingHintAntiAlias);
    DrawStringAtLT(&g, Text, font, TGPPointF(Pt_LT), AColor, false);
    ACanvas->restore();
}

} // namespace TKtGDIPlusText
