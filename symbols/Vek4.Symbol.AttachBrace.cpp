/*
 * Builds the filled outline of a brace from its style, digit size, length and direction. The
 * figure is first made facing right, with its width along x and its length along y, and is turned
 * or mirrored into the wanted direction as the last step. One function supplies the width and the
 * thin line's position to the bounds, the offset query and the path alike, so a change to a
 * style's proportions belongs there. The symbol class passes its record to these functions and
 * holds no geometry of its own.
 */
#include "Vek4.Symbol.AttachBrace.h"

#include "MyUtils.GDIPlus.Path.h"
#include "Vek4.Basic.DocOptions.h"

#include <array>
#include <vector>

namespace {

TVek4AttachBraceStyle Visible(TVek4AttachBraceStyle S) {
    // A hidden style is measured as its visible twin, so hiding a brace does not change its width.
    return BraceStyle_IsHide(S) ? BraceStyle_ToVisible(S) : S;
}

// The square bracket in a box 3 wide and ALength long, facing right: the upper hook, then the lower hook
// as its mirror image about the middle of the length, traced backwards, closing the figure.
void AddBracketFigure(TKtPath &APath, float ALength) {
    // x across, y along the bracket (already stretched by 1.5 along it).
    static const std::array<QPointF, 9> P = {
        QPointF(0, 1.0757),      QPointF(0.1076, 1.0757), QPointF(1.3909, 1.0768),
        QPointF(2.3546, 0.7182), QPointF(3.0, 0),         QPointF(3.0, 0.3048),
        QPointF(2.6101, 0.9032), QPointF(2.0124, 1.3817), QPointF(1.2072, AttachBrace_ZhiKuoHaoGap)};
    // Mirrors a hook point along the length only: with ALength 20 the point at y 1.0757 lands at
    // 18.9243, with the same x.
    auto M = [&](int i) { return QPointF(P[i].x(), ALength - P[i].y()); };
    // Point kinds of the upper hook: start, line, three Bezier points, line, three Bezier points; the
    // lower hook repeats them backwards, so its first point is joined by a line.
    const uint8_t B = PathPointTypeBezier, Ln = PathPointTypeLine;
    std::vector<QPointF> pts(P.begin(), P.end());
    std::vector<uint8_t> types = {PathPointTypeStart, Ln, B, B, B, Ln, B, B, B};
    const uint8_t lower[9] = {Ln, B, B, B, Ln, B, B, B, Ln};
    // Walking P from 8 down to 0 keeps the outline running one way round: down the inner side from
    // P[8] to its mirror image, round the lower hook, then back up the outer edge when the figure
    // closes at P[0].
    for (int i = 8, k = 0; i >= 0; --i, ++k) {
        pts.push_back(M(i));
        types.push_back(lower[k]);
    }
    types.back() |= PathPointTypeCloseSubpath;
    APath.AddPath(TKtPath::FromPointsAndTypes(std::move(pts), std::move(types)), false);
}

} // namespace

float AttachBrace_GetWidthFromLengthAndDigitSize(TVek4AttachBraceStyle AStyle, TGPSizeF ADigitSize,
                                                 float &AThicklineWidth, float &AThicklineOffsetX) {
    const float w = float(ADigitSize.width());
    // The line's thickness follows the document's digit size, not ADigitSize, so braces of
    // different note styles get equally thick lines.
    AThicklineWidth = 0.1f * float(DocOptions_GetDigitSize().width());
    float width = 0;
    switch (Visible(AStyle)) {
    case absZhiKuoHao:
        width = 0.8f * w;
        AThicklineOffsetX = width * 0.65f;
        break;
    case absHuaKuoHao:
        width = 0.5f * w;
        AThicklineOffsetX = 1.3f;
        break;
    case absHuaKuoHao2:
        width = 0.5f * w;
        // The factor above 1 puts the line's centre beyond the brace's own width: with a digit
        // width of 10 the brace is 5 wide and the line is centred at 6.5.
        AThicklineOffsetX = width * 1.3f;
        break;
    default:
        width = 0.33f * w;
        // Works out to 0.52 of the digit width, as for the square bracket: a digit width of 10
        // gives 3.3 * 1.5758 = 5.2 here and 8 * 0.65 = 5.2 there.
        AThicklineOffsetX = width * 1.5757575757575757f;
        break;
    }
    return width;
}

float AttachBrace_GetWidth(const TrecVek4SymbolAttachBrace &ARec) {
    float thick = 0, offset = 0;
    return AttachBrace_GetWidthFromLengthAndDigitSize(ARec.Style, ARec.NoteStyleIndex.GetDigitSize(), thick,
                                                      offset);
}

float AttachBrace_GetThickLineOffsetX(const TrecVek4SymbolAttachBrace &ARec) {
    float thick = 0, offset = 0;
    AttachBrace_GetWidthFromLengthAndDigitSize(ARec.Style, ARec.NoteStyleIndex.GetDigitSize(), thick, offset);
    return offset;
}

TGPRectF AttachBrace_GetBounds(const TrecVek4SymbolAttachBrace &ARec) {
    const float width = AttachBrace_GetWidth(ARec);
    if (ARec.Direction == abdUp || ARec.Direction == abdDown)
        return TGPRectF(0, 0, ARec.BracketLength, width);
    return TGPRectF(0, 0, width, ARec.BracketLength);
}

TVek4SymbolPathItems AttachBrace_GetPathes(const TrecVek4SymbolAttachBrace &ARec,
                                           float &GapBetweenBarlineAndTop) {
    GapBetweenBarlineAndTop = 0;
    float thick = 0, offsetX = 0;
    const float width = AttachBrace_GetWidthFromLengthAndDigitSize(
        ARec.Style, ARec.NoteStyleIndex.GetDigitSize(), thick, offsetX);
    const float L = ARec.BracketLength;
    // The offset is that of the line's centre; rectangles need the left edge, so 5.2 with a
    // thickness of 1 starts at 4.7.
    const float lineX = offsetX - thick / 2;
    TKtPathPtr path = std::make_unique<TKtPath>(FillModeWinding);
    if (BraceStyle_IsZhiKuoHao(ARec.Style)) {
        AddBracketFigure(*path, L);
        // Only the width is scaled, so the hook gap stays 1.7391 at any width. The line is added
        // afterwards because it is already in final units and would be stretched too.
        TKtGDIPlusPath::PathScale(path.get(), width / 3.0f, 1);
        GapBetweenBarlineAndTop = AttachBrace_ZhiKuoHaoGap;
        // The line stops short of both hooks: for a length of 100 it runs from 1.7391 to 98.2609.
        path->AddRectangle(QRectF(lineX, AttachBrace_ZhiKuoHaoGap, thick, L - 2 * AttachBrace_ZhiKuoHaoGap));
        if (ARec.Length_ExtraLine > 0)
            path->AddRectangle(QRectF(lineX, -ARec.Length_ExtraLine, thick, ARec.Length_ExtraLine));
    } else {
        TGPRectF bounds;
        TKtPathPtr glyph = Symbol_CreateCoreGlyphPath(DestGraphics_Get(), CoreFontSymbol_HuaKuoHao,
                                                      TGPSizeF(width, L), bounds, false);
        if (glyph) {
            // The glyph's ink box fills the brace's box exactly.
            TKtGDIPlusPath::PathTranslate(glyph.get(), -float(bounds.x()), -float(bounds.y()));
            path->AddPath(*glyph, false);
        }
        if (BraceStyle_IsHuaKuoHao2(ARec.Style) || BraceStyle_IsHuaKuoHao3(ARec.Style))
            path->AddRectangle(QRectF(lineX, -ARec.Length_ExtraLine, thick, L + ARec.Length_ExtraLine));
    }
    // The moves after turning bring the box back to the origin, matching AttachBrace_GetBounds. A
    // point (x, y) ends at (y, width - x) facing up, (L - y, x) facing down and (width - x, y)
    // facing left.
    switch (ARec.Direction) {
    case abdUp:
        TKtGDIPlusPath::PathRotate(path.get(), -90);
        TKtGDIPlusPath::PathTranslate(path.get(), 0, width);
        break;
    case abdDown:
        TKtGDIPlusPath::PathRotate(path.get(), 90);
        TKtGDIPlusPath::PathTranslate(path.get(), L, 0);
        break;
    case abdLeft:
        TKtGDIPlusPath::PathMirrorY(path.get(), 0);
        TKtGDIPlusPath::PathTranslate(path.get(), width, 0);
        break;
    case abdRight:
        break;
    }
    TVek4SymbolPathItems items;
    SymbolPathArray_InitToFill(path.get(), items);
    return items;
}

TVek4SymbolAttachBrace::TVek4SymbolAttachBrace(const TrecVek4SymbolAttachBrace &ARec) {
    SetSymbolRec(ARec);
    Create_Finish();
}

float TVek4SymbolAttachBrace::GetGapBetweenBarlineAndTop(bool bStyleIsZhiKuoHao) {
    if (!bStyleIsZhiKuoHao) return 0;
    TrecVek4SymbolAttachBrace rec;
    // The gap is read off a full path build of the default record, so it follows whatever style
    // that default has.
    rec.SetToDefault();
    float gap = 0;
    AttachBrace_GetPathes(rec, gap);
    return gap;
}

void TVek4SymbolAttachBrace::CreateElements() {
    // A hidden brace still gets its elements; only the hide level differs.
    SetHideLevel(SymbolRec.IsHide() ? shlAll : shlNone);
    float gap = 0;
    AddElementsFromSymbolPathes(AttachBrace_GetPathes(SymbolRec, gap));
}
