/*
 * Builds barlines from lines and dots measured in digit widths and heights, either as plain shapes
 * or as script glyphs. CreatePath_Barline holds the geometry and gives the path and its box
 * together, or just the box. Plain outlines are kept in a small list per thread, found by a key of
 * sizes and style: CreateElements adds entries, and CalcBounds stores the box in an entry that
 * already exists. Script outlines bypass the list. The rest answers questions about the style and
 * makes a symbol from parsed text.
 */
#include "Vek4.Symbol.Barline.h"

#include "MyUtils.GDIPlus.Path.h"
#include "Vek4.ABC.SymbolBarline.h"
#include "Vek4.Basic.DocOptions.h"
#include "Vek4.Basic.MusicFont.h"

#include <algorithm>
#include <array>
#include <bit>
#include <vector>

namespace {

// Adds the pieces of a barline to one path and their rectangles to one box.
class TBarlineBuilder {
public:
    // Holds a reference to the caller's box and only enlarges it, so the box must be emptied
    // before the first piece is added.
    TBarlineBuilder(TGPRectF &ABounds, bool bOnlyCalc, bool bScript)
        : FBounds(ABounds), FbOnlyCalc(bOnlyCalc), FbScript(bScript) {}

    void Line(const TGPRectF &R, bool bAlwaysRectangle = false) {
        // The box grows by the nominal rectangle even when a script glyph is drawn, so a glyph's
        // own extent does not enter the layout.
        RectF_UnionEx(FBounds, R, false, false);
        if (FbOnlyCalc) return;
        if (FbScript && !bAlwaysRectangle) {
            TKtPathPtr glyph = CreateScriptLine_Vert(DestGraphics_Get(), R);
            TKtGDIPlusPath::PathAdd(FPath, glyph.get(), false, true);
        } else {
            Own().AddRectangle(R);
        }
    }
    void Dot(TGPPointF ACenter, float D) {
        // From centre to corner: a dot of 2 centred on (5, 5) gets the rectangle at (4, 4), 2 by
        // 2.
        const TGPRectF R(ACenter.x() - D / 2, ACenter.y() - D / 2, D, D);
        RectF_UnionEx(FBounds, R, false, false);
        if (FbOnlyCalc) return;
        if (FbScript) {
            TKtPathPtr glyph = CreateScriptDot(DestGraphics_Get(), R);
            TKtGDIPlusPath::PathAdd(FPath, glyph.get(), false, true);
        } else {
            Own().AddEllipse(R);
        }
    }
    // Gives an empty path instead of null when nothing was drawn, as in calculation mode or for an
    // invisible barline.
    TKtPathPtr Take() { return FPath ? std::move(FPath) : KtPath_New(); }
    TKtPath *Path() { return FPath.get(); }

private:
    TKtPath &Own() {
        if (!FPath) FPath = KtPath_New();
        return *FPath;
    }
    TGPRectF &FBounds;
    bool FbOnlyCalc, FbScript;
    TKtPathPtr FPath;
};

struct TFangZiOffsets {
    float X0, X1, X2;
};

// One row for each style that has values of its own; the normal, dashed and invisible styles fall
// to the default row.
TFangZiOffsets FangZiOffsets(TVek4BarlineStyle AStyle) {
    switch (AStyle) {
    case blsRepeatStart:
        return {0.2f, 0, 0.2f};
    case blsRepeatEnd:
    case blsFinal:
        return {0.2f, -0.05f, 0.35f};
    case blsDouble:
        return {0.15f, 0, 0.25f};
    case blsRepeatBoth:
        return {0.25f, 0, 0.5f};
    default:
        return {0, -0.2f, 0.2f};
    }
}

} // namespace

TVek4SymbolBarline::TVek4SymbolBarline(const TrecVek4SymbolBarline &ARec) {
    SetSymbolRec(ARec);
    Create_Finish();
}

// Steps through seven styles and back to blsNormal after blsRepeatBoth. blsInvisible leads to
// blsNormal, but no style leads to it.
TVek4BarlineStyle BarlineStyle_Next(TVek4BarlineStyle AStyle) {
    switch (AStyle) {
    case blsNormal:
        return blsRepeatStart;
    case blsRepeatStart:
        return blsRepeatEnd;
    case blsRepeatEnd:
        return blsFinal;
    case blsFinal:
        return blsDouble;
    case blsDouble:
        return blsDashed;
    case blsDashed:
        return blsRepeatBoth;
    default:
        return blsNormal;
    }
}

TKtPathPtr TVek4SymbolBarline::CreatePath_Barline(const TrecVek4SymbolBarline *APSymbolRec, TGPRectF &ABounds,
                                                  bool bOnlyCalc, bool bScript) {
    RectF_SetEmpty(ABounds);
    if (!APSymbolRec) return KtPath_New();
    const TGPSizeF size = APSymbolRec->NoteStyleIndex.GetDigitSize();
    const float w = float(size.width()), h = float(size.height());
    const float thin = 0.1f * w, thick = 0.3f * w, gap = 0.15f * w;
    const float top = DocOptions().BarlineHeightCoef_Top * h;
    const float length = top + DocOptions().BarlineHeightCoef_Bottom * h;
    const float d = 0.3f * w, step = 0.65f * h;
    // The two dots sit symmetrically about the digit's centre line.
    const TGPPointF upper(-0.5f * w, -(h / 2 + step / 2));
    // With h = 20 the step is 13, which puts the dots at y = -16.5 and -3.5, evenly about -10.
    const TGPPointF lower(upper.x(), upper.y() + step);
    const TGPRectF L(-thin / 2, -top, thin, length);
    const TGPRectF thickLine(thin / 2 + gap, -top, thick, length);

    TBarlineBuilder b(ABounds, bOnlyCalc, bScript);
    auto repeatEnd = [&] {
        b.Line(L);
        b.Line(thickLine);
        b.Dot(upper, d);
        b.Dot(lower, d);
    };
    switch (APSymbolRec->BarlineStyle) {
    case blsNormal:
        b.Line(L);
        break;
    case blsFinal:
        b.Line(L);
        b.Line(thickLine);
        break;
    case blsDouble:
        b.Line(L);
        b.Line(L.translated(thin + gap, 0));
        break;
    case blsDashed: {
        ABounds = L;
        if (bOnlyCalc) break;
        // Four dashes and three gaps fill the length exactly, as 4/6 + 3/9 = 1. For a length of 36
        // the dashes are 6 long and start at 0, 10, 20 and 30.
        const float dash = length / 6, pitch = length / 6 + length / 9;
        // Dashes are plain rectangles in script style too, through the last argument of Line.
        for (int32_t i = 0; i < 4; ++i)
            b.Line(TGPRectF(L.x(), L.y() + i * pitch, thin, dash), true);
        ABounds = L;
        break;
    }
    case blsInvisible:
        // Draws nothing but keeps the box of a normal barline, so it still takes up its room.
        ABounds = L;
        break;
    case blsRepeatEnd:
        repeatEnd();
        break;
    case blsRepeatStart: {
        // The repeat end mirrored, then shifted so that its thick line is centred on the origin.
        repeatEnd();
        // With w = 10 the shift is 3.5. Mirroring takes the thick line from 2..5 to -5..-2, and
        // the shift brings it to -1.5..1.5.
        const float shift = thick / 2 + gap + thin / 2;
        TKtGDIPlusPath::PathMirrorY(b.Path(), 0);
        TKtGDIPlusPath::PathTranslate(b.Path(), shift, 0);
        // The box is mirrored by arithmetic, since calculation mode has no path to measure. A box
        // from -6.5 to 5 gets its left edge at -5 + 3.5 = -1.5 and keeps its width of 11.5.
        ABounds.moveLeft(-(ABounds.x() + ABounds.width()) + shift);
        break;
    }
    case blsRepeatBoth: {
        repeatEnd();
        // Places the second thin line as far right of the thick one as the first is left of it.
        // With w = 10 it is centred on 7 and its dots on 12, mirroring 0 and -5 about the thick
        // line's centre at 3.5.
        const float second = thin + thick + 2 * gap;
        b.Line(L.translated(second, 0));
        const float x = second + 0.5f * w;
        b.Dot(TGPPointF(x, upper.y()), d);
        b.Dot(TGPPointF(x, lower.y()), d);
        break;
    }
    default:
        break;
    }
    return b.Take();
}

namespace {
// What the outline of a barline drawn without script glyphs follows from: the digit size of its style,
// the document's barline heights and the barline style, numbers by their bits.
struct TPlainBarlineKey {
    // Must cover every size and option that CreatePath_Barline reads without script; a new one
    // left out here would bring back outlines made for its old value.
    std::array<uint32_t, 4> Sizes{};
    TVek4BarlineStyle Style = blsNormal;
    friend bool operator==(const TPlainBarlineKey &, const TPlainBarlineKey &) = default;
};

struct TPlainBarline {
    TPlainBarlineKey Key;
    TKtPath Path;
    // The layout box, which follows from the same values, once one has been asked for.
    TGPRectF Bounds;
    // False until CalcBounds fills the box in; CreateElements adds entries without it.
    bool bBoundsKnown = false;
};

// Such an outline is geometry alone, so the few a score uses are made once per thread and shared: each
// element's copy shares the points. Kept small: a full list starts again.
thread_local std::vector<TPlainBarline> GPlainBarlines;
// Emptying the list costs only rebuilding, because the symbols' elements hold copies of their own.
constexpr size_t PlainBarlinesMax = 32;

TPlainBarlineKey PlainBarlineKey(const TrecVek4SymbolBarline &ARec, const TrecVek4DocOptions &AOptions) {
    const TGPSizeF size = ARec.NoteStyleIndex.GetDigitSize();
    TPlainBarlineKey Key;
    Key.Sizes = {std::bit_cast<uint32_t>(float(size.width())), std::bit_cast<uint32_t>(float(size.height())),
                 std::bit_cast<uint32_t>(AOptions.BarlineHeightCoef_Top),
                 std::bit_cast<uint32_t>(AOptions.BarlineHeightCoef_Bottom)};
    Key.Style = ARec.BarlineStyle;
    return Key;
}

std::vector<TPlainBarline>::iterator FindPlainBarline(const TPlainBarlineKey &AKey) {
    return std::find_if(GPlainBarlines.begin(), GPlainBarlines.end(),
                        [&AKey](const TPlainBarline &B) { return B.Key == AKey; });
}
} // namespace

TGPRectF TVek4SymbolBarline::CalcBounds() {
    // The box is that of the outline without script glyphs: one that has been outlined already knows it.
    const auto It = FindPlainBarline(PlainBarlineKey(SymbolRec, DocOptions()));
    // The iterator remains usable below, because CreatePath_Barline does not touch the list. Where
    // no entry exists, the box is computed and not stored.
    if (It != GPlainBarlines.end() && It->bBoundsKnown) return It->Bounds;
    TGPRectF r;
    CreatePath_Barline(&SymbolRec, r, true, false);
    if (It != GPlainBarlines.end()) {
        It->Bounds = r;
        It->bBoundsKnown = true;
    }
    return r;
}

void TVek4SymbolBarline::CreateElements() {
    const TrecVek4DocOptions &Options = DocOptions();
    const bool bScript = Options.Param_MainDigit.IsScript();
    TGPRectF r;
    // Script glyphs are made on the current surface, which the key does not hold, so this outline
    // is built anew for each symbol.
    if (bScript) {
        const TKtPathPtr p = CreatePath_Barline(&SymbolRec, r, false, true);
        AddElement_FillPath(p.get());
        return;
    }
    const TPlainBarlineKey Key = PlainBarlineKey(SymbolRec, Options);
    auto It = FindPlainBarline(Key);
    if (It == GPlainBarlines.end()) {
        const TKtPathPtr p = CreatePath_Barline(&SymbolRec, r, false, false);
        if (GPlainBarlines.size() >= PlainBarlinesMax) GPlainBarlines.clear();
        GPlainBarlines.push_back({Key, p ? *p : TKtPath(), TGPRectF(), false});
        // Taken again after the insertion, as clear and push_back can both invalidate earlier
        // iterators.
        It = GPlainBarlines.end() - 1;
    }
    AddElement_FillPath(&It->Path);
}

void TVek4SymbolBarline::SetStyle(TVek4BarlineStyle AValue) {
    SymbolRec.BarlineStyle = AValue;
    // The present elements were built for the old style and have to be made again.
    SetNeedUpdate(true);
}

bool TVek4SymbolBarline::CanEndWithFangZi() const {
    switch (SymbolRec.BarlineStyle) {
    case blsRepeatEnd:
    case blsFinal:
    case blsDouble:
    case blsRepeatBoth:
        return true;
    default:
        return false;
    }
}

float TVek4SymbolBarline::FangZiOffsetCoefX0() const {
    return FangZiOffsets(SymbolRec.BarlineStyle).X0;
}

float TVek4SymbolBarline::FangZiOffsetCoefX1() const {
    return FangZiOffsets(SymbolRec.BarlineStyle).X1;
}

float TVek4SymbolBarline::FangZiOffsetCoefX2() const {
    return FangZiOffsets(SymbolRec.BarlineStyle).X2;
}

std::unique_ptr<TVek4SymbolBarline>
ABC_Barline_CreateSymbol(const TrecVek4ABCParseInfo_SymbolHeader *AHeader) {
    // The cast yields null for a null header as well as for one of another kind, so the test below
    // covers both.
    const auto *info = dynamic_cast<const TrecVek4ABCParseInfo_Barline *>(AHeader);
    if (!info || !info->IsValid() || info->aType != pitBarline) return nullptr;
    auto s = std::make_unique<TVek4SymbolBarline>(info->Value);
    // Either sign is enough: a text without the flag is passed on too, together with the flag's
    // value of false.
    if (info->Value.FangZi.bWithFangZi || !info->Value.FangZi.FangZiText.isEmpty())
        s->ABCAttachmentsInfo_Write().FangZiInfo.Initialize(info->Value.FangZi.bWithFangZi,
                                                          info->Value.FangZi.FangZiText);
    return s;
}
