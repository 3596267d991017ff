/*
 * Turns an articulation value into a filled core-font glyph sized to the note's digits. The record
 * looks the glyph up, works out its size and asks the core-font builder either for the path or
 * just for the bounds, from the same two inputs. The symbol class keeps one such record and adds
 * its path as an element. CreateElements reads SymbolRec, so both constructors fill the record
 * before they call Create_Finish.
 */
#include "Vek4.Symbol.Articulation.h"

#include "Vek4.Basic.DocOptions.h"

const TrecVek4CoreFontSymbolInfoItem *Articulation_GetGlyph(TVek4Articulation AArticulation) {
    switch (AArticulation) {
    case mfsaDunYin:
        return &CoreFontSymbol_DunYin;
    case mfsaZhongYin:
        return &CoreFontSymbol_ZhongYin;
    case mfsaBaoChiYin:
        return &CoreFontSymbol_BaoChiYin;
    case mfsaYanYin:
        return &CoreFontSymbol_YanYin;
    case mfsaBoYin:
        return &CoreFontSymbol_BoYin;
    case mfsaDunYin2:
        return &CoreFontSymbol_DunYin2;
    case mfsaBoYin2:
        return &CoreFontSymbol_BoYin2;
    case mfsaChanYin:
        return &CoreFontSymbol_ChanYin;
    }
    return nullptr;
}

namespace {

// Uniform scale: the digit width over the ink width of "Digit0", times the record's scale.
TGPSizeF GlyphSize(const TrecVek4SymbolArticulation &ARec, const TrecVek4CoreFontSymbolInfoItem &AGlyph) {
    const float k = float(ARec.GetDigitSize().width()) / CoreFont_DigitInkWidth * ARec.Scale;
    return TGPSizeF(AGlyph.BlackBox.width() * k, AGlyph.BlackBox.height() * k);
}

} // namespace

void TrecVek4SymbolArticulation::GetPath(TKtPathPtr &APath) const {
    // Cleared first, so an articulation without a glyph leaves the caller with an empty pointer
    // and not with the path of an earlier call.
    APath.reset();
    const TrecVek4CoreFontSymbolInfoItem *glyph = Articulation_GetGlyph(Articulation);
    if (!glyph) return;
    TGPRectF bounds;
    APath = Symbol_CreateCoreGlyphPath(DestGraphics_Get(), *glyph, GlyphSize(*this, *glyph), bounds, false);
}

TGPRectF TrecVek4SymbolArticulation::GetBounds() const {
    const TrecVek4CoreFontSymbolInfoItem *glyph = Articulation_GetGlyph(Articulation);
    TGPRectF bounds;
    // Without a glyph the box stays as it was default-constructed.
    if (glyph) Symbol_CreateCoreGlyphPath(nullptr, *glyph, GlyphSize(*this, *glyph), bounds, true);
    return bounds;
}

TVek4SymbolArticulation::TVek4SymbolArticulation(const TrecVek4SymbolArticulation &ARec) {
    SetSymbolRec(ARec);
    Create_Finish();
}

TVek4SymbolArticulation::TVek4SymbolArticulation(TVek4Articulation AArticulation, float AScale) {
    TrecVek4SymbolArticulation rec;
    rec.Initialize(AArticulation, AScale);
    SetSymbolRec(rec);
    Create_Finish();
}

void TVek4SymbolArticulation::SetSymbolRec(const TrecVek4SymbolArticulation &ARec) {
    // Only the stored values change here; no elements are built or dropped by this call.
    SymbolRec.NoteStyleIndex = ARec.NoteStyleIndex;
    SymbolRec.Scale = ARec.Scale;
    SymbolRec.Articulation = ARec.Articulation;
}

void TVek4SymbolArticulation::CreateElements() {
    TKtPathPtr path;
    SymbolRec.GetPath(path);
    AddElement_FillPath(path.get());
}
