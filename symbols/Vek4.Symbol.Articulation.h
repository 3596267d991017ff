#pragma once
// Articulations (staccato, accent, tenuto, fermata, mordents, trill...): one core-font glyph each, scaled
// with the width of the note's digits so that it keeps the font's proportions. The page model places the
// symbol above its note.

#include "Vek4.Symbol.Common.h"

struct TrecVek4SymbolArticulation {
    TrecVek4NoteStyleIndex NoteStyleIndex;
    float Scale = 1.0f;
    TVek4Articulation Articulation = mfsaDunYin;

    void SetToDefault() { *this = TrecVek4SymbolArticulation(); }
    void Initialize(TVek4Articulation AArticulation, float AScale) {
        SetToDefault();
        Articulation = AArticulation;
        Scale = AScale;
    }
    TGPSizeF GetDigitSize() const { return NoteStyleIndex.GetDigitSize(); }
    // The glyph with its reference point on the origin; no path for an articulation outside the table.
    void GetPath(TKtPathPtr &APath) const;
    // The glyph's ink box there.
    TGPRectF GetBounds() const;

    friend bool operator==(const TrecVek4SymbolArticulation &, const TrecVek4SymbolArticulation &) = default;
};

// The glyph of each articulation; nullptr outside the enumeration.
const TrecVek4CoreFontSymbolInfoItem *Articulation_GetGlyph(TVek4Articulation AArticulation);

class TVek4SymbolArticulation : public TVek4SymbolOf<TrecVek4SymbolArticulation> {
public:
    explicit TVek4SymbolArticulation(const TrecVek4SymbolArticulation &ARec);
    TVek4SymbolArticulation(TVek4Articulation AArticulation, float AScale);

    TVek4SymbolType SymbolType() const override { return sbstArticulation; }
    // The ink of the built glyph.
    TGPRectF CalcBounds() override { return BlackBox(); }
    void SetSymbolRec(const TrecVek4SymbolArticulation &ARec);

    TVek4Articulation GetArticulation() const { return SymbolRec.Articulation; }

protected:
    void CreateElements() override;
};
