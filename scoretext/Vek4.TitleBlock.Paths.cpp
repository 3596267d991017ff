/*
 * Builds outline paths for title texts whose characters are spread over a given width. The
 * multi-line function measures its lines first, takes the widest as the common width and then
 * hands each line to the single-line function, which places the characters one by one and joins
 * their outlines into one path. Both can stop after measuring, when a caller needs the bounds and
 * no path.
 */
#include "Vek4.TitleBlock.h"

#include "MyUtils.GDIPlus.Path.h"
#include "MyUtils.GDIPlus.Text.h"
#include "Vek4.Basic.DocOptions.h"

#include <algorithm>

void TitleBlock_CreatePath_ScatterText(const QString &AText, TVek4FontUsage AFontUsage, TGPPointF Pt_LT,
                                       TKtPathPtr &APath, bool bOnlyCalc, TGPRectF &ABounds, float AWidth) {
    APath.reset();
    TGPRectF whole;
    TextPath_GetCachedAtPos(AFontUsage, AText, Pt_LT, true, whole, rpLeftTop);
    ABounds = whole;
    // A text wider than its spread is set with its own spacing, so its box is as wide as the text.
    ABounds.setWidth(std::max(AWidth, float(whole.width())));
    if (bOnlyCalc || AText.isEmpty()) return;

    const TKtGraphics *g = DestGraphics_Get();
    const TKtFont font = Font_GetByUsage(AFontUsage);
    // Characters, not code units: a surrogate pair is spread as one.
    std::vector<TKtRange> chars;
    for (int32_t i = 0; i < int32_t(AText.size()); ++i) {
        const bool pair =
            AText[i].isHighSurrogate() && i + 1 < int32_t(AText.size()) && AText[i + 1].isLowSurrogate();
        chars.push_back(TKtRange::Create(i, pair ? 2 : 1));
        if (pair) ++i;
    }
    // The spare width is shared by the n - 1 gaps: 4 characters measuring 70 in a width of 100 get
    // 10 per gap and shift by 0, 10, 20 and 30. A single character has no gap and stays at the
    // left.
    const int32_t n = int32_t(chars.size());
    // Never a negative gap: characters of a text wider than AWidth would overlap.
    const float space = n > 1 ? std::max(0.0f, (AWidth - float(whole.width())) / float(n - 1)) : 0.0f;
    for (int32_t i = 0; i < n; ++i) {
        // Measured inside the whole text, so a character keeps its place there and the spread adds
        // just i times the gap.
        const TGPRectF r = TKtGDIPlusText::MeasureStringRange(g, AText, font, Pt_LT, chars[size_t(i)]);
        TGPRectF charBounds;
        TKtPathPtr p = TextPath_GetCachedAtPos(
            AFontUsage, AText.mid(chars[size_t(i)].StartIndex, chars[size_t(i)].Length),
            TGPPointF(r.x() + i * space, Pt_LT.y()), false, charBounds, rpLeftTop);
        TKtGDIPlusPath::PathAdd(APath, p.get(), false, true);
    }
}

void TitleBlock_CreatePath_MultiLineText(TVek4FontUsage AFontUsage, const QStringList &ALines,
                                         TGPPointF Pt_LT, TKtPathPtr &APath, float AMinWidth, bool bOnlyCalc,
                                         TGPRectF &ABounds) {
    APath.reset();
    float width = AMinWidth;
    for (const QString &line : ALines) {
        TGPRectF r;
        TextPath_GetCachedAtPos(AFontUsage, line, Pt_LT, true, r, rpLeftTop);
        width = std::max(width, float(r.width()));
    }
    const float spacing = FontInfo_GetPtr(AFontUsage)->LineSpacing;
    ABounds = TGPRectF(Pt_LT.x(), Pt_LT.y(), width, float(ALines.size()) * spacing);
    if (bOnlyCalc) return;
    for (int32_t i = 0; i < int32_t(ALines.size()); ++i) {
        TKtPathPtr p;
        TGPRectF r;
        // The block width goes in as the spread, so shorter lines stretch to the widest line or to
        // AMinWidth.
        TitleBlock_CreatePath_ScatterText(ALines[i], AFontUsage,
                                          TGPPointF(Pt_LT.x(), Pt_LT.y() + i * spacing), p, false, r, width);
        TKtGDIPlusPath::PathAdd(APath, p.get(), false, true);
    }
}
