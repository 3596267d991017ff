#pragma once
// Meters: the numerator over a bar over the denominator, numerals of the core font's general digits, the bar
// on the digit's centre line and the meter's left edge on the origin; a free meter is one glyph.

#include "Vek4.ABC.SymbolCommon.h"
#include "Vek4.Symbol.Common.h"

class TVek4SymbolMeter : public TVek4SymbolOf<TrecVek4SymbolMeter> {
public:
    explicit TVek4SymbolMeter(const TrecVek4SymbolMeter &ARec);

    TGPRectF ASymbolBoundsRect;

    TVek4SymbolType SymbolType() const override { return sbstMeter; }
    TGPRectF CalcBounds() override;
    using TVek4Symbol::GetControlOptionsPtr;
    TrecVek4SymbolControlOptions *GetControlOptionsPtr() override { return &SymbolRec.ControlOptions; }
    void SetSymbolRec(const TrecVek4SymbolMeter &ARec) { SymbolRec = ARec; }

    // The outline, its box and the vertical centre of the numerals. Numerator or denominator outside
    // 0..99: no outline, an empty box and ACenterY left as it was. A denominator no meter has still
    // shows what was written.
    static TKtPathPtr CreatePath_Meter(const TrecVek4SymbolMeter *APSymbolRec, TGPRectF &ABounds,
                                       float &ACenterY, bool bOnlyCalc);

    TrecVek4Meter GetMeter() const { return SymbolRec.Meter; }

protected:
    void CreateElements() override;
};

void SymbolRec_GetPathes(const TrecVek4SymbolMeter &ARec, TVek4SymbolPathItems &AItems);
TGPRectF SymbolRec_GetBounds(const TrecVek4SymbolMeter &ARec);
TGPSizeF SymbolRec_GetDigitSize(const TrecVek4SymbolMeter &ARec);

// Scale 1 whatever was read; nullptr for a header that is not a valid meter.
std::unique_ptr<TVek4SymbolMeter> ABC_Meter_CreateSymbol(const TrecVek4ABCParseInfo_SymbolHeader *AHeader);
