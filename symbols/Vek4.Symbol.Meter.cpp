/*
 * Builds the outline of a time signature and its box in one routine, CreatePath_Meter, which
 * serves both drawing and measuring. The symbol's CreateElements and CalcBounds go through the
 * free SymbolRec_ functions, which call that routine with bOnlyCalc off or on. The stacked form is
 * first laid out around (0, 0) with the bar in the middle and only then moved to its place, path
 * and box by the same offset, so the two must stay in step.
 */
#include "Vek4.Symbol.Meter.h"

#include "MyUtils.GDIPlus.Path.h"
#include "Vek4.ABC.SymbolMeter.h"
#include "Vek4.Basic.DocOptions.h"

namespace {

// The numerals of a number 0..99 with the top-left corner of the first at (X, Y), each (W, H) large.
void AddNumber(const TKtGraphics *g, TKtPathPtr &APath, int32_t ANumber, float X, float Y, float W, float H) {
    // Each glyph is made at its own origin and then moved to its cell. The digits' code points
    // follow one another, so digit d is the zero's code plus d.
    const auto digit = [&](int32_t d, float x) {
        TGPRectF bounds;
        TKtPathPtr p = Symbol_CreateCoreGlyphPath(
            g, CoreFontSymbol_GeneralDigit0.WithUnicode(char16_t(CoreFontSymbol_GeneralDigit0.Unicode + d)),
            TGPSizeF(W, H), bounds, false);
        TKtGDIPlusPath::PathTranslate(p.get(), x, Y);
        TKtGDIPlusPath::PathAdd(APath, p.get(), false, true);
    };
    // 12 puts a 1 at X and a 2 at X + W; a number below 10 takes one cell. A third digit has no
    // cell, so the caller must keep to 0..99.
    if (ANumber > 9) {
        digit(ANumber / 10, X);
        digit(ANumber % 10, X + W);
    } else {
        digit(ANumber, X);
    }
}

} // namespace

TVek4SymbolMeter::TVek4SymbolMeter(const TrecVek4SymbolMeter &ARec) {
    SetSymbolRec(ARec);
    Create_Finish();
}

TKtPathPtr TVek4SymbolMeter::CreatePath_Meter(const TrecVek4SymbolMeter *APSymbolRec, TGPRectF &ABounds,
                                              float &ACenterY, bool bOnlyCalc) {
    RectF_SetEmpty(ABounds);
    TKtPathPtr result;
    if (!APSymbolRec) return result;
    const int32_t fenZi = APSymbolRec->Meter.FenZi, fenMu = APSymbolRec->Meter.FenMu;
    if (fenZi < 0 || fenZi > 99 || fenMu < 0 || fenMu > 99) return result;
    const TKtGraphics *g = DestGraphics_Get();
    const TGPSizeF size = APSymbolRec->NoteStyleIndex.GetDigitSize();
    const float w = float(size.width()), h = float(size.height()), k = APSymbolRec->Scale;

    if (fenZi == 0) {
        result = Symbol_CreateCoreGlyphPath(g, CoreFontSymbol_FreeMeter, TGPSizeF(1.5f * w * k, 1.5f * h * k),
                                            ABounds, bOnlyCalc);
        // Centres the glyph on -h / 2 when its box starts at 0: with h = 10 and a box 12 high, dy
        // is -11 and the glyph spans -11 to 1, centre -5.
        const float dy = -(h / 2 + float(ABounds.height()) / 2);
        TKtGDIPlusPath::PathTranslate(result.get(), 0, dy);
        ABounds.translate(0, dy);
        ACenterY = -h / 2;
        return result;
    }

    // Numeral cells follow Scale, while the gap s between bar and numerals comes from the unscaled
    // digit height. With h = 10 and k = 1, H is 7 and s is 2: the numerator spans -9 to -2, the
    // denominator 2 to 9.
    const float W = w * k, H = 0.7f * h * k, s = 0.2f * h;
    const float c = APSymbolRec->NoteStyleIndex.GetStylePtr()->GetUnderLineHeight();
    // The bar follows the numerator only: a two-digit denominator under a one-digit numerator is wider.
    const float B = fenZi > 9 ? 2 * W : 1.5f * W;
    if (!bOnlyCalc) {
        result = KtPath_New();
        result->AddRectangle(TGPRectF(-B / 2, -c / 2, B, c));
        AddNumber(g, result, fenZi, fenZi > 9 ? -W : -W / 2, -(H + s), W, H);
        AddNumber(g, result, fenMu, fenMu > 9 ? -W : -W / 2, s, W, H);
    }
    ABounds = TGPRectF(-B / 2, -(H + s), B, 2 * (H + s));
    // Brings the left end of the bar to x = 0 and the bar from y = 0 to -h / 2. When only
    // measuring there is no path here and the box alone matters.
    TKtGDIPlusPath::PathTranslate(result.get(), B / 2, -h / 2);
    ABounds.translate(B / 2, -h / 2);
    ACenterY = -h / 2;
    return result;
}

TGPRectF TVek4SymbolMeter::CalcBounds() {
    return SymbolRec_GetBounds(SymbolRec);
}

void TVek4SymbolMeter::CreateElements() {
    TVek4SymbolPathItems items;
    SymbolRec_GetPathes(SymbolRec, items);
    AddElementsFromSymbolPathes(items);
}

void SymbolRec_GetPathes(const TrecVek4SymbolMeter &ARec, TVek4SymbolPathItems &AItems) {
    AItems.clear();
    TGPRectF bounds;
    float centerY = 0;
    const TKtPathPtr path = TVek4SymbolMeter::CreatePath_Meter(&ARec, bounds, centerY, false);
    if (!TKtGDIPlusPath::PathIsEmpty(path.get())) SymbolPathArray_InitToFill(path.get(), AItems);
}

TGPRectF SymbolRec_GetBounds(const TrecVek4SymbolMeter &ARec) {
    TGPRectF bounds;
    float centerY = 0;
    TVek4SymbolMeter::CreatePath_Meter(&ARec, bounds, centerY, true);
    return bounds;
}

TGPSizeF SymbolRec_GetDigitSize(const TrecVek4SymbolMeter &ARec) {
    return ARec.NoteStyleIndex.GetDigitSize();
}

std::unique_ptr<TVek4SymbolMeter> ABC_Meter_CreateSymbol(const TrecVek4ABCParseInfo_SymbolHeader *AHeader) {
    // A null header also ends as a null info, since dynamic_cast of null gives null.
    const auto *info = dynamic_cast<const TrecVek4ABCParseInfo_Meter *>(AHeader);
    if (!info || !info->IsValid() || info->aType != pitMeter) return nullptr;
    TrecVek4SymbolMeter rec = info->Value;
    rec.Scale = 1.0f;
    return std::make_unique<TVek4SymbolMeter>(rec);
}
