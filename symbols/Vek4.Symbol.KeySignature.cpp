/*
 * Lays out key signatures, tempo marks and key-and-meters groups from core font glyphs and joins
 * each into one outline. Glyphs start with their reference point on the origin and are pushed
 * right by the widths before them; the finished row is then shifted vertically. Tempo marks and
 * groups are also placed on the caller's anchor and scaled about it. The group reuses the single
 * key's builder and aligns itself by the centre line its parts report. With bOnlyCalc the same
 * layout runs for the box.
 */
#include "Vek4.Symbol.KeySignature.h"

#include "MyUtils.GDIPlus.Path.h"
#include "Vek4.Basic.ApplicationOptions.h"
#include "Vek4.Basic.DocOptions.h"
#include "Vek4.Symbol.Meter.h"

#include <algorithm>
#include <vector>

namespace {

// A glyph scaled uniformly by K (mm per design unit), its reference point on the origin.
TKtPathPtr UniformGlyph(const TrecVek4CoreFontSymbolInfoItem &AInfo, float K, TGPRectF &ABounds,
                        bool bOnlyCalc) {
    return Symbol_CreateCoreGlyphPath(DestGraphics_Get(), AInfo,
                                      TGPSizeF(AInfo.BlackBox.width() * K, AInfo.BlackBox.height() * K),
                                      ABounds, bOnlyCalc);
}

// Relies on the font keeping a family on consecutive code points: the key letters from C, the
// digits from 0, the prefixes from 1.
TrecVek4CoreFontSymbolInfoItem Offset(const TrecVek4CoreFontSymbolInfoItem &AInfo, int32_t ADelta) {
    return AInfo.WithUnicode(char16_t(AInfo.Unicode + ADelta));
}

const TrecVek4CoreFontSymbolInfoItem &TempoGlyph(TVek4TempoIsType AIsType) {
    switch (AIsType) {
    case tit8th:
        return CoreFontSymbol_Tempo8th;
    case tit4thDot:
        return CoreFontSymbol_Tempo4thDot;
    case tit2th:
        return CoreFontSymbol_Tempo2th;
    case tit2thDot:
        return CoreFontSymbol_Tempo2thDot;
    default:
        return CoreFontSymbol_Tempo4th;
    }
}

} // namespace

void SymbolKeySignature_Initialize(TrecVek4SymbolKeySignature &ARec, const TrecVek4KeySignature &AKey,
                                   float AScale) {
    ARec.NoteStyleIndex.SetToDefault();
    ARec.KeySignature = AKey;
    ARec.Scale = AScale;
}

void SymbolKeySignature_CreatePath(const TrecVek4SymbolKeySignature *APSymbolRec, TGPRectF &ABounds,
                                   float &ACenterY, bool bOnlyCalc, TKtPathPtr &APath) {
    // The outputs are cleared before the checks, so an early return cannot leave an earlier path
    // or box behind.
    APath.reset();
    RectF_SetEmpty(ABounds);
    if (!APSymbolRec) return;
    const TrecVek4KeySignature &key = APSymbolRec->KeySignature;
    if (key.MainKey < 0 || key.MainKey > 6) return;
    const TGPSizeF size = APSymbolRec->NoteStyleIndex.GetDigitSize();
    const float w = float(size.width()), h = float(size.height());
    // Scale enters only through k; the gap before the letter and the centre line keep the unscaled
    // digit size.
    const float k = h / CoreFont_LineAscent * APSymbolRec->Scale;
    float x = 0;
    TKtPathPtr prefix, accidental, letter;
    TGPRectF r;
    if (key.bWithOneIs) {
        // The clamp keeps the offset within 0..6, so a stored digit 0 draws as 1 and 9 draws as 7.
        prefix = UniformGlyph(Offset(CoreFontSymbol_KeyPrefix1, std::clamp(key.DigitWithinOneIs, 1, 7) - 1),
                              k, r, bOnlyCalc);
        x = float(r.width());
        RectF_UnionEx(ABounds, r, false, false);
    }
    float accidentalWidth = 0;
    // Only the sign of the accidental chooses the glyph: 2 draws the same as 1.
    if (key.Accidental != 0) {
        // The reference point lies on the glyph's right edge at about mid-height: placed by its width, the
        // sign starts at x with its middle near the top of the letter.
        accidental =
            UniformGlyph(Offset(CoreFontSymbol_Natural, key.Accidental > 0 ? 1 : 2), k, r, bOnlyCalc);
        accidentalWidth = float(r.width());
        TKtGDIPlusPath::PathTranslate(accidental.get(), x + accidentalWidth, 0);
        RectF_UnionEx(ABounds, r.translated(x + accidentalWidth, 0), false, false);
    }
    // The gap is added even without an accidental, so it also separates the prefix from the
    // letter.
    x += accidentalWidth + 0.1f * w;
    letter = UniformGlyph(Offset(CoreFontSymbol_KeyLetterC, key.MainKey), k, r, bOnlyCalc);
    const float letterHeight = float(r.height());
    TKtGDIPlusPath::PathTranslate(letter.get(), x, 0);
    RectF_UnionEx(ABounds, r.translated(x, 0), false, false);
    if (!bOnlyCalc) {
        APath = KtPath_New();
        for (const TKtPathPtr *p : {&prefix, &accidental, &letter})
            TKtGDIPlusPath::PathAdd(APath, p->get(), false, true);
    }
    // The letter hangs from y = 0. With h = 4 and a letter 3 high, dy is -3.5, the letter spans
    // -3.5 to -0.5 and its middle is at -2, which is -h / 2.
    const float dy = -(h / 2 + letterHeight / 2);
    TKtGDIPlusPath::PathTranslate(APath.get(), 0, dy);
    ABounds.translate(0, dy);
    ACenterY = -h / 2;
}

void SymbolTempoMark_CreatePath(int32_t ATempo, TVek4TempoIsType AIsType, TGPPointF AAnchor,
                                TGPRectF &ABounds, float &ACenterY, bool bOnlyCalc, TKtPathPtr &APath) {
    APath.reset();
    RectF_SetEmpty(ABounds);
    // The range also guarantees two or three digits, which the width and the digit split below
    // depend on.
    if (ATempo < 10 || ATempo > 500) return;
    const float h = float(DocOptions_GetDigitSize().height());
    const float k = h / CoreFont_LineAscent;
    TGPRectF N;
    TKtPathPtr note = UniformGlyph(TempoGlyph(AIsType), k, N, bOnlyCalc);
    const float D = CoreFont_DigitInkWidth * k;
    const bool three = ATempo >= 100;
    ABounds = N;
    // Every digit takes the fixed advance D, so the width is known without building the digits: 96
    // adds 2 x D, 120 adds 3 x D.
    ABounds.setWidth(N.width() + (three ? 3 : 2) * D);
    if (!bOnlyCalc) {
        APath = KtPath_New();
        TKtGDIPlusPath::PathAdd(APath, note.get(), false, true);
        std::vector<int32_t> digits;
        // 120 gives 1, 2, 0; the tens digit is pushed even when it is 0, as in 105.
        if (three) digits.push_back(ATempo / 100);
        digits.push_back((ATempo % 100) / 10);
        digits.push_back(ATempo % 10);
        float x = float(N.width());
        for (int32_t d : digits) {
            TGPRectF r;
            TKtPathPtr p = UniformGlyph(Offset(CoreFontSymbol_GeneralDigit2_0, d), k, r, false);
            TKtGDIPlusPath::PathTranslate(p.get(), x, 0);
            TKtGDIPlusPath::PathAdd(APath, p.get(), false, true);
            x += D;
        }
    }
    const TGPPointF delta(AAnchor.x(), AAnchor.y() - h / 2);
    TKtGDIPlusPath::PathTranslate(APath.get(), delta);
    ABounds.translate(delta);
    ACenterY = float(AAnchor.y());
    const float scale = ApplicationOptions().General.ScaleForTempo;
    // Scaling comes after placing and about the anchor, so the centre line stays on AAnchor and
    // ACenterY remains valid.
    TKtGDIPlusPath::PathScaleAt_WithBounds(APath.get(), scale, scale, AAnchor, ABounds);
}

void KeyAndMeters_CreatePath(const TrecVek4KeyAndMeters &AKeyAndMeters, TGPPointF AAnchor, TGPRectF &ABounds,
                             TKtPathPtr &APath, bool bOnlyCalc) {
    APath.reset();
    RectF_SetEmpty(ABounds);
    const float gap = float(DocOptions_GetDigitSize().width());
    float x = 0, centerY = 0;
    // Without a valid key x stays 0 and the first meter starts at the left edge.
    if (AKeyAndMeters.Key.IsValid()) {
        TrecVek4SymbolKeySignature key;
        SymbolKeySignature_Initialize(key, AKeyAndMeters.Key, 1.0f);
        TKtPathPtr p;
        SymbolKeySignature_CreatePath(&key, ABounds, centerY, bOnlyCalc, p);
        TKtGDIPlusPath::PathAdd(APath, p.get(), false, true);
        x = float(ABounds.width()) + gap;
    }
    for (const TrecVek4Meter &meter : AKeyAndMeters.Meters) {
        TrecVek4SymbolMeter rec;
        rec.Initialize(meter, 1.0f);
        TGPRectF r;
        TKtPathPtr p = TVek4SymbolMeter::CreatePath_Meter(&rec, r, centerY, bOnlyCalc);
        if (!bOnlyCalc) {
            TKtGDIPlusPath::PathTranslate(p.get(), x, 0);
            TKtGDIPlusPath::PathAdd(APath, p.get(), false, true);
        }
        RectF_UnionEx(ABounds, r.translated(x, 0), false, false);
        x += float(r.width()) + gap;
    }
    // A part centred at -2 with the anchor at y = 10 moves down by 12, which brings its centre to
    // 10.
    const TGPPointF delta(AAnchor.x(), AAnchor.y() - centerY);
    TKtGDIPlusPath::PathTranslate(APath.get(), delta);
    ABounds.translate(delta);
    const float scale = ApplicationOptions().General.ScaleForKeyAndMeter;
    TKtGDIPlusPath::PathScaleAt_WithBounds(APath.get(), scale, scale, AAnchor, ABounds);
}
